// The point tool: point-edit mode of polygons and Bezier curves, dragging their points, and the angles of arcs and pie segments.
#pragma once

#include "document/element.h"

// Point-edit mode is the pointsShown bit of a polygon or Bezier curve: its
// handles (render/point_handles.h) stand on its points until a point-tool
// click elsewhere, its selection or another tool ends it. Several elements
// may carry the bit; the tool works on the last of them in the chain of the
// CurrentLayer. Points are page units; moving one snaps it to the grid and
// keeps it on the page, and the element's box follows its points.
namespace edit {

// Tool 12, called when a button goes down in the drawing area. Clears the
// selection, then: a press on the element in point-edit mode drags the
// point under it (if any); a press elsewhere ends point-edit mode and puts
// the polygon or Bezier curve hit into it, or asks again for the angles of
// the arc or pie segment hit ("Winkel eingeben...").
void PointTool();

// The first of PointBuffer points 1..count (page units) whose hit box holds
// PickPoint: 5 pixels of the zoom either side of it, 3 above and below, the
// edges excluded. 0 when none does.
unsigned HitPoint(unsigned count);

// Moves PointBuffer point i after the pointer while a button is down; only
// its handle follows, and the point stays on the page.
void DragPoint(unsigned i);

// Takes the handles off every element of the CurrentLayer in point-edit
// mode and ends the mode (the tool box calls it when tool 12 is left).
void EndPointEditing();

}  // namespace edit
