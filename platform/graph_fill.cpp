// Fills of the graphics device: fill patterns anchored to the screen, Bar, and the even-odd polygon fill.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

namespace {

using Pattern = std::array<uint8_t, 8>;

// Predefined fill styles 0..11; rows top to bottom, bit 7 leftmost.
constexpr auto kFillPatterns = std::to_array<Pattern>({
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty (background colour)
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slash
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // 4 slash
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // 5 backslash
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // 6 light backslash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dot
});
static_assert(kFillPatterns.size() == 12);

constexpr int kUserFill = 12;

int AbsX(int x) { return x + device.view.x1; }
int AbsY(int y) { return y + device.view.y1; }

// ---- polygon scan ---------------------------------------------------------------

using Wide = __int128;

// One non-horizontal polygon edge; its x on the current row is xi + num/dy exactly.
struct Edge {
    int yTop;        // first row it crosses
    int yEnd;        // first row it no longer crosses
    int64_t x0, y0;  // upper end point
    int64_t dx, dy;  // extent downwards, dy > 0
    int64_t q, r;    // per row: x grows by q + r/dy
    int64_t xi, num;
};

// Buffers kept from call to call so that a polygon costs no allocation.
std::vector<Edge> edges;
std::vector<Edge*> pending;  // by yTop
std::vector<Edge*> active;   // crossing the current row, by x

int64_t FloorDiv(Wide a, int64_t b) {  // b > 0
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<int64_t>(q);
}

void StartEdgeAt(Edge& e, int y) {
    Wide t = Wide{y} - e.y0;
    Wide prod = t * e.dx;
    int64_t whole = FloorDiv(prod, e.dy);
    e.xi = e.x0 + whole;
    e.num = static_cast<int64_t>(prod - Wide{whole} * e.dy);
}

void StepEdge(Edge& e) {
    e.xi += e.q;
    e.num += e.r;
    if (e.num >= e.dy) {
        e.num -= e.dy;
        ++e.xi;
    }
}

bool LeftOf(const Edge* a, const Edge* b) {
    if (a->xi != b->xi) return a->xi < b->xi;
    return static_cast<double>(a->num) / static_cast<double>(a->dy) <
           static_cast<double>(b->num) / static_cast<double>(b->dy);
}

void CollectEdges(int count, const int* points) {
    edges.clear();
    for (int i = 0; i < count; ++i) {
        int j = i + 1 == count ? 0 : i + 1;
        int64_t xa = AbsX(points[2 * i]), ya = AbsY(points[2 * i + 1]);
        int64_t xb = AbsX(points[2 * j]), yb = AbsY(points[2 * j + 1]);
        if (ya == yb) continue;  // horizontal edges cross no row's centre line
        if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
        Edge e{};
        e.yTop = static_cast<int>(ya);
        e.yEnd = static_cast<int>(yb);
        e.x0 = xa, e.y0 = ya, e.dx = xb - xa, e.dy = yb - ya;
        e.q = FloorDiv(e.dx, e.dy);
        e.r = e.dx - e.q * e.dy;
        edges.push_back(e);
    }
    pending.clear();
    for (Edge& e : edges) pending.push_back(&e);
    std::sort(pending.begin(), pending.end(), [](const Edge* a, const Edge* b) { return a->yTop < b->yTop; });
}

// Brings the active list to row y: new edges in, finished ones out, sorted by x.
void UpdateActive(size_t& next, int y) {
    while (next < pending.size() && pending[next]->yTop <= y) {
        Edge* e = pending[next++];
        if (e->yEnd <= y) continue;
        StartEdgeAt(*e, y);
        active.push_back(e);
    }
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yEnd <= y; }),
                 active.end());
    for (size_t i = 1; i < active.size(); ++i) {  // nearly sorted already: insertion sort
        Edge* e = active[i];
        size_t j = i;
        for (; j > 0 && LeftOf(e, active[j - 1]); --j) active[j] = active[j - 1];
        active[j] = e;
    }
}

void FillSpansOfRow(int y) {
    const GraphDevice& d = device;
    for (size_t k = 0; k + 1 < active.size(); k += 2) {
        const Edge* l = active[k];
        const Edge* r = active[k + 1];
        int64_t left = std::max<int64_t>(l->xi + (l->num > 0 ? 1 : 0), d.clipX1);
        int64_t right = std::min<int64_t>(r->xi, d.clipX2);
        if (left <= right) FillSpan(y, static_cast<int>(left), static_cast<int>(right));
    }
}

void ScanPolygon(int count, const int* points) {
    const GraphDevice& d = device;
    CollectEdges(count, points);
    if (pending.empty()) return;
    int xLeft = points[0], xRight = points[0];
    for (int i = 1; i < count; ++i) xLeft = std::min(xLeft, points[2 * i]), xRight = std::max(xRight, points[2 * i]);
    xLeft = AbsX(xLeft), xRight = AbsX(xRight);
    int yFrom = std::max(pending.front()->yTop, d.clipY1);
    int yTo = d.clipY2;
    int yMin = d.clipY2 + 1, yMax = d.clipY1 - 1;
    active.clear();
    size_t next = 0;
    for (int y = yFrom; y <= yTo; ++y) {
        UpdateActive(next, y);
        if (active.empty()) {
            if (next == pending.size()) break;
            continue;
        }
        FillSpansOfRow(y);
        yMin = std::min(yMin, y), yMax = y;
        for (Edge* e : active) StepEdge(*e);
    }
    if (yMax >= yMin) MarkDirty(xLeft, yMin, xRight, yMax);
}

}  // namespace

