// Files as bytes in memory: a reader that takes a file's bytes a window at a time and a writer that builds a file image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/file_errors.h"
#include "platform/dos.h"

// Drawings are parsed from memory and written as one image: the record
// code works on these two structs only, and they keep the calls to the
// file few. A reader takes the file's bytes from memory, refilled a window
// at a time, or, without a window, straight from the file as each is
// needed (records read one by one from a handle the caller goes on using,
// which must be left right after the record).
namespace files {

// The bytes from a file's position to its end.
struct ByteReader {
    const uint8_t* data = nullptr;  // the next byte in memory
    uint32_t inMemory = 0;          // bytes at data not yet taken
    uint32_t left = 0;              // bytes not yet taken, those in memory included
    int handle = -1;                // the open file
    uint8_t* window = nullptr;      // where the file is read to, windowSize bytes at a time; null: no window
    uint32_t windowSize = 0;
};

// The bytes appended so far, in file order: the first length bytes of
// buffer. The buffer only grows, so a writer kept from one file to the
// next neither asks the host for memory nor clears it again.
struct ByteWriter {
    std::vector<uint8_t> buffer;
    std::size_t length = 0;
};

// A reader from handle's position to the end of its file, through window
// (windowSize bytes) or, when that is null, without one. Returns a DOS error.
int HandleReader(int handle, ByteReader& reader, uint8_t* window = nullptr, uint32_t windowSize = 0);
// What Take and ReadInto do when memory does not hold all count bytes:
// the rest of memory, then the file.
int ReadOnward(ByteReader& reader, uint8_t* out, uint32_t count);
// Takes the next count bytes and points bytes at them: into memory where it
// holds them all, else at scratch (count bytes) where they are gathered.
// Returns kFileDamaged when the file ends first, or the DOS error of a
// failing read.
inline int Take(ByteReader& reader, uint32_t count, uint8_t* scratch, const uint8_t*& bytes) {
    if (count > reader.inMemory) {
        bytes = scratch;
        return ReadOnward(reader, scratch, count);
    }
    bytes = reader.data;
    reader.data += count;
    reader.inMemory -= count;
    reader.left -= count;
    return platform::kDosOk;
}
// Takes the next count bytes into out. Returns as Take.
inline int ReadInto(ByteReader& reader, uint8_t* out, uint32_t count) {
    const uint8_t* bytes = out;
    int error = Take(reader, count, out, bytes);
    if (error == platform::kDosOk && bytes != out && count > 0) std::memcpy(out, bytes, count);
    return error;
}

// Makes room for count more bytes.
void GrowFor(ByteWriter& writer, std::size_t count);
// count bytes at the end of the image, for the caller to fill; valid until the next append.
inline uint8_t* Append(ByteWriter& writer, std::size_t count) {
    if (writer.buffer.size() - writer.length < count) GrowFor(writer, count);
    uint8_t* at = writer.buffer.data() + writer.length;
    writer.length += count;
    return at;
}
void Append(ByteWriter& writer, const uint8_t* bytes, std::size_t count);

// Writes what writer holds at handle's position in one write (none when it
// holds nothing). Returns a DOS error.
int WriteImage(int handle, const ByteWriter& writer);

}  // namespace files
