// Browser keyboard events (code, key, modifiers) of US, German and Russian layouts give the window's BIOS codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keyboard_dom.h"

namespace {

// Feeds browser keydown events through TranslateDomKeyDown and compares the resulting 16-bit key
// codes with those of a PC keyboard: high byte the scan code, low byte the code page 437 character
// or 0. Key builds each event from the browser's position name, the UTF-8 text the layout gives it
// and a mask of these modifier bits. The table test runs each case's events into one vector, the
// last test does the same for a whole word, and a third checks the position lookup alone.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8;

platform::DomKeyEvent Key(const char* code, const char* key, int mods = 0) {
    // The flags are passed by position, so their order has to match the fields of DomKeyEvent:
    // shift, ctrl, alt, AltGr.
    return platform::DomKeyEvent{std::string(code),   std::string(key),   (mods & kShift) != 0,
                                 (mods & kCtrl) != 0, (mods & kAlt) != 0, (mods & kAltGr) != 0};
}

struct DomCase {
    const char* what;
    std::vector<platform::DomKeyEvent> keys;  // keydowns as the browser reports them
    // Codes expected from all the keydowns together, in order; empty when they must give none.
    std::vector<uint16_t> codes;
};

TEST(DomKeyboard, KeydownsGiveTheBiosCodesOfTheWindow) {
    // With Alt or Ctrl the letter picks the scan code, otherwise the position does: KeyY giving
    // "z" is 0x157A plain but 0x2C00 with Alt. A Cyrillic letter has no such scan code, so Alt
    // there goes by position, KeyD giving 0x2000.
    const DomCase cases[] = {
        {"a", {Key("KeyA", "a")}, {0x1E61}},
        {"shift+a", {Key("ShiftLeft", "Shift", kShift), Key("KeyA", "A", kShift)}, {0x1E41}},
        {"space", {Key("Space", " ")}, {0x3920}},
        {"alt+d", {Key("AltLeft", "Alt", kAlt), Key("KeyD", "d", kAlt)}, {0x2000}},
        {"alt+z on German (z at the position of y)", {Key("KeyY", "z", kAlt)}, {0x2C00}},
        {"z on German: position scan code", {Key("KeyY", "z")}, {0x157A}},
        {"alt+d on Russian (the key types a Cyrillic letter)", {Key("KeyD", "\xD0\xB2", kAlt)}, {0x2000}},
        {"ctrl+s", {Key("KeyS", "s", kCtrl)}, {0x1F13}},
        {"ctrl+z on German", {Key("KeyY", "z", kCtrl)}, {0x2C1A}},
        {"AltGr+q on German is @ only", {Key("AltRight", "AltGraph", kAltGr), Key("KeyQ", "@", kAltGr)}, {0x1040}},
        {"AltGr as Ctrl+Alt (other systems)", {Key("KeyQ", "@", kCtrl | kAlt | kAltGr)}, {0x1040}},
        {"AltGr+sharp s on German is backslash", {Key("Minus", "\\", kAltGr)}, {0x0C5C}},
        {"AltGr+7 on German is {", {Key("Digit7", "{", kAltGr)}, {0x087B}},
        {"a umlaut", {Key("Quote", "ä")}, {0x2884}},
        {"u umlaut", {Key("BracketLeft", "ü")}, {0x1A81}},
        {"sharp s", {Key("Minus", "ß")}, {0x0CE1}},
        {"section sign (shift+3 on German)", {Key("Digit3", "§", kShift)}, {0x0415}},
        {"dead circumflex then e", {Key("Backquote", "Dead"), Key("KeyE", "ê")}, {0x1288}},
        {"euro sign has no code page 437 byte", {Key("KeyE", "€", kAltGr)}, {}},
        {"F1", {Key("F1", "F1")}, {0x3B00}},
        {"shift+F1", {Key("F1", "F1", kShift)}, {0x5400}},
        {"alt+F4", {Key("F4", "F4", kAlt)}, {0x6B00}},
        {"F12", {Key("F12", "F12")}, {0x8600}},
        {"ctrl+PgUp", {Key("PageUp", "PageUp", kCtrl)}, {0x8400}},
        {"ctrl+left", {Key("ArrowLeft", "ArrowLeft", kCtrl)}, {0x7300}},
        {"Enter", {Key("Enter", "Enter")}, {0x1C0D}},
        {"keypad Enter", {Key("NumpadEnter", "Enter")}, {0x1C0D}},
        {"ctrl+Enter", {Key("Enter", "Enter", kCtrl)}, {0x1C0A}},
        {"Esc", {Key("Escape", "Escape")}, {0x011B}},
        {"Backspace", {Key("Backspace", "Backspace")}, {0x0E08}},
        {"shift+alt+Backspace (redo)",
         {Key("Backspace", "Backspace", kShift | kAlt)},
         {platform::kShiftAltBackspaceCode}},
        {"shift+Tab", {Key("Tab", "Tab", kShift)}, {0x0F00}},
        {"Del", {Key("Delete", "Delete")}, {0x5300}},
        {"alt+1", {Key("Digit1", "1", kAlt)}, {0x7800}},
        {"alt+0", {Key("Digit0", "0", kAlt)}, {0x8100}},
        {"keypad 8 with NumLock types", {Key("Numpad8", "8")}, {0x4838}},
        {"keypad 8 without NumLock is Up", {Key("Numpad8", "ArrowUp")}, {0x4800}},
        {"keypad plus types", {Key("NumpadAdd", "+")}, {0x4E2B}},
        {"a key the PC lacks still types", {Key("IntlRo", "/")}, {0x002F}},
        {"a bare Shift gives nothing", {Key("ShiftLeft", "Shift", kShift)}, {}},
        {"Meta gives nothing", {Key("MetaLeft", "Meta")}, {}},
        {"an unknown key gives nothing", {Key("", "Unidentified")}, {}},
        {"a key value of broken UTF-8 types nothing", {Key("KeyA", "\377t<")}, {}},
        {"a control character as key value types nothing", {Key("F1", "\x01")}, {0x3B00}},
    };
    for (const auto& c : cases) {
        std::vector<uint16_t> codes;
        // Codes are appended, so a stray one from a bare modifier or dead key would show up in the
        // comparison.
        for (const auto& k : c.keys) platform::TranslateDomKeyDown(k, codes);
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST(DomKeyboard, PositionsFollowThePcKeyboard) {
    EXPECT_EQ(platform::PcScanForDomCode("KeyY"), 0x15);
    EXPECT_EQ(platform::PcScanForDomCode("KeyZ"), 0x2C);
    EXPECT_EQ(platform::PcScanForDomCode("IntlBackslash"), 0x56);
    // This is the raw position, which can differ from a key code's high byte: F12 gives 0x8600 in
    // the table above.
    EXPECT_EQ(platform::PcScanForDomCode("F11"), 0x57);
    // The arrow shares its scan code with keypad 8, whose code above is 0x4838.
    EXPECT_EQ(platform::PcScanForDomCode("ArrowUp"), 0x48);
    EXPECT_EQ(platform::PcScanForDomCode("NumpadDivide"), 0x35);
    // 0 stands for no PC position.
    EXPECT_EQ(platform::PcScanForDomCode("ContextMenu"), 0);
}

// "Grüße" typed on a German keyboard, key by key as the browser reports it.
TEST(DomKeyboard, GermanWordArrivesAsTyped) {
    const platform::DomKeyEvent keys[] = {
        Key("ShiftLeft", "Shift", kShift), Key("KeyG", "G", kShift), Key("KeyR", "r"),
        Key("BracketLeft", "ü"),           Key("Minus", "ß"),        Key("KeyE", "e")};
    std::vector<uint16_t> codes;
    for (const auto& k : keys) platform::TranslateDomKeyDown(k, codes);
    std::string typed(codes.size(), ' ');
    // The low byte is the character: 0x1A81 becomes 0x81, octal 201.
    for (std::size_t i = 0; i < codes.size(); ++i) typed[i] = static_cast<char>(codes[i] & 0xFF);
    // Six keydowns give five characters, as Shift alone adds none. Octal escapes end after three
    // digits; a hex escape would take the following e as another digit.
    EXPECT_EQ(typed, "Gr\201\341e");
}

}  // namespace
