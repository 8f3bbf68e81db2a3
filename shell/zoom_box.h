// The zoom box of the tool box.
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

}  // namespace shell
