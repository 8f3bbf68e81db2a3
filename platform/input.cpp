// The mouse driver, the keyboard buffer and the clock over host events; every read is a poll of the backend.
#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "platform/graph.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "platform/system.h"
#include "platform/video.h"

namespace platform {
namespace {

// ---- the driver's arrow -----------------------------------------------------------

// '#' black, 'o' white, '.' the screen shows through.
constexpr auto kArrowArt = std::to_array<const char*>({
    "#...............",
    "##..............",
    "#o#.............",
    "#oo#............",
    "#ooo#...........",
    "#oooo#..........",
    "#ooooo#.........",
    "#oooooo#........",
    "#ooooooo#.......",
    "#oooooooo#......",
    "#oooo#####......",
    "#oo#oo#.........",
    "#o#.#oo#........",
    "##..#oo#........",
    ".....#oo#.......",
    "......##........",
});
static_assert(kArrowArt.size() == 16);

constexpr std::array<uint16_t, 32> kArrowMasks = [] {
    std::array<uint16_t, 32> m{};
    for (std::size_t row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            auto bit = static_cast<uint16_t>(0x8000u >> col);
            char c = kArrowArt[row][col];
            if (c == '.') m[row] |= bit;       // screen mask: keep the screen
            if (c == 'o') m[16 + row] |= bit;  // pointer mask: invert to white
        }
    }
    return m;
}();

// ---- state ------------------------------------------------------------------------

constexpr int kTextScreenWidth = 640;  // the driver's virtual screen outside graphics
constexpr int kTextScreenHeight = 200;
constexpr std::size_t kKeyBufferSize = 16;

struct MouseDriver {
    bool present = true;                     // a driver answers
    int showCounter = -1;                    // the pointer shows while >= 0
    int x = kTextScreenWidth / 2;            // pointer, always inside the ranges
    int y = kTextScreenHeight / 2;
    int minX = 0, maxX = kTextScreenWidth - 1;   // ranges, inclusive
    int minY = 0, maxY = kTextScreenHeight - 1;
    int hotX = 0, hotY = 0;                  // hot spot of the shape
    std::array<uint16_t, 32> masks = kArrowMasks;
    int speedX = 8, speedY = 16;             // mickeys per 8 pixels (kept only)
};

struct KeyBuffer {
    std::array<uint16_t, kKeyBufferSize> codes{};
    std::size_t head = 0;   // oldest key
    std::size_t count = 0;  // keys waiting
};

// A press or release not yet read: the buttons after it and where it happened.
struct ButtonChange {
    int buttons = 0;
    int x = 0, y = 0;
};
constexpr std::size_t kButtonQueueSize = 32;

struct ButtonQueue {
    std::array<ButtonChange, kButtonQueueSize> changes{};
    std::size_t head = 0;   // oldest
    std::size_t count = 0;  // waiting
};

struct HostInput {
    MouseDriver mouse;
    KeyBuffer keys;
    int hostButtons = 0;          // buttons held on the host, bit 0 left, bit 1 right
    int lastRead = 0;             // buttons the last MouseRead returned
    ButtonQueue unread;           // presses and releases not yet read
    int wheelY = 0, wheelX = 0;   // wheel notches not yet read
    bool closeRequested = false;  // window close not yet read
    std::deque<std::string> dropped;  // host paths of files dropped on the window, not yet taken
};

HostInput g;

void ClampPointer() {
    MouseDriver& m = g.mouse;
    m.x = std::clamp(m.x, m.minX, m.maxX);
    m.y = std::clamp(m.y, m.minY, m.maxY);
}

void ScreenSize(int& width, int& height) {
    if (GraphActive() && FrameWidth() > 0 && FrameHeight() > 0) {
        width = FrameWidth();
        height = FrameHeight();
    } else {
        width = kTextScreenWidth;
        height = kTextScreenHeight;
    }
}

void PushKey(uint16_t code) {
    KeyBuffer& k = g.keys;
    if (k.count == kKeyBufferSize) return;  // full: the BIOS drops the key
    k.codes[(k.head + k.count) % kKeyBufferSize] = code;
    ++k.count;
}

// When the queue is full the oldest change goes: the reads still end in the host's state.
void QueueButtons() {
    ButtonQueue& q = g.unread;
    if (q.count == kButtonQueueSize) {
        q.head = (q.head + 1) % kButtonQueueSize;
        --q.count;
    }
    q.changes[(q.head + q.count) % kButtonQueueSize] = ButtonChange{g.hostButtons, g.mouse.x, g.mouse.y};
    ++q.count;
}

void Poll() {
    ActiveBackend().poll();
    TakeTerminationIfRequested();
}

}  // namespace

// ---- host side ------------------------------------------------------------------------

void ApplyHostEvent(const HostEvent& event) {
    switch (event.kind) {
    case HostEventKind::MouseMove:
        g.mouse.x = event.x;
        g.mouse.y = event.y;
        ClampPointer();
        break;
    case HostEventKind::ButtonDown:
        g.hostButtons |= 1 << event.button;
        QueueButtons();
        break;
    case HostEventKind::ButtonUp:
        g.hostButtons &= ~(1 << event.button);
        QueueButtons();
        break;
    case HostEventKind::Wheel:
        g.wheelX += event.x;
        g.wheelY += event.y;
        break;
    case HostEventKind::Key:
        PushKey(event.key);
        break;
    case HostEventKind::Close:
        g.closeRequested = true;
        break;
    }
}

bool HostInputWaiting() {
    return g.unread.count > 0 || g.keys.count > 0 || g.wheelX != 0 || g.wheelY != 0 || g.closeRequested ||
           !g.dropped.empty();
}

