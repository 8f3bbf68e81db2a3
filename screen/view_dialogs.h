// The view and option dialogs: grid, zoom, layers, page format, the surface options and the display settings.
#pragma once

#include <cstdint>
#include <string>

// Each dialog opens centred, and only F10 (OK) applies what it shows; Esc
// leaves every setting as it was. They are called from the menu
// "Optionen", the grid and layer boxes of the tool box and ^B / ^G.
namespace screen {

// "Raster...": grid on or off and one of the five steps of the unit system.
void GridDialog();
// "Abbildung...": one of the six zoom levels (SetZoomFromDialog).
void ZoomDialog();
// The zoom level the dialog chose: a changed level removes the old mark,
// resets ScrollOrigin, sets ZoomLevel, marks it and redraws the window; an
// unchanged level does nothing.
void SetZoomFromDialog(uint8_t level);
// "Ebenen...": the current layer and which layers are visible; redraws the window on OK.
void LayerDialog();
// "Seitengröße einstellen": unit system, paper format and orientation.
// The caller redraws the window afterwards, confirmed or not.
void PageSizeDialog();
// "Oberfläche...": mouse speed, menu opening, autosave, double-click time, curve drawing.
void SurfaceDialog();
// "Parameter einstellen...": the display switches, area filling, text and
// bitmap display, marking of new elements, interpolation steps; on OK the
// window's geometry follows the rulers and the tool box.
void DisplayDialog();

// Hands the mouse speed step to the input layer; also
// after the preferences are read.
void ApplyMouseSettings();

// The number a dialog's text field holds: blanks around it are ignored;
// empty or anything but digits is 0; at most 65535.
uint16_t FieldNumber(const std::string& text);

}  // namespace screen
