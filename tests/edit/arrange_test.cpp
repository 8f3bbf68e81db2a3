// Arrangement commands on the model and the screen: aligning, moving every kind, dragging, deleting, copying, order, groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing_window_test_util.h"
#include "edit/arrange.h"
#include "edit/pointer_press.h"
#include "edit/selection.h"
#include "files/fixture_builder.h"
#include "platform/input.h"
#include "render/render.h"
#include "ui/surface_settings.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;
using PageBox = fixture::Box;
using fixture::Point;

// Flag bit that shares byte 0 of an element record with the kind: the copy test expects that byte
// to be exactly kKindPolygon | kSel. The fixture builders take it as their flags argument, so an
// element is selected from the moment it is built.
constexpr uint8_t kSel = document::kSelectedBit;

// The tests of screen commands share one order of steps: build the elements, call Show(), run the
// command, check the coordinates in the records, then call ExpectSoundAndAsFullRedraw(). Show()
// has to come after the building, because the fixture calls write records directly and the command
// starts from what is already displayed.
class ArrangeTest : public testsupport::MainScreenTest {
protected:
    // Passes empty attributes, so tests that need a shadow build their elements with
    // fixture::AddRectangle or fixture::AddText and fill in the attributes themselves.
    static ElementRef Rect(PageBox b, uint8_t flags = 0) {
        return fixture::AddRectangle(document::kKindRectangle, b, {}, flags);
    }
    static PageBox BoxOf(ElementRef e) {
        return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
                Word(e, document::kBoxBottom)};
    }
    // Compares the four sides one by one with EXPECT, so a failure names the side that is off and
    // the remaining sides are still reported.
    static void ExpectBox(ElementRef e, PageBox b, const std::string& what) {
        const PageBox a = BoxOf(e);
        EXPECT_EQ(a.left, b.left) << what;
        EXPECT_EQ(a.top, b.top) << what;
        EXPECT_EQ(a.right, b.right) << what;
        EXPECT_EQ(a.bottom, b.bottom) << what;
    }
    // Lists the current layer from bottom to top, which makes the vector's order the stacking
    // order. Group members are not in it: after three of four elements are grouped, the list holds
    // two entries, the ungrouped one and the group. Members() reaches the rest.
    static std::vector<ElementRef> Chain() {
        std::vector<ElementRef> v;
        document::ForEachElement(document::Drawing.CurrentLayer, [&v](ElementRef e) { v.push_back(e); });
        return v;
    }
    static std::vector<ElementRef> Members(ElementRef g) {
        std::vector<ElementRef> v;
        document::ForEachMember(g, [&v](ElementRef e) { v.push_back(e); });
        return v;
    }
    // The result depends on the view's current scroll and zoom, so drag scripts work it out at the
    // moment they are put together and not from fixed pixel numbers.
    static int Sx(uint16_t x) { return document::PageToScreenX(x); }
    static int Sy(uint16_t y) { return document::PageToScreenY(y); }

    // Runs the pointer tool on a scripted press, as the main loop hands it on.
    static void PointerWith(const std::string& script) { RunPointerToolOnScript(script); }
};

// ---- the reference element and the align modes ------------------------------------------

TEST_F(ArrangeTest, ReferenceIsTheLastElementThatRaisedWidthOrHeight) {
    // Raising one of the two measures is enough. The first element sets 10 by 100; the second is
    // far lower, but its width of 20 beats 10, so it becomes the reference.
    const ElementRef a = Rect({1000, 1000, 1010, 1100}, kSel);  // 10 wide, 100 high
    const ElementRef b = Rect({2000, 2000, 2020, 2005}, kSel);  // 20 wide, 5 high
    EXPECT_EQ(ReferenceElement(), b);
    // A tie keeps the earlier element; unselected ones do not count.
    const ElementRef c = Rect({3000, 3000, 3020, 3005}, kSel);
    // At 5000 by 5000 this one would win on both measures if unselected elements were counted.
    Rect({4000, 4000, 9000, 9000});
    EXPECT_EQ(ReferenceElement(), b);
    // With the second element out, the third is no longer tied: its 20 beats the 10 of the first
    // and it takes over. Once it is deselected too, the first is the only candidate left.
    document::SetFlag(b, kSel, false);
    EXPECT_EQ(ReferenceElement(), c);
    document::SetFlag(c, kSel, false);
    EXPECT_EQ(ReferenceElement(), a);
}

