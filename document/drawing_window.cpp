// The drawing window's furniture that the render pass also reaches: its layout, the grid dots and the scroll bars.
#include <algorithm>
#include <array>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/drawing_window_internal.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/scrollbar.h"

namespace document {

ScrollBarState ScrollBars;

namespace {

using namespace detail;

// Grid-dot spacing by ZoomLevel 1..6 (index level - 1), centimetres and inches.
constexpr auto kCentimetreGrid = std::to_array<uint16_t>({1000, 1000, 1000, 500, 500, 100});
constexpr auto kInchGrid = std::to_array<uint16_t>({2500, 2500, 1250, 1250, 250, 250});
static_assert(kCentimetreGrid.size() == kZoomLevels && kInchGrid.size() == kZoomLevels);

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
        const int32_t product = static_cast<int32_t>(platform::GetMaxY() - CellHeight() - View.DrawingWindow.top) *
                                VerticalFactor();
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
