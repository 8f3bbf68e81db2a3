// The text commands: style, font and size of the selected texts or of the TextSettings, and "Variable Textgröße...".
#pragma once

#include <cstdint>
#include <string>

namespace edit {

// The entries of "Zeichen": 1 "( ) Normal", 2 "( ) Fett", 3 "( ) Kursiv",
// 4 "( ) Unterstrichen", then from 6 on one entry per font of the font table.
constexpr int kPlainEntry = 1;
constexpr int kFirstFontEntry = 6;

// Every selected text of the CurrentLayer: n = 1 clears the style bits,
// n = 2, 3, 4 add bit 1, 2, 4; n >= 5 gives the texts of direction 0 the
// font n - 5 of the font table (from 1), their box kept at its left and top
// and measured anew (bottom = top + height, right = left + width). What
// changed is redrawn through the damage rectangle.
void SetTextStyle(int n);
// Every selected text of direction 0 gets size s; its box keeps left and
// bottom, its top becomes max(bottom - 35 s, 0), its right left + width.
void SetTextSize(uint8_t s);

// A pick of entry n of "Zeichen": with a selection SetTextStyle(n), else
// the TextSettings change (Normal clears, the other styles flip their bit,
// a font entry makes its font current and loads it at the current size).
void FontMenuPick(int n);
// A fixed size of "Stil" (or the one asked): with a selection SetTextSize,
// else the size of the TextSettings; then the text state is set anew.
void SizeMenuPick(uint8_t size);

// "Variable Textgröße...": on F10 a whole number 1..255 goes to SizeMenuPick;
// anything else, and cancelling, does nothing.
void AskTextSize();

}  // namespace edit
