// The web backend (emscripten): the framebuffer into the page's canvas, the page's events in, the clock, waits that yield.
#include <emscripten.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/host_files.h"
#include "platform/input_host.h"
#include "platform/keyboard_dom.h"
#include "platform/video.h"

// ---- the page's side (web/page.js keeps the canvas, the event queue and the storage) --------

// clang-format off
EM_JS(void, WebShowFrame, (int width, int height), { Module.page.showFrame(width, height); });
EM_JS(void, WebHideFrame, (), { Module.page.hideFrame(); });
EM_JS(void, WebPutPixels, (const void* rgba, int width, int height, int x, int y, int w, int h), {
    Module.page.putPixels(HEAPU8, rgba, width, height, x, y, w, h);
});
EM_JS(void, WebShowPointer, (int visible, int x, int y, const void* rgba), {
    Module.page.showPointer(visible, x, y, HEAPU8, rgba);
});
EM_JS(int, WebTakeEvent, (int* fields, char* text, int textSize), {
    return Module.page.takeEvent(HEAP32, fields >> 2, text, textSize);
});
EM_ASYNC_JS(void, WebWait, (int ms), { await Module.page.wait(ms); });
EM_JS(void, WebStoreHome, (), { Module.page.storeHome(); });
EM_JS(int, WebFixedClock, (), { return Module.page.fixedClock ? 1 : 0; });
EM_JS(void, WebEnded, (), { Module.page.ended(); });
// clang-format on

