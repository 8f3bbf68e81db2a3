// The current tool: which tool receives presses in the drawing area, read by the shell, the editor and the tool box.
#pragma once

#include <cstdint>

namespace document {

// 1..13; 11 ("Zeiger") after start-up. Changed only by the tool box, the
// zoom box, the "Zeichnen" submenu and the end of a magnifier drag (the
// polygon band of a Bezier curve reads 6 while it runs).
extern uint8_t Tool;

// The shell's SetToolCursor (the current tool's drawing-area cursor, then
// the mouse tracking), installed at start-up; without it nothing happens.
// A hook, because the cursors and the tracking belong to the shell while
// the tool and the display settings change below it.
extern void (*ToolCursorHook)();
void ApplyToolCursor();

// Tool numbers.
constexpr uint8_t kToolArc = 1;
constexpr uint8_t kToolPie = 2;
constexpr uint8_t kToolText = 3;
constexpr uint8_t kToolBezier = 4;
constexpr uint8_t kToolEllipse = 5;
constexpr uint8_t kToolPolygon = 6;
constexpr uint8_t kToolSymbol = 7;
constexpr uint8_t kToolLines = 8;
constexpr uint8_t kToolRectangle = 9;
constexpr uint8_t kToolRoundedRectangle = 10;
constexpr uint8_t kToolPointer = 11;
constexpr uint8_t kToolPoints = 12;
constexpr uint8_t kToolZoom = 13;

}  // namespace document
