// Polygons, with their vertex handles while they are point-edited.
#include <algorithm>

#include "document/view.h"
#include "render/point_handles.h"
#include "render/shapes.h"

namespace render {

void DrawPolygonElement(document::ElementRef e) {
    // A stored count above the limit is cut, so the loop never goes past kMaxPolygonPoints.
    const unsigned n = std::min<unsigned>(document::Word(e, document::kPointCount), document::kMaxPolygonPoints);
    for (unsigned i = 1; i <= n; ++i) {
        // A point is two 16-bit words: x at PointOffset(i), y two bytes later.
        PointBuffer[i].x = static_cast<int16_t>(Sx(e, document::PointOffset(i)));
        PointBuffer[i].y = static_cast<int16_t>(Sy(e, document::PointOffset(i) + 2));
    }
    FinishPolygon(e, n);
    if (!document::PointsShown(e)) return;
    // Handles come after FinishPolygon, so the fill cannot cover them.
    const unsigned handles = HandleCount(e);
    for (unsigned i = 1; i <= handles; ++i) DrawPointHandle(i, false);
}

}  // namespace render
