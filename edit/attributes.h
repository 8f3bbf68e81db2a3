// The attribute commands: line style, width and colour, fill pattern and colour and the shadow of the selection, and the colour chooser.
#pragma once

#include <cstdint>

#include "document/element.h"

// One rule for every entry of "Linien" and "Muster": with something selected
// the change goes to the selected elements of the CurrentLayer and the
// current setting (document/element_settings.h) stays; with nothing selected the current
// setting changes. Only the line width entries change both.
namespace edit {

// What SetElementAttribute changes (a byte of the element record):
//
//   what      field         kinds
//   1..5      lineStyle     every kind but the group (style what - 1)
//   7         lineWidth     every kind but the group (the current width)
//   8         fillPattern   2 4 5 6 7 8 9 10
//   9         fillColour    1 2 4 5 6 7 8 9 10
//   10        lineColour    every kind but the group
//   11        shadow        2 4 5 6 7 8 9 10 (toggled)
//
// Any other what changes nothing.
constexpr uint8_t kAttributeStyleFirst = 1;
constexpr uint8_t kAttributeStyleLast = 5;
constexpr uint8_t kAttributeWidth = 7;
constexpr uint8_t kAttributePattern = 8;
constexpr uint8_t kAttributeFillColour = 9;
constexpr uint8_t kAttributeLineColour = 10;
constexpr uint8_t kAttributeShadow = 11;

// True when what (1..11) changes elements of kind.
bool AttributeAdmits(uint8_t what, uint8_t kind);

// Applies one attribute to every selected element of the CurrentLayer that
// the table admits and that does not hold the value already; a group's own
// record is never changed, its members are not selected. The changed
// elements are repainted (with and without their shadow for what 11) and
// ModifiedFlag is set. Returns whether anything changed.
bool SetElementAttribute(uint8_t what, uint8_t value);

// ---- the colour chooser ----------------------------------------------------------------

// The result of a press in the chooser that is no colour.
constexpr int kNoColour = -1;

// The chooser: a centred window of 7 rows by 42 columns with the 16 colours
// as framed swatches in two rows of eight (colour 8 i + j in row i, column
// j). It waits for a mouse press and returns the colour under it by the
// swatches' columns and rows (the lower row from the window's fourth row
// on); a press that gives no colour 0..15 or lies outside the window, or
// Esc, gives kNoColour.
int ChooseColour();
// The colour of a press at window cell (row, column) counted from 1 at the
// frame, or kNoColour.
int ColourAtWindowCell(int row, int column);

// ---- the entries of "Linien" and "Muster" ----------------------------------------------

// "( ) Durchgezogen" .. "( ) Gestrichelt": style 0..3.
void ChooseLineStyle(uint8_t style);
// The eight width entries: width 0..7 becomes current, and goes to the selection too.
void ChooseLineWidth(uint8_t width);
// "Linienfarbe": the chooser, then the line colour.
void ChooseLineColour();
// "Musterfarbe": the chooser, then the fill colour (the pattern box shows
// a new current fill colour).
void ChooseFillColour();
// "Schatten": the selection's shadows toggled; nothing without a selection.
void ToggleShadow();
// The pattern handed over by the pattern chooser, to the selection (nothing
// without one).
void ApplyPattern(uint8_t pattern);

}  // namespace edit
