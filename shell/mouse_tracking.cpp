// The main loop's mouse tracking: the drawing-area cursor by region, the cross-hair and the coordinate read-outs.
#include "shell/mouse_tracking.h"

#include <algorithm>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "shell/regions.h"
#include "shell/state.h"
#include "shell/tool_cursors.h"
#include "ui/input.h"

namespace shell {
namespace {

// The cursor that should show over the drawing area, and the one the
// driver shows now (null: the standard arrow, outside the drawing area).
const ToolCursor* wantedCursor = nullptr;
const ToolCursor* shownCursor = nullptr;
int lastMouseX = -1, lastMouseY = -1;

void Apply(const ToolCursor& cursor) {
    ui::SetPointerShape(cursor.hotX, cursor.hotY, cursor.masks.data());
    shownCursor = &cursor;
}

}  // namespace

void SetToolCursor() {
    if (document::Display.crossHair) {
        wantedCursor = &TransparentCursor();
        Apply(*wantedCursor);
    } else {
        wantedCursor = &CursorForTool(document::Tool);
    }
    // mended: an hourglass or a window may have changed the shape behind the
    // tracking's back; with the pointer at rest in the drawing area the
    // tracking would not look again until it moves
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);
    if (InsideDrawingArea(x, y)) Apply(*wantedCursor);
    TrackMouse();
}

void ForgetDrawingAreaCursor() { shownCursor = nullptr; }

void ResetMouseTracking() {
    wantedCursor = shownCursor = nullptr;
    lastMouseX = lastMouseY = -1;
}

void TrackedPointer(int& x, int& y) {
    x = std::max(0, lastMouseX);
    y = std::max(0, lastMouseY);
}

void TrackMouse() {
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);  // a click not yet read stays for the next pass
    if (x == lastMouseX && y == lastMouseY) return;
    if (InsideDrawingArea(x, y)) {
        if (wantedCursor && shownCursor != wantedCursor) Apply(*wantedCursor);
        if (document::Display.crossHair) document::ShowCrossHair(x, y);
    } else {
        if (shownCursor) {
            ui::SetArrowPointer();
            shownCursor = nullptr;
        }
        if (document::Display.crossHair) document::RemoveCrossHair();
    }
    if (document::Display.coordinates) document::ShowCoordinates();
    lastMouseX = x;
    lastMouseY = y;
}

}  // namespace shell
