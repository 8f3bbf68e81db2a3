// The zoom box of the tool box and zooming to a dragged rectangle (the magnifier tool).
#include "shell/zoom_box.h"

#include <algorithm>
#include <cmath>

#include "document/drawing_window.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/point_edit.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "screen/main_screen.h"
#include "shell/mouse_tracking.h"
#include "shell/state.h"
#include "ui/screen.h"

namespace shell {
namespace {

constexpr int kFullRow = 17;     // " Voll" right, the magnifier left
constexpr int kSeventyRow = 18;  // " 70% " right, the magnifier left
constexpr int kFortyRow = 19;    // " 40% " left, " 20% " right
constexpr int kTenRow = 20;      // " 10% " left, "  5% " right
constexpr int kRightHalf = 6;    // first column of the right-hand entries

// The level a zoom-box cell picks; 0 for none (the magnifier, or row 16).
uint8_t LevelOfCell(int row, int column) {
    const bool right = column >= kRightHalf;
    switch (row) {
    case kFullRow: return right ? 1 : 0;
    case kSeventyRow: return right ? 2 : 0;
    case kFortyRow: return right ? 4 : 3;
    case kTenRow: return right ? 6 : 5;
    default: return 0;
    }
}

void ChooseMagnifier() {
    screen::DrawToolMark();
    // mended: leaving the point tool for the magnifier ends point-edit mode
    // as the tool box does, so no handles stay behind on the pointer tool.
    if (document::Tool == document::kToolPoints) edit::EndPointEditing();
    document::Tool = document::kToolZoom;
    screen::DrawToolMark();
    SetToolCursor();
}

// min(origin, difference), both as unsigned words: a negative origin
// counts as a large one.
int16_t UnsignedMinimum(int16_t origin, int32_t difference) {
    auto word = static_cast<uint16_t>(difference);
    return static_cast<int16_t>(std::min(static_cast<uint16_t>(origin), word));
}

}  // namespace

void FitScrollOriginToLevel() {
    using document::View;
    const int32_t f = document::ZoomFactor(document::View.ZoomLevel);
    const int32_t cellWidth = ui::ScreenGrid.cellWidth, cellHeight = ui::ScreenGrid.cellHeight;
    const document::WindowRect& w = View.DrawingWindow;
    if (static_cast<int32_t>(document::View.PageWidth / f) < platform::GetMaxX() - w.left - 2 * cellWidth)
        View.ScrollOrigin.x = 0;
    else
        View.ScrollOrigin.x = UnsignedMinimum(
            View.ScrollOrigin.x, document::View.PageWidth - document::HorizontalFactor() * (w.right - w.left));
    if (static_cast<int32_t>(document::View.PageHeight / f) < platform::GetMaxY() - w.top - cellHeight)
        View.ScrollOrigin.y = 0;
    else
        View.ScrollOrigin.y = UnsignedMinimum(View.ScrollOrigin.y, document::View.PageHeight - f * (w.bottom - w.top));
}

void ZoomBoxClick(int row, int column) {
    if (document::Tool == document::kToolZoom) return;
    screen::DrawZoomMark();
    const uint8_t level = LevelOfCell(row, column);
    if (level != 0)
        document::View.ZoomLevel = level;
    else if ((row == kFullRow || row == kSeventyRow) && column < kRightHalf)
        ChooseMagnifier();
    FitScrollOriginToLevel();
    screen::DrawZoomMark();
    if (document::Tool != document::kToolZoom) screen::RedrawWholeWindow();
}

}  // namespace shell
