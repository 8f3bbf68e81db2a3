// The seeded stress drawing: element records of the shape kinds written field by field into the drawing.
#include "stress_drawing.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "bench_support.h"
#include "document/drawing.h"
#include "document/element.h"
#include "document/engine.h"
#include "document/drawing_name.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "ui/screen.h"

namespace bench {
namespace {

using namespace document;

// Corners in page units, with right and bottom stored as edges rather than as a width and height.
// The largest edge is 32000, which fits in 16 bits.
struct Box {
    uint16_t left, top, right, bottom;
};

// Most elements a few pixels (of 100 units) across, one in fifty up to a third of the area.
uint16_t Extent(Random& random) {
    if (random.Below(50) == 0) return static_cast<uint16_t>(random.Between(3000, 17000));
    return static_cast<uint16_t>(random.Between(150, 2500));
}

Box RandomBox(Random& random) {
    // The two declarators are evaluated in order, so the width is always drawn before the height
    // and a seed gives the same box each time.
    uint16_t w = Extent(random), h = Extent(random);
    // Extent gives at most 17000, so the range left for the corner is at least 0 to 15000 and the
    // far edge stays on the page.
    auto left = static_cast<uint16_t>(random.Between(0, kStressAreaWidth - w));
    auto top = static_cast<uint16_t>(random.Between(0, kStressAreaHeight - h));
    return {left, top, static_cast<uint16_t>(left + w), static_cast<uint16_t>(top + h)};
}

// Returns kNull when the heap has no room. Nothing is linked then, so each maker must stop before
// it writes further fields.
ElementRef Append(uint8_t kind, unsigned size, const Box& b) {
    ElementRef e = AllocateElement(size);
    if (e == kNull) return kNull;
    LinkAfterLast(e, kind);
    SetByte(e, kKindByte, kind);  // unselected, whatever MarkNewElements says
    SetWord(e, kBoxLeft, b.left);
    SetWord(e, kBoxTop, b.top);
    SetWord(e, kBoxRight, b.right);
    SetWord(e, kBoxBottom, b.bottom);
    return e;
}

// Call this only after Append, because the kind byte in the record decides whether the fill fields
// are written.
void Attributes(Random& random, ElementRef e) {
    SetByte(e, kLineColour, static_cast<uint8_t>(random.Below(16)));
    SetByte(e, kLineStyle, static_cast<uint8_t>(random.Below(4) == 0 ? random.Between(1, 3) : 0));
    SetByte(e, kLineWidth, static_cast<uint8_t>(random.Below(5) == 0 ? 1 : 0));
    SetByte(e, kLineReserved + 2, 255);
    if (!HasFillBlock(Kind(e))) return;
    SetByte(e, kFillColour, static_cast<uint8_t>(random.Below(16)));
    // Pattern 0 comes up in a third of the draws and again among the rest: with 32 patterns, 1/3 +
    // 2/3 * 1/32, about 35 percent.
    SetByte(e, kFillPattern, static_cast<uint8_t>(random.Below(3) == 0 ? 0 : random.Below(document::kPatternCount)));
    SetByte(e, kShadow, static_cast<uint8_t>(random.Below(8) == 0 ? 1 : 0));
}

// Points count from 1 here, and y is the 16-bit word right after x.
void SetPoint(ElementRef e, unsigned i, uint16_t x, uint16_t y) {
    SetWord(e, PointOffset(i), x);
    SetWord(e, PointOffset(i) + 2, y);
}

// ---- one maker per kind ---------------------------------------------------------------------

void MakeLine(Random& random) {
    Box b = RandomBox(random);
    ElementRef e = Append(kKindLine, kSizeLine, b);
    if (e == kNull) return;
    Attributes(random, e);
    // The line is one of the two diagonals of its box, so the box fits its end points exactly. It
    // starts at the left edge either way.
    bool rising = random.Below(2) == 0;
    SetWord(e, kStartX, b.left), SetWord(e, kStartY, rising ? b.bottom : b.top);
    SetWord(e, kEndX, b.right), SetWord(e, kEndY, rising ? b.top : b.bottom);
}

void MakeRound(Random& random, uint8_t kind) {
    Box b = RandomBox(random);
    auto rx = static_cast<uint16_t>((b.right - b.left) / 2), ry = static_cast<uint16_t>((b.bottom - b.top) / 2);
    // A circle takes the smaller radius and its box shrinks to match before Append stores it: a
    // box 1001 by 601 gives radii 500 and 300, so both become 300 and the box 600 by 600.
    if (kind == kKindCircle)
        ry = rx = std::min(rx, ry), b.right = static_cast<uint16_t>(b.left + 2 * rx),
        b.bottom = static_cast<uint16_t>(b.top + 2 * ry);
    const bool arc = kind == kKindArc || kind == kKindPie;
    ElementRef e = Append(kind, arc ? kSizeArc : kSizeEllipse, b);
    if (e == kNull) return;
    Attributes(random, e);
    SetWord(e, kCentreX, static_cast<uint16_t>(b.left + rx));
    SetWord(e, kCentreY, static_cast<uint16_t>(b.top + ry));
    if (arc) {
        auto start = static_cast<uint16_t>(random.Below(360));
        SetWord(e, kStartAngle, start);
        // The sweep of 30 to 330 degrees may pass 360, so the end can be smaller than the start:
        // 300 + 100 is stored as 40. It never equals the start. The box remains that of the full
        // ellipse.
        SetWord(e, kEndAngle, static_cast<uint16_t>((start + random.Between(30, 330)) % 360));
        SetWord(e, kArcRadiusX, rx);
        SetWord(e, kArcRadiusY, ry);
    } else {
        SetWord(e, kEllipseRadiusX, rx);
        SetWord(e, kEllipseRadiusY, ry);
    }
}

void MakeRectangle(Random& random, uint8_t kind) {
    ElementRef e = Append(kind, kSizeRectangle, RandomBox(random));
    if (e != kNull) Attributes(random, e);
}

// Points inside a random box; the box of the element is theirs.
std::vector<std::pair<uint16_t, uint16_t>> Points(Random& random, unsigned n, Box& b) {
    Box area = RandomBox(random);
    // Starts inside out, so that the first point sets all four edges. With n = 0 it would stay
    // that way.
    b = {0xFFFF, 0xFFFF, 0, 0};
    std::vector<std::pair<uint16_t, uint16_t>> points;
    for (unsigned i = 0; i < n; ++i) {
        // x and y are drawn in separate statements to fix their order; as arguments of one call
        // they could be drawn either way round.
        auto x = static_cast<uint16_t>(random.Between(area.left, area.right));
        auto y = static_cast<uint16_t>(random.Between(area.top, area.bottom));
        points.emplace_back(x, y);
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    }
    return points;
}

void MakePolygon(Random& random) {
    const auto n = static_cast<unsigned>(random.Below(20) == 0 ? random.Between(20, 80) : random.Between(3, 12));
    Box b{};
    auto points = Points(random, n, b);
    points.push_back(points.front());  // closed, as the polygon tool leaves it
    // Four bytes for each stored point, the closing one included: a triangle stores 4 points and
    // takes 16 bytes beyond the base.
    ElementRef e = Append(kKindPolygon, kSizePolygonBase + 4 * (n + 1), b);
    if (e == kNull) return;
    Attributes(random, e);
    SetWord(e, kPointCount, static_cast<uint16_t>(n + 1));
    for (unsigned i = 1; i <= n + 1; ++i) SetPoint(e, i, points[i - 1].first, points[i - 1].second);
}

void MakeBezier(Random& random) {
    // Two to five curve pieces share their end anchors, which makes 7 to 16 points.
    const auto n = static_cast<unsigned>(random.Between(2, 5) * 3 + 1);  // anchor, two controls, anchor, ...
    Box b{};
    auto points = Points(random, n, b);
    // Unlike a polygon's, this record has one fixed size, so the number of points must stay within
    // what it holds. The box spans the control points too and may be larger than the curve.
    ElementRef e = Append(kKindBezier, kSizeBezier, b);
    if (e == kNull) return;
    Attributes(random, e);
    SetWord(e, kPointCount, static_cast<uint16_t>(n));
    for (unsigned i = 1; i <= n; ++i) {
        SetPoint(e, i, points[i - 1].first, points[i - 1].second);
        // Point i has its type byte at kPointTypes + i - 1. Points 1, 4, 7 and so on are anchors
        // with type 2, the controls between them have type 1.
        SetByte(e, kPointTypes - 1 + i, (i - 1) % 3 == 0 ? 2 : 1);
    }
    SetWord(e, kCurveSteps, 10);
}

void MakeElement(Random& random) {
    switch (random.Below(9)) {
    case 0: MakeLine(random); break;
    case 1: MakeRound(random, kKindArc); break;
    case 2: MakeRound(random, kKindPie); break;
    case 3: MakeRound(random, kKindEllipse); break;
    case 4: MakeRound(random, kKindCircle); break;
    case 5: MakeRectangle(random, kKindRectangle); break;
    case 6: MakeRectangle(random, kKindRoundedRectangle); break;
    case 7: MakePolygon(random); break;
    default: MakeBezier(random); break;
    }
}

// 0 "Glas", 1 solid, 2 solid in colour 0, then seeded patterns.
document::PatternTableRecord StressPatterns(Random& random) {
    document::PatternTableRecord table = document::DefaultPatternTable();
    // Entries 0 and 1 keep their defaults; the loop below replaces everything from 3 on.
    table[2].fill(0xFF);
    for (std::size_t p = 3; p < table.size(); ++p)
        for (uint8_t& row : table[p]) row = static_cast<uint8_t>(random.Next());
    return table;
}

}  // namespace

int BuildStressDrawing(uint64_t seed, int count, std::size_t budgetBytes) {
    StartEngineForTool(budgetBytes);
    View.PageWidth = kStressAreaWidth;
    View.PageHeight = kStressAreaHeight;
    Random random{seed};
    // The patterns draw from the same generator before the elements do, so a change in how many
    // rows are drawn changes every element for a given seed.
    document::PatternTable = StressPatterns(random);
    int made = 0;
    for (int i = 0; i < count; ++i) {
        Drawing.CurrentLayer = static_cast<uint8_t>(random.Between(1, kLayerCount));
        ElementRef last = LastElement(Drawing.CurrentLayer);
        MakeElement(random);
        // The makers return nothing, so a changed last element on the layer is the sign that one
        // was linked. After a failure the loop goes on, since a smaller record may still fit.
        if (LastElement(Drawing.CurrentLayer) != last) ++made;
    }
    Drawing.CurrentLayer = kLayerCount;
    Drawing.SelectionFlag = false;
    return made;
}

// ---- the drawing as a file --------------------------------------------------------------

StressDrawingFile::StressDrawingFile(const std::string& prefix, uint64_t seed, int count, std::size_t budgetBytes) {
    // Only the directory name is random; the drawing itself depends on seed, count and budget.
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    std::filesystem::create_directories(dir);
    platform::UnmapAllDrives();
    platform::MapDrive('C', dir.string());
    ui::Machine.StartDirectory = "C:\\";
    files::FileErrors = {};
    BuildStressDrawing(seed, count, budgetBytes);
    document::DrawingFile = {"STRESS.DRW", "C:\\", "*.DRW"};
    // The path is set only after a successful save, so an empty file is how callers learn of a
    // failure.
    if (files::SaveDrawing() == platform::kDosOk) file = dir / "STRESS.DRW";
}

StressDrawingFile::~StressDrawingFile() {
    // With the error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace bench
