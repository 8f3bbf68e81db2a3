// Drawing and measuring text: scales, the four directions, italic and bold, the pen, heights and widths, the viewport.
#include <gtest/gtest.h>

#include <cmath>

#include "text/font_fixture.h"

namespace {

using font_fixture::BuildFont;
using font_fixture::FontSpec;
using font_fixture::Glyph;

// A font of test glyphs: "I" a block 12800 units wide from the base line to
// 32640 above it, "-" a bar 1280 units above the base line, "_" a bar on
// it; advances 100 ("I"), 50 and 40 (code 99, "c"), and "N" advances
// without a glyph.
FontSpec TestFont() {
    FontSpec s;
    s.name = "Blocks  ";
    s.id = 3;
    s.advances['I'] = 100;
    s.advances['-'] = 50;
    s.advances['_'] = 50;
    s.advances['c'] = 40;
    s.advances['N'] = 60;
    s.glyphs['I'] = Glyph{{{0, 0}, {12800, 0}, {12800, 32640}, {0, 32640}, {0, 0}}};
    s.glyphs['-'] = Glyph{{{0, 32640 - 1280}, {1280, 32640 - 1280}}};
    s.glyphs['_'] = Glyph{{{0, 32640}, {1280, 32640}}};
    return s;
}

class TextRenderTest : public font_fixture::FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        Put("BLOCKS.SFT", BuildFont(TestFont()));
        ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 1);
        platform::SetColor(15);
        platform::SetFillStyle(1, 15);
        platform::SetLineStyle(0, 0, 1);
    }
    // 72 points with factor 256: one pixel per advance unit, 128 glyph units a pixel.
    static void OnePixelPerAdvanceUnit(uint8_t direction) {
        text::SelectFont(3, direction);
        text::SetTextScale(72, 256, 256);
    }
};

TEST_F(TextRenderTest, TheFourDirectionsTurnTheGlyphAroundTheAnchor) {
    struct Case {
        uint8_t direction;
        Box expected;
    };
    // 36 points: "I" drawn at (300, 240) is 50 pixels along and 128 across.
    const Case cases[] = {
        {0, {300, 112, 350, 240}},  // to the right, upright
        {1, {172, 190, 300, 240}},  // upwards, the glyph's top to the left
        {2, {250, 240, 300, 368}},  // to the left, upside down
        {3, {300, 240, 428, 290}},  // downwards, the glyph's top to the right
    };
    for (const Case& c : cases) {
        platform::ClearDevice();
        text::SelectFont(3, c.direction);
        text::SetTextScale(36, 256, 256);
        text::DrawText(300, 240, "I", true);
        const Box b = InkBox();
        EXPECT_EQ(b.x1, c.expected.x1) << int{c.direction};
        EXPECT_EQ(b.y1, c.expected.y1) << int{c.direction};
        EXPECT_EQ(b.x2, c.expected.x2) << int{c.direction};
        EXPECT_EQ(b.y2, c.expected.y2) << int{c.direction};
    }
}

TEST_F(TextRenderTest, ThePenAdvancesByTheWidthAndTheSpacingAlsoWithoutAGlyph) {
    struct Case {
        uint8_t direction;
        int penX, penY;  // after "IN" from (100, 400): (100 + 20) + (60 + 20) pixels
    };
    const Case cases[] = {{0, 300, 400}, {1, 100, 200}, {2, -100, 400}, {3, 100, 600}};
    for (const Case& c : cases) {
        OnePixelPerAdvanceUnit(c.direction);
        text::DrawText(100, 400, "IN", false);
        EXPECT_EQ(text::TextState.penX, c.penX) << int{c.direction};
        EXPECT_EQ(text::TextState.penY, c.penY) << int{c.direction};
    }
}

TEST_F(TextRenderTest, ItalicShiftsByAFixedSlantAboveTheBaseLine) {
    struct Case {
        const char* text;
        bool italic;
        Box expected;
    };
    const Case cases[] = {
        {"_", false, {200, 200, 210, 200}},
        {"_", true, {200, 200, 210, 200}},  // on the base line: not shifted
        {"-", false, {200, 190, 210, 190}},
        {"-", true, {201, 190, 211, 190}},  // 1280 units above: one pixel on
    };
    for (const Case& c : cases) {
        platform::ClearDevice();
        OnePixelPerAdvanceUnit(0);
        text::SetItalic(c.italic);
        text::DrawText(200, 200, c.text, false);
        const Box b = InkBox();
        EXPECT_EQ(b.x1, c.expected.x1) << c.text << c.italic;
        EXPECT_EQ(b.x2, c.expected.x2) << c.text << c.italic;
        EXPECT_EQ(b.y1, c.expected.y1) << c.text << c.italic;
    }
    text::SetItalic(false);
}

