// Key codes of the keyboard BIOS: the special-key table, Ctrl/Alt combinations, script key names.
#include "platform/keyboard.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// ---- special keys ------------------------------------------------------------------

// Codes of a key with no modifier, with Shift, with Ctrl, with Alt (0 = none).
struct SpecialKeyRow {
    uint8_t scan;  // PC scan code of the position
    uint16_t normal, shift, ctrl, alt;
};

// A 0 in a column makes KeyRouteCode return 0, so the caller adds no key. Each scan code has one
// row only, as FindSpecialKey stops at the first match.
constexpr auto kSpecialKeys = std::to_array<SpecialKeyRow>({
    {0x01, 0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x39, 0x0000, 0x0000, 0x3920, 0x3920},  // Space: plain and shifted arrive as text
    {0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x40, 0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x42, 0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x43, 0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x44, 0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x57, 0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x47, 0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x48, 0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x49, 0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x50, 0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x51, 0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x52, 0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x53, 0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x4C, 0x0000, 0x0000, 0x8F00, 0x0000},  // keypad 5 without NumLock
});
static_assert(kSpecialKeys.size() == 28);

// The pointer leads into the constant table and stays valid for the whole run; null means the
// position is no special key.
const SpecialKeyRow* FindSpecialKey(uint8_t scan) {
    for (const auto& row : kSpecialKeys)
        if (row.scan == scan) return &row;
    return nullptr;
}

// ---- the US layout ------------------------------------------------------------------

// Each row of the US keyboard from its first scan code, unshifted and shifted.
struct UsKeyRow {
    uint8_t firstScan;
    const char* plain;
    const char* shifted;
};

// Scan codes run on without a gap along a row: 'e' is third in the row from 0x10, so its code is
// 0x12. Both strings of a row must have the same length, because one index walks them together and
// stops at the end of the plain one.
constexpr auto kUsRows = std::to_array<UsKeyRow>({
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
});
static_assert(kUsRows.size() == 4);

// The rows turned round at compile time, from character to scan code. '1' and '!' both give 0x02,
// and a character without a US key keeps 0.
constexpr std::array<uint8_t, 128> kUsScanOfChar = [] {
    std::array<uint8_t, 128> t{};
    for (const auto& row : kUsRows) {
        for (int i = 0; row.plain[i] != '\0'; ++i) {
            t[static_cast<unsigned char>(row.plain[i])] = static_cast<uint8_t>(row.firstScan + i);
            t[static_cast<unsigned char>(row.shifted[i])] = static_cast<uint8_t>(row.firstScan + i);
        }
    }
    t[' '] = 0x39;
    t['\t'] = 0x0F;
    return t;
}();

// ---- Ctrl and Alt ------------------------------------------------------------------

bool IsDigitRowScan(uint8_t scan) { return scan >= 0x02 && scan <= 0x0D; }
// Character keys of the main block (letters and punctuation positions).
bool IsCharacterBlockScan(uint8_t scan) {
    // The gaps between the ranges leave out Enter (0x1C), Ctrl (0x1D) and the left Shift (0x2A).
    // 0x56 is the extra key of the 102-key keyboard.
    return (scan >= 0x10 && scan <= 0x1B) || (scan >= 0x1E && scan <= 0x29) || (scan >= 0x2B && scan <= 0x35) ||
           scan == 0x56;
}

// The layout's letter goes before the position: a key at 0x15 that the layout makes a 'z' gives
// 0x2C00, the US code of Z. Only keys without a letter are judged by scan code.
uint16_t AltCode(const KeyPress& key) {
    constexpr uint8_t kBackspaceScan = 0x0E;
    // Must come before the table lookup, whose Alt column knows no Shift and would give 0x0E00.
    if (key.shift && key.scan == kBackspaceScan && key.letter == 0) return kShiftAltBackspaceCode;
    if (key.letter != 0) return static_cast<uint16_t>(UsLetterScan(key.letter) << 8);
    // Alt+1..Alt+0, Alt+- and Alt+= have their own codes 0x78..0x83.
    if (IsDigitRowScan(key.scan)) return static_cast<uint16_t>((0x78 + key.scan - 0x02) << 8);
    if (const SpecialKeyRow* row = FindSpecialKey(key.scan)) return row->alt;
    // Punctuation positions end here: the key at 0x1A gives 0x1A00, with character 0.
    if (IsCharacterBlockScan(key.scan)) return static_cast<uint16_t>(key.scan << 8);
    return 0;
}

