// Icon programs: the small vector pictures of message boxes, the tool box, the file selector and the logo.
#include "ui/icons.h"

#include <array>
#include <cstddef>

namespace ui {
namespace {

// The warning triangle of the message boxes (3 rows x 7 columns): a
// halftone triangle, a white triangle inside, the exclamation mark.
// clang-format off
constexpr auto kWarningIcon = std::to_array<uint8_t>({
    4, 0, 0, 12, 0, 4, 0, 254, 127, 0, 255, 254, 0, 254,     // outer triangle
    4, 0, 0, 1, 15, 4, 42, 229, 127, 51, 212, 229, 42, 229,  // inner triangle
    3, 0, 0, 12, 0, 119, 198, 136, 219,                      // dot
    3, 0, 0, 12, 0, 119, 107, 136, 188,                      // stroke
});
static_assert(kWarningIcon.size() == 46);

// The logo of the information box (4 rows x 10 columns): a set square with
// its opening and a T-square on a light-grey ground.
constexpr auto kLogoIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 254,                                   // ground
    4, 0, 0, 1, 10, 4, 13, 205, 228, 63, 228, 205, 13, 205,         // set square
    4, 0, 0, 1, 7, 4, 67, 191, 208, 99, 208, 191, 67, 191,          // its opening
    4, 0, 0, 1, 12, 16, 60, 28, 194, 28, 201, 35, 201, 56, 194, 63,  // T-square
    140, 63, 140, 226, 134, 233, 114, 233, 107, 226, 107, 63, 53, 63, 46, 56, 46, 35, 53, 28, 60, 28,
});
static_assert(kLogoIcon.size() == 75);

