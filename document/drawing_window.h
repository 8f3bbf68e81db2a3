// The main screen: status row, tool box, zoom box, the drawing window with rulers, grid, cross-hair, read-outs, scroll bars.
#pragma once

#include <cstdint>
#include <string>

#include "document/view.h"

// Everything here is placed in screen cells of ui::ScreenGrid (w = cell
// width, h = cell height, rows and cols of the screen) and drawn with the
// mouse pointer hidden. The window's pixel edges are DrawingWindow:
//
//   row 0        menu bar
//   row 1        status row: name (1,1)  x = (1,34)  y = (1,44)  b = (1,56)  h = (1,67)  unit (1,77)
//   rows 2..     tool box (columns 0..11) | rulers | drawing window | vertical bar (cols-3)
//   row rows-1   horizontal scroll bar
namespace document {

// Paints the part of the main screen given as a cell rectangle; also the
// toolkit's full-screen repaint hook.
void PaintMainScreen(int row, int column, int rows, int columns);
// Redraws the drawing window: all of it when the cell rectangle reaches
// above its top cell row or left of its first cell column, else that area.
void RedrawWindowCells(int row, int column, int rows, int columns);

// The XOR cross-hair at (x, y) (0, 0: none).
void ShowCrossHair(int x, int y);
void RemoveCrossHair();
void RestoreCrossHair();

// The x and y read-outs from the mouse position.
void ShowCoordinates();
// The b and h read-outs for two page points.
void ShowDimensions(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Invert the tool-box button of the current tool / the zoom entry of the
// current level; a second call removes the mark.
void DrawToolMark();
void DrawZoomMark();
void DrawUnitLabel();
void DrawGrid();
void UpdateScrollBars();
// After a repaint of the screen pixels left..right, top..bottom that may
// have painted over a scroll bar (the vertical one overlaps the window's
// last cells): draws the bars it reached again.
void RepairScrollBars(int left, int top, int right, int bottom);

// Position p and size s the scroll bars were last drawn with (the main
// loop's scroll-bar tracking starts from them).
struct ScrollBarState {
    double horizontalPosition = 0, horizontalSize = 0;
    double verticalPosition = 0, verticalSize = 0;
};
extern ScrollBarState ScrollBars;

// ---- layout and helpers -----------------------------------------------------------------

// Where the cross-hair is drawn now; x = 0: none.
struct CrossHairMemory {
    int x = 0, y = 0;
};
extern CrossHairMemory CrossHair;

// The window with tool box and rulers on, as a screen without preferences
// starts: left 14w, top 3h, right GetMaxX - 2w, bottom (rows - 1) * h - 2.
WindowRect DefaultDrawingWindow();
// Limits right and bottom to the page's edges when these are in view (every redraw does it).
void LimitWindowToPage();
// Spacing of the grid dots in page units for the unit system and ZoomLevel.
uint16_t GridDotSpacing();
// A read-out value as the status row prints it: width 4, two decimals, one blank.
std::string ReadoutText(double value);

// Paints the pattern box (rows 21..22 of the tool box); set by the pattern
// editor. While it is null the box is left as the tool-box panel paints it.
extern void (*DrawPatternBoxHook)();

// Start-up: the view's zoom-mark and redraw hooks, and the toolkit's
// full-screen repaint (ui::DesktopRepaintHook = PaintMainScreen).
void InstallDrawingWindowHooks();

}  // namespace document
