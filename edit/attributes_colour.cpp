// The colour chooser of "Linienfarbe" and "Musterfarbe": 16 framed swatches in a window, one press picks.
#include <array>

#include "edit/attributes.h"
#include "platform/graph.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace edit {
namespace {

constexpr int kRows = 7, kColumns = 42;
constexpr uint8_t kWindowColour = 4;  // the dialogs' colours
constexpr uint8_t kFrameColour = 16;  // device colour 0 as the element colours count it
constexpr uint8_t kDeviceColours = 16;
constexpr int kSwatchesPerRow = 8;
constexpr int kSwatchRows = 2, kSwatchColumns = 4;  // cells of one swatch
constexpr int kRowStep = 3, kColumnStep = 5;        // from one swatch to the next
constexpr int kLowerRowFrom = 4;                    // window row from which a press takes the lower row

// Window cell of the top left of colour c's swatch (the frame is row and column 1).
struct SwatchCell {
    int row, column;
};
constexpr SwatchCell SwatchOf(int c) {
    return {2 + kRowStep * (c / kSwatchesPerRow), 2 + kColumnStep * (c % kSwatchesPerRow)};
}

void DrawSwatches() {
    ui::HidePointer();
    platform::SetLineStyle(0, 0, 1);
    for (int c = 0; c < kDeviceColours; ++c) {
        const SwatchCell s = SwatchOf(c);
        const ui::PixelRect r = ui::PlacedCellRect(s.row, s.column, kSwatchRows, kSwatchColumns);
        ui::UseColours(static_cast<uint8_t>(kDeviceColours + c), 1);  // solid
        platform::Bar(r.x1, r.y1, r.x2 - 1, r.y2 - 1);
        ui::UseLineColour(kFrameColour);
        platform::Rectangle(r.x1, r.y1, r.x2 - 1, r.y2 - 1);
    }
    ui::ShowPointer();
}

// Waits for a press; false when Esc ends the wait instead.
// mended: Esc ends the wait, choosing nothing, so that without a mouse the
// chooser cannot hold the program for ever (keys are otherwise ignored).
bool WaitForPress() {
    ui::WaitForRelease();
    for (;;) {
        ui::ReadInput(ui::kReadAny, false);
        if (ui::InputState.keyCode == ui::kKeyEsc) return false;
        if (ui::InputState.buttons != 0) return true;
    }
}

}  // namespace

int ColourAtWindowCell(int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return kNoColour;
    // kept: the frame column and the gap between the rows count to the
    // swatch beside them; divisions truncate toward zero.
    const int colour = (row >= kLowerRowFrom ? kSwatchesPerRow : 0) + (column - 2) / kColumnStep;
    // mended: the far right column would give the next row's first colour
    // (or one past 15) though no swatch is there; it chooses nothing.
    if (colour < 0 || colour >= kDeviceColours || (column - 2) / kColumnStep >= kSwatchesPerRow) return kNoColour;
    return colour;
}

int ChooseColour() {
    ui::OpenWindow(0, 0, kRows, kColumns, kWindowColour, false, false, false, false, false);
    DrawSwatches();
    ui::SetArrowPointer();
    int colour = kNoColour;
    if (WaitForPress()) {
        const int row = ui::InputState.mouseRow - ui::CurrentWindow.top + 1;
        const int column = ui::InputState.mouseColumn - ui::CurrentWindow.left + 1;
        colour = ColourAtWindowCell(row, column);
        ui::WaitForRelease();
    }
    ui::CloseWindow();
    return colour;
}

}  // namespace edit
