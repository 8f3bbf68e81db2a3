// The magnifier tool (13): a square band dragged in the drawing area becomes the view.
#include "edit/zoom_tool.h"

#include <cstdint>

#include "edit/rubber_band.h"
#include "shell/zoom_box.h"

namespace edit {

void ZoomTool() {
    ClearCreationCorners();
    // kept: the band is always square, so even a drag up and to the left
    // zooms to the square right and below the press point.
    TrackCreationCorners(kRightButton);
    // The corners are page coordinates: a square pulled out past 32767 is
    // still that far right, not a negative width.
    const CreationCornersRecord& c = CreationCorners;
    shell::ZoomToRectangle(static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1), static_cast<uint16_t>(c.x2),
                           static_cast<uint16_t>(c.y2));
}

}  // namespace edit
