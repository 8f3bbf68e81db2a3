// The pictures of the arrow, hand and hourglass pointers.
#include "ui/pointers.h"

namespace ui {
namespace {

// Turns three character drawings into the mask tables of the arrow, hand and hourglass pointers.
// PointerFromPicture reads a missing character as transparent and ignores a seventeenth, so a
// mistyped row would silently give a wrong shape; SixteenColumns and the static_assert make it a
// build error instead. The pictures stay private here, and other code sees the finished shapes.
constexpr bool SixteenColumns(const PointerPicture& picture) {
    // A picture with fewer than 16 rows fails too, since the missing ones are empty views of size
    // 0.
    for (auto row : picture)
        if (row.size() != 16) return false;
    return true;
}

// clang-format off
constexpr PointerPicture kArrowPicture{
    "o...............",
    "oo..............",
    "o#o.............",
    "o##o............",
    "o###o...........",
    "o####o..........",
    "o#####o.........",
    "o######o........",
    "o#######o.......",
    "o########o......",
    "o#####ooooo.....",
    "o##o##o.........",
    "o#o.o##o........",
    "oo..o##o........",
    ".....o##o.......",
    "......oo........",
};

constexpr PointerPicture kHandPicture{
    ".....##.........",
    "....#--#........",
    "....#--#........",
    "....#--#........",
    "....#--###......",
    "....#--#--###...",
    "....#--#--#--##.",
    ".##.#--#--#--#-#",
    "#--##--------#-#",
    "#---#----------#",
    ".#--#----------#",
    ".#-------------#",
    "..#-----------#.",
    "...#---------#..",
    "....#-------#...",
    "....#########...",
};

constexpr PointerPicture kHourglassPicture{
    "################",
    ".#------------#.",
    ".#------------#.",
    "..#-########-#..",
    "...#-######-#...",
    "....#-####-#....",
    ".....#-##-#.....",
    "......#--#......",
    "......#--#......",
    ".....#----#.....",
    "....#---#--#....",
    "...#---###--#...",
    "..#---#####--#..",
    ".#--#########-#.",
    ".#------------#.",
    "################",
};
// clang-format on

static_assert(SixteenColumns(kArrowPicture) && SixteenColumns(kHandPicture) && SixteenColumns(kHourglassPicture));

}  // namespace

// Row 2 of the arrow, "o#o" and then dots, becomes screen mask 0xBFFF and pointer mask 0xE000.
const PointerShape kArrowPointer = PointerFromPicture(0, 0, kArrowPicture);
const PointerShape kHandPointer = PointerFromPicture(5, 0, kHandPicture);
const PointerShape kHourglassPointer = PointerFromPicture(7, 7, kHourglassPicture);

}  // namespace ui
