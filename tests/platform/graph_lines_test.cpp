// Tests of the graphics device's lines: XOR restore, one flip per pixel, styles, thickness, clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;
using graphtest::At;

// The order of the end points matters, because the line pattern starts at the first one.
struct Seg {
    int x1, y1, x2, y2;
};

// Short and long, every octant, axis-parallel, single points.
// clang-format off
const Seg kSegs[] = {
    {10, 10, 200, 10},  {200, 20, 10, 20},   {30, 5, 30, 300},   {40, 300, 40, 5},
    {50, 50, 300, 170}, {300, 180, 50, 60},  {60, 40, 120, 400}, {130, 420, 70, 30},
    {100, 100, 200, 0}, {210, 5, 110, 105},  {5, 400, 90, 100},  {300, 300, 300, 300},
    {0, 0, 639, 479},   {639, 0, 0, 479},    {320, 240, 321, 241}, {20, 460, 620, 470},
};
// clang-format on

struct Style {
    int style;
    // Only style 4 takes its bits from here; styles 1 to 3 have their own, which is why the table
    // below passes 0 for them.
    uint16_t pattern;
    // Either 1 or 3; SetLineStyle refuses 2.
    int thickness;
};

// 0x9A61 is 1001 1010 0110 0001, irregular enough to show a shifted pattern. Its top bit is set,
// so even the one-point segment in kSegs draws a pixel; the XOR test relies on that when it
// expects a change after the first draw.
const Style kStyles[] = {
    {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0x9A61, 1},
    {0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {4, 0x9A61, 3},
};

std::string Name(const Style& s) {
    return "style " + std::to_string(s.style) + " thickness " + std::to_string(s.thickness);
}

// Figures made of several parts, in relative coordinates.
// clang-format off
const std::pair<const char*, std::function<void()>> kFigures[] = {
    {"rectangle", [] { Rectangle(20, 30, 220, 130); }},
    {"reversed rectangle", [] { Rectangle(300, 200, 250, 150); }},
    {"flat rectangle", [] { Rectangle(20, 300, 200, 300); }},
    {"closed polygon", [] {
         // The last point repeats the first, so the closing vertex is shared by two edges and must
         // not flip twice.
         const int p[] = {100, 100, 300, 120, 200, 300, 60, 200, 100, 100};
         DrawPoly(5, p);
     }},
    {"open polygon", [] {
         const int p[] = {400, 50, 600, 80, 420, 200, 610, 260};
         DrawPoly(4, p);
     }},
    {"polygon over itself", [] {
         // The second edge runs back over the first along y = 400. If each edge were XORed on its
         // own, those pixels would flip twice and vanish.
         const int p[] = {10, 400, 200, 400, 10, 400, 200, 450};
         DrawPoly(4, p);
     }},
    {"line", [] { Line(5, 5, 400, 300); }},
    {"line to", [] {
         MoveTo(10, 470);
         LineTo(630, 10);
         LineTo(600, 470);
     }},
};
// clang-format on

TEST(GraphLines, XorTwiceRestoresEveryStyleAndThickness) {
    graphtest::Start();
    // A varied background makes the comparison sensitive to pixels that an XOR fails to restore
    // exactly.
    graphtest::Scribble();
    graphtest::Screen before = graphtest::Snapshot();
    SetWriteMode(1);
    SetColor(13);
    for (const Style& s : kStyles) {
        SCOPED_TRACE(Name(s));
        SetLineStyle(s.style, s.pattern, s.thickness);
        for (const Seg& g : kSegs) {
            Line(g.x1, g.y1, g.x2, g.y2);
            EXPECT_NE(graphtest::Differences(before, graphtest::Snapshot()), 0);
            Line(g.x1, g.y1, g.x2, g.y2);
            // This must stop the test on failure: every later comparison uses the same snapshot,
            // so one leftover pixel would make them all fail.
            ASSERT_EQ(graphtest::Differences(before, graphtest::Snapshot()), 0) << g.x1 << "," << g.y1;
        }
        for (const auto& [name, draw] : kFigures) {
            draw();
            draw();
            ASSERT_EQ(graphtest::Differences(before, graphtest::Snapshot()), 0) << name;
        }
    }
}

// An XOR figure flips each of its pixels once: drawn once on black it
// covers exactly what the copy mode paints (corners and vertices included).
TEST(GraphLines, XorFigureFlipsEachPixelOnce) {
    graphtest::Start();
    for (const Style& s : kStyles) {
        for (const auto& [name, draw] : kFigures) {
            if (std::string(name) == "line to") continue;  // separate lines: their shared point flips twice
            SCOPED_TRACE(Name(s) + " " + name);
            SetLineStyle(s.style, s.pattern, s.thickness);
            graphtest::ExpectXorFlipsEachPixelOnce(draw);
        }
    }
}

TEST(GraphLines, RectangleCornersAndCount) {
    graphtest::Start();
    SetWriteMode(1);
    SetColor(2);
    Rectangle(10, 20, 19, 29);
    auto set = graphtest::SetPixels();
    EXPECT_EQ(set.size(), 36u);  // 4 * 10 - 4 corners shared
    for (auto [x, y] : set) {
        EXPECT_EQ(At(x, y), 2);
        // Together with the count of 36 this fixes the figure exactly, since the 10 by 10 border
        // has just 36 pixels.
        EXPECT_TRUE(x == 10 || x == 19 || y == 20 || y == 29);
    }
}

TEST(GraphLines, StylePatternsStartAtBit15OnEveryLine) {
    graphtest::Start();
    // For styles 1 to 3 the second value is the pattern the device is expected to use itself.
    // 0x0001 lights only steps 15, 31, 47 and so on, which pins bit 0 to the end of each period.
    const std::pair<int, uint16_t> styles[] = {{1, 0xCCCC}, {2, 0xFC78}, {3, 0xF8F8}, {4, 0x8421}, {4, 0x0001}};
    // The lines must not touch one another, because the gaps are checked to be 0 as well. Both
    // directions are covered, and each line is longer than three periods of 16.
    const Seg lines[] = {{0, 10, 60, 10}, {60, 20, 0, 20}, {70, 0, 70, 60}, {80, 0, 140, 60}, {200, 60, 150, 10}};
    for (auto [style, pattern] : styles) {
        ClearDevice();
        SetLineStyle(style, pattern, 1);
        SetColor(15);
        for (const Seg& g : lines) {
            Line(g.x1, g.y1, g.x2, g.y2);
            // The number of steps along the longer axis. It divides below, so no line here may be
            // a single point.
            int n = std::max(std::abs(g.x2 - g.x1), std::abs(g.y2 - g.y1));
            for (int i = 0; i <= n; ++i) {
                // These lines are axis-parallel or diagonal: step i is exact.
                int x = g.x1 + (g.x2 - g.x1) * i / n, y = g.y1 + (g.y2 - g.y1) * i / n;
                // Step 0 reads bit 15, step 15 reads bit 0, and step 16 starts again at bit 15.
                bool on = (pattern >> (15 - i % 16)) & 1;
                ASSERT_EQ(At(x, y), on ? 15 : 0)
                    << "style " << style << " step " << i << " of line from " << g.x1 << "," << g.y1;
            }
        }
    }
}

TEST(GraphLines, DottedLineBeginsWithTwoOnTwoOff) {
    graphtest::Start();
    SetLineStyle(1, 0, 1);
    SetColor(1);
    Rectangle(10, 10, 30, 20);  // every edge restarts the pattern at its first corner
    const int top[] = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(10 + i, 10), top[i]) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(30, 10 + i), top[i]) << i;  // right edge downwards
}

