// Scroll bars: drawing a bar for a position and size, and tracking a click on it.
#pragma once

// (row, column) is the bar's first cell, relative to the current window as
// the primitives place cells (ui/placement.h); length is the bar's length in
// cells (at least 4). p and s are fractions of the whole, held by the caller
// as six-byte reals: p the position (0 = start), s the visible size (at most 1).
// Along the bar: cell 0 is the back arrow, cell length - 2 the forward arrow,
// the m = length - 3 cells between them the track.
namespace ui {

// Where the thumb lies in the track, in cells from the track's start.
struct ThumbGeometry {
    int trackCells;  // m = length - 3
    int start;       // k
    int cells;       // t
};

// Clamps s to 1 and pulls p back to 1 - s when p + s exceeds limit
// (1.1 when a horizontal bar is drawn, 1 otherwise); values rounded to six-byte reals.
void NormaliseScrollValues(double& p, double& s, double limit);
// t = max(1, trunc(s * m)), k = trunc(p * m), pulled back when k + t > m.
ThumbGeometry ComputeThumb(int length, double p, double s);

// Draw the bar: a horizontal bar is one cell high, a vertical one two cells wide.
void DrawHorizontalScrollBar(int row, int column, int length, double p, double s);
void DrawVerticalScrollBar(int row, int column, int length, double p, double s);

// Called when the left button is pressed on the bar: the back arrow sets
// p = 0, the forward arrow p = 1 - s, the thumb is dragged until release;
// a click elsewhere on the track leaves p. Returns the new p (also stored in p);
// the caller redraws the bar and its content.
double TrackHorizontalScrollBar(int row, int column, int length, double& p, double s);
double TrackVerticalScrollBar(int row, int column, int length, double& p, double s);

}  // namespace ui
