// Bezier curves: the stored anchors and control points as a polygon in page units, then drawn as one.
#include <algorithm>
#include <array>

#include "document/view.h"
#include "render/geometry.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "render/shapes.h"

namespace render {

void DrawBezierElement(document::ElementRef e) {
    const unsigned n = std::min<unsigned>(document::Word(e, document::kPointCount), document::kMaxBezierPoints);
    std::array<PagePoint, document::kMaxBezierPoints> points{};
    std::array<uint8_t, document::kMaxBezierPoints> types{};
    for (unsigned i = 1; i <= n; ++i) {
        points[i - 1] = {document::Word(e, document::PointOffset(i)), document::Word(e, document::PointOffset(i) + 2)};
        types[i - 1] = document::Byte(e, document::kPointTypes + i - 1);
    }
    // the curve's own curveSteps are only stored: the current setting decides
    const std::vector<PagePoint> curve = BezierPoints(std::span(points).first(n), std::span(types).first(n),
                                                      CurveStepsPerPoint(), kPointBufferCapacity);
    const auto m = static_cast<unsigned>(curve.size());
    for (unsigned i = 1; i <= m; ++i) {
        PointBuffer[i].x = static_cast<int16_t>(document::PageToScreenX(curve[i - 1].x));
        PointBuffer[i].y = static_cast<int16_t>(document::PageToScreenY(curve[i - 1].y));
    }
    FinishPolygon(e, m);
    if (document::PointsShown(e)) DrawPointHandles(e);
}

}  // namespace render
