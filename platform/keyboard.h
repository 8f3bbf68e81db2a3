// The keyboard BIOS's codes: keys by PC position and modifiers, script key names, US scan codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A key code is scan code * 256 + character, as interrupt 16h function 0
// returns it. Characters reach the program through text input (the window)
// or `type` (scripts); this file gives the codes that come from the key
// itself: special keys, Ctrl and Alt combinations.
namespace platform {

// One key going down, described the way the PC keyboard saw it.
struct KeyPress {
    uint8_t scan = 0;    // PC scan code (set 1) of the key's position
    char letter = 0;     // 'a'..'z' when the layout makes this key a letter, else 0
    bool shift = false;  // either Shift
    bool ctrl = false;   // Ctrl (never AltGr)
    bool alt = false;    // the left Alt (AltGr never counts)
};

// The code the BIOS delivers for the key by itself, 0 when the key gives no
// code this way (plain and shifted character keys come from text input).
// Ctrl+letter: character 1..26 with the letter's US scan code (Ctrl+S = 0x1F13);
// Alt+letter: character 0 and the letter's US scan code (Alt+D = 0x2000);
// Alt+digit 0x7800..0x8100; special keys by the classic table.
uint16_t KeyRouteCode(const KeyPress& key);

// Shift+Alt+Backspace (redo): the BIOS gives it no code of its own, so it
// takes an extended scan code the PC keyboard never sends.
constexpr uint16_t kShiftAltBackspaceCode = 0xA700;

// US scan code of a letter 'a'..'z' (either case); 0 for anything else.
uint8_t UsLetterScan(char letter);
// US scan code of the key that types a code page 437 character on a US
// keyboard (printable ASCII, space, tab); 0 when there is no such key.
uint8_t UsScanForChar(uint8_t character);
// The code `type` gives a character: the US scan code of its key (or 0) and the character.
uint16_t TypedCharCode(uint8_t character);

// The code of a script key name: a letter, a digit, Esc, Enter, Backspace,
// Tab, Del, Ins, Home, End, PgUp, PgDn, Left, Right, Up, Down, Space,
// F1..F12, each with optional "ctrl+", "alt+", "shift+" prefixes in any
// order; case-insensitive ("key A" is the small a, "key shift+a" the
// capital). False when the name is unknown or the combination gives no code.
bool KeyCodeForName(std::string_view name, uint16_t& code);
// A script key name for a code ("alt+d", "ctrl+enter"); "" when none gives it.
std::string KeyNameForCode(uint16_t code);

}  // namespace platform