// The small box keeps its size and changes along one axis per mode. Right gives 8000 - 600 = 7400;
// centre takes the reference's middle, 6000, less half of 600, which is 5700; middle gives 4000 -
// 200 = 3800; bottom gives 6000 - 400 = 5600. Page centre uses 21000 / 2 = 10500 and so 10200.
TEST_F(ArrangeTest, AlignModesMoveEveryOtherSelectedElementAndLeaveTheReference) {
    struct Case {
        uint8_t mode;
        PageBox small;  // where the small element goes; the wide one is the reference
    };
    // Reference 4000..8000 x 2000..6000 (4000 wide and high); the small one
    // 1000..1600 x 9000..9400 (600 wide, 400 high). The page is 21000 wide.
    // clang-format off
    const Case cases[] = {
        {kArrangeLeft, {4000, 9000, 4600, 9400}},
        {kArrangeRight, {7400, 9000, 8000, 9400}},
        {kArrangeCentre, {5700, 9000, 6300, 9400}},
        {kArrangeTop, {1000, 2000, 1600, 2400}},
        {kArrangeMiddle, {1000, 3800, 1600, 4200}},
        {kArrangeBottom, {1000, 5600, 1600, 6000}},
        {kArrangePageCentre, {10200, 9000, 10800, 9400}},
    };
    // clang-format on
    for (const Case& c : cases) {
        document::NewDrawing();
        // Cleared by hand in each pass, so that finding it set further down can only come from
        // this pass's AlignSelected().
        document::Drawing.ModifiedFlag = false;
        const ElementRef reference = Rect({4000, 2000, 8000, 6000}, kSel);
        const ElementRef small = Rect({1000, 9000, 1600, 9400}, kSel);
        const ElementRef other = Rect({300, 300, 700, 700});
        Show();
        AlignSelected(c.mode);
        const std::string what = "mode " + std::to_string(c.mode);
        ExpectBox(small, c.small, what);
        ExpectBox(other, {300, 300, 700, 700}, what);
        // Page centring is the one mode in the table that also moves the reference, since the
        // target is the page and not that element: 10500 less half of 4000 is 8500. Its vertical
        // position stays.
        if (c.mode == kArrangePageCentre)
            ExpectBox(reference, {8500, 2000, 12500, 6000}, what);
        else
            ExpectBox(reference, {4000, 2000, 8000, 6000}, what);
        EXPECT_TRUE(document::Drawing.ModifiedFlag) << what;
        ExpectSoundAndAsFullRedraw(what.c_str());
    }
}

// The small box moves twice, once along each axis, so it stands for a moment at a place that is
// neither its start nor its end. The damage has to cover that place as well as the first one, or
// the screen would differ from a full redraw.
TEST_F(ArrangeTest, CentreBothRepaintsTheOldPlacesOfBothPasses) {
    Rect({4000, 2000, 8000, 6000}, kSel);
    const ElementRef small = Rect({1000, 9000, 1600, 9400}, kSel);
    Show();
    CentreSelectedBoth();
    ExpectBox(small, {5700, 3800, 6300, 4200}, "centre both");
    ExpectSoundAndAsFullRedraw("centre both");
}

TEST_F(ArrangeTest, ReferenceGroupKeepsItsMembersAndAnAlignedGroupMovesThem) {
    const ElementRef m1 = Rect({1000, 1000, 3000, 2000});
    const ElementRef m2 = Rect({2000, 2000, 5000, 6000});
    // The group's box is the union of its members, 1000..5000 by 1000..6000. The line is 400 by
    // 200 and comes later in the chain without raising either measure, so the group stays the
    // reference.
    const ElementRef g = fixture::Group({m1, m2}, kSel);  // 4000 x 5000: the reference
    const ElementRef line = fixture::AddLine({8000, 9000}, {8400, 9200}, {}, kSel);
    Show();
    AlignSelected(kArrangeLeft);
    ExpectBox(g, {1000, 1000, 5000, 6000}, "group");
    ExpectBox(m1, {1000, 1000, 3000, 2000}, "member 1");
    ExpectBox(line, {1000, 9000, 1400, 9200}, "line");
    EXPECT_EQ(Word(line, document::kStartX), 1000);
    EXPECT_EQ(Word(line, document::kEndX), 1400);
    ExpectSoundAndAsFullRedraw("left");
    // Now the line is the widest: aligned right to it, the group carries its members.
    document::SetWord(line, document::kBoxRight, 9000);
    // The line's end point is stored apart from its box, so both are written here to keep the
    // record consistent. The line is now 8000 wide and 7000 high, more than the group's 4000 by
    // 5000, and becomes the reference. Aligned right, the group starts at 9000 - 4000 = 5000,
    // which shifts it and its members by 4000.
    document::SetWord(line, document::kEndX, 9000);
    document::SetWord(line, document::kBoxBottom, 16000);
    document::SetWord(line, document::kEndY, 16000);
    Show();
    AlignSelected(kArrangeRight);
    ExpectBox(g, {5000, 1000, 9000, 6000}, "group right");
    ExpectBox(m1, {5000, 1000, 7000, 2000}, "member 1 right");
    ExpectBox(m2, {6000, 2000, 9000, 6000}, "member 2 right");
    ExpectSoundAndAsFullRedraw("right");
}

