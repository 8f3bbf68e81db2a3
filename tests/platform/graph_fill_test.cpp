// Tests of the graphics device's fills: Bar, screen-anchored patterns, the even-odd polygon fill and its outline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;
using graphtest::At;

// The predefined patterns, rows top to bottom, bit 7 leftmost.
const uint8_t kPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
};

// Row y & 7 and bit 7 - (x & 7) of the pattern decide the pixel, so x and y must be absolute
// screen coordinates. For row 0x01 at x = 7 the shift is 0 and the bit is set, giving colour; at x
// = 6 the shift is 1 and the result is 0.
int Expected(const uint8_t* pattern, int x, int y, int colour) {
    return (pattern[y & 7] >> (7 - (x & 7))) & 1 ? colour : 0;
}

TEST(GraphFill, BarCoversItsCornersInclusiveWithoutOutline) {
    graphtest::Start();
    SetColor(14);
    SetFillStyle(1, 3);
    Bar(30, 20, 10, 40);  // corners in any order
    auto set = graphtest::SetPixels();
    // Both corners belong to the bar, so each side is 30 - 10 + 1 = 21 pixels.
    EXPECT_EQ(set.size(), 21u * 21u);
    for (auto [x, y] : set) {
        EXPECT_TRUE(x >= 10 && x <= 30 && y >= 20 && y <= 40);
        EXPECT_EQ(At(x, y), 3);  // no line colour anywhere
    }
}

TEST(GraphFill, PatternsAreAnchoredToTheScreen) {
    graphtest::Start();
    // The second and third origins are not multiples of 8 (101 & 7 and 77 & 7 are both 5), so a
    // pattern counted from the viewport's corner would be shifted against the expected one. The
    // first view is the plain case, where the two countings agree.
    const int views[][2] = {{0, 0}, {3, 5}, {101, 77}};
    for (int style = 0; style < 12; ++style) {
        for (const auto& v : views) {
            SCOPED_TRACE("style " + std::to_string(style) + " view " + std::to_string(v[0]));
            // The background bar needs the full-screen viewport, because the previous round left a
            // shifted one. It reaches 200 in both directions, beyond the farthest patterned pixel
            // at 101 + 37 = 138 and 77 + 29 = 106.
            SetViewPort(0, 0, 639, 479, true);
            SetFillStyle(1, 9);
            Bar(0, 0, 200, 200);  // clear bits must turn this to 0
            SetViewPort(v[0], v[1], 639, 479, true);
            SetFillStyle(style, 12);
            Bar(2, 3, 37, 29);
            // The loop runs in screen coordinates, the viewport origin plus the bar's corners, as
            // Expected requires.
            for (int y = v[1] + 3; y <= v[1] + 29; ++y)
                for (int x = v[0] + 2; x <= v[0] + 37; ++x)
                    ASSERT_EQ(At(x, y), Expected(kPatterns[style], x, y, 12)) << x << "," << y;
        }
    }
}

TEST(GraphFill, UserPatternSetBitsColourClearBitsZero) {
    graphtest::Start();
    // 0x0F next to 0xF0 shows a mirrored bit order, and the rows 0x00 and 0xFF test a fully
    // cleared and a fully coloured row.
    const uint8_t user[8] = {0x81, 0x7E, 0x00, 0xFF, 0x55, 0xAA, 0x0F, 0xF0};
    SetFillStyle(1, 6);
    Bar(0, 0, 100, 100);
    SetFillPattern(user, 10);
    Bar(5, 9, 60, 50);
    for (int y = 9; y <= 50; ++y)
        for (int x = 5; x <= 60; ++x) ASSERT_EQ(At(x, y), Expected(user, x, y, 10)) << x << "," << y;
    EXPECT_EQ(At(4, 9), 6);
    // A solid fill in between replaces the current style, so the pattern used below can only come
    // from what SetFillPattern stored.
    SetFillStyle(1, 2);
    SetFillStyle(12, 11);  // style 12 brings the last user pattern back
    Bar(70, 70, 90, 90);
    for (int y = 70; y <= 90; ++y)
        for (int x = 70; x <= 90; ++x) ASSERT_EQ(At(x, y), Expected(user, x, y, 11));
}

TEST(GraphFill, FillsCopyEvenInXorMode) {
    graphtest::Start();
    SetWriteMode(1);
    SetFillStyle(1, 5);
    Bar(10, 10, 20, 20);
    // Under XOR the second bar would give 5 ^ 5 = 0, so a remaining 5 shows that the write mode
    // does not reach fills.
    Bar(10, 10, 20, 20);
    EXPECT_EQ(At(15, 15), 5);
    const int tri[] = {100, 100, 200, 100, 150, 180};
    SetColor(0);  // an outline that XORs nothing
    FillPoly(3, tri);
    FillPoly(3, tri);
    EXPECT_EQ(At(150, 120), 5);
}

TEST(GraphFill, BarIsClippedToTheViewport) {
    graphtest::Start();
    graphtest::Screen before = graphtest::Snapshot();
    SetViewPort(50, 40, 90, 70, true);
    SetFillStyle(1, 7);
    // From the origin (50, 40) this bar runs well past all four sides of the viewport, so the
    // coloured area must be the viewport itself: 90 - 50 + 1 = 41 by 70 - 40 + 1 = 31 pixels.
    Bar(-100, -100, 500, 500);
    EXPECT_EQ(graphtest::ChangedOutside(before, 50, 40, 90, 70), 0);
    EXPECT_EQ(graphtest::SetPixels().size(), 41u * 31u);
}

