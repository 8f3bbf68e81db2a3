// The main screen: status row, tool box with zoom box, the marks of tool and zoom level, and the start-up hooks.
#include <array>
#include <string_view>

#include "document/display_settings.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/drawing_window_internal.h"
#include "document/tool.h"
#include "document/view.h"
#include "platform/graph.h"
#include "screen/main_screen.h"
#include "screen/pattern_box.h"
#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/windows.h"

namespace screen {

using namespace document;
using namespace document::detail;

namespace {

constexpr int kToolBoxColumns = 12;  // the panel reaches column 11; col < 13 touches it
constexpr int kFirstColumnBeyond = 13;

struct Label {
    int column;
    std::string_view text;
};
// The fixed texts of the status row (row 1).
constexpr auto kStatusLabels = std::to_array<Label>({
    {34, "x ="},
    {44, "y ="},
    {56, "b ="},
    {67, "h ="},
});
static_assert(kStatusLabels.size() == 4);

struct CellBlock {
    int row, column;
};
// Zoom entries of levels 1..6 (index level - 1), each 1 row by 5 columns.
constexpr auto kZoomEntries = std::to_array<CellBlock>({
    {17, 6},
    {18, 6},
    {19, 1},
    {19, 6},
    {20, 1},
    {20, 6},
});
static_assert(kZoomEntries.size() == kZoomLevels);

constexpr int kButtonRows = 2, kButtonColumns = 5;
constexpr CellBlock kGridBoxButton{15, 1};
constexpr CellBlock kLayerBoxButton{15, 6};
constexpr CellBlock kMagnifierButton{17, 1};
constexpr uint8_t kMagnifierTool = 13;

// The button of tool 1..12 (odd numbers left, even right) or 13 (the magnifier).
CellBlock ToolButton(int tool) {
    if (tool == kMagnifierTool) return kMagnifierButton;
    bool odd = tool % 2 == 1;
    return {odd ? tool + 1 : tool, odd ? 1 : 6};
}

// A button's frame is exactly the block InvertCells turns over (from the
// cell's second pixel row to the first row of the cell below), so a mark
// inverts one button and never a neighbour's edge.
void ButtonFrame(const CellBlock& b, int height, int width) {
    ui::PixelRect r = ui::CellRect(b.row, b.column, height, width);
    ui::UseLineColour(kBlack);
    platform::SetLineStyle(0, 0, 1);
    platform::Rectangle(r.x1, r.y1 + 1, r.x2 - 1, r.y2);
}

void PaintStatusRow() {
    const int columns = ScreenColumns();
    ui::FillCells(ui::kFillSolid, kStatusColour, 1, 0, 1, columns);
    ShowFileName();
    for (const Label& label : kStatusLabels)
        ui::DrawCellText(1, label.column, label.text, kStatusColour, ui::kStylePlain);
}

// The icon buttons: all pictures first (each picture's square reaches one
// pixel into the next cell), then all frames.
void PaintToolButtons() {
    std::array<CellBlock, 15> buttons{};
    std::array<ui::IconProgram, 15> pictures{};
    for (int tool = 1; tool <= kMagnifierTool; ++tool) {
        buttons[static_cast<std::size_t>(tool - 1)] = ToolButton(tool);
        pictures[static_cast<std::size_t>(tool - 1)] = ui::ToolIconProgram(tool);
    }
    buttons[13] = kGridBoxButton;
    pictures[13] = ui::GridBoxIconProgram();
    buttons[14] = kLayerBoxButton;
    pictures[14] = ui::LayerBoxIconProgram();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        ui::DrawIcon(buttons[i].row, buttons[i].column, kButtonRows, kButtonColumns, pictures[i]);
    for (const CellBlock& b : buttons) ButtonFrame(b, kButtonRows, kButtonColumns);
}

void PaintZoomEntries() {
    for (std::size_t i = 0; i < kZoomEntries.size(); ++i)
        ui::DrawCellText(kZoomEntries[i].row, kZoomEntries[i].column, kZoomNames[i].toolBox, kStatusColour,
                         ui::kStylePlain);
    for (const CellBlock& b : kZoomEntries) ButtonFrame(b, 1, kButtonColumns);
}

void PaintToolBox() {
    const int rows = ScreenRows();
    ui::FillCells(ui::kFillSolid, kStatusColour, 2, 0, rows - 3, kToolBoxColumns);
    ui::DrawBevel(2, 0, rows - 3, kToolBoxColumns, true);
    ui::DrawBevel(15, 1, 6, 10, false);
    PaintToolButtons();
    DrawToolMark();
    PaintZoomEntries();
    DrawZoomMark();
    DrawPatternBox();
    DrawUnitLabel();
}

}  // namespace

void PaintMainScreen(int row, int column, int rows, int columns) {
    ScreenPlacement placement;
    ui::HidePointer();
    if (View.WindowRelative) LeaveWindow();
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    platform::SetWriteMode(0);
    if (row < 2) PaintStatusRow();
    // kept: the unit label belongs to the tool box's painting, so with the
    // tool box hidden a repainted status row shows no unit
    if (Display.toolBox && column < kFirstColumnBeyond) PaintToolBox();
    RedrawWindowCells(row, column, rows, columns);
    if (Display.crossHair) {
        // The render pass may already have put the cross-hair back at the
        // mouse; moving it there (instead of clearing the memory and
        // drawing once more) leaves exactly one on the screen either way.
        int x = 0, y = 0;
        ui::ReadMousePosition(x, y);
        ShowCrossHair(x, y);
    }
    ui::ShowPointer();
}

void DrawToolMark() {
    const int tool = document::Tool;
    // mended: with the tool box hidden its cells belong to the drawing
    // window, and a mark there would only spoil the drawing
    if (!Display.toolBox || tool < 1 || tool > kMagnifierTool) return;
    ScreenPlacement placement;
    CellBlock b = ToolButton(tool);
    ui::InvertCells(b.row, b.column, kButtonRows, kButtonColumns);
}

void DrawZoomMark() {
    if (!Display.toolBox || View.ZoomLevel < 1 || View.ZoomLevel > kZoomLevels) return;
    ScreenPlacement placement;
    const CellBlock& b = kZoomEntries[static_cast<std::size_t>(View.ZoomLevel - 1)];
    ui::InvertCells(b.row, b.column, 1, kButtonColumns);
}

void DrawUnitLabel() {
    ScreenPlacement placement;
    WholeScreenViewport viewport;
    ui::DrawCellText(1, 77, View.UnitSystem == kUnitInches ? "in" : "cm", kStatusColour, ui::kStylePlain);
}

void InstallMainScreenRepaint() { ui::DesktopRepaintHook = PaintMainScreen; }

bool MainScreenIsUp() { return ui::DesktopRepaintHook == PaintMainScreen; }

}  // namespace screen
