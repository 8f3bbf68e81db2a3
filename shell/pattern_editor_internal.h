// Pieces the pattern box and the pattern windows share.
#pragma once

#include <cstdint>

namespace shell::detail {

// "Glas" (pattern 0) at a placed cell, 7 pixels below the cell row as the
// box and the chooser show it.
void DrawGlassLabel(int row, int column, uint8_t colour);

}  // namespace shell::detail
