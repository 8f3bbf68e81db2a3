// The point buffer and the vertex handles of polygons and Bezier curves.
#include "render/point_handles.h"

#include <algorithm>

#include "document/view.h"
#include "platform/graph.h"
#include "render/render.h"
#include "ui/input.h"

namespace render {

std::array<BufferPoint, kPointBufferCapacity + 1> PointBuffer{};

namespace {

constexpr int kHandleHalf = 3;  // 7 x 7 pixels

// Number of stored points a record can hold without reading past it.
unsigned StoredPointCount(document::ElementRef e) {
    uint8_t kind = document::Kind(e);
    unsigned n = document::Word(e, document::kPointCount);
    if (kind == document::kKindBezier) return std::min(n, document::kMaxBezierPoints);
    if (kind == document::kKindPolygon) return std::min(n, document::kMaxPolygonPoints);
    return 0;
}

}  // namespace

unsigned CopyStoredPoints(document::ElementRef e) {
    unsigned n = StoredPointCount(e);
    for (unsigned i = 1; i <= n; ++i) {
        PointBuffer[i].x = static_cast<int16_t>(document::Word(e, document::PointOffset(i)));
        PointBuffer[i].y = static_cast<int16_t>(document::Word(e, document::PointOffset(i) + 2));
    }
    return n;
}

unsigned HandleCount(document::ElementRef e) {
    unsigned n = StoredPointCount(e);
    if (n == 0) return 0;
    // judged on the stored page points, so that drawing and removing agree
    // even where two points fall on one pixel
    bool closed = document::Word(e, document::PointOffset(n)) == document::Word(e, document::PointOffset(1)) &&
                  document::Word(e, document::PointOffset(n) + 2) == document::Word(e, document::PointOffset(1) + 2);
    return closed ? n - 1 : n;
}

void DrawPointHandle(unsigned i, bool pageCoordinates) {
    if (i < 1 || i > kPointBufferCapacity) return;
    bool inside = document::View.WindowRelative;
    ui::HidePointer();
    EnterHighlightMode();
    if (!inside) document::EnterWindow();
    const BufferPoint& p = PointBuffer[i];
    int x = pageCoordinates ? document::PageToScreenX(static_cast<uint16_t>(p.x)) : p.x;
    int y = pageCoordinates ? document::PageToScreenY(static_cast<uint16_t>(p.y)) : p.y;
    platform::Rectangle(x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf);
    LeaveHighlightMode();
    if (!inside) document::LeaveWindow();
    ui::ShowPointer();
}

void DrawPointHandles(document::ElementRef e) {
    CopyStoredPoints(e);
    unsigned handles = HandleCount(e);
    for (unsigned i = 1; i <= handles; ++i) DrawPointHandle(i, true);
}

}  // namespace render
