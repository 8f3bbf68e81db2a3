// Builds drawings for the file tests (elements of every kind with given attributes, groups, hidden layers, flags) and the bytes and drive they start from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/pattern_table.h"
#include "platform/bytes.h"
#include "platform/dos.h"
#include "ui/screen.h"

// Header-only: the test build compiles *_test.cpp files and the shared
// support only.
namespace fixture {

using document::ElementRef;

// Bytes of hand-made files: one byte, a little-endian word, a little-endian double word.
inline std::string Ch(unsigned v) { return std::string(1, static_cast<char>(v)); }
inline std::string Le16(unsigned v) { return Ch(v & 0xFF) + Ch((v >> 8) & 0xFF); }
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// How many elements the chains of all the layers hold.
inline unsigned ElementCount() {
    unsigned n = 0;
    for (int layer = 1; layer <= document::kLayerCount; ++layer)
        document::ForEachElement(layer, [&](ElementRef) { ++n; });
    return n;
}

// The test's host directory as drive C: (the drives start unmapped before
// every test) and the start directory, and the engine started on a heap of
// heapBytes. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void StartOnDriveC(const std::string& dir, std::size_t heapBytes) {
    ASSERT_TRUE(platform::MapDrive('C', dir));
    ui::Machine.StartDirectory = "C:\\";
    document::StartEngineForTool(heapBytes);
}

// Short names of the element kinds, for tables of expected records.
namespace kinds {
constexpr uint8_t kArc = document::kKindArc, kBezier = document::kKindBezier, kLine = document::kKindLine,
                  kPie = document::kKindPie, kText = document::kKindText, kEllipse = document::kKindEllipse,
                  kCircle = document::kKindCircle, kRect = document::kKindRectangle,
                  kRounded = document::kKindRoundedRectangle, kPoly = document::kKindPolygon,
                  kGroup = document::kKindGroup, kImage = document::kKindImage;
}  // namespace kinds

