// The host side of input: the one event record that the window and the script both produce.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class HostEventKind : uint8_t {
    MouseMove,   // pointer to (x, y), device pixels
    ButtonDown,  // button goes down
    ButtonUp,    // button goes up
    Key,         // one key code into the keyboard buffer
    Close,       // the user asks to end the program (the window's close button)
    Wheel,       // the wheel turned by (x, y) notches: y > 0 towards the user (down), x > 0 right
};

constexpr int kButtonLeft = 0;
constexpr int kButtonRight = 1;

struct HostEvent {
    HostEventKind kind = HostEventKind::MouseMove;
    int x = 0, y = 0;  // MouseMove: the position; Wheel: the notches
    int button = 0;    // ButtonDown/ButtonUp: kButtonLeft or kButtonRight
    uint16_t key = 0;  // Key: scan code * 256 + character
};

// Hands one host event to the mouse driver and the keyboard buffer.
void ApplyHostEvent(const HostEvent& event);

// A file dropped on the window (its host path), kept until the program takes it.
void QueueDroppedFile(const std::string& hostPath);

// True while the program has host input still to read (presses and
// releases, keys, wheel notches, a close request): a poll then must not wait.
bool HostInputWaiting();

// What a script may deliver at a poll (a user's typing into a full buffer
// is dropped, as the BIOS drops it; a script's key waits for room instead):
// true while the keyboard buffer has room for one more key.
bool KeyBufferHasRoom();
// True once the program has read the mouse buttons or the keyboard: polls
// for the pointer's position alone during the start-up (the tool cursor)
// come before it, and a script's first click must not be taken there and
// then moved by the start-up's drawing.
bool ProgramReadsInput();

// Whether a mouse driver answers (false with --no-mouse); set before the run.
void SetMouseDriverPresent(bool present);
// Puts the driver back to its state at program load (tests, a new run).
void ResetInputState();

}  // namespace platform
