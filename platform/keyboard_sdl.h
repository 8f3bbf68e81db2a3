// SDL keyboard events to keyboard BIOS codes: key positions, text input, AltGr.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// What the translation remembers between events.
struct SdlKeyState {
    uint8_t lastScan = 0;   // PC scan code of the last key that went down
    uint16_t lastMods = 0;  // SDL modifier state of the last key event
};

// PC scan code (set 1) of an SDL scancode's position; 0 for keys the PC lacks.
uint8_t PcScanForSdl(SDL_Scancode scancode);

// Appends the codes one SDL event gives (key down or text input; other
// events give none). Characters come only from text input, paired with the
// scan code of the key that went down last; text typed while Ctrl or the
// left Alt is held is dropped, as the key event has given its code already.
// AltGr (right Alt, or the Mode key) never counts as Alt or Ctrl.
void TranslateSdlKeyboard(const SDL_Event& event, SdlKeyState& state, std::vector<uint16_t>& codes);

}  // namespace platform
