// Presses on the drawing window's scroll bars: the new scroll origin and the redraw.
#include "shell/scroll_bar_clicks.h"

#include <cmath>
#include <cstdint>

#include "document/drawing_window.h"
#include "document/view.h"
#include "platform/real6.h"
#include "screen/main_screen.h"
#include "ui/screen.h"
#include "ui/scrollbar.h"

namespace shell {
namespace {

// round(size * p) as the original's Round into a 16-bit word.
int16_t OriginFor(uint16_t size, double p) {
    const double product = platform::AsReal6(size * p);
    return static_cast<int16_t>(static_cast<uint16_t>(std::lround(product)));
}

void RedrawIfMoved(int16_t& origin, int16_t moved) {
    if (moved == origin) return;
    origin = moved;
    screen::RedrawWholeWindow();
}

// Where a bar's thumb lands after notches quarters of its size s; limit as the bar's drawing allows.
double WheelPosition(double p, double s, int notches, double limit) {
    constexpr double kNotchShare = 0.25;
    double moved = p + notches * s * kNotchShare;
    ui::NormaliseScrollValues(moved, s, limit);
    return moved < 0 ? 0.0 : moved;
}

}  // namespace

void ScrollByWheel(int rows, int columns) {
    constexpr double kHorizontalLimit = 1.1, kVerticalLimit = 1.0;
    const document::ScrollBarState& bars = document::ScrollBars;
    if (rows != 0) {
        const double p = WheelPosition(bars.verticalPosition, bars.verticalSize, rows, kVerticalLimit);
        RedrawIfMoved(document::View.ScrollOrigin.y, OriginFor(document::View.PageHeight, p));
    }
    if (columns != 0) {
        const double p = WheelPosition(bars.horizontalPosition, bars.horizontalSize, columns, kHorizontalLimit);
        RedrawIfMoved(document::View.ScrollOrigin.x, OriginFor(document::View.PageWidth, p));
    }
}

void HorizontalScrollBarClick() {
    double p = document::ScrollBars.horizontalPosition;
    ui::TrackHorizontalScrollBar(ui::ScreenGrid.rows - 1, 0, ui::ScreenGrid.columns - 1, p,
                                 document::ScrollBars.horizontalSize);
    RedrawIfMoved(document::View.ScrollOrigin.x, OriginFor(document::View.PageWidth, p));
}

void VerticalScrollBarClick() {
    double p = document::ScrollBars.verticalPosition;
    ui::TrackVerticalScrollBar(2, ui::ScreenGrid.columns - 3, ui::ScreenGrid.rows - 2, p,
                               document::ScrollBars.verticalSize);
    RedrawIfMoved(document::View.ScrollOrigin.y, OriginFor(document::View.PageHeight, p));
}

}  // namespace shell
