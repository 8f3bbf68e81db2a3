// Pixels and straight lines of the graphics device: styled, thick, clipped Bresenham lines, rectangles, polylines.
#include <algorithm>
#include <cstdint>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

namespace {

// Products of two 32-bit extents do not fit 64 bits; the set-up works wider.
using Wide = __int128;

// C++ division truncates towards zero, so a negative quotient with a remainder comes out one too
// high: -7 / 2 gives -3 remainder -1, and the decrement makes it -4.
int64_t FloorDiv(Wide a, int64_t b) {  // b > 0
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<int64_t>(q);
}

// Negating twice turns the floor into a ceiling: for 7 and 2, FloorDiv(-7, 2) is -4, so the result
// is 4.
int64_t CeilDiv(Wide a, int64_t b) { return -FloorDiv(-a, b); }

// A line as steps i = 0..n along its major axis: major coordinate a0 + sa*i,
// minor coordinate b0 + sb*m(i) with m(i) = floor((2*i*dmin + dmaj) / (2*dmaj)).
struct LineWalk {
    // True also for exact diagonals, where both extents are equal.
    bool xMajor;
    // SetUpWalk keeps dmaj >= 1 and dmin <= dmaj, so the minor coordinate moves at most one pixel
    // per step.
    int64_t dmaj, dmin;
    int sa, sb;
    int64_t a0, b0;
    // Steps keep their numbers from the unclipped start point, so clipping changes neither the
    // rounding nor the pattern phase. The walk is empty when first > last.
    int64_t first, last;  // the steps inside the clip (minor widened by the thickness)
};

// Halves round up: with dmaj 4 and dmin 2, steps 0..4 give 0, 1, 1, 2, 2. The step must not be
// negative, because the division truncates.
int64_t MinorAt(const LineWalk& w, int64_t i) {
    return static_cast<int64_t>((Wide{2} * i * w.dmin + w.dmaj) / (Wide{2} * w.dmaj));
}

// The Bresenham numerator at step first, in [0, 2*dmaj).
int64_t StartNumerator(const LineWalk& w, int64_t m) {
    // This is the remainder of MinorAt's division, which lets a walk start mid-line. With dmaj 4,
    // dmin 2, first 2 and m 1 it is 8 + 4 - 8 = 4.
    return static_cast<int64_t>(Wide{2} * w.first * w.dmin + w.dmaj - Wide{2} * w.dmaj * m);
}

// Narrows [first, last] to the steps whose major coordinate is in [lo, hi].
void CutMajor(LineWalk& w, int64_t lo, int64_t hi) {
    // Solves a0 + sa*i for i. Walking down from a0 = 10 with limits 0..7 leaves steps 3..10.
    if (w.sa > 0) {
        w.first = std::max(w.first, lo - w.a0);
        w.last = std::min(w.last, hi - w.a0);
    } else {
        w.first = std::max(w.first, w.a0 - hi);
        w.last = std::min(w.last, w.a0 - lo);
    }
}

// Narrows [first, last] to the steps whose minor coordinate is in [lo, hi].
void CutMinor(LineWalk& w, int64_t lo, int64_t hi) {
    // Turns the coordinate limits into limits on m, the distance moved along the minor axis; a
    // negative direction swaps their roles.
    int64_t mLo = w.sb > 0 ? lo - w.b0 : w.b0 - hi;
    int64_t mHi = w.sb > 0 ? hi - w.b0 : w.b0 - lo;
    mLo = std::max<int64_t>(mLo, 0);
    mHi = std::min(mHi, w.dmin);
    // The line never reaches the band. 1..0 is the empty walk that DrawLine tests for.
    if (mLo > mHi) {
        w.first = 1, w.last = 0;
        return;
    }
    // With dmin 0, m stays 0, which the test above has already accepted; the divisions below would
    // divide by zero.
    if (w.dmin == 0) return;
    Wide twoMaj = Wide{2} * w.dmaj;
    // The first step with m >= mLo, and then the step just before m reaches mHi + 1. With dmaj 4,
    // dmin 2 and both limits 1, this gives CeilDiv(4, 4) = 1 and CeilDiv(12, 4) - 1 = 2, and steps
    // 1 and 2 are the ones with m = 1.
    w.first = std::max(w.first, CeilDiv(twoMaj * mLo - w.dmaj, 2 * w.dmin));
    w.last = std::min(w.last, CeilDiv(twoMaj * mHi + w.dmaj, 2 * w.dmin) - 1);
}

// Takes absolute end points and returns the walk already clipped. The margin keeps steps whose
// centre pixel lies just outside the clip while a side pixel of a thick line may still be inside.
LineWalk SetUpWalk(int x1, int y1, int x2, int y2, int margin) {
    const GraphDevice& d = device;
    int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    LineWalk w{};
    w.xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    int64_t da = w.xMajor ? dx : dy, db = w.xMajor ? dy : dx;
    w.sa = da < 0 ? -1 : 1;
    w.sb = db < 0 ? -1 : 1;
    w.dmaj = da < 0 ? -da : da;
    w.dmin = db < 0 ? -db : db;
    w.a0 = w.xMajor ? x1 : y1;
    w.b0 = w.xMajor ? y1 : x1;
    w.first = 0;
    w.last = w.dmaj;
    // This must follow the assignment of last, which stays 0 so that a point has one step; dmaj
    // itself is a divisor in MinorAt and may not be 0.
    if (w.dmaj == 0) w.dmaj = 1;  // a single point: m(0) = 0 all the same
    if (w.xMajor) {
        CutMajor(w, d.clipX1, d.clipX2);
        CutMinor(w, int64_t{d.clipY1} - margin, int64_t{d.clipY2} + margin);
    } else {
        CutMajor(w, d.clipY1, d.clipY2);
        CutMinor(w, int64_t{d.clipX1} - margin, int64_t{d.clipX2} + margin);
    }
    return w;
}

// Both coordinates only ever move one way along a walk, so its two end steps span the whole
// rectangle. The walk must not be empty; MarkDirty trims whatever the margin adds outside the
// clip.
void MarkWalkDirty(const LineWalk& w, int margin) {
    int64_t aF = w.a0 + w.sa * w.first, aL = w.a0 + w.sa * w.last;
    int64_t bF = w.b0 + w.sb * MinorAt(w, w.first), bL = w.b0 + w.sb * MinorAt(w, w.last);
    int a1 = static_cast<int>(std::min(aF, aL)), a2 = static_cast<int>(std::max(aF, aL));
    int b1 = static_cast<int>(std::min(bF, bL)) - margin, b2 = static_cast<int>(std::max(bF, bL)) + margin;
    if (w.xMajor)
        MarkDirty(a1, b1, a2, b2);
    else
        MarkDirty(b1, a1, b2, a2);
}

// The pattern repeats every 16 steps. 0xCCCC starts with bits 1100, so steps 0 and 1 are drawn and
// 2 and 3 skipped.
inline bool PatternBit(uint16_t pattern, int64_t step) {
    return ((static_cast<uint32_t>(pattern) << (step & 15)) & 0x8000u) != 0;
}

// Where a walk stands: the pixel index and minor coordinate of the current
// step, the index changes along both axes and the Bresenham numerator.
struct WalkPosition {
    ptrdiff_t index, majStep, minStep;
    int64_t b, num, twoMaj, twoMin;
};

WalkPosition FirstStep(const LineWalk& w) {
    const ptrdiff_t width = device.width;
    const int64_t m = MinorAt(w, w.first);
    const int64_t a = w.a0 + w.sa * w.first, b = w.b0 + w.sb * m;
    return {static_cast<ptrdiff_t>(w.xMajor ? b * width + a : a * width + b),
            w.xMajor ? w.sa : w.sa * width,
            w.xMajor ? w.sb * width : w.sb,
            b,
            StartNumerator(w, m),
            2 * w.dmaj,
            2 * w.dmin};
}

inline void NextStep(const LineWalk& w, WalkPosition& p) {
    p.num += p.twoMin;
    if (p.num >= p.twoMaj) {
        p.num -= p.twoMaj;
        p.index += p.minStep;
        p.b += w.sb;
    }
    p.index += p.majStep;
}

// Walks the steps inside the clip; plot(index) for each set pattern bit.
// Thin lines need no per-pixel test: the walk holds only pixels inside.
template <typename Plot>
void WalkThin(const LineWalk& w, uint16_t pattern, Plot plot) {
    WalkPosition p = FirstStep(w);
    for (int64_t i = w.first; i <= w.last; ++i, NextStep(w, p))
        if (PatternBit(pattern, i)) plot(static_cast<size_t>(p.index));
}

// As WalkThin, with the two extra pixels across the major axis, each clipped.
template <typename Plot>
void WalkThick(const LineWalk& w, uint16_t pattern, Plot plot) {
    const GraphDevice& d = device;
    const int64_t lo = w.xMajor ? d.clipY1 : d.clipX1, hi = w.xMajor ? d.clipY2 : d.clipX2;
    const ptrdiff_t across = w.xMajor ? d.width : 1;
    WalkPosition p = FirstStep(w);
    for (int64_t i = w.first; i <= w.last; ++i, NextStep(w, p)) {
        if (!PatternBit(pattern, i)) continue;
        if (p.b - 1 >= lo && p.b - 1 <= hi) plot(static_cast<size_t>(p.index - across));
        if (p.b >= lo && p.b <= hi) plot(static_cast<size_t>(p.index));
        if (p.b + 1 >= lo && p.b + 1 <= hi) plot(static_cast<size_t>(p.index + across));
    }
}

template <typename Plot>
void Walk(const LineWalk& w, uint16_t pattern, bool thick, Plot plot) {
    if (thick)
        WalkThick(w, pattern, plot);
    else
        WalkThin(w, pattern, plot);
}

void DrawLine(int x1, int y1, int x2, int y2, uint16_t pattern) {
    GraphDevice& d = device;
    if (!d.active) return;
    int margin = d.thick ? 1 : 0;
    LineWalk w = SetUpWalk(x1, y1, x2, y2, margin);
    // Nothing is visible; the walks and MarkWalkDirty rely on a valid first step.
    if (w.first > w.last) return;
    uint8_t* frame = d.frame.data();
    uint8_t c = d.colour;
    // The write mode is chosen once per line rather than per pixel. Only multi-part XOR figures
    // need the stamp check in PlotOutline.
    if (!d.xorMode)
        Walk(w, pattern, d.thick, [=](size_t i) { frame[i] = c; });
    else if (!d.stamping)  // one line never meets itself
        Walk(w, pattern, d.thick, [=](size_t i) { frame[i] ^= c; });
    else
        Walk(w, pattern, d.thick, [](size_t i) { PlotOutline(i); });
    MarkWalkDirty(w, margin);
}

// The viewport origin is added whether or not the viewport clips.
int AbsX(int x) { return x + device.view.x1; }
int AbsY(int y) { return y + device.view.y1; }

}  // namespace

