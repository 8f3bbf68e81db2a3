// Scaling one element kind by kind into a new box, with the six-byte real factors and their truncation.
#include "edit/scale.h"

#include <algorithm>
#include <cmath>

#include "document/drawing.h"
#include "edit/arrange.h"
#include "edit/rubber_band.h"
#include "edit/transform.h"
#include "platform/real6.h"
#include "render/render.h"
#include "ui/input.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;

// The old box, the new box and the factors: the same for a group's members.
struct Mapping {
    int32_t oL, oT, oR, oB;
    int32_t nL, nT, nR, nB;
    double sx, sy;
    int32_t X(int32_t x) const { return nL + static_cast<int32_t>(std::trunc(platform::AsReal6((x - oL) * sx))); }
    int32_t Y(int32_t y) const { return nT + static_cast<int32_t>(std::trunc(platform::AsReal6((y - oT) * sy))); }
    // Line ends are offset against the bottom-right corners.
    int32_t EndX(int32_t x) const { return nR + static_cast<int32_t>(std::trunc(platform::AsReal6((x - oR) * sx))); }
    int32_t EndY(int32_t y) const { return nB + static_cast<int32_t>(std::trunc(platform::AsReal6((y - oB) * sy))); }
};

// mended: a value past page unit 0 or 65535 stops there; as a 16-bit word
// it would wrap round and turn the box inside out.
void Put(ElementRef e, unsigned off, int32_t v) {
    document::SetWord(e, off, static_cast<uint16_t>(std::clamp(v, 0, 65535)));
}

struct Box {
    int32_t left, top, right, bottom;
};
Box BoxOf(ElementRef e) {
    return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
            Word(e, document::kBoxBottom)};
}
void PutBox(ElementRef e, const Box& b) {
    Put(e, document::kBoxLeft, b.left);
    Put(e, document::kBoxTop, b.top);
    Put(e, document::kBoxRight, b.right);
    Put(e, document::kBoxBottom, b.bottom);
}

// The box through the x and y maps, written; the box as written, read back.
Box MapBox(ElementRef e, const Mapping& m) {
    const Box b = BoxOf(e);
    PutBox(e, {m.X(b.left), m.Y(b.top), m.X(b.right), m.Y(b.bottom)});
    return BoxOf(e);
}

// Radii and centre from the box; round kinds keep radiusY = radiusX and the box square.
void FitEllipse(ElementRef e, unsigned rxOff, unsigned ryOff, bool round) {
    Box b = BoxOf(e);
    const auto rx = static_cast<uint16_t>(static_cast<uint16_t>(b.right - b.left) / 2);
    auto ry = static_cast<uint16_t>(static_cast<uint16_t>(b.bottom - b.top) / 2);
    if (round) {
        ry = rx;
        Put(e, document::kBoxBottom, b.top + 2 * rx);
    }
    document::SetWord(e, rxOff, rx);
    document::SetWord(e, ryOff, ry);
    Put(e, document::kCentreX, b.left + rx);
    Put(e, document::kCentreY, b.top + ry);
}

void ScaleKind(ElementRef e, const Mapping& m) {
    const uint8_t kind = document::Kind(e);
    const Box old = BoxOf(e);
    const Box b = MapBox(e, m);
    switch (kind) {
    case document::kKindText:
        // kept: the size stays, whatever the factors; the text moves with its bottom-left corner
        Put(e, document::kBoxRight, b.left + (old.right - old.left));
        Put(e, document::kBoxTop, b.bottom - (old.bottom - old.top));
        break;
    case document::kKindLine:
        Put(e, document::kStartX, m.X(Word(e, document::kStartX)));
        Put(e, document::kStartY, m.Y(Word(e, document::kStartY)));
        Put(e, document::kEndX, m.EndX(Word(e, document::kEndX)));
        Put(e, document::kEndY, m.EndY(Word(e, document::kEndY)));
        break;
    case document::kKindEllipse:
    case document::kKindCircle:
        FitEllipse(e, document::kEllipseRadiusX, document::kEllipseRadiusY, kind == document::kKindCircle);
        break;
    case document::kKindArc:
    case document::kKindPie:
        FitEllipse(e, document::kArcRadiusX, document::kArcRadiusY, kind == document::kKindPie);
        break;
    case document::kKindPolygon:
    case document::kKindBezier:
        for (unsigned i = 1, n = Word(e, document::kPointCount); i <= n; ++i) {
            const unsigned off = document::PointOffset(i);
            Put(e, off, m.X(Word(e, off)));
            Put(e, off + 2, m.Y(Word(e, off + 2)));
        }
        break;
    case document::kKindGroup: document::ForEachMember(e, [&m](ElementRef member) { ScaleKind(member, m); }); break;
    default: break;  // rectangles and pixel images: the box is all
    }
}

// The factor of an old extent onto a new one, as a six-byte real.
double Factor(int32_t newExtent, int32_t oldExtent) {
    return oldExtent == 0 ? 0.0 : platform::AsReal6(static_cast<double>(newExtent) / oldExtent);
}

}  // namespace

void ScaleElement(uint8_t handle, ElementRef e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool boxGiven,
                  const ScaleBox* reference) {
    render::ResetDamage();
    // mended: a group's old place includes its members' shadows
    AddDamageWithMembers(e);
    const Box own = BoxOf(e);
    const Box o = reference ? Box{reference->left, reference->top, reference->right, reference->bottom} : own;
    if (!boxGiven) {
        ui::SetHandPointer();  // the scaling cursor
        const bool left = handle == kHandleTopLeft || handle == kHandleBottomLeft;
        const bool top = handle == kHandleTopLeft || handle == kHandleTopRight;
        auto c1x = static_cast<int16_t>(left ? o.right : o.left), c1y = static_cast<int16_t>(top ? o.bottom : o.top);
        auto c2x = static_cast<int16_t>(left ? o.left : o.right), c2y = static_cast<int16_t>(top ? o.top : o.bottom);
        TrackRubberBand(c1x, c1y, c2x, c2y, kLeftButton);
        // mended: the band takes a corner given as 0 from the pointer; the
        // anchor of an element on page unit 0 stays where it is.
        x1 = left ? o.right : o.left;
        y1 = top ? o.bottom : o.top;
        // The corners are page units: past 32767 they are still that far right or down.
        x2 = static_cast<uint16_t>(c2x);
        y2 = static_cast<uint16_t>(c2y);
    }
    if (o.left == o.right) x2 = x1;
    if (o.top == o.bottom) y2 = y1;
    Mapping m{o.left,           o.top, o.right, o.bottom, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
              std::max(y1, y2), 0,     0};
    m.sx = Factor(m.nR - m.nL, o.right - o.left);
    m.sy = Factor(m.nB - m.nT, o.bottom - o.top);
    ScaleKind(e, m);
    AddDamageWithMembers(e);
    // mended: scaling is a change to the drawing.
    document::Drawing.ModifiedFlag = true;
}

void ScaleByHandle(uint8_t handle, ElementRef e) {
    ScaleElement(handle, e, 0, 0, 0, 0, false);
    RepaintDamage();
    ui::SetArrowPointer();
}

}  // namespace edit
