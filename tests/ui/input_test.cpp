// Tests of the key reader, character classes, hit tests, pointer shapes and the clock.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/graph.h"
#include "platform/input.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/pointers.h"
#include "ui/screen.h"

namespace {

using ui::InputState;

// Exercises the input layer from the translation of single key codes up to whole reads through the
// keyboard buffer and scripted mouse events. Most tests set fields of the shared InputState, make
// one call, and check both the returned character and the fields left behind. KeyboardTest and
// MouseTest add a test script for the platform layer, and ClockTest opens a graphics screen to
// compare pixels. Hit tests and pointer shapes are checked mostly without a driver, by writing the
// mouse position or reading the remembered shape.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Primitives.PlaceOnScreen = true;
        ui::Primitives.textOffset = 0;
    }
};

// ---- key codes ------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    // The scan code is in the high byte and the character in the low byte. Where the low byte is
    // 0, the scan code is handed on as the character: 0x3B00 gives 0x3B, while 0x1C0D gives 13.
    uint16_t bios;
    uint8_t character;
    // 0 marks a plain character; keys with a meaning of their own have another number, and 38 is
    // shared by extended keys without one.
    uint8_t keyCode;
};

// Control characters are told apart by character, not by scan code: Ctrl+H gives 8 and code 23
// just like Backspace, and Ctrl+M gives the result of Enter. Alt+D yields 32, the same character
// as a space, so a caller needs the key code 38 to tell the two apart.
TEST_F(InputTest, BiosCodesBecomeCharacterAndKeyCode) {
    // clang-format off
    const KeyCase cases[] = {
        {"Esc", 0x011B, 27, 1},          {"F1", 0x3B00, 0x3B, 2},         {"F2", 0x3C00, 0x3C, 3},
        {"F4", 0x3E00, 0x3E, 5},         {"F5", 0x3F00, 0x3F, 6},         {"F9", 0x4300, 0x43, 10},
        {"F10", 0x4400, 0x44, 11},       {"Home", 0x4700, 0x47, 12},      {"End", 0x4F00, 0x4F, 13},
        {"Del", 0x5300, 0x53, 14},       {"Ins", 0x5200, 0x52, 15},       {"PgUp", 0x4900, 0x49, 16},
        {"PgDn", 0x5100, 0x51, 17},      {"Left", 0x4B00, 0x4B, 18},      {"Right", 0x4D00, 0x4D, 19},
        {"Up", 0x4800, 0x48, 20},        {"Down", 0x5000, 0x50, 21},      {"Backspace", 0x0E08, 8, 23},
        {"Enter", 0x1C0D, 13, 24},       {"Ctrl+Enter", 0x1C0A, 10, 25},  {"Ctrl+PgUp", 0x8400, 0x84, 26},
        {"Ctrl+PgDn", 0x7600, 0x76, 27}, {"Ctrl+Home", 0x7700, 0x77, 28}, {"Ctrl+End", 0x7500, 0x75, 29},
        {"Ctrl+Left", 0x7300, 0x73, 30}, {"Ctrl+Right", 0x7400, 0x74, 31}, {"Shift+F1", 0x5400, 0x54, 37},
        {"F3", 0x3D00, 0x3D, 38},        {"F6", 0x4000, 0x40, 38},        {"Alt+D", 0x2000, 32, 38},
        {"Alt+Z", 0x2C00, 0x2C, 38},     {"Alt+1", 0x7800, 0x78, 38},     {"Ctrl+S", 0x1F13, 19, 0},
        {"Ctrl+N", 0x310E, 14, 0},       {"Ctrl+H", 0x2308, 8, 23},       {"Ctrl+J", 0x240A, 10, 25},
        {"Ctrl+M", 0x320D, 13, 24},      {"a", 0x1E61, 'a', 0},           {"umlaut", 0x0084, 0x84, 0},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        ui::KeyEvent key = ui::TranslateKeyCode(c.bios);
        EXPECT_EQ(key.character, c.character) << c.name;
        EXPECT_EQ(key.keyCode, c.keyCode) << c.name;
    }
}

