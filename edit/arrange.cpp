// The arrangement engine: the reference element, moving and aligning the selection, nudging, dragging.
#include "edit/arrange.h"

#include <algorithm>

#include "document/drawing.h"
#include "document/view.h"
#include "edit/transform.h"
#include "platform/graph.h"
#include "render/render.h"
#include "ui/input.h"

namespace edit {
namespace {

using document::ElementRef;
using document::Word;

constexpr int kDottedLine = 1;     // the graphics device's dotted line style
constexpr int kDamageMargin = 10;  // pixels RedrawDamage adds around the damage

struct Box {
    int32_t left, top, right, bottom;
};

Box BoxOf(ElementRef e) {
    return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
            Word(e, document::kBoxBottom)};
}

// Widths and heights are unsigned 16-bit differences.
int32_t WidthOf(ElementRef e) {
    return static_cast<uint16_t>(Word(e, document::kBoxRight) - Word(e, document::kBoxLeft));
}
int32_t HeightOf(ElementRef e) {
    return static_cast<uint16_t>(Word(e, document::kBoxBottom) - Word(e, document::kBoxTop));
}

void AddToWord(ElementRef e, unsigned off, int32_t d) {
    document::SetWord(e, off, static_cast<uint16_t>(Word(e, off) + d));
}

// The centre of the ellipse kinds follows their box.
void RecomputeCentre(ElementRef e) {
    const uint16_t left = Word(e, document::kBoxLeft), top = Word(e, document::kBoxTop);
    const auto w = static_cast<uint16_t>(Word(e, document::kBoxRight) - left);
    const auto h = static_cast<uint16_t>(Word(e, document::kBoxBottom) - top);
    document::SetWord(e, document::kCentreX, static_cast<uint16_t>(left + w / 2));
    document::SetWord(e, document::kCentreY, static_cast<uint16_t>(top + h / 2));
}

void MoveOne(ElementRef e, int32_t dx, int32_t dy) {
    AddToWord(e, document::kBoxLeft, dx);
    AddToWord(e, document::kBoxRight, dx);
    AddToWord(e, document::kBoxTop, dy);
    AddToWord(e, document::kBoxBottom, dy);
    switch (document::Kind(e)) {
    case document::kKindLine:
        AddToWord(e, document::kStartX, dx);
        AddToWord(e, document::kStartY, dy);
        AddToWord(e, document::kEndX, dx);
        AddToWord(e, document::kEndY, dy);
        break;
    case document::kKindEllipse:
    case document::kKindCircle:
    case document::kKindArc:
    case document::kKindPie: RecomputeCentre(e); break;
    case document::kKindPolygon:
    case document::kKindBezier:
        for (unsigned i = 1, n = Word(e, document::kPointCount); i <= n; ++i) {
            AddToWord(e, document::PointOffset(i), dx);
            AddToWord(e, document::PointOffset(i) + 2, dy);
        }
        break;
    case document::kKindGroup: document::ForEachMember(e, [dx, dy](ElementRef m) { MoveOne(m, dx, dy); }); break;
    default: break;  // text, rectangles, images: the box positions them
    }
}

// The box of e and its members together.
Box ExtentOf(ElementRef e) {
    Box b = BoxOf(e);
    if (document::Kind(e) != document::kKindGroup) return b;
    document::ForEachMember(e, [&b](ElementRef m) {
        const Box mb = BoxOf(m);
        b = {std::min(b.left, mb.left), std::min(b.top, mb.top), std::max(b.right, mb.right),
             std::max(b.bottom, mb.bottom)};
    });
    return b;
}

// mended: an offset that would carry a box past page unit 0 or 65535 stops
// there; stored as 16-bit values the box would wrap round and turn inside out.
int32_t Limit(int32_t d, int32_t low, int32_t high) { return std::clamp(d, -low, 65535 - high); }

// The offset of E in the align modes 2 to 8.
void AlignOffset(uint8_t mode, ElementRef e, ElementRef r, int32_t& dx, int32_t& dy) {
    const Box b = BoxOf(e);
    const Box rb = BoxOf(r);
    switch (mode) {
    case kArrangePageCentre: dx = document::View.PageWidth / 2 - WidthOf(e) / 2 - b.left; break;
    case kArrangeLeft: dx = rb.left - b.left; break;
    case kArrangeRight: dx = rb.right - b.right; break;
    case kArrangeCentre: dx = rb.left + WidthOf(r) / 2 - WidthOf(e) / 2 - b.left; break;
    case kArrangeTop: dy = rb.top - b.top; break;
    case kArrangeMiddle: dy = rb.top + HeightOf(r) / 2 - HeightOf(e) / 2 - b.top; break;
    case kArrangeBottom: dy = rb.bottom - b.bottom; break;
    default: break;
    }
}

// The union of the selected boxes as the drag shows it.
struct DragBox {
    int32_t left, top, width, height;
};

void DrawDottedBox(const DragBox& u) {
    ui::HidePointer();
    document::EnterWindow();
    render::EnterHighlightMode();
    platform::SetLineStyle(kDottedLine, 0, 1);
    platform::Rectangle(document::PageToScreenX(u.left), document::PageToScreenY(u.top),
                        document::PageToScreenX(u.left + u.width), document::PageToScreenY(u.top + u.height));
    platform::SetLineStyle(0, 0, 1);
    render::LeaveHighlightMode();
    document::LeaveWindow();
    ui::ShowPointer();
}

DragBox SelectionUnion() {
    int32_t left = document::View.PageWidth, top = document::View.PageHeight, right = 0, bottom = 0;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e)) return;
        AddDamageWithMembers(e);
        const Box b = BoxOf(e);
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    });
    return {left, top, right - left, bottom - top};
}

}  // namespace

