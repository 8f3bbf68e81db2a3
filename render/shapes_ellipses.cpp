// Ellipses and circles.
#include "document/view.h"
#include "platform/graph.h"
#include "render/render.h"
#include "render/shapes.h"

namespace render {

// Draws the shadow first, then the fill, the full outline and last the selection marks, so that
// each step paints over the one before.
void DrawEllipseElement(document::ElementRef e) {
    const int cx = Sx(e, document::kCentreX), cy = Sy(e, document::kCentreY);
    const int rx = document::HorizontalPixels(document::Word(e, document::kEllipseRadiusX));
    const int ry = document::VerticalPixels(document::Word(e, document::kEllipseRadiusY));
    if (Shadowed(e) && document::Display.areaFilling) {
        UseShadowFill();
        platform::FillEllipse(cx + ShadowDx(), cy + ShadowDy(), rx, ry);
    }
    // Comes after the shadow because UseShadowFill has replaced the fill setting that the next
    // FillEllipse takes.
    SetDrawingAttributes(e);
    if (Filled(e)) platform::FillEllipse(cx, cy, rx, ry);
    platform::Ellipse(cx, cy, 0, 360, rx, ry);
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
