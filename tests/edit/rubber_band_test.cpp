// The rubber band: feedback shapes by tool seen mid-drag, nothing left afterwards, the polygon segment, corners, read-outs, cross-hair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/drawing_window_test_util.h"
#include "document/tool.h"
#include "edit/creation_expect.h"
#include "edit/pointer_press.h"
#include "edit/rubber_band.h"
#include "platform/input.h"
#include "render/render.h"
#include "support/test_support.h"

namespace edit {
namespace {

using creation_expect::View;

class RubberBandTest : public testsupport::MainScreenTest {
protected:
    // GoogleTest builds a new fixture for each test, so mid.png is shared only by the drags within
    // one test.
    testsupport::TempDir dir;

    void SetUp() override {
        MainScreenTest::SetUp();
        PaintAll();
    }

    // Runs the script and tracks from the press it begins with (the press
    // read first, as the main loop reads it).
    static void TrackWith(uint8_t tool, const std::string& script, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2,
                          int buttons = kLeftButton) {
        int pressed = 0;
        ASSERT_NO_FATAL_FAILURE(ReadScriptedPress(script + "wait 3000\n", pressed));
        document::Tool = tool;
        if (tool == document::kToolPolygon) ui::WaitForRelease();  // as the polygon tool waits before each segment
        TrackRubberBand(x1, y1, x2, y2, buttons);
    }
    static std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
    // Press at (x1, y1), move to (x2, y2), a screenshot there, release.
    std::string DragWithShot(int x1, int y1, int x2, int y2) const {
        return Move(x1, y1) + "press\nwait 100\n" + Move((x1 + x2) / 2, (y1 + y2) / 2) + "wait 20\n" + Move(x2, y2) +
               "wait 50\nscreenshot " + dir.File("mid.png") + "\nwait 50\nrelease\n";
    }
    testsupport::Image MidShot() const {
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File("mid.png"), image));
        if (image.width == 0) image = {640, 480, std::vector<uint32_t>(640 * 480, 0x123456)};  // none taken
        return image;
    }
    static bool Black(const testsupport::Image& image, int x, int y) {
        return image.At(x, y) == platform::PaletteRgb(kBlack);
    }
    static View CurrentView() {
        View v;
        v.grid = document::View.GridStep;
        v.roundUp = document::Display.crossHair;
        return v;
    }
};

TEST_F(RubberBandTest, EveryToolsBandIsGoneWhenTheDragEnds) {
    for (uint8_t tool : std::vector<uint8_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}) {
        SCOPED_TRACE(static_cast<int>(tool));
        PaintAll();
        const auto before = Screen();
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TrackWith(tool, DragWithShot(200, 150, 340, 260), x1, y1, x2, y2);
        EXPECT_EQ(Differences(before, Screen()), 0);
        EXPECT_FALSE(document::View.WindowRelative);
    }
}

TEST_F(RubberBandTest, MidDragTheRectangleToolsShowTheBoxAndThePointerToolItDotted) {
    const View v = CurrentView();
    for (uint8_t tool : std::vector<uint8_t>{7, 9, 10, 11, 13}) {
        SCOPED_TRACE(static_cast<int>(tool));
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TrackWith(tool, DragWithShot(200, 150, 340, 260), x1, y1, x2, y2);
        const auto shot = MidShot();
        const int left = v.ScreenX(v.SnappedX(200)), top = v.ScreenY(v.SnappedY(150));
        const int right = v.ScreenX(v.SnappedX(340)), bottom = v.ScreenY(v.SnappedY(260));
        int lit = 0;
        // Only the top and bottom edges are counted, with both end columns included, which gives 2
        // * (right - left + 1) pixels for a solid box.
        for (int x = left; x <= right; ++x) lit += Black(shot, x, top) + Black(shot, x, bottom);
        const int edge = 2 * (right - left + 1);
        // The pattern can be cut anywhere within its four pixels, so the count is only near half.
        // A row of 101 pixels holds 25 full patterns and one pixel more, so 50 or 51 are black,
        // and two rows give 100 to 102.
        if (tool == 11)  // dotted: two pixels on, two off
            EXPECT_NEAR(lit, edge / 2, 4);
        else
            EXPECT_EQ(lit, edge);
        // A pixel in the middle shows that the box is an outline and not filled.
        EXPECT_FALSE(Black(shot, (left + right) / 2, (top + bottom) / 2));
    }
}

