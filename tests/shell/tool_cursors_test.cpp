// Tests of the drawing-area cursors: hot spots per tool, the marker cross, the plus sign, transparency.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "shell/tool_cursors.h"
#include "ui/pointers.h"

namespace {

// What a cursor pixel does to the screen.
enum class Pixel { Transparent, Black, White, Inverted };

// The first 16 words of masks are the screen mask, ANDed with the picture, and the next 16 the
// pointer mask, XORed onto it. Bit 15 is the leftmost column, so x = 0 shifts by 15 and x = 15 by
// 0. Both coordinates must stay within 0 to 15.
Pixel At(const shell::ToolCursor& cursor, int x, int y) {
    bool screen = (cursor.masks[static_cast<size_t>(y)] >> (15 - x)) & 1;
    bool pointer = (cursor.masks[static_cast<size_t>(y + 16)] >> (15 - x)) & 1;
    if (screen) return pointer ? Pixel::Inverted : Pixel::Transparent;
    return pointer ? Pixel::Black : Pixel::White;
}

// White counts as not visible here, so a white outline doesn't widen the shapes measured below.
bool Visible(const shell::ToolCursor& cursor, int x, int y) {
    Pixel p = At(cursor, x, y);
    return p == Pixel::Black || p == Pixel::Inverted;
}

TEST(ToolCursors, HotSpotsPerTool) {
    struct Case {
        int tool, hotX, hotY;
    };
    // clang-format off
    const Case cases[] = {
        {1, 5, 11}, {2, 5, 11}, {3, 8, 8},  {4, 5, 11},  {5, 5, 11},  {6, 5, 11},  {7, 1, 1},
        {8, 5, 11}, {9, 5, 11}, {10, 5, 11}, {11, 1, 1}, {12, 1, 1}, {13, 2, 2},
        {0, 8, 7},  {14, 8, 7}, {255, 8, 7}, {-1, 8, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The last four cases lie outside 1 to 13 and expect the same hot spot as tool 0.
        const shell::ToolCursor& cursor = shell::CursorForTool(c.tool);
        EXPECT_EQ(cursor.hotX, c.hotX) << "tool " << c.tool;
        EXPECT_EQ(cursor.hotY, c.hotY) << "tool " << c.tool;
        // White is accepted as well, so only a transparent hot spot fails.
        EXPECT_TRUE(Visible(cursor, cursor.hotX, cursor.hotY) || At(cursor, cursor.hotX, cursor.hotY) == Pixel::White)
            << "tool " << c.tool << ": the hot spot lies on the picture";
    }
}

TEST(ToolCursors, MarkersShowTheCrossAndAShapeAtTheUpperRight) {
    std::set<std::array<uint16_t, 32>> shapes;
    // Tool 10 is left out because it shares tool 9's masks, which the set below would refuse as a
    // duplicate.
    for (int tool : {1, 2, 4, 5, 6, 8, 9}) {
        const shell::ToolCursor& cursor = shell::CursorForTool(tool);
        // The bars cross at (4, 11), one column left of the hot spot (5, 11).
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(Visible(cursor, i, 11)) << "tool " << tool << " cross bar column " << i;
            EXPECT_TRUE(Visible(cursor, 4, 7 + i)) << "tool " << tool << " cross bar row " << 7 + i;
        }
        // These pixels lie just past the right and upper ends. The other two ends touch the mask's
        // edge at column 0 and row 15.
        EXPECT_FALSE(Visible(cursor, 9, 11)) << "tool " << tool;
        EXPECT_FALSE(Visible(cursor, 4, 6)) << "tool " << tool;
        int picture = 0, elsewhere = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool cross = (y == 11 && x <= 8) || (x == 4 && y >= 7);
                // What remains must fall in columns 9 to 15 of rows 0 to 6; a stray pixel anywhere
                // else is counted in elsewhere.
                if (!Visible(cursor, x, y) || cross) continue;
                (x >= 9 && y <= 6 ? picture : elsewhere) += 1;
            }
        EXPECT_GE(picture, 6) << "tool " << tool;
        EXPECT_EQ(elsewhere, 0) << "tool " << tool;
        EXPECT_TRUE(shapes.insert(cursor.masks).second) << "tool " << tool << " has its own picture";
    }
    EXPECT_EQ(shell::CursorForTool(10).masks, shell::CursorForTool(9).masks);
}

TEST(ToolCursors, PointerToolsShowTheStandardArrow) {
    for (int tool : {11, 12}) EXPECT_EQ(shell::CursorForTool(tool).masks, ui::kArrowPointer.masks) << tool;
}

TEST(ToolCursors, PlusSignIsElevenWideAndNineHigh) {
    const shell::ToolCursor& plus = shell::CursorForTool(0);
    // The limits start outside the mask, so an empty cursor gives a width of -1 - 16 + 1 = -16 and
    // fails.
    int left = 16, right = -1, top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (Visible(plus, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(right - left + 1, 11);
    EXPECT_EQ(bottom - top + 1, 9);
    // Odd sizes make the halving exact: with the hot spot at (8, 7), columns 3 to 13 give 16 / 2
    // and rows 3 to 11 give 14 / 2.
    EXPECT_EQ((left + right) / 2, plus.hotX);
    EXPECT_EQ((top + bottom) / 2, plus.hotY);
}

TEST(ToolCursors, TransparentCursorShowsNothing) {
    const shell::ToolCursor& cursor = shell::TransparentCursor();
    EXPECT_EQ(cursor.hotX, 8);
    EXPECT_EQ(cursor.hotY, 8);
    for (int row = 0; row < 16; ++row) {
        // Ones in the screen mask keep the pixel beneath and zeros in the pointer mask don't flip
        // it.
        EXPECT_EQ(cursor.masks[static_cast<size_t>(row)], 0xFFFF) << row;
        EXPECT_EQ(cursor.masks[static_cast<size_t>(row + 16)], 0) << row;
    }
}

TEST(ToolCursors, EveryToolHasACursorWithSomethingToSee) {
    for (int tool = 1; tool <= 13; ++tool) {
        int visible = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) visible += Visible(shell::CursorForTool(tool), x, y);
        // White pixels add nothing to the count, so the ten must be black or inverted.
        EXPECT_GE(visible, 10) << "tool " << tool;
    }
}

}  // namespace
