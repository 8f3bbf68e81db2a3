// Transformations and scaling on the model and the screen: the change flag, the repaint, boxes given with and without a reference box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/drawing_window_test_util.h"
#include "edit/arrange.h"
#include "edit/scale.h"
#include "edit/transform.h"
#include "files/fixture_builder.h"
#include "platform/real6.h"
#include "render/render.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;
using fixture::Point;
using PageBox = fixture::Box;

constexpr uint8_t kSel = document::kSelectedBit;

class TransformScaleTest : public testsupport::MainScreenTest {
protected:
    static std::vector<int> BoxWords(ElementRef e) {
        return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
                Word(e, document::kBoxBottom)};
    }
};

TEST_F(TransformScaleTest, EveryModeChangesTheDrawingAndLeavesTheScreenAsAFullRedraw) {
    for (uint8_t mode : {kTransformRotate, kTransformMirrorHorizontal, kTransformMirrorVertical}) {
        document::NewDrawing();
        const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {2000, 2000, 6000, 3000}, {}, kSel);
        const ElementRef m1 = fixture::AddLine({8000, 2000}, {9000, 4000});
        const ElementRef m2 = fixture::AddEllipse(document::kKindEllipse, {11000, 3000}, 1000, 500);
        fixture::Group({m1, m2}, kSel);
        const ElementRef other = fixture::AddRectangle(document::kKindRectangle, {3000, 8000, 4000, 9000});
        Show();
        TransformSelected(mode);
        EXPECT_TRUE(document::Drawing.ModifiedFlag) << int{mode};
        EXPECT_EQ(BoxWords(other), (std::vector<int>{3000, 8000, 4000, 9000})) << "not selected, not moved";
        if (mode == kTransformRotate) {
            EXPECT_EQ(BoxWords(r), (std::vector<int>{3500, 500, 4500, 4500}));
        }
        ExpectSoundAndAsFullRedraw("mode " + std::to_string(mode));
    }
}

TEST_F(TransformScaleTest, NothingToTransformLeavesTheDrawingUnchanged) {
    TransformSelected(kTransformRotate);  // an empty layer
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
    const ElementRef image = fixture::AddImage({2000, 2000, 3000, 3000}, {7, 7, 1, 1}, {0xC8, 0xFF}, {}, kSel);
    const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {5000, 2000, 9000, 3000});
    Show();
    const std::vector<uint8_t> before = Screen();
    for (uint8_t mode : {kTransformRotate, kTransformMirrorHorizontal, kTransformMirrorVertical})
        TransformSelected(mode);
    EXPECT_FALSE(document::Drawing.ModifiedFlag) << "a pixel image is left as it is";
    EXPECT_EQ(BoxWords(image), (std::vector<int>{2000, 2000, 3000, 3000}));
    EXPECT_EQ(BoxWords(r), (std::vector<int>{5000, 2000, 9000, 3000}));
    EXPECT_EQ(Differences(before, Screen()), 0);
}

// ---- scaling with a box given ---------------------------------------------------------------

// The maps as the scaling defines them, with six-byte real factors.
struct Map {
    int oL, oT, oR, oB, nL, nT, nR, nB;
    double Sx() const { return oR == oL ? 0 : platform::AsReal6(double(nR - nL) / (oR - oL)); }
    double Sy() const { return oB == oT ? 0 : platform::AsReal6(double(nB - nT) / (oB - oT)); }
    int X(int x) const { return nL + static_cast<int>(std::trunc(platform::AsReal6((x - oL) * Sx()))); }
    int Y(int y) const { return nT + static_cast<int>(std::trunc(platform::AsReal6((y - oT) * Sy()))); }
};

