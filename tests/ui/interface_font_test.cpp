// Structural checks of the interface font and the device's 8x8 font.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/font8x8.h"
#include "ui/interface_font.h"

namespace {

uint8_t Row12(int glyph, int row) { return ui::kInterfaceFont[row][glyph]; }
uint8_t Row8(int glyph, int row) { return platform::kDeviceFont8x8[glyph][row]; }

bool Blank12(int glyph, int firstRow, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r)
        if (Row12(glyph, r)) return false;
    return true;
}

bool Same12(int a, int b) {
    for (int r = 0; r < 12; ++r)
        if (Row12(a, r) != Row12(b, r)) return false;
    return true;
}

// Letters and signs of the interface texts, in code page 437 ("äöüÄÖÜßé").
constexpr std::string_view kTextGlyphs =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?()[]-_/\\\"'"
    "\x84\x94\x81\x8E\x99\x9A\xE1\x82";

TEST(InterfaceFont, BlankAndFullGlyphs) {
    for (int c : {0x00, 0x20, 0xFF}) {
        EXPECT_TRUE(Blank12(c, 0, 11)) << c;
        for (int r = 0; r < 8; ++r) EXPECT_EQ(Row8(c, r), 0) << c;
    }
    for (int r = 0; r < 12; ++r) EXPECT_EQ(Row12(0xDB, r), 0xFF) << r;
    for (int r = 0; r < 8; ++r) EXPECT_EQ(Row8(0xDB, r), 0xFF) << r;
}

TEST(InterfaceFont, NamedSymbolsAreDistinctAndDrawn) {
    // bullet, circle, triangles right/left, arrows up/down, double arrow, light shade,
    // full block, check mark
    const int named[] = {7, 9, 16, 17, 24, 25, 29, 0xB0, 0xDB, 251};
    for (int a : named) {
        EXPECT_FALSE(Blank12(a, 0, 11)) << a;
        for (int b : named)
            if (a != b) {
                EXPECT_FALSE(Same12(a, b)) << a << " " << b;
            }
    }
    EXPECT_FALSE(Same12('A', 'a'));
    EXPECT_FALSE(Same12('a', 0x84));  // a and a-umlaut
    EXPECT_FALSE(Same12(0xE1, 'B'));  // sharp s is its own glyph
}

// Text glyphs stay clear of the first and last row, so texts in neighbouring rows never
// touch; capitals stand on row 7, where the underline of underlined text runs.
TEST(InterfaceFont, TextGlyphsSitOnTheBaseLine) {
    for (char ch : kTextGlyphs) {
        int c = static_cast<unsigned char>(ch);
        EXPECT_FALSE(Blank12(c, 1, 10)) << c;
        EXPECT_TRUE(Blank12(c, 0, 0)) << c;
        EXPECT_TRUE(Blank12(c, 11, 11)) << c;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        EXPECT_NE(Row12(c, 1), 0) << c;  // cap height
        EXPECT_NE(Row12(c, 7), 0) << c;  // base line
        if (c != 'Q') {
            EXPECT_TRUE(Blank12(c, 8, 11)) << c;
        }
    }
    for (char c : std::string_view("acemnorsuvwxz")) EXPECT_TRUE(Blank12(c, 8, 11)) << c;
    for (char c : std::string_view("gjpqy")) EXPECT_FALSE(Blank12(c, 9, 10)) << c;
}

// Box drawing lines run through the whole glyph, so frames drawn from them stay closed.
TEST(InterfaceFont, BoxDrawingLinesMeet) {
    for (int r = 0; r < 12; ++r) {
        EXPECT_NE(Row12(0xB3, r), 0) << r;                                // single vertical
        EXPECT_EQ(Row12(0xBA, r), Row12(0xBA, 0)) << r;                   // double vertical
        EXPECT_EQ(Row12(0xC5, r), Row12(0xB3, r) | Row12(0xC4, r)) << r;  // cross = both lines
    }
    int horizontalRows = 0, doubleRows = 0;
    for (int r = 0; r < 12; ++r) {
        horizontalRows += Row12(0xC4, r) == 0xFF;
        doubleRows += Row12(0xCD, r) == 0xFF;
    }
    EXPECT_EQ(horizontalRows, 1);
    EXPECT_EQ(doubleRows, 2);
}

TEST(DeviceFont8x8, LettersFitTheCell) {
    bool anyPixel = false;
    for (int r = 0; r < 8; ++r) anyPixel = anyPixel || Row8('A', r) != 0;
    EXPECT_TRUE(anyPixel);
    for (int c = 'A'; c <= 'Z'; ++c) {
        EXPECT_NE(Row8(c, 0), 0) << c;  // top left at the text position
        if (c != 'Q') {
            EXPECT_EQ(Row8(c, 7), 0) << c;
        }
    }
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(Row8(0xB3, r), Row8(0xB3, 0)) << r;
        EXPECT_EQ(Row8(0xC5, r), Row8(0xB3, r) | Row8(0xC4, r)) << r;
    }
}

}  // namespace
