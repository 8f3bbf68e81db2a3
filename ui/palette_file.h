// The palette file "GRF.PAL": where it is looked for, its defaults and how it is read.
#pragma once

#include <cstdint>
#include <string>

// One record of 274 bytes, little-endian:
//   0   22  interface colours 1..11 as pairs (line, fill), device colours 0..15
//   22   2  not used
//   24   1  mouse speed, 1..5
//   25   1  mouse in use (replaced by the mouse reset's answer)
//   26   1  not used (default 1)
//   27  81  file name, length byte + 80 characters (not used)
//   108 81  text, length byte + 80 characters (not used)
//   189  2  not used (default 0)
//   191  2  not used (default 0)
//   193  1  not used (default 0)
//   194 80  not used
namespace ui {

constexpr unsigned kPaletteRecordSize = 274;

// The defaults: the colour pairs (the monochrome ones on two-colour
// devices), mouse speed 3, mouse in use 1, byte 26 = 1, the rest 0.
void DefaultPaletteRecord(uint8_t record[kPaletteRecordSize], bool monochrome);
// The path to open: StartDirectory + "GRF.PAL" when a search for
// StartDirectory + "GRF.pal" finds it, else "\GRF.PAL" when that is found,
// else "" (no palette file).
std::string FindPaletteFile();
// Reads the palette file over the defaults. A short file keeps the defaults
// for the bytes it lacks; a colour byte above 15 keeps its default.
void LoadPaletteFile(uint8_t record[kPaletteRecordSize], bool monochrome);

}  // namespace ui
