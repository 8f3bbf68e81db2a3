// Keyboard codes: SDL key and text events of US and German layouts, script key names, the recorder's names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keyboard_sdl.h"

namespace {

using platform::KeyCodeForName;
using platform::KeyNameForCode;

// Builds a key press as SDL reports it. The event is zeroed first, so fields not set here, such as
// the repeat count, are zero. The modifiers travel inside the event, so a case can state Ctrl or
// Alt without sending a press of that key first.
SDL_Event Down(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// Starts from the matching press and overrides the two fields that tell a release apart, so scan
// code, symbol and modifiers are filled in the same way for both.
SDL_Event Up(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e = Down(sc, sym, mod);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds. The event was zeroed, so the last byte
    // stays a terminator even when strncpy fills the rest.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// Feeds the events through one key state in order, because what a text event yields depends on the
// key event before it. The state is new for each call, so no case can influence the next.
std::vector<uint16_t> Translate(const std::vector<SDL_Event>& events) {
    platform::SdlKeyState state;
    std::vector<uint16_t> codes;
    for (const auto& e : events) platform::TranslateSdlKeyboard(e, state, codes);
    return codes;
}

// One table row. In the expected codes the high byte is the scan code and the low byte the
// character: 0x1E61 is scan code 0x1E with 'a' (0x61).
struct SdlCase {
    const char* what;
    std::vector<SDL_Event> events;  // as SDL delivers them, text after its key
    std::vector<uint16_t> codes;
};

// Plain text takes its scan code from the key position: z on a German layout sits at US Y, so 0x15
// and 0x7A give 0x157A. With left Alt or Ctrl the key symbol decides instead, so Alt+z there gives
// 0x2C00, the scan code of US Z. Right Alt counts as AltGr: its text is kept, as in 0x1040 for @.
// Text that has no code page 437 byte gives no code, and the NumLock modifier alone decides
// between 0x4838 and 0x4800 for keypad 8.
TEST(SdlKeyboard, EventsGiveTheBiosCodes) {
    const SdlCase cases[] = {
        {"a", {Down(SDL_SCANCODE_A, SDLK_a), Text("a")}, {0x1E61}},
        {"shift+a",
         {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), Down(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), Text("A")},
         {0x1E41}},
        {"space", {Down(SDL_SCANCODE_SPACE, SDLK_SPACE), Text(" ")}, {0x3920}},
        {"alt+d, its text dropped",
         {Down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), Down(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), Text("d")},
         {0x2000}},
        {"alt+z on German (z at the position of y)", {Down(SDL_SCANCODE_Y, SDLK_z, KMOD_LALT), Text("z")}, {0x2C00}},
        {"z on German: position scan code", {Down(SDL_SCANCODE_Y, SDLK_z), Text("z")}, {0x157A}},
        {"ctrl+s", {Down(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL)}, {0x1F13}},
        {"ctrl+z on German", {Down(SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL), Text("z")}, {0x2C1A}},
        {"AltGr+q on German is @ only",
         {Down(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), Down(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), Text("@")},
         {0x1040}},
        {"AltGr as Ctrl+right Alt (other systems)",
         {Down(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT), Text("@")},
         {0x1040}},
        {"AltGr+sharp s on German is backslash", {Down(SDL_SCANCODE_MINUS, 0xDF, KMOD_RALT), Text("\\")}, {0x0C5C}},
        {"AltGr+7 on German is {", {Down(SDL_SCANCODE_7, SDLK_7, KMOD_RALT), Text("{")}, {0x087B}},
        {"a umlaut", {Down(SDL_SCANCODE_APOSTROPHE, 0xE4), Text("ä")}, {0x2884}},
        {"sharp s", {Down(SDL_SCANCODE_MINUS, 0xDF), Text("ß")}, {0x0CE1}},
        {"section sign (shift+3 on German)", {Down(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT), Text("§")}, {0x0415}},
        {"dead circumflex then e",
         {Down(SDL_SCANCODE_GRAVE, SDLK_CARET), Down(SDL_SCANCODE_E, SDLK_e), Text("ê")},
         {0x1288}},
        {"euro sign has no code page 437 byte", {Down(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), Text("€")}, {}},
        {"F1", {Down(SDL_SCANCODE_F1, SDLK_F1)}, {0x3B00}},
        {"shift+F1", {Down(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT)}, {0x5400}},
        {"alt+F4", {Down(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT)}, {0x6B00}},
        {"F12", {Down(SDL_SCANCODE_F12, SDLK_F12)}, {0x8600}},
        {"ctrl+PgUp", {Down(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL)}, {0x8400}},
        {"ctrl+PgDn", {Down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL)}, {0x7600}},
        {"ctrl+left", {Down(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL)}, {0x7300}},
        {"ctrl+home", {Down(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL)}, {0x7700}},
        {"Enter", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {0x1C0D}},
        {"keypad Enter", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {0x1C0D}},
        {"ctrl+Enter", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)}, {0x1C0A}},
        {"Esc", {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {0x011B}},
        {"Backspace", {Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {0x0E08}},
        {"shift+Tab", {Down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {0x0F00}},
        {"Del", {Down(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {0x5300}},
        {"alt+1", {Down(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Text("1")}, {0x7800}},
        {"alt+0", {Down(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), Text("0")}, {0x8100}},
        {"keypad 8 with NumLock types", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Text("8")}, {0x4838}},
        {"keypad 8 without NumLock is Up", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {0x4800}},
        {"key repeat",
         {Down(SDL_SCANCODE_X, SDLK_x), Text("x"), Down(SDL_SCANCODE_X, SDLK_x), Text("x")},
         {0x2D78, 0x2D78}},
        {"text after Ctrl is let go",
         {Down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), Up(SDL_SCANCODE_LCTRL, SDLK_LCTRL),
          Down(SDL_SCANCODE_B, SDLK_b), Text("b")},
         {0x3062}},
        {"a bare Shift gives nothing", {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)}, {}},
    };
    // Compares whole lists, so a surplus code, such as one from both a key and its text, fails
    // just as a missing one does.
    for (const auto& c : cases) EXPECT_EQ(Translate(c.events), c.codes) << c.what;
}

// SDL scan codes name positions, not letters, so the mapping needs no layout: the position of US Y
// is 0x15 whatever is printed on the key.
TEST(SdlKeyboard, PositionsFollowThePcKeyboard) {
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_Y), 0x15);
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_Z), 0x2C);
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_NONUSBACKSLASH), 0x56);
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_F11), 0x57);
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_UP), 0x48);
    // Zero is the answer for a key that gets no PC scan code.
    EXPECT_EQ(platform::PcScanForSdl(SDL_SCANCODE_APPLICATION), 0);
}

