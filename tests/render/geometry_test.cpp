// Point construction: rounded-rectangle outlines, Bezier polylines, pixel-image row decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/geometry.h"

namespace render {
namespace {

// ---- rounded rectangle -----------------------------------------------------------------------

TEST(RoundedRectangleOutline, OnlyWhenBothSidesExceed800Units) {
    struct Case {
        uint16_t left, top, right, bottom;
        bool rounded;
    };
    // clang-format off
    const Case cases[] = {
        {1000, 1000, 1800, 3000, false},  // 800 wide
        {1000, 1000, 3000, 1800, false},  // 800 high
        {1000, 1000, 1801, 1801, true},   // 801 each way
        {0, 0, 801, 800, false},
        {0, 0, 5000, 801, true},
        {0, 0, 0, 0, false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(HasRoundedCorners(c.left, c.top, c.right, c.bottom), c.rounded)
            << c.left << "," << c.top << " - " << c.right << "," << c.bottom;
}

// The box (0, 0) - (2000, 2000) at 5 units per pixel with origin (0, 0):
// sx(440) = 88, sx(1560) = 312, sy(0) = 0, sy(1600) = 320; the box is 0..400 pixels.
RoundedFrame Frame2000AtZoom5() { return RoundedFrame{88, 312, 0, 320, 5, 5}; }

TEST(RoundedRectangleOutline, OutlineRunsClockwiseFromTheTopEdgeAndCloses) {
    auto p = RoundedRectanglePoints(Frame2000AtZoom5());
    auto at = [&p](int i) { return p[static_cast<std::size_t>(i - 1)]; };
    EXPECT_EQ(at(1).x, 88);
    EXPECT_EQ(at(1).y, 0);
    EXPECT_EQ(at(2).x, 312);
    EXPECT_EQ(at(3).x, 320);  // first corner point 40 units on, still on the top edge
    EXPECT_EQ(at(3).y, 0);
    // the 6th corner value (346 at 240 units): 312 + 240/5, trunc(54/5)
    EXPECT_EQ(at(8).x, 360);
    EXPECT_EQ(at(8).y, 10);
    // the top right corner ends on the right edge, 400 units down
    EXPECT_EQ(at(13).x, 400);
    EXPECT_EQ(at(13).y, 80);
    EXPECT_EQ(at(14).x, 400);
    EXPECT_EQ(at(14).y, 320);
    EXPECT_EQ(at(25).x, 320);  // the bottom right corner ends on the bottom edge
    EXPECT_EQ(at(25).y, 400);
    EXPECT_EQ(at(26).x, 88);
    EXPECT_EQ(at(37).x, 0);
    EXPECT_EQ(at(37).y, 320);
    EXPECT_EQ(at(38).y, 80);
    EXPECT_EQ(at(49).x, 80);
    EXPECT_EQ(at(49).y, 0);
    EXPECT_EQ(at(50).x, at(1).x);
    EXPECT_EQ(at(50).y, at(1).y);
}

TEST(RoundedRectangleOutline, OppositeCornersMirrorThroughTheCentreAndStayInTheBox) {
    auto p = RoundedRectanglePoints(Frame2000AtZoom5());
    for (std::size_t i = 2; i <= 12; ++i) {  // points 3..13 against 27..37
        EXPECT_EQ(p[i].x + p[i + 24].x, 400) << i + 1;
        EXPECT_NEAR(p[i].y + p[i + 24].y, 400, 1) << i + 1;  // both heights truncated
    }
    for (const ScreenPoint& q : p) {
        EXPECT_GE(q.x, 0);
        EXPECT_LE(q.x, 400);
        EXPECT_GE(q.y, 0);
        EXPECT_LE(q.y, 400);
    }
}

TEST(RoundedRectangleOutline, KeepTheirPageSizeWhenThePixelsAreNotSquare) {
    // 3 units per pixel across, 5 down: the corner is 400/3 wide and 400/5 high
    auto p = RoundedRectanglePoints(RoundedFrame{100, 500, 0, 300, 3, 5});
    EXPECT_EQ(p[12].x, 500 + 440 / 3);
    EXPECT_EQ(p[12].y, 80);
    EXPECT_EQ(p[36].x, 100 - 440 / 3);
}

// ---- Bezier curves ---------------------------------------------------------------------------

std::vector<PagePoint> Curve(const std::vector<PagePoint>& points, const std::vector<uint8_t>& types, unsigned steps,
                             std::size_t capacity = 10000) {
    return BezierPoints(points, types, steps, capacity);
}

// The curve value by repeated linear interpolation, for comparison.
PagePoint DeCasteljau(std::vector<PagePoint> q, double t) {
    std::vector<double> x, y;
    for (auto p : q) x.push_back(p.x), y.push_back(p.y);
    for (std::size_t level = q.size() - 1; level > 0; --level)
        for (std::size_t i = 0; i < level; ++i) {
            x[i] = x[i] * (1 - t) + x[i + 1] * t;
            y[i] = y[i] * (1 - t) + y[i + 1] * t;
        }
    return {static_cast<int32_t>(std::trunc(x[0])), static_cast<int32_t>(std::trunc(y[0]))};
}

TEST(BezierCurvePoints, FastModeGivesThreePointsForAnchorControlAnchor) {
    std::vector<PagePoint> segment;
    BezierSegment(std::vector<PagePoint>{{0, 0}, {100, 200}, {200, 0}}, 3, segment, 100);
    ASSERT_EQ(segment.size(), 3u);
    EXPECT_EQ(segment[0].x, 0);
    EXPECT_EQ(segment[1].x, 100);  // t = 0.5
    EXPECT_EQ(segment[1].y, 100);
    EXPECT_EQ(segment[2].x, 200);
    EXPECT_EQ(segment[2].y, 0);

    // in the whole curve the first anchor comes once on its own, then the segment repeats it
    auto curve = Curve({{0, 0}, {100, 200}, {200, 0}}, {2, 1, 2}, 1);
    ASSERT_EQ(curve.size(), 4u);
    EXPECT_EQ(curve[0].x, 0);
    EXPECT_EQ(curve[1].x, 0);
    EXPECT_EQ(curve[2].y, 100);
    EXPECT_EQ(curve[3].x, 200);
}

TEST(BezierCurvePoints, AllAnchorsGiveThePolygonThroughThem) {
    std::vector<PagePoint> points{{10, 10}, {500, 20}, {300, 900}, {10, 10}};
    auto curve = Curve(points, {2, 2, 2, 2}, 10);
    ASSERT_EQ(curve.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(curve[i].x, points[i].x);
        EXPECT_EQ(curve[i].y, points[i].y);
    }
}

TEST(BezierCurvePoints, ExactModeFollowsTheBernsteinPolynomial) {
    std::vector<PagePoint> control{{1000, 5000}, {2000, 1000}, {7000, 1200}, {9000, 6000}};
    auto curve = Curve(control, {2, 1, 1, 2}, 10);
    ASSERT_EQ(curve.size(), 1u + 40u);  // the anchor, then 10 x 4 points
    for (unsigned m = 1; m <= 40; ++m) {
        PagePoint expected = DeCasteljau(control, (m - 1) / 39.0);
        EXPECT_NEAR(curve[m].x, expected.x, 1) << m;
        EXPECT_NEAR(curve[m].y, expected.y, 1) << m;
    }
    EXPECT_EQ(curve[1].x, 1000);  // exactly the anchors at both ends
    EXPECT_EQ(curve[40].x, 9000);
    EXPECT_EQ(curve[40].y, 6000);
}

TEST(BezierCurvePoints, CoordinatesAreTruncatedTowardZero) {
    std::vector<PagePoint> segment;
    BezierSegment(std::vector<PagePoint>{{0, 0}, {1, 1}, {3, 0}}, 3, segment, 10);
    ASSERT_EQ(segment.size(), 3u);
    EXPECT_EQ(segment[1].x, 1);  // 1.25
    EXPECT_EQ(segment[1].y, 0);  // 0.5
}

TEST(BezierCurvePoints, SegmentsShareTheirAnchors) {
    // anchor, control, anchor, control, control, anchor
    auto curve = Curve({{0, 0}, {50, 100}, {100, 0}, {150, 100}, {200, 100}, {250, 0}}, {2, 1, 2, 1, 1, 2}, 1);
    ASSERT_EQ(curve.size(), 1u + 3u + 4u);
    EXPECT_EQ(curve[3].x, 100);  // end of the first segment ...
    EXPECT_EQ(curve[4].x, 100);  // ... is the start of the second
    EXPECT_EQ(curve[7].x, 250);
}

TEST(BezierCurvePoints, DamagedTypesAndLimitsStayInside) {
    // a control point first (no anchor before it) and one last (no anchor after it)
    auto curve = Curve({{0, 0}, {100, 100}, {200, 0}, {300, 300}}, {1, 2, 1, 1}, 1);
    EXPECT_FALSE(curve.empty());
    // no steps: only the anchors are left
    EXPECT_EQ(Curve({{0, 0}, {100, 200}, {200, 0}}, {2, 1, 2}, 0).size(), 1u);
    // the capacity cuts the curve
    EXPECT_EQ(Curve({{0, 0}, {100, 200}, {200, 0}}, {2, 1, 2}, 50, 7).size(), 7u);
}

// ---- pixel-image rows --------------------------------------------------------------------------

struct Decoded {
    ImageRow row;
    ImageReader reader;
};
Decoded Decode(const std::vector<uint8_t>& data, unsigned bytesPerLine) {
    Decoded d;
    d.row.fill(0x33);
    d.reader = ImageReader{data.data(), data.size(), 0, false};
    DecodeImageRow(d.reader, bytesPerLine, d.row);
    return d;
}

TEST(PixelImageRows, LiteralBytesAndRuns) {
    Decoded d = Decode({0x12, 0xC3, 0xAA, 0x34, 0x99}, 5);
    EXPECT_EQ(d.row[0], 0x12);
    EXPECT_EQ(d.row[1], 0xAA);
    EXPECT_EQ(d.row[3], 0xAA);
    EXPECT_EQ(d.row[4], 0x34);
    EXPECT_EQ(d.row[5], 0x33);  // beyond the row: untouched
    EXPECT_EQ(d.reader.offset, 4u);
    EXPECT_FALSE(d.reader.exhausted);
}

TEST(PixelImageRows, RunsAreCutAtThe90ByteRowEnd) {
    // 63 bytes of 0x11, then a run of 37 (positions 64..100) of 0x22, row width 100
    Decoded d = Decode({0xFF, 0x11, 0xE5, 0x22, 0x77}, 100);
    EXPECT_EQ(d.row[62], 0x11);
    EXPECT_EQ(d.row[63], 0x22);
    EXPECT_EQ(d.row[89], 0x22);
    EXPECT_EQ(d.reader.offset, 4u);  // the run counted in full: the row is done

    // literal bytes past position 90 are read and dropped
    Decoded e = Decode({0xFF, 0x01, 0xDB, 0x02, 0x05, 0x06, 0x07}, 92);
    EXPECT_EQ(e.row[89], 0x02);
    EXPECT_EQ(e.reader.offset, 6u);
}

TEST(PixelImageRows, ARowThatRunsOutOfDataStopsAtItsEnd) {
    Decoded d = Decode({0x40, 0xC5}, 8);  // the run's value is missing
    EXPECT_TRUE(d.reader.exhausted);
    EXPECT_EQ(d.reader.offset, 2u);
    EXPECT_EQ(d.row[0], 0x40);
    EXPECT_EQ(d.row[1], 0xFF);  // not reached: no ink
    EXPECT_EQ(d.row[89], 0xFF);

    Decoded empty = Decode({}, 4);
    EXPECT_TRUE(empty.reader.exhausted);
    EXPECT_EQ(empty.reader.offset, 0u);
}

TEST(PixelImageRows, AZeroWidthRowStillTakesOneCodeAndEmptyRunsTakeTwoBytes) {
    Decoded d = Decode({0x07, 0x08}, 0);
    EXPECT_EQ(d.row[0], 0x07);
    EXPECT_EQ(d.reader.offset, 1u);

    Decoded r = Decode({0xC0, 0x55, 0x09}, 1);  // a run of 0 leaves the position where it was
    EXPECT_EQ(r.row[0], 0x09);
    EXPECT_EQ(r.reader.offset, 3u);
}

TEST(PixelImageRows, PascalRoundingGoesAwayFromZeroAtHalves) {
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(3.5), 4);
    EXPECT_EQ(RoundHalfAway(2.49), 2);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
}

}  // namespace
}  // namespace render