// ---- fill settings ----------------------------------------------------------------

void RebuildFillRows() {
    GraphDevice& d = device;
    const uint8_t* rows = d.fillStyle == kUserFill ? d.userFill
                                                   : kFillPatterns[static_cast<size_t>(d.fillStyle)].data();
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 16; ++k) {
            bool set = ((rows[r] >> (7 - (k & 7))) & 1) != 0;
            d.fillRow[r][k] = set ? d.fillColour : 0;  // clear bits: background colour 0
        }
        d.fillUniform[r] = rows[r] == 0x00 || rows[r] == 0xFF || d.fillColour == 0;
    }
}

void SetFillStyle(int pattern, int colour) {
    GraphDevice& d = device;
    if (pattern < 0 || pattern > kUserFill) {
        d.result = kGrError;
        return;
    }
    d.fillStyle = pattern;
    d.fillColour = static_cast<uint8_t>(colour & d.maxColor);
    RebuildFillRows();
}

void SetFillPattern(const uint8_t pattern[8], int colour) {
    GraphDevice& d = device;
    std::memcpy(d.userFill, pattern, sizeof d.userFill);
    d.fillStyle = kUserFill;
    d.fillColour = static_cast<uint8_t>(colour & d.maxColor);
    RebuildFillRows();
}

void FillSpan(int y, int xa, int xb) {
    GraphDevice& d = device;
    if (y < d.clipY1 || y > d.clipY2) return;
    xa = std::max(xa, d.clipX1);
    xb = std::min(xb, d.clipX2);
    if (xa > xb) return;
    uint8_t* row = d.frame.data() + PixelIndex(0, y);
    const uint8_t* pattern = d.fillRow[y & 7];
    if (d.fillUniform[y & 7]) {
        std::memset(row + xa, pattern[0], static_cast<size_t>(xb - xa + 1));
        return;
    }
    // pattern + (x & 7) holds the next eight pixels from x on, and so on every eighth x.
    const uint8_t* eight = pattern + (xa & 7);
    uint8_t* out = row + xa;
    size_t n = static_cast<size_t>(xb - xa + 1);
    for (; n >= 8; n -= 8, out += 8) std::memcpy(out, eight, 8);
    std::memcpy(out, eight, n);
}

// ---- public operations ---------------------------------------------------------

namespace {

// True with the value when every pattern row is that one value (solid fills, empty fills, colour 0).
bool OneValueFill(uint8_t& value) {
    const GraphDevice& d = device;
    value = d.fillRow[0][0];
    for (int r = 0; r < 8; ++r)
        if (!d.fillUniform[r] || d.fillRow[r][0] != value) return false;
    return true;
}

}  // namespace

void Bar(int x1, int y1, int x2, int y2) {
    GraphDevice& d = device;
    if (!d.active) return;
    int left = std::max(AbsX(std::min(x1, x2)), d.clipX1), right = std::min(AbsX(std::max(x1, x2)), d.clipX2);
    int top = std::max(AbsY(std::min(y1, y2)), d.clipY1), bottom = std::min(AbsY(std::max(y1, y2)), d.clipY2);
    if (left > right || top > bottom) return;
    uint8_t value = 0;
    if (left == 0 && right == d.width - 1 && OneValueFill(value)) {
        // whole rows in one value are one block of memory: a single memset (a screen clear costs no more)
        std::memset(d.frame.data() + PixelIndex(0, top), value, PixelIndex(0, bottom + 1) - PixelIndex(0, top));
    } else {
        // the clip is done once for the bar; one-value rows need no pattern walk
        uint8_t* row = d.frame.data() + PixelIndex(left, top);
        const size_t n = static_cast<size_t>(right - left + 1);
        for (int y = top; y <= bottom; ++y, row += d.width) {
            if (d.fillUniform[y & 7])
                std::memset(row, d.fillRow[y & 7][0], n);
            else
                FillSpan(y, left, right);
        }
    }
    MarkDirty(left, top, right, bottom);
}

void FillPoly(int count, const int* points) {
    GraphDevice& d = device;
    if (!d.active || count < 1 || points == nullptr) return;
    if (count >= 3) ScanPolygon(count, points);
    XorFigure figure;
    for (int i = 0; i < count; ++i) {
        int j = i + 1 == count ? 0 : i + 1;
        const int* a = points + 2 * i;
        const int* b = points + 2 * j;
        bool closingOnItself = j == 0 && count > 1 && a[0] == b[0] && a[1] == b[1];
        if (closingOnItself) continue;  // the caller closed it already
        StrokeLine(AbsX(a[0]), AbsY(a[1]), AbsX(b[0]), AbsY(b[1]));
    }
}

}  // namespace platform
