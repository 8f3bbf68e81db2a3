// Entering and leaving the drawing window: window-relative mode, the mouse range and the viewport.
#include "document/view.h"
#include "platform/graph.h"
#include "platform/input.h"

namespace document {

void EnterWindow() {
    View.WindowRelative = true;
    const WindowRect& w = View.DrawingWindow;
    platform::MouseSetHorizontalRange(w.left, w.right);
    platform::MouseSetVerticalRange(w.top, w.bottom);
    platform::SetViewPort(w.left, w.top, w.right, w.bottom, true);
}

void LeaveWindow() {
    View.WindowRelative = false;
    platform::MouseSetHorizontalRange(0, platform::GetMaxX());
    platform::MouseSetVerticalRange(0, platform::GetMaxY());
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
}

}  // namespace document
