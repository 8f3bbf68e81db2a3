// Tests of the message boxes: choice box answers, warning text lines, the quit question, the list choice box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "support/test_support.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/windows.h"
#include "toolkit_fixture.h"

namespace {

using namespace platform::literals;
using toolkit_test::ToolkitScreen;
using ui::DialogLines;
using ui::InputState;

constexpr uint32_t kBlack = 0x000000;

// The quit question: 8 x 50 centred on 80 x 34 cells is top 13, left 15;
// "  Ja  " is drawn at window row 3 from column 40, " Nein " at row 6.
constexpr int kQuitTop = 13, kQuitLeft = 15;

// Fixture for boxes that run until they are answered: the call does not return while the box is
// open, so a test hands over its input with Script first, calls the box and looks at the results
// afterwards. A picture of the open box can therefore only be taken by a line in that script,
// which Shot supplies; Load reads the file back once the box is closed.
class BoxesTest : public ToolkitScreen {
protected:
    testsupport::TempDir dir;

    // A screenshot taken by the script while the box is open.
    std::string Shot(const std::string& name) { return "screenshot " + dir.File(name) + "\n"; }

    // EXPECT is used because an ASSERT macro can only stand in a function returning void. After a
    // failed load the test goes on with whatever the image then holds.
    testsupport::Image Load(const std::string& name) {
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File(name), image)) << name;
        return image;
    }

    // Keeps a copy for a person to look at when MERODA_SCREENSHOT_DIR is set.
    void Keep(const std::string& name) {
        const char* keep = std::getenv("MERODA_SCREENSHOT_DIR");
        if (keep == nullptr) return;
        // Overwriting lets a repeated run replace the pictures of the one before; without it the
        // copy would throw when the file exists.
        std::filesystem::copy_file(dir.File(name), std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// ---- the choice box and the quit question --------------------------------------------------------

TEST_F(BoxesTest, QuitQuestionAnswers) {
    struct Case {
        std::string script;
        bool quit;
    };
    // Enter and Esc both answer yes, so leaving needs no deliberate choice while staying does. For
    // the clicks, screen row = 13 - 1 + window row: kQuitTop + 5 = 18 is window row 6, the label "
    // Nein ", and kQuitTop + 1 = 14 is window row 2, one above "  Ja  ".
    const Case cases[] = {
        {"key enter", true},
        {"key esc", true},
        {"key alt+j", true},
        {"key alt+n", false},
        {"type n", false},
        {"type J", true},
        {"type x\nkey space\nkey alt+d\nwait 100\nkey enter", true},  // nothing else chooses
        {ToolkitScreen::ClickCell(kQuitTop + 5, kQuitLeft + 41), false},
        {ToolkitScreen::ClickCell(kQuitTop + 1, kQuitLeft + 39), true},  // the row above the label counts
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(ui::QuitQuestion(), c.quit) << c.script;
        EXPECT_TRUE(Finished()) << c.script;
        // The level has to be back at 1 after each answer; a window left on the stack would carry
        // over into the next case.
        EXPECT_EQ(ui::WindowStack.level, 1);
    }
}

TEST_F(BoxesTest, ChoiceBoxKeepsTheDefaultOnEnterAndEscAndStoresTheChoice) {
    // The third value is the number of the chosen button, counted from 1 along the next links and
    // held in the first record. It starts at 2, so " Speichern " is the default.
    ui::OptionRecord discard{3, 38, 2, nullptr, nullptr, " Verwerfen ", 1, 47};
    ui::OptionRecord save{5, 38, 0, nullptr, nullptr, " Speichern ", 1, 31};
    ui::OptionRecord cancel{7, 38, 0, nullptr, nullptr, " Abbruch   ", 1, 30};
    discard.next = &save;
    save.next = &cancel;
    ui::AddRadioGroup(30, discard);
    DialogLines[1] = "Zeichnung neu anlegen...";
    Script("key enter");
    // The group is added once and serves all four calls. Enter and Esc both return the default 2
    // and leave it in place for the next call.
    EXPECT_EQ(ui::ChoiceBox(0, 0, 9, 54), 2);
    Script("key esc");
    EXPECT_EQ(ui::ChoiceBox(0, 0, 9, 54), 2);
    Script("key alt+a");
    // Choosing the third button overwrites the default in discard itself, so the record has to
    // outlive every call of the box.
    EXPECT_EQ(ui::ChoiceBox(0, 0, 9, 54), 3);
    EXPECT_EQ(InputState.keyCode, ui::kKeyEsc);
    EXPECT_EQ(discard.selected, 3);  // the next question starts from it
    Script("key alt+v");
    EXPECT_EQ(ui::ChoiceBox(0, 0, 9, 54), 1);
    EXPECT_EQ(InputState.keyCode, ui::kKeyEnter);
}

TEST_F(BoxesTest, ButtonsWithTheEnterAndEscCharactersAsHotKeys) {
    // 13 and 27 are the character codes of Enter and Esc, so here each key belongs to a button
    // instead of confirming the default.
    ui::OptionRecord load{10, 6, 1, nullptr, nullptr, " Laden ", 1, 13};
    ui::OptionRecord fresh{10, 26, 0, nullptr, nullptr, " Neue Datei ", 1, 27};
    load.next = &fresh;
    ui::AddRadioGroup(30, load);
    Script("key esc");
    // The default is 1, so the answer 2 can only come from the hot key.
    EXPECT_EQ(ui::ChoiceBox(0, 0, 12, 49), 2);
    Script("key enter");
    // The choice before was 2, and as the box stores its choice, Enter would return 2 again if it
    // confirmed the default. The answer 1 shows that the hot key goes first.
    EXPECT_EQ(ui::ChoiceBox(0, 0, 12, 49), 1);
}

TEST_F(BoxesTest, InfoBoxEndsWithItsOkButton) {
    ui::IconRecord logo;
    logo.row = 2;
    logo.column = 5;
    logo.height = 4;
    logo.width = 10;
    ui::IconProgram program = ui::LogoIconProgram();
    // The record holds only a pointer into program, so program has to stay alive and unchanged
    // until the last InfoBox call.
    logo.program = program.data();
    logo.programLength = static_cast<uint8_t>(program.size());
    for (const char* key : {"key alt+o", "key enter", "type o"}) {
        Script(key);
        ui::InfoBox(0, 0, 15, 58, 9, 40, logo);
        EXPECT_TRUE(Finished()) << key;
        EXPECT_EQ(InputState.keyCode, ui::kKeyEnter) << key;
    }
}

// ---- the warning box ----------------------------------------------------------------------------

TEST_F(BoxesTest, WarningTextIsSplitAtBackslashesIntoAtMostFiveLines) {
    // Every text line is expected with 17 blanks in front, and even a line without text holds
    // them.
    const std::string indent(17, ' ');
    struct Case {
        std::string text;
        std::vector<std::string> lines;  // lines 3 to 7 without the indent
    };
    // The seven-part text loses its parts 6 and 7, two backslashes in a row give an empty line,
    // and 70 characters are cut to 63, which with the indent makes 17 + 63 = 80.
    const Case cases[] = {
        {std::string("Ich kann die gewählte\\Pixeldatei nicht bearbeiten!"_cp),
         {std::string("Ich kann die gewählte"_cp), "Pixeldatei nicht bearbeiten!", "", "", ""}},
        {"1\\2\\3\\4\\5\\6\\7", {"1", "2", "3", "4", "5"}},
        {"a\\\\b", {"a", "", "b", "", ""}},
        {"", {"", "", "", "", ""}},
        {std::string(70, 'x'), {std::string(63, 'x'), "", "", "", ""}},
    };
    for (const Case& c : cases) {
        ui::WarningText = c.text;
        // A leftover line beyond the five text lines shows whether the box clears the old dialog
        // text before it fills in its own.
        DialogLines[9] = "old";
        Script("key enter");
        // The beep is a bell character on standard output, so it has to be captured around the
        // call. The captured text must be that one character and nothing else.
        testing::internal::CaptureStdout();
        ui::WarningBox();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(Finished());
        EXPECT_EQ(out, "\a") << "the warning box beeps";
        EXPECT_FALSE(ui::Look.BeepOn);
        EXPECT_EQ(DialogLines[1], "ACHTUNG!");
        EXPECT_EQ(DialogLines[2], "");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(DialogLines[3 + i], indent + c.lines[i]) << c.text << " line " << 3 + i;
        EXPECT_EQ(DialogLines[9], "") << "the lines are cleared first";
    }
}

TEST_F(BoxesTest, WarningBoxIsCentredWithFrameAndShadow) {
    // 9 x 50 centred on 80 x 34: top 12, left 15; pixels x 120..520, y 168..294.
    ui::WarningText = std::string("Ich kann die gewählte\\Pixeldatei nicht bearbeiten!"_cp);
    Script("wait 10\n" + Shot("warning.png") + "key enter");
    // The capture only keeps the bell out of the test's own output here; its content is checked in
    // the test before.
    testing::internal::CaptureStdout();
    ui::WarningBox();
    testing::internal::GetCapturedStdout();
    Keep("warning.png");
    testsupport::Image shot = Load("warning.png");
    // The pixel positions below come from cells of 8 x 14 pixels, so a picture of another width
    // would make them meaningless. The top edge is 12 * 14 = 168 and the bottom (12 + 9) * 14 =
    // 294; the left edge is 15 * 8 = 120 and the right (15 + 50) * 8 = 520.
    ASSERT_EQ(shot.width, 640);
    EXPECT_EQ(shot.At(300, 168), kBlack) << "top edge";
    EXPECT_EQ(shot.At(300, 294), kBlack) << "bottom edge";
    EXPECT_EQ(shot.At(120, 230), kBlack) << "left edge";
    EXPECT_EQ(shot.At(520, 230), kBlack) << "right edge";
    EXPECT_EQ(shot.At(300, 296), kBlack) << "shadow below";
    EXPECT_EQ(shot.At(523, 230), kBlack) << "shadow right";
    EXPECT_NE(shot.At(121, 296), kBlack) << "the shadow starts one cell in";
    EXPECT_NE(shot.At(523, 170), kBlack) << "the shadow starts one cell down";
    EXPECT_EQ(shot.At(300, (12 + 1) * 14 - 1), kBlack) << "line under the title row";
    uint32_t cyan = platform::PaletteRgb(3);
    EXPECT_EQ(shot.At(300, 250), cyan) << "background in interface colour 4";
    // The triangle's black outline in its block of rows 4..6, columns 4..10.
    int blackInIcon = 0;
    // The block spans y 210 to 251 and x 144 to 199, which is 42 * 56 = 2352 pixels. Counting
    // black ones with a low bound finds the outline without tying the test to its exact shape.
    for (int y = (12 + 3) * 14; y < (12 + 6) * 14; ++y)
        for (int x = (15 + 3) * 8; x < (15 + 10) * 8; ++x) blackInIcon += shot.At(x, y) == kBlack;
    EXPECT_GT(blackInIcon, 100);
}

// ---- the list choice box ---------------------------------------------------------------------------

std::vector<std::string> Names(int count) {
    // Counting starts at 1, so "Symbol 4" is the entry that the box reports as choice 4.
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Symbol " + std::to_string(i));
    return names;
}

class ListBoxTest : public BoxesTest {
protected:
    // Runs one list box with count entries and returns what it stored. The choice starts at -1,
    // which is neither an entry (1 and up) nor a cancelled box (0), so a box that stored nothing
    // can be told apart.
    int Choose(int count, const std::string& script) {
        std::vector<std::string> names = Names(count);
        Script(script);
        int choice = -1;
        ui::ListChoiceBox(names, 29, "Bitte wählen..."_cp, choice);
        EXPECT_TRUE(Finished()) << script;
        EXPECT_EQ(ui::WindowStack.level, 1);
        return choice;
    }
};

TEST_F(ListBoxTest, WindowHeightFollowsTheCount) {
    // Window at top 5, left 40, 34 columns wide: pixels x 320..592 from y 70.
    struct Case {
        int count;
        int rows;
    };
    // The height is the count plus 7 rows, up to 15: 3 entries give 10 rows and 7 give 14, while 8
    // and 40 both give 15.
    for (Case c : {Case{3, 10}, Case{7, 14}, Case{8, 15}, Case{40, 15}}) {
        std::string name = "list" + std::to_string(c.count) + ".png";
        std::vector<std::string> names = Names(c.count);
        Script("wait 10\n" + Shot(name) + "key esc");
        int choice = -1;
        ui::ListChoiceBox(names, 29, "Bitte wählen..."_cp, choice);
        EXPECT_EQ(choice, 0);
        if (c.count == 3) Keep(name);
        testsupport::Image shot = Load(name);
        // For 3 entries the bottom edge lies at (5 + 10) * 14 = 210. The pixel one row higher must
        // not be black, so a box that came out a row too short is noticed.
        int bottom = (5 + c.rows) * 14;
        EXPECT_EQ(shot.At(450, bottom), kBlack) << c.count;
        EXPECT_NE(shot.At(450, bottom - 14), kBlack) << c.count;
        EXPECT_EQ(shot.At(592, 120), kBlack) << c.count << ": right edge";
    }
}

TEST_F(ListBoxTest, KeysMoveTheHighlightAndTurnThePages) {
    struct Case {
        const char* name;
        int count;
        std::string keys;
        int choice;
    };
    // Twelve steps down from entry 1 lead to entry 13, and ten steps up from there to entry 3; in
    // the list of 10 entries the same twelve steps stop at 10.
    std::string down12;
    std::string up10;
    for (int i = 0; i < 12; ++i) down12 += "key down\n";
    for (int i = 0; i < 10; ++i) up10 += "key up\n";
    // The choice is the page's first entry plus the row of the highlight. Two notches after one
    // Down give 4: the page starts at entry 3 and the highlight stays on its second row. With 30
    // entries the wheel stops at 21, so the last page holds entries 21 to 30. A second PgDn at 13
    // does nothing, as only 18 entries are left from there.
    const Case cases[] = {
        {"Enter takes the first", 30, "", 1},
        {"Esc cancels", 30, "key down\nkey esc\n", 0},
        {"Down moves", 30, "key down\nkey down\nkey down\n", 4},
        {"Down at the last row scrolls", 30, down12, 13},
        {"Up scrolls back at the first row", 30, down12 + up10, 3},
        {"Up at the top stays", 30, "key up\n", 1},
        {"PgDn turns by twelve", 30, "key pgdn\n", 13},
        {"PgDn needs two pages left", 30, "key pgdn\nkey pgdn\n", 13},
        {"PgUp goes back", 30, "key pgdn\nkey pgup\n", 1},
        {"PgUp only past the first page", 30, "key down\nkey pgup\n", 2},
        {"the highlight stops at the last entry", 3, "key down\nkey down\nkey down\nkey down\n", 3},
        {"scrolling stops at the last entry", 10, down12, 10},
        {"the wheel scrolls the page by an entry a notch", 30, "wheel down 3\n", 4},
        {"the highlight keeps its row while the wheel turns", 30, "key down\nwheel down 2\n", 4},
        {"the wheel goes back up", 30, "wheel down 5\nwheel up 2\n", 4},
        {"the wheel stops at the last page", 30, "wheel down 50\n", 21},
        {"the wheel stops at the top", 30, "wheel up 3\n", 1},
        {"a short list does not scroll", 3, "wheel down 4\n", 1},
    };
    // Enter closes the box after the keys of the case, so what is returned is the entry
    // highlighted at that moment.
    for (const Case& c : cases) EXPECT_EQ(Choose(c.count, c.keys + "key enter"), c.choice) << c.name;
}

TEST_F(ListBoxTest, MouseOnRowsButtonsCloseBoxAndScrollBar) {
    // Window cell (r, c) is screen cell (4 + r, 39 + c); the list rows are
    // window rows 2.., " OK " row 14 from column 4, " Abbruch " from column 20,
    // the scroll bar's forward arrow window row 14, columns 32 and 33.
    struct Case {
        const char* name;
        int count;
        std::string script;
        int choice;
    };
    // A click on a row only moves the highlight, so Enter has to follow; window row 5 is entry 4
    // because the list starts at row 2. A click below the last entry leaves the highlight on 1.
    // OK, Abbruch and the close box end the box themselves. The forward arrow goes straight to 21,
    // where the wheel stops too.
    const Case cases[] = {
        {"a row", 30, ClickCell(4 + 5, 39 + 6) + "key enter", 4},
        {"a row without entry", 3, ClickCell(4 + 6, 39 + 6) + "key enter", 1},
        {"OK", 30, "key down\n" + ClickCell(4 + 14, 39 + 6), 2},
        {"Abbruch", 30, ClickCell(4 + 14, 39 + 24), 0},
        {"close box", 30, ClickCell(5, 41), 0},
        {"forward arrow", 30, ClickCell(4 + 14, 39 + 32) + "key enter", 21},
        {"back arrow", 30, "key pgdn\n" + ClickCell(4 + 2, 39 + 33) + "key enter", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose(c.count, c.script), c.choice) << c.name;
}

// ---- pictures for a person to look at --------------------------------------------------------------

TEST_F(BoxesTest, EveryControlKindAndTheQuitQuestionAreDrawn) {
    // The 2 in the first record selects the second button, "Zoll", so the picture shows a chosen
    // and an unchosen button.
    ui::OptionRecord a{3, 3, 2, nullptr, nullptr, "Zentimeter", 1, 0x2C};
    ui::OptionRecord b{4, 3, 0, nullptr, nullptr, "Zoll", 1, 0x2D};
    a.next = &b;
    ui::CheckBoxRecord check{6, 3, "Raster zeigen", 1, 1, 0x13};
    ui::TextFieldRecord field{3, 30, 8, 1, "1.00", 1, 0x1E};
    ui::IconRecord disk;
    ui::IconProgram program = ui::HardDiskIconProgram();
    disk.row = 8;
    disk.column = 30;
    disk.height = 1;
    disk.width = 7;
    disk.selected = 1;
    // As with the logo, the record only points into program, which must live until RunDialog
    // returns.
    disk.program = program.data();
    disk.programLength = static_cast<uint8_t>(program.size());
    DialogLines[1] = "Alle Steuerelemente";
    DialogLines[2] = "Einheit:";
    DialogLines[5] = "Optionen:";
    ui::AddRadioGroup(1, a);
    ui::AddCheckBox(2, check);
    ui::AddTextField(3, field);
    ui::AddIconGroup(4, disk);
    ui::AddStandardButtons();
    Script("wait 10\n" + Shot("dialog.png") + "key esc");
    // The zeros for row and column ask for a centred box: (34 - 12) / 2 = 11 and (80 - 50) / 2 =
    // 15 give the top and left used below.
    ui::RunDialog(0, 0, 12, 50);
    Keep("dialog.png");
    testsupport::Image shot = Load("dialog.png");
    // 12 x 50 centred: top 11, left 15. The text field is sunken: its frame's
    // top edge is dark grey and its bottom edge white.
    int fieldX = (15 + 30) * 8 + 10, fieldTop = (11 + 2) * 14 - 3, fieldBottom = (11 + 3) * 14 + 3;
    // The field sits at window row 3, column 30, so the points tested are x = 45 * 8 + 10 = 370
    // and y = 13 * 14 - 3 = 179 for the upper edge, 14 * 14 + 3 = 199 for the lower. The frame
    // thus lies 3 pixels outside the text row.
    EXPECT_EQ(shot.At(fieldX, fieldTop), platform::PaletteRgb(8));
    EXPECT_EQ(shot.At(fieldX, fieldBottom), platform::PaletteRgb(0));

    // The quit question gets a script of its own, since the one before ended with the Esc that
    // closed the dialog. Here Esc means yes.
    Script("wait 10\n" + Shot("quit.png") + "key esc");
    EXPECT_TRUE(ui::QuitQuestion());
    Keep("quit.png");
    testsupport::Image quit = Load("quit.png");
    EXPECT_EQ(quit.At(kQuitLeft * 8 + 100, kQuitTop * 14), kBlack) << "top edge at row 13";
    EXPECT_EQ(quit.At(kQuitLeft * 8, kQuitTop * 14 + 50), kBlack) << "left edge at column 15";
}

}  // namespace
