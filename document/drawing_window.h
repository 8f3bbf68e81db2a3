// The main screen: status row, tool box, zoom box, the drawing window with rulers, grid, cross-hair, read-outs, scroll bars.
#pragma once

#include <cstdint>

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

// Position p and size s the scroll bars were last drawn with (the main
// loop's scroll-bar tracking starts from them).
struct ScrollBarState {
    double horizontalPosition = 0, horizontalSize = 0;
    double verticalPosition = 0, verticalSize = 0;
};
extern ScrollBarState ScrollBars;

}  // namespace document
