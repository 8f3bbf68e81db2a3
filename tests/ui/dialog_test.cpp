// Tests of the dialog framework and the line editor, driven by scripted keys and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "ui/dialog.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/windows.h"
#include "toolkit_fixture.h"

namespace {

using toolkit_test::ToolkitScreen;
using ui::InputState;

// The second byte of the extended key code that Alt plus the letter sends. The line editor finds
// this same 0x18 for alt+o in pendingKeys.
constexpr uint8_t kAltA = 0x1E, kAltB = 0x30, kAltE = 0x12, kAltK = 0x25, kAltO = 0x18, kAltZ = 0x2C, kAltS = 0x1F;

// A window of the dialog's size at a fixed place, so cells are easy to click.
constexpr int kTop = 5, kLeft = 10, kHeight = 12, kWidth = 50;

// Window cells count from 1 at the window's own top left cell, hence the minus 1: window row 10 is
// screen row 14, window column 7 is screen column 16. This holds only while the window stays where
// Run opened it.
int ScreenRowOf(int row) { return kTop + row - 1; }
int ScreenColumnOf(int column) { return kLeft + column - 1; }

// Owns the records the tests hand to the dialog. The dialog works on these records themselves, so
// they must outlive RunDialog, and the tests read the results out of them afterwards. In a linked
// group the first record's selected member holds the choice for the whole group, counted from 1:
// choosing optionB shows as optionA.selected == 2.
class DialogTest : public ToolkitScreen {
protected:
    ui::OptionRecord optionA, optionB;
    ui::CheckBoxRecord check;
    ui::TextFieldRecord fieldA, fieldB;
    ui::IconRecord iconA, iconB;

    void SetUp() override {
        ToolkitScreen::SetUp();
        optionA = ui::OptionRecord{};
        optionA.row = 3;
        optionA.column = 3;
        optionA.selected = 1;
        optionA.label = "Erste";
        optionA.hotKey = kAltE;
        optionB = ui::OptionRecord{};
        optionB.row = 4;
        optionB.column = 3;
        optionB.label = "Zweite";
        optionB.hotKey = kAltZ;
        optionA.next = &optionB;
        check = ui::CheckBoxRecord{6, 3, "Kasten", 0, 1, kAltK};
        // Starts with "5" so that a test can tell a typed character that replaced the old text
        // from one inserted beside it.
        fieldA = ui::TextFieldRecord{3, 25, 6, 1, "5", 1, kAltA};
        fieldB = ui::TextFieldRecord{5, 25, 6, 1, "", 1, kAltB};
        iconA = IconAt(8, 3, ui::HardDiskIconProgram(), kAltO);
        iconB = IconAt(8, 12, ui::HardDiskIconProgram(), kAltS);
        iconA.selected = 1;
        iconA.next = &iconB;
    }

