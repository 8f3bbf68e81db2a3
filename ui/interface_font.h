// The interface font: 256 glyphs of 8x12 pixels in code page 437 order.
#pragma once

#include <cstdint>

namespace ui {
// Twelve tables of 256 bytes, one per glyph row (0 top): kInterfaceFont[row][glyph],
// bit 7 the leftmost pixel.
extern const uint8_t kInterfaceFont[12][256];
}  // namespace ui
