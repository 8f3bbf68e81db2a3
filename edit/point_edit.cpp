// The point tool: entering and ending point-edit mode, hitting and dragging a point, the angles of arcs and pie segments.
#include "edit/point_edit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/drawing.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "edit/creation.h"
#include "edit/selection.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "ui/input.h"

namespace edit {
namespace {

using document::ElementRef;
using document::kNull;

constexpr int32_t kPointHalfWidth = 5;   // pixels either side of a point
constexpr int32_t kPointHalfHeight = 3;  // pixels above and below it

bool IsPointKind(uint8_t kind) { return kind == document::kKindPolygon || kind == document::kKindBezier; }
bool IsAngleKind(uint8_t kind) { return kind == document::kKindArc || kind == document::kKindPie; }

// The last element of the CurrentLayer in point-edit mode, or null.
ElementRef PointEditElement() {
    ElementRef found = kNull;
    document::ForEachElement(document::Drawing.CurrentLayer, [&found](ElementRef e) {
        if (document::PointsShown(e)) found = e;
    });
    return found;
}

void EndModeOf(ElementRef e) {
    render::DrawPointHandles(e);  // drawn again, they are gone
    document::SetFlag(e, document::kPointsShownBit, false);
}

void StartModeOf(ElementRef e) {
    render::DrawPointHandles(e);
    document::SetFlag(e, document::kPointsShownBit, true);
}

// The bytes a point drag may change: the box and the stored points.
std::vector<uint8_t> GeometryBytes(ElementRef e, unsigned count) {
    constexpr unsigned kBoxBytes = document::kLineColour - document::kBoxLeft;
    const uint8_t* bytes = document::Bytes(e);
    std::vector<uint8_t> copy(kBoxBytes + 4 * count);
    std::memcpy(copy.data(), bytes + document::kBoxLeft, kBoxBytes);
    std::memcpy(copy.data() + kBoxBytes, bytes + document::PointOffset(1), 4 * count);
    return copy;
}

// PointBuffer points 1..count into e, and e's box as the smallest one
// holding them (grown from the page's far corner and page unit 0).
void StoreBackPoints(ElementRef e, unsigned count) {
    int32_t left = document::View.PageWidth, top = document::View.PageHeight, right = 0, bottom = 0;
    for (unsigned i = 1; i <= count; ++i) {
        const render::BufferPoint p = render::PointBuffer[i];
        const auto x = static_cast<uint16_t>(p.x), y = static_cast<uint16_t>(p.y);
        document::SetWord(e, document::PointOffset(i), x);
        document::SetWord(e, document::PointOffset(i) + 2, y);
        left = std::min<int32_t>(left, x);
        top = std::min<int32_t>(top, y);
        right = std::max<int32_t>(right, x);
        bottom = std::max<int32_t>(bottom, y);
    }
    document::SetWord(e, document::kBoxLeft, static_cast<uint16_t>(left));
    document::SetWord(e, document::kBoxTop, static_cast<uint16_t>(top));
    document::SetWord(e, document::kBoxRight, static_cast<uint16_t>(right));
    document::SetWord(e, document::kBoxBottom, static_cast<uint16_t>(bottom));
}

// A press on the element in point-edit mode: the point under it is dragged
// and the element repainted with its new box; elsewhere nothing happens.
void MovePointOf(ElementRef e) {
    const unsigned count = render::CopyStoredPoints(e);
    render::ResetDamage();
    const unsigned i = HitPoint(count);
    if (i == 0) return;
    render::AddDamage(e);
    const std::vector<uint8_t> before = GeometryBytes(e, count);
    DragPoint(i);
    StoreBackPoints(e, count);
    render::AddDamage(e);
    // mended: a moved point is a change to the drawing.
    if (GeometryBytes(e, count) != before) document::Drawing.ModifiedFlag = true;
    RepaintDamage();
}

// "Winkel eingeben..." again for an arc or pie segment.
void AskAnglesOf(ElementRef e) {
    render::ResetDamage();
    render::AddDamage(e);
    uint16_t start = document::Word(e, document::kStartAngle), end = document::Word(e, document::kEndAngle);
    // kept: the dialog shows its own last texts, and cancelling gives 0 to 90
    // degrees as it does for a new arc.
    AskArcAngles(start, end);
    if (start != document::Word(e, document::kStartAngle) || end != document::Word(e, document::kEndAngle)) {
        document::SetWord(e, document::kStartAngle, start);
        document::SetWord(e, document::kEndAngle, end);
        document::Drawing.ModifiedFlag = true;  // mended: changed angles are a change to the drawing
    }
    RepaintDamage();
}

// The snapped page position of a pointer pixel, kept on the page.
render::BufferPoint SnappedOnPage(int x, int y) {
    const int32_t px = std::min<int32_t>(document::SnapToGrid(document::ScreenToPageX(x)), document::View.PageWidth);
    const int32_t py = std::min<int32_t>(document::SnapToGrid(document::ScreenToPageY(y)), document::View.PageHeight);
    return {static_cast<int16_t>(px), static_cast<int16_t>(py)};
}

}  // namespace

unsigned HitPoint(unsigned count) {
    const int32_t z = document::VerticalFactor();
    const int32_t px = PickPoint.x, py = PickPoint.y;
    for (unsigned i = 1; i <= count && i <= render::kPointBufferCapacity; ++i) {
        const int32_t x = static_cast<uint16_t>(render::PointBuffer[i].x);
        const int32_t y = static_cast<uint16_t>(render::PointBuffer[i].y);
        if (x - kPointHalfWidth * z < px && px < x + kPointHalfWidth * z && y - kPointHalfHeight * z < py &&
            py < y + kPointHalfHeight * z)
            return i;
    }
    return 0;
}

void DragPoint(unsigned i) {
    if (i < 1 || i > render::kPointBufferCapacity) return;
    // mended: the point stays on the page wherever the pointer goes; beyond
    // the page's right or bottom edge it is held at that edge (the handle is
    // cut off at the window's edge).
    document::EnterWindow();
    render::BufferPoint last = render::PointBuffer[i];
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    while (buttons != 0) {
        const render::BufferPoint p = SnappedOnPage(x, y);
        if (p.x != last.x || p.y != last.y) {
            render::DrawPointHandle(i, true);
            render::PointBuffer[i] = p;
            render::DrawPointHandle(i, true);
            last = p;
        }
        ui::ReadMousePixels(buttons, x, y);
    }
    document::LeaveWindow();
}

void PointTool() {
    DeselectAll();
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    SetPickPoint(x, y);
    const ElementRef p = PointEditElement();
    if (p != kNull && HitElement(p)) {
        MovePointOf(p);
        return;
    }
    if (p != kNull) EndModeOf(p);
    const ElementRef e = TopmostHit();
    if (e == kNull) return;
    const uint8_t kind = document::Kind(e);
    if (IsAngleKind(kind)) AskAnglesOf(e);
    if (IsPointKind(kind)) StartModeOf(e);
}

void EndPointEditing() {
    document::ForEachElement(document::Drawing.CurrentLayer, [](ElementRef e) {
        if (document::PointsShown(e)) EndModeOf(e);
    });
}

}  // namespace edit
