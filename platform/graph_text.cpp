// Text of the graphics device: the built-in 8x8 font drawn at the current position.
#include <algorithm>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

namespace {

constexpr int kGlyphSize = 8;
constexpr int kLargestSize = 10;

// Set bits of the glyph in the current colour; the background stays.
void DrawGlyph(unsigned char c, int x, int y, int size, bool whole) {
    GraphDevice& d = device;
    for (int row = 0; row < kGlyphSize; ++row) {
        uint8_t bits = kDeviceFont8x8[c][row];
        for (int col = 0; bits != 0; ++col, bits = static_cast<uint8_t>(bits << 1)) {
            if ((bits & 0x80) == 0) continue;
            for (int dy = 0; dy < size; ++dy) {
                for (int dx = 0; dx < size; ++dx) {
                    int px = x + col * size + dx, py = y + row * size + dy;
                    if (whole || InClip(px, py)) d.frame[PixelIndex(px, py)] = d.colour;
                }
            }
        }
    }
}

// Draws the text with its top left at the absolute point; returns its width.
int DrawText(int x, int y, const char* text) {
    const GraphDevice& d = device;
    int cell = kGlyphSize * d.textSize;
    int n = static_cast<int>(std::strlen(text));
    int left = x;
    for (int i = 0; i < n; ++i, x += cell) {
        bool whole = x >= d.clipX1 && x + cell - 1 <= d.clipX2 && y >= d.clipY1 && y + cell - 1 <= d.clipY2;
        // A character the viewport cuts is left out whole; without clipping
        // only the screen's edge cuts it.
        if (!whole && d.view.clip) continue;
        DrawGlyph(static_cast<unsigned char>(text[i]), x, y, d.textSize, whole);
    }
    if (n > 0) MarkDirty(left, y, left + n * cell - 1, y + cell - 1);
    return n * cell;
}

}  // namespace

// Only the built-in font exists; other fonts and the vertical direction
// draw as it, horizontally. Sizes above 1 magnify it.
void SetTextStyle(int /*font*/, int /*direction*/, int size) { device.textSize = std::clamp(size, 1, kLargestSize); }

void OutText(const char* text) {
    if (!device.active || text == nullptr) return;
    device.cpX += DrawText(device.cpX + device.view.x1, device.cpY + device.view.y1, text);
}

void OutTextXY(int x, int y, const char* text) {
    if (!device.active || text == nullptr) return;
    DrawText(x + device.view.x1, y + device.view.y1, text);
}

}  // namespace platform