TEST_F(RubberBandTest, MidDragTheLineToolsShowTheLineFromTheAnchor) {
    const View v = CurrentView();
    for (uint8_t tool : std::vector<uint8_t>{6, 8}) {
        SCOPED_TRACE(static_cast<int>(tool));
        PaintAll();
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // the polygon's segment ends on the next press, which the screenshot precedes
        const std::string script = tool == 6
                                       ? Move(200, 150) + "press\nwait 50\nrelease\nwait 50\n" + Move(340, 150) +
                                             "wait 50\nscreenshot " + dir.File("mid.png") + "\nwait 50\nclick 340 150\n"
                                       : DragWithShot(200, 150, 340, 150);
        TrackWith(tool, script, x1, y1, x2, y2);
        const auto shot = MidShot();
        const int y = v.ScreenY(v.SnappedY(150));
        for (int x = v.ScreenX(v.SnappedX(200)); x <= v.ScreenX(v.SnappedX(340)); ++x)
            ASSERT_TRUE(Black(shot, x, y)) << x;
    }
}

TEST_F(RubberBandTest, MidDragTheEllipseToolsShowNineteenPointsOfTheInscribedEllipse) {
    const View v = CurrentView();
    for (uint8_t tool : std::vector<uint8_t>{1, 2, 5}) {
        SCOPED_TRACE(static_cast<int>(tool));
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The drag starts at the lower right, yet the expected ellipse is worked out from the
        // upper left corner, so the tracker has to sort the corners before drawing.
        TrackWith(tool, DragWithShot(340, 260, 200, 150), x1, y1, x2, y2);  // up and left: normalised
        const auto shot = MidShot();
        const int left = v.ScreenX(v.SnappedX(200)), top = v.ScreenY(v.SnappedY(150));
        const int right = v.ScreenX(v.SnappedX(340)), bottom = v.ScreenY(v.SnappedY(260));
        // Halving in whole pixels drops the odd one: a box 141 pixels across gives a half width of
        // 70.
        const int w = (right - left) / 2, h = (bottom - top) / 2;
        for (std::size_t i = 0; i < 19; ++i) {
            const double c = platform::FromReal6(document::AngleTables.cosine[i]);
            const double s = platform::FromReal6(document::AngleTables.sine[i]);
            // Offsets are cut towards the centre on both sides. With w = 55 and a cosine of -0.94,
            // -51.7 becomes -51, where rounding down would give -52.
            const int x = left + w + static_cast<int>(std::trunc(w * c));
            const int y = top + h + static_cast<int>(std::trunc(h * s));
            EXPECT_TRUE(Black(shot, x, y)) << "point " << i + 1;
        }
        EXPECT_FALSE(Black(shot, left, top)) << "no box";
    }
}

TEST_F(RubberBandTest, TheCurveAndPointToolsShowNothing) {
    for (uint8_t tool : std::vector<uint8_t>{4, 12}) {
        PaintAll();
        const auto before = Screen();
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TrackWith(tool, DragWithShot(200, 150, 340, 260), x1, y1, x2, y2);
        const auto shot = MidShot();
        // Every third pixel in both directions is compared, 160 rows of 214 samples. The earlier
        // screen is a flat array of palette indexes, 640 to a row, hence y * 640 + x.
        for (int y = 0; y < shot.height; y += 3)
            for (int x = 0; x < shot.width; x += 3)
                ASSERT_EQ(shot.At(x, y), platform::PaletteRgb(before[static_cast<std::size_t>(y * 640 + x)]))
                    << x << "," << y;
    }
}

