// Mouse, keyboard and event input: the shared input state, the key reader, hit tests, pointer and clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/pointers.h"

namespace ui {

// ---- the shared input state ---------------------------------------------------------

struct InputStateRecord {
    uint16_t buttons = 0;      // buttons held at the last poll: 0 none, 1 left, 2 right, 3 both
    uint16_t mouseRow = 0;     // pointer cell: pixel y div ScreenGrid.cellHeight
    uint16_t mouseColumn = 0;  // pointer cell: pixel x div ScreenGrid.cellWidth
    uint8_t keyCode = 0;       // special key read last (kKey...); 0 for an ordinary character
    std::string pendingKeys;   // keys put back, read before the keyboard (up to 80)
    bool upperCase = false;    // typed letters are returned in upper case
    bool clockShown = false;   // the on-screen clock is on ...
    uint16_t clockRow = 0;     // ... at this screen cell
    uint16_t clockColumn = 0;
    uint16_t lastMinute = 0;               // minute of the last clock drawing
    uint16_t AutosaveMinutes = 0;          // +1 at every clock drawing; read and reset by the main loop
    bool mouseInUse = false;               // a mouse driver answered the reset
    int hour = 0, minute = 0, second = 0;  // time of day read last by the clock
    int wheelRows = 0;                     // wheel notches during the last ReadInput: > 0 down (towards the user)
    int wheelColumns = 0;                  // ... sideways (Shift+wheel): > 0 right
};
extern InputStateRecord InputState;

// Start-up values: no pending keys, key code 0, no button, clock read and off.
void ResetInputState();

// ---- key codes -------------------------------------------------------------------------

constexpr uint8_t kKeyEsc = 1;
constexpr uint8_t kKeyF1 = 2;
constexpr uint8_t kKeyF2 = 3;
constexpr uint8_t kKeyF4 = 5;
constexpr uint8_t kKeyF5 = 6;
constexpr uint8_t kKeyF9 = 10;
constexpr uint8_t kKeyF10 = 11;
constexpr uint8_t kKeyHome = 12;
constexpr uint8_t kKeyEnd = 13;
constexpr uint8_t kKeyDel = 14;
constexpr uint8_t kKeyIns = 15;
constexpr uint8_t kKeyPgUp = 16;
constexpr uint8_t kKeyPgDn = 17;
constexpr uint8_t kKeyLeft = 18;
constexpr uint8_t kKeyRight = 19;
constexpr uint8_t kKeyUp = 20;
constexpr uint8_t kKeyDown = 21;
constexpr uint8_t kKeyBackspace = 23;
constexpr uint8_t kKeyEnter = 24;
constexpr uint8_t kKeyCtrlEnter = 25;
constexpr uint8_t kKeyCtrlPgUp = 26;
constexpr uint8_t kKeyCtrlPgDn = 27;
constexpr uint8_t kKeyCtrlHome = 28;
constexpr uint8_t kKeyCtrlEnd = 29;
constexpr uint8_t kKeyCtrlLeft = 30;
constexpr uint8_t kKeyCtrlRight = 31;
constexpr uint8_t kKeyShiftF1 = 37;
constexpr uint8_t kKeyOtherExtended = 38;      // F3, F6..F8, Alt+letter, ...: the scan code is the character
constexpr uint8_t kKeyAltBackspace = 39;       // undo (its character 0x0E is no ^N)
constexpr uint8_t kKeyShiftAltBackspace = 40;  // redo

// Extended keys (character 0 from the keyboard) that have a key code of their own.
struct ExtendedKey {
    uint8_t scanCode;
    uint8_t keyCode;
};
constexpr auto kExtendedKeys = std::to_array<ExtendedKey>({
    {0x3B, kKeyF1},
    {0x3C, kKeyF2},
    {0x3E, kKeyF4},
    {0x3F, kKeyF5},
    {0x43, kKeyF9},
    {0x44, kKeyF10},
    {0x47, kKeyHome},
    {0x4F, kKeyEnd},
    {0x53, kKeyDel},
    {0x52, kKeyIns},
    {0x49, kKeyPgUp},
    {0x51, kKeyPgDn},
    {0x4B, kKeyLeft},
    {0x4D, kKeyRight},
    {0x48, kKeyUp},
    {0x50, kKeyDown},
    {0x84, kKeyCtrlPgUp},
    {0x76, kKeyCtrlPgDn},
    {0x77, kKeyCtrlHome},
    {0x75, kKeyCtrlEnd},
    {0x73, kKeyCtrlLeft},
    {0x74, kKeyCtrlRight},
    {0x54, kKeyShiftF1},
    {0x0E, kKeyAltBackspace},
    {0xA7, kKeyShiftAltBackspace},  // platform/keyboard.h: kShiftAltBackspaceCode
});
static_assert(kExtendedKeys.size() == 25);

// Ordinary characters that carry a key code (so Ctrl+H, Ctrl+J and Ctrl+M,
// which are these characters, carry the codes of Backspace, Ctrl+Enter, Enter).
struct CodedCharacter {
    uint8_t character;
    uint8_t keyCode;
};
constexpr auto kCodedCharacters = std::to_array<CodedCharacter>({
    {27, kKeyEsc},
    {8, kKeyBackspace},
    {13, kKeyEnter},
    {10, kKeyCtrlEnter},
});
static_assert(kCodedCharacters.size() == 4);

// One key as the reader sees it: the character returned and its key code.
struct KeyEvent {
    uint8_t character;
    uint8_t keyCode;
};
// A keyboard BIOS code (scan * 256 + character) as character and key code:
// extended keys return their scan code as the character.
KeyEvent TranslateKeyCode(uint16_t biosCode);

// ---- character classes and read modes -------------------------------------------------

constexpr int kClassLetters = 0;  // A-Z, a-z, 128-254
constexpr int kClassNumeric = 1;  // 0-9 . , - +
constexpr int kClassSymbols = 3;  // 22h-2Fh except numeric, 3Ah-40h, 5Bh-5Fh, 7Bh-7Eh
constexpr int kClassOthers = 4;   // control characters, space, !, 7Fh, 255, ...
int CharacterClass(uint8_t character);

constexpr int kReadLetters = 0;
constexpr int kReadNumeric = 1;
constexpr int kReadAlphanumeric = 2;  // letters or numeric
constexpr int kReadSymbols = 3;
constexpr int kReadAny = 4;  // main loop, menus and dialogs
bool ModeAccepts(int mode, uint8_t character);

// ---- reading input ------------------------------------------------------------------

// Polls mouse and keyboard (and the clock) until a key code, a button or a
// character arrives, or only once when wait is false. Returns the character
// (0 for none); keyCode, buttons and the pointer cell stay in InputState.
uint8_t ReadInput(int mode, bool wait);
// One key: pendingKeys first (no key code, no upper case), else the keyboard.
// Returns 0 when the key is dropped or is F1/Shift+F1.
uint8_t ReadKey(int mode);
// The keyboard half of ReadKey for one BIOS code: sets keyCode and returns
// the character; dropped is true when the key is to be skipped for the next.
uint8_t TakeKey(int mode, uint16_t biosCode, bool& dropped);
// pendingKeys := that one character (an input field hands a key back to its dialog).
void PushBackKey(uint8_t character);
// Polls until no button is held; buttons := 0.
void WaitForRelease();

// ---- help ----------------------------------------------------------------------------

// Where the user is, for the help key: the toolkit selects the place while
// a menu, box or dialog runs and puts the one before back when it ends.
enum class HelpPlace : uint8_t {
    None,     // the help key does nothing here (the text entry window)
    General,  // the main screen
    MenuBar,
    PullDown,
    InfoBox,      // an information box with "  OK  "
    QuestionBox,  // a choice box: a message with buttons
    WarningBox,   // "ACHTUNG!"
    Dialog,       // a dialog or a list choice box
    FileSelector,
};
extern HelpPlace CurrentHelpPlace;
// Selects place and returns the one it replaces (to be handed back to
// RestoreHelpPlace when the menu, box or dialog ends).
HelpPlace SelectHelpPlace(HelpPlace place);
void RestoreHelpPlace(HelpPlace previous);
// Called by the key reader for F1 and Shift+F1, with the current place
// (never for HelpPlace::None); the key itself is dropped as before. The
// program installs it; while it is null the help keys do nothing. A hook,
// because the help viewer (dialogs/) and its topics lie above the toolkit
// whose key reader sees F1.
extern void (*HelpKeyHook)(HelpPlace place);

// ---- hit tests (false without a mouse) -------------------------------------------------

// mouseRow in [row, row + height] and mouseColumn in [column, column + width], screen cells.
bool MouseIn(int row, int column, int height, int width);
// The same in cells of CurrentWindow.
bool MouseInWindow(int row, int column, int height, int width);
// Parts of CurrentWindow, each true only with the pointer inside and buttons = 1.
bool InTitleBar();
bool InCloseBox();
bool InResizeCorner();
bool InVerticalScrollColumn();

// ---- mouse services (nothing happens without a mouse, except ranges and speed) ------------

// Resets the driver; sets InputState.mouseInUse from its answer.
bool ResetMouse();
void ShowPointer();
void HidePointer();
// Buttons and the pointer cell (pixels divided by the cell size); without a
// mouse buttons 0 and the position untouched.
void ReadMouse(int& buttons, int& row, int& column);
// The same in device pixels.
void ReadMousePixels(int& buttons, int& x, int& y);
// Only where the pointer is, in device pixels (position untouched without
// a mouse): presses and releases not yet read stay for the next ReadMouse.
void ReadMousePosition(int& x, int& y);
// ReadMouse into InputState.
void PollMouse();
// Sets the pointer; the shape set last is remembered, with or without a mouse.
void SetPointerShape(int hotX, int hotY, const uint16_t masks[32]);
void SetPointerShape(const PointerShape& shape);
const PointerShape& CurrentPointerShape();
void SetArrowPointer();
void SetHandPointer();
void SetHourglassPointer();
void SetHorizontalRange(int minX, int maxX);
void SetVerticalRange(int minY, int maxY);
// Mickeys per 8 pixels.
void SetMouseSpeed(int horizontal, int vertical);

struct MouseSpeed {
    uint8_t horizontal;
    uint8_t vertical;
};
// Steps 1 (fastest) .. 5.
constexpr auto kMouseSpeedTable = std::to_array<MouseSpeed>({
    {2, 4},
    {4, 8},
    {6, 12},
    {10, 20},
    {12, 24},
});
static_assert(kMouseSpeedTable.size() == 5);
// SetMouseSpeed from the table; a step outside 1..5 counts as 3.
void SetMouseSpeedStep(int step);

// ---- the clock ---------------------------------------------------------------------

// Clock on at that screen cell, drawn at once.
void SetClock(int row, int column);
void ClockOff();
// Reads the time; redraws the clock when it is on and the minute changed.
void UpdateClock();
// The clock's text: glyph 9, a space, the hours in two places, ":", two-digit minutes.
std::string ClockText(int hour, int minute);

}  // namespace ui
