// A press in the drawing area handed to the handler of the current tool.
#pragma once

namespace edit {

// A press in the drawing area during a main-loop pass (buttons as sampled
// with the pointer position) goes to the handler of document::Tool. The text and
// symbol tools (3, 7) have none yet: their presses do nothing.
void HandleDrawingAreaPress(int buttons);

}  // namespace edit
