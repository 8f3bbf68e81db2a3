// Redrawing the drawing window: desktop, page, rulers, grid dots, the drawing, and the scroll bars.
#include <array>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/drawing_window_internal.h"
#include "document/view.h"
#include "platform/graph.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace screen {

using namespace document;
using namespace document::detail;

namespace {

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

// Everything the window shows, painted over whatever was there.
void PaintWindowAndDrawing() {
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

// ---- redraw -------------------------------------------------------------------------

void RedrawWindowCells(int row, int column, int rows, int columns) {
    ScreenPlacement placement;
    ui::HidePointer();
    if (View.WindowRelative) LeaveWindow();
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    const bool wholeWindow = row < View.DrawingWindow.top / CellHeight() ||
                             column < View.DrawingWindow.left / CellWidth();
    // The whole window is painted over, so the cross-hair is forgotten;
    // mended: a cell area repaints only part of its lines, so there it is
    // taken off first instead of leaving the rest of it behind.
    if (!wholeWindow) RemoveCrossHair();
    CrossHair = {};
    LimitWindowToPage();
    if (wholeWindow)
        PaintWindowAndDrawing();
    else
        RedrawCellArea(row, column, rows, columns);
    if (column + columns > ScreenColumns() - 3) DrawVerticalBar();
    if (row + rows > ScreenRows() - 1) DrawHorizontalBar();
    ui::ShowPointer();
}

void RedrawWholeWindow() { RedrawWindowCells(0, 0, ScreenRows(), ScreenColumns()); }

}  // namespace screen
