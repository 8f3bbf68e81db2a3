// The fuzz target's entry for the browser's key events: what the page hands the program for each keydown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// As in fuzz_entries.h: "" when the contract holds, else what broke.
namespace fuzz {

// The first byte as the modifier bits (shift 1, ctrl 2, alt 4, AltGr 8),
// the rest as KeyboardEvent.code, a newline and KeyboardEvent.key, through
// platform::TranslateDomKeyDown: a key gives at most one code of its own
// and one character a code point; with Ctrl or Alt held nothing is typed;
// a typed character is never NUL.
std::string FuzzDomkey(const uint8_t* data, size_t size);

}  // namespace fuzz