TEST(GraphLines, ClippedStepsStillAdvanceThePattern) {
    graphtest::Start();
    SetLineStyle(2, 0, 3);
    SetColor(9);
    // Each line starts outside the viewport used below. If the cut-off steps were not counted, the
    // dashes would begin afresh at the viewport's edge and differ from the unclipped drawing.
    const Seg lines[] = {{-40, 100, 300, 130}, {-3000, -2000, 900, 700}, {150, -50, 170, 600}};
    for (const Seg& g : lines) {
        // The reference picture needs the whole screen, and the previous round left the small
        // viewport set.
        SetViewPort(0, 0, 639, 479, true);
        ClearDevice();
        Line(g.x1, g.y1, g.x2, g.y2);
        graphtest::Screen whole = graphtest::Snapshot();
        ClearDevice();
        SetViewPort(100, 80, 400, 300, true);
        // Taking off the viewport origin (100, 80) puts the line on the same screen pixels as the
        // reference.
        Line(g.x1 - 100, g.y1 - 80, g.x2 - 100, g.y2 - 80);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                bool inside = x >= 100 && x <= 400 && y >= 80 && y <= 300;
                ASSERT_EQ(At(x, y), inside ? whole[static_cast<size_t>(y * 640 + x)] : 0) << x << "," << y;
            }
    }
}

