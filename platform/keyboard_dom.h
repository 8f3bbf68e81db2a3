// Browser keyboard events (KeyboardEvent's code, key and modifiers) to keyboard BIOS codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Host-independent, so the desktop build tests it too: the page hands each
// key going down over as the browser describes it, and this gives what the
// SDL keyboard gives for the same key on the same layout.
namespace platform {

// One keydown as the browser reports it.
struct DomKeyEvent {
    std::string code;       // KeyboardEvent.code: the key's position ("KeyA", "F1", "Numpad7", "IntlBackslash")
    std::string key;        // KeyboardEvent.key: what the layout makes of it ("a", "ü", "@", "Enter", "Dead")
    bool shift = false;     // shiftKey
    bool ctrl = false;      // ctrlKey
    bool alt = false;       // altKey
    bool altGraph = false;  // AltGr (getModifierState("AltGraph"), or the right Alt held)
};

// PC scan code (set 1) of a KeyboardEvent.code; 0 for keys the PC lacks.
uint8_t PcScanForDomCode(std::string_view code);

// Appends the codes one keydown gives: special keys, Ctrl and Alt
// combinations by position (Alt+letter by the letter the layout produces),
// then the character the key types (code page 437, paired with the key's
// scan code), unless Ctrl or Alt is held. AltGr never counts as Alt or Ctrl;
// dead keys give nothing until the key that completes them.
void TranslateDomKeyDown(const DomKeyEvent& event, std::vector<uint16_t>& codes);

}  // namespace platform
