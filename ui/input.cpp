// Mouse, keyboard and event input: the key reader, the polling loop, hit tests, mouse services and the clock.
#include "ui/input.h"

#include <algorithm>

#include "platform/input.h"
#include "ui/draw.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace ui {

// Turns the platform's mouse, key, wheel and time calls into one shared record, InputState, which
// readers and hit tests consult. ReadInput drives the cycle: it polls the mouse and wheel, passes
// a waiting key through ReadKey, TakeKey and TranslateKeyCode, then lets UpdateClock redraw the
// time. Characters are returned, while key code, buttons and pointer cell stay in InputState until
// the next poll. The hit tests read that stored cell, so they are only as fresh as the last
// PollMouse. ResetMouse has to succeed before mouse reads deliver anything, since mouseInUse gates
// them.
InputStateRecord InputState;

namespace {

PointerShape currentPointer = kArrowPointer;

void ReadClock() {
    platform::TimeOfDay now = platform::GetTime();
    InputState.hour = now.hour;
    InputState.minute = now.minute;
    InputState.second = now.second;
}

// The clock is always drawn in screen cells without text offset, whatever
// the caller has set; the caller's placement is given back afterwards.
void DrawClock() {
    bool savedPlacement = Primitives.PlaceOnScreen;
    int savedOffset = Primitives.textOffset;
    Primitives.PlaceOnScreen = true;
    Primitives.textOffset = 0;
    DrawCellText(InputState.clockRow, InputState.clockColumn, ClockText(InputState.hour, InputState.minute), 5,
                 kStylePlain);
    Primitives.PlaceOnScreen = savedPlacement;
    Primitives.textOffset = savedOffset;
    // Remembering the drawn minute stops UpdateClock from drawing again until the minute changes.
    // AutosaveMinutes therefore counts drawings, including the one made by SetClock, and not
    // strictly elapsed minutes.
    InputState.lastMinute = static_cast<uint16_t>(InputState.minute);
    ++InputState.AutosaveMinutes;
}

// The wheel's notches since the last read, added to this ReadInput's.
void ReadWheel() {
    int rows = 0, columns = 0;
    platform::MouseReadWheel(rows, columns);
    InputState.wheelRows += rows;
    InputState.wheelColumns += columns;
}

// Only a-z change; code page characters from 128 up are returned as they are.
uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// A grid size of 0 counts as 1, so that ReadMouse never divides by zero.
int CellSize(uint16_t size) { return size == 0 ? 1 : size; }

}  // namespace

void ResetInputState() {
    InputState.pendingKeys.clear();
    InputState.keyCode = 0;
    InputState.buttons = 0;
    ReadClock();
    // With lastMinute equal to the current minute, no change is pending from before the reset.
    InputState.lastMinute = static_cast<uint16_t>(InputState.minute);
    InputState.clockShown = false;
    CurrentHelpPlace = HelpPlace::General;
}

// ---- keys ----------------------------------------------------------------------------

KeyEvent TranslateKeyCode(uint16_t biosCode) {
    auto character = static_cast<uint8_t>(biosCode & 0xFF);
    auto scan = static_cast<uint8_t>(biosCode >> 8);
    if (character != 0) {
        for (const CodedCharacter& coded : kCodedCharacters)
            if (coded.character == character) return {character, coded.keyCode};
        return {character, 0};
    }
    for (const ExtendedKey& key : kExtendedKeys)
        if (key.scanCode == scan) return {scan, key.keyCode};
    return {scan, kKeyOtherExtended};
}

int CharacterClass(uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 254)) return kClassLetters;
    // This test must precede the symbol test, because '+', ',', '-' and '.' (2Bh to 2Eh) also lie
    // in its range 22h-2Fh.
    if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+') return kClassNumeric;
    if ((c >= 0x22 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x5F) || (c >= 0x7B && c <= 0x7E))
        return kClassSymbols;
    return kClassOthers;
}

bool ModeAccepts(int mode, uint8_t character) {
    int k = CharacterClass(character);
    // Class and mode numbers coincide, so equality covers the single-class modes; 2 is no class,
    // which leaves kReadAlphanumeric to its own test.
    return k == mode || (mode == kReadAlphanumeric && (k == kClassLetters || k == kClassNumeric)) || mode == kReadAny;
}

HelpPlace CurrentHelpPlace = HelpPlace::General;
void (*HelpKeyHook)(HelpPlace place) = nullptr;

HelpPlace SelectHelpPlace(HelpPlace place) {
    const HelpPlace previous = CurrentHelpPlace;
    CurrentHelpPlace = place;
    return previous;
}

void RestoreHelpPlace(HelpPlace previous) { CurrentHelpPlace = previous; }

