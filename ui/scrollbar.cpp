// Scroll bars: drawing a bar for a position and size, and tracking a click on it.
#include "ui/scrollbar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/graph.h"
#include "platform/real6.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace ui {
namespace {

constexpr uint8_t kBarColour = 9;     // track and arrow cells
constexpr uint8_t kThumbColour = 10;  // thumb and arrow triangles
constexpr uint8_t kBlack = 16;
constexpr double kHorizontalDrawLimit = 1.1;
constexpr uint8_t kSparseDots[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
constexpr uint8_t kSolid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The pixel rectangles of one bar (x2, y2 the first pixel beyond, as CellRect).
struct BarLayout {
    PixelRect back, track, forward, thumb;
};

BarLayout Layout(bool vertical, int row, int column, int length, const ThumbGeometry& g) {
    if (vertical)
        return {PlacedCellRect(row, column, 1, 2), PlacedCellRect(row + 1, column, g.trackCells, 2),
                PlacedCellRect(row + length - 2, column, 1, 2), PlacedCellRect(row + 1 + g.start, column, g.cells, 2)};
    return {PlacedCellRect(row, column, 1, 1), PlacedCellRect(row, column + 1, 1, g.trackCells),
            PlacedCellRect(row, column + length - 2, 1, 1), PlacedCellRect(row, column + 1 + g.start, 1, g.cells)};
}

// The bar's pixel rectangle inside its cells: two pixels in across the bar.
PixelRect ThumbBar(bool vertical, PixelRect r) {
    if (vertical) {
        r.x1 += 2;
        r.x2 -= 2;
    } else {
        r.y1 += 2;
        r.y2 -= 2;
    }
    return r;
}

// ---- drawing ----------------------------------------------------------------------

// A fill through the device on every adapter: the pattern in the fill
// colour, the block outlined in the line colour.
void DeviceFill(const uint8_t pattern[8], uint8_t colour, const PixelRect& r) {
    platform::SetLineStyle(0, 0, 1);
    UseColoursWithPattern(colour, pattern);
    const int corners[8] = {r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2};
    platform::FillPoly(4, corners);
}

void DrawThumb(bool vertical, const PixelRect& thumb) {
    PixelRect r = ThumbBar(vertical, thumb);
    UseColours(kThumbColour, 1);
    platform::Bar(r.x1, r.y1, r.x2, r.y2);
    UseLineColour(kBlack);
    platform::Rectangle(r.x1, r.y1, r.x2, r.y2);
}

// A triangle in its cell block: the tip two pixels from the outer edge at
// the middle, the base two pixels from the inner edge.
void DrawArrow(bool vertical, bool back, const PixelRect& r) {
    std::array<int, 6> points{};
    if (vertical) {
        int tipY = back ? r.y1 + 2 : r.y2 - 2, baseY = back ? r.y2 - 2 : r.y1 + 2;
        points = {(r.x1 + r.x2) / 2, tipY, r.x1 + 2, baseY, r.x2 - 2, baseY};
    } else {
        int tipX = back ? r.x1 + 2 : r.x2 - 2, baseX = back ? r.x2 - 2 : r.x1 + 2;
        points = {tipX, (r.y1 + r.y2) / 2, baseX, r.y1 + 2, baseX, r.y2 - 2};
    }
    UseColours(kThumbColour, 1);
    platform::FillPoly(3, points.data());
}

void DrawBar(bool vertical, int row, int column, int length, double p, double s) {
    NormaliseScrollValues(p, s, vertical ? 1.0 : kHorizontalDrawLimit);
    BarLayout bar = Layout(vertical, row, column, length, ComputeThumb(length, p, s));
    HidePointer();
    // kept: the shadow flag stays off; the callers that want shadows turn it on again.
    Look.ShadowOn = false;
    DeviceFill(kSparseDots, kBarColour, bar.track);
    DeviceFill(kSolid, kBarColour, bar.back);
    DeviceFill(kSolid, kBarColour, bar.forward);
    DrawThumb(vertical, bar.thumb);
    platform::SetWriteMode(0);
    platform::SetLineStyle(0, 0, 1);
    UseLineColour(kBlack);
    platform::Rectangle(bar.track.x1, bar.track.y1, bar.track.x2, bar.track.y2);
    DrawArrow(vertical, true, bar.back);
    DrawArrow(vertical, false, bar.forward);
    ShowPointer();
}

// ---- tracking ---------------------------------------------------------------------

// The window-relative pixels that XorPixelFrame takes.
void XorThumb(const PixelRect& screen) {
    int dx = CurrentWindow.left * ScreenGrid.cellWidth;
    int dy = (CurrentWindow.top - 1) * ScreenGrid.cellHeight;
    XorPixelFrame(screen.x1 - dx, screen.y1 - dy, screen.x2 - dx, screen.y2 - dy);
}

// The thumb's outline follows the pointer, confined to the bar, until the
// button is released; returns how far (in pixels) its start lies from the
// track's start.
int DragThumb(bool vertical, const BarLayout& bar) {
    // Across the bar the pointer stays in the bar's cells, along it in the track.
    const PixelRect& track = bar.track;
    SetHorizontalRange(track.x1, track.x2 - 1);
    SetVerticalRange(track.y1, track.y2 - 1);
    PixelRect outline = ThumbBar(vertical, bar.thumb);
    const int thumbStart = vertical ? outline.y1 : outline.x1;
    const int trackStart = vertical ? track.y1 : track.x1;
    int buttons = 0, x = outline.x1, y = outline.y1;
    ReadMousePixels(buttons, x, y);
    const int grab = (vertical ? y : x) - thumbStart;
    int start = thumbStart;
    XorThumb(outline);
    while (buttons != 0) {
        ReadMousePixels(buttons, x, y);
        int next = std::max(trackStart, (vertical ? y : x) - grab);
        if (next == start) continue;
        XorThumb(outline);
        if (vertical) {
            outline.y2 += next - start;
            outline.y1 = next;
        } else {
            outline.x2 += next - start;
            outline.x1 = next;
        }
        start = next;
        XorThumb(outline);
    }
    XorThumb(outline);
    return start - trackStart;
}

double TrackBar(bool vertical, int row, int column, int length, double& p, double s) {
    NormaliseScrollValues(p, s, 1.0);
    ThumbGeometry g = ComputeThumb(length, p, s);
    BarLayout bar = Layout(vertical, row, column, length, g);
    int cell = vertical ? InputState.mouseRow - ScreenRow(row) : InputState.mouseColumn - ScreenColumn(column);
    if (cell == 0) {
        p = 0.0;
    } else if (cell == length - 2) {
        p = platform::AsReal6(1.0 - s);
    } else if (cell > g.start && cell <= g.start + g.cells && g.trackCells > 0) {
        int cellSize = vertical ? ScreenGrid.cellHeight : ScreenGrid.cellWidth;
        int pixels = DragThumb(vertical, bar);
        p = platform::AsReal6(static_cast<double>(pixels) / static_cast<double>(g.trackCells * cellSize));
    }
    if (p < 0) p = 0.0;
    // kept: the range reaches one cell beyond the screen and starts at pixel 1.
    SetHorizontalRange(1, (ScreenGrid.columns + 1) * ScreenGrid.cellWidth);
    SetVerticalRange(1, (ScreenGrid.rows + 1) * ScreenGrid.cellHeight);
    return p;
}

// trunc(fraction * m) as a six-byte real product; values far outside the
// bar are cut to just beyond it.
int TruncatedCells(double fraction, int m) {
    double cells = std::trunc(platform::AsReal6(fraction * m));
    if (std::isnan(cells)) return 0;
    return static_cast<int>(std::clamp(cells, -1.0 - m, 1.0 + m));
}

}  // namespace

// ---- geometry ----------------------------------------------------------------------

void NormaliseScrollValues(double& p, double& s, double limit) {
    p = platform::AsReal6(p);
    s = platform::AsReal6(s);
    if (s > 1.0) s = 1.0;
    if (platform::AsReal6(p + s) > platform::AsReal6(limit)) p = platform::AsReal6(1.0 - s);
}

ThumbGeometry ComputeThumb(int length, double p, double s) {
    ThumbGeometry g{length - 3, 0, 1};
    g.cells = std::max(1, TruncatedCells(s, g.trackCells));
    g.start = TruncatedCells(p, g.trackCells);
    if (g.start + g.cells > g.trackCells) g.start = g.trackCells - g.cells;
    // A negative position would put the thumb before the track, over the
    // back arrow and beyond the bar: it starts at the track instead.
    g.start = std::max(0, g.start);
    return g;
}

void DrawHorizontalScrollBar(int row, int column, int length, double p, double s) {
    DrawBar(false, row, column, length, p, s);
}

void DrawVerticalScrollBar(int row, int column, int length, double p, double s) {
    DrawBar(true, row, column, length, p, s);
}

double TrackHorizontalScrollBar(int row, int column, int length, double& p, double s) {
    return TrackBar(false, row, column, length, p, s);
}

double TrackVerticalScrollBar(int row, int column, int length, double& p, double s) {
    return TrackBar(true, row, column, length, p, s);
}

}  // namespace ui
