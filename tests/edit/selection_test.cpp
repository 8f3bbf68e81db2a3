// Selection and hit testing: tolerances, handles, bands, selecting all and none, and the pointer tool's clicks and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing_window_test_util.h"
#include "edit/pointer_press.h"
#include "edit/selection.h"
#include "files/fixture_builder.h"
#include "platform/input.h"
#include "render/render.h"
#include "ui/surface_settings.h"

namespace edit {
namespace {

using document::ElementRef;
using document::IsSelected;
using document::Drawing;

class SelectionTest : public testsupport::MainScreenTest {
protected:
    static ElementRef Rect(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t flags = 0) {
        return fixture::AddRectangle(document::kKindRectangle, {left, top, right, bottom}, {}, flags);
    }
    static ElementRef RectOnLayer(int layer, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
                                  uint8_t flags = 0) {
        const uint8_t current = document::Drawing.CurrentLayer;
        document::Drawing.CurrentLayer = static_cast<uint8_t>(layer);
        ElementRef e = Rect(left, top, right, bottom, flags);
        document::Drawing.CurrentLayer = current;
        return e;
    }
    static void Pick(uint16_t x, uint16_t y) { PickPoint = {x, y}; }

    // Screen pixel of a page point (the window's corner added).
    static int Sx(uint16_t x) { return document::PageToScreenX(x); }
    static int Sy(uint16_t y) { return document::PageToScreenY(y); }

