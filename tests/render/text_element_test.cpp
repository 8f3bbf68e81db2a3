// The text element renderer: anchors and underline by direction, fill, display off, unknown fonts and directions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bytes.h"
#include "render/text_element_fixture.h"

namespace rendertest {
namespace {

using document::ElementRef;

// Draws the same block in all four directions and checks the one corner of its ink that touches
// the anchor. With direction 1 the text runs up and to the left, so the right edge x2 and the
// bottom edge y2 must lie on the box's bottom right corner, while the size of the letter plays no
// part.
TEST_F(TextElementTest, EachDirectionStartsAtItsCornerOfTheBox) {
    // Box corners at whole pixels of zoom level 3 (40 units a pixel, window at (112, 42)).
    const uint16_t left = 4000, top = 4000, right = 8000, bottom = 8000;
    const int sl = 112 + 100, st = 42 + 100, sr = 112 + 200, sb = 42 + 200;
    struct Case {
        uint8_t direction;
        int inkX, inkY;  // the ink corner at the anchor: x1 or x2, y1 or y2
        bool right, below;
    };
    const Case cases[] = {
        {0, sl, sb, false, false},  // from bottom left, right and up
        {1, sr, sb, true, false},   // from bottom right, up and left
        {2, sr, st, true, true},    // from top right, left and down
        {3, sl, st, false, true},   // from top left, down and right
    };
    for (const Case& c : cases) {
        // Wipes the ink of the case before, which would otherwise widen the box that InkOf finds.
        Paint(kWhite);
        ElementRef e = Text("I", 3, 72, c.direction, left, top, right, bottom);
        render::DrawElement(e);
        const Ink ink = InkOf(kBlack);
        EXPECT_EQ(c.right ? ink.x2 : ink.x1, c.inkX) << int{c.direction};
        EXPECT_EQ(c.below ? ink.y1 : ink.y2, c.inkY) << int{c.direction};
        document::UnlinkElement(e);
    }
}

TEST_F(TextElementTest, UnderlineRunsAlongTheBaseSideOfTheBox) {
    ElementRef e = Text("", 3, 72, 0, 4000, 4000, 8000, 8000);
    document::SetByte(e, document::kTextStyle, 4);
    render::DrawElement(e);
    const Ink ink = InkOf(kBlack);
    // The box runs from 4000 to 8000 units, that is pixels 112 + 100 to 112 + 200 across, and its
    // bottom edge is 42 + 200. Equal y1 and y2 mean a line one pixel high.
    EXPECT_EQ(ink.x1, 212);
    EXPECT_EQ(ink.x2, 312);
    EXPECT_EQ(ink.y1, 242);
    EXPECT_EQ(ink.y2, 242) << "an empty text draws its underline only";
}

TEST_F(TextElementTest, FilledOnlyWithAPatternAndAreaFillingOn) {
    struct Case {
        uint8_t pattern;
        bool areaFilling;
        bool filled;
    };
    for (const Case c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}}) {
        Paint(kWhite);
        document::Display.areaFilling = c.areaFilling;
        ElementRef e = Text("I", 3, 72, 0, 4000, 4000, 8000, 8000);
        // Replaces the pattern 1 that Text has set; colour and pattern have to be in place before
        // the element is drawn.
        Colours(e, kSchwarz, kRot, c.pattern);
        render::DrawElement(e);
        // The probe lies 10 pixels right of the block's left edge and 30 above its base, so inside
        // the letter. The next one lies on the left edge itself and must be black whether or not
        // the letter is filled.
        EXPECT_EQ(platform::GetPixel(212 + 10, 242 - 30) != kWhite, c.filled) << int{c.pattern} << c.areaFilling;
        EXPECT_EQ(platform::GetPixel(212, 242 - 30), kBlack) << "the outline always";
        document::UnlinkElement(e);
    }
}

TEST_F(TextElementTest, UnknownFontsDrawWithTheFirstAndUnknownDirectionsAsDirectionZero) {
    const auto drawn = [this](uint8_t font, uint8_t direction) {
        Paint(kWhite);
        ElementRef e = Text("IIJ", font, 36, direction, 4000, 4000, 8000, 8000);
        render::DrawElement(e);
        document::UnlinkElement(e);
        return Screen();
    };
    // The reference picture: font 3 is also the first font, so each fallback must reproduce it
    // pixel for pixel. The last check, with font 1, shows that the comparison can tell two fonts
    // apart.
    const std::vector<uint8_t> first = drawn(3, 0);
    EXPECT_EQ(drawn(200, 0), first) << "an identifier no font has";
    EXPECT_EQ(drawn(0, 0), first) << "identifier 0, that of the empty slots";
    EXPECT_EQ(drawn(3, 4), first);
    EXPECT_EQ(drawn(3, 255), first);
    EXPECT_NE(drawn(1, 0), first) << "the other font draws other letters";
}

TEST_F(TextElementTest, SizeZeroAndTheLargestSizeAtTheClosestZoomDrawInsideTheWindow) {
    for (const uint8_t zoom : {uint8_t{1}, uint8_t{6}}) {
        document::View.ZoomLevel = zoom;
        for (const uint8_t size : {uint8_t{0}, uint8_t{1}, uint8_t{255}}) {
            Paint(kWhite);
            ElementRef e = Text("Ig", 1, size, 0, 400, 4000, 8000, 8000);
            render::DrawElement(e);
            const Ink ink = InkOf(kBlack);
            // A size may leave no black pixel at all; InkOf then returns x2 = -1 and there is no
            // box to hold against the window.
            if (ink.x2 >= 0) {
                EXPECT_GE(ink.x1, kWindow.left);
                EXPECT_GE(ink.y1, kWindow.top);
                EXPECT_LE(ink.x2, kWindow.right);
                EXPECT_LE(ink.y2, kWindow.bottom);
            }
            document::UnlinkElement(e);
        }
    }
}

TEST_F(TextElementTest, HiddenTextsShowTheirBoxWithDiagonals) {
    document::Display.textDisplay = false;
    ElementRef e = Text("I", 3, 72, 0, 4000, 4000, 8000, 8000);
    render::DrawElement(e);
    // The box covers pixels 212 to 312 across and 142 to 242 down, so its middle is (262, 192) and
    // (312, 142) is its top right corner.
    EXPECT_EQ(platform::GetPixel(262, 192), kBlack) << "the diagonals cross at the middle";
    EXPECT_EQ(platform::GetPixel(312, 142), kBlack);
    // The switch outlives the test, and this fixture's own SetUp sets the zoom and areaFilling but
    // not textDisplay, so it is put back here.
    document::Display.textDisplay = true;
}

}  // namespace
}  // namespace rendertest
