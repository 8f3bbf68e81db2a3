// A press in the drawing area handed to the handler of the current tool.
#pragma once

namespace edit {

// A press in the drawing area during a main-loop pass (buttons as sampled
// with the pointer position) goes to the handler of document::Tool.
void HandleDrawingAreaPress(int buttons);

}  // namespace edit
