// The mouse cursors shown over the drawing area, one per tool.
#pragma once

#include "ui/pointers.h"

namespace shell {

// A 16 x 16 mouse-driver cursor with its hot spot (ui/pointers.h): screen
// mask rows 0..15, pointer mask rows 16..31, bit 15 the leftmost pixel.
using ToolCursor = ui::PointerShape;

// The cursor of tool 1..13; a plus sign (hot spot 8, 7) for any other number.
// Tools 11 and 12 show the standard arrow's picture with hot spot (1, 1).
const ToolCursor& CursorForTool(int tool);
// The fully transparent cursor (hot spot 8, 8) used while the cross-hair is on.
const ToolCursor& TransparentCursor();

}  // namespace shell