namespace platform {
namespace {

constexpr uint32_t kTimedWaitMs = 4;         // a poll of a loop that watches the time waits this long for an event
constexpr int kClockSlackMs = 20;            // an idle wait ends this long after the clock's next minute
constexpr uint32_t kBusyAfterInputMs = 500;  // the program is taken as at work this long after input
constexpr uint32_t kFrameIntervalMs = 16;    // presented at most this often (the page's refresh)
constexpr int kPointerSize = 16;
constexpr int kColours = 16;
constexpr int kEventTextSize = 1024;

// Virtual time of day with the page's fixed clock: 10:00:00.00 at the start, as headless.
constexpr uint64_t kStartOfDayMs = 10ull * 3600 * 1000;

// What the page queues (web/page.js uses the same numbers).
enum WebEventKind : int {
    kWebNone = 0,
    kWebMove = 1,  // fields: x, y in device pixels
    kWebDown = 2,  // fields: button (0 left, 1 right)
    kWebUp = 3,
    kWebKey = 4,    // fields: modifier bits; text: code, a newline, key
    kWebWheel = 5,  // fields: x, y notches
    kWebDrop = 6,   // text: the host path of the file the page stored
};

constexpr int kModShift = 1, kModCtrl = 2, kModAlt = 4, kModAltGraph = 8;

struct WebPage {
    double start = 0;                                          // emscripten_get_now() at the start
    bool fixedClock = false;                                   // the page's URL asked for the virtual time of day
    int frameW = 0, frameH = 0;                                // the canvas's size in device pixels
    std::vector<uint32_t> rgba;                                // the framebuffer as the canvas takes it
    std::array<uint32_t, kColours> colours{};                  // palette as RGBA (little-endian words)
    bool uploadAll = true;                                     // the whole canvas must be refilled
    int dirtyX1 = 0, dirtyY1 = 0, dirtyX2 = -1, dirtyY2 = -1;  // converted, not yet put into the canvas
    bool changed = true;                                       // something new to present
    bool shown = false;                                        // the canvas shows a frame
    PointerState shownPointer{};                               // the pointer as last presented
    uint32_t lastPresentMs = 0;
    bool timeAsked = false;     // the program read Milliseconds since the last poll
    int emptyPolls = 0;         // polls in a row that found no event and no input to read
    uint32_t lastInputMs = 0;   // when an event or input to read was last found
    unsigned storedWrites = 0;  // HostWriteCount() when the home was last stored
};

WebPage page;

uint32_t Now() { return static_cast<uint32_t>(emscripten_get_now() - page.start); }

uint32_t WebMilliseconds() {
    page.timeAsked = true;
    return Now();
}

// ---- the picture ---------------------------------------------------------------------------

uint32_t RgbaOf(uint32_t rgb) { return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

void UpdatePalette() {
    std::array<uint32_t, kColours> colours{};
    for (int i = 0; i < kColours; ++i) colours[static_cast<std::size_t>(i)] = RgbaOf(PaletteRgb(i));
    if (colours != page.colours) page.uploadAll = true;
    page.colours = colours;
}

void AddDirty(int x1, int y1, int x2, int y2) {
    if (page.dirtyX2 < page.dirtyX1) {
        page.dirtyX1 = x1, page.dirtyY1 = y1, page.dirtyX2 = x2, page.dirtyY2 = y2;
        return;
    }
    page.dirtyX1 = std::min(page.dirtyX1, x1);
    page.dirtyY1 = std::min(page.dirtyY1, y1);
    page.dirtyX2 = std::max(page.dirtyX2, x2);
    page.dirtyY2 = std::max(page.dirtyY2, y2);
}

// Converts what the program drew since the last look through the palette.
void ConvertFrame() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool dirty = TakeDirtyRect(x1, y1, x2, y2);
    UpdatePalette();
    if (page.uploadAll) {
        x1 = y1 = 0;
        x2 = page.frameW - 1;
        y2 = page.frameH - 1;
    } else if (!dirty) {
        return;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, page.frameW - 1);
    y2 = std::min(y2, page.frameH - 1);
    if (x1 > x2 || y1 > y2) return;
    const uint8_t* fb = FrameBuffer();
    const auto width = static_cast<std::size_t>(page.frameW);
    for (int y = y1; y <= y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = x1; x <= x2; ++x)
            page.rgba[row + static_cast<std::size_t>(x)] =
                page.colours[fb[row + static_cast<std::size_t>(x)] & (kColours - 1)];
    }
    AddDirty(x1, y1, x2, y2);
    page.uploadAll = false;
    page.changed = true;
}

bool SamePointer(const PointerState& a, const PointerState& b) {
    if (a.visible != b.visible) return false;
    if (!a.visible) return true;
    return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
           std::memcmp(a.masks, b.masks, sizeof a.masks) == 0;
}

// The pointer as the DOS driver shows it: (screen AND screen mask) XOR pointer mask;
// transparent where the screen shows through.
void ShowPointer(const PointerState& p) {
    std::array<uint32_t, kPointerSize * kPointerSize> rgba{};
    const uint8_t* fb = FrameBuffer();
    const int invert = GetMaxColor();
    for (int row = 0; p.visible && row < kPointerSize; ++row) {
        for (int col = 0; col < kPointerSize; ++col) {
            const int fx = p.x - p.hotX + col, fy = p.y - p.hotY + row;
            if (fx < 0 || fy < 0 || fx >= page.frameW || fy >= page.frameH) continue;
            const bool keep = (p.masks[row] >> (15 - col)) & 1;
            const bool flip = (p.masks[16 + row] >> (15 - col)) & 1;
            if (keep && !flip) continue;
            const int under =
                fb[static_cast<std::size_t>(fy) * static_cast<std::size_t>(page.frameW) + static_cast<std::size_t>(fx)];
            const int colour = ((keep ? under : 0) ^ (flip ? invert : 0)) & (kColours - 1);
            rgba[static_cast<std::size_t>(row * kPointerSize + col)] = page.colours[static_cast<std::size_t>(colour)];
        }
    }
    WebShowPointer(p.visible ? 1 : 0, p.x - p.hotX, p.y - p.hotY, rgba.data());
}

void Present(const PointerState& p) {
    if (page.dirtyX2 >= page.dirtyX1) {
        WebPutPixels(page.rgba.data(), page.frameW, page.frameH, page.dirtyX1, page.dirtyY1,
                     page.dirtyX2 - page.dirtyX1 + 1, page.dirtyY2 - page.dirtyY1 + 1);
        page.dirtyX1 = 0, page.dirtyY1 = 0, page.dirtyX2 = -1, page.dirtyY2 = -1;
    }
    if (!SamePointer(p, page.shownPointer) || page.changed) ShowPointer(p);
    page.shownPointer = p;
    page.changed = false;
    page.lastPresentMs = Now();
}

// Brings the canvas up to date: shows it with graphics, follows mode
// changes, converts what changed and presents at most once a frame interval.
void Refresh(bool now) {
    if (!GraphActive() || FrameBuffer() == nullptr) {
        if (page.shown) WebHideFrame();
        page.shown = false;
        return;
    }
    if (!page.shown || page.frameW != FrameWidth() || page.frameH != FrameHeight()) {
        page.frameW = FrameWidth();
        page.frameH = FrameHeight();
        page.rgba.assign(static_cast<std::size_t>(page.frameW) * static_cast<std::size_t>(page.frameH), 0);
        page.uploadAll = true;
        page.shown = true;
        page.shownPointer = PointerState{};
        WebShowFrame(page.frameW, page.frameH);
    }
    ConvertFrame();
    const PointerState p = CurrentPointer();
    if (!SamePointer(p, page.shownPointer)) page.changed = true;
    if (page.changed && (now || Now() - page.lastPresentMs >= kFrameIntervalMs)) Present(p);
}

// The home lives in the browser's storage: every change is copied there at the next poll.
void StoreHomeIfChanged() {
    const unsigned writes = detail::HostWriteCount();
    if (writes == page.storedWrites) return;
    page.storedWrites = writes;
    WebStoreHome();
}

// ---- the page's events ----------------------------------------------------------------------

void Emit(HostEventKind kind, int x, int y, int button, uint16_t key) {
    HostEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.key = key;
    ApplyHostEvent(e);
}

void EmitKeys(int mods, const std::string& text) {
    const std::size_t cut = text.find('\n');
    if (cut == std::string::npos) return;
    DomKeyEvent key;
    key.code = text.substr(0, cut);
    key.key = text.substr(cut + 1);
    key.shift = (mods & kModShift) != 0;
    key.ctrl = (mods & kModCtrl) != 0;
    key.alt = (mods & kModAlt) != 0;
    key.altGraph = (mods & kModAltGraph) != 0;
    std::vector<uint16_t> codes;
    TranslateDomKeyDown(key, codes);
    for (uint16_t code : codes) Emit(HostEventKind::Key, 0, 0, 0, code);
}

// Hands every queued event of the page to the driver; false when there was none.
bool TakeEvents() {
    bool any = false;
    std::array<int, 4> fields{};
    std::array<char, kEventTextSize> text{};
    for (;;) {
        const int kind = WebTakeEvent(fields.data(), text.data(), kEventTextSize);
        if (kind == kWebNone) return any;
        any = true;
        switch (kind) {
        case kWebMove: Emit(HostEventKind::MouseMove, fields[0], fields[1], 0, 0); break;
        case kWebDown:
        case kWebUp:
            Emit(kind == kWebDown ? HostEventKind::ButtonDown : HostEventKind::ButtonUp, 0, 0,
                 fields[2] == 1 ? kButtonRight : kButtonLeft, 0);
            break;
        case kWebKey: EmitKeys(fields[3], text.data()); break;
        case kWebWheel: Emit(HostEventKind::Wheel, fields[0], fields[1], 0, 0); break;
        case kWebDrop: QueueDroppedFile(text.data()); break;
        default: break;
        }
    }
}

// ---- the backend's functions -----------------------------------------------------------------

TimeOfDay WebTimeOfDay();

// How long a poll may wait for an event, as the window does: not at all
// while input waits; until a picture still to be presented is due; a little
// while the program is at work after input or watches the time; otherwise
// until the clock's next minute (an event of the page ends the wait at once).
int IdleWait() {
    constexpr int kBusyPolls = 2;  // a pass of the main loop polls the mouse and the keyboard
    if (HostInputWaiting()) {
        page.emptyPolls = 0;
        page.lastInputMs = Now();
        return 0;
    }
    if (page.changed) {
        const uint32_t since = Now() - page.lastPresentMs;
        return since >= kFrameIntervalMs ? 1 : static_cast<int>(kFrameIntervalMs - since);
    }
    if (page.timeAsked || ++page.emptyPolls <= kBusyPolls || Now() - page.lastInputMs < kBusyAfterInputMs)
        return static_cast<int>(kTimedWaitMs);
    const TimeOfDay t = WebTimeOfDay();
    return (59 - t.second) * 1000 + (100 - t.hundredths) * 10 + kClockSlackMs;
}

// Presents what the program drew, stores the home after a change, then takes
// the page's events; when there are none it waits as IdleWait says, giving
// the browser its turn (Asyncify), so an idle program costs no time.
void WebPoll() {
    Refresh(false);
    StoreHomeIfChanged();
    if (TakeEvents()) {
        page.emptyPolls = 0;
        page.lastInputMs = Now();
        return;
    }
    const int wait = IdleWait();
    page.timeAsked = false;
    if (wait <= 0) return;
    WebWait(wait);
    if (TakeEvents()) {
        page.emptyPolls = 0;
        page.lastInputMs = Now();
    }
}

void WebDelay(unsigned ms) {
    Refresh(true);
    StoreHomeIfChanged();
    emscripten_sleep(ms);
}

TimeOfDay WebTimeOfDay() {
    if (page.fixedClock) {
        const uint64_t ms = (kStartOfDayMs + Now()) % (24ull * 3600 * 1000);
        return TimeOfDay{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                         static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
    }
    auto now = std::chrono::system_clock::now();
    time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    struct tm local {};
    localtime_r(&seconds, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

void WebShutdown() {
    StoreHomeIfChanged();
    WebEnded();
}

}  // namespace

const VideoBackend kWebBackend{WebPoll, WebDelay, WebMilliseconds, WebTimeOfDay, WebShutdown, nullptr};

bool OpenWebBackend(std::string&) {
    page = WebPage{};
    page.start = emscripten_get_now();
    page.fixedClock = WebFixedClock() != 0;
    page.storedWrites = detail::HostWriteCount() + 1;  // the first poll stores the home as the start filled it
    return true;
}

}  // namespace platform
