// A press in the drawing area handed to the handler of the current tool.
#include "edit/tool_dispatch.h"

#include "document/element.h"
#include "edit/creation.h"
#include "edit/point_edit.h"
#include "edit/selection.h"
#include "edit/zoom_tool.h"
#include "shell/state.h"
#include "ui/input.h"

namespace edit {
namespace {

// Bezier points are entered as a polygon's are: the band of tool 6 runs
// from point to point and ends on the next press.
void CreateBezierCurve() {
    shell::State.tool = shell::kToolPolygon;
    CreatePolyline(document::kKindBezier);
    shell::State.tool = shell::kToolBezier;
}

}  // namespace

void HandleDrawingAreaPress(int buttons) {
    ui::InputState.buttons = static_cast<uint16_t>(buttons);
    switch (shell::State.tool) {
    case shell::kToolArc: CreateArc(document::kKindArc); break;
    case shell::kToolPie: CreateArc(document::kKindPie); break;
    case shell::kToolBezier: CreateBezierCurve(); break;
    case shell::kToolEllipse: CreateEllipse(buttons); break;
    case shell::kToolPolygon: CreatePolyline(document::kKindPolygon); break;
    case shell::kToolLines: CreateLine(); break;
    case shell::kToolRectangle: CreateBox(document::kKindRectangle); break;
    case shell::kToolRoundedRectangle: CreateBox(document::kKindRoundedRectangle); break;
    case shell::kToolPointer: PointerTool(buttons); break;
    case shell::kToolPoints: PointTool(); break;
    case shell::kToolZoom: ZoomTool(); break;
    default: break;  // text and symbol tools: not built yet
    }
}

}  // namespace edit
