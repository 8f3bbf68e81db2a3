// The XOR cross-hair and the coordinate and dimension read-outs of the status row.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/drawing_window_internal.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace document {

CrossHairMemory CrossHair;

namespace {

using namespace detail;

constexpr int kReadoutX = 38, kReadoutY = 48, kReadoutB = 60, kReadoutH = 71;

void CrossHairLines(int x, int y) {
    const WindowRect& w = View.DrawingWindow;
    platform::Line(w.left, y, w.right, y);
    platform::Line(x, w.top, x, w.bottom);
}

void WriteReadout(int column, double value) {
    ScreenPlacement placement;
    WholeScreenViewport viewport;
    ui::DrawCellText(1, column, ReadoutText(value), kStatusColour, ui::kStylePlain);
}

}  // namespace

std::string ReadoutText(double value) {
    // Write(value:4:2): rounded half up at the second decimal (the small
    // allowance lets a quotient like 1005 / 1000 that lands a hair below
    // its half still round up, as the decimal value does).
    double hundredths = std::floor(std::fabs(value) * 100.0 + 0.5 + 1e-7);
    char text[32];
    std::snprintf(text, sizeof text, "%4.2f ", std::copysign(hundredths / 100.0, value));
    return text;
}

void ShowCrossHair(int x, int y) {
    WholeScreenViewport viewport;
    ui::HidePointer();
    platform::SetWriteMode(1);
    platform::SetLineStyle(0, 0, 1);
    if (ui::TwoColourDevice())
        platform::SetColor(15);  // colour 16 is device colour 0 there, which XOR would not show
    else
        ui::UseLineColour(kBlack);
    if (CrossHair.x > 0) CrossHairLines(CrossHair.x, CrossHair.y);
    if (x > 0) CrossHairLines(x, y);
    platform::SetWriteMode(0);
    CrossHair = {x, y};
    ui::ShowPointer();
}

void RemoveCrossHair() {
    if (Display.crossHair) ShowCrossHair(0, 0);
}

void RestoreCrossHair() {
    if (!Display.crossHair) return;
    CrossHair = {};
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);
    ShowCrossHair(x, y);
}

void ShowCoordinates() {
    if (!Display.coordinates) return;
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);
    const WindowRect& w = View.DrawingWindow;
    if (!(w.left < x && x < w.right && w.top < y && y < w.bottom)) return;
    WriteReadout(kReadoutX, platform::FromReal6(ReadoutValue(x, Axis::X)));
    WriteReadout(kReadoutY, platform::FromReal6(ReadoutValue(y, Axis::Y)));
}

void ShowDimensions(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!Display.dimensions) return;
    LeaveWindow();
    const double unit = UnitLength();
    WriteReadout(kReadoutB, platform::AsReal6(std::abs(x2 - x1) / unit));
    WriteReadout(kReadoutH, platform::AsReal6(std::abs(y2 - y1) / unit));
}

}  // namespace document