uint8_t TakeKey(int mode, uint16_t biosCode, bool& dropped) {
    KeyEvent key = TranslateKeyCode(biosCode);
    InputState.keyCode = key.keyCode;
    UpdateClock();
    dropped = false;
    // The help keys never reach the reader's caller: they open the help of
    // the place the user is at, when the program has connected that.
    if (key.keyCode == kKeyF1 || key.keyCode == kKeyShiftF1) {
        // The code is cleared before the hook so that it does not see F1 as a pending key, and
        // again afterwards because the hook may read keys itself. dropped stays false, so ReadKey
        // returns 0 at once and a waiting ReadInput goes on polling.
        InputState.keyCode = 0;
        if (HelpKeyHook != nullptr && CurrentHelpPlace != HelpPlace::None) HelpKeyHook(CurrentHelpPlace);
        InputState.keyCode = 0;
        return 0;
    }
    // The mode filters only keys without a key code: Enter or an arrow key gets through even in
    // kReadNumeric, while a plain 'x' is dropped there.
    if (key.character == 0 || (key.keyCode == 0 && !ModeAccepts(mode, key.character))) {
        InputState.keyCode = 0;
        dropped = true;
        return 0;
    }
    // Keys with a code are left alone because their character may be a scan code: Ctrl+Left
    // returns 73h, which is also 's', and would turn into 53h, the scan code of Del.
    if (InputState.upperCase && key.keyCode == 0) return UpperCase(key.character);
    return key.character;
}

uint8_t ReadKey(int mode) {
    if (!InputState.pendingKeys.empty()) {
        auto c = static_cast<uint8_t>(InputState.pendingKeys.front());
        InputState.pendingKeys.erase(0, 1);
        // The character has already been removed, so one that the mode rejects is lost and reads
        // as 0.
        return ModeAccepts(mode, c) ? c : 0;
    }
    // mended: a dropped key is followed by the next key only when one is
    // already waiting, so that pointer and clock stay live meanwhile.
    for (;;) {
        bool dropped = false;
        uint8_t c = TakeKey(mode, platform::ReadKeyCode(), dropped);
        if (!dropped || !platform::KeyPressed()) return c;
    }
}

uint8_t ReadInput(int mode, bool wait) {
    InputState.buttons = 0;
    InputState.keyCode = 0;
    InputState.wheelRows = InputState.wheelColumns = 0;
    uint8_t c = 0;
    do {
        PollMouse();
        ReadWheel();
        if (!InputState.pendingKeys.empty() || platform::KeyPressed()) c = ReadKey(mode);
        UpdateClock();
    } while (wait && InputState.keyCode == 0 && InputState.buttons == 0 && c == 0);
    return c;
}

// Replaces whatever was still pending instead of queueing behind it. The character comes back
// without a key code, even if it is Enter or Esc.
void PushBackKey(uint8_t character) { InputState.pendingKeys.assign(1, static_cast<char>(character)); }

void WaitForRelease() {
    int buttons = InputState.mouseInUse ? platform::MouseLastButtons() : 0;
    int row = InputState.mouseRow, column = InputState.mouseColumn;
    // mended: once the release has been read the wait is over; reading on
    // would take the next click's press and release (the driver keeps them
    // for their reader) and lose that click
    while (buttons != 0) ReadMouse(buttons, row, column);
    InputState.buttons = 0;
}

// ---- hit tests --------------------------------------------------------------------------

bool MouseIn(int row, int column, int height, int width) {
    if (!InputState.mouseInUse) return false;
    int r = InputState.mouseRow, c = InputState.mouseColumn;
    // Both ends are inclusive, so a height of 0 means one row: MouseIn(5, 10, 0, 2) covers row 5,
    // columns 10 to 12.
    return r >= row && r <= row + height && c >= column && c <= column + width;
}

bool MouseInWindow(int row, int column, int height, int width) {
    // Window cells count from 1, so cell (1, 1) is the window's top left screen cell.
    return MouseIn(row + CurrentWindow.top - 1, column + CurrentWindow.left - 1, height, width);
}

bool InTitleBar() {
    const CurrentWindowPlacement& w = CurrentWindow;
    // With left 10 and width 40 this covers columns 14 to 49; the close box takes 10 to 12, and
    // column 13 belongs to neither.
    return InputState.buttons == 1 && MouseIn(w.top, w.left + 4, 0, w.width - 5);
}

bool InCloseBox() {
    const CurrentWindowPlacement& w = CurrentWindow;
    return InputState.buttons == 1 && MouseIn(w.top, w.left, 0, 2);
}

bool InResizeCorner() {
    const CurrentWindowPlacement& w = CurrentWindow;
    return InputState.buttons == 1 && MouseIn(w.top + w.height - 1, w.left + w.width - 2, 0, 1);
}

