// Picture files in the browser build: the browser decodes them (createImageBitmap) and hands back plain RGBA.
#include <emscripten.h>

#include <cstdlib>

#include "platform/image_decode.h"

// The browser decodes asynchronously; with Asyncify the import waits here
// while the page goes on. The pixels come back unpremultiplied, as drawn
// onto a canvas of the picture's size, in memory the caller frees.
// clang-format off
EM_ASYNC_JS(int, WebDecodeImage, (const uint8_t* bytes, int size, double maxPixels, int* size2, uint8_t** pixels), {
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)]);
        const bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        const width = bitmap.width, height = bitmap.height;
        if (width === 0 || height === 0 || width * height > maxPixels) { bitmap.close(); return 0; }
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        bitmap.close();
        const data = context.getImageData(0, 0, width, height).data;
        const address = _malloc(data.length);
        if (!address) return 0;
        HEAPU8.set(data, address);
        HEAP32[size2 >> 2] = width;
        HEAP32[(size2 >> 2) + 1] = height;
        HEAPU32[pixels >> 2] = address;
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace platform {

bool DecodeImage(std::span<const uint8_t> bytes, uint64_t maxPixels, RgbaImage& out) {
    out = RgbaImage{};
    int size[2] = {0, 0};
    uint8_t* pixels = nullptr;
    if (bytes.empty() || WebDecodeImage(bytes.data(), static_cast<int>(bytes.size()), static_cast<double>(maxPixels),
                                        size, &pixels) == 0)
        return false;
    out.width = static_cast<uint32_t>(size[0]);
    out.height = static_cast<uint32_t>(size[1]);
    out.rgba.assign(pixels, pixels + std::size_t{out.width} * out.height * 4);
    std::free(pixels);
    return true;
}

}  // namespace platform
