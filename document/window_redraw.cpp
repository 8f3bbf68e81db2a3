// Redrawing the drawing window: desktop, page, rulers, grid dots, the drawing, and the scroll bars.
#include <algorithm>
#include <array>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/drawing_window_internal.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/render.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/scrollbar.h"

namespace document {

ScrollBarState ScrollBars;

namespace {

using namespace detail;

// One kind of ruler tick: its step in page units for each unit system and
// its length, on the top ruler in quarters of h and on the left in halves of w.
struct TickKind {
    int32_t centimetreStep;
    int32_t inchStep;
    int topQuarters;
    int leftHalves;
    uint8_t firstLevel;  // drawn from this ZoomLevel on
};
// Order: drawing order (small, long, medium).
constexpr auto kTickKinds = std::to_array<TickKind>({
    {100, 250, 1, 1, 3},    // 1 mm, 1/10 inch
    {1000, 2500, 3, 3, 1},  // 1 cm, 1 inch
    {500, 1250, 2, 2, 1},   // 5 mm, 1/2 inch
});
static_assert(kTickKinds.size() == 3);

// Grid-dot spacing by ZoomLevel 1..6 (index level - 1), centimetres and inches.
constexpr auto kCentimetreGrid = std::to_array<uint16_t>({1000, 1000, 1000, 500, 500, 100});
constexpr auto kInchGrid = std::to_array<uint16_t>({2500, 2500, 1250, 1250, 250, 250});
static_assert(kCentimetreGrid.size() == kZoomLevels && kInchGrid.size() == kZoomLevels);

// The last page coordinate a walk along the window needs, one step past its
// far edge: the walks stop there even when a page far wider than 32767
// units wraps the 16-bit screen mapping.
int32_t WalkLimit(int32_t origin, int pixels, int32_t unitsPerPixel, int32_t step) {
    return origin + (std::max(pixels, 0) + 2) * unitsPerPixel + step;
}

void TopRulerTicks(int32_t step, int length) {
    const WindowRect& w = View.DrawingWindow;
    const int32_t limit = WalkLimit(View.ScrollOrigin.x, w.right - w.left, HorizontalFactor(), step);
    int32_t p = View.ScrollOrigin.x / step * step;  // truncating like the original's div
    int x = PageToScreenX(p);
    do {
        if (x > w.left - 1) platform::Line(x, w.top - 1 - length, x, w.top - 1);
        p += step;
        x = PageToScreenX(p);
    } while (x <= w.right && p <= limit);
}

void LeftRulerTicks(int32_t step, int length) {
    const WindowRect& w = View.DrawingWindow;
    const int32_t limit = WalkLimit(View.ScrollOrigin.y, w.bottom - w.top, VerticalFactor(), step);
    int32_t p = View.ScrollOrigin.y / step * step;
    int y = PageToScreenY(p);
    do {
        if (y > w.top - 1) platform::Line(w.left - 1 - length, y, w.left - 1, y);
        p += step;
        y = PageToScreenY(p);
    } while (y <= w.bottom && p <= limit);
}

// Baselines and ticks in black; the rulers carry no numbers.
void DrawRulers() {
    const WindowRect& w = View.DrawingWindow;
    const int h = CellHeight(), cw = CellWidth();
    ui::UseLineColour(kBlack);
    platform::SetLineStyle(0, 0, 1);
    platform::Line(w.left - 1, w.top - 1, w.left - 1, w.bottom);
    platform::Line(w.left - 1, w.top - 1, w.right, w.top - 1);
    for (const TickKind& kind : kTickKinds) {
        if (View.ZoomLevel < kind.firstLevel) continue;
        int32_t step = View.UnitSystem == kUnitInches ? kind.inchStep : kind.centimetreStep;
        TopRulerTicks(step, kind.topQuarters * h / 4);
        LeftRulerTicks(step, kind.leftHalves * cw / 2);
    }
}

// The desktop from the window's first cell (with the rulers' cells) to the
// screen's right and bottom edges; the page is painted over it.
void PaintDesktopBehindPage() {
    const WindowRect& w = View.DrawingWindow;
    const int h = CellHeight(), cw = CellWidth();
    if (!(platform::GetMaxX() - 3 * cw > w.left || platform::GetMaxY() - h > w.top)) return;
    const int rulers = Display.rulers ? 1 : 0;
    const int firstRow = w.top / h - rulers;
    const int firstColumn = w.left / cw - 2 * rulers;
    const int height = ScreenRows() - w.top / h;
    const int width = (platform::GetMaxX() - w.left) / cw + rulers;
    ui::FillCells(ui::kFillDots, kDesktopColour, firstRow, firstColumn, height, width);
}

void PaintPage() {
    const WindowRect& w = View.DrawingWindow;
    int x1 = w.left, y1 = w.top;
    if (Display.rulers) {
        x1 -= 2 * CellWidth();
        y1 -= CellHeight();
    }
    ui::UseColours(kWhite, 1);
    platform::Bar(x1, y1, w.right + 2, w.bottom + 2);
    // The original set no colour for the outline; it is drawn in black.
    ui::UseLineColour(kBlack);
    platform::SetLineStyle(0, 0, 1);
    platform::Rectangle(x1, y1, w.right + 2, w.bottom + 2);
}

void RedrawWholeWindow() {
    PaintDesktopBehindPage();
    PaintPage();
    if (Display.rulers) DrawRulers();
    if (Display.grid) DrawGrid();
    const WindowRect& w = View.DrawingWindow;
    render::RenderLayers(ScreenToPageX(w.left), ScreenToPageY(w.top), ScreenToPageX(w.right), ScreenToPageY(w.bottom));
}

void RedrawCellArea(int row, int column, int rows, int columns) {
    if (Display.grid) DrawGrid();
    const int h = CellHeight(), cw = CellWidth();
    render::DamageRect.left = static_cast<int16_t>(column * cw);
    render::DamageRect.top = static_cast<int16_t>(row * h);
    render::DamageRect.right = static_cast<int16_t>((column + columns + 1) * cw);
    render::DamageRect.bottom = static_cast<int16_t>((row + rows + 1) * h);
    render::RedrawDamage();
}

}  // namespace

// ---- layout -------------------------------------------------------------------------

WindowRect DefaultDrawingWindow() {
    const int h = CellHeight(), cw = CellWidth();
    return {static_cast<int16_t>(14 * cw), static_cast<int16_t>(3 * h),
            static_cast<int16_t>(platform::GetMaxX() - 2 * cw), static_cast<int16_t>((ScreenRows() - 1) * h - 2)};
}

void LimitWindowToPage() {
    const int h = CellHeight(), cw = CellWidth();
    WindowRect& w = View.DrawingWindow;
    int right = std::min<int>(platform::GetMaxX() - 2 * cw, PageToScreenX(View.PageWidth));
    int bottom = std::min<int>((ScreenRows() - 1) * h - 2, PageToScreenY(View.PageHeight));
    // mended: a page edge left of or above the window's corner (an origin
    // beyond a smaller page loaded since, or a page so wide that its edge
    // wraps the 16-bit mapping) would turn the window inside out, and the
    // page and rulers would be painted over the tool box; the window keeps
    // no width or height instead
    w.right = static_cast<int16_t>(std::max<int>(right, w.left));
    w.bottom = static_cast<int16_t>(std::max<int>(bottom, w.top));
}

uint16_t GridDotSpacing() {
    const auto level = static_cast<std::size_t>(std::clamp<int>(View.ZoomLevel, 1, kZoomLevels) - 1);
    return View.UnitSystem == kUnitInches ? kInchGrid[level] : kCentimetreGrid[level];
}

// ---- redraw -------------------------------------------------------------------------

void RedrawWindowCells(int row, int column, int rows, int columns) {
    detail::ScreenPlacement placement;
    ui::HidePointer();
    if (View.WindowRelative) LeaveWindow();
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    const bool wholeWindow = row < View.DrawingWindow.top / CellHeight() || column < View.DrawingWindow.left / CellWidth();
    // The whole window is painted over, so the cross-hair is forgotten;
    // mended: a cell area repaints only part of its lines, so there it is
    // taken off first instead of leaving the rest of it behind.
    if (!wholeWindow) RemoveCrossHair();
    CrossHair = {};
    LimitWindowToPage();
    if (wholeWindow)
        RedrawWholeWindow();
    else
        RedrawCellArea(row, column, rows, columns);
    if (column + columns > ScreenColumns() - 3) DrawVerticalBar();
    if (row + rows > ScreenRows() - 1) DrawHorizontalBar();
    ui::ShowPointer();
}

void DrawGrid() {
    ui::HidePointer();
    EnterWindow();
    const int colour = ui::TwoColourDevice() ? 0 : 15;  // black on both kinds of screen
    const WindowRect& w = View.DrawingWindow;
    const int width = w.right - w.left, height = w.bottom - w.top;
    const int32_t s = GridDotSpacing();
    const int32_t xLimit = WalkLimit(View.ScrollOrigin.x, width, HorizontalFactor(), s);
    const int32_t yLimit = WalkLimit(View.ScrollOrigin.y, height, VerticalFactor(), s);
    const int32_t firstX = View.ScrollOrigin.x / s * s;
    for (int32_t py = View.ScrollOrigin.y / s * s; py <= yLimit; py += s) {
        int sy = PageToScreenY(py);
        if (sy > height) break;
        for (int32_t px = firstX; px <= xLimit; px += s) {
            int sx = PageToScreenX(px);
            if (sx > width) break;
            platform::PutPixel(sx, sy, colour);
        }
    }
    LeaveWindow();
    ui::ShowPointer();
}

// ---- scroll bars --------------------------------------------------------------------

void detail::DrawHorizontalBar() {
    const WindowRect& w = View.DrawingWindow;
    double p = 0, s = 1;  // a page of width 0 (a damaged file) shows as wholly visible
    if (View.PageWidth != 0) {
        p = platform::AsReal6(static_cast<double>(View.ScrollOrigin.x) / View.PageWidth);
        const int32_t product = static_cast<int32_t>(VerticalFactor()) * (w.right - w.left);
        const double scaled = platform::AsReal6(product / platform::FromReal6(View.AspectRatio));
        s = platform::AsReal6(scaled / View.PageWidth);
    }
    ScrollBars.horizontalPosition = p;
    ScrollBars.horizontalSize = s;
    ui::DrawHorizontalScrollBar(ScreenRows() - 1, 0, ScreenColumns() - 1, p, s);
}

void detail::DrawVerticalBar() {
    double p = 0, s = 1;
    if (View.PageHeight != 0) {
        p = platform::AsReal6(static_cast<double>(View.ScrollOrigin.y) / View.PageHeight);
        const int32_t product =
            static_cast<int32_t>(platform::GetMaxY() - CellHeight() - View.DrawingWindow.top) * VerticalFactor();
        s = platform::AsReal6(static_cast<double>(product) / View.PageHeight);
    }
    ScrollBars.verticalPosition = p;
    ScrollBars.verticalSize = s;
    ui::DrawVerticalScrollBar(2, ScreenColumns() - 3, ScreenRows() - 2, p, s);
}

void UpdateScrollBars() {
    detail::ScreenPlacement placement;
    detail::DrawHorizontalBar();
    detail::DrawVerticalBar();
}

// mended: a repaint of damage near the right edge erased the left half of
// the vertical bar, which no later redraw put back
void RepairScrollBars(int left, int top, int right, int bottom) {
    if (left > right || top > bottom) return;
    const bool vertical = right >= (ScreenColumns() - 3) * CellWidth();
    const bool horizontal = bottom >= (ScreenRows() - 1) * CellHeight();
    if (!vertical && !horizontal) return;
    detail::ScreenPlacement placement;
    const platform::ViewPort view = platform::GetViewSettings();
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    ui::HidePointer();
    if (vertical) detail::DrawVerticalBar();
    if (horizontal) detail::DrawHorizontalBar();
    ui::ShowPointer();
    platform::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

}  // namespace document
