// The display settings of the drawing window ("Parameter einstellen..."), read by the shell and the window.
#pragma once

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

}  // namespace document
