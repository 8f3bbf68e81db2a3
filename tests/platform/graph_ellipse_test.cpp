// Tests of the graphics device's curves: XOR restore, angle ranges, aspect-corrected radii, fills, pie slices.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;
using graphtest::At;

// Checks curves in two ways: against a second drawing made by the device itself, and against
// points worked out by hand from centre and radii. The named closures in this table feed the two
// XOR tests, which set line style, colour and write mode first because the closures set nothing.
// The remaining tests draw their own shapes and read the screen back as a snapshot, a set of lit
// pixels or single points. Every test starts the device first, and a drawing that must be judged
// alone needs a ClearDevice before it.
const std::pair<const char*, std::function<void()>> kCurves[] = {
    {"ellipse", [] { Ellipse(320, 240, 0, 360, 200, 90); }},
    {"tall ellipse", [] { Ellipse(100, 240, 0, 360, 30, 200); }},
    {"small ellipse", [] { Ellipse(50, 50, 0, 360, 2, 1); }},
    {"flat ellipse", [] { Ellipse(300, 40, 0, 360, 100, 0); }},
    {"dot", [] { Ellipse(300, 60, 0, 360, 0, 0); }},
    {"arc", [] { Ellipse(320, 240, 30, 200, 150, 100); }},
    {"arc through 0", [] { Ellipse(320, 240, 300, 60, 150, 100); }},
    {"circle", [] { Circle(400, 300, 120); }},
    {"aspect arc", [] { Arc(200, 200, 45, 135, 80); }},
    {"pie outline", [] { PieSlice(500, 100, 10, 100, 70); }},
    {"half off the screen", [] { Circle(630, 470, 60); }},
};

// Draws each curve twice over a scribbled screen; a ^ c ^ c gives a again, so the second pass must
// bring back the snapshot.
TEST(GraphEllipse, XorTwiceRestoresThinAndThick) {
    graphtest::Start();
    graphtest::Scribble(99);
    graphtest::Screen before = graphtest::Snapshot();
    SetWriteMode(1);
    SetColor(11);
    for (int thickness : {1, 3}) {
        SetLineStyle(0, 0, thickness);
        for (const auto& [name, draw] : kCurves) {
            if (std::string(name) == "pie outline") continue;  // its fill copies
            draw();
            // Guards against an empty success: a curve that draws nothing would also leave the
            // screen restored.
            EXPECT_NE(graphtest::Differences(before, graphtest::Snapshot()), 0) << name;
            draw();
            // The snapshot is taken only once, so leftovers of one curve would spoil the
            // comparison for all that follow; hence ASSERT.
            ASSERT_EQ(graphtest::Differences(before, graphtest::Snapshot()), 0) << name << " thickness " << thickness;
        }
    }
}

TEST(GraphEllipse, XorCurveFlipsEachPixelOnce) {
    graphtest::Start();
    for (int thickness : {1, 3}) {
        for (const auto& [name, draw] : kCurves) {
            SCOPED_TRACE(std::string(name) + " thickness " + std::to_string(thickness));
            SetLineStyle(0, 0, thickness);
            SetFillStyle(0, 0);
            graphtest::ExpectXorFlipsEachPixelOnce(draw);
        }
    }
}

TEST(GraphEllipse, FullEllipseIsSymmetricAndTouchesItsBox) {
    graphtest::Start();
    Ellipse(300, 200, 0, 360, 120, 70);
    auto set = graphtest::SetPixels();
    for (auto [x, y] : set) {
        // Mirroring about the centre (300, 200) maps x to 600 - x and y to 400 - y; for example
        // (420, 200) pairs with (180, 200).
        EXPECT_TRUE(set.count({600 - x, y}) && set.count({x, 400 - y})) << x << "," << y;
        EXPECT_TRUE(x >= 180 && x <= 420 && y >= 130 && y <= 270);
    }
    // The box check alone would accept a curve that is too small, so the four extreme points must
    // be lit as well.
    for (auto p : {std::pair{420, 200}, {180, 200}, {300, 130}, {300, 270}}) EXPECT_TRUE(set.count(p));
}

TEST(GraphEllipse, ThickOutlineIsThreeConcentricRings) {
    graphtest::Start();
    // The reference is the union of three thin ellipses with radii 99/59, 100/60 and 101/61.
    for (int k = -1; k <= 1; ++k) Ellipse(300, 200, 0, 360, 100 + k, 60 + k);
    auto rings = graphtest::SetPixels();
    ClearDevice();
    SetLineStyle(0, 0, 3);
    Ellipse(300, 200, 0, 360, 100, 60);
    EXPECT_EQ(graphtest::SetPixels(), rings);
}

