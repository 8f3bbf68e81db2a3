// The text commands on selected texts and on the TextSettings: style bits, font, size, the boxes measured anew.
#include <gtest/gtest.h>

#include <cmath>

#include "document/element_settings.h"
#include "edit/text_commands.h"
#include "render/text_element_fixture.h"

namespace rendertest {
namespace {

using document::ElementRef;

// Checks that style, font and size commands change the marked text elements while a selection
// exists, and the current text settings otherwise. Each test builds elements, issues commands and
// reads the bytes and box words back from the same elements. The settings, the drawing's flags and
// the text state are global, so the setup puts the settings and the modified flag back to known
// values before each test.
class TextCommandsTest : public TextElementTest {
protected:
    void SetUp() override {
        TextElementTest::SetUp();
        document::TextSettings = {1, 0, 0, 14};
        document::Drawing.ModifiedFlag = false;
    }
    static ElementRef Selected(ElementRef e) {
        // OR-ing in 0x80 marks the element and keeps the kind held in the other bits.
        document::SetByte(e, document::kKindByte, static_cast<uint8_t>(document::Byte(e, document::kKindByte) | 0x80));
        // The flag goes with the mark: the last test clears it to send the menu picks to the
        // settings.
        document::Drawing.SelectionFlag = true;
        return e;
    }
    static uint8_t Style(ElementRef e) { return document::Byte(e, document::kTextStyle); }
    // The width of s in font fontId at size p, as the box takes it.
    static int Width(uint8_t fontId, uint8_t p, const std::string& s) {
        // Font and scale are shared state and stay changed afterwards, so the tests call this only
        // after the command whose box they check.
        text::SelectFont(fontId, 0);
        text::SetTextScale(p, 63, 63);
        return text::TextWidth(s);
    }
};

TEST_F(TextCommandsTest, StylesAddBitsToTheSelectedTextsAndNormalClearsThem) {
    ElementRef a = Selected(Text("Abc", 1, 14, 0, 1000, 1000, 2000, 1500));
    ElementRef b = Selected(Text("Abc", 1, 14, 1, 3000, 1000, 4000, 1500));  // turned: its style still changes
    ElementRef other = Text("Abc", 1, 14, 0, 5000, 1000, 6000, 1500);        // not selected
    ElementRef box = Selected(Add(document::kKindRectangle, document::kSizeRectangle, 100, 100, 200, 200));
    // Copied after marking and before any command, so a difference later can only come from the
    // style steps. The first nine bytes are not compared.
    const std::vector<uint8_t> boxBefore(document::Bytes(box) + 9, document::Bytes(box) + document::kSizeRectangle);
    struct Step {
        int n;
        uint8_t expected;
    };
    // The steps build on each other, so their order matters. Entry 2 adds 1, entry 3 adds 2
    // (giving 3), entry 2 again leaves 3 because bits are set and not flipped, entry 4 adds 4
    // (giving 7), and entry 1 clears all.
    for (const Step s : {Step{2, 1}, Step{3, 3}, Step{2, 3}, Step{4, 7}, Step{1, 0}}) {
        edit::SetTextStyle(s.n);
        EXPECT_EQ(Style(a), s.expected) << s.n;
        EXPECT_EQ(Style(b), s.expected) << s.n;
    }
    EXPECT_EQ(Style(other), 0);
    EXPECT_EQ(document::Word(a, document::kBoxRight), 2000) << "a style keeps the box";
    EXPECT_EQ(std::vector<uint8_t>(document::Bytes(box) + 9, document::Bytes(box) + document::kSizeRectangle),
              boxBefore)
        << "other kinds are left alone";
    EXPECT_TRUE(document::Drawing.ModifiedFlag);
    EXPECT_EQ(document::TextSettings.textStyle, 0) << "the current style stays";
}

TEST_F(TextCommandsTest, AFontEntryGivesHorizontalTextsTheFontAndMeasuresTheirBoxFromTheTop) {
    ElementRef a = Selected(Text("IIg", 3, 14, 0, 1000, 1000, 2000, 1500));
    ElementRef turned = Selected(Text("IIg", 3, 14, 1, 3000, 1000, 4000, 1500));
    edit::SetTextStyle(edit::kFirstFontEntry + 1);  // the second font: DejaVu Sans, identifier 1
    EXPECT_EQ(document::Byte(a, document::kFontId), 1);
    EXPECT_EQ(document::Word(a, document::kBoxLeft), 1000);
    EXPECT_EQ(document::Word(a, document::kBoxTop), 1000);
    // The top stays and the bottom moves, from 1500 to 1493.
    EXPECT_EQ(document::Word(a, document::kBoxBottom), 1000 + 493);
    EXPECT_EQ(document::Word(a, document::kBoxRight), 1000 + Width(1, 14, "IIg"));
    EXPECT_EQ(document::Byte(turned, document::kFontId), 3) << "a turned text keeps its font";
    EXPECT_EQ(document::Word(turned, document::kBoxBottom), 1500);
    edit::SetTextStyle(edit::kFirstFontEntry + 5);  // no such font
    EXPECT_EQ(document::Byte(a, document::kFontId), 1);
}

TEST_F(TextCommandsTest, ASizeGoesToHorizontalTextsWithTheBoxKeptAtItsBottomLeft) {
    // The box starts 900 - 407 = 493 high, the height the font test expects at 14 points.
    ElementRef a = Selected(Text("Abc", 1, 14, 0, 1000, 407, 1600, 900));
    ElementRef turned = Selected(Text("Abc", 1, 14, 3, 3000, 1000, 4000, 1500));
    edit::SetTextSize(36);
    EXPECT_EQ(document::Byte(a, document::kPointSize), 36);
    // 900 - 1260 would be -360, so the top stops at 0.
    EXPECT_EQ(document::Word(a, document::kBoxTop), 0) << "900 - 36 x 35 is below the page";
    EXPECT_EQ(document::Word(a, document::kBoxBottom), 900);
    EXPECT_EQ(document::Word(a, document::kBoxLeft), 1000);
    EXPECT_EQ(document::Word(a, document::kBoxRight), 1000 + Width(1, 36, "Abc"));
    edit::SetTextSize(10);
    // Measured from the kept bottom, 900 - 350 = 550; the earlier stop at 0 has no effect on it.
    EXPECT_EQ(document::Word(a, document::kBoxTop), 900 - 350);
    EXPECT_EQ(document::Byte(turned, document::kPointSize), 14) << "only direction 0 texts change size";
    EXPECT_EQ(document::Word(turned, document::kBoxTop), 1000);
}

TEST_F(TextCommandsTest, WithoutASelectionTheMenusChangeTheTextSettings) {
    document::Drawing.SelectionFlag = false;
    ElementRef a = Text("Abc", 1, 14, 0, 1000, 1000, 2000, 1500);
    // Cleared after the text is added, so the final check speaks for the menu picks alone.
    document::Drawing.ModifiedFlag = false;
    edit::FontMenuPick(2);
    edit::FontMenuPick(4);
    EXPECT_EQ(document::TextSettings.textStyle, 5);
    // Picking entry 2 again takes its bit out, 5 to 4, whereas selected texts keep a bit that is
    // set twice.
    edit::FontMenuPick(2);
    EXPECT_EQ(document::TextSettings.textStyle, 4) << "a style bit flips";
    edit::FontMenuPick(edit::kPlainEntry);
    EXPECT_EQ(document::TextSettings.textStyle, 0);
    edit::FontMenuPick(edit::kFirstFontEntry);  // the first font: the blocks, identifier 3
    EXPECT_EQ(document::TextSettings.fontId, 3);
    // The loaded font is 1 while the identifier is 3: the two numbers are not interchangeable.
    EXPECT_EQ(text::FontTable.loadedFont, 1);
    edit::SizeMenuPick(72);
    EXPECT_EQ(document::TextSettings.pointSize, 72);
    EXPECT_EQ(text::TextState.size, 72) << "the text state follows for the text cursor";
    EXPECT_EQ(Style(a), 0);
    EXPECT_EQ(document::Byte(a, document::kPointSize), 14);
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

}  // namespace
}  // namespace rendertest
