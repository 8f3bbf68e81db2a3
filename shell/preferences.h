// The preferences file "MERODA.INF": the session settings read at every start and written on request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One record of 649 bytes in StartDirectory, numbers little-endian, texts
// counted strings of capacity 80 (length byte, then 80 bytes; the bytes
// after the text are written as 0):
//
//   0 drawing name   81 drawing mask   162 drawing directory
//   243 symbol name  324 symbol mask   405 symbol directory
//   486..514  symbol state, tool, display switches, window edges, page
//             orientation, curve steps, zoom, units, grid step, origin
//   515 pattern file path
//   596..612  flags, autosave, double-click, menus, text/bitmap display,
//             mouse speed, marking of new elements, curve drawing
//   613..638  line, fill and text settings (and two Real6 1.0)
//   639..648  pointer positions, the two read-out switches
//
// A value outside its range (or lying beyond the end of a short file)
// keeps its default; whatever the file holds, every setting that results
// is one the program can show.
namespace shell {

constexpr std::size_t kPreferencesSize = 649;
constexpr const char* kPreferencesName = "MERODA.INF";
using PreferencesImage = std::array<uint8_t, kPreferencesSize>;

// The symbol file's name, mask and directory are files::SymbolFile's
// (files/symbol_file.h); the file they name is opened by ReadPreferences.

// Every setting the preferences hold at the value a start without the
// file gives (needs the graphics start and StartDirectory).
void SetDefaultPreferences();
// Takes each value of the first size bytes that is in range; the rest keep
// what they hold. Then the values the file never decides: drawing
// "NONAME.DRW", the pointer tool, nothing modified or selected, and the
// fill colour 0 on two-colour screens.
void ApplyPreferences(const uint8_t* bytes, std::size_t size);
// The record assembled from the current values.
PreferencesImage AssemblePreferences();

// Start-up: defaults, then StartDirectory + "MERODA.INF" when it exists,
// the mouse settings, the pattern table from "DRAW.PAT", and the symbol
// file it names when that exists. A missing or unreadable file means
// defaults, with no message.
void ReadPreferences();
// "Präferenzen sichern": writes the record (through a temporary file, so a
// failed write leaves the old file whole). A failure is shown in a warning
// box. Returns a DOS error.
int WritePreferences();

}  // namespace shell