void StrokeLine(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2, device.linePattern); }
void StrokeSolidLine(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2, 0xFFFF); }

// ---- public operations ---------------------------------------------------------

void PutPixel(int x, int y, int colour) {
    GraphDevice& d = device;
    if (!d.active) return;
    int ax = AbsX(x), ay = AbsY(y);
    // The clip keeps the index inside the frame. The write below is a plain copy even in XOR mode.
    if (!InClip(ax, ay)) return;
    d.frame[PixelIndex(ax, ay)] = static_cast<uint8_t>(colour & d.maxColor);
    MarkDirty(ax, ay, ax, ay);
}

int GetPixel(int x, int y) {
    const GraphDevice& d = device;
    int ax = AbsX(x), ay = AbsY(y);
    // Reading is limited by the screen, not by the clip, so pixels outside the viewport can be
    // read; off-screen points give 0.
    if (!d.active || ax < 0 || ay < 0 || ax >= d.width || ay >= d.height) return 0;
    return d.frame[PixelIndex(ax, ay)];
}

void MoveTo(int x, int y) {
    device.cpX = x;
    device.cpY = y;
}

int GetX() { return device.cpX; }
int GetY() { return device.cpY; }

void Line(int x1, int y1, int x2, int y2) { StrokeLine(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2)); }

