// Picture files decoded with SDL2_image into RGBA pixels.
#include "platform/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace platform {

namespace {

// The surface's pixels copied out row by row in R, G, B, A byte order.
bool CopyRgba(SDL_Surface* decoded, uint64_t maxPixels, RgbaImage& out) {
    if (decoded->w <= 0 || decoded->h <= 0) return false;
    if (uint64_t(decoded->w) * uint64_t(decoded->h) > maxPixels) return false;
    // a colour key (GIF transparency) becomes alpha 0 in the conversion
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return false;
    out.width = static_cast<uint32_t>(rgba->w);
    out.height = static_cast<uint32_t>(rgba->h);
    const std::size_t rowBytes = std::size_t{out.width} * 4;
    out.rgba.resize(rowBytes * out.height);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (uint32_t y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + y * rowBytes, pixels + std::size_t{y} * static_cast<std::size_t>(rgba->pitch), rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool DecodeImage(std::span<const uint8_t> bytes, uint64_t maxPixels, RgbaImage& out) {
    out = RgbaImage{};
    if (bytes.empty() || bytes.size() > INT_MAX) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return false;
    SDL_Surface* decoded = IMG_Load_RW(source, 1);
    if (decoded == nullptr) return false;
    const bool ok = CopyRgba(decoded, maxPixels, out);
    SDL_FreeSurface(decoded);
    if (!ok) out = RgbaImage{};
    return ok;
}

}  // namespace platform
