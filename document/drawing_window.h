// The drawing window's layout, grid dots, cross-hair, read-outs and scroll bars (what the render pass reaches as well).
#pragma once

#include <cstdint>
#include <string>

#include "document/view.h"

// Placed in screen cells of ui::ScreenGrid (w = cell width, h = cell
// height) with the pixel edges DrawingWindow; the main screen around it is
// screen/main_screen.h.
namespace document {

// The XOR cross-hair at (x, y) (0, 0: none).
void ShowCrossHair(int x, int y);
void RemoveCrossHair();
void RestoreCrossHair();

// The x and y read-outs from the mouse position.
void ShowCoordinates();
// The b and h read-outs for two page points.
void ShowDimensions(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The grid dots over the window (drawn over what is there).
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

}  // namespace document
