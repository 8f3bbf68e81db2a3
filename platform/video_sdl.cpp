// The window backend (SDL2): host events in, the framebuffer out, sharp scaling, the drawn mouse pointer.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/input_host.h"
#include "platform/keyboard_sdl.h"
#include "platform/script_recorder.h"
#include "platform/video.h"
#include "platform/video_sdl_probe.h"
#include "platform/video_x11.h"

namespace platform {
namespace {

constexpr const char* kTitle = "MERODA";
constexpr Uint32 kTimedWaitMs = 4;           // a poll of a loop that watches the time waits this long for an event
constexpr int kClockSlackMs = 20;            // an idle wait ends this long after the clock's next minute
constexpr uint32_t kBusyAfterInputMs = 500;  // the program is taken as at work this long after input
constexpr int kDefaultRefreshHz = 60;        // when the display does not say
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kPointerSize = 16;
constexpr int kColours = 16;
constexpr int kProbeTimeoutMs = 3000;  // the longest a GL driver may take to name its renderer

// How the picture reaches the window: through SDL's accelerated renderer
// (a GPU draws), or drawn here into the window's own pixels (no GPU: a GL
// context on a software rasterizer costs many threads and megabytes for
// what a CPU does in a millisecond).
enum class Presenting { Renderer, Surface };

struct WindowState {
    PictureOptions picture;  // --scale, --integer-scale, --aspect
    std::chrono::steady_clock::time_point start;
    SDL_Window* handle = nullptr;
    Presenting presenting = Presenting::Renderer;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;    // the framebuffer in ARGB, frame size
    SDL_Texture* sharp = nullptr;    // frame and pointer at integer multiples (render target)
    SDL_Texture* pointer = nullptr;  // the 16x16 pointer as it looks over the screen now
    int frameW = 0, frameH = 0;      // size of the frame texture
    int maxTexture = 0;              // renderer's limit (0 = none known)
    bool targets = false;            // the renderer draws into textures
    int outW = 0, outH = 0;          // renderer output size (pixels, HiDPI aware)
    PictureLayout layout;
    std::array<uint32_t, kColours> argb{};  // palette as ARGB
    bool uploadAll = true;                  // the whole frame texture must be refilled
    bool changed = true;                    // something new to present
    PointerState shownPointer{};            // the pointer as last presented
    uint32_t lastPresentMs = 0;
    uint32_t frameIntervalMs = 1000 / kDefaultRefreshHz;
    bool hidden = false;       // graphics are off: the window is hidden
    SdlKeyState keys;          // keyboard translation state
    bool timeAsked = false;    // the program read Milliseconds since the last poll
    int emptyPolls = 0;        // polls in a row that found no host event and no input to read
    uint32_t lastInputMs = 0;  // when a host event or input to read was last found
    Uint32 wakeEvent = 0;      // the event type that ends a wait after a signal (0: none)
    bool moved = false;        // a move has reached the program
    int lastX = 0, lastY = 0;  // its device position
    PixelRect pending;         // frame pixels changed since the last present (w 0: none)
    // the CPU path
    SDL_Surface* surface = nullptr;  // the window's pixels
    SDL_Surface* canvas = nullptr;   // 32-bit pixels drawn here: the surface, or a copy for other depths
    std::vector<uint8_t> composed;   // the framebuffer with the pointer drawn in, frame size
    bool displayLost = false;        // the X server went away: no more calls to SDL's video
    bool ownFullscreen = false;      // covering the display without a window manager
    SDL_Rect windowed{0, 0, 0, 0};   // where the window was before
};

WindowState hostWindow;  // the host window, how it presents, and the input state read from it

uint32_t Now() {
    auto elapsed = std::chrono::steady_clock::now() - hostWindow.start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// The program's clock: a loop that reads it waits for time, not only for input.
uint32_t WindowMilliseconds() {
    hostWindow.timeAsked = true;
    return Now();
}

[[noreturn]] void WindowFailure(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    Halt(1);
}

// ---- host events -------------------------------------------------------------------------

void Emit(const HostEvent& event) {
    RecordHostEvent(event, Now());
    ApplyHostEvent(event);
}

// Window coordinates (points) to device pixels: the inverse of the picture's placement.
bool DevicePoint(int wx, int wy, int& x, int& y) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(hostWindow.handle, &winW, &winH);
    if (winW <= 0 || winH <= 0 || hostWindow.layout.width <= 0 || hostWindow.layout.height <= 0) return false;
    double ox = (wx + 0.5) * hostWindow.outW / winW, oy = (wy + 0.5) * hostWindow.outH / winH;
    x = static_cast<int>((ox - hostWindow.layout.x) * hostWindow.frameW / hostWindow.layout.width);
    y = static_cast<int>((oy - hostWindow.layout.y) * hostWindow.frameH / hostWindow.layout.height);
    if (ox < hostWindow.layout.x) x = 0;
    if (oy < hostWindow.layout.y) y = 0;
    x = std::min(std::max(x, 0), hostWindow.frameW - 1);
    y = std::min(std::max(y, 0), hostWindow.frameH - 1);
    return true;
}

// Only real moves in device pixels reach the program (and the recording).
void EmitMove(int wx, int wy) {
    HostEvent e;
    e.kind = HostEventKind::MouseMove;
    if (hostWindow.handle == nullptr || !DevicePoint(wx, wy, e.x, e.y)) return;
    if (hostWindow.moved && e.x == hostWindow.lastX && e.y == hostWindow.lastY) return;
    hostWindow.moved = true;
    hostWindow.lastX = e.x;
    hostWindow.lastY = e.y;
    Emit(e);
}

void OnMouseButton(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
    EmitMove(b.x, b.y);
    HostEvent e;
    e.kind = b.type == SDL_MOUSEBUTTONDOWN ? HostEventKind::ButtonDown : HostEventKind::ButtonUp;
    e.button = b.button == SDL_BUTTON_LEFT ? kButtonLeft : kButtonRight;
    Emit(e);
}

// Shift turns the wheel's vertical notches into horizontal ones.
void OnMouseWheel(const SDL_MouseWheelEvent& wheel) {
    const int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    HostEvent e;
    e.kind = HostEventKind::Wheel;
    e.x = wheel.x * flip;
    e.y = -wheel.y * flip;
    if ((SDL_GetModState() & KMOD_SHIFT) != 0 && e.x == 0) std::swap(e.x, e.y);
    if (e.x != 0 || e.y != 0) Emit(e);
}

// Without a window manager nobody answers SDL's request for full screen
// (SDL then takes the window for the display's size while it keeps its
// own): the window covers the display itself, and goes back to where it was.
void ToggleOwnFullscreen() {
    SDL_Window* window = hostWindow.handle;
    if (hostWindow.ownFullscreen) {
        const SDL_Rect& r = hostWindow.windowed;
        if (PlaceWindow(window, r.x, r.y, r.w, r.h)) hostWindow.ownFullscreen = false;
        return;
    }
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_GetWindowPosition(window, &hostWindow.windowed.x, &hostWindow.windowed.y);
    SDL_GetWindowSize(window, &hostWindow.windowed.w, &hostWindow.windowed.h);
    if (PlaceWindow(window, bounds.x, bounds.y, bounds.w, bounds.h)) hostWindow.ownFullscreen = true;
}

void ToggleFullscreen() {
    if (hostWindow.handle == nullptr) return;
    if (hostWindow.ownFullscreen || !WindowManagerRuns(hostWindow.handle)) {
        ToggleOwnFullscreen();
        return;
    }
    bool full = (SDL_GetWindowFlags(hostWindow.handle) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(hostWindow.handle, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// F11 and Alt+Enter belong to the window, not to the program.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode sc = key.keysym.scancode;
    if (sc == SDL_SCANCODE_F11) return true;
    return (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void OnKeyboard(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
        if (event.key.repeat == 0) ToggleFullscreen();
        return;
    }
    std::vector<uint16_t> codes;
    TranslateSdlKeyboard(event, hostWindow.keys, codes);
    for (uint16_t code : codes) {
        HostEvent e;
        e.kind = HostEventKind::Key;
        e.key = code;
        Emit(e);
    }
}

void Relayout();
void DestroyTextures();

void OnWindowEvent(const SDL_WindowEvent& we) {
    switch (we.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: Relayout(); break;
    case SDL_WINDOWEVENT_CLOSE: {
        // the close button: the program asks as ^Q does
        HostEvent e;
        e.kind = HostEventKind::Close;
        Emit(e);
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        // the window's pixels may be gone: all of the picture again
        hostWindow.uploadAll = true;
        hostWindow.changed = true;
        break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // only the session sends it (the close button is a window event): end as after SIGTERM
        RequestTermination();
        break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: OnKeyboard(event); break;
    case SDL_MOUSEMOTION: EmitMove(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: OnMouseWheel(event.wheel); break;
    case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
            RecordDroppedFile(event.drop.file, Now());
            QueueDroppedFile(event.drop.file);
            SDL_free(event.drop.file);
        }
        break;
    case SDL_RENDER_TARGETS_RESET: hostWindow.changed = true; break;
    case SDL_RENDER_DEVICE_RESET: DestroyTextures(); break;
    default: break;
    }
}

// Handles what is already queued, without asking the host again.
void DrainQueuedEvents() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) HandleEvent(event);
}

// ---- textures and layout ---------------------------------------------------------------------

void DestroyTexture(SDL_Texture*& t) {
    if (t != nullptr) SDL_DestroyTexture(t);
    t = nullptr;
}

void DestroyTextures() {
    DestroyTexture(hostWindow.frame);
    DestroyTexture(hostWindow.sharp);
    DestroyTexture(hostWindow.pointer);
    hostWindow.frameW = hostWindow.frameH = 0;
    hostWindow.uploadAll = true;
    hostWindow.changed = true;
}

SDL_Texture* MakeTexture(int access, int width, int height, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(hostWindow.renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (t == nullptr) WindowFailure("cannot create a texture");
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

// The sharp stage follows the layout: its size is the frame times the multiples.
void MakeSharpTexture() {
    DestroyTexture(hostWindow.sharp);
    if (!hostWindow.targets) return;
    SDL_ScaleMode finalFit = hostWindow.picture.integerScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    hostWindow.sharp = MakeTexture(SDL_TEXTUREACCESS_TARGET, hostWindow.frameW * hostWindow.layout.prescaleX,
                                   hostWindow.frameH * hostWindow.layout.prescaleY, finalFit);
}

void DropCanvas() {
    if (hostWindow.canvas != nullptr && hostWindow.canvas != hostWindow.surface) SDL_FreeSurface(hostWindow.canvas);
    hostWindow.canvas = nullptr;
    hostWindow.surface = nullptr;
}

// The CPU path's pixels after the window's size changed: SDL makes the
// window's surface anew; a depth other than 32 bits gets a 32-bit copy.
bool TakeWindowSurface() {
    DropCanvas();
    hostWindow.surface = SDL_GetWindowSurface(hostWindow.handle);
    if (hostWindow.surface == nullptr) return false;
    hostWindow.canvas = hostWindow.surface;
    if (hostWindow.surface->format->BytesPerPixel != 4)
        hostWindow.canvas = SDL_CreateRGBSurfaceWithFormat(0, hostWindow.surface->w, hostWindow.surface->h, 32,
                                                           SDL_PIXELFORMAT_RGB888);
    return hostWindow.canvas != nullptr;
}

void Relayout() {
    if (hostWindow.frameW == 0) return;
    if (hostWindow.presenting == Presenting::Surface) {
        if (!TakeWindowSurface()) WindowFailure("cannot draw into the window");
        hostWindow.outW = hostWindow.canvas->w;
        hostWindow.outH = hostWindow.canvas->h;
        hostWindow.layout = ComputePictureLayout(hostWindow.frameW, hostWindow.frameH, hostWindow.outW, hostWindow.outH,
                                                 hostWindow.picture, 0);
        hostWindow.uploadAll = true;
        hostWindow.changed = true;
        return;
    }
    if (hostWindow.renderer == nullptr) return;
    SDL_GetRendererOutputSize(hostWindow.renderer, &hostWindow.outW, &hostWindow.outH);
    PictureLayout old = hostWindow.layout;
    hostWindow.layout = ComputePictureLayout(hostWindow.frameW, hostWindow.frameH, hostWindow.outW, hostWindow.outH,
                                             hostWindow.picture, hostWindow.maxTexture);
    if (hostWindow.sharp == nullptr || old.prescaleX != hostWindow.layout.prescaleX ||
        old.prescaleY != hostWindow.layout.prescaleY)
        MakeSharpTexture();
    hostWindow.changed = true;
}

void MakeFrameTextures() {
    DestroyTextures();
    hostWindow.frameW = FrameWidth();
    hostWindow.frameH = FrameHeight();
    if (hostWindow.presenting == Presenting::Surface) {
        hostWindow.composed.assign(
            static_cast<std::size_t>(hostWindow.frameW) * static_cast<std::size_t>(hostWindow.frameH), 0);
    } else {
        hostWindow.frame = MakeTexture(SDL_TEXTUREACCESS_STREAMING, hostWindow.frameW, hostWindow.frameH,
                                       SDL_ScaleModeNearest);
        hostWindow.pointer = MakeTexture(SDL_TEXTUREACCESS_STREAMING, kPointerSize, kPointerSize, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(hostWindow.pointer, SDL_BLENDMODE_BLEND);
    }
    hostWindow.layout = PictureLayout{};
    Relayout();
}

// ---- the window ----------------------------------------------------------------------------

void ReadRendererInfo() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(hostWindow.renderer, &info) == 0) {
        hostWindow.maxTexture = std::min(info.max_texture_width, info.max_texture_height);
        hostWindow.targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

void ReadRefreshRate() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(hostWindow.handle);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        hostWindow.frameIntervalMs = static_cast<uint32_t>(1000 / mode.refresh_rate);
}

// HiDPI: with --scale the output, not the window's points, gets the multiple.
void MatchOutputToScale(int width, int height) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(hostWindow.renderer, &outW, &outH);
    if (hostWindow.picture.scale <= 0 || outW <= width) return;
    SDL_SetWindowSize(hostWindow.handle, width * width / outW, height * height / outH);
}

// A lost display ends the program as SIGHUP does, at once: a modified
// drawing is written as the recovery file first.
[[noreturn]] void OnDisplayLost() {
    hostWindow.displayLost = true;
    EndNowFromOutside();
}

// The accelerated renderer where a GPU draws, or where the user named a
// render driver (SDL_RENDER_DRIVER); the window's own pixels otherwise.
Presenting ChoosePresenting() {
    const std::string renderer = TakeRendererProbe(kProbeTimeoutMs);
    if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) return Presenting::Renderer;
    return RendererIsGpu(renderer) ? Presenting::Renderer : Presenting::Surface;
}

void CreateRenderer(int width, int height) {
    hostWindow.presenting = Presenting::Renderer;
    hostWindow.renderer = SDL_CreateRenderer(hostWindow.handle, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (hostWindow.renderer == nullptr) hostWindow.renderer = SDL_CreateRenderer(hostWindow.handle, -1, 0);
    if (hostWindow.renderer == nullptr) WindowFailure("cannot draw into the window");
    ReadRendererInfo();
    MatchOutputToScale(width, height);
}

void CreateWindow() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = 0, height = 0;
    FirstWindowSize(FrameWidth(), FrameHeight(), usable.w, usable.h, hostWindow.picture, width, height);
    const Presenting presenting = ChoosePresenting();
    // the window's pixels without any GL behind them
    if (presenting == Presenting::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    hostWindow.handle = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (hostWindow.handle == nullptr) WindowFailure("cannot open the window");
    WatchForLostDisplay(OnDisplayLost);
    SDL_SetWindowMinimumSize(hostWindow.handle, kMinWindowWidth, kMinWindowHeight);
    hostWindow.presenting = presenting;
    if (presenting == Presenting::Surface && !TakeWindowSurface()) {
        DropCanvas();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    }
    if (hostWindow.canvas == nullptr) CreateRenderer(width, height);
    ReadRefreshRate();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

// ---- the picture -------------------------------------------------------------------------------

// Rebuilds the ARGB table; a palette change refills the whole picture.
void UpdatePalette() {
    std::array<uint32_t, kColours> argb{};
    for (int i = 0; i < kColours; ++i) argb[static_cast<std::size_t>(i)] = 0xFF000000u | PaletteRgb(i);
    if (argb != hostWindow.argb) hostWindow.uploadAll = true;
    hostWindow.argb = argb;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{x1, y1, x2 - x1, y2 - y1};
}

PixelRect ClipToFrame(const PixelRect& r) {
    const int x1 = std::max(r.x, 0), y1 = std::max(r.y, 0);
    const int x2 = std::min(r.x + r.w, hostWindow.frameW), y2 = std::min(r.y + r.h, hostWindow.frameH);
    return x1 < x2 && y1 < y2 ? PixelRect{x1, y1, x2 - x1, y2 - y1} : PixelRect{};
}

// What the program drew since the last look joins what is still to be presented.
void CollectChanges() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const bool dirty = TakeDirtyRect(x1, y1, x2, y2);
    UpdatePalette();
    if (hostWindow.uploadAll) {
        hostWindow.pending = PixelRect{0, 0, hostWindow.frameW, hostWindow.frameH};
    } else if (dirty) {
        hostWindow.pending = Union(hostWindow.pending, ClipToFrame(PixelRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1}));
    }
    if (hostWindow.pending.w > 0) hostWindow.changed = true;
}

void UploadFrame() {
    const PixelRect rect = ClipToFrame(hostWindow.pending);
    hostWindow.pending = PixelRect{};
    hostWindow.uploadAll = false;
    if (rect.w <= 0) return;
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(hostWindow.frame, &area, &pixels, &pitch) != 0) return;
    const uint8_t* fb = FrameBuffer();
    for (int y = 0; y < rect.h; ++y) {
        const uint8_t* src = fb + static_cast<std::size_t>(rect.y + y) * static_cast<std::size_t>(hostWindow.frameW) +
                             rect.x;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < rect.w; ++x) dst[x] = hostWindow.argb[src[x] & (kColours - 1)];
    }
    SDL_UnlockTexture(hostWindow.frame);
}

bool SamePointer(const PointerState& a, const PointerState& b) {
    if (a.visible != b.visible) return false;
    if (!a.visible) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

// The frame pixels the pointer covers (empty when it is hidden).
PixelRect PointerRect(const PointerState& p) {
    if (!p.visible) return PixelRect{};
    return ClipToFrame(PixelRect{p.x - p.hotX, p.y - p.hotY, kPointerSize, kPointerSize});
}

// The pointer as the DOS driver shows it: (screen AND screen mask) XOR
// pointer mask, for each of its pixels that is not transparent.
template <typename Put>
void ForEachPointerPixel(const PointerState& p, Put put) {
    const uint8_t* fb = FrameBuffer();
    int invert = GetMaxColor();
    for (int row = 0; row < kPointerSize; ++row) {
        for (int col = 0; col < kPointerSize; ++col) {
            int fx = p.x - p.hotX + col, fy = p.y - p.hotY + row;
            if (fx < 0 || fy < 0 || fx >= hostWindow.frameW || fy >= hostWindow.frameH) continue;
            bool keep = (p.masks[row] >> (15 - col)) & 1;
            bool flip = (p.masks[16 + row] >> (15 - col)) & 1;
            if (keep && !flip) continue;  // transparent: the frame shows through
            int under = fb[static_cast<std::size_t>(fy) * static_cast<std::size_t>(hostWindow.frameW) +
                           static_cast<std::size_t>(fx)];
            put(row, col, fx, fy, ((keep ? under : 0) ^ (flip ? invert : 0)) & (kColours - 1));
        }
    }
}

void FillPointerTexture(const PointerState& p) {
    std::array<uint32_t, kPointerSize * kPointerSize> argb{};
    ForEachPointerPixel(p, [&](int row, int col, int, int, int colour) {
        argb[static_cast<std::size_t>(row * kPointerSize + col)] = hostWindow.argb[static_cast<std::size_t>(colour)];
    });
    SDL_UpdateTexture(hostWindow.pointer, nullptr, argb.data(), kPointerSize * 4);
}

void DrawPointer(const PointerState& p, int kx, int ky) {
    if (!p.visible) return;
    FillPointerTexture(p);
    SDL_Rect r{(p.x - p.hotX) * kx, (p.y - p.hotY) * ky, kPointerSize * kx, kPointerSize * ky};
    SDL_RenderCopy(hostWindow.renderer, hostWindow.pointer, nullptr, &r);
}

void PresentThroughRenderer(const PointerState& p) {
    UploadFrame();
    SDL_Rect dst{hostWindow.layout.x, hostWindow.layout.y, hostWindow.layout.width, hostWindow.layout.height};
    if (hostWindow.sharp != nullptr) {
        SDL_SetRenderTarget(hostWindow.renderer, hostWindow.sharp);
        SDL_RenderCopy(hostWindow.renderer, hostWindow.frame, nullptr, nullptr);
        DrawPointer(p, hostWindow.layout.prescaleX, hostWindow.layout.prescaleY);
        SDL_SetRenderTarget(hostWindow.renderer, nullptr);
    }
    SDL_SetRenderDrawColor(hostWindow.renderer, 0, 0, 0, 255);
    SDL_RenderClear(hostWindow.renderer);
    if (hostWindow.sharp != nullptr) {
        SDL_RenderCopy(hostWindow.renderer, hostWindow.sharp, nullptr, &dst);
    } else {
        // Without render targets: one nearest-neighbour step, pointer on top.
        SDL_RenderCopy(hostWindow.renderer, hostWindow.frame, nullptr, &dst);
        SDL_RenderSetViewport(hostWindow.renderer, &dst);
        SDL_RenderSetScale(hostWindow.renderer, static_cast<float>(dst.w) / static_cast<float>(hostWindow.frameW),
                           static_cast<float>(dst.h) / static_cast<float>(hostWindow.frameH));
        DrawPointer(p, 1, 1);
        SDL_RenderSetScale(hostWindow.renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(hostWindow.renderer, nullptr);
    }
    SDL_RenderPresent(hostWindow.renderer);
}

// The composed frame over rect: the framebuffer as it is, the pointer not yet in.
void CopyFrameIntoComposed(const PixelRect& rect) {
    const uint8_t* fb = FrameBuffer();
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(hostWindow.frameW) +
                               static_cast<std::size_t>(rect.x);
        std::memcpy(hostWindow.composed.data() + at, fb + at, static_cast<std::size_t>(rect.w));
    }
}

// The CPU path: only the changed parts of the picture are scaled into the
// window's pixels and sent: what the program drew, where the pointer was
// and where it is now.
void PresentIntoSurface(const PointerState& p) {
    SDL_Surface* canvas = hostWindow.canvas;
    const bool whole = hostWindow.uploadAll;
    std::array<PixelRect, 3> parts{hostWindow.pending, PointerRect(hostWindow.shownPointer), PointerRect(p)};
    if (whole) parts = {PixelRect{0, 0, hostWindow.frameW, hostWindow.frameH}, PixelRect{}, PixelRect{}};
    hostWindow.pending = PixelRect{};
    hostWindow.uploadAll = false;
    for (const PixelRect& part : parts)
        if (part.w > 0) CopyFrameIntoComposed(part);
    ForEachPointerPixel(p, [](int, int, int fx, int fy, int colour) {
        hostWindow.composed[static_cast<std::size_t>(fy) * static_cast<std::size_t>(hostWindow.frameW) +
                            static_cast<std::size_t>(fx)] = static_cast<uint8_t>(colour);
    });
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
    std::array<uint32_t, kColours> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const uint32_t rgb = hostWindow.argb[i];
        colours[i] = SDL_MapRGB(canvas->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                static_cast<Uint8>(rgb));
    }
    OutputPixels out{static_cast<uint32_t*>(canvas->pixels), canvas->pitch / 4, canvas->w, canvas->h};
    std::array<SDL_Rect, 3> sent{};
    int count = 0;
    if (whole) FillOutsidePicture(hostWindow.layout, SDL_MapRGB(canvas->format, 0, 0, 0), out);
    for (const PixelRect& part : parts) {
        if (part.w <= 0) continue;
        const PixelRect r = ScaleFrameRect(hostWindow.composed.data(), hostWindow.frameW, hostWindow.frameH, colours,
                                           hostWindow.layout, part, out);
        if (r.w > 0) sent[static_cast<std::size_t>(count++)] = SDL_Rect{r.x, r.y, r.w, r.h};
    }
    if (whole) sent[0] = SDL_Rect{0, 0, canvas->w, canvas->h}, count = 1;
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    if (canvas != hostWindow.surface)
        for (int i = 0; i < count; ++i)
            SDL_BlitSurface(canvas, &sent[static_cast<std::size_t>(i)], hostWindow.surface,
                            &sent[static_cast<std::size_t>(i)]);
    if (count > 0) SDL_UpdateWindowSurfaceRects(hostWindow.handle, sent.data(), count);
}

void Present(const PointerState& p) {
    if (hostWindow.presenting == Presenting::Surface)
        PresentIntoSurface(p);
    else
        PresentThroughRenderer(p);
    hostWindow.shownPointer = p;
    hostWindow.changed = false;
    hostWindow.lastPresentMs = Now();
}

// Brings the window up to date: opens it with graphics, follows mode
// changes, and presents what changed at most once a display refresh.
void Refresh(bool now) {
    if (hostWindow.displayLost) return;
    if (!GraphActive() || FrameBuffer() == nullptr) {
        if (hostWindow.handle != nullptr && !hostWindow.hidden) SDL_HideWindow(hostWindow.handle);
        hostWindow.hidden = hostWindow.handle != nullptr;
        return;
    }
    if (hostWindow.handle == nullptr) CreateWindow();
    if (hostWindow.hidden) {
        SDL_ShowWindow(hostWindow.handle);
        hostWindow.hidden = false;
        hostWindow.changed = true;
    }
    if (hostWindow.frameW != FrameWidth() || hostWindow.frameH != FrameHeight() ||
        (hostWindow.presenting == Presenting::Renderer && hostWindow.frame == nullptr))
        MakeFrameTextures();
    CollectChanges();
    PointerState p = CurrentPointer();
    if (!SamePointer(p, hostWindow.shownPointer)) hostWindow.changed = true;
    if (hostWindow.changed && (now || Now() - hostWindow.lastPresentMs >= hostWindow.frameIntervalMs)) Present(p);
}

// ---- the backend's functions --------------------------------------------------------------------

TimeOfDay WindowTimeOfDay();

// How long a poll may wait for a host event: not at all while input waits
// to be read; until a picture still to be presented is due; a little while
// the program is still at work after input (its next polls, and half a second) or watches the
// time (a double-click time); otherwise, once polls keep finding nothing,
// until the clock's next minute: the program has nothing to do before an
// event or the clock comes.
int IdleWait() {
    constexpr int kBusyPolls = 2;  // a pass of the main loop polls the mouse and the keyboard
    if (HostInputWaiting()) {
        hostWindow.emptyPolls = 0;
        hostWindow.lastInputMs = Now();
        return 0;
    }
    if (hostWindow.changed) {
        const uint32_t since = Now() - hostWindow.lastPresentMs;
        return since >= hostWindow.frameIntervalMs ? 1 : static_cast<int>(hostWindow.frameIntervalMs - since);
    }
    // mended: a pass reads the pointer many more times than twice after a
    // press (the tool's first read of the anchor, the main loop's second look);
    // waiting for the next host event there took the anchor from the first move
    // and swallowed the next press
    if (hostWindow.timeAsked || ++hostWindow.emptyPolls <= kBusyPolls ||
        Now() - hostWindow.lastInputMs < kBusyAfterInputMs)
        return static_cast<int>(kTimedWaitMs);
    const TimeOfDay t = WindowTimeOfDay();
    return (59 - t.second) * 1000 + (100 - t.hundredths) * 10 + kClockSlackMs;
}

// Presents what the program drew, then takes the host's events, waiting for
// the first as IdleWait says. A host event (or a signal) ends any wait at
// once, so a long wait costs no reaction time.
void WindowPoll() {
    if (hostWindow.displayLost) return;
    Refresh(false);
    const int wait = IdleWait();
    hostWindow.timeAsked = false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait) != 1) return;
    hostWindow.emptyPolls = 0;
    hostWindow.lastInputMs = Now();
    HandleEvent(event);
    DrainQueuedEvents();
}

