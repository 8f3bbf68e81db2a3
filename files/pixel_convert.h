// Pictures of any kind made into the one-bit PCX a pixel-image element holds: grey, scaled, dithered, run-length coded.
#pragma once

#include <cstdint>
#include <vector>

// The converter knows nothing of files or hosts: it takes plain RGBA
// pixels (8 bits per channel, straight alpha, rows from the top), so any
// decoder can feed it (ours for PCX, the host's for PNG, JPEG, BMP, GIF).
//
// What it makes is a complete one-bit, one-plane PCX file of at most
// 64000 bytes, which the import then takes exactly as a file of that kind
// from the disk. A picture of W x H pixels (W <= 718) is written as the
// PCX of W + 2 x H + 1 pixels whose last two columns and last row are
// white, because the element's renderer draws bit positions strictly below
// imageRight (= Xmax) and scan lines 1 .. imageBottom (= Ymax), spreading
// imageRight x imageBottom over the element's box:
//
//   Xmin = Ymin = 0, Xmax = W + 1, Ymax = H
//   bytes per line = the even number of bytes that holds W + 2 bits (<= 90)
//   data: H + 1 rows, rounded up to a multiple of four (the renderer
//         decodes four rows per step), every row after the H-th white
//
// so every pixel of the picture is drawn and nothing else is: the padding
// is white, and bit 0 (black) is the ink.
namespace files {

constexpr uint32_t kMaxConvertedWidth = 718;        // W + 2 bits in the 90-byte line buffer
constexpr uint64_t kMaxPicturePixels = 50'000'000;  // larger pictures are refused before decoding

// The picture's grey levels (0 black .. 255 white): luminance of each
// pixel over white, so transparent pixels are white.
std::vector<uint8_t> Luminance(const uint8_t* rgba, uint32_t width, uint32_t height);

// The one-bit PCX file of a width x height RGBA picture (both at least 1,
// at most kMaxPicturePixels pixels): scaled down to at most 718 pixels
// wide, aspect kept, and further until the file fits 64000 bytes; then
// error-diffused to black and white, where pure black and pure white stay
// exactly as they are.
std::vector<uint8_t> ConvertToOneBitPcx(const uint8_t* rgba, uint32_t width, uint32_t height);

// The same from grey levels (width x height bytes).
std::vector<uint8_t> ConvertGreyToOneBitPcx(std::vector<uint8_t> grey, uint32_t width, uint32_t height);

}  // namespace files
