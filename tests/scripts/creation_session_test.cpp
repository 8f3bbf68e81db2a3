// Drawing in the real program: every kind the tools make at two zoom levels, the point limits, zoom to a rectangle, short memory, saved and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "edit/creation_expect.h"
#include "scripts/drawing_records.h"
#include "support/test_support.h"

namespace {

using creation_expect::Corners;
using creation_expect::DragCorners;
using creation_expect::Point;
using creation_expect::Settings;
using creation_expect::View;
using drawing_records::DrawAndSave;
using drawing_records::Record;
using testsupport::Image;
using testsupport::RunSession;
using testsupport::TempDir;

// VGA cells are 8 x 14 pixels. Tool n of the tool box: odd tools in
// columns 1..5 of row n + 1, even ones in columns 6..10 of row n (a click
// must reach column 7 to pick the right-hand tool).
std::string ChooseTool(int tool) {
    const int row = tool % 2 == 1 ? tool + 1 : tool;
    const int x = tool % 2 == 1 ? 20 : 68;
    return "click " + std::to_string(x) + " " + std::to_string(row * 14 + 10) + "\nwait 50\n";
}
// Zoom-box entries: level 1 and 2 right of column 5 on rows 17, 18; 3 and
// 4 on row 19, 5 and 6 on row 20; the magnifier left on rows 17..18.
std::string ChooseZoom(int level) {
    const int row = level <= 2 ? 16 + level : (level <= 4 ? 19 : 20);
    const int x = level <= 2 || level % 2 == 0 ? 68 : 20;
    return "click " + std::to_string(x) + " " + std::to_string(row * 14 + 7) + "\nwait 50\n";
}
const std::string kMagnifier = "click 20 245\nwait 50\n";

std::string Drag(int x1, int y1, int x2, int y2, bool right) {
    return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + (right ? " right" : " left") + "\nwait 50\n";
}
std::string Click(int x, int y, bool right = false) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + (right ? " right" : " left") + "\nwait 10\n";
}
const std::string kAngles = "wait 100\ntype 30\nkey Enter\ntype 200\nkey F10\nwait 100\n";
const std::string kSave = "wait 100\nkey ctrl+s\nwait 200\n";

// The view of a fresh VGA start at a zoom level: window corner (112, 42),
// square pixels, the grid of 1/2 cm, no cross-hair.
View ViewAt(int z, int orgX = 0, int orgY = 0) {
    View v;
    v.z = v.qx = z;
    v.orgX = orgX;
    v.orgY = orgY;
    return v;
}

// ---- every kind, both buttons, two zoom levels -----------------------------------------------

struct Expectation {
    int kind;
    std::vector<uint8_t> body;
};