// The clipped walk must put the very pixels the whole walk does, for any
// viewport, also when the end points lie far outside the screen.
TEST(GraphLines, ClippingCutsButDoesNotMove) {
    // This mode is 1024 by 768, which the index y * 1024 + x and the loop limits below depend on.
    graphtest::Start(kAdapterIbm8514, 1);
    // clang-format off
    const Seg lines[] = {
        {-5000, -3000, 7000, 4000}, {100000, 5, -90000, 700},    {512, -100000, 520, 100000},
        {-7, 300, 1100, 301},        {900, 900, -100, -150},      {0, 767, 1023, 0},
        {-2000000000, -2000000000, 2000000000, 2000000000},      {333, 222, 334, 9000},
    };
    // clang-format on
    const int views[][4] = {{100, 80, 400, 300}, {0, 0, 50, 767}, {600, 700, 1023, 767}, {511, 0, 512, 767}};
    for (int thickness : {1, 3}) {
        SetLineStyle(0, 0, thickness);
        for (const Seg& g : lines) {
            SetViewPort(0, 0, 1023, 767, true);
            ClearDevice();
            Line(g.x1, g.y1, g.x2, g.y2);
            graphtest::Screen whole = graphtest::Snapshot();
            for (const auto& v : views) {
                SetViewPort(0, 0, 1023, 767, true);
                ClearDevice();
                SetViewPort(v[0], v[1], v[2], v[3], true);
                // Even the largest coordinates stay within int after this shift: -2000000000 - 600
                // still fits. The line's own extent of 4000000000 does not fit in 32 signed bits,
                // so the drawing code needs wider arithmetic for it.
                Line(g.x1 - v[0], g.y1 - v[1], g.x2 - v[0], g.y2 - v[1]);
                // Counting gives one message per line and view, where a check per pixel could
                // report up to 786432.
                int wrong = 0;
                for (int y = 0; y < 768; ++y)
                    for (int x = 0; x < 1024; ++x) {
                        bool inside = x >= v[0] && x <= v[2] && y >= v[1] && y <= v[3];
                        wrong += At(x, y) != (inside ? whole[static_cast<size_t>(y * 1024 + x)] : 0);
                    }
                EXPECT_EQ(wrong, 0) << "line " << g.x1 << "," << g.y1 << " view " << v[0] << "," << v[1]
                                    << " thickness " << thickness;
            }
        }
    }
}

TEST(GraphLines, HugeDiagonalCrossesTheScreen) {
    graphtest::Start();
    Line(-2000000000, -2000000000, 2000000000, 2000000000);
    // The line is exactly y = x, so it passes through (k, k) for every k on the screen; stepping
    // 4000000000 pixels must not wear its position away.
    for (int k : {0, 100, 479}) EXPECT_EQ(At(k, k), 15) << k;
    EXPECT_EQ(At(100, 101), 0);
}

