// Shared pieces of the main screen's files: its colours and the placement it draws in.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graph.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace document::detail {

constexpr uint8_t kStatusColour = 5;    // status row and read-outs (the menu bar's colours)
constexpr uint8_t kDesktopColour = 11;  // the desktop beside and below the page
constexpr uint8_t kBlack = 16;
constexpr uint8_t kWhite = 31;

inline int ScreenRows() { return ui::ScreenGrid.rows; }
inline int ScreenColumns() { return ui::ScreenGrid.columns; }
inline int CellWidth() { return ui::ScreenGrid.cellWidth; }
inline int CellHeight() { return ui::ScreenGrid.cellHeight; }

// The main screen is laid out in screen cells. It is also repainted while
// a dialog is the current window (a window closed without its save-under),
// so while it draws, the primitives place on the screen and the cell
// primitives that always take window cells see the desktop.
struct ScreenPlacement {
    bool savedPlaceOnScreen = ui::Primitives.PlaceOnScreen;
    ui::CurrentWindowPlacement savedWindow = ui::CurrentWindow;
    ScreenPlacement() {
        ui::Primitives.PlaceOnScreen = true;
        ui::CurrentWindow = ui::CurrentWindowPlacement{1, 1, ScreenRows(), ScreenColumns()};
    }
    ~ScreenPlacement() {
        ui::Primitives.PlaceOnScreen = savedPlaceOnScreen;
        ui::CurrentWindow = savedWindow;
    }
    ScreenPlacement(const ScreenPlacement&) = delete;
    ScreenPlacement& operator=(const ScreenPlacement&) = delete;
};

// Screen-coordinate drawing (status row, cross-hair) may be asked for while
// a tool has the viewport set to the drawing window: the viewport is the
// whole screen meanwhile and comes back afterwards.
struct WholeScreenViewport {
    platform::ViewPort saved = platform::GetViewSettings();
    bool changed = saved.x1 != 0 || saved.y1 != 0 || saved.x2 != platform::GetMaxX() || saved.y2 != platform::GetMaxY();
    WholeScreenViewport() {
        if (changed) platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    }
    ~WholeScreenViewport() {
        if (changed) platform::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
    }
    WholeScreenViewport(const WholeScreenViewport&) = delete;
    WholeScreenViewport& operator=(const WholeScreenViewport&) = delete;
};

// The scroll bars (drawing_window.cpp), also drawn by the window's redraw.
void DrawHorizontalBar();
void DrawVerticalBar();

// The last page coordinate a walk along the window needs, one step past its
// far edge: the walks stop there even when a page far wider than 32767
// units wraps the 16-bit screen mapping.
inline int32_t WalkLimit(int32_t origin, int pixels, int32_t unitsPerPixel, int32_t step) {
    return origin + (std::max(pixels, 0) + 2) * unitsPerPixel + step;
}

}  // namespace document::detail