// The tool-box buttons (2 rows x 5 columns), each on a light-grey square.
// Tool 1: an elliptic arc with its end points.
constexpr auto kArcIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    5, 0, 0, 127, 191, 15, 165, 89,  // outer arc
    5, 0, 0, 127, 191, 15, 165, 83,  // inner arc
    3, 0, 0, 1, 0, 32, 146, 45, 164,  // start handle
    3, 0, 0, 1, 0, 210, 146, 223, 164,  // end handle
});
// Tool 2: a pie segment.
constexpr auto kPieIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    6, 0, 0, 1, 1, 127, 127, 4, 32, 70,  // segment, open to the right
});
// Tool 3: a letter A.
constexpr auto kTextIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 0, 9, 70, 209, 115, 37, 140, 37, 185, 209, 159, 209, 147, 155, 108, 155, 96, 209, 70, 209,  // letter A
    4, 7, 0, 1, 7, 4, 115, 118, 127, 73, 140, 118, 115, 118,  // its counter
});
// Tool 4: a Bezier curve with its control points.
constexpr auto kBezierIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    1, 0, 1, 32, 191, 70, 37,  // control leg
    1, 0, 1, 223, 64, 178, 218,  // control leg
    1, 0, 0, 32, 191, 51, 137,  // curve
    1, 0, 0, 51, 137, 70, 118,  // curve
    1, 0, 0, 70, 118, 96, 118,  // curve
    1, 0, 0, 96, 118, 121, 127,  // curve
    1, 0, 0, 121, 127, 153, 137,  // curve
    1, 0, 0, 153, 137, 178, 137,  // curve
    1, 0, 0, 178, 137, 204, 118,  // curve
    1, 0, 0, 204, 118, 223, 64,  // curve
    1, 0, 0, 32, 200, 51, 146,  // curve, twice as thick
    1, 0, 0, 51, 146, 70, 127,  // curve, twice as thick
    1, 0, 0, 70, 127, 96, 127,  // curve, twice as thick
    1, 0, 0, 96, 127, 121, 137,  // curve, twice as thick
    1, 0, 0, 121, 137, 153, 146,  // curve, twice as thick
    1, 0, 0, 153, 146, 178, 146,  // curve, twice as thick
    1, 0, 0, 178, 146, 204, 127,  // curve, twice as thick
    1, 0, 0, 204, 127, 223, 73,  // curve, twice as thick
    3, 0, 0, 1, 15, 58, 19, 83, 46,  // control point
    3, 0, 0, 1, 15, 166, 200, 191, 227,  // control point
});
// Tool 5: an ellipse.
constexpr auto kEllipseIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    2, 0, 0, 1, 15, 127, 127, 89, 82,  // ellipse
});
// Tool 6: a polygon.
constexpr auto kPolygonIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 15, 7, 39, 182, 77, 46, 147, 91, 216, 37, 197, 209, 108, 164, 39, 182,  // polygon
});
// Tool 7: a house, the kind of picture a symbol file holds.
constexpr auto kSymbolIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    3, 0, 0, 1, 15, 70, 118, 185, 209,  // house
    4, 0, 0, 1, 4, 4, 51, 118, 127, 37, 204, 118, 51, 118,  // roof
    3, 0, 0, 1, 0, 115, 155, 140, 209,  // door
});
// Tool 8: a line.
constexpr auto kLinesIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    1, 0, 0, 39, 209, 216, 46,  // line
    1, 0, 0, 45, 209, 223, 46,  // line, twice as wide
});
// Tool 9: a rectangle.
constexpr auto kRectangleIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    3, 0, 0, 1, 15, 45, 55, 210, 200,  // rectangle
});
// Tool 10: a rounded rectangle: corner circles, white inside, straight edges.
constexpr auto kRoundedRectangleIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    2, 0, 0, 1, 15, 77, 91, 32, 46,  // corner
    2, 0, 0, 1, 15, 178, 91, 32, 46,  // corner
    2, 0, 0, 1, 15, 77, 164, 32, 46,  // corner
    2, 0, 0, 1, 15, 178, 164, 32, 46,  // corner
    3, 15, 0, 1, 15, 51, 91, 204, 164,  // inside
    3, 15, 0, 1, 15, 77, 55, 178, 200,  // inside
    1, 0, 0, 77, 46, 178, 46,  // top edge
    1, 0, 0, 77, 209, 178, 209,  // bottom edge
    1, 0, 0, 45, 91, 45, 164,  // left edge
    1, 0, 0, 210, 91, 210, 164,  // right edge
});
// Tool 11: the arrow.
constexpr auto kPointerIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 15, 0, 1, 0, 8, 89, 28, 89, 200, 115, 164, 134, 227, 153, 218, 134, 155, 172, 155, 89, 28,  // arrow
});
// Tool 12: a polyline with its point handles, one of them picked.
constexpr auto kPointEditIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    1, 0, 0, 32, 200, 89, 73,  // edge
    1, 0, 0, 89, 73, 159, 173,  // edge
    1, 0, 0, 159, 173, 223, 55,  // edge
    3, 0, 0, 1, 0, 26, 191, 39, 209,  // point handle
    3, 0, 0, 1, 0, 83, 64, 96, 82,  // point handle
    3, 0, 0, 1, 15, 153, 164, 166, 182,  // point handle
    3, 0, 0, 1, 0, 216, 46, 229, 64,  // point handle
});
// The grid-box button: a dotted grid.
constexpr auto kGridBoxIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    1, 0, 1, 51, 37, 51, 218,  // grid column
    1, 0, 1, 102, 37, 102, 218,  // grid column
    1, 0, 1, 153, 37, 153, 218,  // grid column
    1, 0, 1, 204, 37, 204, 218,  // grid column
    1, 0, 1, 26, 55, 229, 55,  // grid row
    1, 0, 1, 26, 127, 229, 127,  // grid row
    1, 0, 1, 26, 200, 229, 200,  // grid row
});
// The layer-box button: three stacked sheets.
constexpr auto kLayerBoxIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 15, 5, 32, 209, 83, 146, 223, 146, 172, 209, 32, 209,  // layer
    4, 0, 0, 1, 15, 5, 32, 164, 83, 100, 223, 100, 172, 164, 32, 164,  // layer
    4, 0, 0, 1, 11, 5, 32, 118, 83, 55, 223, 55, 172, 118, 32, 118,  // layer
});
// Tool 13: a magnifying glass.
constexpr auto kMagnifierIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 0, 5, 134, 164, 153, 137, 216, 218, 197, 245, 134, 164,  // handle
    2, 0, 0, 1, 0, 96, 100, 58, 82,  // rim
    2, 0, 0, 1, 15, 96, 100, 45, 64,  // glass
});
// A 3.5-inch diskette (1 row x 7 columns).
constexpr auto kDisketteIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 0, 6, 96, 19, 150, 19, 159, 55, 159, 236, 96, 236, 96, 19,  // body
    3, 0, 0, 1, 7, 109, 19, 141, 91,  // shutter
    3, 0, 0, 1, 0, 127, 37, 132, 73,  // shutter window
    3, 0, 0, 1, 15, 105, 146, 150, 236,  // label
});
// A hard-disk box with its lamp (1 row x 7 columns).
constexpr auto kHardDiskIcon = std::to_array<uint8_t>({
    3, 7, 0, 1, 7, 0, 0, 255, 255,  // light-grey square
    4, 0, 0, 1, 15, 5, 59, 91, 82, 19, 200, 19, 177, 91, 59, 91,  // top
    4, 0, 0, 1, 8, 5, 177, 91, 200, 19, 200, 164, 177, 236, 177, 91,  // side
    3, 0, 0, 1, 15, 59, 91, 177, 236,  // front
    3, 0, 0, 1, 10, 150, 164, 159, 182,  // lamp
});
// clang-format on

