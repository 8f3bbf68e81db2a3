// Point construction of rounded rectangles and Bezier curves, and the decoding of pixel-image rows.
#include "render/geometry.h"

#include <cmath>

namespace render {

namespace {

// Corner offsets in pixels: horizontal lengths divide, vertical ones are truncated quotients.
int Px(int32_t length, int32_t qx) { return static_cast<int>(length / qx); }
int Py(int32_t length, int z) { return static_cast<int>(std::trunc(static_cast<double>(length) / z)); }

// Point i of the outline, counted from 1 as the construction counts.
ScreenPoint& P(std::array<ScreenPoint, kRoundedPointCount>& p, int i) { return p[static_cast<std::size_t>(i - 1)]; }
int T(int i) { return kCornerTable[static_cast<std::size_t>(i - 1)]; }

}  // namespace

bool HasRoundedCorners(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
    auto width = static_cast<uint16_t>(right - left);
    auto height = static_cast<uint16_t>(bottom - top);
    return width > kRoundedMinimum && height > kRoundedMinimum;
}

std::array<ScreenPoint, kRoundedPointCount> RoundedRectanglePoints(const RoundedFrame& f) {
    std::array<ScreenPoint, kRoundedPointCount> p{};
    int32_t qx = f.qx < 1 ? 1 : f.qx;
    int z = f.z < 1 ? 1 : f.z;
    P(p, 1) = {f.insetLeft, f.top};
    P(p, 2) = {f.insetRight, f.top};
    for (int i = 3; i <= 13; ++i)  // top right corner
        P(p, i) = {P(p, 2).x + Px(40 * (i - 2), qx), P(p, 1).y + Py(kCornerRadius - T(i - 2), z)};
    P(p, 14) = {P(p, 13).x, f.cornerBottom};
    for (int i = 15; i <= 25; ++i)  // bottom right corner
        P(p, i) = {P(p, 28 - i).x, P(p, 14).y + Py(T(26 - i), z)};
    P(p, 26) = {P(p, 1).x, P(p, 25).y};
    for (int i = 27; i <= 37; ++i)  // bottom left corner
        P(p, i) = {P(p, 26).x - Px(40 * (i - 26), qx), P(p, 52 - i).y};
    P(p, 38) = {P(p, 37).x, P(p, 13).y};
    for (int i = 39; i <= 49; ++i)  // top left corner
        P(p, i) = {P(p, 76 - i).x, P(p, 52 - i).y};
    P(p, 50) = P(p, 1);
    return p;
}

// ---- Bezier curve ---------------------------------------------------------------------------

void BezierSegment(std::span<const PagePoint> control, unsigned count, std::vector<PagePoint>& out,
                   std::size_t capacity) {
    if (control.empty()) return;
    const std::size_t n = control.size() - 1;  // degree
    std::vector<double> binomial(n + 1);
    binomial[0] = 1;
    for (std::size_t i = 0; i < n; ++i)
        binomial[i + 1] = binomial[i] * static_cast<double>(n - i) / static_cast<double>(i + 1);
    for (unsigned m = 1; m <= count && out.size() < capacity; ++m) {
        // a single point cannot spread over t: it is the start of the list
        double t = count > 1 ? static_cast<double>(m - 1) / static_cast<double>(count - 1) : 0.0;
        double sx = 0, sy = 0, scale = 0;
        if (t <= 0.5) {  // (1 - t)^n times a polynomial in t / (1 - t)
            double s = t / (1 - t);
            for (std::size_t i = n + 1; i-- > 0;) {
                sx = sx * s + binomial[i] * control[i].x;
                sy = sy * s + binomial[i] * control[i].y;
            }
            scale = std::pow(1 - t, static_cast<double>(n));
        } else {  // t^n times a polynomial in (1 - t) / t
            double u = (1 - t) / t;
            for (std::size_t i = 0; i <= n; ++i) {
                sx = sx * u + binomial[i] * control[i].x;
                sy = sy * u + binomial[i] * control[i].y;
            }
            scale = std::pow(t, static_cast<double>(n));
        }
        out.push_back({static_cast<int32_t>(std::trunc(scale * sx)), static_cast<int32_t>(std::trunc(scale * sy))});
    }
}

std::vector<PagePoint> BezierPoints(std::span<const PagePoint> points, std::span<const uint8_t> types, unsigned steps,
                                    std::size_t capacity) {
    std::vector<PagePoint> out;
    const std::size_t count = std::min(points.size(), types.size());
    std::size_t j = 0;
    while (j < count && out.size() < capacity) {
        if (types[j] != kControlPoint) {
            // an anchor; a slot of any other type (a damaged file) counts as one too
            out.push_back(points[j]);
            ++j;
            continue;
        }
        // the preceding anchor, the run of control points, the end anchor
        std::size_t first = j == 0 ? 0 : j - 1;
        std::size_t end = j;
        while (end < count && types[end] == kControlPoint) ++end;
        std::size_t last = end < count ? end : count - 1;
        std::span<const PagePoint> control = points.subspan(first, last - first + 1);
        BezierSegment(control, steps * static_cast<unsigned>(control.size()), out, capacity);
        j = last + 1;
    }
    return out;
}

// ---- pixel image -----------------------------------------------------------------------------

void DecodeImageRow(ImageReader& r, unsigned bytesPerLine, ImageRow& row) {
    auto take = [&r](uint8_t& b) {
        if (r.offset >= r.limit) {
            r.exhausted = true;
            return false;
        }
        b = r.data[r.offset++];
        return true;
    };
    std::size_t p = 1;
    // kept: the row is decoded at least once, so a width of 0 still takes one code
    do {
        uint8_t b = 0;
        if (!take(b)) break;
        if (b >= 192) {
            std::size_t run = b - 192u;
            uint8_t value = 0;
            if (!take(value)) break;
            for (std::size_t q = p; q < p + run && q <= kImageRowBytes; ++q) row[q - 1] = value;
            p += run;
        } else {
            if (p <= kImageRowBytes) row[p - 1] = b;
            ++p;
        }
    } while (p <= bytesPerLine);
    if (r.exhausted)
        for (std::size_t q = p; q <= kImageRowBytes; ++q) row[q - 1] = 0xFF;
}

int RoundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace render
