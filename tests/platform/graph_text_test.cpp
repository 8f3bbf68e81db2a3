// Tests of the graphics device's text: glyph pixels, the current position, characters cut by the viewport.
#include <gtest/gtest.h>

#include "platform/font8x8.h"
#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;
using graphtest::At;

// True when the 8x8 cell at (x, y) shows glyph c in colour over background bg.
bool ShowsGlyph(unsigned char c, int x, int y, int colour, int bg) {
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            bool on = (kDeviceFont8x8[c][r] >> (7 - k)) & 1;
            if (At(x + k, y + r) != (on ? colour : bg)) return false;
        }
    return true;
}

TEST(GraphText, GlyphsInTheColourOverTheBackground) {
    graphtest::Start();
    SetFillStyle(1, 2);
    Bar(0, 0, 200, 50);
    SetColor(14);
    OutTextXY(10, 20, "A\x84g");  // code page 437 bytes: 0x84 is a-umlaut
    EXPECT_TRUE(ShowsGlyph('A', 10, 20, 14, 2));
    EXPECT_TRUE(ShowsGlyph(0x84, 18, 20, 14, 2));
    EXPECT_TRUE(ShowsGlyph('g', 26, 20, 14, 2));
}

TEST(GraphText, OutTextAdvancesByEightOutTextXYStays) {
    graphtest::Start();
    SetViewPort(40, 30, 400, 300, true);
    MoveTo(5, 6);
    OutText("abc");
    EXPECT_EQ(GetX(), 5 + 24);
    EXPECT_EQ(GetY(), 6);
    OutText("d");
    EXPECT_TRUE(ShowsGlyph('d', 40 + 29, 36, 15, 0));
    OutTextXY(100, 100, "xyz");
    EXPECT_EQ(GetX(), 37);
    OutText("");
    EXPECT_EQ(GetX(), 37);
}

TEST(GraphText, ACharacterTheViewportCutsIsLeftOut) {
    graphtest::Start();
    graphtest::Screen before = graphtest::Snapshot();
    SetViewPort(100, 100, 139, 119, true);  // room for five characters, two rows and a half
    OutTextXY(-4, 0, "HHHHHH");             // first one cut on the left, last one on the right
    OutTextXY(0, 14, "MMMMM");              // cut at the bottom
    OutTextXY(0, 10, "WWWWW");              // fits exactly
    EXPECT_EQ(graphtest::ChangedOutside(before, 100, 100, 139, 119), 0);
    for (int x = 96; x < 104; ++x)
        for (int y = 100; y < 108; ++y) EXPECT_EQ(At(x, y), 0);
    EXPECT_TRUE(ShowsGlyph('H', 104, 100, 15, 0));
    EXPECT_TRUE(ShowsGlyph('H', 128, 100, 15, 0));
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(ShowsGlyph('W', 100 + 8 * x, 110, 15, 0));
}

TEST(GraphText, WithoutClippingTheScreenEdgeCuts) {
    graphtest::Start();
    SetViewPort(0, 0, 639, 479, false);
    OutTextXY(636, 476, "\xDB");  // a full block, three quarters off the screen
    for (int x = 636; x < 640; ++x)
        for (int y = 476; y < 480; ++y)
            EXPECT_EQ(At(x, y), kDeviceFont8x8[0xDB][y - 476] >> (7 - (x - 636)) & 1 ? 15 : 0);
}

TEST(GraphText, LargerSizesMagnify) {
    graphtest::Start();
    SetTextStyle(0, 0, 2);
    MoveTo(0, 0);
    OutText("I");
    EXPECT_EQ(GetX(), 16);
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 16; ++k) {
            bool on = (kDeviceFont8x8[static_cast<unsigned char>('I')][r / 2] >> (7 - k / 2)) & 1;
            ASSERT_EQ(At(k, r), on ? 15 : 0);
        }
}

}  // namespace