    // Runs the pointer tool on a scripted press as the main loop hands it on:
    // the press is read first, then the tool runs with its button state.
    static void PressWith(const std::string& script) { RunPointerToolOnScript(script); }
    // A press at a page point held for hold ms (0: released at once).
    static std::string Press(uint16_t x, uint16_t y, unsigned hold, const char* button = "left") {
        return "move " + std::to_string(Sx(x)) + " " + std::to_string(Sy(y)) + "\npress " + button + "\nwait " +
               std::to_string(hold) + "\nrelease " + button + "\n";
    }
    static std::string Drag(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
        return "drag " + std::to_string(Sx(x1)) + " " + std::to_string(Sy(y1)) + " " + std::to_string(Sx(x2)) + " " +
               std::to_string(Sy(y2)) + "\n";
    }
};

// ---- hit tests --------------------------------------------------------------------------

TEST_F(SelectionTest, HitElementWidensTheBoxByThreePixelsOfTheZoomButNotBelowZero) {
    struct Case {
        uint8_t zoom;
        uint16_t left, top, right, bottom, x, y;
        bool hit;
    };
    const Case cases[] = {
        // zoom 3: 40 units per pixel, t = 120
        {3, 1000, 1000, 2000, 2000, 880, 1500, true},
        {3, 1000, 1000, 2000, 2000, 879, 1500, false},
        {3, 1000, 1000, 2000, 2000, 2120, 1500, true},
        {3, 1000, 1000, 2000, 2000, 2121, 1500, false},
        {3, 1000, 1000, 2000, 2000, 1500, 880, true},
        {3, 1000, 1000, 2000, 2000, 1500, 879, false},
        {3, 1000, 1000, 2000, 2000, 1500, 2120, true},
        {3, 1000, 1000, 2000, 2000, 1500, 2121, false},
        {3, 1000, 1000, 2000, 2000, 2120, 2120, true},
        // zoom 6: 5 units per pixel, t = 15
        {6, 1000, 1000, 2000, 2000, 985, 1500, true},
        {6, 1000, 1000, 2000, 2000, 984, 1500, false},
        {6, 1000, 1000, 2000, 2000, 1500, 2016, false},
        // near the page's left and top edges the tolerance is absent on that side
        {3, 100, 50, 500, 500, 100, 300, true},
        {3, 100, 50, 500, 500, 99, 300, false},
        {3, 100, 50, 500, 500, 300, 49, false},
        {3, 100, 50, 500, 500, 620, 620, true},
        {3, 120, 120, 500, 500, 0, 0, true},  // exactly t: the bound reaches 0
        {3, 0, 0, 0, 1000, 120, 500, true},   // a vertical line at the edge
    };
    for (const Case& c : cases) {
        document::View.ZoomLevel = c.zoom;
        ElementRef e = Rect(c.left, c.top, c.right, c.bottom);
        Pick(c.x, c.y);
        EXPECT_EQ(HitElement(e), c.hit) << c.left << "," << c.top << " pick " << c.x << "," << c.y;
    }
}

TEST_F(SelectionTest, HitSelectionHandleTellsTheCornerOrTheBody) {
    struct Case {
        uint16_t x, y;
        uint8_t part;
    };
    // z = 40: corners accept 200 units around them; the element is hit within 120
    // clang-format off
    const Case cases[] = {
        {2000, 1500, kHitBody},        {880, 1500, kHitBody},          {1201, 1201, kHitBody},
        {1200, 1200, kHitTopLeft},     {880, 880, kHitTopLeft},        {3100, 900, kHitTopRight},
        {2800, 1000, kHitTopRight},    {3120, 2120, kHitBottomRight},  {1000, 2000, kHitBottomLeft},
        {1200, 1800, kHitBottomLeft},  {3000, 1799, kHitBody},         {879, 1500, kHitNothing},
    };
    // clang-format on
    ElementRef e = Rect(1000, 1000, 3000, 2000, document::kSelectedBit);
    for (const Case& c : cases) {
        Pick(c.x, c.y);
        ElementRef found = document::kNull;
        EXPECT_EQ(HitSelectionHandle(found), c.part) << c.x << "," << c.y;
        EXPECT_EQ(found, c.part == kHitNothing ? document::kNull : e) << c.x << "," << c.y;
    }
}

TEST_F(SelectionTest, OnASmallBoxTheLastCornerTestedWins) {
    Rect(1000, 1000, 1100, 1100, document::kSelectedBit);
    Pick(1050, 1050);  // within 200 of all four corners
    ElementRef found = document::kNull;
    EXPECT_EQ(HitSelectionHandle(found), kHitBottomLeft);
    Pick(1050, 885);  // above it: only the two top corners
    EXPECT_EQ(HitSelectionHandle(found), kHitTopRight);
}

TEST_F(SelectionTest, HitSelectionHandleLooksOnlyAtSelectedElementsFromTheBottom) {
    ElementRef lower = Rect(1000, 1000, 3000, 3000, document::kSelectedBit);
    ElementRef upper = Rect(2000, 2000, 4000, 4000, document::kSelectedBit);
    Rect(0, 0, 6000, 6000);                                    // on top, not selected
    RectOnLayer(3, 0, 0, 9000, 9000, document::kSelectedBit);  // another layer
    ElementRef found = document::kNull;
    Pick(2900, 2900);  // in both: the lower one decides, near its corner
    EXPECT_EQ(HitSelectionHandle(found), kHitBottomRight);
    EXPECT_EQ(found, lower);
    Pick(3900, 3900);
    EXPECT_EQ(HitSelectionHandle(found), kHitBottomRight);
    EXPECT_EQ(found, upper);
    found = document::kNull;
    Pick(5000, 5000);  // only the unselected one and the other layer's
    EXPECT_EQ(HitSelectionHandle(found), kHitNothing);
    EXPECT_EQ(found, document::kNull);
}

TEST_F(SelectionTest, InsideBandIsStrictAndNotNormalised) {
    struct Case {
        uint16_t x1, y1, x2, y2;
        bool inside;
    };
    // clang-format off
    const Case cases[] = {
        {999, 999, 2001, 2001, true},    {1000, 999, 2001, 2001, false}, {999, 1000, 2001, 2001, false},
        {999, 999, 2000, 2001, false},   {999, 999, 2001, 2000, false},  {2001, 2001, 999, 999, false},
        {2001, 999, 999, 2001, false},   {0, 0, 65535, 65535, true},
    };
    // clang-format on
    ElementRef e = Rect(1000, 1000, 2000, 2000);
    for (const Case& c : cases)
        EXPECT_EQ(InsideBand(c.x1, c.y1, c.x2, c.y2, e), c.inside) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

// ---- selecting all and none ------------------------------------------------------------------

TEST_F(SelectionTest, SelectAllMarksTheCurrentLayerAndDeselectAllRestoresTheScreenExactly) {
    ElementRef a = Rect(1000, 1000, 3000, 3000);
    ElementRef b = Rect(2000, 2000, 5000, 4000);
    ElementRef member = fixture::AddRectangle(document::kKindRectangle, {6000, 1000, 7000, 2000});
    ElementRef group = fixture::Group({member});
    ElementRef other = RectOnLayer(3, 1500, 1500, 2500, 2500);
    document::Drawing.ModifiedFlag = false;
    PaintAll();
    const auto before = Screen();

    SelectAll();
    for (ElementRef e : {a, b, group}) EXPECT_TRUE(IsSelected(e));
    EXPECT_FALSE(IsSelected(member));  // the group is one element
    EXPECT_FALSE(IsSelected(other));
    EXPECT_TRUE(Drawing.SelectionFlag);
    EXPECT_GT(Differences(before, Screen()), 0);
    // the marks are what a redraw of the selected drawing shows
    const auto marked = Screen();
    PaintAll();
    EXPECT_EQ(Differences(marked, Screen()), 0);

    DeselectAll();
    for (ElementRef e : {a, b, group}) EXPECT_FALSE(IsSelected(e));
    EXPECT_FALSE(Drawing.SelectionFlag);
    EXPECT_EQ(Differences(before, Screen()), 0);
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

TEST_F(SelectionTest, DeselectAllClearsPointsShownOfSelectedElementsAndLeavesOtherLayers) {
    ElementRef both = Rect(1000, 1000, 2000, 2000, document::kSelectedBit | document::kPointsShownBit);
    ElementRef shownOnly = Rect(3000, 1000, 4000, 2000, document::kPointsShownBit);
    ElementRef other = RectOnLayer(5, 1000, 3000, 2000, 4000, document::kSelectedBit);
    DeselectAll();
    EXPECT_EQ(document::Byte(both, document::kKindByte), document::kKindRectangle);
    EXPECT_TRUE(document::PointsShown(shownOnly));  // not selected: not touched
    EXPECT_TRUE(IsSelected(other));
}

TEST_F(SelectionTest, OnAnEmptyLayerSelectAllAndDeselectAllChangeNothing) {
    RectOnLayer(2, 1000, 1000, 2000, 2000, document::kSelectedBit);
    Drawing.SelectionFlag = true;
    PaintAll();
    const auto before = Screen();
    SelectAll();
    EXPECT_TRUE(Drawing.SelectionFlag);
    DeselectAll();
    EXPECT_TRUE(Drawing.SelectionFlag);
    EXPECT_EQ(Differences(before, Screen()), 0);
    Drawing.SelectionFlag = false;
    SelectAll();
    EXPECT_FALSE(Drawing.SelectionFlag);
}

// ---- the pointer tool ----------------------------------------------------------------------

TEST_F(SelectionTest, ClickOrDragIsDecidedByTheDoubleClickTime) {
    struct Case {
        uint16_t time;
        unsigned hold;
        bool click;
    };
    const Case cases[] = {
        {100, 0, true},    {100, 60, true},  {100, 150, false}, {200, 150, true},
        {200, 260, false}, {300, 250, true}, {300, 360, false},
    };
    for (const Case& c : cases) {
        document::NewDrawing();
        ElementRef a = Rect(1000, 1000, 3000, 3000);
        ElementRef b = Rect(5000, 1000, 7000, 3000, document::kSelectedBit);
        PaintAll();
        ui::Surface.doubleClickTime = c.time;
        // a left click on a selects it alone; held, it bands from there and selects nothing
        PressWith(Press(2000, 2000, c.hold));
        EXPECT_EQ(IsSelected(a), c.click) << c.time << " " << c.hold;
        EXPECT_FALSE(IsSelected(b)) << c.time << " " << c.hold;
    }
}

TEST_F(SelectionTest, AQuickClickIsAClickEvenWhenThePointerMoved) {
    ElementRef e = Rect(1000, 1000, 3000, 3000);
    PaintAll();
    PressWith("move " + std::to_string(Sx(2000)) + " " + std::to_string(Sy(2000)) + "\npress\nwait 40\nmove " +
              std::to_string(Sx(9000)) + " " + std::to_string(Sy(9000)) + "\nwait 40\nrelease\n");
    EXPECT_TRUE(IsSelected(e));  // the pick point is where the press began
}

TEST_F(SelectionTest, AClickSelectsTheTopmostElementAndShowsItsMarks) {
    Rect(1000, 1000, 4000, 4000);
    ElementRef upper = Rect(2000, 2000, 5000, 5000);
    ElementRef hidden = RectOnLayer(4, 2000, 2000, 3000, 3000);  // under the pointer, another layer
    document::Drawing.ModifiedFlag = false;
    PaintAll();
    const auto before = Screen();
    PressWith(Press(3000, 3000, 0));
    EXPECT_TRUE(IsSelected(upper));
    EXPECT_EQ(IsSelected(document::FirstElement(document::Drawing.CurrentLayer)), false);
    EXPECT_FALSE(IsSelected(hidden));
    EXPECT_TRUE(Drawing.SelectionFlag);
    const auto marked = Screen();
    EXPECT_GT(Differences(before, marked), 0);
    PaintAll();  // exactly the marks a redraw gives
    EXPECT_EQ(Differences(marked, Screen()), 0);
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

TEST_F(SelectionTest, ALeftClickOnEmptySpaceLeavesNothingSelected) {
    ElementRef a = Rect(1000, 1000, 2000, 2000, document::kSelectedBit);
    ElementRef b = Rect(3000, 1000, 4000, 2000, document::kSelectedBit);
    PaintAll();
    PressWith(Press(8000, 8000, 0));
    EXPECT_FALSE(IsSelected(a));
    EXPECT_FALSE(IsSelected(b));
    EXPECT_FALSE(Drawing.SelectionFlag);
    Drawing.SelectionFlag = true;
    const auto marked = Screen();
    PaintAll();
    EXPECT_EQ(Differences(marked, Screen()), 0);  // the marks are gone
}

TEST_F(SelectionTest, ARightClickAddsAndARightPressHeldDeselects) {
    ElementRef a = Rect(1000, 1000, 3000, 3000);
    ElementRef b = Rect(5000, 1000, 7000, 3000);
    PaintAll();
    PressWith(Press(2000, 2000, 0));
    PressWith(Press(6000, 2000, 0, "right"));
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    PressWith(Press(6000, 2000, 0, "right"));  // a right click on a selected element keeps it
    EXPECT_TRUE(IsSelected(b));

    PressWith(Press(6000, 2000, 500, "right"));  // held: deselected
    EXPECT_FALSE(IsSelected(b));
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(Drawing.SelectionFlag);
    PressWith(Press(9000, 9000, 500, "right"));  // held on empty space: nothing
    EXPECT_TRUE(IsSelected(a));
    PressWith(Press(2000, 2000, 500, "right"));  // the last one: the flag goes too
    EXPECT_FALSE(IsSelected(a));
    EXPECT_FALSE(Drawing.SelectionFlag);
    const auto now = Screen();
    PaintAll();
    EXPECT_EQ(Differences(now, Screen()), 0);  // every mark drawn was removed
}

TEST_F(SelectionTest, ARightPressHeldOnAnUnselectedElementDoesNothing) {
    ElementRef a = Rect(1000, 1000, 3000, 3000);
    ElementRef b = Rect(5000, 1000, 7000, 3000, document::kSelectedBit);
    Drawing.SelectionFlag = true;
    PaintAll();
    const auto before = Screen();
    PressWith(Press(2000, 2000, 500, "right"));
    EXPECT_FALSE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(SelectionTest, ABandSelectsWhatLiesStrictlyInsideItOnTheCurrentLayer) {
    ElementRef a = Rect(2000, 2000, 3000, 3000);
    ElementRef b = Rect(4000, 2500, 5000, 3500);
    ElementRef across = Rect(5500, 2000, 9000, 3000);  // reaches out of the band
    ElementRef other = RectOnLayer(2, 2500, 2500, 2800, 2800);
    ElementRef earlier = Rect(2200, 2200, 2400, 2400, document::kSelectedBit);
    PaintAll();
    PressWith(Drag(1000, 1000, 6000, 4000));
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_TRUE(IsSelected(earlier));  // inside as well: selected anew after the band cleared it
    EXPECT_FALSE(IsSelected(across));
    EXPECT_FALSE(IsSelected(other));
    EXPECT_EQ(document::View.GridStep, 500);  // the band's finer step is given back
    const auto marked = Screen();
    PaintAll();
    EXPECT_EQ(Differences(marked, Screen()), 0);  // no band left behind, marks as a redraw gives them
}

TEST_F(SelectionTest, ABandDraggedUpAndLeftSelectsNothing) {
    ElementRef a = Rect(2000, 2000, 3000, 3000, document::kSelectedBit);
    Drawing.SelectionFlag = true;
    PaintAll();
    PressWith(Drag(6000, 4000, 1000, 1000));
    EXPECT_FALSE(IsSelected(a));
    EXPECT_FALSE(Drawing.SelectionFlag);
    const auto now = Screen();
    PaintAll();
    EXPECT_EQ(Differences(now, Screen()), 0);
}

}  // namespace
}  // namespace edit
