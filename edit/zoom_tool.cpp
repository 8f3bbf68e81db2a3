// The magnifier tool (13): a square band dragged in the drawing area becomes the view.
#include "edit/zoom_tool.h"

#include "edit/rubber_band.h"
#include "shell/zoom_box.h"

namespace edit {

void ZoomTool() {
    ClearCreationCorners();
    TrackCreationCorners(kRightButton);
    const CreationCornersRecord& c = CreationCorners;
    shell::ZoomToRectangle(c.x1, c.y1, c.x2, c.y2);
}

}  // namespace edit