TEST_F(ArrangeTest, AlignWithoutSelectionChangesNothing) {
    Rect({1000, 1000, 2000, 2000});
    Show();
    const std::vector<uint8_t> before = Screen();
    // The loop relies on the mode constants forming one unbroken run from kArrangePageCentre to
    // kArrangeBottom. A mode added outside that run would not be tried here.
    for (uint8_t mode = kArrangePageCentre; mode <= kArrangeBottom; ++mode) AlignSelected(mode);
    NudgeSelected(1, 0);
    CopySelected();
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
    EXPECT_EQ(Differences(before, Screen()), 0);
    EXPECT_EQ(Chain().size(), 1u);
}

// ---- moving every kind ------------------------------------------------------------------

TEST_F(ArrangeTest, MovingCarriesPointsCentresLineEndsImagesAndMembers) {
    using namespace document;
    const ElementRef line = fixture::AddLine({1000, 1200}, {3000, 2000}, {}, kSel);
    const ElementRef ellipse = fixture::AddEllipse(kKindEllipse, {5000, 5000}, 1000, 600, {}, kSel);
    const ElementRef circle = fixture::AddEllipse(kKindCircle, {8000, 5000}, 800, 800, {}, kSel);
    const ElementRef arc = fixture::AddArc(kKindArc, {5000, 9000}, 0, 90, 1000, 500, {}, kSel);
    const ElementRef pie = fixture::AddArc(kKindPie, {9000, 9000}, 0, 180, 600, 600, {}, kSel);
    const ElementRef polygon = fixture::AddPolygon({{2000, 12000}, {4000, 12500}, {3000, 14000}}, {}, kSel);
    const ElementRef bezier = fixture::AddBezier({{{6000, 12000}, 1}, {{7000, 13000}, 2}, {{8000, 12000}, 1}}, 4, {},
                                                 kSel);
    const ElementRef text = fixture::AddText({1000, 16000, 5000, 17000}, "Hallo", 1, 12, 0, 0, {}, kSel);
    const ElementRef rect = fixture::AddRectangle(kKindRoundedRectangle, {6000, 16000, 9000, 18000}, {}, kSel);
    const ElementRef image = fixture::AddImage({10000, 16000, 12000, 18000}, {7, 1, 1}, {0xC1, 0xAA}, {}, kSel);
    // The members are built without the selected bit and only their group gets it. They must
    // therefore move through the group, and exactly once: the third point of the polygon goes from
    // 12500 to 13200, not to 13900.
    const ElementRef m1 = fixture::AddPolygon({{12000, 2000}, {13000, 3000}, {12500, 2500}});
    const ElementRef m2 = fixture::AddEllipse(kKindCircle, {15000, 3000}, 500, 500);
    const ElementRef group = fixture::Group({m1, m2}, kSel);
    const ElementRef still = fixture::AddLine({500, 500}, {600, 600});
    Show();
    // ArrangeSelected() leaves the repaint to its caller, unlike AlignSelected() and
    // NudgeSelected(), after which these tests compare the screen straight away. Without
    // RepaintDamage() the old picture would still be showing at the check below.
    ArrangeSelected(kArrangeMove, 700, -300);
    RepaintDamage();
    ExpectBox(line, {1700, 900, 3700, 1700}, "line");
    EXPECT_EQ(Word(line, kStartX), 1700);
    EXPECT_EQ(Word(line, kStartY), 900);
    EXPECT_EQ(Word(line, kEndX), 3700);
    EXPECT_EQ(Word(line, kEndY), 1700);
    // For these kinds the stored centre is the middle of the box, and a move has to shift both by
    // the same amount. This holds for the arc too: its box spans the whole ellipse, 4000..6000
    // before the move, although only 90 degrees are drawn.
    for (ElementRef e : {ellipse, circle, arc, pie, m2}) {
        EXPECT_EQ(Word(e, kCentreX), Word(e, kBoxLeft) + (Word(e, kBoxRight) - Word(e, kBoxLeft)) / 2);
        EXPECT_EQ(Word(e, kCentreY), Word(e, kBoxTop) + (Word(e, kBoxBottom) - Word(e, kBoxTop)) / 2);
    }
    EXPECT_EQ(Word(ellipse, kCentreX), 5700);
    EXPECT_EQ(Word(ellipse, kCentreY), 4700);
    EXPECT_EQ(Word(arc, kCentreX), 5700);
    // The angles are words in the same record as the coordinates, but they are no positions.
    // Adding the move's offset to them would turn the arc.
    EXPECT_EQ(Word(arc, kStartAngle), 0);
    EXPECT_EQ(Word(arc, kEndAngle), 90);
    // PointOffset() counts points from 1 and gives the place of x, with y two bytes further on.
    // Point 2 was 4000, 12500 and becomes 4700, 12200.
    EXPECT_EQ(Word(polygon, PointOffset(2)), 4700);
    EXPECT_EQ(Word(polygon, PointOffset(2) + 2), 12200);
    EXPECT_EQ(Word(bezier, PointOffset(3)), 8700);
    EXPECT_EQ(Word(bezier, PointOffset(3) + 2), 11700);
    EXPECT_EQ(Byte(bezier, kPointTypes + 1), 2);  // the types stay
    ExpectBox(text, {1700, 15700, 5700, 16700}, "text");
    ExpectBox(rect, {6700, 15700, 9700, 17700}, "rounded");
    ExpectBox(image, {10700, 15700, 12700, 17700}, "image");
    EXPECT_EQ(Word(image, kImageRight), 7);  // the picture's own coordinates stay
    ExpectBox(group, {12700, 1700, 16200, 3200}, "group");
    EXPECT_EQ(Word(m1, PointOffset(3)), 13200);
    EXPECT_EQ(Word(m1, PointOffset(3) + 2), 2200);
    EXPECT_EQ(Word(m2, kCentreX), 15700);
    ExpectBox(still, {500, 500, 600, 600}, "unselected");
    EXPECT_TRUE(Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("move");
}

TEST_F(ArrangeTest, NudgeMovesOneGridStepAndStopsAtThePageCorner) {
    // The top edge starts off the 500-unit grid on purpose. A nudge adds a whole step and does not
    // snap, so 300 becomes 800 and not 500.
    const ElementRef e = Rect({1000, 300, 2000, 800}, kSel);
    Show();
    NudgeSelected(1, 0);
    ExpectBox(e, {1500, 300, 2500, 800}, "right");
    NudgeSelected(0, 1);
    ExpectBox(e, {1500, 800, 2500, 1300}, "down");
    ExpectSoundAndAsFullRedraw("nudge");
    // The first step up takes the top from 800 back to 300, the second would reach -200. The move
    // is cut to 300 instead, so that the top becomes 0 and the box keeps its height of 500.
    NudgeSelected(0, -1);
    NudgeSelected(0, -1);
    // mended: no wrap round below 0, the box stops at the edge
    ExpectBox(e, {1500, 0, 2500, 500}, "up twice");
    ExpectSoundAndAsFullRedraw("nudge up");
}

TEST_F(ArrangeTest, DraggingAPolygonOf300PointsPutsTheUnionCornerOnTheGridAndKeepsTheShape) {
    std::vector<Point> points;
    // Lays the points out in rows of 20, with x from 2100 to 4950 and y from 2300 to 5100. The
    // count of 300 is more than one byte can hold, so an 8-bit point counter anywhere in the move
    // would show up here.
    for (uint16_t i = 0; i < 300; ++i)
        points.push_back({static_cast<uint16_t>(2100 + (i % 20) * 150), static_cast<uint16_t>(2300 + (i / 20) * 200)});
    const ElementRef polygon = fixture::AddPolygon(points, {}, kSel);
    // Lies to the right of the polygon with the same top edge, so the corner of the union, 2100,
    // 2300, is the polygon's own corner. That is why the grid checks can read the polygon's box.
    const ElementRef rect = Rect({6100, 2300, 7000, 3000}, kSel);
    Show();
    // Holds the points as pairs, x at 2 * i and y at 2 * i + 1, with i counting from 0 while
    // PointOffset() counts from 1.
    std::vector<uint16_t> before(600);
    for (unsigned i = 0; i < 300; ++i) {
        before[2 * i] = Word(polygon, document::PointOffset(i + 1));
        before[2 * i + 1] = Word(polygon, document::PointOffset(i + 1) + 2);
    }
    // Take the polygon near its middle and drag about 3000 right and 2000 down.
    PointerWith("drag " + std::to_string(Sx(3500)) + " " + std::to_string(Sy(4000)) + " " + std::to_string(Sx(6500)) +
                " " + std::to_string(Sy(6000)) + "\n");
    // A plain shift by the drag would put the corner near 5100, 4300, which is not on the grid.
    // The checks ask for multiples of 500 beyond a lower limit and not for exact values, because
    // the pointer's pixels give the distance only roughly.
    const uint16_t left = Word(polygon, document::kBoxLeft), top = Word(polygon, document::kBoxTop);
    EXPECT_EQ(left % 500, 0);
    EXPECT_EQ(top % 500, 0);
    EXPECT_GT(left, 4000);
    EXPECT_GT(top, 3500);
    // The distance really moved is read back from the box. Each point and the rectangle must then
    // have moved by exactly this much, which shows that snapping is done once for the whole
    // selection and not per element or point.
    const int dx = left - 2100, dy = top - 2300;
    for (unsigned i = 0; i < 300; ++i) {
        ASSERT_EQ(Word(polygon, document::PointOffset(i + 1)), before[2 * i] + dx) << i;
        ASSERT_EQ(Word(polygon, document::PointOffset(i + 1) + 2), before[2 * i + 1] + dy) << i;
    }
    ExpectBox(rect,
              {static_cast<uint16_t>(6100 + dx), static_cast<uint16_t>(2300 + dy), static_cast<uint16_t>(7000 + dx),
               static_cast<uint16_t>(3000 + dy)},
              "rect");
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("drag");
}

// ---- deleting ---------------------------------------------------------------------------

TEST_F(ArrangeTest, DeletingASelectedGroupAtTheTopDeletesItsMembers) {
    const ElementRef keep = Rect({500, 500, 1000, 1000});
    const ElementRef a = Rect({2000, 2000, 3000, 3000}, kSel);
    const ElementRef m1 = Rect({4000, 4000, 5000, 5000});
    const ElementRef m2 = fixture::AddLine({5000, 5000}, {6000, 7000});
    fixture::Group({m1, m2}, kSel);  // the last element of the layer
    static_cast<void>(a);
    Show();
    // Taken after Show() and right before the command, so the growth checked below comes from the
    // deleted records being given back to the heap.
    const std::size_t freeBefore = platform::MemAvail();
    DeleteSelected();
    EXPECT_EQ(Chain(), std::vector<ElementRef>{keep});
    EXPECT_FALSE(document::Drawing.SelectionFlag);
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    EXPECT_GT(platform::MemAvail(), freeBefore);
    ExpectSoundAndAsFullRedraw("delete");
}

TEST_F(ArrangeTest, DeletingTheLastElementKeepsModifiedFlagAndEmptiesTheLayer) {
    Rect({2000, 2000, 3000, 3000}, kSel);
    Show();
    document::Drawing.ModifiedFlag = true;
    DeleteSelected();
    EXPECT_TRUE(document::LayerEmpty(document::Drawing.CurrentLayer));
    // An empty layer has no last element, so LastElement() falls back to the layer's anchor, the
    // place where the next element would be linked in.
    EXPECT_EQ(document::LastElement(document::Drawing.CurrentLayer), document::CurrentLayerRecord().anchor);
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("delete last");
}

// ---- copying ----------------------------------------------------------------------------

TEST_F(ArrangeTest, CopyingMakesSelectedCopiesOneStepOnAndMovesSelectedGroups) {
    const ElementRef a = fixture::AddPolygon({{2000, 2000}, {3000, 2500}, {2500, 3000}}, {}, kSel);
    const ElementRef m = Rect({6000, 6000, 7000, 7000});
    const ElementRef g = fixture::Group({m}, kSel);
    const ElementRef b = fixture::AddEllipse(document::kKindCircle, {9000, 9000}, 500, 500, {}, kSel);
    const ElementRef plain = Rect({500, 500, 900, 900});
    Show();
    CopySelected();
    const std::vector<ElementRef> chain = Chain();
    ASSERT_EQ(chain.size(), 6u);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside the lists would otherwise split the macro's arguments.
    EXPECT_EQ((std::vector<ElementRef>{chain[0], chain[1], chain[2], chain[3]}),
              (std::vector<ElementRef>{a, g, b, plain}));
    const ElementRef ca = chain[4], cb = chain[5];
    // Comparing the whole byte checks the kind and the selected bit together, and also that the
    // copy carries no other flag.
    EXPECT_EQ(document::Byte(ca, 0), document::kKindPolygon | kSel);
    EXPECT_EQ(document::Byte(cb, 0), document::kKindCircle | kSel);
    EXPECT_FALSE(document::IsSelected(a));
    EXPECT_FALSE(document::IsSelected(b));
    // A selected group is not copied but moved by the step itself, and it stays selected, while
    // the copied sources lose their selection to the copies.
    EXPECT_TRUE(document::IsSelected(g));
    ExpectBox(a, {2000, 2000, 3000, 3000}, "source");
    ExpectBox(ca, {2500, 2500, 3500, 3500}, "copy");
    EXPECT_EQ(Word(ca, document::PointOffset(2)), 3500);
    EXPECT_EQ(Word(cb, document::kCentreX), 9500);
    ExpectBox(g, {6500, 6500, 7500, 7500}, "group");
    ExpectBox(m, {6500, 6500, 7500, 7500}, "member");
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("copy");
}

TEST_F(ArrangeTest, CopiesOfEveryKindAreTheSourceRecordsMovedOneStep) {
    using namespace document;
    fixture::AddLine({1000, 1200}, {3000, 2000}, {}, kSel);
    fixture::AddEllipse(kKindEllipse, {5000, 5000}, 1000, 600, {}, kSel);
    fixture::AddArc(kKindPie, {9000, 9000}, 0, 180, 600, 600, {}, kSel);
    fixture::AddPolygon({{2000, 12000}, {4000, 12500}, {3000, 14000}}, {}, kSel);
    fixture::AddBezier({{{6000, 12000}, 1}, {{7000, 13000}, 2}, {{8000, 12000}, 1}}, 4, {}, kSel);
    fixture::AddText({1000, 16000, 5000, 17000}, "Hallo", 1, 12, 0, 0, {}, kSel);
    fixture::AddImage({10000, 16000, 12000, 18000}, {7, 1, 1}, {0xC1, 0xAA}, {}, kSel);
    const std::vector<ElementRef> sources = Chain();
    Show();
    CopySelected();
    ExpectSoundAndAsFullRedraw("copy every kind");
    // Only the copies are selected at this point, so the move leaves the sources alone. Taking the
    // step of 500 back makes the coordinates equal, and the records can be compared byte by byte
    // without knowing the layout of each kind.
    ArrangeSelected(kArrangeMove, -500, -500);  // the copies back onto their sources
    const std::vector<ElementRef> chain = Chain();
    ASSERT_EQ(chain.size(), 2 * sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const ElementRef a = sources[i], b = chain[sources.size() + i];
        ASSERT_EQ(ElementSize(a), ElementSize(b)) << i;
        EXPECT_EQ(Kind(a), Kind(b)) << i;
        EXPECT_TRUE(IsSelected(b)) << i;
        EXPECT_FALSE(IsSelected(a)) << i;
        // The comparison starts behind the header because byte 0 holds the selected bit, which
        // differs between source and copy. The sizes were asserted equal before this, so both
        // ranges have the same length.
        const std::vector<uint8_t> ra(Bytes(a) + kHeaderSize, Bytes(a) + ElementSize(a));
        const std::vector<uint8_t> rb(Bytes(b) + kHeaderSize, Bytes(b) + ElementSize(b));
        EXPECT_EQ(ra, rb) << "kind " << int{Kind(a)};
    }
}

TEST_F(ArrangeTest, CopyRefusedForMemoryMovesNothingAndLetsTheSourcesGo) {
    const ElementRef a = Rect({1000, 1000, 2000, 2000}, kSel);
    const ElementRef b = Rect({3000, 3000, 4000, 4000}, kSel);
    Show();
    while (document::ElementMemoryAvailable(document::kSizeRectangle)) {
        // Takes the free heap in large bites first and then in small ones: with 10000 bytes above
        // the reserve it allocates 8000, and with the 2000 that remain it goes on in blocks of 16.
        // The difference is unsigned, so free memory must not be below the reserve here. The
        // assertion also ends the loop should an allocation fail, as the condition would then
        // never change.
        const std::size_t room = platform::MemAvail() - document::kMemoryReserve;
        ASSERT_NE(platform::HeapAlloc(room > 4000 ? room - 2000 : 16), platform::kNullOffset);
    }
    std::string error;
    // The key presses have to be queued before the command, because CopySelected() runs to its end
    // inside the call and the test cannot press anything in between.
    ASSERT_TRUE(platform::StartTestScript("key Enter\nkey Enter\nkey Enter\n", error)) << error;
    CopySelected();
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{a, b}));
    ExpectBox(a, {1000, 1000, 2000, 2000}, "a");
    ExpectBox(b, {3000, 3000, 4000, 4000}, "b");
    // The refusal still clears the selection of the sources, although nothing was copied or moved.
    // A refused GroupSelected() differs: it keeps the selection.
    EXPECT_FALSE(document::IsSelected(a));
    EXPECT_FALSE(document::IsSelected(b));
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

