// The quarter turn and the two mirrors of the selected elements, kind by kind, groups with their members.
#include "edit/transform.h"

#include <algorithm>

#include "document/drawing.h"
#include "document/drawing_window.h"
#include "edit/arrange.h"
#include "render/render.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;

struct Frame {
    uint8_t mode;
    int32_t left, top, right, bottom;
    int32_t cx, cy;
    int32_t dx = 0, dy = 0;  // the shift that keeps the result on the page
};

struct Box {
    int32_t left, top, right, bottom;
};

Box BoxOf(ElementRef e) {
    return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
            Word(e, document::kBoxBottom)};
}

Frame FrameOf(ElementRef e, uint8_t mode) {
    const Box b = BoxOf(e);
    // mended: the centre is taken from the unsigned box; as signed 16-bit
    // words a box wider than 32767 units would turn about a point far off it.
    return {mode, b.left, b.top, b.right, b.bottom, b.left + (b.right - b.left) / 2, b.top + (b.bottom - b.top) / 2};
}

void MapPoint(const Frame& f, int32_t& x, int32_t& y) {
    const int32_t x0 = x, y0 = y;
    switch (f.mode) {
    case kTransformRotate:
        x = f.cx + (y0 - f.cy);
        y = f.cy - (x0 - f.cx);
        break;
    case kTransformMirrorHorizontal: x = f.left + f.right - x0; break;
    case kTransformMirrorVertical: y = f.top + f.bottom - y0; break;
    default: break;
    }
}

