// The X display under the window: an X I/O error handler (a lost display ends the program as a signal does), the window manager.
#include "platform/video_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if MERODA_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {
namespace {

void (*lostHandler)() = nullptr;

#if MERODA_X11
// The window named by the property on owner, None when there is none.
Window SupportingWindow(Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        found = *reinterpret_cast<Window*>(data);
    if (data != nullptr) XFree(data);
    return found;
}

// Xlib ends the process when this returns; the handler saves and ends it first.
int OnIoError(Display*) {
    if (lostHandler != nullptr) lostHandler();
    return 0;
}
#endif

}  // namespace

void WatchForLostDisplay(void (*lost)()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    lostHandler = lost;
#if MERODA_X11
    XSetIOErrorHandler(OnIoError);
#endif
}

bool WindowManagerRuns(SDL_Window* window) {
#if MERODA_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // a window manager that ended may leave the root's property: its window names itself
    const Window wm = SupportingWindow(display, DefaultRootWindow(display), check);
    return wm != None && SupportingWindow(display, wm, check) == wm;
#else
    (void)window;
    return true;
#endif
}

bool PlaceWindow(SDL_Window* window, int x, int y, int width, int height) {
#if MERODA_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XSync(info.info.x11.display, False);
    return true;
#else
    (void)window, (void)x, (void)y, (void)width, (void)height;
    return false;
#endif
}

}  // namespace platform