// From the signals' helper thread: ends the main thread's wait.
void WakeFromSignal() {
    if (hostWindow.wakeEvent == 0) return;
    SDL_Event event{};
    event.type = hostWindow.wakeEvent;
    SDL_PushEvent(&event);
}

void WindowDelay(unsigned ms) {
    Refresh(true);
    SDL_Delay(ms);
}

TimeOfDay WindowTimeOfDay() {
    auto now = std::chrono::system_clock::now();
    time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    struct tm local {};
    localtime_r(&seconds, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

void WindowShutdown() {
    StopRecording();
    if (hostWindow.displayLost) return;  // the window went with its server
    DestroyTextures();
    DropCanvas();
    if (hostWindow.renderer != nullptr) SDL_DestroyRenderer(hostWindow.renderer);
    if (hostWindow.handle != nullptr) SDL_DestroyWindow(hostWindow.handle);
    hostWindow.renderer = nullptr;
    hostWindow.handle = nullptr;
    SDL_Quit();
}

}  // namespace

const VideoBackend kWindowBackend{WindowPoll,      WindowDelay,    WindowMilliseconds,
                                  WindowTimeOfDay, WindowShutdown, nullptr};

bool OpenWindowBackend(const PlatformOptions& options, std::string& error) {
    hostWindow = WindowState{};
    hostWindow.start = std::chrono::steady_clock::now();
    hostWindow.picture.scale = options.scale;
    hostWindow.picture.integerScale = options.integerScale;
    hostWindow.picture.aspect = options.aspect;
    // The close button is a window event of its own; SDL_QUIT then comes
    // only from the session. The program handles its signals itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // before SDL starts here: the child must not share our display connection
    StartRendererProbe();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    const Uint32 wake = SDL_RegisterEvents(1);
    hostWindow.wakeEvent = wake == static_cast<Uint32>(-1) ? 0 : wake;
    WatchTerminationSignals(WakeFromSignal);
    if (!options.recordPath.empty()) {
        char comment[160];
        std::snprintf(comment, sizeof comment,
                      "MERODA session recorded with --adapter %d; replay: meroda --headless --script FILE",
                      options.adapter);
        if (!StartRecording(options.recordPath, comment, error)) {
            SDL_Quit();
            return false;
        }
    }
    return true;
}

}  // namespace platform