TEST_F(InputTest, HelpKeysAreDiscardedAsIfNothingWasPressed) {
    for (uint16_t bios : {uint16_t{0x3B00}, uint16_t{0x5400}}) {
        // Starting from true proves that TakeKey clears the flag itself and does not merely leave
        // it alone.
        bool dropped = true;
        EXPECT_EQ(ui::TakeKey(ui::kReadAny, bios, dropped), 0);
        EXPECT_EQ(InputState.keyCode, 0);
        EXPECT_FALSE(dropped) << "the reader must not go on to the next key";
    }
}

TEST_F(InputTest, AltDReturnsItsScanCodeWithCode38InEveryMode) {
    // The returned 32 is also the code of a space, which modes 0 to 3 refuse as a typed character;
    // the key code must therefore be looked at before the mode.
    for (int mode = 0; mode <= 4; ++mode) {
        bool dropped = true;
        EXPECT_EQ(ui::TakeKey(mode, 0x2000, dropped), 32) << mode;
        EXPECT_EQ(InputState.keyCode, ui::kKeyOtherExtended);
        EXPECT_FALSE(dropped);
    }
}

TEST_F(InputTest, NumericModeDropsLettersAndOthersButKeepsDigitsAndSigns) {
    struct Typed {
        uint16_t bios;
        bool kept;
    };
    const Typed typed[] = {{0x1E61, false} /* a */, {0x0221, false} /* ! */, {0x0837, true} /* 7 */,
                           {0x342E, true} /* . */,  {0x332C, true} /* , */,  {0x0C2D, true} /* - */};
    for (const Typed& t : typed) {
        bool dropped = false;
        uint8_t c = ui::TakeKey(ui::kReadNumeric, t.bios, dropped);
        EXPECT_EQ(dropped, !t.kept) << t.bios;
        // The expected character is the low byte: 0x0837 gives 0x37, the digit 7. A refused key
        // gives 0 and sets dropped, so that the reader may try the next key.
        EXPECT_EQ(c, t.kept ? (t.bios & 0xFF) : 0) << t.bios;
        EXPECT_EQ(InputState.keyCode, 0);
    }
}

TEST_F(InputTest, KeysWithACodeAreAcceptedInEveryMode) {
    bool dropped = true;
    // Neither character belongs to its mode: 27 is no letter and 0x4B is no digit or sign. The key
    // code alone lets them through, so Esc and the arrows work in restricted fields too.
    EXPECT_EQ(ui::TakeKey(ui::kReadLetters, 0x011B, dropped), 27);
    EXPECT_EQ(InputState.keyCode, ui::kKeyEsc);
    EXPECT_EQ(ui::TakeKey(ui::kReadNumeric, 0x4B00, dropped), 0x4B);
    EXPECT_EQ(InputState.keyCode, ui::kKeyLeft);
    EXPECT_FALSE(dropped);
}

TEST_F(InputTest, UpperCaseConvertsTypedLettersOnly) {
    InputState.upperCase = true;
    bool dropped = false;
    EXPECT_EQ(ui::TakeKey(ui::kReadAny, 0x1E61, dropped), 'A');
    EXPECT_EQ(ui::TakeKey(ui::kReadAny, 0x0084, dropped), 0x84) << "only a..z change";
    // 0x68 is also the code of a small h, but here it comes from the scan code byte, so converting
    // it would turn one extended key into another.
    EXPECT_EQ(ui::TakeKey(ui::kReadAny, 0x6800, dropped), 0x68) << "Alt+F1's scan code is no letter";
    EXPECT_EQ(InputState.keyCode, ui::kKeyOtherExtended);
}

TEST_F(InputTest, ZeroCharacterIsDropped) {
    // The flag starts at false here because this key has to set it; a returned 0 alone would look
    // the same as a discarded help key.
    bool dropped = false;
    EXPECT_EQ(ui::TakeKey(ui::kReadAny, 0x0000, dropped), 0);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(InputState.keyCode, 0);
}

