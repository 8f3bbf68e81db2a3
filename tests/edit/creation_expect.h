// The records the creation tools must make, built from the corners of a drag and the view's mapping.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Header-only: the test build compiles *_test.cpp files and the shared
// support only. Bodies are the element's bytes from boxLeft on, as a drawing
// file holds them (element offset - 9).
namespace creation_expect {

// The mapping of a view: window corner, units per pixel, origin, grid.
struct View {
    int left = 112, top = 42;  // the drawing window of a fresh VGA start
    int qx = 40, z = 40;       // zoom level 3 with square pixels
    int orgX = 0, orgY = 0;
    int grid = 500;
    bool roundUp = false;  // the cross-hair is on
    int Snap(int v) const {
        const int s = roundUp ? (v + grid - 1) / grid * grid : v / grid * grid;
        return std::max(s, 0);
    }
    int PageX(int sx) const { return std::max((sx - left) * qx + orgX, 0); }
    int PageY(int sy) const { return std::max((sy - top) * z + orgY, 0); }
    int SnappedX(int sx) const { return Snap(PageX(sx)); }
    int SnappedY(int sy) const { return Snap(PageY(sy)); }
    // Screen pixel of a page point (with the window's corner).
    int ScreenX(int x) const { return (x - orgX + 2) / qx + left; }
    int ScreenY(int y) const { return (y - orgY + 2) / z + top; }
};

struct Corners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The corners a drag from screen (sx1, sy1) to (sx2, sy2) gives; square:
// towards the right and down by the larger extent.
inline Corners DragCorners(const View& v, int sx1, int sy1, int sx2, int sy2, bool square) {
    Corners c{v.SnappedX(sx1), v.SnappedY(sy1), v.SnappedX(sx2), v.SnappedY(sy2)};
    if (square) {
        const int d = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        c.x2 = c.x1 + d;
        c.y2 = c.y1 + d;
    }
    return c;
}

// The current settings as the new element copies them.
struct Settings {
    std::array<uint8_t, 7> line{0, 0, 0, 0, 0, 255, 0};
    std::array<uint8_t, 3> fill{15, 0, 0};
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A body under construction, written at element offsets.
struct Body {
    std::vector<uint8_t> bytes;
    explicit Body(unsigned elementSize) : bytes(elementSize - 9, 0) {}
    void Put8(unsigned offset, int v) { bytes.at(offset - 9) = static_cast<uint8_t>(v); }
    void Put16(unsigned offset, int v) {
        Put8(offset, v & 0xFF);
        Put8(offset + 1, (v >> 8) & 0xFF);
    }
    void Box(int left, int top, int right, int bottom) {
        Put16(9, left);
        Put16(11, top);
        Put16(13, right);
        Put16(15, bottom);
    }
    void CornerBox(const Corners& c) {
        Box(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2));
    }
    void Attributes(const Settings& s, bool fill) {
        for (unsigned i = 0; i < 7; ++i) Put8(17 + i, s.line[i]);
        if (fill)
            for (unsigned i = 0; i < 3; ++i) Put8(24 + i, s.fill[i]);
    }
};

inline std::vector<uint8_t> LineBody(const Corners& c, const Settings& s) {
    Body b(32);
    b.CornerBox(c);
    b.Attributes(s, false);
    b.Put16(24, c.x1);
    b.Put16(26, c.y1);
    b.Put16(28, c.x2);
    b.Put16(30, c.y2);
    return b.bytes;
}

inline std::vector<uint8_t> BoxBody(const Corners& c, const Settings& s) {
    Body b(27);
    b.CornerBox(c);
    b.Attributes(s, true);
    return b.bytes;
}

// Radii are half the extents (truncated); a round figure takes the x
// radius for both and a box 2 rx high; the centre is the top-left plus the radii.
struct Round {
    int rx, ry, cx, cy, bottom;
};
inline Round RoundFigure(const Corners& c, bool round) {
    Round r{};
    r.rx = std::abs(c.x2 - c.x1) / 2;
    r.ry = round ? r.rx : std::abs(c.y2 - c.y1) / 2;
    r.cx = std::min(c.x1, c.x2) + r.rx;
    r.cy = std::min(c.y1, c.y2) + r.ry;
    r.bottom = round ? std::min(c.y1, c.y2) + 2 * r.rx : std::max(c.y1, c.y2);
    return r;
}

// Kind 6 ellipse or 7 circle.
inline std::vector<uint8_t> EllipseBody(const Corners& c, const Settings& s, bool circle) {
    Body b(35);
    const Round r = RoundFigure(c, circle);
    b.Box(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), r.bottom);
    b.Attributes(s, true);
    b.Put16(27, r.cx);
    b.Put16(29, r.cy);
    b.Put16(31, r.rx);
    b.Put16(33, r.ry);
    return b.bytes;
}

// Kind 1 arc or 4 pie: a fill pattern 0 becomes 1.
inline std::vector<uint8_t> ArcBody(const Corners& c, Settings s, bool pie, int start, int end) {
    Body b(39);
    const Round r = RoundFigure(c, pie);
    if (s.fill[1] == 0) s.fill[1] = 1;
    b.Box(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), r.bottom);
    b.Attributes(s, true);
    b.Put16(27, r.cx);
    b.Put16(29, r.cy);
    b.Put16(31, start);
    b.Put16(33, end);
    b.Put16(35, r.rx);
    b.Put16(37, r.ry);
    return b.bytes;
}

// The box of a polyline: its points, starting from left = page width,
// top = page height, right = bottom = 0.
inline void PointBox(Body& b, const std::vector<Point>& points, int pageWidth, int pageHeight) {
    int left = pageWidth, top = pageHeight, right = 0, bottom = 0;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    b.Box(left, top, right, bottom);
}

inline std::vector<uint8_t> PolygonBody(const std::vector<Point>& points, const Settings& s, int pageWidth = 21000,
                                        int pageHeight = 29700) {
    Body b(static_cast<unsigned>(33 + 4 * points.size()));
    PointBox(b, points, pageWidth, pageHeight);
    b.Attributes(s, true);
    b.Put16(27, static_cast<int>(points.size()));
    for (unsigned i = 1; i <= points.size(); ++i) {
        b.Put16(25 + 4 * i, points[i - 1].x);
        b.Put16(27 + 4 * i, points[i - 1].y);
    }
    return b.bytes;
}

// types: 2 anchor, 1 control, one per point (the last is always an anchor).
inline std::vector<uint8_t> BezierBody(const std::vector<Point>& points, std::vector<int> types, const Settings& s,
                                       int curveSteps, int pageWidth = 21000, int pageHeight = 29700) {
    Body b(281);
    PointBox(b, points, pageWidth, pageHeight);
    b.Attributes(s, true);
    b.Put16(27, static_cast<int>(points.size()));
    types.back() = 2;
    for (unsigned i = 1; i <= points.size(); ++i) {
        b.Put16(25 + 4 * i, points[i - 1].x);
        b.Put16(27 + 4 * i, points[i - 1].y);
        b.Put8(228 + i, types[i - 1]);
    }
    b.Put16(279, curveSteps);
    return b.bytes;
}

}  // namespace creation_expect
