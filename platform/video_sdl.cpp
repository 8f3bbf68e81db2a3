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

namespace platform {
namespace {

constexpr const char* kTitle = "MERODA";
constexpr Uint32 kTimedWaitMs = 4;       // a poll of a loop that watches the time waits this long for an event
constexpr int kClockSlackMs = 20;        // an idle wait ends this long after the clock's next minute
constexpr uint32_t kBusyAfterInputMs = 500;  // the program is taken as at work this long after input
constexpr int kDefaultRefreshHz = 60;    // when the display does not say
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kPointerSize = 16;
constexpr int kColours = 16;

struct Window {
    PictureOptions picture;               // --scale, --integer-scale, --aspect
    std::chrono::steady_clock::time_point start;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;         // the framebuffer in ARGB, frame size
    SDL_Texture* sharp = nullptr;         // frame and pointer at integer multiples (render target)
    SDL_Texture* pointer = nullptr;       // the 16x16 pointer as it looks over the screen now
    int frameW = 0, frameH = 0;           // size of the frame texture
    int maxTexture = 0;                   // renderer's limit (0 = none known)
    bool targets = false;                 // the renderer draws into textures
    int outW = 0, outH = 0;               // renderer output size (pixels, HiDPI aware)
    PictureLayout layout;
    std::array<uint32_t, kColours> argb{};  // palette as ARGB
    bool uploadAll = true;                // the whole frame texture must be refilled
    bool changed = true;                  // something new to present
    PointerState shownPointer{};          // the pointer as last presented
    uint32_t lastPresentMs = 0;
    uint32_t frameIntervalMs = 1000 / kDefaultRefreshHz;
    bool hidden = false;                  // graphics are off: the window is hidden
    SdlKeyState keys;                     // keyboard translation state
    bool timeAsked = false;               // the program read Milliseconds since the last poll
    int emptyPolls = 0;                   // polls in a row that found no host event and no input to read
    uint32_t lastInputMs = 0;             // when a host event or input to read was last found
    Uint32 wakeEvent = 0;                 // the event type that ends a wait after a signal (0: none)
    bool moved = false;                   // a move has reached the program
    int lastX = 0, lastY = 0;             // its device position
};

Window w;

uint32_t Now() {
    auto elapsed = std::chrono::steady_clock::now() - w.start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// The program's clock: a loop that reads it waits for time, not only for input.
uint32_t WindowMilliseconds() {
    w.timeAsked = true;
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
    SDL_GetWindowSize(w.window, &winW, &winH);
    if (winW <= 0 || winH <= 0 || w.layout.width <= 0 || w.layout.height <= 0) return false;
    double ox = (wx + 0.5) * w.outW / winW, oy = (wy + 0.5) * w.outH / winH;
    x = static_cast<int>((ox - w.layout.x) * w.frameW / w.layout.width);
    y = static_cast<int>((oy - w.layout.y) * w.frameH / w.layout.height);
    if (ox < w.layout.x) x = 0;
    if (oy < w.layout.y) y = 0;
    x = std::min(std::max(x, 0), w.frameW - 1);
    y = std::min(std::max(y, 0), w.frameH - 1);
    return true;
}

// Only real moves in device pixels reach the program (and the recording).
void EmitMove(int wx, int wy) {
    HostEvent e;
    e.kind = HostEventKind::MouseMove;
    if (w.window == nullptr || !DevicePoint(wx, wy, e.x, e.y)) return;
    if (w.moved && e.x == w.lastX && e.y == w.lastY) return;
    w.moved = true;
    w.lastX = e.x;
    w.lastY = e.y;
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

void ToggleFullscreen() {
    if (w.window == nullptr) return;
    bool full = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
    TranslateSdlKeyboard(event, w.keys, codes);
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
    case SDL_WINDOWEVENT_RESIZED:
        Relayout();
        break;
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
        w.changed = true;
        break;
    default:
        break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // only the session sends it (the close button is a window event): end as after SIGTERM
        RequestTermination();
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        OnKeyboard(event);
        break;
    case SDL_MOUSEMOTION:
        EmitMove(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        OnMouseWheel(event.wheel);
        break;
    case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
            RecordDroppedFile(event.drop.file, Now());
            QueueDroppedFile(event.drop.file);
            SDL_free(event.drop.file);
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
        w.changed = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        DestroyTextures();
        break;
    default:
        break;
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
    DestroyTexture(w.frame);
    DestroyTexture(w.sharp);
    DestroyTexture(w.pointer);
    w.frameW = w.frameH = 0;
    w.uploadAll = true;
    w.changed = true;
}

SDL_Texture* MakeTexture(int access, int width, int height, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (t == nullptr) WindowFailure("cannot create a texture");
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

// The sharp stage follows the layout: its size is the frame times the multiples.
void MakeSharpTexture() {
    DestroyTexture(w.sharp);
    if (!w.targets) return;
    SDL_ScaleMode finalFit = w.picture.integerScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    w.sharp = MakeTexture(SDL_TEXTUREACCESS_TARGET, w.frameW * w.layout.prescaleX, w.frameH * w.layout.prescaleY,
                          finalFit);
}

void Relayout() {
    if (w.renderer == nullptr || w.frameW == 0) return;
    SDL_GetRendererOutputSize(w.renderer, &w.outW, &w.outH);
    PictureLayout old = w.layout;
    w.layout = ComputePictureLayout(w.frameW, w.frameH, w.outW, w.outH, w.picture, w.maxTexture);
    if (w.sharp == nullptr || old.prescaleX != w.layout.prescaleX || old.prescaleY != w.layout.prescaleY)
        MakeSharpTexture();
    w.changed = true;
}

void MakeFrameTextures() {
    DestroyTextures();
    w.frameW = FrameWidth();
    w.frameH = FrameHeight();
    w.frame = MakeTexture(SDL_TEXTUREACCESS_STREAMING, w.frameW, w.frameH, SDL_ScaleModeNearest);
    w.pointer = MakeTexture(SDL_TEXTUREACCESS_STREAMING, kPointerSize, kPointerSize, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(w.pointer, SDL_BLENDMODE_BLEND);
    w.layout = PictureLayout{};
    Relayout();
}

// ---- the window ----------------------------------------------------------------------------

void ReadRendererInfo() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w.renderer, &info) == 0) {
        w.maxTexture = std::min(info.max_texture_width, info.max_texture_height);
        w.targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(w.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        w.frameIntervalMs = static_cast<uint32_t>(1000 / mode.refresh_rate);
}

// HiDPI: with --scale the output, not the window's points, gets the multiple.
void MatchOutputToScale(int width, int height) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
    if (w.picture.scale <= 0 || outW <= width) return;
    SDL_SetWindowSize(w.window, width * width / outW, height * height / outH);
}

void CreateWindow() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = 0, height = 0;
    FirstWindowSize(FrameWidth(), FrameHeight(), usable.w, usable.h, w.picture, width, height);
    w.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w.window == nullptr) WindowFailure("cannot open the window");
    SDL_SetWindowMinimumSize(w.window, kMinWindowWidth, kMinWindowHeight);
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (w.renderer == nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (w.renderer == nullptr) WindowFailure("cannot draw into the window");
    ReadRendererInfo();
    MatchOutputToScale(width, height);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

// ---- the picture -------------------------------------------------------------------------------

// Rebuilds the ARGB table; a palette change refills the whole texture.
void UpdatePalette() {
    std::array<uint32_t, kColours> argb{};
    for (int i = 0; i < kColours; ++i) argb[static_cast<std::size_t>(i)] = 0xFF000000u | PaletteRgb(i);
    if (argb != w.argb) w.uploadAll = true;
    w.argb = argb;
}

void UploadFrame() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool dirty = TakeDirtyRect(x1, y1, x2, y2);
    UpdatePalette();
    if (w.uploadAll) {
        x1 = y1 = 0;
        x2 = w.frameW - 1;
        y2 = w.frameH - 1;
    } else if (!dirty) {
        return;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, w.frameW - 1);
    y2 = std::min(y2, w.frameH - 1);
    if (x1 > x2 || y1 > y2) return;
    SDL_Rect rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.frame, &rect, &pixels, &pitch) != 0) return;
    const uint8_t* fb = FrameBuffer();
    for (int y = 0; y < rect.h; ++y) {
        const uint8_t* src = fb + static_cast<std::size_t>(y1 + y) * static_cast<std::size_t>(w.frameW) + x1;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < rect.w; ++x) dst[x] = w.argb[src[x] & (kColours - 1)];
    }
    SDL_UnlockTexture(w.frame);
    w.uploadAll = false;
    w.changed = true;
}

bool SamePointer(const PointerState& a, const PointerState& b) {
    if (a.visible != b.visible) return false;
    if (!a.visible) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

// The pointer as the DOS driver shows it: (screen AND screen mask) XOR pointer mask.
void FillPointerTexture(const PointerState& p) {
    std::array<uint32_t, kPointerSize * kPointerSize> argb{};
    const uint8_t* fb = FrameBuffer();
    int invert = GetMaxColor();
    for (int row = 0; row < kPointerSize; ++row) {
        for (int col = 0; col < kPointerSize; ++col) {
            int fx = p.x - p.hotX + col, fy = p.y - p.hotY + row;
            if (fx < 0 || fy < 0 || fx >= w.frameW || fy >= w.frameH) continue;
            bool keep = (p.masks[row] >> (15 - col)) & 1;
            bool flip = (p.masks[16 + row] >> (15 - col)) & 1;
            if (keep && !flip) continue;  // transparent: the frame shows through
            int under = fb[static_cast<std::size_t>(fy) * static_cast<std::size_t>(w.frameW) + static_cast<std::size_t>(fx)];
            int colour = ((keep ? under : 0) ^ (flip ? invert : 0)) & (kColours - 1);
            argb[static_cast<std::size_t>(row * kPointerSize + col)] = w.argb[static_cast<std::size_t>(colour)];
        }
    }
    SDL_UpdateTexture(w.pointer, nullptr, argb.data(), kPointerSize * 4);
}

void DrawPointer(const PointerState& p, int kx, int ky) {
    if (!p.visible) return;
    FillPointerTexture(p);
    SDL_Rect r{(p.x - p.hotX) * kx, (p.y - p.hotY) * ky, kPointerSize * kx, kPointerSize * ky};
    SDL_RenderCopy(w.renderer, w.pointer, nullptr, &r);
}

void Present(const PointerState& p) {
    SDL_Rect dst{w.layout.x, w.layout.y, w.layout.width, w.layout.height};
    if (w.sharp != nullptr) {
        SDL_SetRenderTarget(w.renderer, w.sharp);
        SDL_RenderCopy(w.renderer, w.frame, nullptr, nullptr);
        DrawPointer(p, w.layout.prescaleX, w.layout.prescaleY);
        SDL_SetRenderTarget(w.renderer, nullptr);
    }
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (w.sharp != nullptr) {
        SDL_RenderCopy(w.renderer, w.sharp, nullptr, &dst);
    } else {
        // Without render targets: one nearest-neighbour step, pointer on top.
        SDL_RenderCopy(w.renderer, w.frame, nullptr, &dst);
        SDL_RenderSetViewport(w.renderer, &dst);
        SDL_RenderSetScale(w.renderer, static_cast<float>(dst.w) / static_cast<float>(w.frameW),
                           static_cast<float>(dst.h) / static_cast<float>(w.frameH));
        DrawPointer(p, 1, 1);
        SDL_RenderSetScale(w.renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(w.renderer, nullptr);
    }
    SDL_RenderPresent(w.renderer);
    w.shownPointer = p;
    w.changed = false;
    w.lastPresentMs = Now();
}

// Brings the window up to date: opens it with graphics, follows mode
// changes, uploads what changed and presents at most once a display refresh.
void Refresh(bool now) {
    if (!GraphActive() || FrameBuffer() == nullptr) {
        if (w.window != nullptr && !w.hidden) SDL_HideWindow(w.window);
        w.hidden = w.window != nullptr;
        return;
    }
    if (w.window == nullptr) CreateWindow();
    if (w.hidden) {
        SDL_ShowWindow(w.window);
        w.hidden = false;
        w.changed = true;
    }
    if (w.frame == nullptr || w.frameW != FrameWidth() || w.frameH != FrameHeight()) MakeFrameTextures();
    UploadFrame();
    PointerState p = CurrentPointer();
    if (!SamePointer(p, w.shownPointer)) w.changed = true;
    if (w.changed && (now || Now() - w.lastPresentMs >= w.frameIntervalMs)) Present(p);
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
        w.emptyPolls = 0;
        w.lastInputMs = Now();
        return 0;
    }
    if (w.changed) {
        const uint32_t since = Now() - w.lastPresentMs;
        return since >= w.frameIntervalMs ? 1 : static_cast<int>(w.frameIntervalMs - since);
    }
    // mended: a pass reads the pointer many more times than twice after a
    // press (the tool's first read of the anchor, the main loop's second look);
    // waiting for the next host event there took the anchor from the first move
    // and swallowed the next press
    if (w.timeAsked || ++w.emptyPolls <= kBusyPolls || Now() - w.lastInputMs < kBusyAfterInputMs)
        return static_cast<int>(kTimedWaitMs);
    const TimeOfDay t = WindowTimeOfDay();
    return (59 - t.second) * 1000 + (100 - t.hundredths) * 10 + kClockSlackMs;
}

// Presents what the program drew, then takes the host's events, waiting for
// the first as IdleWait says. A host event (or a signal) ends any wait at
// once, so a long wait costs no reaction time.
void WindowPoll() {
    Refresh(false);
    const int wait = IdleWait();
    w.timeAsked = false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait) != 1) return;
    w.emptyPolls = 0;
    w.lastInputMs = Now();
    HandleEvent(event);
    DrainQueuedEvents();
}

// From the signals' helper thread: ends the main thread's wait.
void WakeFromSignal() {
    if (w.wakeEvent == 0) return;
    SDL_Event event{};
    event.type = w.wakeEvent;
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
    DestroyTextures();
    if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    w.renderer = nullptr;
    w.window = nullptr;
    SDL_Quit();
}

}  // namespace

const VideoBackend kWindowBackend{WindowPoll, WindowDelay, WindowMilliseconds, WindowTimeOfDay, WindowShutdown, nullptr};

bool OpenWindowBackend(const PlatformOptions& options, std::string& error) {
    w = Window{};
    w.start = std::chrono::steady_clock::now();
    w.picture.scale = options.scale;
    w.picture.integerScale = options.integerScale;
    w.picture.aspect = options.aspect;
    // The close button is a window event of its own; SDL_QUIT then comes
    // only from the session. The program handles its signals itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    const Uint32 wake = SDL_RegisterEvents(1);
    w.wakeEvent = wake == static_cast<Uint32>(-1) ? 0 : wake;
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
