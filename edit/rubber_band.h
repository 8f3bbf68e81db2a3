// The rubber band every drag tool shares: XOR feedback from the anchor corner to the pointer.
#pragma once

#include <cstdint>

// Corners are signed 16-bit page coordinates. A corner given as 0 is taken
// from the pointer: x1/y1 from its snapped page position, x2/y2 from x1/y1.
// The feedback shape follows document::Tool:
//
//   1, 2, 5       the ellipse inscribed in the box, 19 points at 20-degree steps
//   3             the text cursor: a vertical line up from (x2, y2), as tall as
//                 "{" in the text state set last (text/text_render.h)
//   6, 8          the line from (x1, y1) to (x2, y2)
//   7, 9, 10, 13  the rectangle
//   11            the rectangle, dotted
//   4, 12         nothing
namespace edit {

// Button codes as the mouse driver reports them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The creation corners the handlers share: anchor (x1, y1), moving corner (x2, y2).
struct CreationCornersRecord {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
extern CreationCornersRecord CreationCorners;

// Sets all four creation corners to 0 (the pointer position is taken).
void ClearCreationCorners();

// Tracks the mouse inside the drawing window with XOR feedback until the
// drag ends: on release of every button, or for tool 6 on the next press
// (whose button state stays in ui::InputState.buttons). Corners follow the
// pointer snapped to the grid; buttons == kRightButton makes the box square,
// always extending right and down from the anchor. Read-outs and the
// cross-hair follow. The last feedback is erased, except for tool 6, whose
// segment stays on the screen for the polyline handler to remove.
void TrackRubberBand(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int buttons);

// The same on CreationCorners.
void TrackCreationCorners(int buttons);

}  // namespace edit
