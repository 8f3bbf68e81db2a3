// The window stack: modal windows with save-under, closing, moving and resizing by mouse.
#include "ui/windows.h"

#include <algorithm>
#include <cstddef>

#include "platform/graph.h"
#include "platform/real6.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/scrollbar.h"
#include "ui/screen.h"

namespace ui {

WindowStackRecord WindowStack;

namespace {

// Windows asked for beyond the last level: drawn nowhere and closed
// without effect, so that the matching CloseWindow calls stay in step.
int refusedWindows = 0;

constexpr int kSaveMargin = 4000;  // memory left for the primitives' temporary buffers
constexpr uint8_t kBlack = 16;
constexpr uint8_t kCornerGlyph = 29;  // double arrow
constexpr uint8_t kMovedWindowColour = 4;

// ---- placement ------------------------------------------------------------------

void SyncCurrentWindow() {
    const WindowRecord& w = TopWindow();
    CurrentWindow = CurrentWindowPlacement{w.top, w.left, w.height, w.width};
}

// ---- save-under -------------------------------------------------------------------

// The pixels under a window and its shadow, cut to the screen.
PixelRect SaveRect(const WindowRecord& w) {
    int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    return {std::max(0, w.left * cw), std::max(0, w.top * ch),
            std::min(platform::GetMaxX(), (w.left + w.width + 1) * cw),
            std::min(platform::GetMaxY(), (w.top + w.height + 1) * ch)};
}

// A GetImage buffer holds at most 64 KB; a larger block is kept as bands
// of whole pixel rows, one buffer after the other in one heap block.
int BandRows(const PixelRect& r) {
    int rows = r.y2 - r.y1 + 1;
    while (rows > 1 && platform::ImageSize(r.x1, r.y1, r.x2, r.y1 + rows - 1) == 0) rows = (rows + 1) / 2;
    return rows;
}

// Bytes needed for the block: ImageSize when one buffer holds it, else
// the sum over its bands (0 when not even one pixel row fits).
std::size_t SaveSize(const PixelRect& r) {
    if (r.x2 < r.x1 || r.y2 < r.y1) return 0;
    unsigned whole = platform::ImageSize(r.x1, r.y1, r.x2, r.y2);
    if (whole != 0) return whole;
    int band = BandRows(r);
    std::size_t total = 0;
    for (int y = r.y1; y <= r.y2; y += band) {
        unsigned size = platform::ImageSize(r.x1, y, r.x2, std::min(r.y2, y + band - 1));
        if (size == 0) return 0;
        total += size;
    }
    return total;
}

// Runs GetImage (save) or PutImage in copy mode (restore) over the block,
// band by band through the buffer at block.
void TransferBands(const PixelRect& r, platform::HeapOffset block, bool save) {
    int band = platform::ImageSize(r.x1, r.y1, r.x2, r.y2) != 0 ? r.y2 - r.y1 + 1 : BandRows(r);
    std::size_t offset = 0;
    for (int y = r.y1; y <= r.y2; y += band) {
        int bottom = std::min(r.y2, y + band - 1);
        uint8_t* buffer = platform::HeapAt(block) + offset;
        if (save)
            platform::GetImage(r.x1, y, r.x2, bottom, buffer);
        else
            platform::PutImage(r.x1, y, buffer, 0);
        offset += platform::ImageSize(r.x1, y, r.x2, bottom);
    }
}

// Takes the buffer only when the free memory exceeds its size by more
// than the margin; otherwise the closing repaints.
void SaveUnder(WindowRecord& w) {
    w.savedImage = platform::kNullOffset;
    w.savedImageSize = 0;
    PixelRect r = SaveRect(w);
    std::size_t size = SaveSize(r);
    if (size == 0 || platform::MemAvail() <= size + kSaveMargin) return;
    platform::HeapOffset block = platform::HeapAlloc(size);
    if (block == platform::kNullOffset) return;
    TransferBands(r, block, true);
    w.savedImage = block;
    w.savedImageSize = static_cast<uint32_t>(size);
}

void RestoreUnder(WindowRecord& w) {
    TransferBands(SaveRect(w), w.savedImage, false);
    platform::HeapFree(w.savedImage, w.savedImageSize);
    w.savedImage = platform::kNullOffset;
    w.savedImageSize = 0;
}

// The whole screen repainted as it is without the window.
void RepaintUnder() {
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    Primitives.PlaceOnScreen = true;
    --WindowStack.level;
    SyncCurrentWindow();
    if (DesktopRepaintHook != nullptr) DesktopRepaintHook(0, 0, ScreenGrid.rows, ScreenGrid.columns);
    ++WindowStack.level;
}

// ---- drawing ------------------------------------------------------------------

void KeepPointerShape(WindowRecord& w) {
    const PointerShape& shape = CurrentPointerShape();
    w.pointerHotX = shape.hotX;
    w.pointerHotY = shape.hotY;
    std::copy(shape.masks.begin(), shape.masks.end(), w.pointerMasks);
}

// The line under the title row and the close box, in screen pixels.
void DrawTitleParts(const WindowRecord& w) {
    int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    if (w.titleLine || w.closeBox) {
        platform::SetLineStyle(0, 0, 1);
        UseLineColour(kBlack);
        int y = (w.top + 1) * ch - 1;
        platform::Line(w.left * cw, y, (w.left + w.width) * cw, y);
    }
    if (w.closeBox)
        DrawButtonFrame(kStyleButton, w.left * cw + 4, w.top * ch + 3, (w.left + 2) * cw - 2, (w.top + 1) * ch - 3);
}

void DrawWindow(const WindowRecord& w, uint8_t colour) {
    DrawFrame(kStyleButton, colour, 1, 1, w.height, w.width);
    if (Look.BevelOn) DrawBevel(1, 1, w.height, w.width, true);
    const char corner = static_cast<char>(kCornerGlyph);
    if (w.cornerMark) DrawCellText(w.height, w.width - 1, std::string_view(&corner, 1), colour, kStylePlain);
    SetArrowPointer();
    DrawTitleParts(w);
    const double size = platform::AsReal6(0.1);
    if (w.verticalScroll) DrawVerticalScrollBar(2, w.width - 2, w.height - 1, 0.0, size);
    if (w.horizontalScroll) DrawHorizontalScrollBar(w.height, 1, w.width - 2, 0.0, size);
}

// ---- dragging ----------------------------------------------------------------------

// The window's outline follows the pointer while a button is held; place
// turns the pointer cell into the outline's block. The last block is
// returned in top/left/height/width.
template <typename Place>
void DragOutline(int& top, int& left, int& height, int& width, Place place) {
    SetHandPointer();
    int buttons = 0, row = 0, column = 0;
    ReadMouse(buttons, row, column);
    const int row0 = row, column0 = column;
    XorCellFrame(top, left, height, width);
    while (buttons != 0) {
        int lastRow = row, lastColumn = column;
        ReadMouse(buttons, row, column);
        if (row == lastRow && column == lastColumn) continue;
        XorCellFrame(top, left, height, width);
        place(row, column, row0, column0);
        XorCellFrame(top, left, height, width);
    }
    XorCellFrame(top, left, height, width);
    SetArrowPointer();
}

void Reopen(int top, int left, int height, int width) {
    WindowRecord w = TopWindow();
    CloseWindow();
    // kept: the window comes back in interface colour 4, whatever it was opened in.
    OpenWindow(top, left, height, width, kMovedWindowColour, w.verticalScroll, w.horizontalScroll, w.titleLine,
               w.cornerMark, w.closeBox);
}

}  // namespace

// ---- the stack ------------------------------------------------------------------------

void ResetWindowStack() {
    WindowStack = {};
    refusedWindows = 0;
    SyncCurrentWindow();
}

void OpenWindow(int top, int left, int height, int width, uint8_t colour, bool verticalScroll, bool horizontalScroll,
                bool titleLine, bool cornerMark, bool closeBox) {
    if (WindowStack.level >= kMaxWindowLevels) {
        ++refusedWindows;
        return;
    }
    const int rows = ScreenGrid.rows, columns = ScreenGrid.columns;
    if (top == 0) top = (rows - height - 2) / 2 + 1;
    if (left == 0) left = (columns - width - 2) / 2 + 1;
    Primitives.PlaceOnScreen = false;
    HidePointer();
    ++WindowStack.level;
    if (columns - 1 < left + width) left = columns - width - 2;

    WindowRecord& w = TopWindow();
    w = WindowRecord{};
    w.top = top;
    w.left = left;
    w.height = height;
    w.width = width;
    SaveUnder(w);
    w.verticalScroll = verticalScroll;
    w.horizontalScroll = horizontalScroll;
    w.titleLine = titleLine;
    w.cornerMark = cornerMark;
    w.closeBox = closeBox;
    KeepPointerShape(w);
    SyncCurrentWindow();

    DrawWindow(w, colour);
    ShowPointer();
}

void CloseWindow() {
    if (refusedWindows > 0) {
        --refusedWindows;
        return;
    }
    if (WindowStack.level <= 1) return;  // nothing open: the desktop stays
    HidePointer();
    WindowRecord& w = TopWindow();
    if (w.savedImage != platform::kNullOffset)
        RestoreUnder(w);
    else
        RepaintUnder();
    SetPointerShape(w.pointerHotX, w.pointerHotY, w.pointerMasks);
    ShowPointer();
    --WindowStack.level;
    SyncCurrentWindow();
    Primitives.PlaceOnScreen = false;
}

// ---- moving and resizing --------------------------------------------------------------

void MoveWindowByMouse() {
    const WindowRecord& w = TopWindow();
    const int top0 = w.top, left0 = w.left;
    int top = top0, left = left0, height = w.height, width = w.width;
    DragOutline(top, left, height, width, [&](int row, int column, int row0, int column0) {
        top = top0 + (row - row0);
        left = left0 + (column - column0);
    });
    if (MovedWindowFits(top, left, height, width)) Reopen(top, left, height, width);
}

void ResizeWindowByMouse() {
    const WindowRecord& w = TopWindow();
    const int top = w.top, left = w.left;
    int newTop = top, newLeft = left, height = w.height, width = w.width;
    DragOutline(newTop, newLeft, height, width, [&](int row, int column, int, int) {
        height = row - top;
        width = column - left;
    });
    if (ResizedWindowFits(top, left, height, width)) Reopen(top, left, height, width);
}

// kept: the limits are the 25-row, 80-column screen's, whatever the grid.
// The record's cells are bytes, so a window dragged past the top or left
// edge fails these tests as well.
bool MovedWindowFits(int top, int left, int height, int width) {
    return top > 0 && left > 0 && top + height < 26 && left + width <= 80;
}

bool ResizedWindowFits(int top, int left, int height, int width) {
    return height > 5 && width > 5 && MovedWindowFits(top, left, height, width);
}

}  // namespace ui
