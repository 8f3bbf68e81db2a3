// Selection marks and marking: XOR frames that vanish when drawn again, the model side of selecting.
#include <vector>

#include "render/point_handles.h"
#include "render_test_util.h"

namespace rendertest {
namespace {

using document::ElementRef;

void Scribble() {
    uint32_t seed = 99;
    for (int y = 0; y <= platform::GetMaxY(); ++y)
        for (int x = 0; x <= platform::GetMaxX(); ++x) {
            seed = seed * 1103515245u + 12345u;
            platform::PutPixel(x, y, static_cast<int>((seed >> 16) & 15));
        }
}

TEST_F(RenderTest, SelectionMarksDrawnTwiceLeaveTheScreenAsItWas) {
    Scribble();
    const std::vector<uint8_t> before = Snapshot();
    // one inside, one reaching over the window's edge (clipped the same both times)
    ElementRef inside = Rect(1000, 1000, 6000, 4000, kSchwarz, 0, 0);
    ElementRef edge = Rect(0, 0, 30000, 900, kSchwarz, 0, 0);
    for (ElementRef e : {inside, edge}) {
        render::DrawSelectionMarks(e);
        EXPECT_NE(Snapshot(), before);
        render::DrawSelectionMarks(e);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(document::View.WindowRelative);
    EXPECT_EQ(platform::GetColor(), kBlack);  // back to colour number 16 ...
    platform::ViewPort v = platform::GetViewSettings();
    EXPECT_EQ(v.x1, 0);  // ... and to the whole screen
}

TEST_F(RenderTest, AVerticalLineGetsAFrameFourPixelsWiderThanItsBox) {
    document::View.ScrollOrigin = {-400, -400};  // page (0, 0) at window pixel (10, 10)
    ElementRef line = Add(document::kKindLine, document::kSizeLine, 0, 0, 0, 1000);
    render::DrawSelectionMarks(line);
    const int x = 112 + 10, top = 42 + 10, bottom = 42 + 35;  // 1402 div 40
    // the frame from x - 2 to x + 2
    EXPECT_EQ(At(x - 2, top + 12), kBlack);
    EXPECT_EQ(At(x + 2, top + 12), kBlack);
    EXPECT_EQ(At(x - 1, top + 12), kWhite);
    EXPECT_EQ(At(x, top + 12), kWhite);
    EXPECT_EQ(At(x - 3, top + 12), kWhite);
    EXPECT_EQ(At(x + 3, top + 12), kWhite);
    EXPECT_EQ(At(x, top - 2), kBlack);
    EXPECT_EQ(At(x, bottom + 2), kBlack);
    // the corner squares of 7 x 7 pixels on the frame's corners
    EXPECT_EQ(At(x - 5, top - 5), kBlack);
    EXPECT_EQ(At(x + 5, top - 5), kBlack);
    EXPECT_EQ(At(x + 5, bottom + 5), kBlack);
    EXPECT_EQ(At(x - 5, bottom + 5), kBlack);
    EXPECT_EQ(At(x - 6, top - 5), kWhite);
    EXPECT_EQ(At(x + 6, bottom + 5), kWhite);
}

TEST_F(RenderTest, MarksAreDrawnAfterTheElementsOfTheirLayer) {
    ElementRef selected = Rect(1000, 1000, 3000, 3000, kSchwarz, 0, 0);
    Rect(500, 500, 5000, 5000, kSchwarz, kRot, 1);  // later in the chain, covering the first
    document::SetFlag(selected, document::kSelectedBit, true);
    RenderAll();
    EXPECT_EQ(At(ScreenX(1000) - 2, ScreenY(2000)), kBlack ^ 4);  // XOR over the red fill
    EXPECT_TRUE(document::Drawing.SelectionFlag);
}

TEST_F(RenderTest, MarkSelectedSetsTheFlagsAndDrawsNothing) {
    ElementRef e = Rect(1000, 1000, 3000, 3000, kSchwarz, 0, 0);
    const std::vector<uint8_t> before = Snapshot();
    render::MarkSelected(e);
    EXPECT_TRUE(document::IsSelected(e));
    EXPECT_TRUE(document::Drawing.SelectionFlag);
    EXPECT_EQ(document::Kind(e), document::kKindRectangle);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RenderTest, MarkingAPointEditedPolygonRemovesItsHandles) {
    ElementRef e = Polygon({{1000, 1000}, {6000, 1000}, {6000, 5000}, {1000, 1000}});
    Colours(e, kSchwarz, 0, 0);
    render::DrawElement(e);
    const std::vector<uint8_t> plain = Snapshot();

    render::DrawPointHandles(e);  // as point editing shows them
    document::SetFlag(e, document::kPointsShownBit, true);
    EXPECT_NE(Snapshot(), plain);
    render::MarkSelected(e);
    EXPECT_EQ(Snapshot(), plain);
    EXPECT_FALSE(document::PointsShown(e));
    EXPECT_TRUE(document::IsSelected(e));
    EXPECT_FALSE(document::View.WindowRelative);  // the caller's mode is kept

    // inside the render pass the same happens in window-relative mode
    Paint(kWhite);
    document::SetFlag(e, document::kSelectedBit, true);
    document::SetFlag(e, document::kPointsShownBit, true);
    render::DrawPointHandles(e);
    document::EnterWindow();
    render::MarkSelected(e);
    EXPECT_TRUE(document::View.WindowRelative);
    document::LeaveWindow();
    EXPECT_EQ(Snapshot(), std::vector<uint8_t>(plain.size(), kWhite));
}

class RenderTwoColourMarks : public RenderTest {
protected:
    void SetUp() override { Start(platform::kAdapterCga, 4); }
};

TEST_F(RenderTwoColourMarks, HighlightFlipsPixelsOnTwoColourScreens) {
    ElementRef e = Rect(1000, 1000, 6000, 4000, kSchwarz, 0, 0);
    const int x = ScreenX(1000) - 2, y = ScreenY(2000);
    platform::PutPixel(x, y + 1, 1);
    render::DrawSelectionMarks(e);
    EXPECT_EQ(At(x, y), 1);
    EXPECT_EQ(At(x, y + 1), 0);
    render::DrawSelectionMarks(e);
    EXPECT_EQ(At(x, y), 0);
    EXPECT_EQ(At(x, y + 1), 1);
}

}  // namespace
}  // namespace rendertest
