// The window stack: modal windows with save-under, closing, moving and resizing by mouse.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/heap.h"

namespace ui {

// One stack level (1 = the desktop).
struct WindowRecord {
    platform::HeapOffset savedImage = 0;  // GetImage buffer of the screen under window and shadow (0 = none)
    uint32_t savedImageSize = 0;          // its size in bytes, to free it
    int top = 1, left = 1;                // screen cell of the top left corner
    int height = 0, width = 0;            // size in cells, frame included
    bool verticalScroll = false, horizontalScroll = false, titleLine = false, cornerMark = false,
         closeBox = false;                 // decorations given at opening
    int pointerHotX = 0, pointerHotY = 0;  // pointer shape active at opening
    uint16_t pointerMasks[32] = {};
};

constexpr int kMaxWindowLevels = 9;
// The open windows: level 1 is the desktop, each modal window one level above.
struct WindowStackRecord {
    std::array<WindowRecord, kMaxWindowLevels + 1> levels{};  // index = level, 1..9
    int level = 1;                                            // current level, 1 when no window is open
};
extern WindowStackRecord WindowStack;
// The record of the current level.
inline WindowRecord& TopWindow() { return WindowStack.levels[static_cast<std::size_t>(WindowStack.level)]; }

// Repaints everything under the windows: the desktop painting at start-up,
// the main screen's full repaint once the program has set it. A hook,
// because the toolkit knows nothing of the main screen painted above it.
using RepaintHook = void (*)(int row, int column, int rows, int columns);
extern RepaintHook DesktopRepaintHook;

// The start-up state: level 1, the desktop at top 1, left 1, current.
void ResetWindowStack();

// Pushes a level and draws the window; top = 0 or left = 0 centres it.
// A window beyond the last level is not opened (its CloseWindow does nothing).
void OpenWindow(int top, int left, int height, int width, uint8_t colour, bool verticalScroll, bool horizontalScroll,
                bool titleLine, bool cornerMark, bool closeBox);
// Restores the screen (or repaints it through DesktopRepaintHook) and pops a level.
void CloseWindow();
// Let the user drag the current window's outline with the left button held;
// the caller redraws the content afterwards.
void MoveWindowByMouse();
void ResizeWindowByMouse();
// Whether a dragged window may be placed at its new cells, or take its new size there.
bool MovedWindowFits(int top, int left, int height, int width);
bool ResizedWindowFits(int top, int left, int height, int width);

}  // namespace ui
