// The palette file "GRF.PAL": lookup, defaults and reading.
#include "ui/palette_file.h"

#include <array>
#include <cstring>

#include "platform/dos.h"
#include "ui/screen.h"

namespace ui {
namespace {

struct DefaultColourPair {
    uint8_t line, fill;          // colour devices
    uint8_t monoLine, monoFill;  // two-colour devices
};
// Order: interface colour 1..11.
constexpr auto kDefaultColours = std::to_array<DefaultColourPair>({
    {0, 4, 15, 0},   // 1 not used
    {1, 0, 7, 0},    // 2 window and dialog titles
    {13, 0, 15, 0},  // 3 not used
    {0, 3, 0, 7},    // 4 dialog and window background, control texts
    {0, 7, 0, 7},    // 5 menu bar, pull-down menus, read-outs
    {8, 7, 0, 7},    // 6 disabled menu entries
    {0, 2, 0, 7},    // 7 not used
    {15, 4, 0, 7},   // 8 not used
    {0, 7, 0, 7},    // 9 scroll-bar track and arrows
    {0, 3, 0, 7},    // 10 scroll-bar thumb
    {0, 9, 0, 7},    // 11 desktop background
});
static_assert(kDefaultColours.size() * 2 == 22);

bool Found(const std::string& mask) {
    platform::SearchRec rec;
    if (platform::FindFirst(mask, platform::kAttrAnyFile, rec) != platform::kDosOk) return false;
    platform::FindClose(rec);
    return true;
}

// Bytes actually read (0 when the file cannot be opened or read).
uint32_t ReadRecord(const std::string& path, uint8_t buffer[kPaletteRecordSize]) {
    int handle = -1;
    if (platform::DosOpen(path, platform::kOpenRead, handle) != platform::kDosOk) return 0;
    uint32_t done = 0;
    if (platform::DosRead(handle, buffer, kPaletteRecordSize, done) != platform::kDosOk) done = 0;
    platform::DosClose(handle);
    return done > kPaletteRecordSize ? kPaletteRecordSize : done;
}

}  // namespace

void DefaultPaletteRecord(uint8_t record[kPaletteRecordSize], bool monochrome) {
    std::memset(record, 0, kPaletteRecordSize);
    for (std::size_t n = 0; n < kDefaultColours.size(); ++n) {
        const DefaultColourPair& pair = kDefaultColours[n];
        record[2 * n] = monochrome ? pair.monoLine : pair.line;
        record[2 * n + 1] = monochrome ? pair.monoFill : pair.fill;
    }
    record[24] = 3;
    record[25] = 1;
    record[26] = 1;
}

std::string FindPaletteFile() {
    if (Found(Machine.StartDirectory + "GRF.pal")) return Machine.StartDirectory + "GRF.PAL";
    if (Found("\\GRF.PAL")) return "\\GRF.PAL";
    return "";
}

// mended: a short or damaged file no longer leaves bytes undefined or
// colours outside the device's 16.
void LoadPaletteFile(uint8_t record[kPaletteRecordSize], bool monochrome) {
    DefaultPaletteRecord(record, monochrome);
    std::string path = FindPaletteFile();
    if (path.empty()) return;
    uint8_t buffer[kPaletteRecordSize] = {};
    uint32_t done = ReadRecord(path, buffer);
    for (uint32_t i = 0; i < done; ++i)
        if (i >= 22 || buffer[i] <= 15) record[i] = buffer[i];
}

}  // namespace ui
