// Pixel blocks of the graphics device: ImageSize, GetImage and PutImage with the five put operations.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/bytes.h"
#include "platform/graph.h"
#include "platform/graph_internal.h"

// Buffer layout (little-endian words):
//   +0  width - 1
//   +2  height - 1
//   +4  width * height pixels, row by row, one byte (palette index) each
//   +4 + width*height  one spare word (counted by ImageSize, never written)
namespace platform {

namespace {

constexpr int64_t kHeaderBytes = 4;
constexpr int64_t kSpareBytes = 2;
constexpr int64_t kLargestImage = 65535;  // the classic size is a 16-bit value

int64_t BlockBytes(int x1, int y1, int x2, int y2) {
    int64_t w = (x2 > x1 ? int64_t{x2} - x1 : int64_t{x1} - x2) + 1;
    int64_t h = (y2 > y1 ? int64_t{y2} - y1 : int64_t{y1} - y2) + 1;
    return kHeaderBytes + w * h + kSpareBytes;
}

void CombineRow(uint8_t* dst, const uint8_t* src, int n, int op, uint8_t invert) {
    switch (op) {
    case 0: std::memcpy(dst, src, static_cast<size_t>(n)); break;
    case 1:
        for (int i = 0; i < n; ++i) dst[i] ^= src[i];
        break;
    case 2:
        for (int i = 0; i < n; ++i) dst[i] |= src[i];
        break;
    case 3:
        for (int i = 0; i < n; ++i) dst[i] &= src[i];
        break;
    default:  // 4: the saved pixels with their bits inverted within the colour range
        for (int i = 0; i < n; ++i) dst[i] = static_cast<uint8_t>(src[i] ^ invert);
        break;
    }
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
    int64_t bytes = BlockBytes(x1, y1, x2, y2);
    return bytes > kLargestImage ? 0u : static_cast<unsigned>(bytes);
}

// A block whose size ImageSize cannot state is refused: its buffer could
// only have been sized wrongly (ImageSize said 0).
void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
    const GraphDevice& d = device;
    if (!d.active || buffer == nullptr) return;
    if (BlockBytes(x1, y1, x2, y2) > kLargestImage) {
        device.result = kGrError;
        return;
    }
    int left = std::min(x1, x2) + d.view.x1, top = std::min(y1, y2) + d.view.y1;
    int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    auto* out = static_cast<uint8_t*>(buffer);
    PutU16(out, static_cast<uint16_t>(w - 1));
    PutU16(out + 2, static_cast<uint16_t>(h - 1));
    uint8_t* px = out + kHeaderBytes;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x, ++px)
            *px = x >= 0 && y >= 0 && x < d.width && y < d.height ? d.frame[PixelIndex(x, y)] : 0;
    }
}

void PutImage(int x, int y, const void* buffer, int op) {
    GraphDevice& d = device;
    if (!d.active || buffer == nullptr) return;
    if (op < 0 || op > 4) {
        d.result = kGrError;
        return;
    }
    const auto* in = static_cast<const uint8_t*>(buffer);
    int w = GetU16(in) + 1, h = GetU16(in + 2) + 1;
    int ax = x + d.view.x1, ay = y + d.view.y1;
    int left = std::max(ax, d.clipX1), right = std::min(ax + w - 1, d.clipX2);
    int top = std::max(ay, d.clipY1), bottom = std::min(ay + h - 1, d.clipY2);
    if (left > right || top > bottom) return;
    const uint8_t* pixels = in + kHeaderBytes;
    uint8_t invert = static_cast<uint8_t>(d.maxColor);
    for (int row = top; row <= bottom; ++row) {
        const uint8_t* src = pixels + static_cast<size_t>(row - ay) * static_cast<size_t>(w) + (left - ax);
        CombineRow(&d.frame[PixelIndex(left, row)], src, right - left + 1, op, invert);
    }
    MarkDirty(left, top, right, bottom);
}

}  // namespace platform
