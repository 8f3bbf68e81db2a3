// Presses on the drawing window's scroll bars: the new scroll origin and the redraw.
#pragma once

namespace shell {

// A press on the horizontal bar (row rows-1, column 0, length cols-1):
// tracked from the position and size the bar was last drawn with; the x of
// ScrollOrigin becomes round(PageWidth * p) and the window is redrawn when it changed.
void HorizontalScrollBarClick();
// The same on the vertical bar (row 2, column cols-3, length rows-2) with
// PageHeight and the y of ScrollOrigin.
void VerticalScrollBarClick();
// The mouse wheel: rows notches down (< 0 up) and columns notches right
// (< 0 left), each a quarter of the window's view, as far as the bars go;
// the window is redrawn when the origin moved.
void ScrollByWheel(int rows, int columns);

}  // namespace shell
