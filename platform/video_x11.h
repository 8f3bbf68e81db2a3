// The X display under the window: a lost server, and whether a window manager runs.
#pragma once

struct SDL_Window;

namespace platform {

// From now on an X I/O error (the server killed, the connection cut) calls
// lost, which must not return. Does nothing when SDL runs on another video
// driver or the build has no X library.
void WatchForLostDisplay(void (*lost)());

// False only on an X display where no window manager runs (no live
// _NET_SUPPORTING_WM_CHECK window): nobody there answers a request for full
// screen, so the window must move and size itself.
bool WindowManagerRuns(SDL_Window* window);
// Without a window manager: moves and sizes the window on the X server
// itself (SDL keeps its own idea of the window there); SDL learns the new
// size from the server's answer. False when the window is not on X.
bool PlaceWindow(SDL_Window* window, int x, int y, int width, int height);

}  // namespace platform
