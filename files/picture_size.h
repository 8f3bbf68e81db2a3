// The width and height a picture file's header states, read before anything is decoded.
#pragma once

#include <cstdint>
#include <span>

namespace files {

// The size stated by a PNG (IHDR), JPEG (the first frame header), BMP,
// GIF (the logical screen, or its first image where that reaches
// further), TIFF (the first directory, a repeated tag where it first
// stands), WebP (VP8, VP8L, VP8X), PNM (P1 to P6) or QOI header. False
// when the bytes are none of these, the header is cut short, or it states
// no pixels; nothing past the bytes is read.
bool ReadPictureSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height);

// False when a JPEG, GIF, QOI or TIFF file ends before its picture does (a
// JPEG without its end marker, a GIF whose first image's data is cut, a QOI
// without its end bytes, a TIFF strip or tile of the first directory, or
// the list of them, past the end): their decoders fill in what is missing
// without a word. The host's PNG, BMP, PNM and WebP decoders refuse a cut
// file themselves. True for every other file.
bool PictureDataWhole(std::span<const uint8_t> bytes);

}  // namespace files