// ---- character classes ------------------------------------------------------------------

TEST_F(InputTest, CharacterClasses) {
    // The table probes the edges of the classes: 127 and 255 fall into class 4, while 128 and 254
    // still count as letters. Space and the exclamation mark are in class 4 and not with the
    // symbols of class 3.
    struct ClassCase {
        uint8_t character;
        int klass;
    };
    // clang-format off
    const ClassCase cases[] = {
        {'A', 0},  {'z', 0},  {128, 0},  {0x84, 0}, {254, 0},  {'0', 1},  {'9', 1},  {'.', 1},
        {',', 1},  {'-', 1},  {'+', 1},  {'"', 3},  {'/', 3},  {'*', 3},  {':', 3},  {'@', 3},
        {'[', 3},  {'_', 3},  {'{', 3},  {'~', 3},  {0, 4},    {13, 4},   {' ', 4},  {'!', 4},
        {'`', 4},  {127, 4},  {255, 4},
    };
    // clang-format on
    for (const ClassCase& c : cases) EXPECT_EQ(ui::CharacterClass(c.character), c.klass) << int(c.character);
}

TEST_F(InputTest, ModeAcceptance) {
    // Rows: mode 0..4; columns: a letter, a digit, a symbol, a space.
    // clang-format off
    const bool expected[5][4] = {
        {true, false, false, false},
        {false, true, false, false},
        {true, true, false, false},
        {false, false, true, false},
        {true, true, true, true},
    };
    // clang-format on
    const uint8_t samples[4] = {'q', '5', '#', ' '};
    // Mode 2 takes what modes 0 and 1 take together, mode 3 takes symbols alone, and mode 4 is the
    // one mode here that lets a space through.
    for (int mode = 0; mode < 5; ++mode)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(ui::ModeAccepts(mode, samples[s]), expected[mode][s]) << mode << " " << samples[s];
}

// ---- pending keys and the polling loop ----------------------------------------------------

TEST_F(InputTest, PendingKeyComesFirstWithoutTouchingKeyCode) {
    ui::PushBackKey('X');
    // Set after the push and before the read, so the later check shows that ReadKey leaves an old
    // key code standing on this path.
    InputState.keyCode = ui::kKeyOtherExtended;
    InputState.upperCase = true;
    EXPECT_EQ(ui::ReadKey(ui::kReadAny), 'X');
    EXPECT_EQ(InputState.keyCode, ui::kKeyOtherExtended);
    EXPECT_TRUE(InputState.pendingKeys.empty());

    // upperCase is still on from above, yet the small letter comes back unchanged; a pushed key is
    // returned just as it was given.
    ui::PushBackKey('x');
    EXPECT_EQ(ui::ReadKey(ui::kReadAny), 'x') << "no upper case on this path";
}

TEST_F(InputTest, PendingKeyTheModeRefusesIsRemovedAndGivesZero) {
    // The refused letter is used up and the read gives 0 at once, without trying the b behind it.
    // A caller must not take that 0 as a sign that the queue is empty.
    InputState.pendingKeys = "ab";
    EXPECT_EQ(ui::ReadKey(ui::kReadNumeric), 0);
    EXPECT_EQ(InputState.pendingKeys, "b");
}

TEST_F(InputTest, PushBackKeyReplacesWhatWasPending) {
    InputState.pendingKeys = "abc";
    // One key is left of three: pushing back overwrites the queue instead of putting the key in
    // front of it.
    ui::PushBackKey(32);
    EXPECT_EQ(InputState.pendingKeys, std::string(1, ' '));
}

TEST_F(InputTest, ReadInputReturnsThePendingKey) {
    ui::PushBackKey('X');
    // Stale values are planted to show that ReadInput clears the button state and key code even
    // when the key comes from the queue, unlike a direct ReadKey.
    InputState.buttons = 3;
    InputState.keyCode = 5;
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 'X');
    EXPECT_EQ(InputState.keyCode, 0);
    EXPECT_EQ(InputState.buttons, 0);
}

