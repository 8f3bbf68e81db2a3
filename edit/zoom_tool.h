// The magnifier tool (13): a square band dragged in the drawing area becomes the view.
#pragma once

#include <cstdint>

namespace edit {

// A press in the drawing area while the tool is 13: the band, square
// towards the right and down and snapped like the creation tools, from the
// press to the release; then ZoomToRectangle with its corners.
void ZoomTool();

// The end of a magnifier drag from page point (x1, y1) (the press) to
// (x2, y2): back to the pointer tool, the press point becomes the top-left,
// and the level is the first whose factor is at most 100 * (x2 - x1) / PageWidth.
void ZoomToRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The level ZoomToRectangle picks for a drag of that width (6 when none fits).
uint8_t LevelForWidth(int32_t width);

}  // namespace edit
