// Files as bytes in memory: a reader's refills from its file, a writer's growth, an image's one write.
#include "files/file_image.h"

#include <algorithm>
#include <cstring>

#include "files/file_errors.h"
#include "platform/dos.h"

namespace files {

// ---- reading ------------------------------------------------------------------------

int HandleReader(int handle, ByteReader& reader, uint8_t* window, uint32_t windowSize) {
    uint32_t position = 0, size = 0;
    if (int error = platform::DosSeek(handle, 0, 1, position); error != platform::kDosOk) return error;
    if (int error = platform::DosFileSize(handle, size); error != platform::kDosOk) return error;
    reader = ByteReader{nullptr, 0, size > position ? size - position : 0, handle, window, windowSize};
    return platform::kDosOk;
}

namespace {

// Without a window: the rest straight from the file. The file is asked even
// when it seems to end first: its own error (a handle not open for
// reading) comes before the damage.
int ReadStraight(ByteReader& reader, uint8_t* out, uint32_t count) {
    uint32_t done = 0;
    if (reader.handle < 0) return kFileDamaged;  // bytes in memory alone: they have ended
    if (int error = platform::DosRead(reader.handle, out, count, done); error != platform::kDosOk) return error;
    reader.left -= std::min(done, reader.left);
    return done == count ? platform::kDosOk : kFileDamaged;
}

// The window filled again from the file, or kFileDamaged at its end.
int Refill(ByteReader& reader) {
    const uint32_t wanted = std::min(reader.windowSize, reader.left);
    uint32_t done = 0;
    if (wanted == 0) return kFileDamaged;
    if (int error = platform::DosRead(reader.handle, reader.window, wanted, done); error != platform::kDosOk)
        return error;
    if (done == 0) return kFileDamaged;  // the file has shrunk since
    reader.data = reader.window;
    reader.inMemory = done;
    return platform::kDosOk;
}

}  // namespace

int ReadOnward(ByteReader& reader, uint8_t* out, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        if (reader.inMemory == 0 && reader.window == nullptr) return ReadStraight(reader, out + done, count - done);
        if (reader.inMemory == 0)
            if (int error = Refill(reader); error != platform::kDosOk) return error;
        const uint32_t part = std::min(reader.inMemory, count - done);
        std::memcpy(out + done, reader.data, part);
        reader.data += part;
        reader.inMemory -= part;
        reader.left -= part;
        done += part;
    }
    return platform::kDosOk;
}

// ---- writing ------------------------------------------------------------------------

void GrowFor(ByteWriter& writer, std::size_t count) {
    constexpr std::size_t kFirstSize = 4096;
    writer.buffer.resize(std::max({writer.length + count, 2 * writer.buffer.size(), kFirstSize}));
}

void Append(ByteWriter& writer, const uint8_t* bytes, std::size_t count) {
    std::memcpy(Append(writer, count), bytes, count);
}

int WriteImage(int handle, const ByteWriter& writer) {
    if (writer.length == 0) return platform::kDosOk;  // nothing to write is no write at all
    uint32_t done = 0;
    return platform::DosWrite(handle, writer.buffer.data(), static_cast<uint32_t>(writer.length), done);
}

}  // namespace files