TEST_F(InputTest, ReadInputWithoutWaitingAndNothingPendingGivesNothing) {
    InputState.buttons = 1;
    InputState.keyCode = 24;
    // Without waiting, 0 is the answer for no input, and the old key code and buttons are wiped so
    // that a caller cannot act on the previous event again.
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, false), 0);
    EXPECT_EQ(InputState.keyCode, 0);
    EXPECT_EQ(InputState.buttons, 0);
}

// ---- through the keyboard buffer and a script ----------------------------------------------

class KeyboardTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        std::string error;
        // The empty script adds no events, so the keys in these tests are the ones put into the
        // buffer by PutKeyForTest.
        ASSERT_TRUE(platform::StartTestScript("", error)) << error;
    }
    // Keys left over by a failed test are taken out here, or they would be read by the next test.
    void TearDown() override {
        while (platform::KeyPressed()) platform::ReadKeyCode();
    }
};

TEST_F(KeyboardTest, NumericReadSkipsRefusedKeysThatAreWaiting) {
    // Two of the six codes, the letter and the exclamation mark, are refused in numeric mode. A
    // single read must step over both and return the 7, so four reads empty the whole buffer.
    for (uint16_t code : std::initializer_list<uint16_t>{0x1E61, 0x0221, 0x0837, 0x342E, 0x332C, 0x0C2D})
        platform::PutKeyForTest(code);
    std::string read;
    for (int i = 0; i < 4; ++i) read += static_cast<char>(ui::ReadInput(ui::kReadNumeric, false));
    EXPECT_EQ(read, "7.,-");
    EXPECT_EQ(ui::ReadInput(ui::kReadNumeric, false), 0);
    EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(KeyboardTest, RefusedKeyWithNothingBehindItGivesNothingAtOnce) {
    // The refused key is removed even though the read returns nothing; left in the buffer, it
    // would be met again by each later read in this mode.
    platform::PutKeyForTest(0x1E61);
    EXPECT_EQ(ui::ReadInput(ui::kReadNumeric, false), 0);
    EXPECT_EQ(InputState.keyCode, 0);
    EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(KeyboardTest, PendingKeyBeforeTheKeyboard) {
    // The typed key enters first and still comes out second, since the pushed key has priority
    // over the keyboard buffer.
    platform::PutKeyForTest(0x1559);  // Y
    ui::PushBackKey('X');
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 'X');
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 'Y');
}

TEST_F(KeyboardTest, AltDAndEnterThroughTheReader) {
    // Each key is put in and read before the next one, because InputState.keyCode holds the code
    // of the latest read alone.
    platform::PutKeyForTest(0x2000);
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 32);
    EXPECT_EQ(InputState.keyCode, ui::kKeyOtherExtended);
    platform::PutKeyForTest(0x1C0D);
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 13);
    EXPECT_EQ(InputState.keyCode, ui::kKeyEnter);
    platform::PutKeyForTest(0x1C0A);
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 10);
    EXPECT_EQ(InputState.keyCode, ui::kKeyCtrlEnter);
}

TEST_F(KeyboardTest, F1GivesNothingAndIsConsumed) {
    platform::PutKeyForTest(0x3B00);
    // The read does not wait, so F1 shows up as 0; the buffer check then proves that the key was
    // taken out and not just ignored.
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, false), 0);
    EXPECT_EQ(InputState.keyCode, 0);
    EXPECT_FALSE(platform::KeyPressed());
}

class MouseTest : public InputTest {
protected:
    // The script has to be running and the driver marked as present before ResetMouse looks for a
    // mouse. The grid gives the cell size by which pixel positions become rows and columns, here
    // for a screen of 640 by 480. A failed assertion leaves this helper but not the test that
    // called it.
    void Start(const std::string& script) {
        std::string error;
        ASSERT_TRUE(platform::StartTestScript(script, error)) << error;
        platform::SetMouseDriverPresent(true);
        ui::ScreenGrid = ui::ComputeScreenGrid(9, 2, 639, 479);
        ASSERT_TRUE(ui::ResetMouse());
    }
};

