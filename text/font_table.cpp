// The font table: the start-up search for font files, the font buffer, loading a font and finding it by identifier.
#include "text/font_table.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/system.h"
#include "text/text_render.h"
#include "ui/boxes.h"

namespace text {

using namespace platform::literals;

FontTableRecord FontTable;

const std::string_view kNoFontsMessage =
    "Fehlerhafte Installation! Ich\\kann keine Zeichensatzdateien\\finden! Programm abgebrochen.\\"_cp;

namespace {

// The whole file, or nothing when it cannot be read or is larger than a font can be.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    int handle = -1;
    if (platform::DosOpen(path, platform::kOpenRead, handle) != platform::kDosOk) return bytes;
    uint32_t size = 0, done = 0;
    if (platform::DosFileSize(handle, size) == platform::kDosOk && size <= kMaxFontFileSize) {
        bytes.resize(size);
        if (platform::DosRead(handle, bytes.data(), size, done) != platform::kDosOk || done != size) bytes.clear();
    }
    platform::DosClose(handle);
    return bytes;
}

// Whether the file found is a font this program can draw with. Beyond the
// original, which trusted every file it found: a damaged or foreign file
// takes no slot, so it can neither be chosen nor drawn with.
bool UsableFont(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    std::string fault;
    return !bytes.empty() && CheckFontFile(bytes, fault);
}

bool EnterFont(int slot, const std::string& directory, const platform::SearchRec& found) {
    FontSlot& s = FontTable.slots[static_cast<std::size_t>(slot)];
    s.path = directory + found.name;
    if ((found.attr & platform::kAttrDirectory) != 0 || !UsableFont(s.path) || !ReadFontHeader(slot)) {
        s = FontSlot{};
        return false;
    }
    s.fileSize = found.size;
    return true;
}

void AllocateBuffer(uint32_t largest) {
    FontTable.bufferSize = static_cast<uint16_t>(largest);
    if (FontTable.bufferSize != 0) FontTable.buffer = platform::HeapAlloc(FontTable.bufferSize);
}

}  // namespace

int LoadFonts(const std::string& directory, int maxCount, bool pftFiles) {
    ResetTextState();
    // The buffer is taken once per run, as the heap's start-up allocations are.
    FontTable = FontTableRecord{};
    platform::SearchRec found;
    int entered = 0;
    uint32_t largest = 0;
    int result = platform::FindFirst(directory + (pftFiles ? "*.PFT" : "*.SFT"), platform::kAttrAnyFile, found);
    while (result == platform::kDosOk && entered < maxCount && entered < kFontSlots) {
        if (EnterFont(entered + 1, directory, found)) {
            ++entered;
            if (found.size > largest) largest = found.size;
        }
        result = platform::FindNext(found);
    }
    if (result == platform::kDosOk) platform::FindClose(found);
    AllocateBuffer(largest);
    return entered;
}

void LoadStartupFonts(const std::string& directory) {
    if (LoadFonts(directory, kStartupFontCount, false) > 0) return;
    ui::WarningText = std::string(kNoFontsMessage);
    ui::WarningBox();
    platform::Halt(0);
}

bool ReadFontHeader(int slot) {
    FontSlot& s = FontTable.slots[static_cast<std::size_t>(slot)];
    int handle = -1;
    if (platform::DosOpen(s.path, platform::kOpenRead, handle) != platform::kDosOk) return false;
    std::array<uint8_t, kHeaderReadSize> header{};
    uint32_t done = 0;
    const int result = platform::DosRead(handle, header.data(), header.size(), done);
    platform::DosClose(handle);
    if (result != platform::kDosOk || done != header.size()) return false;
    s.name = FontName(header);
    s.fontId = FontIdentifier(header);
    return true;
}

void LoadFontFile(int slot) {
    if (slot < 1 || slot > kFontSlots || slot == FontTable.loadedFont) return;
    const FontSlot& s = FontTable.slots[static_cast<std::size_t>(slot)];
    if (s.path.empty()) return;
    // mended: a file changed or removed since start-up leaves no font
    // loaded (nothing is drawn) instead of drawing from damaged bytes.
    FontTable.loadedFont = 0;
    FontTable.loadedSize = 0;
    const std::vector<uint8_t> bytes = ReadWholeFile(s.path);
    std::string fault;
    if (FontTable.buffer == platform::kNullOffset || bytes.empty() || bytes.size() > FontTable.bufferSize ||
        !CheckFontFile(bytes, fault))
        return;
    uint8_t* buffer = platform::HeapAt(FontTable.buffer);
    std::copy(bytes.begin(), bytes.end(), buffer);
    if (buffer[kAdvanceOffset + kBlank] == 0) buffer[kAdvanceOffset + kBlank] = kBlankAdvance;
    FontTable.loadedFont = slot;
    FontTable.loadedSize = static_cast<uint16_t>(bytes.size());
}

int FontSlotOf(uint8_t fontId) {
    // mended: empty slots (identifier 0) never match, so an identifier 0
    // draws with the first font instead of with whatever font is loaded.
    for (int slot = kFontSlots; slot >= 2; --slot) {
        const FontSlot& s = FontTable.slots[static_cast<std::size_t>(slot)];
        if (!s.path.empty() && s.fontId == fontId) return slot;
    }
    return 1;
}

int FontCount() {
    int count = 0;
    while (count < kFontSlots && !FontTable.slots[static_cast<std::size_t>(count + 1)].path.empty()) ++count;
    return count;
}

FontBytes LoadedFontBytes() {
    if (FontTable.loadedFont == 0) return {};
    return FontBytes(platform::HeapAt(FontTable.buffer), FontTable.loadedSize);
}

}  // namespace text
