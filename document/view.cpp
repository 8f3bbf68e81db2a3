// The view state and the exact page-to-screen arithmetic.
#include "document/view.h"

#include <cmath>

#include "document/display_settings.h"

namespace document {

ViewRecord View;

namespace {

constexpr int kCgaDriver = 1;
constexpr uint8_t kCgaFullPageFactor = 200;

// d = p - org + 2 in 16-bit arithmetic, sign-extended: pages wider than
// 32767 units past the origin wrap around, as the original's word sums did.
int32_t BiasedDistance(int32_t p, int16_t org) { return static_cast<int16_t>(static_cast<uint16_t>(p - org + 2)); }

}  // namespace

void ResetView() { View = ViewRecord{}; }

void SetZoomForDriver(int graphicsDriver) {
    if (graphicsDriver == kCgaDriver) View.ZoomFactors[0] = kCgaFullPageFactor;
}

unsigned UnitLength() { return View.UnitSystem == kUnitInches ? 2500u : 1000u; }

// ---- paper formats ----------------------------------------------------------------------

void SetPageFormat(int format, bool upright, uint8_t unitSystem) {
    View.PageUpright = upright;
    if (format >= 1 && format <= static_cast<int>(kPaperFormats.size())) {
        const PaperFormat& f = kPaperFormats[static_cast<std::size_t>(format - 1)];
        View.PageWidth = upright ? f.shortSide : f.longSide;
        View.PageHeight = upright ? f.longSide : f.shortSide;
    }
    View.ScrollOrigin = {};
    View.UnitSystem = unitSystem;
}

int MatchingPageFormat() {
    int match = 0;
    for (std::size_t i = 0; i < kPaperFormats.size(); ++i) {
        const PaperFormat& f = kPaperFormats[i];
        uint16_t w = View.PageUpright ? f.shortSide : f.longSide;
        uint16_t h = View.PageUpright ? f.longSide : f.shortSide;
        if (View.PageWidth == w && View.PageHeight == h) match = static_cast<int>(i + 1);
    }
    return match;
}

// ---- the mapping ----------------------------------------------------------------------

uint8_t ZoomFactor(int level) {
    // A level outside 1..6 (a damaged preferences file) reads as the nearest level.
    if (level < 1) level = 1;
    if (level > kZoomLevels) level = kZoomLevels;
    return View.ZoomFactors[static_cast<std::size_t>(level - 1)];
}

uint8_t VerticalFactor() { return ZoomFactor(View.ZoomLevel); }

int32_t HorizontalFactor() {
    // The quotient is a six-byte real before it is truncated: at 640x200
    // (ratio 10000/4500, rounded up in six bytes) 100 / ratio lies just
    // below 45 in double precision but is 45 in six bytes.
    double q = platform::AsReal6(VerticalFactor() / platform::FromReal6(View.AspectRatio));
    // A factor of 0 (pixels over five times taller than wide) would divide
    // by zero; such a device keeps one unit per pixel.
    if (!(q >= 1.0)) return 1;
    if (q > 65535.0) return 65535;
    return static_cast<int32_t>(std::trunc(q));
}

int16_t PageToScreenX(int32_t x) {
    int32_t d = BiasedDistance(x, View.ScrollOrigin.x);
    int32_t sx = d / HorizontalFactor();  // 32-bit signed div: truncates toward zero
    if (!View.WindowRelative) sx += View.DrawingWindow.left;
    return static_cast<int16_t>(sx);
}

int16_t PageToScreenY(int32_t y) {
    int32_t d = BiasedDistance(y, View.ScrollOrigin.y);
    // floating-point division, truncated toward zero (the quotient of two
    // small integers is never close enough to a whole number for the
    // six-byte precision to matter)
    auto sy = static_cast<int32_t>(std::trunc(static_cast<double>(d) / VerticalFactor()));
    if (!View.WindowRelative) sy += View.DrawingWindow.top;
    return static_cast<int16_t>(sy);
}

uint16_t ScreenToPageX(int32_t sx) {
    // sx is taken as an unsigned word, the sum is 32-bit signed
    int32_t column = static_cast<uint16_t>(sx);
    int32_t x = (column - View.DrawingWindow.left) * HorizontalFactor() + View.ScrollOrigin.x;
    if (x < 0) x = 0;
    return static_cast<uint16_t>(x);  // low 16 bits
}

uint16_t ScreenToPageY(int32_t sy) {
    int32_t row = static_cast<int16_t>(sy);
    int32_t y = (row - View.DrawingWindow.top) * VerticalFactor() + View.ScrollOrigin.y;
    if (y < 0) y = 0;
    return static_cast<uint16_t>(y);  // low 16 bits
}

uint16_t HorizontalPixels(uint16_t length) {
    return static_cast<uint16_t>(length / static_cast<uint32_t>(HorizontalFactor()));
}

// trunc(r / z) of a non-negative r is the integer quotient
uint16_t VerticalPixels(uint16_t length) { return static_cast<uint16_t>(length / VerticalFactor()); }

platform::Real6 ReadoutValue(int32_t s, Axis axis) {
    uint16_t page = axis == Axis::X ? ScreenToPageX(s) : ScreenToPageY(s);
    return platform::ToReal6(static_cast<double>(page) / UnitLength());
}

int32_t SnapToGrid(int32_t v) {
    // A step of 0 (a damaged preferences file) would divide by zero; it snaps like "aus".
    int64_t step = View.GridStep == 0 ? kNoGrid : View.GridStep;
    int64_t value = v;
    int64_t snapped = Display.crossHair ? (value + step - 1) / step * step : value / step * step;
    return snapped < 0 ? 0 : static_cast<int32_t>(snapped);
}

}  // namespace document
