// The fuzz target's entry for the browser's key events: platform::TranslateDomKeyDown on any code, key and modifiers.
#include "fuzz/fuzz_dom_keys.h"

#include <string_view>
#include <vector>

#include "platform/keyboard_dom.h"

namespace fuzz {

// Splits the input into modifiers, code and key text, has one keydown translated, and judges the
// result by the number and the low bytes of the codes, not by comparing them with an expected
// list.
std::string FuzzDomkey(const uint8_t* data, size_t size) {
    if (size == 0) return "";
    const int mods = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = rest.find('\n');
    platform::DomKeyEvent key;
    key.code = std::string(rest.substr(0, cut));
    // Without a newline the rest is all code and the key stays empty; testing cut first keeps cut
    // + 1 from wrapping to 0.
    key.key = cut == std::string_view::npos ? std::string() : std::string(rest.substr(cut + 1));
    key.shift = (mods & 1) != 0;
    key.ctrl = (mods & 2) != 0;
    key.alt = (mods & 4) != 0;
    key.altGraph = (mods & 8) != 0;
    std::vector<uint16_t> codes;
    platform::TranslateDomKeyDown(key, codes);
    const bool combination = (key.ctrl || key.alt) && !key.altGraph;
    if (codes.size() > 2) return "one key gave more than a code and a character";
    if (combination && codes.size() > 1) return "a Ctrl or Alt combination typed a character";
    for (std::size_t i = 1; i < codes.size(); ++i)
        if ((codes[i] & 0xFF) == 0) return "a typed character is NUL";
    return "";
}

}  // namespace fuzz