TEST_F(MouseTest, PressIsReportedInCells) {
    Start("move 100 200\npress\n");
    // A button press ends the wait just as a key does, but the returned character is 0; callers
    // have to look at InputState.buttons to tell what happened.
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 0);
    EXPECT_EQ(InputState.buttons, 1);
    EXPECT_EQ(InputState.mouseRow, 200 / 14);
    EXPECT_EQ(InputState.mouseColumn, 100 / 8);
    // With extents of 0 the block is the single cell at row 14, column 12, which comes from 200 /
    // 14 and 100 / 8 rounded down.
    EXPECT_TRUE(ui::MouseIn(14, 12, 0, 0));
}

TEST_F(MouseTest, WaitForReleaseWaitsForTheButtons) {
    Start("press right\nwait 50\nrelease right\n");
    ui::ReadInput(ui::kReadAny, true);
    EXPECT_EQ(InputState.buttons, 2);
    // The time is taken once the press has been reported, so the difference measures the wait for
    // the release. The script holds the button for 50 ms, and the limit of 40 leaves some slack
    // for the clock.
    uint32_t pressed = platform::Milliseconds();
    ui::WaitForRelease();
    EXPECT_EQ(InputState.buttons, 0);
    EXPECT_GE(platform::Milliseconds() - pressed, 40u);
}

TEST_F(MouseTest, PointerShapeReachesTheDriver) {
    Start("");
    ui::SetHourglassPointer();
    platform::PointerState pointer = platform::CurrentPointer();
    EXPECT_EQ(pointer.hotX, 7);
    EXPECT_EQ(pointer.hotY, 7);
    // Entries 0 to 15 hold the screen mask and 16 to 31 the pointer mask, so entry 20 is row 4 of
    // the second half.
    EXPECT_EQ(pointer.masks[20], ui::kHourglassPointer.masks[20]);
    ui::ShowPointer();
    EXPECT_TRUE(platform::CurrentPointer().visible);
    ui::HidePointer();
    EXPECT_FALSE(platform::CurrentPointer().visible);
}

TEST_F(MouseTest, WithoutMouseInUseOnlyRangesAndSpeedAreSent) {
    Start("");
    // Set after Start, so the driver is present and could be reached; what keeps calls from it is
    // this flag.
    InputState.mouseInUse = false;
    ui::SetHorizontalRange(10, 20);
    ui::SetVerticalRange(30, 40);
    platform::PointerState pointer = platform::CurrentPointer();
    // The pointer lay beyond both ranges, so it lands on their upper ends, 20 and 40. That shows
    // the ranges were sent although the mouse is not in use.
    EXPECT_EQ(pointer.x, 20) << "the driver clamped the pointer into the new range";
    EXPECT_EQ(pointer.y, 40);
    ui::ShowPointer();
    EXPECT_FALSE(platform::CurrentPointer().visible);
    ui::SetHandPointer();
    // 5 is the hot spot column of the hand, so any other value shows that the shape was not passed
    // to the driver.
    EXPECT_NE(platform::CurrentPointer().hotX, 5);
}

// ---- without a mouse -------------------------------------------------------------------------

TEST_F(InputTest, WithoutMouseButtonsStayZeroAndPositionIsKept) {
    InputState.mouseInUse = false;
    // The buttons start at 7 so that a 0 afterwards must have been written, while the position
    // variables must keep the values given here.
    int buttons = 7, row = 3, column = 4, x = 100, y = 200;
    ui::ReadMouse(buttons, row, column);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 4);
    buttons = 7;
    ui::ReadMousePixels(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    ui::WaitForRelease();
    EXPECT_EQ(InputState.buttons, 0);
}

