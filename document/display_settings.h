// The display settings of the drawing window ("Parameter einstellen...") and the surface settings ("Oberfläche..."), read by the shell, the window and the editor.
#pragma once

#include <cstdint>

namespace document {

struct DisplaySettings {
    bool coordinates = false;  // "Koordinaten": x and y read-outs follow the mouse
    bool dimensions = false;   // "Abmessungen": b and h read-outs while a tool drags
    bool crossHair = false;    // "Fadenkreuz": XOR cross-hair at the mouse
    bool grid = false;         // "Gitter": grid of dots in the window
    bool rulers = true;        // "Lineal": rulers at the top and left of the window
    bool toolBox = true;       // "Werkzeug": tool box and zoom box at the left
};
extern DisplaySettings Display;

constexpr uint16_t kDefaultDoubleClickTime = 200;

struct SurfaceSettings {
    uint16_t autosaveInterval = 0;                       // minutes, 0 = off (kept in the preferences too)
    uint16_t doubleClickTime = kDefaultDoubleClickTime;  // " Doppelclick :" 100, 200 or 300 ms: a press held longer is a drag
};
extern SurfaceSettings Surface;

}  // namespace document