// The position moves even if the line is clipped away. Each call is a separate line, so in XOR
// mode a solid chain flips a shared end point twice and restores it.
void LineTo(int x, int y) {
    Line(device.cpX, device.cpY, x, y);
    MoveTo(x, y);
}

void Rectangle(int x1, int y1, int x2, int y2) {
    if (!device.active) return;
    int left = AbsX(std::min(x1, x2)), right = AbsX(std::max(x1, x2));
    int top = AbsY(std::min(y1, y2)), bottom = AbsY(std::max(y1, y2));
    // Lives until the function returns, so the four sides count as one figure and a corner shared
    // by two sides is flipped once.
    XorFigure figure;
    StrokeLine(left, top, right, top);
    StrokeLine(right, top, right, bottom);
    StrokeLine(right, bottom, left, bottom);
    StrokeLine(left, bottom, left, top);
}

// Takes count x, y pairs and does not join the last point to the first: four points read eight
// values and draw three lines. A single point is drawn as a line of zero length.
void DrawPoly(int count, const int* points) {
    if (!device.active || count < 1 || points == nullptr) return;
    XorFigure figure;
    if (count == 1) StrokeLine(AbsX(points[0]), AbsY(points[1]), AbsX(points[0]), AbsY(points[1]));
    for (int i = 0; i + 1 < count; ++i) {
        const int* p = points + 2 * i;
        StrokeLine(AbsX(p[0]), AbsY(p[1]), AbsX(p[2]), AbsY(p[3]));
    }
}

}  // namespace platform
