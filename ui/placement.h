// Where interface primitives are placed: screen cells or cells of the current window.
#pragma once

#include <cstdint>

namespace ui {

// The current window of the window stack as the primitives and hit tests
// see it. The window stack keeps it up to date; the desktop (level 1) is
// top = left = 1 and spans the screen.
struct CurrentWindowPlacement {
    int top = 1;     // screen row of the window's top left cell
    int left = 1;    // screen column of it
    int height = 0;  // size in cells, frame included
    int width = 0;
};
extern CurrentWindowPlacement CurrentWindow;

// How the primitives place what they draw.
struct PrimitivePlacement {
    // True: (row, column) of the primitives are screen cells; false: relative
    // to CurrentWindow (screen cell = r + top - 1, c + left - 1). Set at start-up,
    // by the menu bar and the clock; cleared when a window opens or closes.
    bool PlaceOnScreen = true;
    // Vertical shift in pixels added to every y of the primitives (0 or 3).
    int textOffset = 0;
};
extern PrimitivePlacement Primitives;

// Screen row/column of a placed cell.
inline int ScreenRow(int row) { return Primitives.PlaceOnScreen ? row : row + CurrentWindow.top - 1; }
inline int ScreenColumn(int column) { return Primitives.PlaceOnScreen ? column : column + CurrentWindow.left - 1; }

}  // namespace ui
