// Random user sessions for the soak test: seeded, written as headless scripts of the real program.
#pragma once

#include <cstdint>
#include <string>

// A session is a list of user actions on the VGA 640x480 main screen (34
// rows of 8x14-pixel cells): clicks, double clicks and drags in every screen
// region (menu bar, tool box, grid, layer, zoom and pattern boxes, scroll
// bars, drawing area, and anywhere, where dialogs and message boxes sit),
// special keys, control keys, the menu titles' Alt keys, typed text for
// dialogs, Esc, pauses, the point tool's clicks and drags, the entries of
// "Linien" and "Muster" with a press where their choosers lie, and now and
// then "Sichern als" under a new name, symbols of the bundled libraries
// placed and the bundled test card imported.
// ^Q is never pressed, so a session normally runs to its end; the menus
// can still end it ("Sitzung beenden", "Bild(er) drucken").
// The same seed gives the same script on every machine.
namespace soak {

// The script of one session of `actions` user actions, ending with a few Esc
// and a "Sichern als" of the drawing as SOAK.DRW (where the screen allows).
std::string GenerateSession(uint64_t seed, int actions);

}  // namespace soak