// ---- stacking order ---------------------------------------------------------------------

TEST_F(ArrangeTest, FrontAndBackMoveOnlyTheLowestSelectedElement) {
    // Three of the four are selected, yet each command moves one element, the lowest selected.
    // Bringing to front takes the second element from a, b, c, d to the end. After that c is the
    // lowest selected one, so sending to back puts c at the bottom and leaves b on top.
    const ElementRef a = Rect({1000, 1000, 4000, 4000}, 0);
    const ElementRef b = Rect({2000, 2000, 5000, 5000}, kSel);
    const ElementRef c = Rect({3000, 3000, 6000, 6000}, kSel);
    const ElementRef d = Rect({3500, 1500, 7000, 4500}, kSel);
    Show();
    BringToFront();
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{a, c, d, b}));
    EXPECT_EQ(document::LastElement(document::Drawing.CurrentLayer), b);
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("front");
    SendToBack();
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{c, a, d, b}));
    ExpectSoundAndAsFullRedraw("back");
    // The lowest selected one is the top element: it goes to the bottom and the last follows.
    document::SetFlag(c, kSel, false);
    document::SetFlag(d, kSel, false);
    // The selection was changed directly in the records, so the screen is brought up to date
    // before the next command is compared with a full redraw.
    Show();
    SendToBack();
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{b, c, a, d}));
    EXPECT_EQ(document::LastElement(document::Drawing.CurrentLayer), d);
    ExpectSoundAndAsFullRedraw("back from the top");
}

