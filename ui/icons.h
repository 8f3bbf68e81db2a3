// Icon programs: the small vector pictures of message boxes, the tool box, the file selector and the logo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// An icon program is a byte string of commands in a 255 x 255 unit square
// that DrawIcon (ui/draw.h) scales onto a block of cells: x unit = block
// width in pixels / 254, y unit = block height / 254, truncated. Colours
// are device colours 0..15 (0 black, 7 light grey, 15 white; on two-colour
// screens 7 shows as white); line thickness is always 1; fill pattern 12 is
// the 50 % halftone 55 AA ..., other patterns the device's fill styles.
//
//   code  command                     bytes after the code
//   1     line                        colour, line style, x1, y1, x2, y2
//   2     filled ellipse              colour, line style, pattern, fill colour, cx, cy, rx, ry
//   3     filled rectangle, outlined  colour, line style, pattern, fill colour, x1, y1, x2, y2
//   4     filled polygon, outlined    colour, line style, pattern, fill colour, n, n pairs x, y
//   5     arc                         colour, line style, cx, cy, start, end (degrees), radius
//   6     pie slice                   colour, line style, pattern, fill colour, cx, cy,
//                                     start / 10, end / 10, radius
// Radii are scaled by the x unit (ry of an ellipse by the y unit); arcs and
// pies take their y radius from the device's aspect ratio.
namespace ui {

constexpr uint8_t kIconLine = 1;
constexpr uint8_t kIconEllipse = 2;
constexpr uint8_t kIconRectangle = 3;
constexpr uint8_t kIconPolygon = 4;
constexpr uint8_t kIconArc = 5;
constexpr uint8_t kIconPie = 6;
constexpr std::size_t kMaxIconProgram = 255;

// Byte length of the command at the start of rest, code included; 0 when
// rest is empty, the code unknown, or the command cut off.
std::size_t IconCommandLength(std::span<const uint8_t> rest);

using IconProgram = std::span<const uint8_t>;

// The warning triangle of the message boxes, for a block of 3 rows x 7 columns.
IconProgram WarningIconProgram();
// The tool-box button of tool 1..13 (13 the magnifier), 2 rows x 5 columns;
// empty for other numbers. Each starts with a light-grey square.
IconProgram ToolIconProgram(int tool);
// The grid-box and layer-box buttons of the tool box, 2 rows x 5 columns.
IconProgram GridBoxIconProgram();
IconProgram LayerBoxIconProgram();
// The drive buttons of the file selector, 1 row x 7 columns.
IconProgram DisketteIconProgram();
IconProgram HardDiskIconProgram();
// The logo of the information box, 4 rows x 10 columns: a set square with
// its opening and a T-square.
IconProgram LogoIconProgram();

}  // namespace ui