struct Box {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Attributes {
    uint8_t lineColour = 0;
    uint8_t lineStyle = 0;
    uint8_t lineWidth = 0;
    std::array<uint8_t, 4> lineReserved{0, 0, 255, 0};  // the default settings' bytes
    uint8_t fillColour = 15;
    uint8_t fillPattern = 0;
    uint8_t shadow = 0;
};

struct Point {
    uint16_t x = 0, y = 0;
};

// ---- raw appending ----------------------------------------------------------------------

// A zeroed element of size bytes linked after the current layer's last,
// its kind byte exactly kind | flags.
inline ElementRef AppendRaw(uint8_t kind, unsigned size, Box box, uint8_t flags = 0) {
    using namespace document;
    ElementRef e = AllocateElement(size);
    if (e == kNull) return kNull;
    LinkAfterLast(e, kind);
    SetByte(e, kKindByte, static_cast<uint8_t>(kind | flags));
    SetWord(e, kBoxLeft, box.left);
    SetWord(e, kBoxTop, box.top);
    SetWord(e, kBoxRight, box.right);
    SetWord(e, kBoxBottom, box.bottom);
    return e;
}

inline void SetAttributes(ElementRef e, const Attributes& a) {
    using namespace document;
    SetByte(e, kLineColour, a.lineColour);
    SetByte(e, kLineStyle, a.lineStyle);
    SetByte(e, kLineWidth, a.lineWidth);
    for (unsigned i = 0; i < 4; ++i) SetByte(e, kLineReserved + i, a.lineReserved[i]);
    if (HasFillBlock(Kind(e))) {
        SetByte(e, kFillColour, a.fillColour);
        SetByte(e, kFillPattern, a.fillPattern);
        SetByte(e, kShadow, a.shadow);
    }
}

// ---- one builder per kind ---------------------------------------------------------------

inline ElementRef AddLine(Point from, Point to, const Attributes& a = {}, uint8_t flags = 0) {
    using namespace document;
    Box box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    ElementRef e = AppendRaw(kKindLine, kSizeLine, box, flags);
    SetAttributes(e, a);
    SetWord(e, kStartX, from.x);
    SetWord(e, kStartY, from.y);
    SetWord(e, kEndX, to.x);
    SetWord(e, kEndY, to.y);
    return e;
}

// An elliptic arc (kind 1) or a pie segment (kind 4).
inline ElementRef AddArc(uint8_t kind, Point centre, uint16_t startAngle, uint16_t endAngle, uint16_t rx, uint16_t ry,
                         const Attributes& a = {}, uint8_t flags = 0) {
    using namespace document;
    Box box{static_cast<uint16_t>(centre.x - rx), static_cast<uint16_t>(centre.y - ry),
            static_cast<uint16_t>(centre.x + rx), static_cast<uint16_t>(centre.y + ry)};
    ElementRef e = AppendRaw(kind, kSizeArc, box, flags);
    SetAttributes(e, a);
    SetWord(e, kCentreX, centre.x);
    SetWord(e, kCentreY, centre.y);
    SetWord(e, kStartAngle, startAngle);
    SetWord(e, kEndAngle, endAngle);
    SetWord(e, kArcRadiusX, rx);
    SetWord(e, kArcRadiusY, ry);
    return e;
}

// An ellipse (kind 6) or a circle (kind 7, ry = rx).
inline ElementRef AddEllipse(uint8_t kind, Point centre, uint16_t rx, uint16_t ry, const Attributes& a = {},
                             uint8_t flags = 0) {
    using namespace document;
    Box box{static_cast<uint16_t>(centre.x - rx), static_cast<uint16_t>(centre.y - ry),
            static_cast<uint16_t>(centre.x + rx), static_cast<uint16_t>(centre.y + ry)};
    ElementRef e = AppendRaw(kind, kSizeEllipse, box, flags);
    SetAttributes(e, a);
    SetWord(e, kCentreX, centre.x);
    SetWord(e, kCentreY, centre.y);
    SetWord(e, kEllipseRadiusX, rx);
    SetWord(e, kEllipseRadiusY, ry);
    return e;
}

// A rectangle (kind 8) or a rounded rectangle (kind 9).
inline ElementRef AddRectangle(uint8_t kind, Box box, const Attributes& a = {}, uint8_t flags = 0) {
    ElementRef e = AppendRaw(kind, document::kSizeRectangle, box, flags);
    SetAttributes(e, a);
    return e;
}

// text is code page 437.
inline ElementRef AddText(Box box, const std::string& text, uint8_t fontId, uint8_t pointSize, uint8_t style = 0,
                          uint8_t direction = 0, const Attributes& a = {}, uint8_t flags = 0) {
    using namespace document;
    ElementRef e = AppendRaw(kKindText, kSizeTextBase + static_cast<unsigned>(text.size()), box, flags);
    SetAttributes(e, a);
    SetByte(e, kFontId, fontId);
    SetByte(e, kTextStyle, style);
    SetByte(e, kTextDirection, direction);
    SetByte(e, kPointSize, pointSize);
    platform::PutCounted(Bytes(e) + kText, 255, text);
    return e;
}

inline Box BoxOf(const std::vector<Point>& points) {
    Box box{0xFFFF, 0xFFFF, 0, 0};
    for (Point p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return points.empty() ? Box{} : box;
}

inline ElementRef AddPolygon(const std::vector<Point>& points, const Attributes& a = {}, uint8_t flags = 0) {
    using namespace document;
    auto n = static_cast<unsigned>(points.size());
    ElementRef e = AppendRaw(kKindPolygon, kSizePolygonBase + 4 * n, BoxOf(points), flags);
    SetAttributes(e, a);
    SetWord(e, kPointCount, static_cast<uint16_t>(n));
    for (unsigned i = 1; i <= n; ++i) {
        SetWord(e, PointOffset(i), points[i - 1].x);
        SetWord(e, PointOffset(i) + 2, points[i - 1].y);
    }
    return e;
}

// Points with their types (2 through, 1 control); the last has type 2.
inline ElementRef AddBezier(const std::vector<std::pair<Point, uint8_t>>& points, uint16_t steps,
                            const Attributes& a = {}, uint8_t flags = 0) {
    using namespace document;
    std::vector<Point> plain;
    for (const auto& p : points) plain.push_back(p.first);
    ElementRef e = AppendRaw(kKindBezier, kSizeBezier, BoxOf(plain), flags);
    SetAttributes(e, a);
    auto n = static_cast<unsigned>(points.size());
    SetWord(e, kPointCount, static_cast<uint16_t>(n));
    for (unsigned i = 1; i <= n; ++i) {
        SetWord(e, PointOffset(i), points[i - 1].first.x);
        SetWord(e, PointOffset(i) + 2, points[i - 1].first.y);
        SetByte(e, kPointTypes - 1 + i, points[i - 1].second);
    }
    SetWord(e, kCurveSteps, steps);
    return e;
}

// PCX run-length coding of one scan line.
inline void EncodePcxLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
    for (std::size_t i = 0; i < line.size();) {
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

struct ImageInfo {
    uint16_t xMax = 0, yMax = 0, bytesPerLine = 0;
    uint8_t planes = 1;
};
inline ElementRef AddImage(Box box, const ImageInfo& info, const std::vector<uint8_t>& data, const Attributes& a = {},
                           uint8_t flags = 0) {
    using namespace document;
    auto d = static_cast<unsigned>(data.size());
    ElementRef e = AppendRaw(kKindImage, kSizeImageBase + d, box, flags);
    SetAttributes(e, a);
    SetWord(e, kImageLeft, 0);
    SetWord(e, kImageTop, 0);
    SetWord(e, kImageRight, info.xMax);
    SetWord(e, kImageBottom, info.yMax);
    SetWord(e, kBytesPerLine, info.bytesPerLine);
    SetWord(e, kDataLength, static_cast<uint16_t>(d));
    SetByte(e, kPlaneCount, info.planes);
    for (unsigned i = 0; i < d; ++i) SetByte(e, kImageData + i, data[i]);
    return e;
}

// Takes the given elements (all at the current layer's end, in this order)
// out of the layer into a new group appended after them; the group's box
// encloses theirs.
inline ElementRef Group(const std::vector<ElementRef>& members, uint8_t flags = 0) {
    using namespace document;
    Box box{0xFFFF, 0xFFFF, 0, 0};
    for (ElementRef m : members) {
        box.left = std::min(box.left, Word(m, kBoxLeft));
        box.top = std::min(box.top, Word(m, kBoxTop));
        box.right = std::max(box.right, Word(m, kBoxRight));
        box.bottom = std::max(box.bottom, Word(m, kBoxBottom));
        UnlinkElement(m);
    }
    ElementRef g = AppendRaw(kKindGroup, kSizeGroup, box, flags);
    ElementRef last = ChildAnchor(g);
    for (ElementRef m : members) {
        SetLink(m, kNext, kNull);
        SetLink(m, kPrev, last);
        SetLink(last, kNext, m);
        last = m;
    }
    SetChildCount(g, static_cast<uint16_t>(members.size()));
    return g;
}

// ---- the reference drawing --------------------------------------------------------------

// A few useful fill patterns (rows top first, most significant bit left).
inline document::PatternTableRecord ReferencePatterns() {
    document::PatternTableRecord t = document::DefaultPatternTable();
    t[2].fill(0xFF);                                           // solid, always in colour 0
    t[3] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};   // 50 % dots
    t[4] = {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00};   // horizontal lines
    t[5] = {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88};   // vertical lines
    t[6] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};   // rising diagonals
    t[7] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};   // falling diagonals
    t[8] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};   // grid
    t[9] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};   // diagonal cross-hatch
    t[10] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};  // bricks
    t[11] = {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};  // sparse dots
    t[12] = {0x00, 0x66, 0x66, 0x00, 0x00, 0x66, 0x66, 0x00};  // squares
    t[13] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};  // diamonds
    return t;
}