// With a single element the first and the last are the same record, so taking it out and linking
// it in again must leave a chain of one, with the layer's last element still pointing to it.
TEST_F(ArrangeTest, TheOnlyElementStaysWhereItIs) {
    const ElementRef e = Rect({1000, 1000, 4000, 4000}, kSel);
    Show();
    SendToBack();
    BringToFront();
    EXPECT_EQ(Chain(), std::vector<ElementRef>{e});
    EXPECT_EQ(document::LastElement(document::Drawing.CurrentLayer), e);
    ExpectSoundAndAsFullRedraw("only");
}

// ---- groups -----------------------------------------------------------------------------

TEST_F(ArrangeTest, GroupingAndDissolvingRoundTrip) {
    // The unselected rectangle sits between the selected elements in the chain, so grouping has to
    // take members from both sides of it and still keep their order.
    const ElementRef a = Rect({1000, 1000, 2000, 2000}, kSel);
    const ElementRef plain = Rect({8000, 8000, 9000, 9000});
    const ElementRef b = fixture::AddLine({3000, 4000}, {6000, 2000}, {}, kSel);
    const ElementRef c = fixture::AddEllipse(document::kKindEllipse, {5000, 6000}, 1000, 400, {}, kSel);
    Show();
    GroupSelected();
    std::vector<ElementRef> chain = Chain();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0], plain);
    const ElementRef g = chain[1];
    EXPECT_EQ(document::Kind(g), document::kKindGroup);
    EXPECT_TRUE(document::IsSelected(g));
    EXPECT_EQ(document::ChildCount(g), 3);
    EXPECT_EQ(Members(g), (std::vector<ElementRef>{a, b, c}));
    // Selection passes from the members to the group. A member that kept its bit would be marked
    // selected inside a group that is selected as well.
    for (ElementRef m : {a, b, c}) EXPECT_FALSE(document::IsSelected(m));
    // The members' union as the screen shows it, all on whole pixels. Byte 26
    // of the line (its startY) is not 0, so its damage carries a shadow offset.
    ExpectBox(g, {1000, 1000, 6000 + render::kShadowOffset, 6400}, "group box");
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("group");

    document::Drawing.ModifiedFlag = false;
    DissolveGroup();
    // The members return at the top of the layer in their old order and not to their former
    // places: the first rectangle was below the plain one before grouping and is above it now.
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{plain, a, b, c}));
    EXPECT_EQ(document::LastElement(document::Drawing.CurrentLayer), c);
    for (ElementRef m : {a, b, c}) EXPECT_TRUE(document::IsSelected(m));
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    ExpectSoundAndAsFullRedraw("dissolve");
}

