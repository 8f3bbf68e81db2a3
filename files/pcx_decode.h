// PCX files of every kind decoded into RGBA pixels, for the converter.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image_decode.h"

// The decoder reads what ZSoft's format and the programs that write it
// put in a PCX file (little-endian header of 128 bytes, then the scan
// lines, each plane's bytesPerLine bytes after the other):
//
//   0  manufacturer 10    1  version 0..5    2  encoding (1 run-length, 0 none)
//   3  bits per pixel     4..11  Xmin Ymin Xmax Ymax (words, inclusive)
//   16 palette of 16 RGB entries              65  planes   66  bytes per line
//   end of file: 12 and a palette of 256 RGB entries (8 bits in one plane)
//
// Kinds: 1, 2 or 4 bits per pixel in 1 to 4 planes (the planes' bits make
// the colour number: plane 1 the lowest), 8 bits in one plane (the end
// palette, or grey without it), 8 bits in three planes (red, green, blue)
// or four (and alpha). Runs may cross scan lines. The picture is
// Xmax - Xmin + 1 by Ymax - Ymin + 1 pixels wherever it lies.
namespace files {

// Decodes a whole PCX file into out. False, with out left empty, when the
// file is not a kind above, holds more than 50 million pixels, or ends
// before its last scan line. What the header claims is checked against
// what the file's bytes can hold before anything is allocated.
bool DecodePcx(std::span<const uint8_t> file, platform::RgbaImage& out);

}  // namespace files
