// Picture files decoded by the host (PNG, JPEG, BMP, GIF, ... through SDL2_image): the one door for their bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The pixel import reads a picture's size from its header itself and
// refuses one that is too large before it comes here; this contract only
// turns the file's bytes into pixels. The window and headless builds
// implement it with SDL2_image (image_decode_sdl.cpp); the browser build
// puts its own decoding behind the same function.
namespace platform {

// A decoded picture: 4 bytes a pixel (R, G, B, A; straight alpha), rows
// from the top, no padding.
struct RgbaImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes the bytes of a whole picture file (the pixel import calls it).
// False, with out left empty, when no decoder takes the bytes or the
// picture has more than maxPixels pixels.
bool DecodeImage(std::span<const uint8_t> bytes, uint64_t maxPixels, RgbaImage& out);

}  // namespace platform
