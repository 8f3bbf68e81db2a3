// The PC's mouse driver, keyboard BIOS and clock, over host events (window or script).
#pragma once

#include <cstdint>
#include <string>

// Everything here is polled: each call that reads the mouse or the keyboard
// is one "poll". In the window a poll that finds no host event waits a few
// milliseconds for one; headless, a poll takes at most one due script command
// and otherwise advances the virtual clock by 1 ms.
namespace platform {

// ---- mouse driver (interrupt 33h) ----------------------------------------------

// Function 0: true when a mouse driver is present (false with --no-mouse).
// Puts the pointer at the centre of the screen, hides it (counter -1),
// resets the ranges to the whole screen and the shape to the driver's arrow.
bool MouseReset();
// Functions 1/2: the show counter; the pointer is visible while it is >= 0.
void MouseShow();
void MouseHide();
// Function 3: buttons (bit 0 left, bit 1 right) and position in device pixels.
// Every press and release is kept until it has been read: while some wait,
// each read takes the oldest (the buttons after it and where it happened),
// so a click faster than the program's reads still reads as down, then up.
void MouseRead(int& buttons, int& x, int& y);
// The pointer's position (a poll), leaving the presses and releases that
// wait to be read alone: for readers that want only where the pointer is.
void MousePosition(int& x, int& y);
// The buttons the last read returned (0 before any, and without a driver):
// whether the press read last has been seen released.
int MouseLastButtons();
// The wheel's notches turned since the last call (then 0): vertical > 0
// towards the user (scroll down), horizontal > 0 to the right (Shift+wheel
// in the window). Like the wheel extension of later DOS mouse drivers.
void MouseReadWheel(int& vertical, int& horizontal);
// Function 4: moves the pointer (clamped to the ranges).
void MouseSetPosition(int x, int y);
// Functions 7/8: pixel limits of the pointer, inclusive.
void MouseSetHorizontalRange(int minX, int maxX);
void MouseSetVerticalRange(int minY, int maxY);
// Function 9: 16 screen-mask rows then 16 pointer-mask rows (bit 15 leftmost);
// a pixel shows (screen AND screenMask) XOR pointerMask, as the DOS driver.
void MouseSetShape(int hotX, int hotY, const uint16_t masks[32]);
// Function 0Fh: mickeys per 8 pixels; kept only (host pointers move 1:1).
void MouseSetSpeed(int horizontal, int vertical);

// For backends: the current pointer to draw on top of the presented image.
struct PointerState {
    bool visible;        // driver present and show counter >= 0
    int x, y;            // position in device pixels
    int hotX, hotY;      // hot spot
    uint16_t masks[32];  // screen mask rows 0..15, pointer mask rows 16..31
};
PointerState CurrentPointer();

// ---- keyboard BIOS (interrupt 16h) -------------------------------------------------

// Function 1: a key is waiting (counts as a poll).
bool KeyPressed();
// Function 0: waits for a key; returns scan code * 256 + character, the
// character 0 for extended keys (F-keys, cursor keys, Alt combinations),
// e.g. Alt+D = 0x2000, F1 = 0x3B00, Ctrl+S = 0x1F13, Enter = 0x1C0D.
uint16_t ReadKeyCode();

// ---- clock and time ---------------------------------------------------------------

struct TimeOfDay {
    int hour, minute, second, hundredths;
};
// Local time in the window, the virtual clock headless (starts at 10:00:00).
TimeOfDay GetTime();
// Milliseconds since start (monotonic; virtual headless), for double-click times.
uint32_t Milliseconds();
// Waits ms milliseconds (headless: advances the virtual clock, takes no commands).
void Delay(unsigned ms);

// ---- the run ------------------------------------------------------------------------

// A file dropped on the window: true once for each, with its host path
// (the oldest first). Reading takes it.
bool TakeDroppedFile(std::string& hostPath);

// Set by a host request to close the window; the program treats it as ^Q.
// Reading clears it.
bool TakeCloseRequest();

// ---- start and testing aids -----------------------------------------------------------

// Whether a mouse driver is installed (PlatformStart: false with --no-mouse).
void SetMouseDriverPresent(bool present);
// Runs the input from script text in the --script format as a headless run
// does (virtual clock from 0 at 10:00:00, driver and keyboard buffer in their
// start state), except that the run does not end when the script is used up.
// Without a script or a start, input is headless and nothing arrives (then
// ReadKeyCode waits for ever). False with "test:LINE: cannot parse: ..."
bool StartTestScript(const std::string& text, std::string& error);
// Puts one key code into the keyboard buffer as if typed (dropped when full).
void PutKeyForTest(uint16_t code);

}  // namespace platform
