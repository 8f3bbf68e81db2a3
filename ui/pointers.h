// The toolkit's mouse pointer shapes (arrow, hand, hourglass) and the picture form they are drawn in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ui {

// A mouse pointer as the driver takes it: the hot spot and 32 mask rows,
//   masks[0..15]  screen mask, one row each, bit 15 the leftmost pixel
//   masks[16..31] pointer mask
// A pixel shows (screen AND screen mask) XOR pointer mask.
struct PointerShape {
    int hotX = 0;
    int hotY = 0;
    std::array<uint16_t, 32> masks{};
};

// A pointer picture: 16 rows of 16 characters.
//   '.' transparent            (screen 1, pointer 0)
//   '#' device colour 15       (screen 0, pointer 1; shows black)
//   '-' device colour 0        (screen 0, pointer 0; shows white)
//   'o' the screen inverted    (screen 1, pointer 1)
using PointerPicture = std::array<std::string_view, 16>;

constexpr PointerShape PointerFromPicture(int hotX, int hotY, const PointerPicture& picture) {
    PointerShape shape{hotX, hotY, {}};
    for (std::size_t row = 0; row < 16; ++row) {
        uint16_t screen = 0, pointer = 0;
        for (std::size_t column = 0; column < 16; ++column) {
            char c = column < picture[row].size() ? picture[row][column] : '.';
            auto bit = static_cast<uint16_t>(0x8000u >> column);
            if (c == '.' || c == 'o') screen = static_cast<uint16_t>(screen | bit);
            if (c == '#' || c == 'o') pointer = static_cast<uint16_t>(pointer | bit);
        }
        shape.masks[row] = screen;
        shape.masks[row + 16] = pointer;
    }
    return shape;
}

// The normal pointer: black body, inverted outline; hot spot (0, 0).
extern const PointerShape kArrowPointer;
// Hand with raised index finger, while a window is dragged or resized; hot spot (5, 0).
extern const PointerShape kHandPointer;
// Hourglass during long operations; hot spot (7, 7).
extern const PointerShape kHourglassPointer;

}  // namespace ui