// The group's box is its members' union as shown, shadows included; the
// italic lean widens only the repaint, not the box (at 40 %: 26 pixels of
// lean would be 1040 units on every side).
TEST_F(ArrangeTest, AGroupsBoxIsItsMembersUnionWithoutTheItalicRepaintMargin) {
    constexpr uint8_t kItalic = 2;
    struct Case {
        const char* what;
        bool rectangle;  // a shadowed rectangle joins the text
        uint8_t textShadow;
        PageBox box;
    };
    // The lean would show clearly if it got into the box: the first case would start at 4000 -
    // 1040 = 2960. In the last case the rectangle sets the left side and, with its shadow, the
    // bottom, while the text sets the top and the right.
    const Case cases[] = {
        {"italic text", false, 0, {4000, 4000, 8000, 6000}},
        {"italic text with shadow", false, 1, {4000, 4000, 8000 + render::kShadowOffset, 6000 + render::kShadowOffset}},
        {"italic text and shadowed rectangle", true, 0, {2000, 4000, 8000, 7000 + render::kShadowOffset}},
    };
    for (const Case& c : cases) {
        document::NewDrawing();
        // The zoom is set before Show() and grouping because the group's box is worked out from
        // the elements as displayed.
        document::View.ZoomLevel = 3;  // 40 units a pixel
        fixture::Attributes shadowed;
        shadowed.shadow = c.textShadow;
        fixture::AddText({4000, 4000, 8000, 6000}, "Kursiv", 1, 24, kItalic, 0, shadowed, kSel);
        if (c.rectangle) {
            fixture::Attributes a;
            a.shadow = 1;
            fixture::AddRectangle(document::kKindRectangle, {2000, 5000, 3000, 7000}, a, kSel);
        }
        Show();
        GroupSelected();
        const std::vector<ElementRef> chain = Chain();
        ASSERT_EQ(chain.size(), 1u) << c.what;
        ExpectBox(chain[0], c.box, c.what);
        ExpectSoundAndAsFullRedraw(c.what);
    }
}

