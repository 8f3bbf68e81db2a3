// The window backend's question before it opens: which renderer would an OpenGL context get on this display?
#pragma once

#include <string>

namespace platform {

// Asks in a child process, started before SDL starts here, so that a GL
// driver's threads and memory never enter this process. Call once.
void StartRendererProbe();
// The renderer's name (GL_RENDERER), "" when the display has no GL or the
// child did not answer within timeoutMs.
std::string TakeRendererProbe(int timeoutMs);

}  // namespace platform