ElementRef ReferenceElement() {
    ElementRef reference = document::kNull;
    int32_t w = 0, h = 0;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e)) return;
        if (WidthOf(e) > w) {
            w = WidthOf(e);
            reference = e;
        }
        if (HeightOf(e) > h) {
            h = HeightOf(e);
            reference = e;
        }
    });
    // mended: when no selected element has a width or a height, none raised a
    // maximum and there was no reference to align to; the lowest selected one is it.
    if (reference == document::kNull)
        document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
            if (reference == document::kNull && document::IsSelected(e)) reference = e;
        });
    return reference;
}

void ArrangeSelected(uint8_t mode, int32_t dx, int32_t dy) {
    if (document::LayerEmpty(document::Drawing.CurrentLayer)) return;
    render::ResetDamage();
    const ElementRef r = ReferenceElement();
    if (r == document::kNull) return;  // nothing selected: nothing moves, nothing changes
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e)) return;
        // mended: a member's shadow reaches past its group's box; the old and
        // the new place of every member are repainted, not just the group's box
        AddDamageWithMembers(e);
        int32_t ex = 0, ey = 0;
        if (mode == kArrangeMove) {
            ex = dx;
            ey = dy;
        } else if (mode == kArrangePageCentre || e != r) {
            AlignOffset(mode, e, r, ex, ey);
        }
        const Box extent = ExtentOf(e);
        ex = Limit(ex, extent.left, extent.right);
        ey = Limit(ey, extent.top, extent.bottom);
        MoveOne(e, ex, ey);
        AddDamageWithMembers(e);
    });
    document::Drawing.ModifiedFlag = true;
}

namespace {

// The page rectangle RedrawDamage will repaint: the damage grown by the
// filled elements it meets and by the margin, clipped to the window.
void PredictRepaintedArea(uint16_t& x1, uint16_t& y1, uint16_t& x2, uint16_t& y2) {
    const render::DamageRectRecord saved = render::DamageRect;
    render::DamageRectRecord& d = render::DamageRect;
    if (document::Display.areaFilling)
        document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
            if (document::Byte(e, document::kFillPattern) == 0) return;
            if (render::Intersects(e, document::ScreenToPageX(d.left), document::ScreenToPageY(d.top),
                                   document::ScreenToPageX(d.right), document::ScreenToPageY(d.bottom)))
                render::AddDamage(e);
        });
    const document::WindowRect& w = document::View.DrawingWindow;
    x1 = document::ScreenToPageX(std::max(d.left - kDamageMargin, int{w.left}));
    y1 = document::ScreenToPageY(std::max(d.top - kDamageMargin, int{w.top}));
    x2 = document::ScreenToPageX(std::min(d.right + kDamageMargin, int{w.right}));
    y2 = document::ScreenToPageY(std::min(d.bottom + kDamageMargin, int{w.bottom}));
    render::DamageRect = saved;
}

}  // namespace

void RepaintDamage() {
    const render::DamageRectRecord& d = render::DamageRect;
    if (d.left > d.right || d.top > d.bottom) return;
    // The repaint draws the marks of every selected element it meets, also
    // where such an element reaches past the cleared area; those marks are
    // taken off first, so that they are not drawn twice (XOR) out there.
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PredictRepaintedArea(x1, y1, x2, y2);
    for (int layer = 1; layer <= document::kLayerCount; ++layer) {
        if (!document::LayerRecord(layer).visible) continue;
        document::ForEachElement(layer, [&](ElementRef e) {
            if (document::IsSelected(e) && render::Intersects(e, x1, y1, x2, y2)) render::DrawSelectionMarks(e);
        });
    }
    render::RedrawDamage();
}

void NudgeSelected(int32_t stepsX, int32_t stepsY) {
    const int32_t s = document::View.GridStep;
    ArrangeSelected(kArrangeMove, stepsX * s, stepsY * s);
    RepaintDamage();
}

void AlignSelected(uint8_t mode) {
    ArrangeSelected(mode, 0, 0);
    RepaintDamage();
}

void CentreSelectedBoth() {
    ArrangeSelected(kArrangeCentre, 0, 0);
    const render::DamageRectRecord first = render::DamageRect;
    ArrangeSelected(kArrangeMiddle, 0, 0);
    // mended: the second pass resets the damage, which lost the first pass's
    // old places from the one repaint and left the elements standing there too.
    render::DamageRectRecord& d = render::DamageRect;
    d.left = std::min(d.left, first.left);
    d.top = std::min(d.top, first.top);
    d.right = std::max(d.right, first.right);
    d.bottom = std::max(d.bottom, first.bottom);
    RepaintDamage();
}

void DragSelection(ElementRef e) {
    static_cast<void>(e);  // the whole selection moves, whichever element was taken
    render::ResetDamage();
    const DragBox start = SelectionUnion();
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    const int32_t startX = document::ScreenToPageX(x), startY = document::ScreenToPageY(y);
    int32_t lastX = startX, lastY = startY;
    DragBox u = start;
    ui::SetHandPointer();
    DrawDottedBox(u);
    while (buttons != 0) {
        ui::ReadMousePixels(buttons, x, y);
        const int32_t px = document::ScreenToPageX(x), py = document::ScreenToPageY(y);
        if (px == lastX && py == lastY) continue;
        lastX = px;
        lastY = py;
        DrawDottedBox(u);
        u.left = document::SnapToGrid(start.left + px - startX);
        u.top = document::SnapToGrid(start.top + py - startY);
        DrawDottedBox(u);
    }
    ui::SetArrowPointer();
    DrawDottedBox(u);
    ArrangeSelected(kArrangeMove, u.left - start.left, u.top - start.top);
    RepaintDamage();
}

}  // namespace edit
