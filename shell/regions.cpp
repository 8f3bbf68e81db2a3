// Classifying a mouse press by screen region.
#include "shell/regions.h"

#include <array>

#include "document/display_settings.h"
#include "document/view.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace shell {
namespace {

// A block of cells of the region table, bounds included.
struct CellRegion {
    int code;
    int firstRow, lastRow;
    int firstColumn, lastColumn;
};

// Order matters: the first hit wins (the drawing area is tested before these).
std::array<CellRegion, 7> CellRegions(int rows, int columns) {
    return {{
        {kRegionToolBox, 2, 13, 1, 10},
        {kRegionGridBox, 15, 16, 1, 5},
        {kRegionHorizontalScroll, rows - 1, rows - 1, 0, columns - 2},
        {kRegionVerticalScroll, 2, rows - 2, columns - 2, columns + 1},
        {kRegionLayerBox, 15, 16, 7, 11},
        {kRegionPatternBox, 21, 22, 2, 11},
        {kRegionZoomBox, 16, 20, 1, 11},
    }};
}

}  // namespace

bool InsideDrawingArea(int x, int y) {
    const auto& w = document::View.DrawingWindow;
    return w.left < x && x < w.right && w.top < y && y < w.bottom;
}

int ScreenRegion(int x, int y, int row, int column) {
    if (!ui::InputState.mouseInUse) return kRegionNone;
    int code = kRegionNone;
    if (InsideDrawingArea(x, y)) {
        code = kRegionDrawingArea;
    } else {
        for (const auto& r : CellRegions(ui::ScreenGrid.rows, ui::ScreenGrid.columns)) {
            if (row >= r.firstRow && row <= r.lastRow && column >= r.firstColumn && column <= r.lastColumn) {
                code = r.code;
                break;
            }
        }
    }
    // Without the tool box its cells belong to the drawing area.
    if (!document::Display.toolBox && code != kRegionNone && code != kRegionHorizontalScroll &&
        code != kRegionVerticalScroll)
        code = kRegionDrawingArea;
    return code;
}

int ScreenRegionOfPointer() {
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);
    return ScreenRegion(x, y, y / ui::ScreenGrid.cellHeight, x / ui::ScreenGrid.cellWidth);
}

}  // namespace shell