TEST_F(InputTest, WithoutMouseEveryHitTestIsFalse) {
    InputState.mouseInUse = false;
    InputState.buttons = 1;
    InputState.mouseRow = 5;
    InputState.mouseColumn = 12;
    // Row 5, column 12 lies in the close box of this window and in both blocks asked for, so those
    // tests would succeed if the flag were not looked at first.
    ui::CurrentWindow = {5, 10, 8, 20};
    EXPECT_FALSE(ui::MouseIn(0, 0, 100, 100));
    EXPECT_FALSE(ui::MouseInWindow(1, 1, 10, 10));
    EXPECT_FALSE(ui::InTitleBar());
    EXPECT_FALSE(ui::InCloseBox());
    EXPECT_FALSE(ui::InResizeCorner());
    EXPECT_FALSE(ui::InVerticalScrollColumn());
}

TEST_F(InputTest, PointerShapeIsRememberedWithoutMouse) {
    InputState.mouseInUse = false;
    ui::SetHandPointer();
    EXPECT_EQ(ui::CurrentPointerShape().hotX, 5);
    EXPECT_EQ(ui::CurrentPointerShape().masks, ui::kHandPointer.masks);
    uint16_t masks[32];
    // Each row gets a different value, so a shifted or swapped row would show; entry 31 becomes 31
    // * 257 = 7967.
    for (int i = 0; i < 32; ++i) masks[i] = static_cast<uint16_t>(i * 257);
    ui::SetPointerShape(8, 7, masks);
    EXPECT_EQ(ui::CurrentPointerShape().hotX, 8);
    EXPECT_EQ(ui::CurrentPointerShape().hotY, 7);
    EXPECT_EQ(ui::CurrentPointerShape().masks[31], 31 * 257);
    ui::SetArrowPointer();
    EXPECT_EQ(ui::CurrentPointerShape().masks, ui::kArrowPointer.masks);
}

// ---- hit tests ----------------------------------------------------------------------------------

TEST_F(InputTest, MouseInIncludesBothBounds) {
    InputState.mouseInUse = true;
    struct Case {
        int row, column;
        bool inside;
    };
    // Block rows 3..5, columns 10..14.
    const Case cases[] = {{3, 10, true},  {5, 14, true}, {4, 12, true}, {2, 12, false},
                          {6, 12, false}, {4, 9, false}, {4, 15, false}};
    for (const Case& c : cases) {
        InputState.mouseRow = static_cast<uint16_t>(c.row);
        InputState.mouseColumn = static_cast<uint16_t>(c.column);
        // The last two arguments are extents added to the first cell, not counts: 3 and 2 give
        // rows 3 to 5, three rows in all.
        EXPECT_EQ(ui::MouseIn(3, 10, 2, 4), c.inside) << c.row << "," << c.column;
    }
}

TEST_F(InputTest, MouseInWindowCountsFromTheWindowCorner) {
    InputState.mouseInUse = true;
    ui::CurrentWindow = {6, 21, 10, 30};
    InputState.mouseRow = 6;
    InputState.mouseColumn = 21;
    // Window cells count from 1, so cell (1, 1) is the corner itself at screen row 6, column 21.
    // MouseIn takes screen cells, and the same numbers there miss the pointer.
    EXPECT_TRUE(ui::MouseInWindow(1, 1, 0, 0));
    EXPECT_FALSE(ui::MouseInWindow(2, 1, 0, 0));
    EXPECT_FALSE(ui::MouseIn(1, 1, 0, 0));
}