// Indexed by tool - 1.
constexpr auto kToolIcons = std::to_array<IconProgram>({
    IconProgram{kArcIcon},               // 1 elliptic arc
    IconProgram{kPieIcon},               // 2 pie segment
    IconProgram{kTextIcon},              // 3 text
    IconProgram{kBezierIcon},            // 4 Bezier curve
    IconProgram{kEllipseIcon},           // 5 ellipse
    IconProgram{kPolygonIcon},           // 6 polygon
    IconProgram{kSymbolIcon},            // 7 symbol
    IconProgram{kLinesIcon},             // 8 lines
    IconProgram{kRectangleIcon},         // 9 rectangle
    IconProgram{kRoundedRectangleIcon},  // 10 rounded rectangle
    IconProgram{kPointerIcon},           // 11 pointer
    IconProgram{kPointEditIcon},         // 12 point editing
    IconProgram{kMagnifierIcon},         // 13 magnifier
});
static_assert(kToolIcons.size() == 13);

// Bytes after the code of each command with a fixed length; indexed by code.
constexpr auto kArgumentBytes = std::to_array<std::size_t>({0, 6, 8, 8, 0, 7, 9});
static_assert(kArgumentBytes.size() == kIconPie + 1);

}  // namespace

std::size_t IconCommandLength(std::span<const uint8_t> rest) {
    if (rest.empty() || rest[0] < kIconLine || rest[0] > kIconPie) return 0;
    std::size_t length = 1 + kArgumentBytes[rest[0]];
    if (rest[0] == kIconPolygon) {
        constexpr std::size_t kCountAt = 5;
        if (rest.size() <= kCountAt) return 0;
        length = kCountAt + 1 + 2 * std::size_t{rest[kCountAt]};
    }
    return length <= rest.size() ? length : 0;
}

IconProgram WarningIconProgram() { return kWarningIcon; }
IconProgram LogoIconProgram() { return kLogoIcon; }
IconProgram GridBoxIconProgram() { return kGridBoxIcon; }
IconProgram LayerBoxIconProgram() { return kLayerBoxIcon; }
IconProgram DisketteIconProgram() { return kDisketteIcon; }
IconProgram HardDiskIconProgram() { return kHardDiskIcon; }

IconProgram ToolIconProgram(int tool) {
    if (tool < 1 || tool > 13) return {};
    return kToolIcons[static_cast<std::size_t>(tool - 1)];
}

}  // namespace ui