TEST_F(TransformScaleTest, AGivenBoxMapsEveryKindOntoIt) {
    // The polygon's box (1000, 1000)-(4000, 4000) onto (2000, 1000)-(3000, 7000): factors 1/3 and 2.
    const ElementRef poly = fixture::AddPolygon({{1000, 1000}, {4000, 2500}, {2500, 4000}, {1700, 1300}});
    ScaleElement(kHandleBottomRight, poly, 3000, 7000, 2000, 1000, true);
    const Map m{1000, 1000, 4000, 4000, 2000, 1000, 3000, 7000};
    EXPECT_EQ(BoxWords(poly), (std::vector<int>{2000, 1000, 3000, 7000}));
    const std::vector<Point> points{{1000, 1000}, {4000, 2500}, {2500, 4000}, {1700, 1300}};
    for (unsigned i = 1; i <= 4; ++i) {
        EXPECT_EQ(Word(poly, document::PointOffset(i)), m.X(points[i - 1].x)) << i;
        EXPECT_EQ(Word(poly, document::PointOffset(i) + 2), m.Y(points[i - 1].y)) << i;
    }
    EXPECT_TRUE(document::Drawing.ModifiedFlag);

    // A circle into a flat box stays a circle as wide as the box.
    const ElementRef circle = fixture::AddEllipse(document::kKindCircle, {8000, 8000}, 1000, 1000);
    ScaleElement(kHandleBottomRight, circle, 7000, 7000, 11000, 8000, true);
    EXPECT_EQ(BoxWords(circle), (std::vector<int>{7000, 7000, 11000, 11000}));
    EXPECT_EQ(Word(circle, document::kEllipseRadiusX), 2000);
    EXPECT_EQ(Word(circle, document::kEllipseRadiusY), 2000);
    EXPECT_EQ(Word(circle, document::kCentreX), 9000);
    EXPECT_EQ(Word(circle, document::kCentreY), 9000);

    // A text keeps its size and moves with its bottom-left corner.
    const ElementRef text = fixture::AddText({2000, 9000, 4000, 9500}, "Ab", 1, 14);
    ScaleElement(kHandleTopLeft, text, 5000, 12000, 9000, 14000, true);
    EXPECT_EQ(BoxWords(text), (std::vector<int>{5000, 13500, 7000, 14000}));

    // A line of no height keeps none.
    const ElementRef line = fixture::AddLine({2000, 15000}, {4000, 15000});
    ScaleElement(kHandleBottomRight, line, 2000, 15000, 8000, 16000, true);
    EXPECT_EQ(BoxWords(line), (std::vector<int>{2000, 15000, 8000, 15000}));
    EXPECT_EQ(Word(line, document::kEndX), 8000);
    EXPECT_EQ(Word(line, document::kEndY), 15000);
}

// Symbol placement: each element of a symbol is mapped through the
// symbol's box onto the frame and keeps its place inside it.
TEST_F(TransformScaleTest, AReferenceBoxMapsTheElementWithItsPlaceInside) {
    const ScaleBox symbol{1000, 1000, 5000, 3000};
    const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {2000, 2000, 3000, 3000});
    const ElementRef line = fixture::AddLine({1000, 1000}, {5000, 2000});
    for (ElementRef e : {r, line}) ScaleElement(kHandleTopLeft, e, 10000, 10000, 18000, 11000, true, &symbol);
    // x: 10000 + (x - 1000) * 2; y: 10000 + (y - 1000) / 2.
    EXPECT_EQ(BoxWords(r), (std::vector<int>{12000, 10500, 14000, 11000}));
    EXPECT_EQ(BoxWords(line), (std::vector<int>{10000, 10000, 18000, 10500}));
    EXPECT_EQ(Word(line, document::kStartX), 10000);
    EXPECT_EQ(Word(line, document::kStartY), 10000);
    EXPECT_EQ(Word(line, document::kEndX), 18000);  // from the bottom-right: 18000 + (5000 - 5000) * 2
    EXPECT_EQ(Word(line, document::kEndY), 10500);  // 11000 + (2000 - 3000) / 2
}

// A group's members are mapped against the group's old box: a text keeps
// its size and moves with its bottom-left corner, a circle stays round, a
// line's end is taken from the group's bottom-right corner.
TEST_F(TransformScaleTest, AGroupsTextKeepsItsSizeAndItsCircleStaysRound) {
    const ElementRef text = fixture::AddText({1000, 1000, 3000, 1500}, "Ab", 1, 14);
    const ElementRef circle = fixture::AddEllipse(document::kKindCircle, {4000, 4000}, 1000, 1000);
    const ElementRef line = fixture::AddLine({5000, 1000}, {1000, 5000});
    const ElementRef g = fixture::Group({text, circle, line});
    // (1000, 1000)-(5000, 5000) onto (1000, 1000)-(9000, 3000): x twice, y half.
    ScaleElement(kHandleTopLeft, g, 1000, 1000, 9000, 3000, true);
    EXPECT_EQ(BoxWords(g), (std::vector<int>{1000, 1000, 9000, 3000}));
    EXPECT_EQ(BoxWords(text), (std::vector<int>{1000, 750, 3000, 1250}));
    EXPECT_EQ(BoxWords(circle), (std::vector<int>{5000, 2000, 9000, 6000}));
    EXPECT_EQ(Word(circle, document::kEllipseRadiusX), 2000);
    EXPECT_EQ(Word(circle, document::kEllipseRadiusY), 2000);
    EXPECT_EQ(Word(circle, document::kCentreX), 7000);
    EXPECT_EQ(Word(circle, document::kCentreY), 4000);
    EXPECT_EQ(Word(line, document::kStartX), 9000);
    EXPECT_EQ(Word(line, document::kStartY), 1000);
    EXPECT_EQ(Word(line, document::kEndX), 1000);  // 9000 + (1000 - 5000) * 2
    EXPECT_EQ(Word(line, document::kEndY), 3000);  // 3000 + (5000 - 5000) / 2
}