// A small 16 x 8 one-plane picture (a house outline) as PCX scan lines.
inline std::vector<uint8_t> ReferenceImageData() {
    constexpr std::array<uint16_t, 8> rows{0x0180, 0x03C0, 0x07E0, 0x0FF0, 0x1FF8, 0x1818, 0x1998, 0x1FF8};
    std::vector<uint8_t> data;
    for (uint16_t row : rows) EncodePcxLine({static_cast<uint8_t>(row >> 8), static_cast<uint8_t>(row)}, data);
    return data;
}

// The reference drawing on an A4 upright page in centimetres: every kind
// of element, a group, a hidden layer, a selected element and one with its
// handles shown, text with code page 437 letters. Replaces the drawing.
inline void BuildReferenceDrawing() {
    using namespace document;
    NewDrawing();
    SetPageFormat(6, true, kUnitCentimetres);  // "A4 (29,7 x 21)" upright
    document::PatternTable = ReferencePatterns();

    // layer 1: the frame and the ground
    Drawing.CurrentLayer = 1;
    AddRectangle(kKindRectangle, {1000, 1000, 20000, 28700}, {0, 0, 2});
    AddRectangle(kKindRoundedRectangle, {2000, 22000, 19000, 24000}, {2, 0, 0, {0, 0, 255, 0}, 10, 4, 0});

    // layer 2: the house, its window a group
    Drawing.CurrentLayer = 2;
    AddRectangle(kKindRectangle, {5000, 12000, 15000, 22000}, {0, 0, 1, {0, 0, 255, 0}, 6, 10, 1});
    AddPolygon({{4000, 12000}, {10000, 6000}, {16000, 12000}, {4000, 12000}}, {4, 0, 1, {0, 0, 255, 0}, 4, 9, 0});
    AddRectangle(kKindRectangle, {9000, 17000, 11000, 22000}, {0, 0, 0, {0, 0, 255, 0}, 6, 1, 0});
    ElementRef pane = AddRectangle(kKindRectangle, {6000, 14000, 8500, 16500}, {0, 0, 0, {0, 0, 255, 0}, 11, 1, 0});
    ElementRef bar1 = AddLine({7250, 14000}, {7250, 16500});
    ElementRef bar2 = AddLine({6000, 15250}, {8500, 15250});
    Group({pane, bar1, bar2});

    // layer 3 (hidden): construction lines and arcs
    Drawing.CurrentLayer = 3;
    AddLine({1000, 12000}, {20000, 12000}, {8, 3, 0});
    AddArc(kKindArc, {10000, 12000}, 0, 180, 6000, 3000, {8, 1, 0});
    AddArc(kKindPie, {17000, 4000}, 30, 150, 1500, 1500, {14, 0, 0, {0, 0, 255, 0}, 14, 1, 0});
    LayerRecord(3).visible = false;

    // layer 5: sun and bush
    Drawing.CurrentLayer = 5;
    AddEllipse(kKindCircle, {17000, 4000}, 1200, 1200, {6, 0, 1, {0, 0, 255, 0}, 14, 1, 1});
    AddEllipse(kKindEllipse, {17500, 21000}, 1500, 1000, {2, 0, 0, {0, 0, 255, 0}, 10, 3, 0});

    // layer 7: the title and a picture
    Drawing.CurrentLayer = 7;
    AddText({2000, 2000, 12000, 3500}, "Gr\201\341e aus MERODA", 1, 24, 1, 0, {1, 0, 0});
    AddImage({13000, 25000, 16000, 26500}, {15, 7, 2, 1}, ReferenceImageData(), {4, 0, 0});

    // layer 16, the current one: a selected caption and a curve being point-edited
    Drawing.CurrentLayer = 16;
    AddText({2000, 26800, 9000, 27600}, "Beispielzeichnung", 1, 12, 4, 0, {0, 0, 0}, document::kSelectedBit);
    AddBezier({{{2000, 26000}, 2}, {{6000, 24000}, 1}, {{10000, 28000}, 1}, {{14000, 25000}, 2}}, 10, {1, 2, 1},
              document::kSelectedBit | document::kPointsShownBit);

    Drawing.CurrentLayer = kLayerCount;
    Drawing.SelectionFlag = true;
    Drawing.ModifiedFlag = true;
}

}  // namespace fixture