TEST_F(InputTest, WindowPartsOfTheCurrentWindow) {
    InputState.mouseInUse = true;
    ui::CurrentWindow = {5, 10, 8, 20};  // rows 5..12, columns 10..29
    struct Case {
        int row, column;
        bool title, close, corner, scroll;
    };
    // The resize corner overlaps the scroll column, so a caller that tests both must ask for the
    // corner first if the corner is to win. Column 13 of the top row belongs to neither the close
    // box nor the title bar.
    const Case cases[] = {
        {5, 14, true, false, false, false},   // title bar starts at left + 4
        {5, 29, true, false, false, false},   // ... ends at left + width - 1
        {5, 13, false, false, false, false},  // between close box and title
        {5, 10, false, true, false, false},   // close box left + 0 .. 2
        {5, 12, false, true, false, false},
        {12, 28, false, false, true, true},  // resize corner, also in the scroll column
        {12, 29, false, false, true, true},
        {12, 27, false, false, false, true},
        {6, 27, false, false, false, true},  // scroll column rows top + 1 .. top + height - 1
        {6, 26, false, false, false, false},
        {13, 28, false, false, false, false},
    };
    for (const Case& c : cases) {
        InputState.mouseRow = static_cast<uint16_t>(c.row);
        InputState.mouseColumn = static_cast<uint16_t>(c.column);
        InputState.buttons = 1;
        EXPECT_EQ(ui::InTitleBar(), c.title) << c.row << "," << c.column;
        EXPECT_EQ(ui::InCloseBox(), c.close) << c.row << "," << c.column;
        EXPECT_EQ(ui::InResizeCorner(), c.corner) << c.row << "," << c.column;
        EXPECT_EQ(ui::InVerticalScrollColumn(), c.scroll) << c.row << "," << c.column;
        // With the other button held, the same cells must hit nothing, so these four tests check
        // the button as well as the position.
        InputState.buttons = 2;
        EXPECT_FALSE(ui::InTitleBar() || ui::InCloseBox() || ui::InResizeCorner() || ui::InVerticalScrollColumn());
    }
}

// ---- pointer shapes ---------------------------------------------------------------------------

bool Visible(const ui::PointerShape& shape, int x, int y) {
    // The leftmost pixel is the highest bit: x = 0 gives 0x8000 and x = 15 gives 0x0001.
    auto bit = static_cast<uint16_t>(0x8000u >> x);
    bool screen = shape.masks[static_cast<std::size_t>(y)] & bit;
    bool pointer = shape.masks[static_cast<std::size_t>(y + 16)] & bit;
    // A clear screen bit replaces the background and a set pointer bit changes it. Only a set
    // screen bit with a clear pointer bit leaves the background as it was, so that combination is
    // the transparent one.
    return !screen || pointer;
}

TEST_F(InputTest, PointerPictureBecomesDriverMasks) {
    ui::PointerPicture picture{};
    for (auto& row : picture) row = "................";
    // The four marks cover all combinations of the two masks. In the screen mask they give 1001
    // and in the pointer mask 1100; with twelve dots behind them, the results are 0x9FFF and
    // 0xC000.
    picture[0] = "o#-.............";
    picture[15] = "...............#";
    ui::PointerShape shape = ui::PointerFromPicture(2, 3, picture);
    EXPECT_EQ(shape.hotX, 2);
    EXPECT_EQ(shape.hotY, 3);
    EXPECT_EQ(shape.masks[0], 0x9FFF);   // screen: o and . keep the screen
    EXPECT_EQ(shape.masks[16], 0xC000);  // pointer: o and # set
    EXPECT_EQ(shape.masks[15], 0xFFFE);
    EXPECT_EQ(shape.masks[31], 0x0001);
    EXPECT_EQ(shape.masks[1], 0xFFFF);
    EXPECT_EQ(shape.masks[17], 0x0000);
}

TEST_F(InputTest, PointerHotSpotsLieOnTheShape) {
    struct Case {
        const ui::PointerShape* shape;
        int hotX, hotY;
    };
    const Case cases[] = {{&ui::kArrowPointer, 0, 0}, {&ui::kHandPointer, 5, 0}, {&ui::kHourglassPointer, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape->hotX, c.hotX);
        EXPECT_EQ(c.shape->hotY, c.hotY);
        // A hot spot on a transparent pixel would make clicks land beside the picture the user
        // sees.
        EXPECT_TRUE(Visible(*c.shape, c.hotX, c.hotY));
        int visible = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) visible += Visible(*c.shape, x, y);
        // The limits are loose on purpose of the test: more than 30 pixels rules out a nearly
        // empty shape, and fewer than 256 a square filled to its last pixel.
        EXPECT_GT(visible, 30);
        EXPECT_LT(visible, 256);
    }
}

