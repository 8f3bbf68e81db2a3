// Entering and leaving the drawing window: window-relative mode, the mouse range and the viewport.
#include <algorithm>

#include "document/view.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "ui/screen.h"

namespace document {

void EnterWindow() {
    View.WindowRelative = true;
    const WindowRect& w = View.DrawingWindow;
    platform::MouseSetHorizontalRange(w.left, w.right);
    platform::MouseSetVerticalRange(w.top, w.bottom);
    // mended: the vertical scroll bar overlaps the window's last cells, and
    // a drawing there (a new element, its marks, a text being typed, a
    // placed symbol, points being edited) would be drawn over the bar and
    // never repaired; the clip ends left of the bar, where every full
    // redraw covers the window with the bar anyway
    const int barLeft = (ui::ScreenGrid.columns - 3) * ui::ScreenGrid.cellWidth;
    const int right = barLeft > w.left ? std::min<int>(w.right, barLeft - 1) : w.right;
    platform::SetViewPort(w.left, w.top, right, w.bottom, true);
}

void LeaveWindow() {
    View.WindowRelative = false;
    platform::MouseSetHorizontalRange(0, platform::GetMaxX());
    platform::MouseSetVerticalRange(0, platform::GetMaxY());
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
}

}  // namespace document
