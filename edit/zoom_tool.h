// The magnifier tool (13): a square band dragged in the drawing area becomes the view.
#pragma once

namespace edit {

// A press in the drawing area while the tool is 13: the band, square
// towards the right and down and snapped like the creation tools, from the
// press to the release; then shell::ZoomToRectangle with its corners.
void ZoomTool();

}  // namespace edit
