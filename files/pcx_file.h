// PCX pixel images: which files the import takes, and the pixel-image element built from one.
#pragma once

#include <cstdint>
#include <string>

#include "document/element.h"

// The import keeps a PCX file's run-length coded scan lines as they are:
// the element's imageData is everything after the file's 128-byte header.
// Of the header (little-endian) only these fields are used:
//
//   0   manufacturer, must be 10
//   4   Xmin  6 Ymin  8 Xmax  10 Ymax (words): imageLeft, imageTop, imageRight, imageBottom
//   65  colour planes (byte): planeCount, a word whose high byte is 0
//   66  bytes per line and plane (word): bytesPerLine
namespace files {

constexpr unsigned kPcxHeaderBytes = 128;
constexpr uint8_t kPcxManufacturer = 10;
constexpr uint32_t kPcxMaxFileBytes = 64000;

// The element's size for a file of size bytes: 49 + (size - 128), the
// header left out and one spare byte after the data.
constexpr unsigned PixelElementSize(uint32_t size) { return document::kSizeImageBase + size - kPcxHeaderBytes; }

// True when the import takes a file of size bytes beginning with header
// (size bytes of it, at most 128 looked at): manufacturer 10, at most 64000
// bytes, and freeMemory at least size + 16000. mended: a file shorter than
// its header is refused as well (its header would be read past its end).
bool PcxAcceptable(const uint8_t* header, uint32_t size, uint32_t freeMemory);

// The image fields of element e (kind 32, PixelElementSize bytes) from the
// header, dataLength := size - 128; its box and line settings are the
// caller's, the data is read into it separately.
void SetImageFields(document::ElementRef e, const uint8_t* header, uint32_t size);

// True when a file of size bytes beginning with header is stored as it is
// (the rules above then hold): a one-bit, one-plane, run-length coded PCX
// with Xmin = Ymin = 0, rows of at most 90 bytes that hold its width, and
// at most 64000 bytes.
// Any other file goes through the converter (files/picture_file.h).
bool PcxStoredAsItIs(const uint8_t* header, uint32_t size);

// Reads a PCX file's first 128 bytes (fewer when it is shorter) and its
// size. Returns a DOS error.
int ReadPcxHeader(const std::string& path, uint8_t* header, uint32_t& size);
// Reads the size - 128 bytes after the header into e's imageData. Returns a
// DOS error, or kFileDamaged when the file has shrunk since.
int ReadPcxData(const std::string& path, document::ElementRef e, uint32_t size);

}  // namespace files
