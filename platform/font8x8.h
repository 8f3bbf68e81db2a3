// The graphics device's built-in 8x8 font (code page 437).
#pragma once

#include <cstdint>

namespace platform {
// Glyph c, row r (0 top): bit 7 is the leftmost pixel.
extern const uint8_t kDeviceFont8x8[256][8];
}  // namespace platform