// Shift makes no difference here. Digits and punctuation have no table row and so give 0 with
// Ctrl.
uint16_t CtrlCode(const KeyPress& key) {
    if (key.letter != 0) {
        // For 's' the index is 19 (0x13); with scan code 0x1F in the high byte the result is
        // 0x1F13.
        int index = std::tolower(static_cast<unsigned char>(key.letter)) - 'a' + 1;
        return static_cast<uint16_t>((UsLetterScan(key.letter) << 8) | index);
    }
    if (const SpecialKeyRow* row = FindSpecialKey(key.scan)) return row->ctrl;
    return 0;
}

// ---- script names ------------------------------------------------------------------

struct KeyName {
    const char* name;  // lower case
    uint8_t scan;
};

// clang-format off
constexpr auto kKeyNames = std::to_array<KeyName>({
    {"esc", 0x01},   {"backspace", 0x0E}, {"tab", 0x0F},  {"enter", 0x1C}, {"space", 0x39},
    {"home", 0x47},  {"up", 0x48},        {"pgup", 0x49}, {"left", 0x4B},  {"right", 0x4D},
    {"end", 0x4F},   {"down", 0x50},      {"pgdn", 0x51}, {"ins", 0x52},   {"del", 0x53},
    {"f10", 0x44},   {"f11", 0x57},       {"f12", 0x58},  {"f1", 0x3B},    {"f2", 0x3C},
    {"f3", 0x3D},
});
// clang-format on
static_assert(kKeyNames.size() == 21);

bool SpecialScanForName(const std::string& name, uint8_t& scan) {
    for (const auto& row : kKeyNames) {
        if (name == row.name) {
            scan = row.scan;
            return true;
        }
    }
    // F4..F9 follow F3 in scan code order.
    if (name.size() == 2 && name[0] == 'f' && name[1] >= '4' && name[1] <= '9') {
        // "f4" gives 0x3B + 3 = 0x3E. F10 to F12 have three characters and are found in the table
        // above.
        scan = static_cast<uint8_t>(0x3B + name[1] - '1');
        return true;
    }
    return false;
}

// Cuts the prefix off and sets the flag only on a match. A name that is nothing but the prefix is
// refused, so at least one character is left for the key itself.
bool TakePrefix(std::string& name, const char* prefix, bool& flag) {
    std::string_view p(prefix);
    if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) return false;
    name.erase(0, p.size());
    flag = true;
    return true;
}

// Expects a lower-case letter or a digit, which KeyCodeForName has made sure of. With Ctrl or Alt
// the code comes from the key route, otherwise from the typed character.
uint16_t CharacterKeyCode(char base, const KeyPress& mods) {
    if (std::isalpha(static_cast<unsigned char>(base))) {
        KeyPress key = mods;
        key.scan = UsLetterScan(base);
        key.letter = base;
        if (key.ctrl || key.alt) return KeyRouteCode(key);
        char c = mods.shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(base))) : base;
        return TypedCharCode(static_cast<uint8_t>(c));
    }
    KeyPress key = mods;
    // 0 sits to the right of 9 on the keyboard, so it can't follow from the sum: '1' gives 0x02,
    // '9' gives 0x0A, '0' gives 0x0B.
    key.scan = base == '0' ? 0x0B : static_cast<uint8_t>(0x02 + base - '1');
    if (key.ctrl || key.alt) return KeyRouteCode(key);
    const auto& row = kUsRows[0];
    // "shift+2" has scan code 0x03, so index 1 picks '@' and the code becomes 0x0340.
    char c = mods.shift ? row.shifted[key.scan - row.firstScan] : base;
    return TypedCharCode(static_cast<uint8_t>(c));
}

}  // namespace