// ---- the clock --------------------------------------------------------------------------------

TEST_F(InputTest, ClockText) {
    // The hour is padded with a space and the minute with a zero, so the text has the same length
    // at any time and a new one covers the old. The escape ends at the space after it, so the
    // digits of the hour are not drawn into it.
    EXPECT_EQ(ui::ClockText(9, 5), "\x09  9:05");
    EXPECT_EQ(ui::ClockText(14, 30), "\x09 14:30");
    EXPECT_EQ(ui::ClockText(0, 0), "\x09  0:00");
    EXPECT_EQ(ui::ClockText(23, 59), "\x09 23:59");
}

class ClockTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        platform::InitGraph(platform::kAdapterVga, 2, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        ui::ScreenGrid = ui::ComputeScreenGrid(9, 2, platform::GetMaxX(), platform::GetMaxY());
        // Even entries get 15 and odd ones 7, so the table holds two different colours for
        // whatever the clock draws.
        for (int i = 0; i < 22; ++i) ui::InterfaceColourTable[i] = static_cast<uint8_t>(i % 2 ? 7 : 15);
    }
    void TearDown() override { platform::CloseGraph(); }
    static std::vector<uint8_t> Screen() {
        const uint8_t* fb = platform::FrameBuffer();
        // The pixels are copied because later drawing changes the frame buffer, and a test
        // compares states from before and after.
        return {fb, fb + platform::FrameWidth() * platform::FrameHeight()};
    }
};

TEST_F(ClockTest, SetClockDrawsAtOnceAndCountsAMinute) {
    std::vector<uint8_t> before = Screen();
    // Starting at 4 shows that SetClock adds one to the counter and does not set it to a fixed
    // value.
    InputState.AutosaveMinutes = 4;
    ui::SetClock(1, 20);
    EXPECT_TRUE(InputState.clockShown);
    EXPECT_EQ(InputState.AutosaveMinutes, 5);
    EXPECT_NE(Screen(), before);
    EXPECT_EQ(InputState.lastMinute, InputState.minute);

    ui::UpdateClock();  // same minute: nothing drawn, nothing counted
    EXPECT_EQ(InputState.AutosaveMinutes, 5);

    // A last minute that differs from the current one makes the next update see a change without
    // waiting; the remainder keeps it in range, so 59 becomes 0.
    InputState.lastMinute = static_cast<uint16_t>((InputState.minute + 1) % 60);
    ui::UpdateClock();
    EXPECT_EQ(InputState.AutosaveMinutes, 6);

    ui::ClockOff();
    // The same forced change as before now has no effect, so the autosave count stands still while
    // the clock is off.
    InputState.lastMinute = static_cast<uint16_t>((InputState.minute + 1) % 60);
    ui::UpdateClock();
    EXPECT_EQ(InputState.AutosaveMinutes, 6);
}

TEST_F(ClockTest, ClockIsDrawnInScreenCellsWithoutOffsetAndLeavesPlacementAlone) {
    // Window placement, a window away from the corner and a text offset of 3 would each move the
    // clock if it followed them. Their values are checked again after the call, since other
    // drawing depends on them.
    ui::Primitives.PlaceOnScreen = false;
    ui::CurrentWindow = {10, 30, 5, 20};
    ui::Primitives.textOffset = 3;
    ui::SetClock(1, 20);
    std::vector<uint8_t> drawn = Screen();
    EXPECT_FALSE(ui::Primitives.PlaceOnScreen);
    EXPECT_EQ(ui::Primitives.textOffset, 3);

    platform::ClearDevice();
    ui::Primitives.PlaceOnScreen = true;
    ui::Primitives.textOffset = 0;
    // The expected picture is drawn on a cleared screen with neutral settings. The time comes from
    // InputState, where the clock left it, so both pictures show the same minute even if a new one
    // has begun.
    ui::DrawCellText(1, 20, ui::ClockText(InputState.hour, InputState.minute), 5, 0);
    EXPECT_EQ(drawn, Screen());
}

}  // namespace
