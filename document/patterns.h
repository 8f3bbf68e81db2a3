// The PatternTable: the 32 fill patterns of the run, drawn by the renderer and stored in every drawing file.
#pragma once

#include <array>
#include <cstdint>

// Pattern p (0..31) is 8 bytes, one per pixel row from the top, the most
// significant bit the leftmost pixel; a set bit is drawn in the fill
// colour. Pattern 0 is "Glas" (no fill), 1 solid, 2 always drawn in colour 0.
//
//   byte:  0        1        ...  7
//          row 0    row 1         row 7     (bit 7 = x 0 .. bit 0 = x 7)
namespace document {

constexpr int kPatternCount = 32;
constexpr int kPatternBytes = 8;
constexpr int kPatternTableBytes = kPatternCount * kPatternBytes;  // 256, as in drawing and pattern files

using Pattern = std::array<uint8_t, kPatternBytes>;
using PatternTableRecord = std::array<Pattern, kPatternCount>;

// The table stands in for a missing "DRAW.PAT": every pattern clear, pattern 1 solid.
constexpr PatternTableRecord DefaultPatternTable() {
    PatternTableRecord table{};
    table[1].fill(0xFF);
    return table;
}

// Lives for the whole run: replaced by "DRAW.PAT" at start-up, by every
// drawing opened or overlaid and by "Muster laden"; changed in place by the editor.
extern PatternTableRecord PatternTable;

}  // namespace document