// Alt is tested first, so Ctrl+Alt+D gives the same 0x2000 as Alt+D. Without either, a character
// key has no row and gives 0.
uint16_t KeyRouteCode(const KeyPress& key) {
    if (key.alt) return AltCode(key);
    if (key.ctrl) return CtrlCode(key);
    const SpecialKeyRow* row = FindSpecialKey(key.scan);
    if (row == nullptr) return 0;
    return key.shift ? row->shift : row->normal;
}

uint8_t UsLetterScan(char letter) {
    int c = std::tolower(static_cast<unsigned char>(letter));
    if (c < 'a' || c > 'z') return 0;
    return kUsScanOfChar[static_cast<std::size_t>(c)];
}

// The table ends at 127; characters from 128 up get 0 instead of a read past its end.
uint8_t UsScanForChar(uint8_t character) { return character < kUsScanOfChar.size() ? kUsScanOfChar[character] : 0; }

uint16_t TypedCharCode(uint8_t character) { return static_cast<uint16_t>((UsScanForChar(character) << 8) | character); }

bool KeyCodeForName(std::string_view name, uint16_t& code) {
    std::string base;
    for (char c : name) base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    KeyPress mods;
    // Each match shortens the name, so the loop ends. Trying the three again after each match is
    // what allows them in any order.
    while (TakePrefix(base, "ctrl+", mods.ctrl) || TakePrefix(base, "alt+", mods.alt) ||
           TakePrefix(base, "shift+", mods.shift)) {
    }
    uint16_t result = 0;
    uint8_t scan = 0;
    if (base.size() == 1 && std::isalnum(static_cast<unsigned char>(base[0]))) {
        result = CharacterKeyCode(base[0], mods);
    } else if (SpecialScanForName(base, scan)) {
        KeyPress key = mods;
        key.scan = scan;
        // Plain and shifted Space are 0 in the special-key table, so they must go through the
        // typed character, which gives 0x3920.
        result = (scan == 0x39 && !key.ctrl && !key.alt) ? TypedCharCode(' ') : KeyRouteCode(key);
    }
    // 0 stands for both an unknown name and a combination without a code, such as "ctrl+1"; the
    // caller's code is then left as it was.
    if (result == 0) return false;
    code = result;
    return true;
}

// Works backwards by trying names through KeyCodeForName until one gives the code, so a name
// returned here always leads back to the same code.
std::string KeyNameForCode(uint16_t code) {
    // Fewest prefixes first, so that a plain name wins over a combination.
    constexpr auto kPrefixes = std::to_array<const char*>(
        {"", "shift+", "ctrl+", "alt+", "ctrl+shift+", "alt+shift+", "ctrl+alt+", "ctrl+alt+shift+"});
    static_assert(kPrefixes.size() == 8);
    // 26 letters and 10 digits, the table's names, and F4 to F9, which the table lacks. The size
    // must match the loops below, which fill the array without a bounds check.
    std::array<std::string, 36 + kKeyNames.size() + 6> bases;
    std::size_t n = 0;
    for (char c = 'a'; c <= 'z'; ++c) bases[n++] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) bases[n++] = std::string(1, c);
    for (const auto& row : kKeyNames) bases[n++] = row.name;
    for (char c = '4'; c <= '9'; ++c) bases[n++] = std::string("f") + c;
    // Prefixes form the outer loop so that 0x3920 becomes "space" and not "ctrl+space".
    for (const char* prefix : kPrefixes) {
        for (const auto& base : bases) {
            uint16_t candidate = 0;
            std::string name = prefix + base;
            if (KeyCodeForName(name, candidate) && candidate == code) return name;
        }
    }
    return "";
}

}  // namespace platform