// One session: each drag tool with the left and the right button, a
// polygon closed on its first point and a Bezier curve ended by a double click.
void DrawEveryKind(int level, int z) {
    SCOPED_TRACE("zoom level " + std::to_string(level));
    const View v = ViewAt(z);
    const Settings s;
    std::string script = ChooseZoom(level);
    std::vector<Expectation> expected;
    auto drag = [&](int tool, bool right, int x1, int y1, int x2, int y2) {
        script += ChooseTool(tool) + Drag(x1, y1, x2, y2, right);
        const bool square = (right && tool != 8) || tool == 2;
        const Corners k = DragCorners(v, x1, y1, x2, y2, square);
        switch (tool) {
        case 8: expected.push_back({3, creation_expect::LineBody(k, s)}); break;
        case 9: expected.push_back({8, creation_expect::BoxBody(k, s)}); break;
        case 10: expected.push_back({9, creation_expect::BoxBody(k, s)}); break;
        case 5: expected.push_back({right ? 7 : 6, creation_expect::EllipseBody(k, s, right)}); break;
        default:
            script += kAngles;
            expected.push_back({tool == 1 ? 1 : 4, creation_expect::ArcBody(k, s, tool == 2, 30, 200)});
        }
    };
    for (bool right : {false, true}) {
        drag(8, right, 150, 80, 330, 190);
        drag(8, right, 390, 400, 140, 300);  // up and left
        drag(9, right, 160, 100, 300, 160);
        drag(9, right, 380, 420, 250, 350);  // up and left: a square still extends right and down
        drag(10, right, 200, 200, 260, 330);
        drag(5, right, 170, 90, 360, 170);
        drag(5, right, 380, 430, 200, 330);
        drag(1, right, 150, 120, 350, 210);
        drag(2, right, 150, 120, 350, 210);
    }
    // a polygon closed on its first point
    const std::vector<std::pair<int, int>> polygon{{150, 300}, {300, 280}, {350, 420}, {180, 440}, {150, 300}};
    script += ChooseTool(6);
    std::vector<Point> points;
    for (auto [x, y] : polygon) {
        script += Click(x, y);
        points.push_back({v.SnappedX(x), v.SnappedY(y)});
    }
    expected.push_back({10, creation_expect::PolygonBody(points, s)});
    // a Bezier curve: right clicks anchor, left clicks bend; a double click ends it
    const std::vector<std::tuple<int, int, bool>> curve{{130, 60, false},  {180, 200, false}, {240, 70, true},
                                                        {300, 220, false}, {380, 90, true},   {380, 90, true}};
    script += ChooseTool(4);
    points.clear();
    for (auto [x, y, right] : curve) script += Click(x, y, right);
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
        points.push_back({v.SnappedX(std::get<0>(curve[i])), v.SnappedY(std::get<1>(curve[i]))});
    expected.push_back({2, creation_expect::BezierBody(points, {2, 1, 2, 1, 2}, s, 10)});

    TempDir dir;
    const auto records = DrawAndSave(dir, script);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].kind, expected[i].kind) << "record " << i;
        EXPECT_EQ(records[i].body, expected[i].body) << "record " << i << " of kind " << expected[i].kind;
    }
}

TEST(CreationSession, EveryKindWithBothButtonsIsSavedAsDrawnAtTheDefaultZoom) { DrawEveryKind(3, 40); }

TEST(CreationSession, EveryKindWithBothButtonsIsSavedAsDrawnAtSeventyPercent) { DrawEveryKind(2, 70); }

TEST(CreationSession, AClickWithoutMovementCreatesNothing) {
    std::string script;
    for (int tool : {1, 2, 5, 8, 9, 10}) script += ChooseTool(tool) + Click(250, 250) + Click(300, 300, true);
    TempDir dir;
    EXPECT_TRUE(DrawAndSave(dir, script).empty());
}

// ---- what the screen shows while points are entered ------------------------------------------

bool Black(const Image& shot, int x, int y) { return shot.At(x, y) == 0x000000u; }
// A black pixel within one pixel of (x, y): on a line through it.
bool NearBlack(const Image& shot, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Black(shot, x + dx, y + dy)) return true;
    return false;
}

// The selection frame of a box (2 pixels outside it) with its corner squares.
bool Marked(const Image& shot, const View& v, int left, int top, int right, int bottom) {
    const int l = v.ScreenX(left) - 2, t = v.ScreenY(top) - 2, r = v.ScreenX(right) + 2, b = v.ScreenY(bottom) + 2;
    return Black(shot, (l + r) / 2, t) && Black(shot, l, (t + b) / 2) && Black(shot, l - 3, t - 3) &&
           Black(shot, r + 3, b + 3);
}

