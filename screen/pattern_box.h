// The pattern box of the tool box, and the device fill a pattern number and a colour give.
#pragma once

#include <cstdint>

namespace screen {

// Makes the device fill with pattern (0..31) of the PatternTable in fill
// colour (0..15): rewrites patterns 1 and 2 as the renderer does, then sets
// the user fill pattern; pattern 0 sets nothing (no fill).
void SelectPatternForDrawing(uint8_t pattern, uint8_t colour);

// Paints the pattern box, rows 21..22 of the tool box: the current fill
// pattern in the current fill colour, or "Glas" for pattern 0. Only while
// the tool box is shown; the tool box painting and every change of the
// current fill ask for it.
void DrawPatternBox();

// "Glas" (pattern 0) at a placed cell, 7 pixels below the cell row as the
// box and the pattern chooser show it.
void DrawGlassLabel(int row, int column, uint8_t colour);

}  // namespace screen
