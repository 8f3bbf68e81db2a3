// The video backends (window, headless): what the input services call, as one table per backend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/script.h"
#include "platform/system.h"

namespace platform {

struct VideoBackend {
    void (*poll)();              // one poll of mouse or keyboard: host events in, picture out
    void (*delay)(unsigned ms);  // Delay: waits (or advances the virtual clock), takes no input
    uint32_t (*milliseconds)();  // since the start
    TimeOfDay (*timeOfDay)();    // GetTime
    void (*shutdown)();          // after the exit procedures: close the window, the recording
    void (*ending)();            // Halt, before the exit procedures: the headless run's final screenshot
};

extern const VideoBackend kWindowBackend;
extern const VideoBackend kHeadlessBackend;
extern const VideoBackend kWebBackend;  // the browser build's window: the page's canvas

// The backend in use: headless with an empty script until PlatformStart
// chooses (so the services work in tests without a start).
const VideoBackend& ActiveBackend();
void SelectBackend(const VideoBackend& backend);

// Window: starts SDL's video and the recorder; the window itself opens at the
// first poll after graphics are on.
bool OpenWindowBackend(const PlatformOptions& options, std::string& error);

// Web (the browser build only): the page's canvas and events; the page has
// mounted and read the home before the program starts.
bool OpenWebBackend(std::string& error);

// ---- the window's picture ----------------------------------------------------------------

// How the window shows a frame of frameW x frameH device pixels in an
// output area of outW x outH pixels.
struct PictureOptions {
    int scale = 0;              // --scale N (0 = from the window size)
    bool integerScale = false;  // --integer-scale: whole multiples, no smooth fit
    bool aspect = true;         // --aspect on: the 4:3 shape of the monitor
};

struct PictureLayout {
    int prescaleX = 1, prescaleY = 1;  // nearest-neighbour multiples of the sharp stage
    int x = 0, y = 0;                  // the final picture in output pixels (letterboxed)
    int width = 0, height = 0;
};

// maxTexture: the largest texture side the renderer takes (0 = no limit).
PictureLayout ComputePictureLayout(int frameW, int frameH, int outW, int outH, const PictureOptions& options,
                                   int maxTexture);
// The first window size for a display whose usable area is usableW x usableH.
void FirstWindowSize(int frameW, int frameH, int usableW, int usableH, const PictureOptions& options, int& width,
                     int& height);

// ---- presenting -----------------------------------------------------------------------------

// True when an OpenGL renderer of this name (GL_RENDERER) draws on a GPU:
// not for Mesa's llvmpipe, softpipe and swrast, nor for an empty name (no GL
// at all). Only then does the window present through the accelerated renderer;
// otherwise it draws the picture itself into the window's pixels.
bool RendererIsGpu(std::string_view renderer);

// The CPU path: 32-bit output pixels (any channel order, 8 bits each).
struct OutputPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
};
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws the frame pixels of rect (palette indices, colours[index & 15]) where
// the layout puts them, sharp as the accelerated path does: nearest-neighbour
// to the stage's whole multiples, then one smooth step to the picture's size.
// Returns the output pixels written (empty when none are seen).
PixelRect ScaleFrameRect(const uint8_t* frame, int frameW, int frameH, const std::array<uint32_t, 16>& colours,
                         const PictureLayout& layout, PixelRect rect, OutputPixels& out);
// The letterbox: every output pixel outside the picture gets ground.
void FillOutsidePicture(const PictureLayout& layout, uint32_t ground, OutputPixels& out);

// Headless: runs the script on a fresh virtual clock. With endWhenUsedUp the
// run ends after the run-on: the screenshot (when a path is given), then Halt(0).
void OpenHeadlessBackend(Script script, const std::string& screenshotPath, bool endWhenUsedUp);

}  // namespace platform
