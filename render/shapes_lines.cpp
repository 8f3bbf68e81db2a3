// Lines, rectangles and the box of a hidden text.
#include "platform/graph.h"
#include "render/render.h"
#include "render/shapes.h"

namespace render {

// Draws lines, rectangles and crossed boxes from page words mapped by Sx and Sy. The rectangle
// goes through the shared point buffer and FinishPolygon; the other two call the device directly
// and have no shadow or fill step.
void DrawLineElement(document::ElementRef e) {
    SetDrawingAttributes(e);
    platform::Line(Sx(e, document::kStartX), Sy(e, document::kStartY), Sx(e, document::kEndX), Sy(e, document::kEndY));
    if (document::IsSelected(e)) MarkSelected(e);
}

void DrawRectangleElement(document::ElementRef e) {
    BoxToBuffer(e);
    // Five points, because BoxToBuffer repeats the first corner to close the outline.
    FinishPolygon(e, 5);
}

void DrawTextBoxElement(document::ElementRef e) {
    SetDrawingAttributes(e);
    const int left = Sx(e, document::kBoxLeft), top = Sy(e, document::kBoxTop);
    const int right = Sx(e, document::kBoxRight), bottom = Sy(e, document::kBoxBottom);
    platform::Rectangle(left, top, right, bottom);
    platform::Line(left, top, right, bottom);
    platform::Line(left, bottom, right, top);
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
