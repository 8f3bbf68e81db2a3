// The magnifier tool (13): a square band dragged in the drawing area becomes the view.
#include "edit/zoom_tool.h"

#include <cmath>
#include <cstdint>

#include "document/drawing_window.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/rubber_band.h"
#include "platform/real6.h"
#include "screen/main_screen.h"
#include "ui/screen.h"

namespace edit {

uint8_t LevelForWidth(int32_t width) {
    if (document::View.PageWidth == 0) return document::kZoomLevels;  // a damaged page size: the closest view
    const double r = platform::AsReal6(100.0 * width / document::View.PageWidth);
    const double limit = std::trunc(r);
    for (int level = 1; level <= document::kZoomLevels; ++level)
        if (document::ZoomFactor(level) <= limit) return static_cast<uint8_t>(level);
    return document::kZoomLevels;
}

void ZoomToRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    (void)y2;  // only the width decides the level
    screen::DrawToolMark();
    document::Tool = document::kToolPointer;
    document::View.ScrollOrigin = {static_cast<int16_t>(x1), static_cast<int16_t>(y1)};
    const uint8_t level = LevelForWidth(x2 - x1);
    screen::DrawZoomMark();
    document::View.ZoomLevel = level;
    screen::DrawZoomMark();
    screen::RedrawWholeWindow();
    screen::DrawToolMark();
    document::ApplyToolCursor();
}

void ZoomTool() {
    ClearCreationCorners();
    // kept: the band is always square, so even a drag up and to the left
    // zooms to the square right and below the press point.
    TrackCreationCorners(kRightButton);
    // The corners are page coordinates: a square pulled out past 32767 is
    // still that far right, not a negative width.
    const CreationCornersRecord& c = CreationCorners;
    ZoomToRectangle(static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1), static_cast<uint16_t>(c.x2),
                    static_cast<uint16_t>(c.y2));
}

}  // namespace edit