// Style 1 is the dotted style for lines, yet the circle must light the same pixels as with the
// solid style.
TEST(GraphEllipse, CurvesIgnoreTheLinePattern) {
    graphtest::Start();
    Circle(200, 200, 50);
    auto solid = graphtest::SetPixels();
    ClearDevice();
    SetLineStyle(1, 0, 1);
    Circle(200, 200, 50);
    EXPECT_EQ(graphtest::SetPixels(), solid);
}

// The flags are checked both ways: false demands that the pixel at that axis end stays dark. The
// limits are inclusive.
struct AngleCase {
    int start, end;
    bool right, top, left, bottom;  // which axis ends the arc reaches
    int xMin, xMax, yMin, yMax;     // where its pixels may lie, relative to the centre (y down)
};

TEST(GraphEllipse, AngleRangesRunCounterClockwise) {
    graphtest::Start();
    const int rx = 100, ry = 60;
    const AngleCase cases[] = {
        {0, 90, true, true, false, false, 0, rx, -ry, 0},
        {90, 180, false, true, true, false, -rx, 0, -ry, 0},
        {180, 270, false, false, true, true, -rx, 0, 0, ry},
        {315, 45, true, false, false, false, 1, rx, -ry, ry},  // runs on through 0
        {270, 90, true, true, false, true, 0, rx, -ry, ry},    // the right half
        {-90, 90, true, true, false, true, 0, rx, -ry, ry},    // the same by a negative start
        {90, 450, true, true, true, true, -rx, rx, -ry, ry},   // a full turn
        {360, 0, true, true, true, true, -rx, rx, -ry, ry},    // ends that meet: a full turn
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        ClearDevice();
        Ellipse(320, 240, c.start, c.end, rx, ry);
        auto set = graphtest::SetPixels();
        ASSERT_FALSE(set.empty());
        EXPECT_EQ(set.count({320 + rx, 240}) == 1, c.right);
        EXPECT_EQ(set.count({320, 240 - ry}) == 1, c.top);
        EXPECT_EQ(set.count({320 - rx, 240}) == 1, c.left);
        EXPECT_EQ(set.count({320, 240 + ry}) == 1, c.bottom);
        for (auto [x, y] : set) {
            EXPECT_TRUE(x - 320 >= c.xMin && x - 320 <= c.xMax) << x << "," << y;
            EXPECT_TRUE(y - 240 >= c.yMin && y - 240 <= c.yMax) << x << "," << y;
        }
    }
}

// Start and end are the same number here, which means a single point, unlike 360 to 0 in the range
// test, where different numbers meet at one direction and give a full turn. At 90 degrees the
// point is (320, 240 - 60).
TEST(GraphEllipse, ArcOfEqualAnglesIsOnePoint) {
    graphtest::Start();
    Ellipse(320, 240, 90, 90, 100, 60);
    auto set = graphtest::SetPixels();
    ASSERT_EQ(set.size(), 1u);
    // Dereferencing begin() relies on the ASSERT above having ruled out an empty set.
    EXPECT_EQ(*set.begin(), std::make_pair(320, 180));
}

// Starts the device in several modes and measures how far up each shape reaches. In the VGA mode 1
// case radius 40 becomes 31 vertically, so the topmost lit row must be 120 - 31 = 89 and row 88
// must be dark at the centre column.
TEST(GraphEllipse, ArcCircleAndPieTakeTheYRadiusFromTheAspect) {
    struct Case {
        int adapter, mode, radius, yRadius;
    };
    // clang-format off
    const Case cases[] = {
        {kAdapterVga, 2, 100, 100},  {kAdapterEga, 1, 100, 77},  {kAdapterVga, 1, 40, 31},
        {kAdapterVga, 0, 100, 45},   {kAdapterCga, 4, 60, 25},   {kAdapterHercules, 0, 100, 75},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.adapter) + "/" + std::to_string(c.mode));
        graphtest::Start(c.adapter, c.mode);
        // All three shapes pass through 90 degrees, so each one reaches its full vertical radius
        // above the centre.
        const std::function<void()> draws[] = {
            [&] { Circle(150, 120, c.radius); },
            [&] { Arc(150, 120, 0, 180, c.radius); },
            [&] { PieSlice(150, 120, 45, 135, c.radius); },
        };
        for (const auto& draw : draws) {
            ClearDevice();
            SetFillStyle(1, 2);
            draw();
            // No colour is set after Start, so the shapes come out in the mode's highest colour,
            // whatever its number.
            EXPECT_EQ(At(150, 120 - c.yRadius), GetMaxColor());
            EXPECT_EQ(At(150, 120 - c.yRadius - 1), 0);
            // Smaller y is higher up; the search starts at the centre row and keeps the minimum.
            int top = 120;
            for (auto [x, y] : graphtest::SetPixels()) top = std::min(top, y);
            EXPECT_EQ(top, 120 - c.yRadius);
        }
    }
}

