// The pattern box of the tool box, and the fill setting a pattern number and a colour give.
#include "screen/pattern_box.h"

#include "document/display_settings.h"
#include "document/element_settings.h"
#include "platform/graph.h"
#include "render/render.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace screen {
namespace {

constexpr uint8_t kToolBoxColour = 5;  // the tool box panel's colours
constexpr uint8_t kOutlineColour = 16;
constexpr int kGlassOffset = 7;  // "Glas" stands this many pixels below its cell row

// The box is painted in screen cells on the whole screen, whoever asks for it.
struct ScreenDrawing {
    bool savedPlaceOnScreen = ui::Primitives.PlaceOnScreen;
    platform::ViewPort savedViewport = platform::GetViewSettings();
    ScreenDrawing() {
        ui::Primitives.PlaceOnScreen = true;
        platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
        ui::HidePointer();
    }
    ~ScreenDrawing() {
        ui::ShowPointer();
        const platform::ViewPort& v = savedViewport;
        platform::SetViewPort(v.x1, v.y1, v.x2, v.y2, v.clip);
        ui::Primitives.PlaceOnScreen = savedPlaceOnScreen;
    }
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;
};

}  // namespace

void DrawGlassLabel(int row, int column, uint8_t colour) {
    const int savedOffset = ui::Primitives.textOffset;
    ui::Primitives.textOffset = kGlassOffset;
    ui::DrawCellText(row, column, "Glas", colour, ui::kStylePlain);
    ui::Primitives.textOffset = savedOffset;
}

void SelectPatternForDrawing(uint8_t pattern, uint8_t colour) {
    render::RewriteSolidPatterns(colour);
    if (pattern == 0) return;
    // pattern 2 is drawn in black whatever the colour (ChooseFill turns white into black too)
    if (pattern == 2) colour = 0;
    const render::FillChoice fill = render::ChooseFill(colour, pattern);
    platform::SetFillPattern(fill.pattern.data(), fill.deviceColour);
}

void DrawPatternBox() {
    if (!document::Display.toolBox) return;
    ScreenDrawing screen;
    platform::SetWriteMode(0);
    const uint8_t pattern = document::FillSettings.fillPattern;
    if (pattern == 0) {
        ui::FillCells(ui::kFillSolid, kToolBoxColour, 21, 1, 2, 10);
        DrawGlassLabel(21, 4, kToolBoxColour);
        return;
    }
    const int h = ui::ScreenGrid.cellHeight;
    SelectPatternForDrawing(pattern, document::FillSettings.fillColour);
    platform::SetLineStyle(0, 0, 1);
    ui::UseLineColour(kOutlineColour);
    platform::Bar(8, 21 * h, 88, 23 * h);
    platform::Rectangle(8, 21 * h, 88, 23 * h);
}

}  // namespace screen
