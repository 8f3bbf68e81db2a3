// PCX pixel images: the header checks, the element's fields, the file's data read into it.
#include "files/pcx_file.h"

#include <cstring>

#include "document/drawing.h"
#include "files/file_errors.h"
#include "platform/bytes.h"
#include "platform/dos.h"

namespace files {

using namespace document;

namespace {

// Byte positions in the 128-byte header; a two-byte field such as kPcxXmin covers bytes 4 and 5,
// low byte first.
constexpr unsigned kPcxEncoding = 2;
constexpr unsigned kPcxBits = 3;
constexpr unsigned kPcxXmin = 4;
constexpr unsigned kPcxYmin = 6;
constexpr unsigned kPcxXmax = 8;
constexpr unsigned kPcxYmax = 10;
constexpr unsigned kPcxPlanes = 65;
constexpr unsigned kPcxBytesPerLine = 66;
constexpr unsigned kPcxMaxLineBytes = 90;  // the renderer's line buffer

// Each step runs only while those before it succeeded, and an opened handle is closed whatever
// they return. The size is that of the whole file, not of the part after offset. With count 0
// nothing is read and done keeps the caller's value, so callers set it to 0 first.
int ReadFrom(const std::string& path, uint32_t offset, uint8_t* bytes, uint32_t count, uint32_t& done, uint32_t& size) {
    int handle = -1;
    if (int error = platform::DosOpen(path, platform::kOpenRead, handle); error != platform::kDosOk) return error;
    uint32_t position = 0;
    int error = platform::DosFileSize(handle, size);
    if (error == platform::kDosOk) error = platform::DosSeek(handle, static_cast<int32_t>(offset), 0, position);
    if (error == platform::kDosOk && count > 0) error = platform::DosRead(handle, bytes, count, done);
    platform::DosClose(handle);
    return error;
}

}  // namespace

bool PcxAcceptable(const uint8_t* header, uint32_t size, uint32_t freeMemory) {
    // The size is tested before header[0], so a short file is refused without its header being
    // looked at.
    if (size < kPcxHeaderBytes || header[0] != kPcxManufacturer || size > kPcxMaxFileBytes) return false;
    return freeMemory >= size + kMemoryReserve;
}

bool PcxStoredAsItIs(const uint8_t* header, uint32_t size) {
    if (size < kPcxHeaderBytes || size > kPcxMaxFileBytes || header[0] != kPcxManufacturer) return false;
    const bool oneBitOnePlane = header[kPcxBits] == 1 && header[kPcxPlanes] == 1 && header[kPcxEncoding] == 1;
    const bool atOrigin = platform::GetU16(header + kPcxXmin) == 0 && platform::GetU16(header + kPcxYmin) == 0;
    const unsigned lineBytes = platform::GetU16(header + kPcxBytesPerLine);
    // a header whose width its lines cannot hold (65535 x 65535 in 90 bytes) goes to the decoder, which refuses it
    const bool widthHeld = platform::GetU16(header + kPcxXmax) + 1u <= 8u * lineBytes;
    // A row of 90 bytes holds 8 * 90 = 720 pixels, so at that limit an Xmax of 719 passes and 720
    // does not.
    return oneBitOnePlane && atOrigin && lineBytes <= kPcxMaxLineBytes && widthHeld;
}

void SetImageFields(ElementRef e, const uint8_t* header, uint32_t size) {
    SetWord(e, kImageLeft, platform::GetU16(header + kPcxXmin));
    SetWord(e, kImageTop, platform::GetU16(header + kPcxYmin));
    SetWord(e, kImageRight, platform::GetU16(header + kPcxXmax));
    SetWord(e, kImageBottom, platform::GetU16(header + kPcxYmax));
    SetWord(e, kBytesPerLine, platform::GetU16(header + kPcxBytesPerLine));
    SetWord(e, kPlaneCount, header[kPcxPlanes]);
    // Needs a size that passed one of the checks above: at most 64000 - 128 = 63872 then fits the
    // word, while a size below 128 would wrap.
    SetWord(e, kDataLength, static_cast<uint16_t>(size - kPcxHeaderBytes));
}

int ReadPcxHeader(const std::string& path, uint8_t* header, uint32_t& size) {
    // Clearing first means the bytes a short file lacks read as 0.
    std::memset(header, 0, kPcxHeaderBytes);
    uint32_t done = 0;
    // Stays 0 when the file cannot be opened, a size both checks refuse.
    size = 0;
    return ReadFrom(path, 0, header, kPcxHeaderBytes, done, size);
}

int ReadPcxData(const std::string& path, ElementRef e, uint32_t size) {
    // The size must be at least 128, or count wraps to a huge number; e must already have room for
    // count bytes at kImageData.
    const uint32_t count = size - kPcxHeaderBytes;
    uint32_t done = 0, now = 0;
    int error = ReadFrom(path, kPcxHeaderBytes, Bytes(e) + kImageData, count, done, now);
    // A file that has grown is caught too: with size 1128, all 1000 bytes arrive, but now is 1200.
    // A DOS error is passed on unchanged.
    if (error == platform::kDosOk && (done != count || now != size)) error = kFileDamaged;
    return error;
}

}  // namespace files
