// The text entry window: every key, the 255-character limit, the five rows of 40, moving the window by its title.
#include <gtest/gtest.h>

#include <string>

#include "edit/text_tool.h"
#include "platform/cp437.h"
#include "ui/toolkit_fixture.h"

namespace {

class TextEntryTest : public toolkit_test::ToolkitScreen {
protected:
    // EditText over start with the keys of the script, ended by Enter.
    std::string Edit(const std::string& start, const std::string& keys) {
        std::string buffer = start;
        Script(keys + "key Enter\n");
        edit::EditText(buffer);
        EXPECT_TRUE(Finished());
        return buffer;
    }
    // Long texts in pieces: keys typed faster than the loop reads them would
    // overflow the keyboard buffer of 15 keys.
    static std::string Type(const std::string& text) {
        std::string s;
        for (std::size_t i = 0; i < text.size(); i += 8) s += "type " + text.substr(i, 8) + "\nwait 30\n";
        return s;
    }
    static std::string Keys(const std::string& name, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += "key " + name + "\n";
        return s;
    }
    // Pixels of a screen cell of the screenshot that differ from its top left pixel (the background).
    static int InkInCell(const testsupport::Image& image, int row, int column) {
        const int x0 = column * 8, y0 = row * 14;
        const uint32_t background = image.At(x0, y0 + 1);
        int n = 0;
        for (int y = y0 + 1; y < y0 + 13; ++y)
            for (int x = x0; x < x0 + 8; ++x) n += image.At(x, y) != background;
        return n;
    }
    // EditText over buffer with keys, a screenshot taken before Enter.
    testsupport::Image EditAndShoot(std::string& buffer, const std::string& keys) {
        const std::string shot = dir.File("entry.png");
        Script(keys + "wait 20\nscreenshot " + shot + "\nkey Enter\n");
        edit::EditText(buffer);
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(shot, image));
        return image;
    }
    testsupport::TempDir dir;
};

TEST_F(TextEntryTest, EveryKeyMovesOrEditsAtTheCursor) {
    const std::string abc = "abcdefghij";
    struct Case {
        const char* name;
        std::string start, keys, expected;
    };
    const std::string forty(40, '.');
    const Case cases[] = {
        {"typing starts at the first character", abc, "type XY\n", "XY" + abc},
        {"End, then typing appends", abc, "key End\ntype Z\n", abc + "Z"},
        {"Right twice", abc, "key Right\nkey Right\ntype _\n", "ab_cdefghij"},
        {"Right stops behind the end", "ab", Keys("Right", 5) + "type !\n", "ab!"},
        {"Left stops at the first", abc, "key Right\n" + Keys("Left", 3) + "type <\n", "<" + abc},
        {"Home", abc, "key End\nkey Home\ntype ^\n", "^" + abc},
        {"Del removes under the cursor", abc, "key Del\nkey Del\n", "cdefghij"},
        {"Del at the end removes nothing", abc, "key End\nkey Del\n", abc},
        {"Backspace removes before the cursor", abc, "key End\nkey Backspace\n", "abcdefghi"},
        {"Backspace at the first does nothing", abc, "key Backspace\n", abc},
        {"Down moves a row on", forty + abc, "key Down\ntype #\n", forty + "#" + abc},
        {"Down needs a character a row on", abc, "key Down\ntype #\n", "#" + abc},
        {"Up moves a row back", forty + abc, "key End\nkey Up\ntype #\n",
         std::string(10, '.') + "#" + std::string(30, '.') + abc},
        {"Up needs a row before", abc, "key End\nkey Up\ntype #\n", abc + "#"},
        {"F2, PgDn and Ins do nothing; Tab is a character", abc, "key F2\nkey PgDn\nkey Ins\nkey Tab\n", "\t" + abc},
        {"Esc keeps what was typed", abc, "type 1\nkey Esc\n", "1" + abc},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit(c.start, c.keys), c.expected) << c.name;
}

TEST_F(TextEntryTest, TheHelpKeysAreNotTypedAndOpenNoHelp) {
    static int helpCalls = 0;
    helpCalls = 0;
    ui::HelpKeyHook = [](ui::HelpPlace) { ++helpCalls; };
    EXPECT_EQ(Edit("ab", "key F1\nkey shift+F1\ntype x\n"), "xab");
    EXPECT_EQ(helpCalls, 0);
    EXPECT_EQ(ui::CurrentHelpPlace, ui::HelpPlace::General) << "the place before is back";
}

TEST_F(TextEntryTest, TypedCharactersArriveAsCodePage437) {
    using namespace platform::literals;
    EXPECT_EQ(Edit("", "type Grüße @{\\}§ µ\n"), std::string("Grüße @{\\}§ µ"_cp));
}

TEST_F(TextEntryTest, TheBufferHolds255CharactersAndTheLastIsPushedOut) {
    const std::string full = std::string(254, 'a') + "z";
    // a further character at the end is dropped; the cursor stays behind the end
    EXPECT_EQ(Edit("", Type(full) + "type Q\nkey Backspace\n"), full.substr(0, 254));
    // a character inserted before the end pushes the last one out
    EXPECT_EQ(Edit(full, "type Q\n"), "Q" + full.substr(0, 254));
    // a longer text handed in is cut to 255
    EXPECT_EQ(Edit(std::string(300, 'b'), ""), std::string(255, 'b'));
}

TEST_F(TextEntryTest, RowsOfFortyFromTheSecondWindowRowAndOnlyTwoHundredShown) {
    // The window opens at screen row 3, column 14: window cell (r, c) is screen (r + 2, c + 13).
    std::string buffer;
    testsupport::Image image = EditAndShoot(buffer, Type(std::string(39, '-') + "XY"));
    EXPECT_GT(InkInCell(image, 4, 54), 0) << "the 40th character: row 2, column 41";
    EXPECT_GT(InkInCell(image, 5, 15), 0) << "the 41st: row 3, column 2";
    EXPECT_EQ(InkInCell(image, 5, 17), 0) << "behind the text and the cursor the row is blank";
    EXPECT_EQ(buffer, std::string(39, '-') + "XY");
    // After removing, the vacated cells are cleared.
    buffer = std::string(45, 'M');
    image = EditAndShoot(buffer, "key End\nkey Backspace\nkey Home\n" + Keys("Del", 10));
    EXPECT_EQ(buffer, std::string(34, 'M'));
    EXPECT_GT(InkInCell(image, 4, 48), 0) << "the 34th";
    EXPECT_EQ(InkInCell(image, 4, 49), 0) << "the 35th place is empty again";
    EXPECT_EQ(InkInCell(image, 5, 15), 0) << "and so is the third row";
    // The 201st character and beyond are kept but not shown.
    buffer = std::string(210, 'W');
    image = EditAndShoot(buffer, "");
    EXPECT_EQ(buffer.size(), 210u);
    EXPECT_GT(InkInCell(image, 8, 54), 0) << "the 200th: row 6, column 41";
}

TEST_F(TextEntryTest, TheTitleMovesTheWindowWhichOpensThereNextTime) {
    std::string buffer = "abc";
    // Press on the title row (screen row 3), drag 5 rows down and 10 columns right.
    Script("move 300 49\npress\nwait 30\nmove 340 89\nwait 30\nmove 380 119\nwait 30\nrelease\nwait 30\ntype Q\n");
    edit::EditText(buffer);
    EXPECT_EQ(edit::EntryWindowPosition.row, 8);
    EXPECT_EQ(edit::EntryWindowPosition.column, 24);
    EXPECT_EQ(buffer, "Qabc") << "after the move the cursor is at the first character";
}

}  // namespace