// Takes the thick outline of a plain ellipse as reference, then requires the filled one to show
// the line colour on each of those pixels, so the fill may not cover the outline.
TEST(GraphEllipse, FillEllipseFillsAndOutlines) {
    graphtest::Start();
    SetLineStyle(0, 0, 3);
    SetColor(4);
    Ellipse(300, 200, 0, 360, 90, 50);
    auto outline = graphtest::SetPixels();
    ClearDevice();
    SetColor(4);
    SetFillStyle(1, 9);
    FillEllipse(300, 200, 90, 50);
    for (auto [x, y] : outline) ASSERT_EQ(At(x, y), 4);
    EXPECT_EQ(At(300, 200), 9);
    // The three rings lie at horizontal radii 89 to 91: offset 85 is still fill, while offset 92,
    // tested below, is already background.
    EXPECT_EQ(At(385, 200), 9);
    EXPECT_EQ(At(300, 153), 9);
    EXPECT_EQ(At(392, 200), 0);
    int filled = 0;
    for (auto [x, y] : graphtest::SetPixels()) filled += At(x, y) == 9;
    // The innermost ring has radii 89 and 49, which leaves a fill of about 88 by 48, or 13270
    // pixels. The tolerance of about 565 allows for roughly one pixel of rounding along the edge.
    EXPECT_NEAR(filled, std::numbers::pi * 88 * 48, 2 * std::numbers::pi * 90);
}

TEST(GraphEllipse, PieSliceFillsItsSectorAndDrawsBothRadii) {
    graphtest::Start();
    SetColor(1);
    SetFillStyle(1, 14);
    PieSlice(320, 240, 0, 90, 100);
    EXPECT_EQ(At(360, 200), 14);  // inside the quarter
    EXPECT_EQ(At(280, 200), 0);   // upper left: outside
    EXPECT_EQ(At(360, 280), 0);   // lower right: outside
    EXPECT_EQ(At(370, 240), 1);   // the radius to 0 degrees
    EXPECT_EQ(At(320, 190), 1);   // the radius to 90 degrees
    EXPECT_EQ(At(420, 240), 1);
    EXPECT_EQ(At(320, 140), 1);
    ClearDevice();
    PieSlice(320, 240, 0, 270, 100);  // more than a half: all but the lower right quarter
    EXPECT_EQ(At(360, 200), 14);
    EXPECT_EQ(At(280, 200), 14);
    EXPECT_EQ(At(280, 280), 14);
    EXPECT_EQ(At(360, 280), 0);
    ClearDevice();
    PieSlice(320, 240, 300, 60, 100);  // through 0
    EXPECT_EQ(At(380, 240), 14);
    EXPECT_EQ(At(260, 240), 0);
    EXPECT_EQ(At(320, 200), 0);
}

// Draws each shape once on the whole screen and once through a viewport, with the centre moved
// back by the viewport's origin. Centre 200 - 120 = 80 inside the viewport is again 200 on the
// screen, so the pixels inside must match exactly.
TEST(GraphEllipse, CurvesAreClippedToTheViewport) {
    graphtest::Start();
    SetLineStyle(0, 0, 3);
    SetFillStyle(7, 5);
    const std::function<void(int, int)> draws[] = {
        [](int dx, int dy) { FillEllipse(200 - dx, 200 - dy, 150, 100); },
        [](int dx, int dy) { PieSlice(200 - dx, 200 - dy, 20, 300, 160); },
        [](int dx, int dy) { Ellipse(200 - dx, 200 - dy, 100, 10, 190, 120); },
    };
    for (const auto& draw : draws) {
        // The shape before this one left the small viewport set, and the reference needs the whole
        // screen.
        SetViewPort(0, 0, 639, 479, true);
        ClearDevice();
        draw(0, 0);
        graphtest::Screen whole = graphtest::Snapshot();
        ClearDevice();
        graphtest::Screen before = graphtest::Snapshot();
        SetViewPort(120, 90, 260, 230, true);
        draw(120, 90);
        EXPECT_EQ(graphtest::ChangedOutside(before, 120, 90, 260, 230), 0);
        for (int y = 90; y <= 230; ++y)
            for (int x = 120; x <= 260; ++x) ASSERT_EQ(At(x, y), whole[static_cast<size_t>(y * 640 + x)]);
    }
}

TEST(GraphEllipse, HugeRadiiDoNotHang) {
    graphtest::Start();
    Ellipse(320, 240, 0, 360, 50000, 30000);  // all off the screen
    Circle(320, -99700, 100000);              // its bottom crosses the screen
    EXPECT_EQ(At(320, 300), 15);
    Ellipse(0, 0, 0, 360, 2000000000, 5);  // beyond the device's range: not drawn
    FillEllipse(320, 240, 2000000000, 2000000000);
}

}  // namespace
