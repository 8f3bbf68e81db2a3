// The font table: the vector fonts found at start-up, the one font buffer and the font loaded into it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/heap.h"
#include "text/font_file.h"

namespace text {

// One font file found by the directory search.
struct FontSlot {
    std::string path;       // directory + file name (up to 80 characters); "" for an empty slot
    std::string name;       // the font's name from its header (up to 37 characters)
    uint8_t fontId = 0;     // its identifier
    uint32_t fileSize = 0;  // as the directory search reported it
};

constexpr int kFontSlots = 20;
constexpr int kStartupFontCount = 10;  // start-up enters at most this many fonts

struct FontTableRecord {
    std::array<FontSlot, kFontSlots + 1> slots;           // numbered 1..20; index 0 unused
    platform::HeapOffset buffer = platform::kNullOffset;  // FontBuffer: the loaded font's file
    uint16_t bufferSize = 0;                              // the largest file's size (its low 16 bits)
    int loadedFont = 0;       // LoadedFont: the slot whose file is in the buffer, 0 for none
    uint16_t loadedSize = 0;  // bytes of that file in the buffer
};
extern FontTableRecord FontTable;

// Resets the text state and the table, then enters the files directory +
// "*.SFT" ("*.PFT" with pftFiles) in the order the search finds them, at
// most maxCount. A file that is not a usable font (CheckFontFile) takes no
// slot. Allocates the buffer for the largest one. Returns the number of
// fonts entered.
int LoadFonts(const std::string& directory, int maxCount, bool pftFiles);

// The start-up's loading: LoadFonts(directory, 10, false); without any
// font it shows "Fehlerhafte Installation! ..." and ends the program with
// exit code 0.
void LoadStartupFonts(const std::string& directory);

// Name and identifier of the slot's file (its first 121 bytes); false when unreadable.
bool ReadFontHeader(int slot);
// Reads the slot's file into the buffer and makes it the loaded font;
// nothing when it is loaded already or the slot is empty.
void LoadFontFile(int slot);

// The slot holding identifier fontId, searched from slot 20 down to 2; slot 1 when none does.
int FontSlotOf(uint8_t fontId);
// Number of fonts in the table (the filled slots from 1 on).
int FontCount();
// The loaded font's file (empty when none is loaded).
FontBytes LoadedFontBytes();

// The message of a start without fonts (code page 437, "\" breaks lines).
extern const std::string_view kNoFontsMessage;

}  // namespace text
