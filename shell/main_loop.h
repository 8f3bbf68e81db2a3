// The main loop: one input event per pass, dispatched to menus, tools, boxes and keys.
#pragma once

namespace shell {

// Runs passes until the quit flag is set.
void RunMainLoop();
// One pass (for tests that step the loop).
void MainLoopPass();

}  // namespace shell
