// The mouse cursors shown over the drawing area, one per tool.
#include "shell/tool_cursors.h"

#include <cstddef>
#include <string_view>

#include "ui/pointers.h"

namespace shell {
namespace {

// Pictures in the legend of ui/pointers.h:
//   '.' transparent   '#' black   '-' white   'o' the screen inverted
using ui::PointerPicture;

// PointerFromPicture with every row checked while compiling.
consteval ToolCursor FromPicture(int hotX, int hotY, const PointerPicture& picture) {
    for (std::string_view row : picture) {
        if (row.size() != 16) throw "cursor rows are 16 pixels";
        for (char c : row)
            if (c != '.' && c != '#' && c != '-' && c != 'o') throw "unknown cursor pixel";
    }
    return ui::PointerFromPicture(hotX, hotY, picture);
}

// The markers: a 9 x 9 plus centred on column 4, row 11, with a 7 x 7
// picture of the shape in columns 9..15, rows 0..6.
constexpr PointerPicture kMarkerCross{
    "................", "................", "................", "................",
    "................", "................", "................", "....o...........",
    "....o...........", "....o...........", "....o...........", "ooooooooo.......",
    "....o...........", "....o...........", "....o...........", "....o...........",
};
using Picture = std::array<std::string_view, 7>;

// The picture's '#' pixels become black.
consteval ToolCursor Marker(const Picture& picture) {
    // kept: the hot spot is (5, 11), one pixel right of the cross's centre.
    ToolCursor cursor = FromPicture(5, 11, kMarkerCross);
    for (std::size_t row = 0; row < 7; ++row) {
        if (picture[row].size() != 7) throw "marker pictures are 7 pixels wide";
        for (std::size_t column = 0; column < 7; ++column) {
            if (picture[row][column] != '#') continue;
            auto bit = static_cast<uint16_t>(0x8000u >> (column + 9));
            cursor.masks[row] = static_cast<uint16_t>(cursor.masks[row] & ~bit);
            cursor.masks[row + 16] = static_cast<uint16_t>(cursor.masks[row + 16] | bit);
        }
    }
    return cursor;
}

constexpr ToolCursor kArcMarker = Marker({
    "..###..",
    ".#...#.",
    "#.....#",
    "#.....#",
    "#.....#",
    ".......",
    ".......",
});
constexpr ToolCursor kPieMarker = Marker({
    "..###..",
    ".#####.",
    "####...",
    "###....",
    "####...",
    ".#####.",
    "..###..",
});
constexpr ToolCursor kCurveMarker = Marker({
    ".......",
    ".##....",
    "#..#...",
    "#..#..#",
    "....#.#",
    ".....#.",
    ".......",
});
constexpr ToolCursor kEllipseMarker = Marker({
    ".......",
    ".#####.",
    "#######",
    "#######",
    "#######",
    ".#####.",
    ".......",
});
constexpr ToolCursor kPolygonMarker = Marker({
    "...#...",
    "..#.#..",
    ".#...#.",
    "#.....#",
    "#.....#",
    "#.....#",
    "#######",
});
constexpr ToolCursor kLineMarker = Marker({
    "......#",
    ".....#.",
    "....#..",
    "...#...",
    "..#....",
    ".#.....",
    "#......",
});
constexpr ToolCursor kRectangleMarker = Marker({
    "#######",
    "#.....#",
    "#.....#",
    "#.....#",
    "#.....#",
    "#######",
    ".......",
});

// clang-format off
constexpr ToolCursor kIBeam = FromPicture(8, 8, {
    "................",
    ".....-------....",
    ".....-#####-....",
    ".....---#---....",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".......-#-......",
    ".....---#---....",
    ".....-#####-....",
    ".....-------....",
});

// The frame corner where the symbol's frame starts, and the direction it is dragged.
constexpr ToolCursor kSymbolCorner = FromPicture(1, 1, {
    "-----------.....",
    "-#########-.....",
    "-#---------.....",
    "-#--#--.........",
    "-#---#--........",
    "-#-.--#--.......",
    "-#-..--#--......",
    "-#-...--#--.....",
    "-#-....--#--....",
    "-#-.....--#--...",
    "---......--#--..",
    "..........--#--.",
    "...........--#-.",
    "............---.",
    "................",
    "................",
});

constexpr ToolCursor kMagnifier = FromPicture(2, 2, {
    "...------.......",
    "..-######-......",
    ".-##----##-.....",
    "-##-....-##-....",
    "-#-......-#-....",
    "-#-......-#-....",
    "-#-......-#-....",
    "-#-......-#-....",
    "-##-....-##-....",
    ".-##----####-...",
    "..-######-###-..",
    "...------.-###-.",
    "...........-###-",
    "............-###",
    ".............-##",
    "..............--",
});

// For a tool number outside 1..13: a plus 11 pixels wide and 9 high.
constexpr ToolCursor kPlus = FromPicture(8, 7, {
    "................",
    "................",
    "................",
    "........o.......",
    "........o.......",
    "........o.......",
    "........o.......",
    "...ooooooooooo..",
    "........o.......",
    "........o.......",
    "........o.......",
    "........o.......",
    "................",
    "................",
    "................",
    "................",
});

constexpr ToolCursor kTransparent = FromPicture(8, 8, {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
});
// clang-format on

// Indexed by tool - 1.
constexpr auto kToolCursors = std::to_array<ToolCursor>({
    kArcMarker,        // 1 elliptic arc
    kPieMarker,        // 2 pie segment
    kIBeam,            // 3 text
    kCurveMarker,      // 4 Bezier curve
    kEllipseMarker,    // 5 ellipse
    kPolygonMarker,    // 6 polygon
    kSymbolCorner,     // 7 symbol
    kLineMarker,       // 8 lines
    kRectangleMarker,  // 9 rectangle
    kRectangleMarker,  // 10 rounded rectangle
    {},                // 11 pointer: the standard arrow, see CursorForTool
    {},                // 12 point editing: the same
    kMagnifier,        // 13 zoom to a rectangle
});
static_assert(kToolCursors.size() == 13);

}  // namespace

const ToolCursor& CursorForTool(int tool) {
    if (tool < 1 || tool > 13) return kPlus;
    if (tool == 11 || tool == 12) {
        static const ToolCursor arrow{1, 1, ui::kArrowPointer.masks};
        return arrow;
    }
    return kToolCursors[static_cast<std::size_t>(tool - 1)];
}

const ToolCursor& TransparentCursor() { return kTransparent; }

}  // namespace shell
