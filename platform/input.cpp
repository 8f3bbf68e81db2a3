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
    bool present = true;           // a driver answers
    int showCounter = -1;          // the pointer shows while >= 0
    int x = kTextScreenWidth / 2;  // pointer, always inside the ranges
    int y = kTextScreenHeight / 2;
    int minX = 0, maxX = kTextScreenWidth - 1;  // ranges, inclusive
    int minY = 0, maxY = kTextScreenHeight - 1;
    int hotX = 0, hotY = 0;  // hot spot of the shape
    std::array<uint16_t, 32> masks = kArrowMasks;
    int speedX = 8, speedY = 16;  // mickeys per 8 pixels (kept only)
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
    int hostButtons = 0;              // buttons held on the host, bit 0 left, bit 1 right
    int lastRead = 0;                 // buttons the last MouseRead returned
    ButtonQueue unread;               // presses and releases not yet read
    int wheelY = 0, wheelX = 0;       // wheel notches not yet read
    bool closeRequested = false;      // window close not yet read
    std::deque<std::string> dropped;  // host paths of files dropped on the window, not yet taken
    bool readingStarted = false;      // the program has read the buttons or the keyboard
};

HostInput hostInput;  // the driver, the buffers and what the host delivered, for the whole run

void ClampPointer() {
    MouseDriver& m = hostInput.mouse;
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
    KeyBuffer& k = hostInput.keys;
    if (k.count == kKeyBufferSize) return;  // full: the BIOS drops the key
    k.codes[(k.head + k.count) % kKeyBufferSize] = code;
    ++k.count;
}

// When the queue is full the oldest change goes: the reads still end in the host's state.
void QueueButtons() {
    ButtonQueue& q = hostInput.unread;
    if (q.count == kButtonQueueSize) {
        q.head = (q.head + 1) % kButtonQueueSize;
        --q.count;
    }
    q.changes[(q.head + q.count) % kButtonQueueSize] = ButtonChange{hostInput.hostButtons, hostInput.mouse.x,
                                                                    hostInput.mouse.y};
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
        hostInput.mouse.x = event.x;
        hostInput.mouse.y = event.y;
        ClampPointer();
        break;
    case HostEventKind::ButtonDown:
        hostInput.hostButtons |= 1 << event.button;
        QueueButtons();
        break;
    case HostEventKind::ButtonUp:
        hostInput.hostButtons &= ~(1 << event.button);
        QueueButtons();
        break;
    case HostEventKind::Wheel:
        hostInput.wheelX += event.x;
        hostInput.wheelY += event.y;
        break;
    case HostEventKind::Key: PushKey(event.key); break;
    case HostEventKind::Close: hostInput.closeRequested = true; break;
    }
}

bool HostInputWaiting() {
    return hostInput.unread.count > 0 || hostInput.keys.count > 0 || hostInput.wheelX != 0 || hostInput.wheelY != 0 ||
           hostInput.closeRequested || !hostInput.dropped.empty();
}

bool KeyBufferHasRoom() { return hostInput.keys.count < kKeyBufferSize; }

bool ProgramReadsInput() { return hostInput.readingStarted; }

void QueueDroppedFile(const std::string& hostPath) {
    constexpr std::size_t kMaxDropped = 16;
    if (hostInput.dropped.size() < kMaxDropped) hostInput.dropped.push_back(hostPath);
}

void SetMouseDriverPresent(bool present) { hostInput.mouse.present = present; }

void ResetInputState() {
    bool present = hostInput.mouse.present;
    hostInput = HostInput{};
    hostInput.mouse.present = present;
}

// ---- mouse driver ----------------------------------------------------------------------

bool MouseReset() {
    MouseDriver& m = hostInput.mouse;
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
    hostInput.unread = ButtonQueue{};
    hostInput.wheelX = hostInput.wheelY = 0;
    hostInput.lastRead = 0;
    return true;
}

void MouseShow() {
    if (hostInput.mouse.present && hostInput.mouse.showCounter < 0) ++hostInput.mouse.showCounter;
}

void MouseHide() {
    if (hostInput.mouse.present) --hostInput.mouse.showCounter;
}

void MouseRead(int& buttons, int& x, int& y) {
    hostInput.readingStarted = true;
    Poll();
    if (!hostInput.mouse.present) {
        buttons = 0;
        return;
    }
    // mended: a press released again before any read (a quick click, or
    // a double click within one batch of host events) is read as it happened
    ButtonQueue& q = hostInput.unread;
    if (q.count > 0) {
        const ButtonChange& change = q.changes[q.head];
        q.head = (q.head + 1) % kButtonQueueSize;
        --q.count;
        buttons = hostInput.lastRead = change.buttons;
        x = std::clamp(change.x, hostInput.mouse.minX, hostInput.mouse.maxX);
        y = std::clamp(change.y, hostInput.mouse.minY, hostInput.mouse.maxY);
        return;
    }
    buttons = hostInput.lastRead = hostInput.hostButtons;
    x = hostInput.mouse.x;
    y = hostInput.mouse.y;
}

void MousePosition(int& x, int& y) {
    Poll();
    if (!hostInput.mouse.present) return;
    x = hostInput.mouse.x;
    y = hostInput.mouse.y;
}

int MouseLastButtons() { return hostInput.mouse.present ? hostInput.lastRead : 0; }

void MouseReadWheel(int& vertical, int& horizontal) {
    vertical = hostInput.mouse.present ? hostInput.wheelY : 0;
    horizontal = hostInput.mouse.present ? hostInput.wheelX : 0;
    hostInput.wheelY = hostInput.wheelX = 0;
}

void MouseSetPosition(int x, int y) {
    if (!hostInput.mouse.present) return;
    hostInput.mouse.x = x;
    hostInput.mouse.y = y;
    ClampPointer();
}

void MouseSetHorizontalRange(int minX, int maxX) {
    if (!hostInput.mouse.present) return;
    hostInput.mouse.minX = std::min(minX, maxX);
    hostInput.mouse.maxX = std::max(minX, maxX);
    ClampPointer();
}

void MouseSetVerticalRange(int minY, int maxY) {
    if (!hostInput.mouse.present) return;
    hostInput.mouse.minY = std::min(minY, maxY);
    hostInput.mouse.maxY = std::max(minY, maxY);
    ClampPointer();
}

void MouseSetShape(int hotX, int hotY, const uint16_t masks[32]) {
    if (!hostInput.mouse.present) return;
    hostInput.mouse.hotX = hotX;
    hostInput.mouse.hotY = hotY;
    std::copy(masks, masks + 32, hostInput.mouse.masks.begin());
}

void MouseSetSpeed(int horizontal, int vertical) {
    if (!hostInput.mouse.present) return;
    hostInput.mouse.speedX = horizontal;
    hostInput.mouse.speedY = vertical;
}

PointerState CurrentPointer() {
    const MouseDriver& m = hostInput.mouse;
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
    hostInput.readingStarted = true;
    Poll();
    return hostInput.keys.count > 0;
}

uint16_t ReadKeyCode() {
    hostInput.readingStarted = true;
    while (hostInput.keys.count == 0) Poll();
    KeyBuffer& k = hostInput.keys;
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
    if (hostInput.dropped.empty()) return false;
    hostPath = hostInput.dropped.front();
    hostInput.dropped.pop_front();
    return true;
}

bool TakeCloseRequest() {
    bool requested = hostInput.closeRequested;
    hostInput.closeRequested = false;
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
