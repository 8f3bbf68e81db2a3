// Presses on the drawing window's scroll bars: the new scroll origin and the redraw.
#include "shell/scroll_bar_clicks.h"

#include <cmath>
#include <cstdint>

#include "document/drawing_window.h"
#include "document/view.h"
#include "platform/real6.h"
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
    document::RedrawWindowCells(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
}

}  // namespace

void HorizontalScrollBarClick() {
    double p = document::ScrollBars.horizontalPosition;
    ui::TrackHorizontalScrollBar(ui::ScreenGrid.rows - 1, 0, ui::ScreenGrid.columns - 1, p,
                                 document::ScrollBars.horizontalSize);
    RedrawIfMoved(document::ScrollOrigin.x, OriginFor(document::PageWidth, p));
}

void VerticalScrollBarClick() {
    double p = document::ScrollBars.verticalPosition;
    ui::TrackVerticalScrollBar(2, ui::ScreenGrid.columns - 3, ui::ScreenGrid.rows - 2, p,
                               document::ScrollBars.verticalSize);
    RedrawIfMoved(document::ScrollOrigin.y, OriginFor(document::PageHeight, p));
}

}  // namespace shell
