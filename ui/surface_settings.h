// The settings of "Oberfläche...": how menus open, the mouse speed, the double-click time, the autosave interval.
#pragma once

#include <cstdint>

namespace ui {

constexpr uint16_t kDefaultDoubleClickTime = 200;

// Kept in the preferences; the menu bar, the input layer, the pointer tool
// and the main loop's autosave read them.
struct SurfaceSettings {
    // True ("Drop down"): a pull-down opens as soon as the pointer touches its
    // title. False ("click to drop down"): only a click on the title opens it.
    bool MenuDropOnTouch = true;
    uint8_t mouseSpeedStep = 3;  // "Maus :" 1 "schnell" .. 5 "langsam" (rows of kMouseSpeedTable)
    uint16_t doubleClickTime =
        kDefaultDoubleClickTime;    // " Doppelclick :" 100, 200 or 300 ms: a press held longer is a drag
    uint16_t autosaveInterval = 0;  // minutes, 0 = off
};
extern SurfaceSettings Surface;

}  // namespace ui