// The box map; topLevel: the element is the frame itself, which the mirrors leave in place.
Box MapBox(const Frame& f, const Box& b, bool topLevel) {
    if (f.mode == kTransformRotate) {
        int32_t x1 = b.left, y1 = b.top, x2 = b.right, y2 = b.bottom;
        MapPoint(f, x1, y1);
        MapPoint(f, x2, y2);
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    if (topLevel) return b;
    if (f.mode == kTransformMirrorHorizontal)
        return {f.left + (f.right - b.right), b.top, f.right - (b.left - f.left), b.bottom};
    return {b.left, f.top + (f.bottom - b.bottom), b.right, f.bottom - (b.top - f.top)};
}

// The union of the boxes e and its members would get, before any shift.
void GrowExtent(const Frame& f, ElementRef e, bool topLevel, Box& extent) {
    if (document::Kind(e) == document::kKindImage) return;
    const Box b = MapBox(f, BoxOf(e), topLevel);
    extent = {std::min(extent.left, b.left), std::min(extent.top, b.top), std::max(extent.right, b.right),
              std::max(extent.bottom, b.bottom)};
    if (document::Kind(e) == document::kKindGroup)
        document::ForEachMember(e, [&](ElementRef m) { GrowExtent(f, m, false, extent); });
}

// ---- writing the new fields -------------------------------------------------------------------

void PutX(ElementRef e, unsigned off, int32_t x, const Frame& f) {
    document::SetWord(e, off, static_cast<uint16_t>(x + f.dx));
}
void PutY(ElementRef e, unsigned off, int32_t y, const Frame& f) {
    document::SetWord(e, off, static_cast<uint16_t>(y + f.dy));
}

void MapPointField(ElementRef e, unsigned xOff, const Frame& f) {
    int32_t x = Word(e, xOff), y = Word(e, xOff + 2);
    MapPoint(f, x, y);
    PutX(e, xOff, x, f);
    PutY(e, xOff + 2, y, f);
}

void MapBoxFields(ElementRef e, const Frame& f, bool topLevel) {
    const Box b = MapBox(f, BoxOf(e), topLevel);
    PutX(e, document::kBoxLeft, b.left, f);
    PutY(e, document::kBoxTop, b.top, f);
    PutX(e, document::kBoxRight, b.right, f);
    PutY(e, document::kBoxBottom, b.bottom, f);
    if (f.mode == kTransformRotate)
        document::ShowDimensions(b.left + f.dx, b.top + f.dy, b.right + f.dx, b.bottom + f.dy);
}

// kept: the angles are not reduced modulo 360, and a mirrored arc keeps
// its start and end apart in the same order, so it runs the other way round.
void MapAngle(ElementRef e, unsigned off, uint8_t mode) {
    const int32_t a = static_cast<int16_t>(Word(e, off));
    int32_t mapped = a;
    if (mode == kTransformRotate) mapped = a + 90;
    if (mode == kTransformMirrorHorizontal) mapped = 180 - a;
    if (mode == kTransformMirrorVertical) mapped = 360 - a;
    document::SetWord(e, off, static_cast<uint16_t>(mapped));
}

void SwapWords(ElementRef e, unsigned a, unsigned b) {
    const uint16_t v = Word(e, a);
    document::SetWord(e, a, Word(e, b));
    document::SetWord(e, b, v);
}

void TransformElement(ElementRef e, const Frame& f, bool topLevel) {
    const uint8_t kind = document::Kind(e);
    if (kind == document::kKindImage) return;
    const bool rotate = f.mode == kTransformRotate;
    switch (kind) {
    case document::kKindLine:
        MapPointField(e, document::kStartX, f);
        MapPointField(e, document::kEndX, f);
        break;
    case document::kKindArc:
    case document::kKindPie:
        MapPointField(e, document::kCentreX, f);
        MapAngle(e, document::kStartAngle, f.mode);
        MapAngle(e, document::kEndAngle, f.mode);
        if (rotate) SwapWords(e, document::kArcRadiusX, document::kArcRadiusY);
        break;
    case document::kKindPolygon:
    case document::kKindBezier:
        for (unsigned i = 1, n = Word(e, document::kPointCount); i <= n; ++i)
            MapPointField(e, document::PointOffset(i), f);
        break;
    case document::kKindText:
        if (rotate)
            document::SetByte(e, document::kTextDirection,
                              static_cast<uint8_t>((document::Byte(e, document::kTextDirection) + 1) % 4));
        break;
    case document::kKindEllipse:
    case document::kKindCircle:
        MapPointField(e, document::kCentreX, f);
        if (rotate) SwapWords(e, document::kEllipseRadiusX, document::kEllipseRadiusY);
        break;
    case document::kKindGroup: document::ForEachMember(e, [&f](ElementRef m) { TransformElement(m, f, false); }); break;
    default: break;  // rectangles: the box is all
    }
    MapBoxFields(e, f, topLevel);
}

// The shift that brings low..high inside 0..65535 (the low end first).
int32_t ShiftIntoPage(int32_t low, int32_t high) {
    if (low < 0) return -low;
    if (high > 65535) return 65535 - high;
    return 0;
}

}  // namespace

void AddDamageWithMembers(ElementRef e) {
    render::AddDamage(e);
    if (document::Kind(e) == document::kKindGroup) document::ForEachMember(e, AddDamageWithMembers);
}

void TransformSelected(uint8_t mode) {
    if (mode < kTransformRotate || mode > kTransformMirrorVertical) return;
    if (document::LayerEmpty(document::Drawing.CurrentLayer)) return;
    render::ResetDamage();
    bool changed = false;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e) || document::Kind(e) == document::kKindImage) return;
        Frame f = FrameOf(e, mode);
        Box extent{65535, 65535, 0, 0};
        GrowExtent(f, e, true, extent);
        // mended: a result that would reach past page unit 0 or 65535 is
        // shifted back as the arrangement does; as 16-bit words it would
        // wrap round and turn the box inside out.
        f.dx = ShiftIntoPage(extent.left, extent.right);
        f.dy = ShiftIntoPage(extent.top, extent.bottom);
        AddDamageWithMembers(e);
        TransformElement(e, f, true);
        AddDamageWithMembers(e);
        changed = true;
    });
    // mended: every transformation is a change to the drawing.
    if (changed) document::Drawing.ModifiedFlag = true;
    RepaintDamage();
}

}  // namespace edit
