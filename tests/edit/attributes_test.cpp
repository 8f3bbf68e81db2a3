// Attribute commands: which kinds each what changes, groups and unselected elements left alone, the current settings, the repaint, the colour chooser.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/drawing_window_test_util.h"
#include "document/element_settings.h"
#include "edit/attributes.h"
#include "files/fixture_builder.h"
#include "render/render.h"
#include "screen/main_screen.h"

namespace edit {
namespace {

using document::ElementRef;
using document::kSelectedBit;

using namespace fixture::kinds;

// Build lays down a known drawing and BytesOf copies an element's contents, so a test can take
// copies, run a command and compare. The commands under test work on document's global state, so
// the tests set flags and current settings there by hand.
class AttributesTest : public testsupport::MainScreenTest {
protected:
    // One element of every kind, all selected, and a selected group of a
    // rectangle and a polygon; then one unselected rectangle.
    struct Drawing {
        // Keyed by kind, so that a loop can ask for each element whether its kind is one the
        // command may change. The group is kept out of the map because it and its members are
        // expected to stay as they are.
        std::map<uint8_t, ElementRef> byKind;
        ElementRef group = document::kNull, member1 = document::kNull, member2 = document::kNull;
        ElementRef unselected = document::kNull;
    };
    // Adds to whatever drawing and layer are current, so a caller that runs it repeatedly starts a
    // new drawing first. The references belong to that drawing and have to be fetched again after
    // the next NewDrawing.
    static Drawing Build() {
        using namespace fixture;
        Drawing d;
        const Attributes a{};  // colour 0, solid, hair line, fill 15, pattern 0, no shadow
        d.byKind[kArc] = AddArc(kArc, {2000, 2000}, 0, 90, 500, 400, a, kSelectedBit);
        d.byKind[kBezier] = AddBezier({{{1000, 4000}, 2}, {{1500, 3500}, 1}, {{2000, 4000}, 2}}, 10, a, kSelectedBit);
        d.byKind[kLine] = AddLine({3000, 3000}, {4000, 3500}, a, kSelectedBit);
        d.byKind[kPie] = AddArc(kPie, {5000, 2000}, 0, 90, 500, 500, a, kSelectedBit);
        d.byKind[kText] = AddText({6000, 2000, 7000, 2400}, "Ab", 1, 14, 0, 0, a, kSelectedBit);
        d.byKind[kEllipse] = AddEllipse(kEllipse, {2000, 6000}, 600, 300, a, kSelectedBit);
        d.byKind[kCircle] = AddEllipse(kCircle, {4000, 6000}, 400, 400, a, kSelectedBit);
        d.byKind[kRect] = AddRectangle(kRect, {5000, 5000, 6000, 6000}, a, kSelectedBit);
        d.byKind[kRounded] = AddRectangle(kRounded, {6500, 5000, 7500, 6000}, a, kSelectedBit);
        d.byKind[kPoly] = AddPolygon({{1000, 8000}, {2000, 8500}, {1500, 9000}}, a, kSelectedBit);
        d.byKind[kImage] = AddImage({3000, 8000, 4000, 9000}, {7, 7, 1, 1}, {0xC8, 0xFF}, a, kSelectedBit);
        d.member1 = AddRectangle(kRect, {8000, 1000, 9000, 2000}, a);
        d.member2 = AddPolygon({{8000, 3000}, {9000, 3500}, {8500, 4000}}, a);
        // Only the group carries the selected bit; its two members were added without it. A
        // command that reached into the group would show up as a change in member1 or member2.
        d.group = Group({d.member1, d.member2}, kSelectedBit);
        d.unselected = AddRectangle(kRect, {10000, 1000, 11000, 2000}, a);
        // The bits in the elements and this drawing-wide flag are separate, and the test sets
        // both. The document:: prefix is needed because the plain name Drawing means the nested
        // struct here.
        document::Drawing.SelectionFlag = true;
        return d;
    }
    // Leaves out the header, so a change there is not noticed by a comparison. Index 0 of the
    // result is element offset kHeaderSize, which is why offsets are reduced by that amount before
    // they index it. The result is a copy and keeps the old bytes while the element is edited.
    static std::vector<uint8_t> BytesOf(ElementRef e) {
        const uint8_t* b = document::Bytes(e);
        return {b + document::kHeaderSize, b + document::ElementSize(e)};
    }
};

// For each row the expected body is the old body with at most one byte replaced. Comparing whole
// bodies also catches a write at a wrong offset or to a kind outside the table.
TEST_F(AttributesTest, EachWhatChangesExactlyTheKindsOfItsTable) {
    struct Case {
        uint8_t what, value;
        // Counted from the start of the element, header included.
        unsigned offset;
        uint8_t expected;
        std::vector<uint8_t> kinds;  // the kinds whose byte changes
    };
    const std::vector<uint8_t> allButGroup{kArc,    kBezier, kLine,    kPie,  kText, kEllipse,
                                           kCircle, kRect,   kRounded, kPoly, kImage};
    // Arc, line and image are missing: they take no pattern and no shadow. The arc does take a
    // fill colour, so it is added to the copy below, while line and image stay out of both lists.
    const std::vector<uint8_t> patternKinds{kBezier, kPie, kText, kEllipse, kCircle, kRect, kRounded, kPoly};
    std::vector<uint8_t> fillColourKinds = patternKinds;
    fillColourKinds.push_back(kArc);
    // For 2 to 5 the stored style is the what less one, so 4 gives style 3 even though 9 is
    // passed. Row 7 passes 0 and still expects 5, taken from LineSettings. Row 11 expects 1
    // because the elements start without a shadow. Style 0 has no row, since the elements hold it
    // already and nothing would change.
    const std::vector<Case> cases{
        {2, 0, document::kLineStyle, 1, allButGroup},
        {3, 0, document::kLineStyle, 2, allButGroup},
        {4, 9, document::kLineStyle, 3, allButGroup},  // the value plays no part
        {5, 0, document::kLineStyle, 4, allButGroup},
        {7, 0, document::kLineWidth, 5, allButGroup},  // the current width (set below)
        {8, 7, document::kFillPattern, 7, patternKinds},
        {9, 12, document::kFillColour, 12, fillColourKinds},
        {10, 4, document::kLineColour, 4, allButGroup},
        {11, 0, document::kShadow, 1, patternKinds},
    };
    for (const Case& c : cases) {
        // A fresh drawing for each row keeps one row's result from becoming the next row's
        // starting state; a second shadow toggle, for instance, would give 0 instead of 1.
        document::NewDrawing();
        const Drawing d = Build();
        // Differs from the width 0 the elements were built with, so a changed byte can only come
        // from the current setting.
        document::LineSettings.lineWidth = 5;
        std::map<ElementRef, std::vector<uint8_t>> before;
        for (const auto& [kind, e] : d.byKind) before[e] = BytesOf(e);
        const auto groupBefore = BytesOf(d.group), m1 = BytesOf(d.member1), m2 = BytesOf(d.member2),
                   otherBefore = BytesOf(d.unselected);
        // Cleared after the building, so that the flag seen below was raised by the command
        // itself.
        document::Drawing.ModifiedFlag = false;
        EXPECT_TRUE(SetElementAttribute(c.what, c.value)) << int{c.what};
        EXPECT_TRUE(document::Drawing.ModifiedFlag) << int{c.what};
        for (const auto& [kind, e] : d.byKind) {
            std::vector<uint8_t> expected = before[e];
            const bool admitted = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            // Other kinds keep their old bytes as the expectation, so the same comparison proves
            // both the change and its absence.
            if (admitted) expected[c.offset - document::kHeaderSize] = c.expected;
            EXPECT_EQ(BytesOf(e), expected) << "what " << int{c.what} << " kind " << int{kind};
            // The query and the command must agree on each kind; a difference between them would
            // let one offer what the other refuses.
            EXPECT_EQ(AttributeAdmits(c.what, kind), admitted) << "what " << int{c.what} << " kind " << int{kind};
        }
        EXPECT_EQ(BytesOf(d.group), groupBefore) << int{c.what};
        EXPECT_EQ(BytesOf(d.member1), m1) << int{c.what};
        EXPECT_EQ(BytesOf(d.member2), m2) << int{c.what};
        EXPECT_EQ(BytesOf(d.unselected), otherBefore) << int{c.what};
        EXPECT_EQ(document::LineSettings.lineStyle, 0) << int{c.what};  // the current settings stay
        EXPECT_EQ(document::FillSettings.fillPattern, 0) << int{c.what};
        std::string why;
        EXPECT_TRUE(document::CheckDrawing(&why)) << why;
    }
}

TEST_F(AttributesTest, NothingChangesWhenEveryAdmittedElementHoldsTheValueOrTheWhatIsUnknown) {
    Build();
    // 1 asks for style 0; the value 3 passed with it is not used as the style. The other numbers
    // have no effect on these elements, and the extremes 0 and 255 must not do harm either.
    for (uint8_t what : {uint8_t{1}, uint8_t{6}, uint8_t{0}, uint8_t{12}, uint8_t{255}}) {
        document::Drawing.ModifiedFlag = false;
        EXPECT_FALSE(SetElementAttribute(what, 3)) << int{what};  // style 0 is what they hold
        EXPECT_FALSE(document::Drawing.ModifiedFlag) << int{what};
    }
    // Build gives fill colour 15 and width 0, so these known commands find nothing to change and
    // report false, which tells a caller that no edit took place.
    EXPECT_FALSE(SetElementAttribute(kAttributeFillColour, 15));
    EXPECT_FALSE(SetElementAttribute(kAttributeWidth, 0));
}

// Each element is flipped from its own state: 1 and 0 become 0 and 1, then 1 and 0 again. The
// selection is not brought to one common value.
TEST_F(AttributesTest, ShadowTogglesEachElementToItsOppositeState) {
    const ElementRef with = fixture::AddRectangle(kRect, {1000, 1000, 2000, 2000}, {.shadow = 1}, kSelectedBit);
    const ElementRef without = fixture::AddRectangle(kRect, {3000, 1000, 4000, 2000}, {}, kSelectedBit);
    document::Drawing.SelectionFlag = true;
    ToggleShadow();
    EXPECT_EQ(document::Byte(with, document::kShadow), 0);
    EXPECT_EQ(document::Byte(without, document::kShadow), 1);
    ToggleShadow();
    EXPECT_EQ(document::Byte(with, document::kShadow), 1);
    EXPECT_EQ(document::Byte(without, document::kShadow), 0);
}

TEST_F(AttributesTest, ShadowRepaintTakesInThePlaceOfTheShadowThatGoes) {
    // Without the grid an empty spot of the page is plain white, which the single-pixel checks
    // below rely on.
    document::Display.grid = false;
    const ElementRef r = fixture::AddRectangle(kRect, {2000, 2000, 4000, 4000}, {.fillPattern = 1, .shadow = 1},
                                               kSelectedBit);
    document::Drawing.SelectionFlag = true;
    RedrawAll();
    const auto shadowed = Screen();
    ToggleShadow();
    const auto plain = Screen();
    // the shadow stood 200 units right and below: 5 pixels at 40 units a pixel
    const int shadowX = document::PageToScreenX(4000) + 3, shadowY = document::PageToScreenY(3000);
    EXPECT_NE(shadowed[static_cast<size_t>(shadowY * platform::FrameWidth() + shadowX)], kWhite);
    EXPECT_EQ(plain[static_cast<size_t>(shadowY * platform::FrameWidth() + shadowX)], kWhite);
    // The toggle has left this byte at 0 as well, so the full redraw paints the same state and any
    // pixel that differs comes from the smaller repaint.
    document::SetByte(r, document::kShadow, 0);
    RedrawAll();
    EXPECT_EQ(Differences(plain, Screen()), 0) << "the repaint equals a full redraw";
}

// The rectangle is there to prove that an unselected element is not touched. Style and width go to
// the current settings, whereas the shadow toggle leaves the current shadow at 0.
TEST_F(AttributesTest, EntriesWithoutASelectionChangeOnlyTheCurrentSettings) {
    const ElementRef r = fixture::AddRectangle(kRect, {1000, 1000, 2000, 2000});
    const auto before = BytesOf(r);
    document::Drawing.ModifiedFlag = false;
    ChooseLineStyle(3);
    EXPECT_EQ(document::LineSettings.lineStyle, 3);
    ChooseLineWidth(6);
    EXPECT_EQ(document::LineSettings.lineWidth, 6);
    ToggleShadow();
    ApplyPattern(9);
    EXPECT_EQ(document::FillSettings.shadow, 0);
    EXPECT_EQ(BytesOf(r), before);
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

// A style goes to the selected element alone, but a width is also kept as the current one. That
// fits the width command, which takes its value from LineSettings rather than from its argument.
TEST_F(AttributesTest, WithASelectionStyleLeavesTheCurrentStyleAndWidthChangesBoth) {
    const ElementRef r = fixture::AddRectangle(kRect, {1000, 1000, 2000, 2000}, {}, kSelectedBit);
    document::Drawing.SelectionFlag = true;
    ChooseLineStyle(2);
    EXPECT_EQ(document::Byte(r, document::kLineStyle), 2);
    EXPECT_EQ(document::LineSettings.lineStyle, 0);
    ChooseLineWidth(4);
    EXPECT_EQ(document::Byte(r, document::kLineWidth), 4);
    EXPECT_EQ(document::LineSettings.lineWidth, 4);
}

// The selected rectangle lies on layer 3 while layer 16 is current and empty. Although the
// selection flag is set, the command looks at the current layer only and reports no change.
TEST_F(AttributesTest, AnEmptyLayerChangesNothing) {
    document::Drawing.CurrentLayer = 3;
    fixture::AddRectangle(kRect, {1000, 1000, 2000, 2000}, {}, kSelectedBit);
    document::Drawing.CurrentLayer = 16;
    document::Drawing.SelectionFlag = true;
    document::Drawing.ModifiedFlag = false;
    EXPECT_FALSE(SetElementAttribute(kAttributeLineColour, 4));
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

// ---- the colour chooser ----------------------------------------------------------------

TEST_F(AttributesTest, ChooserCellsMapToTheSixteenColours) {
    // Rows and columns count from 1 at the window's corner. Rows 1 to 3 give the upper eight
    // colours and 4 to 7 the lower eight; each swatch is five columns wide from column 2, with
    // column 1 counted to the first. Row 7, column 30 is (30 - 2) / 5 = 5 in the lower row, so 8 +
    // 5 = 13.
    struct Case {
        int row, column, colour;
    };
    // clang-format off
    const Case cases[] = {
        {2, 2, 0},   {3, 5, 0},   {2, 7, 1},   {2, 41, 7},  {3, 37, 7},  {5, 2, 8},   {6, 41, 15},
        {4, 22, 12}, {5, 22, 12}, {5, 27, 13}, {6, 32, 14}, {5, 37, 15}, {7, 30, 13}, {1, 1, 0},
        {3, 6, 0},   {3, 7, 1},   {4, 2, 8},   {2, 42, kNoColour}, {5, 42, kNoColour}, {0, 5, kNoColour},
        {8, 5, kNoColour}, {3, 0, kNoColour}, {3, 43, kNoColour},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ColourAtWindowCell(c.row, c.column), c.colour) << c.row << "," << c.column;
    // the right half of the lower row gives 12 to 15
    for (int column = 22; column <= 41; ++column) {
        // Twenty columns for four swatches: 22 to 26 belong to 12 and 37 to 41 to 15, so no column
        // may fall through to kNoColour.
        const int colour = ColourAtWindowCell(5, column);
        EXPECT_GE(colour, 12) << column;
        EXPECT_LE(colour, 15) << column;
    }
}

// Runs the chooser on a script; the window is centred: rows 13..19, columns 19..60 on VGA.
void StartScript(const std::string& script) {
    std::string error;
    // The added wait and Esc close a chooser that the script's own input left open, so a failing
    // case ends instead of waiting for input.
    ASSERT_TRUE(platform::StartTestScript(script + "wait 3000\nkey Esc\n", error)) << error;
    platform::SetMouseDriverPresent(true);
    ASSERT_TRUE(ui::ResetMouse());
}

// Kept apart from StartScript because the ASSERT macros need a function that returns void, and
// this one returns the colour.
int ChooseOnScript(const std::string& script) {
    StartScript(script);
    return ChooseColour();
}

// Aims at the middle of an 8 by 14 pixel text cell, so rounding cannot move it to a neighbour. Row
// 18, column 52 becomes x 420, y 259.
std::string ClickCell(int row, int column) {
    return "wait 100\nclick " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) + "\n";
}

TEST_F(AttributesTest, ChooserWindowIsCentredAndAPressPicksTheSwatchUnderIt) {
    PaintAll();
    const auto before = Screen();
    // Screen row 13, column 19 is window cell 1, 1. The click at row 18, column 52 is therefore
    // cell 6, 34, and (34 - 2) / 5 = 6 in the lower row gives 14.
    EXPECT_EQ(ChooseOnScript(ClickCell(18, 19 + 1 + 5 * 6 + 2)), 14);  // lower row, seventh swatch
    EXPECT_EQ(Differences(before, Screen()), 0) << "the window leaves the screen as it was";
    EXPECT_EQ(ChooseOnScript(ClickCell(15, 19 + 1 + 2)), 0);
    EXPECT_EQ(ChooseOnScript(ClickCell(15, 19 + 5 * 3 + 1)), 3);
    EXPECT_EQ(ChooseOnScript(ClickCell(16, 19 + 5 * 3 + 1)), 11);  // the gap counts to the lower row
    EXPECT_EQ(ChooseOnScript(ClickCell(5, 5)), kNoColour);         // outside the window
    EXPECT_EQ(ChooseOnScript("wait 100\nkey a\nwait 100\nkey Esc\n"), kNoColour);
}

TEST_F(AttributesTest, ColourEntriesApplyTheChoiceToTheSelectionOrTheCurrentSetting) {
    // solid: the pattern box shows the current fill colour in its middle
    document::FillSettings.fillPattern = 1;
    // Read afresh at each call, so one lambda serves before and after a choice.
    const auto boxColour = [] { return platform::GetPixel(48, 22 * ui::ScreenGrid.cellHeight); };
    const std::string pickRed = ClickCell(15, 19 + 1 + 5 * 4 + 2);  // colour 4
    // One script feeds two choosers in turn: the first press is for the line colour, the second
    // for the fill colour. The wait between them gives the second window time to open before its
    // press arrives.
    StartScript(pickRed + "wait 300\n" + pickRed);
    ChooseLineColour();
    EXPECT_EQ(document::LineSettings.lineColour, 4);
    ChooseFillColour();
    EXPECT_EQ(document::FillSettings.fillColour, 4);
    EXPECT_EQ(boxColour(), 4) << "the pattern box shows the new fill colour";

    // Added after the first half, which needs a drawing without a selection to reach the current
    // settings.
    const ElementRef line = fixture::AddLine({1000, 1000}, {2000, 2000}, {}, kSelectedBit);
    const ElementRef rect = fixture::AddRectangle(kRect, {3000, 1000, 4000, 2000}, {}, kSelectedBit);
    document::Drawing.SelectionFlag = true;
    const auto lineBefore = BytesOf(line);
    document::Drawing.ModifiedFlag = false;
    const std::string pickYellow = ClickCell(18, 19 + 1 + 5 * 6 + 2);  // colour 14
    StartScript(pickYellow);
    ChooseFillColour();
    EXPECT_EQ(document::Byte(rect, document::kFillColour), 14);
    EXPECT_EQ(BytesOf(line), lineBefore) << "a line has no fill colour";
    EXPECT_EQ(document::FillSettings.fillColour, 4);
    EXPECT_EQ(boxColour(), 4) << "a colour for the selection leaves the current fill";
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
}

}  // namespace
}  // namespace edit