TEST(GraphFillPoly, FillsInTheFillColourAndOutlinesInTheLineColour) {
    graphtest::Start();
    const int quad[] = {100, 100, 300, 120, 260, 300, 80, 250};
    SetColor(4);
    DrawPoly(4, quad);
    // DrawPoly leaves the figure open, so the edge from the last vertex back to the first is added
    // by hand to get the outline that FillPoly must draw.
    Line(80, 250, 100, 100);
    auto outline = graphtest::SetPixels();
    ClearDevice();
    SetColor(4);
    SetFillStyle(1, 2);
    FillPoly(4, quad);  // closes itself
    for (auto [x, y] : outline) ASSERT_EQ(At(x, y), 4) << x << "," << y;
    EXPECT_EQ(At(180, 200), 2);
    // Just inside the first vertex: at y = 102 the left edge is near x = 99.7, and at x = 101 the
    // top edge is near y = 100.1. This catches a fill that stops short in the corner.
    EXPECT_EQ(At(101, 102), 2);
    EXPECT_EQ(At(90, 110), 0);   // outside the left edge
    EXPECT_EQ(At(299, 300), 0);  // outside the right edge
}

TEST(GraphFillPoly, FillAndOutlineCoverTheRectangleExactly) {
    graphtest::Start();
    const int rect[] = {10, 20, 50, 20, 50, 40, 10, 40, 10, 20};  // closed by the caller
    SetColor(1);
    SetFillStyle(1, 1);
    FillPoly(5, rect);
    auto set = graphtest::SetPixels();
    // Fill and outline share colour 1, so the set is their union, and a fill spilling over the
    // right or bottom edge would raise the count above 41 * 21.
    EXPECT_EQ(set.size(), 41u * 21u);
    for (auto [x, y] : set) EXPECT_TRUE(x >= 10 && x <= 50 && y >= 20 && y <= 40);
}

TEST(GraphFillPoly, EvenOddLeavesTheStarsCentre) {
    graphtest::Start();
    std::vector<int> star;
    for (int k = 0; k < 5; ++k) {  // a pentagram: every second point of a pentagon
        // Each step turns by 144 degrees, twice the 72 between neighbouring pentagon corners.
        // Starting at -pi/2 puts the first point at the top, (320, 90), because y grows downwards.
        double a = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
        star.push_back(320 + static_cast<int>(std::lround(150 * std::cos(a))));
        star.push_back(240 + static_cast<int>(std::lround(150 * std::sin(a))));
    }
    SetColor(15);
    SetFillStyle(1, 10);
    FillPoly(5, star.data());
    EXPECT_EQ(At(320, 240), 0);   // crossed twice: outside
    EXPECT_EQ(At(320, 110), 10);  // the top point
    EXPECT_EQ(At(200, 200), 10);  // the left point
    EXPECT_EQ(At(320, 340), 0);   // between the two lower points
}

TEST(GraphFillPoly, ClippedFillMatchesTheWholeOne) {
    graphtest::Start();
    const int poly[] = {-200, 50, 700, -100, 500, 600, 300, 200, 100, 500};
    SetColor(3);
    // A patterned fill and a styled thick outline are used together, so clipping must preserve
    // both the pattern's screen anchoring and the outline's position within its line pattern.
    SetFillStyle(9, 12);
    SetLineStyle(3, 0, 3);
    FillPoly(5, poly);
    graphtest::Screen whole = graphtest::Snapshot();
    ClearDevice();
    graphtest::Screen before = graphtest::Snapshot();
    SetViewPort(150, 100, 450, 350, true);
    // These are the same points with the viewport origin (150, 100) taken off, as in -200 - 150 =
    // -350 and 50 - 100 = -50, so both calls describe one polygon on the screen.
    const int shifted[] = {-350, -50, 550, -200, 350, 500, 150, 100, -50, 400};
    FillPoly(5, shifted);
    EXPECT_EQ(graphtest::ChangedOutside(before, 150, 100, 450, 350), 0);
    for (int y = 100; y <= 350; ++y)
        for (int x = 150; x <= 450; ++x) ASSERT_EQ(At(x, y), whole[static_cast<size_t>(y * 640 + x)]) << x << "," << y;
}

TEST(GraphFillPoly, ManySidedPolygonFillsLikeItsShape) {
    graphtest::Start();
    std::vector<int> ring;
    for (int k = 0; k < 720; ++k) {
        double a = k * std::numbers::pi / 360;
        ring.push_back(320 + static_cast<int>(std::lround(200 * std::cos(a))));
        ring.push_back(240 + static_cast<int>(std::lround(200 * std::sin(a))));
    }
    SetColor(0);  // the outline in the background colour leaves the fill alone
    SetFillStyle(1, 8);
    FillPoly(720, ring.data());
    int filled = static_cast<int>(graphtest::SetPixels().size());
    // The tolerance is the circumference, about 1257 pixels, which allows roughly one pixel of
    // rounding all along the edge of an area of about 125664.
    EXPECT_NEAR(filled, std::numbers::pi * 200 * 200, 2 * std::numbers::pi * 200);
    EXPECT_EQ(At(320, 240), 8);
    EXPECT_EQ(At(500, 240), 8);
    EXPECT_EQ(At(530, 240), 0);
}

TEST(GraphFillPoly, DegenerateCountsDoNotFail) {
    graphtest::Start();
    const int p[] = {10, 10, 40, 10};
    FillPoly(0, p);
    FillPoly(1, p);
    // No colour has been set, so 15 comes from the defaults; a single point must still leave its
    // pixel.
    EXPECT_EQ(At(10, 10), 15);
    FillPoly(2, p);
    EXPECT_EQ(At(25, 10), 15);
    const int flat[] = {100, 50, 200, 50, 300, 50};
    // All vertices lie on one row, so the polygon encloses no area, yet the row must still appear.
    FillPoly(3, flat);
    EXPECT_EQ(At(250, 50), 15);
}

}  // namespace