    // The script starts a moment after the dialog has opened: a character
    // typed ahead is read by the dialog's first pass, before any field has
    // the focus, and so is lost (as it always was).
    void Run(const std::string& script) {
        Script("wait 20\n" + script);
        // Returns once a key or a click has ended the dialog; the code of that key is then in
        // InputState.keyCode.
        ui::RunDialog(kTop, kLeft, kHeight, kWidth);
    }
};

// ---- the loop ----------------------------------------------------------------------------

TEST_F(DialogTest, WithoutTextFieldEnterIsIgnoredAndF10OrEscEnds) {
    struct Case {
        const char* script;
        uint8_t keyCode;
    };
    const Case cases[] = {
        {"key enter\nkey enter\nwait 100\nkey esc", ui::kKeyEsc},
        {"key enter\nkey f10", ui::kKeyF10},
        {"key esc", ui::kKeyEsc},
    };
    for (const Case& c : cases) {
        ui::ClearDialogItems();
        ui::AddRadioGroup(1, optionA);
        ui::AddStandardButtons();
        Run(c.script);
        EXPECT_EQ(InputState.keyCode, c.keyCode) << c.script;
        EXPECT_TRUE(Finished()) << c.script;
        EXPECT_EQ(ui::WindowStack.level, 1);
    }
}

TEST_F(DialogTest, EnterMovesBetweenTwoTextFieldsBothWays) {
    ui::AddTextField(1, fieldA);
    ui::AddTextField(2, fieldB);
    ui::AddStandardButtons();
    // x replaces the "5" in fieldA, Enter goes to fieldB for y, and the second Enter goes back to
    // fieldA. Entering the field anew arms the replacement again, so the result is "z" and not
    // "xz".
    Run("type x\nkey enter\ntype y\nkey enter\ntype z\nkey f10");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(InputState.keyCode, ui::kKeyF10);
    EXPECT_EQ(fieldA.text, "z");
    EXPECT_EQ(fieldB.text, "y");
}

TEST_F(DialogTest, UpAndDownMoveTheFocusCyclically) {
    ui::AddTextField(1, fieldA);
    ui::AddCheckBox(2, check);
    ui::AddTextField(3, fieldB);
    // Slot 2 holds a check box, which the arrow keys pass over. Up goes from fieldA to fieldB
    // ("1"), Down wraps to fieldA ("2"), and the next Down lands in fieldB, where 3 replaces the
    // 1.
    Run("key up\ntype 1\nkey down\ntype 2\nkey down\ntype 3\nkey esc");
    EXPECT_EQ(InputState.keyCode, ui::kKeyEsc);
    EXPECT_EQ(fieldB.text, "3");  // Up from the first field wraps to the last, Down twice comes back
    EXPECT_EQ(fieldA.text, "2");
}

TEST_F(DialogTest, FirstCharacterReplacesTheFieldUnlessTheCursorWasMovedOn) {
    struct Case {
        const char* keys;
        const char* result;
    };
    // "type 12" gives "12" because 1 replaces the "5" and 2 is added behind it. Left keeps the
    // replacement armed; Home, Right and End switch it off, so the 1 is inserted before the 5
    // ("15") or behind it ("51").
    const Case cases[] = {
        {"type 1", "1"},
        {"type 12", "12"},
        {"key left\ntype 1", "1"},
        {"key home\ntype 1", "15"},
        {"key right\ntype 1", "51"},
        {"key end\ntype 1", "51"},
    };
    for (const Case& c : cases) {
        fieldA.text = "5";
        ui::ClearDialogItems();
        ui::AddTextField(1, fieldA);
        Run(std::string(c.keys) + "\nkey f10");
        EXPECT_TRUE(Finished()) << c.keys;
        EXPECT_EQ(fieldA.text, c.result) << c.keys;
    }
}

TEST_F(DialogTest, AltHotKeyOfARadioOptionSelectsItAndKeepsTheFocus) {
    ui::AddTextField(1, fieldA);
    ui::AddRadioGroup(2, optionA);
    // Alt+Z selects the second option from within the field. If editing merely went on afterwards,
    // the 8 would give "78".
    Run("type 7\nkey alt+z\ntype 8\nkey f10");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(optionA.selected, 2);
    EXPECT_EQ(fieldA.text, "8");  // the field was entered again: its first key replaced it
}

TEST_F(DialogTest, AltHotKeyOfAnotherFieldMovesThereWithoutTypingTheKey) {
    ui::AddTextField(1, fieldA);
    ui::AddTextField(2, fieldB);
    Run("key alt+b\ntype 5\nkey f10");
    EXPECT_EQ(fieldB.text, "5");
    EXPECT_EQ(fieldA.text, "5");
}

TEST_F(DialogTest, HotKeysToggleCheckBoxAndSelectIconsButNotDisabledOnes) {
    optionB.enabled = 0;
    ui::AddRadioGroup(1, optionA);
    ui::AddCheckBox(2, check);
    ui::AddIconGroup(3, iconA);
    Run("key alt+k\nkey alt+s\nkey alt+z\nkey f10");
    EXPECT_EQ(check.checked, 1);
    // Alt+S is the hot key of iconB, the second in the list, so its number is stored in the first
    // record.
    EXPECT_EQ(iconA.selected, 2);
    EXPECT_EQ(optionA.selected, 1);
}

// ---- buttons ----------------------------------------------------------------------------------

TEST_F(DialogTest, StandardButtonsArePlacedAtTheBottomEachTime) {
    ui::AddRadioGroup(1, optionA);
    ui::AddStandardButtons();
    EXPECT_EQ(ui::DialogItemTable[2].kind, ui::kItemButton);
    EXPECT_EQ(ui::DialogItemTable[2].record, &ui::OkButton);
    EXPECT_EQ(ui::DialogItemTable[3].record, &ui::CancelButton);
    EXPECT_EQ(ui::DialogItemTable[4].kind, ui::kItemEnd);
    Script("key esc");
    ui::RunDialog(0, 0, 10, 59);
    // The row is the height less 2. " ESC=Abbruch " is 13 characters wide and keeps 3 columns
    // free, so it starts at 59 - 13 - 3 = 43. The button records are global and are placed anew by
    // each run: the dialog of 14 rows and 40 columns below gives row 12 and column 24.
    EXPECT_EQ(ui::CancelButton.row, 8);
    EXPECT_EQ(ui::CancelButton.column, 43);
    EXPECT_EQ(ui::OkButton.row, 8);
    EXPECT_EQ(ui::OkButton.column, 5);

    ui::ClearDialogItems();
    ui::AddStandardButtons();  // from slot 2: slot 1 stays free and ends the table
    EXPECT_EQ(ui::DialogItemTable[2].record, &ui::OkButton);
    ui::ClearDialogItems();
    ui::AddCheckBox(1, check);
    ui::AddStandardButtons();
    Script("key esc");
    ui::RunDialog(0, 0, 14, 40);
    EXPECT_EQ(ui::CancelButton.row, 12);
    EXPECT_EQ(ui::CancelButton.column, 40 - 13 - 3);
}

TEST_F(DialogTest, ClicksOnButtonsEndTheDialog) {
    // The buttons of a 12-row dialog lie in row 10: " F10=OK " from column 5,
    // " ESC=Abbruch " from column 50 - 13 - 3 = 34.
    struct Case {
        std::string click;
        uint8_t keyCode;
    };
    // The OK button covers columns 5 to 12 and the other one columns 34 to 46, so columns 7 and 40
    // fall inside. A hit is turned into the button's key code, which makes it look like a key
    // press in keyCode.
    const Case cases[] = {
        {ToolkitScreen::ClickCell(ScreenRowOf(10), ScreenColumnOf(7)), ui::kKeyF10},
        {ToolkitScreen::ClickCell(ScreenRowOf(9), ScreenColumnOf(5)), ui::kKeyF10},  // the row above counts too
        {ToolkitScreen::ClickCell(ScreenRowOf(10), ScreenColumnOf(40)), ui::kKeyEsc},
    };
    for (const Case& c : cases) {
        ui::ClearDialogItems();
        ui::AddRadioGroup(1, optionA);
        ui::AddStandardButtons();
        Run(c.click);
        EXPECT_TRUE(Finished()) << c.click;
        EXPECT_EQ(InputState.keyCode, c.keyCode) << c.click;
    }
}

TEST_F(DialogTest, ClicksOnMarkersAndIconsBecomeTheirHotKeys) {
    ui::AddRadioGroup(1, optionA);
    ui::AddCheckBox(2, check);
    ui::AddIconGroup(3, iconA);
    ui::AddStandardButtons();
    // The first three clicks hit the marker of optionB, the check box and iconB. The last, in row
    // 3 and column 20, lies right of the label of optionA and must do nothing: if the whole row
    // counted, the selection would return to 1.
    Run(ClickCell(ScreenRowOf(4), ScreenColumnOf(4)) + ClickCell(ScreenRowOf(6), ScreenColumnOf(3)) +
        ClickCell(ScreenRowOf(8), ScreenColumnOf(15)) + ClickCell(ScreenRowOf(3), ScreenColumnOf(20)) + "key f10");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(optionA.selected, 2);
    EXPECT_EQ(check.checked, 1);
    EXPECT_EQ(iconA.selected, 2);
}

TEST_F(DialogTest, DraggedByItsTitleTheDialogWorksAtItsNewPlace) {
    ui::AddRadioGroup(1, optionA);
    ui::AddStandardButtons();
    // Title row 5 from column 30 to row 8, column 32: the window moves to top 8, left 12.
    auto cellX = [](int column) { return std::to_string(column * 8 + 4); };
    auto cellY = [](int row) { return std::to_string(row * 14 + 7); };
    std::string drag = "drag " + cellX(30) + " " + cellY(5) + " " + cellX(32) + " " + cellY(8) + "\n";
    // Worked out from top 8 and left 12, since ScreenRowOf and ScreenColumnOf know only the old
    // place. Window row 4, column 4 is the marker of optionB; window row 10, column 7 is inside
    // the OK button.
    Run(drag + ClickCell(8 + 3, 12 + 3) + ClickCell(8 + 9, 12 + 6));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(InputState.keyCode, ui::kKeyF10);
    EXPECT_EQ(optionB.row, 4);
    EXPECT_EQ(optionA.selected, 2) << "the option's marker is hit at the new place";
    EXPECT_EQ(ui::WindowStack.level, 1);
}

TEST_F(DialogTest, ClickIntoAnotherTextFieldMovesTheFocus) {
    ui::AddTextField(1, fieldA);
    ui::AddTextField(2, fieldB);
    ui::AddStandardButtons();
    Run("type 4\n" + ClickCell(ScreenRowOf(5), ScreenColumnOf(27)) + "type 9\n" +
        ClickCell(ScreenRowOf(10), ScreenColumnOf(6)));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(InputState.keyCode, ui::kKeyF10);
    EXPECT_EQ(fieldA.text, "4");
    EXPECT_EQ(fieldB.text, "9");
}

// ---- the line editor ------------------------------------------------------------------------

class LineEditTest : public ToolkitScreen {
protected:
    void SetUp() override {
        ToolkitScreen::SetUp();
        // LineEdit takes its row and column in cells of the current window, so one has to be open
        // first.
        ui::OpenWindow(kTop, kLeft, kHeight, kWidth, 4, false, false, true, false, false);
    }
    void TearDown() override {
        ui::CloseWindow();
        ToolkitScreen::TearDown();
    }
};

TEST_F(LineEditTest, MasksInsertModeAndEditingKeys) {
    struct Case {
        const char* name;
        const char* text;
        int length;
        const char* mask;
        int cursor;
        const char* keys;
        const char* result;
    };
    // The mask has one letter per position: n takes digits, point and minus, b letters, a letters
    // and digits, s symbols, and r marks a fixed position. A refused character leaves the cursor
    // where it is, so "1a2b" under nnbb gives "12b". In "  .  " the 1 goes to position 1, the
    // point jumps to position 4 and the 5 goes there; the trailing blank is cut off, leaving "1
    // .5".
    const Case cases[] = {
        {"numeric mask drops letters", "", 6, "nnnnnn", 1, "type a1b2.-", "12.-"},
        {"letter mask drops digits", "", 6, "bbbbbb", 1, "type a1Bä", "aBä"},
        {"alphanumeric takes both", "", 6, "aaaaaa", 1, "type a1!", "a1"},
        {"symbols only", "", 6, "ssssss", 1, "type a#(", "#("},
        {"mask per position", "", 4, "nnbb", 1, "type 1a2b", "12b"},
        {"insert pushes the rest right", "abc", 5, "", 1, "type x", "xabc"},
        {"insert drops the last character", "abcde", 5, "", 1, "type x", "xabcd"},
        {"Ins switches to overwrite", "abc", 5, "", 1, "key ins\ntype x", "xbc"},
        {"F5 switches too", "abc", 5, "", 1, "key f5\ntype xy", "xyc"},
        {"Del closes the gap", "abc", 5, "", 2, "key del", "ac"},
        {"Backspace deletes before the cursor", "abc", 5, "", 1, "key end\nkey backspace", "ab"},
        {"Backspace on the last character deletes it", "abcde", 5, "", 5, "key backspace", "abcd"},
        {"Backspace at the start does nothing", "abc", 5, "", 1, "key backspace", "abc"},
        {"typing stops at the end", "", 3, "", 1, "type abcd", "abc"},
        {"fixed positions are skipped", " . ", 3, "nrn", 1, "type 12", "1.2"},
        {"the fixed character jumps behind it", "  .  ", 5, "nnrnn", 1, "type 1.5", "1 .5"},
        {"fixed positions mean overwrite", "12.34", 5, "nnrnn", 1, "type 9", "92.34"},
        {"Left skips fixed positions", "12.34", 5, "nnrnn", 4, "key left\ntype 7", "17.34"},
        {"length 0 takes the text's own", "abc", 0, "", 1, "key ins\ntype xyzw", "xyz"},
        {"trailing underscores go", "ab__", 4, "", 1, "key home", "ab"},
    };
    for (const Case& c : cases) {
        Script(std::string(c.keys) + "\nkey enter");
        std::string text = c.text;
        ui::LineEdit(3, 5, c.cursor, c.length, text, c.mask, ui::kStylePlain);
        EXPECT_TRUE(Finished()) << c.name;
        EXPECT_EQ(InputState.keyCode, ui::kKeyEnter) << c.name;
        // The edited text is CP437 with one byte per character, while the expected results are
        // UTF-8, where the ä of "aBä" takes two bytes.
        EXPECT_EQ(text, platform::Utf8ToCp437(c.result)) << c.name;
    }
}

TEST_F(LineEditTest, EndingKeysAndHandingBackExtendedKeys) {
    // Keys with a code of their own leave pendingKeys empty. Other extended keys end the editor as
    // kKeyOtherExtended and put their second byte back, so that the caller can still find out
    // which key it was.
    struct Case {
        const char* key;
        uint8_t keyCode;
        const char* pending;
    };
    // clang-format off
    const Case cases[] = {
        {"esc", ui::kKeyEsc, ""},       {"f4", ui::kKeyF4, ""},     {"f10", ui::kKeyF10, ""},
        {"up", ui::kKeyUp, ""},         {"down", ui::kKeyDown, ""}, {"pgup", ui::kKeyPgUp, ""},
        {"pgdn", ui::kKeyPgDn, ""},     {"alt+o", ui::kKeyOtherExtended, "\x18"},
        {"f3", ui::kKeyOtherExtended, "\x3d"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Script(std::string("key ") + c.key);
        std::string text = "abc";
        ui::LineEdit(3, 5, 1, 6, text, "", ui::kStylePlain);
        EXPECT_TRUE(Finished()) << c.key;
        EXPECT_EQ(InputState.keyCode, c.keyCode) << c.key;
        EXPECT_EQ(InputState.pendingKeys, c.pending) << c.key;
        InputState.pendingKeys.clear();
    }
}

TEST_F(LineEditTest, ClickMovesTheCursorInsideAndEndsOutside) {
    // The field starts at window column 5, screen column kLeft + 4.
    Script(ClickCell(ScreenRowOf(3), ScreenColumnOf(7)) + "type X\n" + ClickCell(ScreenRowOf(6), ScreenColumnOf(7)));
    std::string text = "abcdef";
    ui::LineEdit(3, 5, 1, 6, text, "", ui::kStylePlain);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(InputState.keyCode, 0);
    EXPECT_EQ(InputState.buttons, 1);
    EXPECT_EQ(text, "abXcde");
}

TEST_F(LineEditTest, LeavesTheScreenAsDrawnWithoutCursor) {
    std::string text = "abc";
    // The reference picture must already show the text padded to the field's six cells, so that
    // only a trace of the cursor could make a difference.
    ui::DrawCellText(3, 5, ui::PadText(text, 6), 4, ui::kStylePlain);
    const uint8_t* pixels = platform::FrameBuffer();
    std::vector<uint8_t> before(pixels, pixels + platform::FrameWidth() * platform::FrameHeight());
    Script("key right\nkey right\nkey right\nkey enter");
    ui::LineEdit(3, 5, 1, 6, text, "", ui::kStylePlain);
    std::vector<uint8_t> after(pixels, pixels + platform::FrameWidth() * platform::FrameHeight());
    EXPECT_TRUE(before == after);
}

}  // namespace