TEST_F(TextRenderTest, BoldDrawsThickSolidOutlinesForTheRestOfTheText) {
    OnePixelPerAdvanceUnit(0);
    platform::SetLineStyle(1, 0, 1);
    text::SetBold(true);
    text::DrawText(200, 200, "-", false);
    const Box b = InkBox();
    EXPECT_EQ(b.y1, 189);
    EXPECT_EQ(b.y2, 191) << "three pixels thick";
    EXPECT_EQ(platform::GetPixel(205, 190), 15) << "solid";
}

TEST_F(TextRenderTest, ScalesComeFromSizeZoomAndTheFontsFactors) {
    text::SelectFont(3, 0);
    text::SetTextScale(255, 500, 500);  // zoom level 6: the full product 127500
    EXPECT_NEAR(text::TextState.xScale, 127500.0 / 18432.0, 1e-9);
    EXPECT_EQ(text::TextState.size, 255);
    text::TextState.aspectRatio = 1.29;
    text::SelectFont(3, 1);
    text::SetTextScale(14, 45, 36);
    EXPECT_NEAR(text::TextState.xScale, 45.0 * 14 / 18432 / 1.29, 1e-9);
    EXPECT_NEAR(text::TextState.yScale, 36.0 * 14 / 18432 * 1.29, 1e-9);
    EXPECT_EQ(text::TextZoomFactor(1), 25);
    EXPECT_EQ(text::TextZoomFactor(6), 500);
}

TEST_F(TextRenderTest, HeightAndWidthInPageUnits) {
    text::SelectFont(3, 0);
    text::SetTextScale(14, 63, 63);
    EXPECT_EQ(text::TextHeight(), 493);  // 14 x 35.277777
    // ("I" 100 + 20) + ("-" 50 + 20) + ("c" 40) - 20 = 210 units
    EXPECT_EQ(text::TextWidth("I-"), static_cast<int>(std::trunc(210 * 14 * 0.1361655773)));
    EXPECT_EQ(text::TextWidth(""), static_cast<int>(std::trunc(20 * 14 * 0.1361655773)));
}

TEST_F(TextRenderTest, NothingIsWrittenOutsideTheViewport) {
    for (uint8_t direction = 0; direction < 4; ++direction) {
        platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
        platform::ClearDevice();
        platform::SetViewPort(200, 150, 400, 300, true);
        OnePixelPerAdvanceUnit(direction);
        text::SetItalic(direction % 2 == 1);
        text::SetBold(true);
        text::DrawText(100, 100, "IIIII-_", true);
        text::SetBold(false);
        text::SetItalic(false);
        platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
        const Box b = InkBox();
        EXPECT_GE(b.x1, 200) << int{direction};
        EXPECT_GE(b.y1, 150) << int{direction};
        EXPECT_LE(b.x2, 400) << int{direction};
        EXPECT_LE(b.y2, 300) << int{direction};
    }
}

TEST_F(TextRenderTest, SizeZeroAndHugeScalesDrawSafely) {
    text::SelectFont(3, 0);
    text::SetTextScale(0, 500, 500);
    text::DrawText(300, 300, "II", true);
    EXPECT_LE(InkCount(), 1);
    platform::ClearDevice();
    text::SetTextScale(255, 30000, 30000);
    text::DrawText(300, 300, "IIIIIIII", true);
    EXPECT_GT(InkCount(), 0);
}

TEST_F(TextRenderTest, TheBundledFontsDrawFilledLettersWithOpenHoles) {
    PutBundledFonts();
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 4);
    for (const uint8_t id : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        platform::ClearDevice();
        text::SelectFont(id, 0);
        text::SetTextScale(72, 500, 500);  // 72 points at zoom level 6: about 500 pixels high
        text::DrawText(100, 470, "o", true);
        const Box b = InkBox();
        ASSERT_GT(b.x2 - b.x1, 150) << int{id};
        const int cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
        EXPECT_EQ(platform::GetPixel(cx, cy), 0) << int{id} << ": the counter stays open";
        EXPECT_EQ(platform::GetPixel(b.x1 + 15, cy), 15) << int{id} << ": the stroke is filled";
    }
}

}  // namespace
