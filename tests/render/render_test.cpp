// The render pass: intersection, layer order and visibility, groups, drawing attributes, damage.
#include <array>

#include "render_test_util.h"
#include "ui/screen.h"

namespace rendertest {
namespace {

using document::ElementRef;

// ---- intersection -------------------------------------------------------------------------------

TEST_F(RenderTest, IntersectionCountsTouchingEdgesAndComparesUnsigned) {
    // The element's box in page units and whether it meets the page rectangle. The cases come in
    // pairs around the limit: a right edge at 1000 still touches the rectangle's left edge, one at
    // 999 doesn't.
    struct Case {
        const char* name;
        uint16_t left, top, right, bottom;
        bool drawn;
    };
    // against the page rectangle (1000, 1000) - (2000, 2000)
    const Case cases[] = {
        {"inside", 1200, 1200, 1800, 1800, true},
        {"around", 0, 0, 30000, 30000, true},
        {"right edge touches left", 500, 1200, 1000, 1300, true},
        {"left edge touches right", 2000, 1200, 2500, 1300, true},
        {"bottom touches top", 1200, 500, 1300, 1000, true},
        {"top touches bottom", 1200, 2000, 1300, 2500, true},
        {"one unit left", 500, 1200, 999, 1300, false},
        {"one unit right", 2001, 1200, 2500, 1300, false},
        {"one unit above", 1200, 500, 1300, 999, false},
        {"one unit below", 1200, 2001, 1300, 2500, false},
        // words above 32767 are large, not negative
        {"far right", 40000, 1200, 50000, 1300, false},
        {"far below", 1200, 40000, 1300, 50000, false},
    };
    for (const Case& c : cases) {
        ElementRef e = Rect(c.left, c.top, c.right, c.bottom, kSchwarz, 0, 0);
        EXPECT_EQ(render::Intersects(e, 1000, 1000, 2000, 2000), c.drawn) << c.name;
    }
    // A true result with large words on both sides: 40000 <= 45000 and 50000 >= 35000 hold on both
    // axes.
    ElementRef high = Rect(40000, 40000, 50000, 50000, kSchwarz, 0, 0);
    EXPECT_TRUE(render::Intersects(high, 35000, 35000, 45000, 45000));
}

TEST_F(RenderTest, OnlyElementsInTheRectangleAreDrawn) {
    Rect(400, 400, 2000, 2000, kSchwarz, kRot, 1);
    Rect(6000, 400, 8000, 2000, kSchwarz, kBlau, 1);
    // The limits are page units. The red box reaches from 400 to 2000 and is drawn; the blue one
    // starts at x = 6000, beyond 4000, and is skipped whole.
    render::RenderLayers(0, 0, 4000, 4000);
    EXPECT_EQ(AtPage(1000, 1000), 4);
    EXPECT_EQ(AtPage(7000, 1000), kWhite);
    // The pass works in window-relative mode and has to leave it again, or later screen
    // coordinates would be taken from the window's corner.
    EXPECT_FALSE(document::View.WindowRelative);
}

// ---- layers -------------------------------------------------------------------------------------

TEST_F(RenderTest, TheCurrentLayerIsDrawnOverAllOthers) {
    // The resulting order is 8, 16, then 1. Green is added after blue and still ends up beneath
    // it, so the layer number counts before the position in the chain. The point (4000, 4000) lies
    // in all three boxes, (5500, 5500) in blue and green, (2500, 2500) in red and green.
    document::Drawing.CurrentLayer = 1;
    Rect(1000, 1000, 5000, 5000, kSchwarz, kRot, 1, 1);    // current layer
    Rect(3000, 3000, 7000, 7000, kSchwarz, kBlau, 1, 16);  // above it by number
    Rect(2000, 2000, 6000, 6000, kSchwarz, kGruen, 1, 8);
    RenderAll();
    EXPECT_EQ(AtPage(4000, 4000), 4);  // red covers blue and green
    EXPECT_EQ(AtPage(5500, 5500), 1);  // blue over green: ascending order
    EXPECT_EQ(AtPage(2500, 2500), 4);
}

TEST_F(RenderTest, HiddenLayersAreNotDrawnNotEvenTheCurrentOne) {
    Rect(1000, 1000, 3000, 3000, kSchwarz, kRot, 1, 3);
    Rect(4000, 1000, 6000, 3000, kSchwarz, kBlau, 1, 16);
    document::LayerRecord(3).visible = false;
    document::LayerRecord(16).visible = false;
    RenderAll();
    EXPECT_EQ(AtPage(2000, 2000), kWhite);
    EXPECT_EQ(AtPage(5000, 2000), kWhite);
    // Showing the layer again is enough to bring its element back: visibility is read during the
    // pass and changes nothing in the element.
    document::LayerRecord(3).visible = true;
    RenderAll();
    EXPECT_EQ(AtPage(2000, 2000), 4);
}

TEST_F(RenderTest, WithinALayerLaterElementsLieOnTop) {
    Rect(1000, 1000, 5000, 5000, kSchwarz, kRot, 1);
    Rect(3000, 3000, 7000, 7000, kSchwarz, kGelb, 1);
    RenderAll();
    EXPECT_EQ(AtPage(4000, 4000), 14);
}

// ---- groups --------------------------------------------------------------------------------------

// A group on the current layer over two rectangles built in its member chain.
ElementRef GroupOf(ElementRef group, std::initializer_list<ElementRef> members) {
    // The child anchor stands in as the predecessor of the first member, so {a, b} becomes anchor,
    // a, b, with a null next link at the end. Members are drawn in that order. The group's own box
    // isn't adjusted here: the caller has to add the group with a box that encloses its members.
    ElementRef previous = document::ChildAnchor(group);
    for (ElementRef m : members) {
        document::UnlinkElement(m);
        document::SetLink(m, document::kNext, document::kNull);
        document::SetLink(m, document::kPrev, previous);
        document::SetLink(previous, document::kNext, m);
        previous = m;
    }
    document::SetChildCount(group, static_cast<uint16_t>(members.size()));
    return group;
}

TEST_F(RenderTest, AGroupDrawsOnlyItsMembersInsideTheRectangle) {
    ElementRef a = Rect(1000, 1000, 2000, 2000, kSchwarz, kRot, 1);
    ElementRef b = Rect(8000, 1000, 9000, 2000, kSchwarz, kBlau, 1);
    ElementRef g = Add(document::kKindGroup, document::kSizeGroup, 1000, 1000, 9000, 2000);
    GroupOf(g, {a, b});
    std::string why;
    ASSERT_TRUE(document::CheckDrawing(&why)) << why;
    // The group's box, 1000 to 9000, meets this rectangle, yet that doesn't draw the whole group:
    // the members are tested one by one, and the blue one starts at 8000, beyond 5000.
    render::RenderLayers(0, 0, 5000, 5000);
    EXPECT_EQ(AtPage(1500, 1500), 4);
    EXPECT_EQ(AtPage(8500, 1500), kWhite);
    RenderAll();
    EXPECT_EQ(AtPage(8500, 1500), 1);
}

TEST_F(RenderTest, ASelectedGroupIsMarkedAfterItsMembers) {
    ElementRef a = Rect(1000, 1000, 2000, 2000, kSchwarz, kRot, 1);
    ElementRef g = Add(document::kKindGroup, document::kSizeGroup, 1000, 1000, 2000, 2000);
    GroupOf(g, {a});
    document::SetFlag(g, document::kSelectedBit, true);
    RenderAll();
    EXPECT_TRUE(document::Drawing.SelectionFlag);
    // Rendering a selected group doesn't pass the selection on to its members; the mark belongs to
    // the group's box alone.
    EXPECT_FALSE(document::IsSelected(a));
    // the marks of the group's box: the frame 2 pixels outside it
    EXPECT_EQ(At(ScreenX(1000) - 2, ScreenY(1500)), kBlack);
}

// ---- drawing attributes ----------------------------------------------------------------------------

TEST_F(RenderTest, TheSolidPatternFollowsTheFillColourOnColourScreens) {
    // A value that neither rewrite would produce, so a change to entry 2 would show.
    document::PatternTable[2].fill(0x5A);
    ElementRef e = Rect(1000, 1000, 2000, 2000, kSchwarz, kWeiss, 1);
    render::SetDrawingAttributes(e);
    // Entry 1 of the shared table is derived from the fill colour of the element set last: clear
    // for white, 0xFF for red. A fill with pattern 1 is therefore right only after
    // SetDrawingAttributes has run for that same element.
    EXPECT_EQ(document::PatternTable[1], document::Pattern{});  // all clear: a white fill
    EXPECT_EQ(document::PatternTable[2][0], 0x5A);              // left alone on colour screens
    document::SetByte(e, document::kFillColour, kRot);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(document::PatternTable[1][7], 0xFF);
}

TEST_F(RenderTest, LineColourAndStyleComeFromTheElement) {
    ElementRef e = Rect(1000, 1000, 2000, 2000, kSchwarz, kRot, 0);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(platform::GetColor(), kBlack);  // "Schwarz" is device colour 15 on colour screens
    document::SetByte(e, document::kLineColour, kWeiss);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(platform::GetColor(), kWhite);
    document::SetByte(e, document::kLineColour, kGruen);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(platform::GetColor(), 2);
}

TEST_F(RenderTest, ThickLinesForEveryWidthStepAndDottedStyles) {
    ElementRef e = Add(document::kKindLine, document::kSizeLine, 1000, 2000, 5000, 2000);
    Colours(e, kSchwarz, 0, 0);
    document::SetWord(e, document::kStartX, 1000);
    document::SetWord(e, document::kStartY, 2000);
    document::SetWord(e, document::kEndX, 5000);
    document::SetWord(e, document::kEndY, 2000);
    document::SetByte(e, document::kLineWidth, 4);
    RenderAll();
    const int y = ScreenY(2000);
    // Width 4 has to cover the rows on both sides of the line's own row, not just thicken it in
    // one direction.
    EXPECT_EQ(At(ScreenX(3000), y - 1), kBlack);
    EXPECT_EQ(At(ScreenX(3000), y + 1), kBlack);

    // The thick line has to go first, since its black pixels would fill the gaps of the dotted
    // one.
    Paint(kWhite);
    document::SetByte(e, document::kLineWidth, 0);
    document::SetByte(e, document::kLineStyle, 1);  // dotted: 0xCCCC
    RenderAll();
    const int x = ScreenX(1000);
    // A white row above shows that width 0 is back to a thin line. 0xCCCC is two bits on, two off:
    // the pixels at x and x + 1 are black and the one at x + 2 is a gap.
    EXPECT_EQ(At(x, y - 1), kWhite);
    EXPECT_EQ(At(x, y), kBlack);
    EXPECT_EQ(At(x + 1, y), kBlack);
    EXPECT_EQ(At(x + 2, y), kWhite);
}

TEST_F(RenderTest, FillColoursAndPatternsOnColourScreens) {
    struct Case {
        uint8_t colour, pattern;
        int device;
    };
    document::PatternTable[7] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const Case cases[] = {
        {kRot, 1, 4}, {kGelb, 7, 14}, {kSchwarz, 1, kBlack}, {kWeiss, 7, kBlack}, {kWeiss, 1, kBlack}};
    for (const Case& c : cases) {
        // Must come before ChooseFill, because pattern 1 is read from the table and depends on the
        // colour. White maps to black ink here: with pattern 1 all bits are clear, so no ink
        // appears and the area turns out white, while pattern 7 gives a black hatch on white.
        render::RewriteSolidPatterns(c.colour);
        render::FillChoice f = render::ChooseFill(c.colour, c.pattern);
        EXPECT_EQ(f.deviceColour, c.device) << int{c.colour};
        EXPECT_EQ(f.pattern, render::FillPatternBytes(document::PatternTable[c.pattern])) << int{c.colour};
    }
    // a pattern number beyond the table fills with the empty pattern
    EXPECT_EQ(render::ChooseFill(kRot, 200).pattern, render::FillPatternBytes{});
}

TEST_F(RenderTest, AWhiteSolidFillLeavesThePageColour) {
    Paint(4);
    ElementRef e = Rect(1000, 1000, 4000, 4000, kSchwarz, kWeiss, 1);
    // The page is red beforehand, so white inside shows that a fill with an all-clear pattern
    // still paints its background and isn't skipped.
    render::DrawElement(e);
    EXPECT_EQ(AtPage(2500, 2500), kWhite);
    EXPECT_EQ(AtPage(1000, 2500), kBlack);  // the outline
}

// Starts the CGA screen in its two-colour mode instead of the base fixture's device, which puts
// the tests below on the two-colour paths of colour and pattern choice.
class RenderTwoColourTest : public RenderTest {
protected:
    void SetUp() override { Start(platform::kAdapterCga, 4); }
};

// The reverse of colour screens: entry 1 becomes solid even though the fill is white, and entry 2
// is cleared instead of left alone. The element itself uses pattern 3, so the rewrite doesn't
// depend on its pattern number.
TEST_F(RenderTwoColourTest, TheSolidPatternsAreRewrittenForTwoColours) {
    document::PatternTable[2].fill(0x5A);
    ElementRef e = Rect(1000, 1000, 2000, 2000, kSchwarz, kWeiss, 3);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(document::PatternTable[1][0], 0xFF);
    EXPECT_EQ(document::PatternTable[2], document::Pattern{});
}

TEST_F(RenderTwoColourTest, ASolidFillUsesTheDitherOfItsColour) {
    using P = render::FillPatternBytes;
    const P a{0, 0, 0, 0, 0, 0, 0, 0}, b{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const P c{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const P d{0x88, 0, 0x11, 0, 0x88, 0, 0x11, 0}, e{0x88, 0, 0, 0, 0x11, 0, 0, 0};
    // Indexed by colour number. Colour 0 has no black bits and colour 15 has them all, with
    // dithers for the colours between.
    const std::array<P, 16> expected{a, c, c, c, c, c, c, d, c, c, d, d, d, d, e, b};
    // set bits show black and clear bits white: the pattern goes inverted in the lit colour
    auto inverted = [](P p) {
        // The operator ~ works on int, so the cast cuts the result back to a byte: 0x88 becomes
        // 0x77. The array is passed by value, which leaves the expected table as it is.
        for (auto& row : p) row = static_cast<uint8_t>(~row);
        return p;
    };
    for (uint8_t colour = 0; colour < 16; ++colour) {
        render::FillChoice f = render::ChooseFill(colour, 1);
        EXPECT_EQ(f.pattern, inverted(expected[colour])) << int{colour};
        EXPECT_EQ(f.deviceColour, 15) << int{colour};
    }
    // other patterns come from the table, the same way
    document::PatternTable[9] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Pattern 9 bypasses the dithers, so the colour yellow has no influence on the result, but the
    // inversion and the lit colour 15 still apply.
    render::FillChoice f = render::ChooseFill(kGelb, 9);
    EXPECT_EQ(f.pattern, inverted(render::FillPatternBytes(document::PatternTable[9])));
    EXPECT_EQ(f.deviceColour, 15);
}

// A hatched rectangle on a two-colour screen shows both black and white
// inside, not one solid black block.
TEST_F(RenderTwoColourTest, AHatchShowsBlackOnWhite) {
    document::PatternTable[9] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
    ElementRef e = Rect(1000, 1000, 3000, 3000, kSchwarz, kSchwarz, 9);
    render::DrawElement(e);
    int lit = 0, dark = 0;
    // Walks down one column well inside the outline, so the samples cross both the filled and the
    // empty rows of the pattern and don't pick up the border.
    for (uint16_t y = 1400; y < 2600; y += 20) (AtPage(2000, y) ? lit : dark) += 1;
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
}

TEST_F(RenderTwoColourTest, WhiteLinesStayWhiteAndEveryOtherColourIsBlack) {
    ElementRef e = Rect(1000, 1000, 2000, 2000, kWeiss, 0, 0);
    render::SetDrawingAttributes(e);
    EXPECT_EQ(platform::GetColor(), 1);
    // Two device colours are left, so whatever isn't white has to be drawn black to stay visible
    // on a white page.
    for (uint8_t colour : {kSchwarz, kRot, kGelb, uint8_t{7}}) {
        document::SetByte(e, document::kLineColour, colour);
        render::SetDrawingAttributes(e);
        EXPECT_EQ(platform::GetColor(), 0) << int{colour};
    }
}

// ---- damage -----------------------------------------------------------------------------------

TEST_F(RenderTest, ResetDamageLeavesAnEmptyRectangleOfTheWindowsEdges) {
    render::ResetDamage();
    // The edges are swapped so that the first box added replaces them: AddDamage takes the smaller
    // left and top and the larger right and bottom. Left greater than right is the sign that
    // nothing has been collected.
    EXPECT_EQ(render::DamageRect.left, kWindow.right);
    EXPECT_EQ(render::DamageRect.top, kWindow.bottom);
    EXPECT_EQ(render::DamageRect.right, kWindow.left);
    EXPECT_EQ(render::DamageRect.bottom, kWindow.top);
    EXPECT_GT(render::DamageRect.left, render::DamageRect.right);
}

TEST_F(RenderTest, AddDamageCollectsScreenBoxesWithTheWindowsCorner) {
    render::ResetDamage();
    ElementRef a = Rect(4000, 4000, 8000, 6000, kSchwarz, 0, 0);
    ElementRef b = Rect(2000, 5000, 3000, 9000, kSchwarz, 0, 0);
    render::AddDamage(a);
    // Page units are divided by 40 with rounding, then the window's corner (112, 42) is added.
    EXPECT_EQ(render::DamageRect.left, 112 + 100);  // 4002 div 40
    EXPECT_EQ(render::DamageRect.top, 42 + 100);
    EXPECT_EQ(render::DamageRect.right, 112 + 200);
    EXPECT_EQ(render::DamageRect.bottom, 42 + 150);
    // The collected rectangle is in whole-screen pixels whichever mode is active. Box b has 162,
    // 167, 187 and 267 as its edges, so it moves just the left and the bottom edge of the union.
    document::EnterWindow();  // the same in window-relative mode
    render::AddDamage(b);
    document::LeaveWindow();
    EXPECT_EQ(render::DamageRect.left, 112 + 50);
    EXPECT_EQ(render::DamageRect.top, 42 + 100);
    EXPECT_EQ(render::DamageRect.right, 112 + 200);
    EXPECT_EQ(render::DamageRect.bottom, 42 + 225);
}

TEST_F(RenderTest, AShadowWidensTheDamageRightAndDown) {
    document::View.ZoomLevel = 6;  // 5 units per pixel: the shadow is 40 pixels
    ElementRef e = Rect(1000, 1000, 2000, 2000, kSchwarz, 0, 0);
    document::SetByte(e, document::kShadow, 1);
    render::ResetDamage();
    render::AddDamage(e);
    EXPECT_EQ(render::DamageRect.left, 112 + 200);
    EXPECT_EQ(render::DamageRect.top, 42 + 200);
    // The box ends at 2000 / 5 = 400 pixels and the shadow adds 40 to the right and below; left
    // and top stay as they are.
    EXPECT_EQ(render::DamageRect.right, 112 + 400 + 40);
    EXPECT_EQ(render::DamageRect.bottom, 42 + 400 + 40);
    // a line's byte 26 is part of its start point and counts all the same
    ElementRef line = Add(document::kKindLine, document::kSizeLine, 3000, 3000, 3000, 3000);
    // 0x0101 sets both bytes of the word, so the byte read as the shadow is non-zero whichever
    // half it is.
    document::SetWord(line, document::kStartY, 0x0101);
    render::ResetDamage();
    render::AddDamage(line);
    EXPECT_EQ(render::DamageRect.right, 112 + 600 + 40);
}

TEST_F(RenderTest, RedrawDamageRepaintsOnlyTheGrownAndClippedArea) {
    Paint(5);
    ElementRef e = Rect(4000, 4000, 8000, 6000, kSchwarz, 0, 0);
    render::ResetDamage();
    render::AddDamage(e);
    render::RedrawDamage();
    // The collected box (212, 142) - (312, 192) grows by 10 pixels on each side, and the result is
    // written back to DamageRect. Both its corners, (202, 132) and (322, 202), are repainted; one
    // pixel further out the old colour 5 remains.
    EXPECT_EQ(render::DamageRect.left, 212 - 10);
    EXPECT_EQ(render::DamageRect.top, 142 - 10);
    EXPECT_EQ(render::DamageRect.right, 312 + 10);
    EXPECT_EQ(render::DamageRect.bottom, 192 + 10);
    EXPECT_EQ(At(202, 132), kWhite);
    EXPECT_EQ(At(322, 202), kWhite);
    EXPECT_EQ(At(201, 150), 5);
    EXPECT_EQ(At(323, 150), 5);
    EXPECT_EQ(At(250, 131), 5);
    EXPECT_EQ(At(250, 203), 5);
    EXPECT_EQ(At(212, 150), kBlack);  // the element drawn again
}

TEST_F(RenderTest, RedrawDamageNeverPaintsOutsideTheWindow) {
    // The redraw reaches the window's right edge here and with it the scroll bar, which is laid
    // out in character cells, so the grid has to match the started screen.
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    Paint(5);
    // The whole screen as damage: growing it would go past the screen's edges, and clipping then
    // brings it back to exactly the window.
    render::DamageRect = {0, 0, 639, 479};
    render::RedrawDamage();
    EXPECT_EQ(render::DamageRect.left, kWindow.left);
    EXPECT_EQ(render::DamageRect.top, kWindow.top);
    EXPECT_EQ(render::DamageRect.right, kWindow.right);
    EXPECT_EQ(render::DamageRect.bottom, kWindow.bottom);
    EXPECT_EQ(At(kWindow.left, kWindow.top), kWhite);
    EXPECT_EQ(At(kWindow.right - 2 * 8, kWindow.bottom), kWhite);
    EXPECT_EQ(At(kWindow.left - 1, 200), 5);
    // the vertical scroll bar over the window's last two cells is drawn
    // again (in its colours); the screen's last column beyond it is not
    EXPECT_NE(At(kWindow.right + 1, 200), 5);
    EXPECT_EQ(At(639, 200), 5);
    EXPECT_EQ(At(300, kWindow.top - 1), 5);
    EXPECT_EQ(At(300, kWindow.bottom + 1), 5);
}

TEST_F(RenderTest, FilledElementsOfTheCurrentLayerWidenTheDamageInChainOrder) {
    // the damage touches A; B meets only A's extent; C (before A in the chain)
    // meets only B's; D is filled but on another layer; E is unfilled
    Rect(12000, 2000, 13000, 3000, kSchwarz, kGruen, 1);  // C
    // The line's box, 3000 to 3100, lies in A and widens the damage to 2000 - 6000. B starts at
    // 5000 and now meets it, which takes the right edge to 12000 and the bottom to 7000. C would
    // touch that at x = 12000 but was passed earlier, and the chain is walked once.
    Rect(2000, 2000, 6000, 6000, kSchwarz, kRot, 1);      // A
    Rect(5000, 5000, 12000, 7000, kSchwarz, kBlau, 1);    // B
    Rect(1000, 1000, 2500, 9000, kSchwarz, kGelb, 1, 5);  // D
    Rect(5500, 1000, 5800, 2500, kSchwarz, 0, 0);         // E
    ElementRef small = Add(document::kKindLine, document::kSizeLine, 3000, 3000, 3100, 3100);
    Paint(5);
    render::ResetDamage();
    render::AddDamage(small);
    render::RedrawDamage();
    EXPECT_EQ(render::DamageRect.left, 112 + 50 - 10);    // A
    EXPECT_EQ(render::DamageRect.top, 42 + 50 - 10);      // A (E and D do not count)
    EXPECT_EQ(render::DamageRect.right, 112 + 300 + 10);  // B, not C
    EXPECT_EQ(render::DamageRect.bottom, 42 + 175 + 10);  // B
    // The grown area ends at 112 + 300 + 10 = 422; taking in C would have moved that to 447.
    EXPECT_EQ(At(423, 150), 5);                           // beyond the grown area
    EXPECT_EQ(At(421, 150), kWhite);
    EXPECT_EQ(AtPage(10000, 6000), 1);  // B redrawn

    // without area filling nothing widens the damage
    document::Display.areaFilling = false;
    // The reset is needed because RedrawDamage leaves its widened rectangle behind. This time the
    // left edge comes from the line alone: 3000 units are 75 pixels.
    render::ResetDamage();
    render::AddDamage(small);
    render::RedrawDamage();
    EXPECT_EQ(render::DamageRect.left, 112 + 75 - 10);
}

}  // namespace
}  // namespace rendertest
