// Picture files decoded with SDL2_image into RGBA pixels.
#include "platform/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <cstring>

namespace platform {

namespace {

// The formats whose size the import reads from their headers, each
// decoded by its own loader only. IMG_Load_RW would take the first format
// that claims the bytes, and its SVG reader claims any bytes with "<svg"
// in their first 4 KB (its AVIF reader a "ftyp" at byte 4): a file whose
// header states a small WebP could then be drawn as an SVG of any size.
struct Loader {
    int (*is)(SDL_RWops*);
    SDL_Surface* (*load)(SDL_RWops*);
    bool jpeg;
};
const auto kLoaders = std::to_array<Loader>({
    {IMG_isPNG, IMG_LoadPNG_RW, false},
    {IMG_isJPG, IMG_LoadJPG_RW, true},
    {IMG_isBMP, IMG_LoadBMP_RW, false},
    {IMG_isGIF, IMG_LoadGIF_RW, false},
    {IMG_isTIF, IMG_LoadTIF_RW, false},
    {IMG_isWEBP, IMG_LoadWEBP_RW, false},
    {IMG_isPNM, IMG_LoadPNM_RW, false},
    {IMG_isQOI, IMG_LoadQOI_RW, false},
});
static_assert(std::tuple_size_v<decltype(kLoaders)> == 8, "PNG, JPEG, BMP, GIF, TIFF, WebP, PNM, QOI");

bool SizeFits(const SDL_Surface* decoded, uint64_t maxPixels) {
    return decoded->w > 0 && decoded->h > 0 && uint64_t(decoded->w) * uint64_t(decoded->h) <= maxPixels;
}

// The surface's pixels copied out row by row in R, G, B, A byte order.
bool CopyRgba(SDL_Surface* decoded, RgbaImage& out) {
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
        std::memcpy(out.rgba.data() + y * rowBytes, pixels + std::size_t{y} * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// SDL2_image hands a four-channel (CMYK) JPEG over as libjpeg decoded it,
// C, M, Y, K in the bytes of a 32-bit surface with alpha (its RGB JPEGs
// come as 24 bits), so K would read as transparency. Such files are
// written inverted (255 no ink), as Photoshop and ImageMagick write them
// with Adobe's marker: each colour is its byte times K's.
bool IsCmyk(const SDL_Surface* decoded) { return decoded->format->format == SDL_PIXELFORMAT_ARGB8888; }

void CopyCmyk(SDL_Surface* decoded, RgbaImage& out) {
    out.width = static_cast<uint32_t>(decoded->w);
    out.height = static_cast<uint32_t>(decoded->h);
    out.rgba.resize(std::size_t{out.width} * out.height * 4);
    SDL_LockSurface(decoded);
    uint8_t* to = out.rgba.data();
    for (uint32_t y = 0; y < out.height; ++y) {
        const auto* from = static_cast<const uint8_t*>(decoded->pixels) +
                           std::size_t{y} * static_cast<std::size_t>(decoded->pitch);
        for (uint32_t x = 0; x < out.width; ++x, from += 4, to += 4) {
            const unsigned k = from[3];
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * k + 127) / 255);
            to[3] = 255;
        }
    }
    SDL_UnlockSurface(decoded);
}

}  // namespace

bool DecodeImage(std::span<const uint8_t> bytes, uint64_t maxPixels, RgbaImage& out) {
    out = RgbaImage{};
    if (bytes.empty() || bytes.size() > INT_MAX) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return false;
    SDL_Surface* decoded = nullptr;
    bool jpeg = false;
    for (const Loader& loader : kLoaders) {
        if (loader.is(source) == 0) continue;
        decoded = loader.load(source);
        jpeg = loader.jpeg;
        break;
    }
    SDL_RWclose(source);
    if (decoded == nullptr) return false;
    bool ok = SizeFits(decoded, maxPixels);
    if (ok && jpeg && IsCmyk(decoded))
        CopyCmyk(decoded, out);
    else if (ok)
        ok = CopyRgba(decoded, out);
    SDL_FreeSurface(decoded);
    if (!ok) out = RgbaImage{};
    return ok;
}

}  // namespace platform
