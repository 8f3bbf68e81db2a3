// A press in the drawing area handed to the handler of the current tool.
#include "edit/tool_dispatch.h"

#include "document/element.h"
#include "document/tool.h"
#include "edit/creation.h"
#include "edit/point_edit.h"
#include "edit/selection.h"
#include "edit/symbols.h"
#include "edit/text_tool.h"
#include "edit/zoom_tool.h"
#include "ui/input.h"

namespace edit {
namespace {

// Bezier points are entered as a polygon's are: the band of tool 6 runs
// from point to point and ends on the next press.
void CreateBezierCurve() {
    document::Tool = document::kToolPolygon;
    CreatePolyline(document::kKindBezier);
    document::Tool = document::kToolBezier;
}

}  // namespace

void HandleDrawingAreaPress(int buttons) {
    ui::InputState.buttons = static_cast<uint16_t>(buttons);
    switch (document::Tool) {
    case document::kToolArc: CreateArc(document::kKindArc); break;
    case document::kToolPie: CreateArc(document::kKindPie); break;
    case document::kToolText: TextTool(); break;
    case document::kToolBezier: CreateBezierCurve(); break;
    case document::kToolEllipse: CreateEllipse(buttons); break;
    case document::kToolPolygon: CreatePolyline(document::kKindPolygon); break;
    case document::kToolLines: CreateLine(); break;
    case document::kToolRectangle: CreateBox(document::kKindRectangle); break;
    case document::kToolRoundedRectangle: CreateBox(document::kKindRoundedRectangle); break;
    case document::kToolPointer: PointerTool(buttons); break;
    case document::kToolPoints: PointTool(); break;
    case document::kToolZoom: ZoomTool(); break;
    case document::kToolSymbol: SymbolTool(buttons); break;
    default: break;  // no other tool
    }
}

}  // namespace edit
