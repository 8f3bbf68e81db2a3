// The line editor of text fields and of the file selector's name field: masks, insert mode, clear-on-first-key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// When set, the first character typed into a field replaces its whole
// content (unless Home, End or Right came first). RunDialog sets it; the
// file selector switches it on and off.
extern bool ClearOnFirstKey;

// Mask characters, one per field position:
//   x any character (read mode 4)   b letters (0)   n numeric (1)
//   a letters or digits (2)         s symbols (3)
//   r a fixed character, kept and skipped by the cursor
constexpr char kMaskAny = 'x';
constexpr char kMaskLetters = 'b';
constexpr char kMaskNumeric = 'n';
constexpr char kMaskAlphanumeric = 'a';
constexpr char kMaskSymbols = 's';
constexpr char kMaskFixed = 'r';
// The read mode (ui/input.h) for a mask character.
int MaskReadMode(char maskCharacter);

// Edits text in place in the field of length cells from the placed cell
// (row, column), the cursor first at cursorStart (from 1). length 0 takes the
// text's own length; an empty mask accepts anything. Drawn in interface
// colour 4 with the text style. Insert mode is on unless the mask has fixed
// positions; F5 and Ins toggle it.
// Ends on Enter, Esc, F4, F10, Up, Down, PgUp, PgDn, another extended key
// (key code 38: that key is also put back with PushBackKey) or a left click
// outside the field; the key code stays in InputState. The text comes back
// without trailing blanks and underscores. Returns the character of the
// ending key (0 for a click).
uint8_t LineEdit(int row, int column, int cursorStart, int length, std::string& text, std::string_view mask,
                 uint8_t style);

}  // namespace ui
