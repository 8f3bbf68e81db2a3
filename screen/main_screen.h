// The main screen: status row, tool box with zoom and pattern boxes, and the redraw of the drawing window.
#pragma once

// Everything here is placed in screen cells of ui::ScreenGrid (w = cell
// width, h = cell height, rows and cols of the screen) and drawn with the
// mouse pointer hidden. The window's pixel edges are document::DrawingWindow:
//
//   row 0        menu bar
//   row 1        status row: name (1,1)  x = (1,34)  y = (1,44)  b = (1,56)  h = (1,67)  unit (1,77)
//   rows 2..     tool box (columns 0..11) | rulers | drawing window | vertical bar (cols-3)
//   row rows-1   horizontal scroll bar
namespace screen {

// Paints the part of the main screen given as a cell rectangle; also the
// toolkit's full-screen repaint hook.
void PaintMainScreen(int row, int column, int rows, int columns);
// Redraws the drawing window: all of it when the cell rectangle reaches
// above its top cell row or left of its first cell column, else that area.
void RedrawWindowCells(int row, int column, int rows, int columns);
// All of the drawing window and both scroll bars (a zoom, page or display
// change, a new or loaded drawing): RedrawWindowCells of the whole screen.
void RedrawWholeWindow();

// Invert the tool-box button of the current tool / the zoom entry of the
// current level; a second call removes the mark.
void DrawToolMark();
void DrawZoomMark();
void DrawUnitLabel();

// Start-up: the toolkit's full-screen repaint becomes the main screen's
// (ui::DesktopRepaintHook = PaintMainScreen).
void InstallMainScreenRepaint();
// True once the main screen is the desktop (InstallMainScreenRepaint): only
// then is there a drawing window to redraw.
bool MainScreenIsUp();

}  // namespace screen