TEST_F(ArrangeTest, GroupingLeavesSelectedGroupsOutAndAnEmptyGroupDissolvesAway) {
    const ElementRef m = Rect({1000, 1000, 2000, 2000});
    // The only selected element is itself a group, so GroupSelected() finds nothing to take in and
    // still adds a new group, with no children, at the top.
    const ElementRef old = fixture::Group({m}, kSel);
    Show();
    GroupSelected();
    std::vector<ElementRef> chain = Chain();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0], old);
    EXPECT_EQ(document::ChildCount(chain[1]), 0);
    EXPECT_EQ(Members(old), std::vector<ElementRef>{m});
    ExpectSoundAndAsFullRedraw("empty group");
    // The lowest selected group dissolves first: the old one, then the empty one.
    DissolveGroup();
    // The list read earlier still serves here, as the empty group's record stays in place while
    // the older group is dissolved. The freed member lands above the empty group, although its own
    // group lay below it.
    EXPECT_EQ(Chain(), (std::vector<ElementRef>{chain[1], m}));
    DissolveGroup();
    EXPECT_EQ(Chain(), std::vector<ElementRef>{m});
    ExpectSoundAndAsFullRedraw("dissolved");
}

TEST_F(ArrangeTest, GroupingRefusedForMemoryChangesNothing) {
    const ElementRef a = Rect({1000, 1000, 2000, 2000}, kSel);
    Show();
    // Fill the heap until a group record no longer fits the reserve.
    while (document::ElementMemoryAvailable(document::kSizeGroup)) {
        // Same filling as in the copy test, but measured against the size of a group record. The
        // rectangle is built and shown beforehand, since no room would be left for it afterwards.
        const std::size_t room = platform::MemAvail() - document::kMemoryReserve;
        ASSERT_NE(platform::HeapAlloc(room > 4000 ? room - 2000 : 16), platform::kNullOffset);
    }
    std::string error;
    ASSERT_TRUE(platform::StartTestScript("key Enter\nkey Enter\n", error)) << error;
    GroupSelected();
    EXPECT_EQ(Chain(), std::vector<ElementRef>{a});
    EXPECT_TRUE(document::IsSelected(a));
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

}  // namespace
}  // namespace edit
