// Curves of the graphics device: midpoint ellipses, arcs by angle range, filled ellipses and pie slices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

namespace {

// Radii beyond this are not drawn: the outline alone would take seconds.
constexpr int kMaxRadius = 1 << 20;
// Up to this radius the midpoint terms fit 64 bits; beyond they are computed wider.
constexpr int kNarrowRadius = 16384;
constexpr double kPi = 3.14159265358979323846;

// ---- the outline ----------------------------------------------------------------

// Emits the first-quadrant outline points from (0, ry) to (rx, 0), each once.
// d is four times the ellipse equation at the midpoint between the two
// candidates; px = 2*b2*x and py = 2*a2*y are the gradient terms.
template <typename T, typename Emit>
void TraceQuadrantIn(int rx, int ry, Emit emit) {
    const T a2 = T{rx} * rx, b2 = T{ry} * ry;
    T x = 0, y = ry;
    T px = 0, py = 2 * a2 * y;
    T d = 4 * b2 - 4 * a2 * ry + a2;
    while (px < py) {  // the outline falls slower than it runs: x steps
        emit(static_cast<int>(x), static_cast<int>(y));
        bool outside = d >= 0;
        d += 4 * px + 12 * b2;
        if (outside) {
            d -= 4 * py - 8 * a2;
            --y;
            py -= 2 * a2;
        }
        ++x;
        px += 2 * b2;
    }
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    for (; y >= 0; --y) {  // then y steps
        emit(static_cast<int>(x), static_cast<int>(y));
        if (y == 0) break;
        bool inside = d <= 0;
        d -= 4 * py - 12 * a2;
        if (inside) {
            d += 4 * px + 8 * b2;
            ++x;
            px += 2 * b2;
        }
        py -= 2 * a2;
    }
    for (++x; x <= rx; ++x) emit(static_cast<int>(x), 0);
}

template <typename Emit>
void TraceQuadrant(int rx, int ry, Emit emit) {
    if (ry == 0) {
        for (int x = 0; x <= rx; ++x) emit(x, 0);
    } else if (rx == 0) {
        for (int y = ry; y >= 0; --y) emit(0, y);
    } else if (std::max(rx, ry) <= kNarrowRadius) {
        TraceQuadrantIn<int64_t>(rx, ry, emit);
    } else {
        TraceQuadrantIn<__int128>(rx, ry, emit);
    }
}

// Half widths of the filled ellipse per row offset 0..ry (reused from call to call).
std::vector<int> halfWidths;

void TraceHalfWidths(int rx, int ry) {
    halfWidths.assign(static_cast<size_t>(ry) + 1, 0);
    TraceQuadrant(rx, ry, [](int x, int y) {
        int& w = halfWidths[static_cast<size_t>(y)];
        w = std::max(w, x);
    });
}

// ---- angle ranges -----------------------------------------------------------------

// An angle range in whole degrees, counter-clockwise from three o'clock.
struct Sweep {
    bool full = false;   // the whole ellipse
    bool point = false;  // start = end: only the point at that angle
    int start = 0;       // 0..359
    int span = 0;        // 1..359 unless full or point
};

Sweep MakeSweep(int startAngle, int endAngle) {
    Sweep s;
    if (int64_t{endAngle} - startAngle >= 360) {
        s.full = true;
        return s;
    }
    s.start = ((startAngle % 360) + 360) % 360;
    int end = ((endAngle % 360) + 360) % 360;
    s.span = end - s.start;
    if (s.span < 0) s.span += 360;  // an end below the start runs on through 0
    if (s.span == 0 && startAngle == endAngle) s.point = true;
    if (s.span == 0 && startAngle != endAngle) s.full = true;  // 360 to 0 and the like
    return s;
}

// A monotonic stand-in for the angle of (x, y): 0..4 counter-clockwise from +x.
double PseudoAngle(double x, double y) {
    double sum = std::fabs(x) + std::fabs(y);
    if (sum == 0) return 0;
    double p = y / sum;
    if (x >= 0) return p >= 0 ? p : 4 + p;
    return 2 - p;
}

double Radians(int degrees) { return degrees * kPi / 180.0; }

// Cosine and sine of whole degrees, exact on the axes (so that an arc
// ending at 90 degrees takes the top point without rounding luck).
void CosSin(int degrees, double& c, double& s) {
    switch (((degrees % 360) + 360) % 360) {
    case 0: c = 1, s = 0; return;
    case 90: c = 0, s = 1; return;
    case 180: c = -1, s = 0; return;
    case 270: c = 0, s = -1; return;
    default: c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    }
}

// Which outline points of an ellipse lie in a sweep: the angle is the
// parametric one (x = rx cos a, y = ry sin a), tested in pseudo-angles.
struct ArcTest {
    bool full;
    bool scaled;  // both radii > 0: compare in the unit circle's directions
    double rx, ry;
    double start, span;
};

ArcTest MakeArcTest(const Sweep& s, int rx, int ry) {
    ArcTest t{s.full, rx > 0 && ry > 0, static_cast<double>(rx), static_cast<double>(ry), 0, 0};
    if (t.full) return t;
    double sx = t.scaled ? 1 : t.rx, sy = t.scaled ? 1 : t.ry;
    double ca, sa, cb, sb;
    CosSin(s.start, ca, sa);
    CosSin(s.start + s.span, cb, sb);
    t.start = PseudoAngle(sx * ca, sy * sa);
    t.span = PseudoAngle(sx * cb, sy * sb) - t.start;
    if (t.span < 0) t.span += 4;
    return t;
}

bool InArc(const ArcTest& t, int x, int y) {
    if (t.full) return true;
    double px = t.scaled ? x * t.ry : x, py = t.scaled ? y * t.rx : y;
    constexpr double kEps = 1e-12;
    double a = PseudoAngle(px, py) - t.start;
    if (a < -kEps) a += 4;
    return a <= t.span + kEps;
}

// Screen point of the outline at an angle (y up on the ellipse, down on screen).
void PointAt(int cx, int cy, int rx, int ry, int degrees, int& x, int& y) {
    double c, s;
    CosSin(degrees, c, s);
    x = cx + static_cast<int>(std::lround(rx * c));
    y = cy - static_cast<int>(std::lround(ry * s));
}

// One outline of radii rx, ry (no thickness), each pixel clipped.
void PlotRing(int cx, int cy, int rx, int ry, const Sweep& sweep) {
    const GraphDevice& d = device;
    if (cx + rx < d.clipX1 || cx - rx > d.clipX2 || cy + ry < d.clipY1 || cy - ry > d.clipY2) return;
    ArcTest t = MakeArcTest(sweep, rx, ry);
    auto mirrored = [&](auto one) {
        TraceQuadrant(rx, ry, [&](int x, int y) {
            one(x, y);
            if (x != 0) one(-x, y);
            if (y != 0) one(x, -y);
            if (x != 0 && y != 0) one(-x, -y);
        });
    };
    bool inside = cx - rx >= d.clipX1 && cx + rx <= d.clipX2 && cy - ry >= d.clipY1 && cy + ry <= d.clipY2;
    if (t.full && inside)
        mirrored([&](int x, int y) { PlotOutline(PixelIndex(cx + x, cy - y)); });
    else
        mirrored([&](int x, int y) {
            if (InArc(t, x, y)) PlotOutlineClipped(cx + x, cy - y);
        });
}

// Outline with the current thickness: three concentric rings when thick.
// kept: curves ignore the line pattern, as the classic device did.
void StrokeEllipse(int cx, int cy, int rx, int ry, const Sweep& sweep) {
    if (sweep.point) {
        int x, y;
        PointAt(cx, cy, rx, ry, sweep.start, x, y);
        StrokeSolidLine(x, y, x, y);
        return;
    }
    if (!device.thick) {
        PlotRing(cx, cy, rx, ry, sweep);
    } else {
        for (int k = -1; k <= 1; ++k) PlotRing(cx, cy, std::max(0, rx + k), std::max(0, ry + k), sweep);
    }
    MarkDirty(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1);
}

// ---- pie slices -----------------------------------------------------------------------

// X range [lo, hi] where a*X + b >= 0 (or > 0 when open).
struct Range {
    double lo, hi;
};

Range HalfPlane(double a, double b, bool open) {
    constexpr double kFar = 1e18;
    if (a > 0) return {-b / a, kFar};
    if (a < 0) return {-kFar, -b / a};
    bool all = open ? b > 0 : b >= 0;
    return all ? Range{-kFar, kFar} : Range{kFar, -kFar};
}

Range Intersect(Range p, Range q) { return {std::max(p.lo, q.lo), std::min(p.hi, q.hi)}; }

// The sector between the start and end directions, row by row.
struct Sector {
    bool full;
    bool narrow;    // span up to 180: the inside of both edges
    double sx, sy;  // start direction (x right, y up)
    double ex, ey;  // end direction
};

Sector MakeSector(const Sweep& s, int rx, int ry) {
    double ca, sa, cb, sb;
    CosSin(s.start, ca, sa);
    CosSin(s.start + s.span, cb, sb);
    return {s.full, s.span <= 180, rx * ca, ry * sa, rx * cb, ry * sb};
}

void FillCut(int row, int cx, int lo, int hi, int w) {
    lo = std::max(lo, -w), hi = std::min(hi, w);
    if (lo <= hi) FillSpan(row, cx + lo, cx + hi);
}

int Floor(double v) { return static_cast<int>(std::floor(std::clamp(v, -2e9, 2e9))); }
int Ceil(double v) { return static_cast<int>(std::ceil(std::clamp(v, -2e9, 2e9))); }

// Fills the part of row offset y (up positive) within half width w that lies in the sector.
void FillSectorRow(const Sector& s, int cx, int row, int y, int w) {
    constexpr double kEps = 1e-9;
    if (s.full) return FillCut(row, cx, -w, w, w);
    if (s.narrow) {  // cross(start, P) >= 0 and cross(P, end) >= 0
        Range r = Intersect(HalfPlane(-s.sy, s.sx * y, false), HalfPlane(s.ey, -s.ex * y, false));
        return FillCut(row, cx, Ceil(r.lo - kEps), Floor(r.hi + kEps), w);
    }
    // Wide sectors: everything but the open sector from the end back to the start.
    Range gap = Intersect(HalfPlane(-s.ey, s.ex * y, true), HalfPlane(s.sy, -s.sx * y, true));
    if (gap.lo > gap.hi) return FillCut(row, cx, -w, w, w);
    FillCut(row, cx, -w, Floor(gap.lo + kEps), w);
    FillCut(row, cx, Ceil(gap.hi - kEps), w, w);
}

int AbsX(int x) { return x + device.view.x1; }
int AbsY(int y) { return y + device.view.y1; }

int AspectRadius(int radius) { return static_cast<int>(int64_t{radius} * device.xAspect / 10000); }

bool TooLarge(int rx, int ry) { return rx > kMaxRadius || ry > kMaxRadius; }

}  // namespace

