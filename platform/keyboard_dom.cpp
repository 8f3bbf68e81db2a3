// Browser keyboard events to keyboard BIOS codes: the DOM-code-to-PC position table and the typed character.
#include "platform/keyboard_dom.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

struct DomCodeRow {
    std::string_view code;  // KeyboardEvent.code
    uint8_t pc;             // PC scan code (set 1) of the same position
};

// Positions of the PC's 102-key keyboard (the grey keys share the codes of
// the keypad keys, as the BIOS reports them). ISO keyboards report the key
// beside Enter as "Backslash" too.
// clang-format off
constexpr auto kDomCodes = std::to_array<DomCodeRow>({
    {"Escape", 0x01},        {"Digit1", 0x02},       {"Digit2", 0x03},         {"Digit3", 0x04},
    {"Digit4", 0x05},        {"Digit5", 0x06},       {"Digit6", 0x07},         {"Digit7", 0x08},
    {"Digit8", 0x09},        {"Digit9", 0x0A},       {"Digit0", 0x0B},         {"Minus", 0x0C},
    {"Equal", 0x0D},         {"Backspace", 0x0E},    {"Tab", 0x0F},            {"KeyQ", 0x10},
    {"KeyW", 0x11},          {"KeyE", 0x12},         {"KeyR", 0x13},           {"KeyT", 0x14},
    {"KeyY", 0x15},          {"KeyU", 0x16},         {"KeyI", 0x17},           {"KeyO", 0x18},
    {"KeyP", 0x19},          {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},   {"Enter", 0x1C},
    {"ControlLeft", 0x1D},   {"KeyA", 0x1E},         {"KeyS", 0x1F},           {"KeyD", 0x20},
    {"KeyF", 0x21},          {"KeyG", 0x22},         {"KeyH", 0x23},           {"KeyJ", 0x24},
    {"KeyK", 0x25},          {"KeyL", 0x26},         {"Semicolon", 0x27},      {"Quote", 0x28},
    {"Backquote", 0x29},     {"ShiftLeft", 0x2A},    {"Backslash", 0x2B},      {"KeyZ", 0x2C},
    {"KeyX", 0x2D},          {"KeyC", 0x2E},         {"KeyV", 0x2F},           {"KeyB", 0x30},
    {"KeyN", 0x31},          {"KeyM", 0x32},         {"Comma", 0x33},          {"Period", 0x34},
    {"Slash", 0x35},         {"ShiftRight", 0x36},   {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", 0x39},         {"CapsLock", 0x3A},     {"F1", 0x3B},             {"F2", 0x3C},
    {"F3", 0x3D},            {"F4", 0x3E},           {"F5", 0x3F},             {"F6", 0x40},
    {"F7", 0x41},            {"F8", 0x42},           {"F9", 0x43},             {"F10", 0x44},
    {"NumLock", 0x45},       {"ScrollLock", 0x46},   {"Numpad7", 0x47},        {"Numpad8", 0x48},
    {"Numpad9", 0x49},       {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},      {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},       {"NumpadAdd", 0x4E},    {"Numpad1", 0x4F},        {"Numpad2", 0x50},
    {"Numpad3", 0x51},       {"Numpad0", 0x52},      {"NumpadDecimal", 0x53},  {"IntlBackslash", 0x56},
    {"F11", 0x57},           {"F12", 0x58},          {"NumpadEnter", 0x1C},    {"ControlRight", 0x1D},
    {"NumpadDivide", 0x35},  {"AltRight", 0x38},     {"Home", 0x47},           {"ArrowUp", 0x48},
    {"PageUp", 0x49},        {"ArrowLeft", 0x4B},    {"ArrowRight", 0x4D},     {"End", 0x4F},
    {"ArrowDown", 0x50},     {"PageDown", 0x51},     {"Insert", 0x52},         {"Delete", 0x53},
});
// clang-format on
// The AT keyboard's 83 keys (scan codes 01..53), the 102-key keyboard's
// three more (56..58) and its 14 grey keys that repeat a position's code.
static_assert(kDomCodes.size() == 83 + 3 + 14);

bool IsModifierCode(std::string_view code) {
    for (std::string_view m : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
                               "MetaLeft", "MetaRight", "OSLeft", "OSRight", "AltGraph"})
        if (code == m) return true;
    return false;
}

// The keypad's digit and point keys: with NumLock they type (the key is the
// character), without it they are the cursor keys of their positions.
bool IsKeypadNumberCode(std::string_view code) {
    return (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9') ||
           code == "NumpadDecimal";
}

// The one printable character a key value stands for (its UTF-8 bytes), or
// "" when the value names a key ("Enter", "Dead", "Unidentified").
std::string_view TypedCharacter(std::string_view key) {
    if (key.empty()) return {};
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF5 ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length != key.size() || (length == 1 && (lead < 0x20 || lead == 0x7F)))
        return {};  // control characters are no text
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(key[i]) & 0xC0) != 0x80) return {};
    return key;
}

// The letter the layout puts on the key; keys of non-Latin layouts that
// produce another script's letter count as the US letter of their position.
char LayoutLetter(std::string_view typed, uint8_t pc) {
    if (typed.size() == 1) {
        const char c = typed[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        return 0;
    }
    if (typed.empty()) return 0;
    for (char c = 'a'; c <= 'z'; ++c)
        if (UsLetterScan(c) == pc) return c;
    return 0;
}

}  // namespace

uint8_t PcScanForDomCode(std::string_view code) {
    for (const auto& row : kDomCodes)
        if (row.code == code) return row.pc;
    return 0;
}

void TranslateDomKeyDown(const DomKeyEvent& event, std::vector<uint16_t>& codes) {
    if (IsModifierCode(event.code)) return;
    const uint8_t pc = PcScanForDomCode(event.code);
    const std::string_view typed = TypedCharacter(event.key);
    KeyPress press;
    press.scan = pc;
    press.letter = LayoutLetter(typed, pc);
    press.shift = event.shift;
    press.ctrl = event.ctrl && !event.altGraph;
    press.alt = event.alt && !event.altGraph;
    const bool keypadTypes = IsKeypadNumberCode(event.code) && !typed.empty();
    if (pc != 0 && !keypadTypes)
        if (uint16_t code = KeyRouteCode(press)) codes.push_back(code);
    // Ctrl and Alt combinations have given their code already.
    if (press.ctrl || press.alt || typed.empty()) return;
    const std::string bytes = Utf8ToCp437(typed);
    const uint8_t scan = bytes.size() == 1 ? pc : 0;
    for (char c : bytes) codes.push_back(static_cast<uint16_t>((scan << 8) | static_cast<unsigned char>(c)));
}

}  // namespace platform