TEST(CreationSession, SegmentsShowWhilePointsAreEnteredAndGiveWayToTheMarkedElement) {
    const View v = ViewAt(40);
    TempDir dir;
    auto shotAt = [&](const std::string& name) { return "wait 50\nscreenshot " + dir.File(name) + "\n"; };
    // a polygon: three points, the pointer on the way to the fourth; then closed
    std::string script = ChooseTool(6) + Click(160, 300) + Click(300, 280) + Click(350, 420) + "move 250 340\n" +
                         shotAt("polygon_mid.png") + Click(180, 440) + Click(160, 300) + shotAt("polygon_done.png");
    // a Bezier curve the same way, ended by a double click
    script += ChooseTool(4) + Click(380, 60) + Click(430, 200) + Click(480, 70, true) + Click(540, 220) +
              "move 600 120\n" + shotAt("curve_mid.png") + Click(600, 120, true) + Click(600, 120, true) +
              shotAt("curve_done.png");
    const auto records = DrawAndSave(dir, script);
    ASSERT_EQ(records.size(), 2u);
    Image polygonMid, polygonDone, curveMid, curveDone;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("polygon_mid.png"), polygonMid));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("polygon_done.png"), polygonDone));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("curve_mid.png"), curveMid));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("curve_done.png"), curveDone));
    auto sx = [&](int x) { return v.ScreenX(v.SnappedX(x)); };
    auto sy = [&](int y) { return v.ScreenY(v.SnappedY(y)); };
    // Halfway along the segment between two clicked points (joints are
    // drawn twice in XOR and so stay white).
    auto between = [&](const Image& shot, int x1, int y1, int x2, int y2) {
        return NearBlack(shot, (sx(x1) + sx(x2)) / 2, (sy(y1) + sy(y2)) / 2);
    };
    // mid-way: the segments so far and the one to the pointer, no element, no marks
    EXPECT_TRUE(between(polygonMid, 160, 300, 300, 280));
    EXPECT_TRUE(between(polygonMid, 300, 280, 350, 420));
    EXPECT_TRUE(between(polygonMid, 350, 420, 250, 340));
    EXPECT_FALSE(between(polygonMid, 180, 440, 160, 300)) << "the closing side is not there yet";
    const int pl = v.SnappedX(160), pt = v.SnappedY(280), pr = v.SnappedX(350), pb = v.SnappedY(440);
    EXPECT_FALSE(Marked(polygonMid, v, pl, pt, pr, pb));
    // done: the closed polygon with its marks; the segment to the old pointer position is gone
    EXPECT_TRUE(between(polygonDone, 180, 440, 160, 300));
    EXPECT_FALSE(between(polygonDone, 350, 420, 250, 340));
    EXPECT_TRUE(Marked(polygonDone, v, pl, pt, pr, pb));
    // the curve: segments mid-way, the polygon deselected by its first point; then the curve marked
    EXPECT_TRUE(between(curveMid, 540, 220, 600, 120));
    EXPECT_FALSE(Marked(curveMid, v, pl, pt, pr, pb));
    const int cl = v.SnappedX(380), ct = v.SnappedY(60), cr = v.SnappedX(600), cb = v.SnappedY(220);
    EXPECT_FALSE(Marked(curveMid, v, cl, ct, cr, cb));
    EXPECT_TRUE(Marked(curveDone, v, cl, ct, cr, cb));
}

// ---- the point limits --------------------------------------------------------------------

// Distinct points on a raster of 13-pixel steps (more than one grid step
// at zoom 40), none equal to the one before or to the first.
std::vector<std::pair<int, int>> RasterPoints(unsigned count) {
    std::vector<std::pair<int, int>> points;
    for (unsigned i = 0; i < count; ++i)
        points.push_back({118 + 13 * static_cast<int>(i % 38), 48 + 13 * static_cast<int>(i / 38)});
    return points;
}

TEST(CreationSession, ThePolygonsFiveHundredthPointEndsTheInput) {
    const View v = ViewAt(40);
    std::string script = ChooseTool(6);
    std::vector<Point> points;
    for (auto [x, y] : RasterPoints(500)) {
        script += Click(x, y);
        points.push_back({v.SnappedX(x), v.SnappedY(y)});
    }
    TempDir dir;
    const auto records = DrawAndSave(dir, script);  // ^S reaches the main loop only if the input ended
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, 10);
    EXPECT_EQ(records[0].body, creation_expect::PolygonBody(points, {}));
}

