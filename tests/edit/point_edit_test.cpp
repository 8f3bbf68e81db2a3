// The point tool: hit boxes of points, entering and ending point-edit mode, dragging a point with snapping and the box, the angles of arcs and pies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawing_window_test_util.h"
#include "edit/creation.h"
#include "edit/kept_fields.h"
#include "edit/point_edit.h"
#include "edit/pointer_press.h"
#include "edit/selection.h"
#include "files/fixture_builder.h"
#include "render/point_handles.h"
#include "render/render.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;

class PointEditTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        document::Tool = 12;
    }

    static int Sx(uint16_t x) { return document::PageToScreenX(x); }
    static int Sy(uint16_t y) { return document::PageToScreenY(y); }
    static std::string At(uint16_t x, uint16_t y) { return std::to_string(Sx(x)) + " " + std::to_string(Sy(y)); }

    // The point tool on a scripted press, as the main loop hands it on.
    static void RunOnScript(const std::string& script) {
        int buttons = 0;
        ASSERT_NO_FATAL_FAILURE(ReadScriptedPress(script + "wait 3000\nkey Esc\n", buttons));
        PointTool();
        ui::WaitForRelease();
    }
    static void ClickAt(uint16_t x, uint16_t y) { RunOnScript("wait 50\nclick " + At(x, y) + "\n"); }
    static void DragFromTo(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
        RunOnScript("wait 50\ndrag " + At(x1, y1) + " " + At(x2, y2) + "\n");
    }
    static void DragFromToPixels(uint16_t x1, uint16_t y1, int px, int py) {
        RunOnScript("wait 50\ndrag " + At(x1, y1) + " " + std::to_string(px) + " " + std::to_string(py) + "\n");
    }

    struct Box {
        uint16_t left, top, right, bottom;
        bool operator==(const Box&) const = default;
    };
    static Box BoxOf(ElementRef e) {
        return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
                Word(e, document::kBoxBottom)};
    }
    // Points count from 1 here, and y is stored two bytes after x.
    static fixture::Point PointOf(ElementRef e, unsigned i) {
        return {Word(e, document::PointOffset(i)), Word(e, document::PointOffset(i) + 2)};
    }
    // The screen with e drawn and, when shown, its handles: a full redraw.
    static std::vector<uint8_t> Redrawn() {
        // This paints over the screen, so a test that wants to judge a partial repaint has to keep
        // a Screen() copy before calling it.
        RedrawAll();
        return Screen();
    }
};

// A closed pentagon: five points, the last on the first.
const std::vector<fixture::Point> kClosed{{2000, 2000}, {4000, 2000}, {5000, 4000}, {3000, 5000}, {2000, 2000}};

TEST_F(PointEditTest, HitBoxesAreFivePixelsEitherSideAndThreeAboveAndBelowOpen) {
    document::View.ZoomLevel = 4;  // 20 units a pixel
    render::PointBuffer[1] = {5000, 5000};
    render::PointBuffer[2] = {5050, 5000};  // within the first one's box
    struct Case {
        uint16_t x, y;
        unsigned hit;
    };
    const Case cases[] = {
        {5099, 5000, 1}, {5100, 5000, 2}, {5149, 5000, 2}, {5150, 5000, 0}, {4901, 5000, 1}, {4900, 5000, 0},
        {5000, 4941, 1}, {5000, 4940, 0}, {5000, 5059, 1}, {5000, 5060, 0}, {5020, 5000, 1},
    };
    for (const Case& c : cases) {
        PickPoint = {c.x, c.y};
        EXPECT_EQ(HitPoint(2), c.hit) << c.x << "," << c.y;
    }
    PickPoint = {5099, 5000};
    EXPECT_EQ(HitPoint(1), 1u) << "99 to the right hits";
    PickPoint = {5100, 5000};
    EXPECT_EQ(HitPoint(1), 0u) << "100 does not";
}

TEST_F(PointEditTest, AClickPutsAPolygonIntoPointEditModeWithOneHandleAtItsClosedStart) {
    const ElementRef p = fixture::AddPolygon(kClosed);
    const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {8000, 8000, 9000, 9000}, {},
                                               document::kSelectedBit);
    document::Drawing.SelectionFlag = true;
    const auto plain = Redrawn();
    document::Drawing.ModifiedFlag = false;
    ClickAt(4000, 2000);
    EXPECT_TRUE(document::PointsShown(p));
    EXPECT_FALSE(document::IsSelected(r)) << "the point tool clears the selection";
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
    const auto shown = Screen();
    EXPECT_EQ(Redrawn(), shown) << "the handles drawn equal a redraw of the element in point-edit mode";
    // four handles, 7 x 7 pixels on the points
    EXPECT_EQ(render::HandleCount(p), 4u);
    for (const fixture::Point& point : kClosed) {
        const int x = Sx(point.x), y = Sy(point.y);
        EXPECT_NE(shown[static_cast<size_t>((y - 3) * platform::FrameWidth() + x)],
                  plain[static_cast<size_t>((y - 3) * platform::FrameWidth() + x)]);
    }
    // a click on the rectangle ends the mode and does nothing else
    ClickAt(8500, 8500);
    EXPECT_FALSE(document::PointsShown(p));
    EXPECT_FALSE(document::IsSelected(r));
    document::SetFlag(r, document::kSelectedBit, false);
    EXPECT_EQ(Differences(Screen(), Redrawn()), 0);
}