// A key name as a script spells it, with the code it must give.
struct NameCase {
    const char* name;
    uint16_t code;
};

// Names ignore case, so "A" is the plain key 0x1E61 and the capital letter needs "shift+a",
// 0x1E41. Modifiers can be combined: Shift added to Ctrl+S changes nothing, and both spellings
// give 0x1F13.
TEST(ScriptKeyNames, GiveTheCodesOfTheWindow) {
    // clang-format off
    const NameCase cases[] = {
        {"a", 0x1E61},          {"A", 0x1E61},          {"shift+a", 0x1E41},    {"7", 0x0837},
        {"shift+1", 0x0221},    {"alt+d", 0x2000},      {"ALT+Z", 0x2C00},      {"alt+7", 0x7E00},
        {"ctrl+s", 0x1F13},     {"Ctrl+N", 0x310E},     {"ctrl+h", 0x2308},     {"esc", 0x011B},
        {"Enter", 0x1C0D},      {"ctrl+enter", 0x1C0A}, {"backspace", 0x0E08},  {"tab", 0x0F09},
        {"shift+tab", 0x0F00},  {"del", 0x5300},        {"ins", 0x5200},        {"home", 0x4700},
        {"end", 0x4F00},        {"pgup", 0x4900},       {"pgdn", 0x5100},       {"left", 0x4B00},
        {"right", 0x4D00},      {"up", 0x4800},         {"down", 0x5000},       {"F1", 0x3B00},
        {"f5", 0x3F00},         {"F10", 0x4400},        {"shift+F1", 0x5400},   {"ctrl+pgup", 0x8400},
        {"ctrl+pgdn", 0x7600},  {"ctrl+home", 0x7700},  {"ctrl+end", 0x7500},   {"ctrl+left", 0x7300},
        {"ctrl+right", 0x7400}, {"alt+f3", 0x6A00},     {"space", 0x3920},      {"shift+ctrl+s", 0x1F13},
    };
    // clang-format on
    for (const auto& c : cases) {
        uint16_t code = 0;
        // Stops the test at a refused name, since the code is worth comparing only when the lookup
        // succeeded.
        ASSERT_TRUE(KeyCodeForName(c.name, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

// Refused are modifiers without a key, a plus sign without a modifier, two keys in one name,
// function keys outside the known range, and combinations without a code such as Ctrl+1. Only the
// result is checked, not what is left in the code variable.
TEST(ScriptKeyNames, RefuseWhatNoKeyGives) {
    for (const char* name : {"", "ctrl+", "f13", "f0", "foo", "ctrl+1", "shift+", "ä", "ctrl+alt", "aa", "+a"}) {
        uint16_t code = 0;
        EXPECT_FALSE(KeyCodeForName(name, code)) << name;
    }
}

// Goes from code to name and back to the code. The codes are compared rather than the names
// because two names can share a code, as "ctrl+s" and "shift+ctrl+s" do.
TEST(ScriptKeyNames, TheRecorderFindsANameForEveryKeyCode) {
    const uint16_t codes[] = {0x2000, 0x2C00, 0x1F13, 0x3B00, 0x5400, 0x8400, 0x1C0D, 0x1C0A,
                              0x011B, 0x0E08, 0x0F00, 0x4800, 0x7400, 0x6A00, 0x8600, 0x3920};
    for (uint16_t code : codes) {
        std::string name = KeyNameForCode(code);
        uint16_t back = 0;
        // An empty name would fail here too, because the lookup refuses the empty string.
        ASSERT_TRUE(KeyCodeForName(name, back)) << std::hex << code;
        EXPECT_EQ(back, code) << name;
    }
    // The exact spelling matters where the name is written into a recorded script.
    EXPECT_EQ(KeyNameForCode(0x2000), "alt+d");
    EXPECT_EQ(KeyNameForCode(0x1A00), "");  // Alt+[ has no script name
}

// Here only the character is known, not the key pressed, so the scan code is that of the US key:
// '@' gives 0x0340, while AltGr+q in the window gives 0x1040. The low bytes agree, so a program
// reading characters sees no difference. A character without a US key has a zero high byte.
TEST(TypedCharacters, CarryTheUsScanCodeWhereThereIsOne) {
    EXPECT_EQ(platform::TypedCharCode('a'), 0x1E61);
    EXPECT_EQ(platform::TypedCharCode('@'), 0x0340);
    EXPECT_EQ(platform::TypedCharCode('{'), 0x1A7B);
    EXPECT_EQ(platform::TypedCharCode(' '), 0x3920);
    EXPECT_EQ(platform::TypedCharCode(0x84), 0x0084);  // ä
}

}  // namespace