TEST(GraphLines, ThickLinesAddPixelsAcrossTheMajorAxis) {
    graphtest::Start();
    const Seg lines[] = {
        {10, 10, 80, 10}, {10, 30, 80, 50}, {200, 10, 200, 90}, {220, 10, 240, 90}, {300, 300, 250, 250}};
    for (const Seg& g : lines) {
        SCOPED_TRACE(std::to_string(g.x1) + "," + std::to_string(g.y1));
        // On an exact diagonal both distances are equal and the line counts as x-major, so the
        // last segment must grow up and down, not sideways.
        bool xMajor = std::abs(g.x2 - g.x1) >= std::abs(g.y2 - g.y1);
        ClearDevice();
        SetLineStyle(0, 0, 1);
        Line(g.x1, g.y1, g.x2, g.y2);
        graphtest::PixelSet expected;
        // Builds the thick line from the thin one: each pixel gains a neighbour on both sides
        // across the major axis, as (10, 10) gives rows 9, 10 and 11. The set absorbs those that
        // neighbouring pixels share.
        for (auto [x, y] : graphtest::SetPixels())
            for (int k = -1; k <= 1; ++k) expected.insert(xMajor ? std::make_pair(x, y + k) : std::make_pair(x + k, y));
        ClearDevice();
        SetLineStyle(0, 0, 3);
        Line(g.x1, g.y1, g.x2, g.y2);
        EXPECT_EQ(graphtest::SetPixels(), expected);
    }
}

TEST(GraphLines, ThickPixelsAreClippedOneByOne) {
    graphtest::Start();
    SetViewPort(100, 100, 200, 200, true);
    SetLineStyle(0, 0, 3);
    // The line covers rows 99, 100 and 101 and columns 90 to 250 on the screen; row 99 and the
    // columns outside 100 to 200 must be cut, though the line's centre row is visible.
    Line(-10, 0, 150, 0);  // along the top edge: only the row on and below it
    EXPECT_EQ(At(100, 100), 15);
    EXPECT_EQ(At(100, 101), 15);
    EXPECT_EQ(At(100, 99), 0);
    EXPECT_EQ(At(99, 100), 0);
    EXPECT_EQ(At(200, 100), 15);
    EXPECT_EQ(At(201, 100), 0);
}

TEST(GraphLines, PixelsAndCurrentPosition) {
    graphtest::Start();
    SetViewPort(50, 60, 150, 160, true);
    PutPixel(0, 0, 7);
    PutPixel(-1, 0, 7);  // outside the viewport
    // The viewport is 101 pixels wide, so 100 is its last column and 101 falls one past it, at
    // screen column 151.
    PutPixel(101, 5, 7);
    EXPECT_EQ(At(50, 60), 7);
    EXPECT_EQ(GetPixel(0, 0), 7);
    EXPECT_EQ(At(49, 60), 0);
    EXPECT_EQ(At(151, 65), 0);
    EXPECT_EQ(GetPixel(-100, -100), 0);
    EXPECT_EQ(GetPixel(5000, 0), 0);  // off the screen
    MoveTo(10, 10);
    SetColor(4);
    LineTo(20, 10);
    EXPECT_EQ(GetX(), 20);
    EXPECT_EQ(GetY(), 10);
    // Both ends of the line are drawn: (10, 10) and (20, 10) relative to the origin (50, 60) are
    // (60, 70) and (70, 70).
    EXPECT_EQ(At(60, 70), 4);
    EXPECT_EQ(At(70, 70), 4);
    Line(0, 50, 5, 50);  // Line leaves the current position alone
    EXPECT_EQ(GetX(), 20);
}

TEST(GraphLines, WithoutClippingTheScreenStillCuts) {
    graphtest::Start();
    SetViewPort(100, 100, 200, 200, false);
    // Without clipping the line may leave the viewport, but its screen columns -50 to 1100 must
    // still be cut to 0 to 639.
    Line(-150, 0, 1000, 0);
    EXPECT_EQ(At(0, 100), 15);
    EXPECT_EQ(At(639, 100), 15);
    // The origin still applies when clipping is off: 100 - 50 = 50.
    PutPixel(-50, -50, 3);
    EXPECT_EQ(At(50, 50), 3);
}

}  // namespace
