// The main loop's mouse tracking and the drawing-area cursor it shows.
#pragma once

namespace shell {

// Shows the cursor of the current tool over the drawing area (at once when
// the cross-hair is on), then runs the mouse tracking of a pass.
void SetToolCursor();
// Forgets which drawing-area cursor is shown, so the next movement inside
// the drawing area applies it again (after menu commands).
void ForgetDrawingAreaCursor();
// The mouse tracking at the end of a pass: cursor shape by region, cross-hair, coordinate read-outs.
void TrackMouse();
// The pixel position the tracking remembered last (0, 0 before it has run).
void TrackedPointer(int& x, int& y);
// Back to the start: no cursor wanted or shown, no position remembered (tests between runs).
void ResetMouseTracking();

}  // namespace shell