void QueueDroppedFile(const std::string& hostPath) {
    constexpr std::size_t kMaxDropped = 16;
    if (g.dropped.size() < kMaxDropped) g.dropped.push_back(hostPath);
}

void SetMouseDriverPresent(bool present) { g.mouse.present = present; }

void ResetInputState() {
    bool present = g.mouse.present;
    g = HostInput{};
    g.mouse.present = present;
}

// ---- mouse driver ----------------------------------------------------------------------

bool MouseReset() {
    MouseDriver& m = g.mouse;
    if (!m.present) return false;
    int width = 0, height = 0;
    ScreenSize(width, height);
    m.showCounter = -1;
    m.minX = 0;
    m.maxX = width - 1;
    m.minY = 0;
    m.maxY = height - 1;
    m.x = width / 2;
    m.y = height / 2;
    m.hotX = 0;
    m.hotY = 0;
    m.masks = kArrowMasks;
    g.unread = ButtonQueue{};
    g.wheelX = g.wheelY = 0;
    g.lastRead = 0;
    return true;
}

void MouseShow() {
    if (g.mouse.present && g.mouse.showCounter < 0) ++g.mouse.showCounter;
}

void MouseHide() {
    if (g.mouse.present) --g.mouse.showCounter;
}

void MouseRead(int& buttons, int& x, int& y) {
    Poll();
    if (!g.mouse.present) {
        buttons = 0;
        return;
    }
    // mended: a press released again before any read (a quick click, or
    // a double click within one batch of host events) is read as it happened
    ButtonQueue& q = g.unread;
    if (q.count > 0) {
        const ButtonChange& change = q.changes[q.head];
        q.head = (q.head + 1) % kButtonQueueSize;
        --q.count;
        buttons = g.lastRead = change.buttons;
        x = std::clamp(change.x, g.mouse.minX, g.mouse.maxX);
        y = std::clamp(change.y, g.mouse.minY, g.mouse.maxY);
        return;
    }
    buttons = g.lastRead = g.hostButtons;
    x = g.mouse.x;
    y = g.mouse.y;
}

void MousePosition(int& x, int& y) {
    Poll();
    if (!g.mouse.present) return;
    x = g.mouse.x;
    y = g.mouse.y;
}

int MouseLastButtons() { return g.mouse.present ? g.lastRead : 0; }

void MouseReadWheel(int& vertical, int& horizontal) {
    vertical = g.mouse.present ? g.wheelY : 0;
    horizontal = g.mouse.present ? g.wheelX : 0;
    g.wheelY = g.wheelX = 0;
}

void MouseSetPosition(int x, int y) {
    if (!g.mouse.present) return;
    g.mouse.x = x;
    g.mouse.y = y;
    ClampPointer();
}

void MouseSetHorizontalRange(int minX, int maxX) {
    if (!g.mouse.present) return;
    g.mouse.minX = std::min(minX, maxX);
    g.mouse.maxX = std::max(minX, maxX);
    ClampPointer();
}

void MouseSetVerticalRange(int minY, int maxY) {
    if (!g.mouse.present) return;
    g.mouse.minY = std::min(minY, maxY);
    g.mouse.maxY = std::max(minY, maxY);
    ClampPointer();
}

void MouseSetShape(int hotX, int hotY, const uint16_t masks[32]) {
    if (!g.mouse.present) return;
    g.mouse.hotX = hotX;
    g.mouse.hotY = hotY;
    std::copy(masks, masks + 32, g.mouse.masks.begin());
}

void MouseSetSpeed(int horizontal, int vertical) {
    if (!g.mouse.present) return;
    g.mouse.speedX = horizontal;
    g.mouse.speedY = vertical;
}

PointerState CurrentPointer() {
    const MouseDriver& m = g.mouse;
    PointerState p{};
    p.visible = m.present && m.showCounter >= 0;
    p.x = m.x;
    p.y = m.y;
    p.hotX = m.hotX;
    p.hotY = m.hotY;
    std::copy(m.masks.begin(), m.masks.end(), p.masks);
    return p;
}

// ---- keyboard ------------------------------------------------------------------------------

bool KeyPressed() {
    Poll();
    return g.keys.count > 0;
}

uint16_t ReadKeyCode() {
    while (g.keys.count == 0) Poll();
    KeyBuffer& k = g.keys;
    uint16_t code = k.codes[k.head];
    k.head = (k.head + 1) % kKeyBufferSize;
    --k.count;
    return code;
}

// ---- clock and run ------------------------------------------------------------------------

TimeOfDay GetTime() { return ActiveBackend().timeOfDay(); }

uint32_t Milliseconds() { return ActiveBackend().milliseconds(); }

void Delay(unsigned ms) { ActiveBackend().delay(ms); }

bool TakeDroppedFile(std::string& hostPath) {
    if (g.dropped.empty()) return false;
    hostPath = g.dropped.front();
    g.dropped.pop_front();
    return true;
}

bool TakeCloseRequest() {
    bool requested = g.closeRequested;
    g.closeRequested = false;
    return requested;
}

// ---- testing aids ------------------------------------------------------------------------

bool StartTestScript(const std::string& text, std::string& error) {
    Script script;
    if (!ParseScript(text, "test", script, error)) return false;
    ResetInputState();
    OpenHeadlessBackend(std::move(script), "", false);
    SelectBackend(kHeadlessBackend);
    return true;
}

void PutKeyForTest(uint16_t code) { PushKey(code); }

}  // namespace platform
