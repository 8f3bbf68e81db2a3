// The zoom box of the tool box and zooming to a dragged rectangle (the magnifier tool).
#pragma once

#include <cstdint>

namespace shell {

// A press in the zoom box at screen cell (row, column) (rows 16..20,
// columns 1..11): picks a level, or the magnifier on rows 17..18 left of
// column 6; fits ScrollOrigin to the level and redraws the window (not
// after picking the magnifier). Nothing happens while the magnifier is the tool.
void ZoomBoxClick(int row, int column);

// ScrollOrigin for ZoomLevel: 0 on an axis whose page fits the screen,
// else no further than the page's far edge less one window. The
// differences are 16-bit unsigned words, the comparisons signed 32-bit.
void FitScrollOriginToLevel();

// The end of a magnifier drag from page point (x1, y1) (the press) to
// (x2, y2): back to the pointer tool, the press point becomes the top-left,
// and the level is the first whose factor is at most 100 * (x2 - x1) / PageWidth.
void ZoomToRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The level ZoomToRectangle picks for a drag of that width (6 when none fits).
uint8_t LevelForWidth(int32_t width);

}  // namespace shell
