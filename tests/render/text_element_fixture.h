// Text elements on a started device and drawing: the bundled sans font and a font of blocks, an element builder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "render/render_test_util.h"
#include "text/font_fixture.h"

namespace rendertest {

// "I": a block 12800 units wide and 32640 high; "J" advances like it
// without a glyph.
inline font_fixture::FontSpec BlockFont() {
    font_fixture::FontSpec s;
    s.name = "Blocks  ";
    // The tests select this font by passing 3 to Text; the size test reaches the bundled one with
    // 1.
    s.id = 3;
    s.advances['I'] = 100;
    s.advances['J'] = 100;
    // The outline returns to its first point, so the contour is closed by its own data.
    s.glyphs['I'] = font_fixture::Glyph{{{0, 0}, {12800, 0}, {12800, 32640}, {0, 32640}, {0, 0}}};
    return s;
}

// Sets up the device first, then writes both font files into a temporary directory, maps it as
// drive C and loads the fonts from there. Tests place an element with Text, draw it, and look at
// the frame buffer through InkOf or Screen.
class TextElementTest : public RenderTest {
protected:
    testsupport::TempDir home;
    void SetUp() override {
        RenderTest::SetUp();
        // Has to come before LoadFonts, which looks for the files under C:\.
        ASSERT_TRUE(platform::MapDrive('C', home.path));
        testsupport::WriteFile(home.File("BLOCKS.SFT"), font_fixture::AsString(font_fixture::BuildFont(BlockFont())));
        testsupport::WriteFile(home.File("DVSANS.SFT"),
                               font_fixture::AsString(font_fixture::BundledFont("DVSANS.SFT")));
        // Stops the set-up unless both fonts were loaded; otherwise a missing font would be
        // replaced by the first one and the tests would measure the wrong letters.
        ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 2);
        document::View.ZoomLevel = 3;
        document::Display.areaFilling = true;
    }
    // A text of font, size and direction in the box (page units).
    static document::ElementRef Text(const std::string& s, uint8_t font, uint8_t size, uint8_t direction, uint16_t left,
                                     uint16_t top, uint16_t right, uint16_t bottom) {
        // The element is made as long as the base size plus the characters of s, which leaves room
        // for the text written at its end.
        document::ElementRef e = Add(document::kKindText, document::kSizeTextBase + static_cast<unsigned>(s.size()),
                                     left, top, right, bottom);
        Colours(e, kSchwarz, kSchwarz, 1);
        document::SetByte(e, document::kFontId, font);
        document::SetByte(e, document::kTextDirection, direction);
        document::SetByte(e, document::kPointSize, size);
        platform::PutCounted(document::Bytes(e) + document::kText, 255, s);
        return e;
    }
    // Returns a copy of the frame, one byte a pixel, so that later painting does not change a
    // picture kept for comparison.
    static std::vector<uint8_t> Screen() {
        const uint8_t* fb = platform::FrameBuffer();
        return std::vector<uint8_t>(fb, fb + platform::FrameWidth() * platform::FrameHeight());
    }
    // The smallest box around some pixels, edges included. The start values are inside out, so the
    // first pixel found sets all four; x2 stays -1 when there is none.
    struct Ink {
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    };
    static Ink InkOf(int colour) {
        Ink b;
        for (int y = 0; y < platform::FrameHeight(); ++y)
            for (int x = 0; x < platform::FrameWidth(); ++x)
                if (platform::GetPixel(x, y) == colour) {
                    b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
                    b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
                }
        return b;
    }
};

}  // namespace rendertest
