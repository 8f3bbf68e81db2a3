// Picture files in the browser build: no host decoder is wired in yet, so only PCX files (decoded by the program itself) are taken.
#include "platform/image_decode.h"

namespace platform {

// The browser's own image decoding is meant to answer here; until it does,
// PNG, JPEG, BMP and GIF are refused with the import's message.
bool DecodeImage(std::span<const uint8_t>, uint64_t, RgbaImage& out) {
    out = RgbaImage{};
    return false;
}

}  // namespace platform