TEST_F(PointEditTest, DraggingAHandleMovesThatPointToTheSnappedPositionAndTheBoxFollows) {
    const ElementRef p = fixture::AddPolygon(kClosed);
    RedrawAll();
    ClickAt(4000, 2000);
    ASSERT_TRUE(document::PointsShown(p));
    document::Drawing.ModifiedFlag = false;
    // the closed figure's start: only point 1 moves, so the figure opens
    DragFromTo(2000, 2000, 1130, 1380);  // snaps down to the 500 grid
    EXPECT_EQ(PointOf(p, 1).x, 1000);
    EXPECT_EQ(PointOf(p, 1).y, 1000);
    EXPECT_EQ(PointOf(p, 5).x, 2000);
    EXPECT_EQ(PointOf(p, 5).y, 2000);
    EXPECT_EQ(BoxOf(p), (Box{1000, 1000, 5000, 5000}));
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    EXPECT_TRUE(document::PointsShown(p)) << "the element stays in point-edit mode";
    const auto after = Screen();
    EXPECT_EQ(Differences(after, Redrawn()), 0) << "the repaint shows the new shape and its handles once";
    EXPECT_EQ(render::HandleCount(p), 5u);
    // a press on the element away from every point changes nothing
    document::Drawing.ModifiedFlag = false;
    DragFromTo(3500, 3000, 3700, 3200);
    EXPECT_EQ(BoxOf(p), (Box{1000, 1000, 5000, 5000}));
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
    EXPECT_TRUE(document::PointsShown(p));
}

TEST_F(PointEditTest, BezierPointsMoveAndTheBoxHoldsTheControlPoints) {
    const ElementRef b = fixture::AddBezier({{{2000, 6000}, 2}, {{3000, 5000}, 1}, {{4000, 6000}, 2}}, 10);
    RedrawAll();
    ClickAt(2000, 6000);
    ASSERT_TRUE(document::PointsShown(b));
    DragFromTo(3000, 5000, 3000, 3000);
    EXPECT_EQ(PointOf(b, 2).y, 3000);
    // The top is the dragged point's own y, 3000, while the end points at 6000 still give the
    // bottom.
    EXPECT_EQ(BoxOf(b), (Box{2000, 3000, 4000, 6000}));
    // The type bytes count from 0, so offset 1 belongs to point 2.
    EXPECT_EQ(document::Byte(b, document::kPointTypes + 1), 1) << "the point keeps its type";
    const auto after = Screen();
    EXPECT_EQ(Differences(after, Redrawn()), 0);
}

TEST_F(PointEditTest, APointDraggedOutOfTheWindowStaysOnThePage) {
    document::View.ScrollOrigin = {12000, 0};  // the window reaches past the page's right edge
    const ElementRef p = fixture::AddPolygon({{15000, 3000}, {18000, 3000}, {16000, 6000}});
    RedrawAll();
    ClickAt(15000, 3000);
    ASSERT_TRUE(document::PointsShown(p));
    DragFromToPixels(18000, 3000, platform::GetMaxX(), 1);
    const fixture::Point moved = PointOf(p, 2);
    EXPECT_LE(moved.x, document::View.PageWidth);
    EXPECT_EQ(moved.x, 21000) << "held at the page's right edge";
    EXPECT_EQ(moved.y, 0) << "the pointer stopped at the window's top, page unit 0";
    EXPECT_EQ(BoxOf(p).right, 21000);
    std::string why;
    EXPECT_TRUE(document::CheckDrawing(&why)) << why;
}

TEST_F(PointEditTest, EndPointEditingTakesTheHandlesOff) {
    const ElementRef p = fixture::AddPolygon(kClosed);
    const auto plain = Redrawn();
    ClickAt(2000, 2000);
    ASSERT_TRUE(document::PointsShown(p));
    // Called directly, without a press, this has to clear the flag and restore the picture taken
    // before the mode began.
    EndPointEditing();
    EXPECT_FALSE(document::PointsShown(p));
    EXPECT_EQ(Differences(Screen(), plain), 0);
}

TEST_F(PointEditTest, AClickOnAPieSegmentAsksForItsAnglesAgain) {
    struct Case {
        std::string keys;
        uint16_t start, end;
        bool modified;
    };
    const std::vector<Case> cases{
        {"key Esc\n", 0, 90, true},  // cancelling gives 0 and 90, as for a new arc
        {"type 45\nkey Enter\ntype 270\nkey F10\n", 45, 270, true},
        {"type 30\nkey Enter\ntype 60\nkey F10\n", 30, 60, false},  // the angles it has
    };
    for (const Case& c : cases) {
        document::NewDrawing();
        const ElementRef pie = fixture::AddArc(document::kKindPie, {5000, 5000}, 30, 60, 1000, 1000,
                                               {.fillPattern = 1});
        const ElementRef other = fixture::AddArc(document::kKindArc, {9000, 5000}, 10, 20, 800, 500);
        RedrawAll();
        document::Drawing.ModifiedFlag = false;
        RunOnScript("wait 50\nclick " + At(5000, 5000) + "\nwait 300\n" + c.keys);
        EXPECT_EQ(Word(pie, document::kStartAngle), c.start) << c.keys;
        EXPECT_EQ(Word(pie, document::kEndAngle), c.end) << c.keys;
        EXPECT_EQ(Word(other, document::kStartAngle), 10) << c.keys;
        EXPECT_EQ(document::Drawing.ModifiedFlag, c.modified) << c.keys;
        EXPECT_EQ(Differences(Screen(), Redrawn()), 0) << c.keys;
    }
}

}  // namespace
}  // namespace edit