TEST(CreationSession, TheBezierCurvesFiftiethPointEndsTheInput) {
    const View v = ViewAt(40);
    std::string script = ChooseTool(4);
    std::vector<Point> points;
    std::vector<int> types;
    unsigned i = 0;
    for (auto [x, y] : RasterPoints(50)) {
        const bool right = i++ % 3 == 2;
        script += Click(x, y, right);
        points.push_back({v.SnappedX(x), v.SnappedY(y)});
        types.push_back(right ? 2 : 1);
    }
    types.front() = 2;
    TempDir dir;
    const auto records = DrawAndSave(dir, script);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, 2);
    EXPECT_EQ(records[0].body, creation_expect::BezierBody(points, types, {}, 10));
}

// ---- zoom to a rectangle --------------------------------------------------------------------

// The level of a zoom drag of width d on the A4 page: the first whose
// units per pixel are at most trunc(100 d / 21000), else 6.
int LevelForWidth(int d) {
    const int factors[] = {100, 70, 40, 20, 10, 5};
    const int r = 100 * d / 21000;
    for (int level = 1; level <= 6; ++level)
        if (d > 0 && factors[level - 1] <= r) return level;
    return 6;
}
int FactorOf(int level) { return std::vector<int>{100, 70, 40, 20, 10, 5}[static_cast<std::size_t>(level - 1)]; }

TEST(CreationSession, ZoomingToARectangleMakesThePressPointTheCornerAndTheWidthTheLevel) {
    struct Case {
        const char* what;
        std::string drag;
        int x1, y1, x2, y2;  // the magnifier's drag (equal: a click)
        int level;
    };
    const Case cases[] = {
        {"a band 4000 units wide", "", 200, 150, 300, 200, 5},
        {"a band 16000 units wide", "", 120, 60, 520, 100, 2},
        {"up and left: the square runs right and down", "", 300, 200, 200, 150, 5},
        {"a click: no width", "", 250, 250, 250, 250, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const View before = ViewAt(40);
        const Corners band = DragCorners(before, c.x1, c.y1, c.x2, c.y2, true);
        const int level = LevelForWidth(band.x2 - band.x1);
        ASSERT_EQ(level, c.level) << "the case as meant";
        std::string script = kMagnifier;
        script += c.x1 == c.x2 ? Click(c.x1, c.y1) : Drag(c.x1, c.y1, c.x2, c.y2, false);
        // a rectangle drawn afterwards shows the new view: the magnifier gave way to the pointer
        script += ChooseTool(9) + Drag(150, 100, 300, 250, false);
        const View after = ViewAt(FactorOf(level), band.x1, band.y1);
        TempDir dir;
        const auto records = DrawAndSave(dir, script);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].body, creation_expect::BoxBody(DragCorners(after, 150, 100, 300, 250, false), {}));
    }
}

// ---- short memory --------------------------------------------------------------------------

TEST(CreationSession, APolygonRefusedForMemoryShowsTheMessageAndChangesNothing) {
    // 26 polygons of 500 points (2033 bytes each) cannot all fit the 64 KB a
    // 128 KB heap keeps beside the font buffer (the largest font, nearly
    // 64 KB) and its 16000-byte reserve; each refusal's box is closed with Esc.
    const View v = ViewAt(40);
    std::string polygon = ChooseTool(6);
    std::vector<Point> points;
    for (auto [x, y] : RasterPoints(500)) {
        polygon += Click(x, y);
        points.push_back({v.SnappedX(x), v.SnappedY(y)});
    }
    TempDir dir;
    std::string script;
    for (int i = 0; i < 26; ++i) {
        script += polygon;
        if (i == 25) script += "wait 200\nscreenshot " + dir.File("box.png") + "\n";  // surely refused
        script += "key Esc\nwait 100\n";
    }
    const auto records = DrawAndSave(dir, script, {"--heap", "128"});
    ASSERT_GE(records.size(), 1u);
    ASSERT_LT(records.size(), 26u);
    for (const Record& r : records) EXPECT_EQ(r.body, creation_expect::PolygonBody(points, {}));
    Image box;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("box.png"), box));
    // the warning box over the middle of the screen: its title row is not the page
    int nonWhite = 0;
    for (int x = 240; x < 400; ++x) nonWhite += box.At(x, 200) != 0xFFFFFFu;
    EXPECT_GT(nonWhite, 100);
}

}  // namespace
