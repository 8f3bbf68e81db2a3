// Interface drawing primitives: cell fills, frames, bevels, buttons, highlights, text and icons.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Every primitive hides the mouse pointer while it draws. (row, column)
// are placed cells (ui/placement.h): screen cells while PlaceOnScreen is
// set, else cells of CurrentWindow; exceptions are named below. Colours
// are colour numbers (ui/screen.h): 1..11 interface colours, 16..31
// device colours. The device's viewport is expected to be the whole screen.
namespace ui {

// A pixel rectangle, corners inclusive as the device takes them.
struct PixelRect {
    int x1, y1, x2, y2;
};

// The pixel rectangle of a block of screen cells:
//   x1 = column * cellWidth,           y1 = row * cellHeight + textOffset
//   x2 = (column + width) * cellWidth, y2 = (row + height) * cellHeight + textOffset
// (x2 and y2 are the first pixel beyond the block.)
PixelRect CellRect(int row, int column, int height, int width);
// The same for a placed block (screen or window cells by PlaceOnScreen).
PixelRect PlacedCellRect(int row, int column, int height, int width);

// Fill pattern kinds of FillCells.
constexpr int kFillDots = 1;  // 50 % dots
constexpr int kFillSolid = 2;
constexpr int kFillEmpty = 3;
constexpr int kFillSparse = 4;  // sparse dots

// Text styles (one byte; the values may be combined as bits).
constexpr uint8_t kStylePlain = 0;
constexpr uint8_t kStyleTitle = 1;     // colour forced to interface colour 2
constexpr uint8_t kStyleDisabled = 2;  // halftone on Hercules, colour only elsewhere
constexpr uint8_t kStyleUnderline = 4;
constexpr uint8_t kStyleButton = 32;    // raised button frame
constexpr uint8_t kStyleDefault = 64;   // raised frame with a dotted inner rectangle
constexpr uint8_t kStylePressed = 128;  // sunken frame (pressed button, input field)

// Fills the block in the fill colour of colour with pattern kind 1..4.
// On EGA/VGA kinds 2 and 3 paint pixel rows y1 + 1 .. y2 solid; the other
// kinds (and every kind on other colour adapters) fill and outline the
// corner polygon; on Hercules the kind's two pixel rows alternate and the
// colour is not used. A block of width or height 0 draws nothing.
void FillCells(int kind, uint8_t colour, int row, int column, int height, int width);

// Up to 80 characters (code page 437), one per cell, in the interface font:
// background in the fill colour, glyphs in the line colour. Glyph row
// i = 1..12 lies at y1 + i + 1 (y1 + i on Hercules); with cell height 8 the
// device's 8x8 font is used instead. Empty text draws nothing.
void DrawCellText(int row, int column, std::string_view text, uint8_t colour, uint8_t style);
// DrawCellText with style 0.
void DrawLabel(int row, int column, std::string_view text, uint8_t colour);

// Window frame (only while FramesOn): solid fill in colour, an outline in
// colour 16 (thin for style 32, thick otherwise), and with ShadowOn a drop
// shadow below and to the right.
void DrawFrame(uint8_t style, uint8_t colour, int row, int column, int height, int width);

// Two-pixel 3D frame in pixels: raised, or sunken for style 128; style 64
// adds a dotted inner rectangle.
void DrawButtonFrame(uint8_t style, int x1, int y1, int x2, int y2);

// 3D bevel just inside a block of cells of CurrentWindow (always window
// cells, whatever PlaceOnScreen says; no textOffset).
void DrawBevel(int row, int column, int height, int width, bool raised);

// Inverts the pixels of a block of cells of CurrentWindow (always window
// cells; textOffset applies). A second call restores them.
void InvertCells(int row, int column, int height, int width);

// XOR outline of a block of screen cells; drawing it twice removes it.
void XorCellFrame(int row, int column, int height, int width);
// XOR outline in pixels, shifted right by CurrentWindow.left * cellWidth and
// down by (CurrentWindow.top - 1) * cellHeight.
void XorPixelFrame(int x1, int y1, int x2, int y2);

// Runs an icon program (at most 255 bytes; see ui/icons.h for the command
// language) scaled into the placed block of cells.
void DrawIcon(int row, int column, int height, int width, std::span<const uint8_t> program);

// text cut or padded with blanks to exactly width (0..80) characters.
std::string PadText(std::string_view text, int width);
// text without trailing blanks and underscores.
std::string TrimText(std::string_view text);

}  // namespace ui