TEST_F(RubberBandTest, ThePolygonSegmentEndsOnTheNextPressAndStaysOnTheScreen) {
    PaintAll();
    const auto before = Screen();
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TrackWith(6, Move(200, 150) + "press\nwait 50\nrelease\nwait 50\n" + Move(300, 250) + "wait 50\npress right\n", x1,
              y1, x2, y2);
    EXPECT_EQ(ui::InputState.buttons, kRightButton) << "the press that ended it";
    const View v = CurrentView();
    EXPECT_EQ(x2, v.SnappedX(300));
    EXPECT_EQ(y2, v.SnappedY(250));
    EXPECT_GT(Differences(before, Screen()), 0);
    EXPECT_TRUE(platform::GetPixel(v.ScreenX(x2), v.ScreenY(y2)) == kBlack);
}

TEST_F(RubberBandTest, AGivenAnchorStaysAndZeroCornersComeFromThePointer) {
    const View v = CurrentView();
    // 1234 is not a multiple of 500, so the result also shows that a given anchor is not snapped.
    // Each coordinate is treated by itself: y1 is zero and comes from the press.
    int16_t x1 = 1234, y1 = 0, x2 = 0, y2 = 0;
    TrackWith(9, DragWithShot(200, 150, 340, 260), x1, y1, x2, y2);
    EXPECT_EQ(x1, 1234);
    EXPECT_EQ(y1, v.SnappedY(150));
    EXPECT_EQ(x2, v.SnappedX(340));
    EXPECT_EQ(y2, v.SnappedY(260));
}

TEST_F(RubberBandTest, TheRightButtonCodeMakesTheBoxSquareWhateverTheDirection) {
    const View v = CurrentView();
    struct Case {
        int x1, y1, x2, y2;
    };
    // The three drags go right and slightly down, mostly up, and mostly left, so the longer side
    // is once the height and twice the width, and the signs differ.
    for (const Case& c : {Case{300, 300, 400, 330}, Case{300, 300, 280, 150}, Case{300, 300, 150, 320}}) {
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TrackWith(9, DragWithShot(c.x1, c.y1, c.x2, c.y2), x1, y1, x2, y2, kRightButton);
        const auto k = creation_expect::DragCorners(v, c.x1, c.y1, c.x2, c.y2, true);
        EXPECT_EQ(x2, k.x2);
        EXPECT_EQ(y2, k.y2);
        // Equal sides alone would also hold for an empty box or for swapped corners; the check
        // that x2 exceeds x1 rules out both.
        EXPECT_EQ(x2 - x1, y2 - y1);
        EXPECT_GT(x2, x1);
    }
}

TEST_F(RubberBandTest, DimensionsAreShownAndTheDragStaysConfinedToTheWindow) {
    document::Display.dimensions = true;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TrackWith(9, DragWithShot(200, 150, 639, 470), x1, y1, x2, y2);
    const View v = CurrentView();
    const document::WindowRect& w = document::View.DrawingWindow;
    EXPECT_EQ(x2, v.SnappedX(w.right));
    EXPECT_EQ(y2, v.SnappedY(w.bottom));
    EXPECT_TRUE(StatusShows(60, document::ReadoutText((x2 - x1) / 1000.0)));
    EXPECT_TRUE(StatusShows(71, document::ReadoutText((y2 - y1) / 1000.0)));
}

TEST_F(RubberBandTest, TheCrossHairFollowsTheSnappedCorner) {
    document::Display.crossHair = true;  // and snapping rounds up
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TrackWith(9, DragWithShot(200, 150, 341, 262), x1, y1, x2, y2);
    // The view is taken while crossHair is still on, because that setting decides the rounding it
    // uses.
    const View v = CurrentView();
    EXPECT_EQ(x2, v.SnappedX(341));
    EXPECT_EQ(v.SnappedX(341) % 500, 0);
    // This makes sure that 341 does not fall on a grid line, where rounding up and down would give
    // the same result.
    EXPECT_GT(v.SnappedX(341), v.PageX(341));
    EXPECT_EQ(document::CrossHair.x, v.ScreenX(x2));
    EXPECT_EQ(document::CrossHair.y, v.ScreenY(y2));
    // The setting is global and this fixture's own SetUp and TearDown do not touch it, so the test
    // switches it off itself.
    document::Display.crossHair = false;
}

}  // namespace
}  // namespace edit
