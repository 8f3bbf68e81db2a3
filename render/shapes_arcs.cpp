// Elliptic arcs (outline only) and pie segments (always filled).
#include "document/view.h"
#include "platform/graph.h"
#include "render/render.h"
#include "render/shapes.h"

namespace render {

void DrawArcElement(document::ElementRef e) {
    SetDrawingAttributes(e);
    const int cx = Sx(e, document::kCentreX), cy = Sy(e, document::kCentreY);
    // mended: the angles are signed words; a mirrored arc holds 180 - a or
    // 360 - a, which may be below 0.
    const int start = static_cast<int16_t>(document::Word(e, document::kStartAngle));
    const int end = static_cast<int16_t>(document::Word(e, document::kEndAngle));
    const int rx = document::HorizontalPixels(document::Word(e, document::kArcRadiusX));
    if (document::Kind(e) == document::kKindPie) {
        if (Shadowed(e) && document::Display.areaFilling) {
            UseShadowFill();
            platform::PieSlice(cx + ShadowDx(), cy + ShadowDy(), start, end, rx);
            SetDrawingAttributes(e);
        }
        // kept: a pie is filled with its fill setting even when area filling
        // is off, and with the empty pattern when it has none
        platform::PieSlice(cx, cy, start, end, rx);
    } else {
        const int ry = document::VerticalPixels(document::Word(e, document::kArcRadiusY));
        platform::Ellipse(cx, cy, start, end, rx, ry);
    }
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