bool InVerticalScrollColumn() {
    const CurrentWindowPlacement& w = CurrentWindow;
    // Covers the last three columns from the row below the title to the bottom row, so it is also
    // true in the resize corner. A caller that tells the two apart must test InResizeCorner first.
    return InputState.buttons == 1 && MouseIn(w.top + 1, w.left + w.width - 3, w.height - 2, 2);
}

// ---- mouse services -----------------------------------------------------------------------

// The Hercules BIOS video-mode byte that the DOS driver needed before its
// reset does not exist here; the driver knows the mode from the device.
bool ResetMouse() {
    InputState.mouseInUse = platform::MouseReset();
    return InputState.mouseInUse;
}

void ShowPointer() {
    if (InputState.mouseInUse) platform::MouseShow();
}

void HidePointer() {
    if (InputState.mouseInUse) platform::MouseHide();
}

void ReadMousePixels(int& buttons, int& x, int& y) {
    buttons = 0;
    if (!InputState.mouseInUse) return;
    platform::MouseRead(buttons, x, y);
    // Keeps the left and right button bits, so the value stays in 0..3.
    buttons &= 3;
}

void ReadMousePosition(int& x, int& y) {
    if (InputState.mouseInUse) platform::MousePosition(x, y);
}

void ReadMouse(int& buttons, int& row, int& column) {
    int x = 0, y = 0;
    buttons = 0;
    if (!InputState.mouseInUse) return;
    ReadMousePixels(buttons, x, y);
    // Negative pixels are held at 0, since the cell is later stored unsigned. With a cell height
    // of 14, y = 100 gives row 7.
    row = std::max(0, y) / CellSize(ScreenGrid.cellHeight);
    column = std::max(0, x) / CellSize(ScreenGrid.cellWidth);
}

void PollMouse() {
    // Starting from the stored cell keeps the last position when no mouse is in use, as ReadMouse
    // then leaves row and column untouched.
    int buttons = 0, row = InputState.mouseRow, column = InputState.mouseColumn;
    ReadMouse(buttons, row, column);
    InputState.buttons = static_cast<uint16_t>(buttons);
    InputState.mouseRow = static_cast<uint16_t>(row);
    InputState.mouseColumn = static_cast<uint16_t>(column);
}

void SetPointerShape(const PointerShape& shape) {
    currentPointer = shape;
    if (InputState.mouseInUse) platform::MouseSetShape(shape.hotX, shape.hotY, shape.masks.data());
}

void SetPointerShape(int hotX, int hotY, const uint16_t masks[32]) {
    PointerShape shape{hotX, hotY, {}};
    // The caller must supply 32 readable words; they are copied, so its array need not outlive the
    // call.
    std::copy(masks, masks + 32, shape.masks.begin());
    SetPointerShape(shape);
}

const PointerShape& CurrentPointerShape() { return currentPointer; }

void SetArrowPointer() { SetPointerShape(kArrowPointer); }
void SetHandPointer() { SetPointerShape(kHandPointer); }
void SetHourglassPointer() { SetPointerShape(kHourglassPointer); }

void SetHorizontalRange(int minX, int maxX) { platform::MouseSetHorizontalRange(minX, maxX); }
void SetVerticalRange(int minY, int maxY) { platform::MouseSetVerticalRange(minY, maxY); }
void SetMouseSpeed(int horizontal, int vertical) { platform::MouseSetSpeed(horizontal, vertical); }

// mended: a step outside the table (a damaged palette file) takes the default step.
void SetMouseSpeedStep(int step) {
    if (step < 1 || step > static_cast<int>(kMouseSpeedTable.size())) step = 3;
    const MouseSpeed& speed = kMouseSpeedTable[static_cast<std::size_t>(step - 1)];
    SetMouseSpeed(speed.horizontal, speed.vertical);
}

// ---- the clock ----------------------------------------------------------------------------

std::string ClockText(int hour, int minute) {
    // The text is always seven characters for a valid time, so a new drawing fully covers the old
    // one: 9:05 gets an extra blank before the 9.
    std::string text = "\x09 ";
    if (hour < 10) text += ' ';
    text += std::to_string(hour);
    text += ':';
    if (minute < 10) text += '0';
    text += std::to_string(minute);
    return text;
}

void SetClock(int row, int column) {
    InputState.clockShown = true;
    InputState.clockRow = static_cast<uint16_t>(row);
    InputState.clockColumn = static_cast<uint16_t>(column);
    ReadClock();
    DrawClock();
}

// Only stops further redraws; the digits stay on the screen until something else is drawn there.
// AutosaveMinutes stands still meanwhile.
void ClockOff() { InputState.clockShown = false; }

void UpdateClock() {
    ReadClock();
    // Testing for a difference, not for a larger value, also catches the step from 59 to 0. If
    // several minutes pass between calls, there is still only one drawing and one count.
    if (InputState.clockShown && InputState.minute != InputState.lastMinute) DrawClock();
}

}  // namespace ui