// A member's shadow reaches past the group's box; scaling the group takes
// its old place off the screen too (at zoom level 6 the shadow is 40 pixels).
TEST_F(TransformScaleTest, ScalingAGroupRepaintsWhereItsMembersShadowsWere) {
    document::View.ZoomLevel = 6;  // 5 units a pixel: the window's corner (112, 42) is page (0, 0)
    document::Display.areaFilling = true;
    const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {400, 400, 1400, 1000},
                                               {.fillPattern = 1, .shadow = 1});
    const ElementRef g = fixture::Group({r}, kSel);
    Show();
    ScaleElement(kHandleBottomRight, g, 400, 400, 800, 700, true);
    RepaintDamage();
    EXPECT_EQ(BoxWords(r), (std::vector<int>{400, 400, 800, 700}));
    const std::vector<uint8_t> after = Screen();
    RedrawAll();
    // kept: a shadow's outline takes the colour drawn before it, which a
    // partial repaint sets differently; only the new shadow may differ.
    const Box changed = ChangedBox(after, Screen());
    EXPECT_GE(changed.x1, 112 + 400 / 5 + 40);
    EXPECT_GE(changed.y1, 42 + 400 / 5 + 40);
    EXPECT_LE(changed.x2, 112 + 800 / 5 + 40);
    EXPECT_LE(changed.y2, 42 + 700 / 5 + 40);
}

// Moving a group takes its members' old shadows off the screen as well.
TEST_F(TransformScaleTest, MovingAGroupRepaintsWhereItsMembersShadowsWere) {
    document::View.ZoomLevel = 6;  // 5 units a pixel: the window's corner (112, 42) is page (0, 0)
    document::Display.areaFilling = true;
    const ElementRef r = fixture::AddRectangle(document::kKindRectangle, {1400, 1400, 2400, 2000},
                                               {.fillPattern = 1, .shadow = 1});
    fixture::Group({r}, kSel);
    Show();
    ArrangeSelected(kArrangeMove, -1000, -1000);
    RepaintDamage();
    EXPECT_EQ(BoxWords(r), (std::vector<int>{400, 400, 1400, 1000}));
    const std::vector<uint8_t> after = Screen();
    RedrawAll();
    // kept: only the new shadow's outline may differ (see above).
    const Box changed = ChangedBox(after, Screen());
    EXPECT_LE(changed.x2, 112 + 1400 / 5 + 40);
    EXPECT_LE(changed.y2, 42 + 1000 / 5 + 40);
}

// Bad input: what would land past page unit 65535 or below 0 stops there.
TEST_F(TransformScaleTest, ScalingNeverWrapsABoxInsideOut) {
    const ElementRef text = fixture::AddText({1000, 1000, 9000, 3000}, "Ab", 1, 14);
    ScaleElement(kHandleTopLeft, text, 60000, 0, 65000, 1000, true);
    EXPECT_EQ(BoxWords(text), (std::vector<int>{60000, 0, 65535, 1000}));
    const ElementRef circle = fixture::AddEllipse(document::kKindCircle, {5000, 5000}, 1000, 1000);
    ScaleElement(kHandleTopLeft, circle, 40000, 64000, 65000, 65535, true);
    EXPECT_EQ(BoxWords(circle), (std::vector<int>{40000, 64000, 65000, 65535}));
    std::string why;
    EXPECT_TRUE(document::CheckDrawing(&why)) << why;
}

}  // namespace
}  // namespace edit
