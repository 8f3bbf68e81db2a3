// The display settings of the drawing window ("Parameter einstellen..."), read by the shell, the window and the editor.
#pragma once

#include <cstdint>

namespace document {

// How finely Bezier curves are drawn ("Zeichnen :" of "Oberfläche...").
constexpr uint8_t kCurveFast = 1;   // "schnell": one point per control-list point
constexpr uint8_t kCurveExact = 2;  // "exakt": interpolationSteps points per control-list point
constexpr uint8_t kCurveAuto = 3;   // "Auto": ZoomLevel points per control-list point

// What the drawing window shows, how the renderers draw it, and whether new
// elements start selected: the switches of "Parameter einstellen...".
struct DisplaySettings {
    bool coordinates = false;          // "Koordinaten": x and y read-outs follow the mouse
    bool dimensions = false;           // "Abmessungen": b and h read-outs while a tool drags
    bool crossHair = false;            // "Fadenkreuz": XOR cross-hair at the mouse
    bool grid = false;                 // "Gitter": grid of dots in the window
    bool rulers = true;                // "Lineal": rulers at the top and left of the window
    bool toolBox = true;               // "Werkzeug": tool box and zoom box at the left
    bool areaFilling = true;           // "Flächen füllen": filled kinds are filled
    bool bitmapDisplay = true;         // "Bitmap ausgeben": pixel images drawn (else box with diagonals)
    bool textDisplay = true;           // text elements drawn as text (else box with diagonals)
    uint8_t curveMode = kCurveFast;    // kCurveFast, kCurveExact or kCurveAuto
    uint16_t interpolationSteps = 10;  // " Interpolation :" of "Parameter einstellen..."
    // "Neue Elemente markieren": new elements start selected.
    bool MarkNewElements = true;
};
extern DisplaySettings Display;

}  // namespace document
