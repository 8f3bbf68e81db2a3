// Rounded rectangles: a 50-point outline with corners of 400 page units.
#include "document/view.h"
#include "render/geometry.h"
#include "render/point_handles.h"
#include "render/shapes.h"

namespace render {

void DrawRoundedRectangleElement(document::ElementRef e) {
    const uint16_t left = document::Word(e, document::kBoxLeft), top = document::Word(e, document::kBoxTop);
    const uint16_t right = document::Word(e, document::kBoxRight), bottom = document::Word(e, document::kBoxBottom);
    // Tested before the insets are taken off below, so that only boxes accepted for rounding reach
    // those subtractions; the others are drawn with square corners.
    if (!HasRoundedCorners(left, top, right, bottom)) {
        DrawRectangleElement(e);
        return;
    }
    RoundedFrame frame;
    // The insets are applied in page units and mapped afterwards, so they scale with the zoom. qx
    // and z go along for the same conversion of the corners.
    frame.insetLeft = document::PageToScreenX(left + kStraightInset);
    frame.insetRight = document::PageToScreenX(right - kStraightInset);
    frame.top = document::PageToScreenY(top);
    frame.cornerBottom = document::PageToScreenY(bottom - kCornerRadius);
    frame.qx = document::HorizontalFactor();
    frame.z = document::VerticalFactor();
    const auto points = RoundedRectanglePoints(frame);
    // points counts from 0, PointBuffer from 1.
    for (unsigned i = 1; i <= kRoundedPointCount; ++i) {
        PointBuffer[i].x = static_cast<int16_t>(points[i - 1].x);
        PointBuffer[i].y = static_cast<int16_t>(points[i - 1].y);
    }
    FinishPolygon(e, kRoundedPointCount);
}

}  // namespace render