// ---- public operations ---------------------------------------------------------

void Ellipse(int cx, int cy, int startAngle, int endAngle, int rx, int ry) {
    rx = std::abs(rx), ry = std::abs(ry);
    if (!device.active || TooLarge(rx, ry)) return;
    XorFigure figure;
    StrokeEllipse(AbsX(cx), AbsY(cy), rx, ry, MakeSweep(startAngle, endAngle));
}

void FillEllipse(int cx, int cy, int rx, int ry) {
    rx = std::abs(rx), ry = std::abs(ry);
    if (!device.active || TooLarge(rx, ry)) return;
    int ax = AbsX(cx), ay = AbsY(cy);
    TraceHalfWidths(rx, ry);
    for (int y = 0; y <= ry; ++y) {
        int w = halfWidths[static_cast<size_t>(y)];
        FillSpan(ay - y, ax - w, ax + w);
        if (y != 0) FillSpan(ay + y, ax - w, ax + w);
    }
    MarkDirty(ax - rx, ay - ry, ax + rx, ay + ry);
    XorFigure figure;
    StrokeEllipse(ax, ay, rx, ry, MakeSweep(0, 360));
}

void Arc(int cx, int cy, int startAngle, int endAngle, int radius) {
    radius = std::abs(radius);
    Ellipse(cx, cy, startAngle, endAngle, radius, AspectRadius(radius));
}

void Circle(int cx, int cy, int radius) { Arc(cx, cy, 0, 360, radius); }

void PieSlice(int cx, int cy, int startAngle, int endAngle, int radius) {
    int rx = std::abs(radius), ry = AspectRadius(rx);
    if (!device.active || TooLarge(rx, ry)) return;
    int ax = AbsX(cx), ay = AbsY(cy);
    Sweep sweep = MakeSweep(startAngle, endAngle);
    if (!sweep.point) {
        TraceHalfWidths(rx, ry);
        Sector sector = MakeSector(sweep, rx, ry);
        for (int y = -ry; y <= ry; ++y)
            FillSectorRow(sector, ax, ay - y, y, halfWidths[static_cast<size_t>(std::abs(y))]);
        MarkDirty(ax - rx, ay - ry, ax + rx, ay + ry);
    }
    XorFigure figure;
    StrokeEllipse(ax, ay, rx, ry, sweep);
    int x, y;
    PointAt(ax, ay, rx, ry, sweep.start, x, y);
    StrokeSolidLine(ax, ay, x, y);
    PointAt(ax, ay, rx, ry, sweep.start + sweep.span, x, y);
    StrokeSolidLine(ax, ay, x, y);
}

}  // namespace platform
