// The current line, fill and text settings that every new element copies.
#pragma once

#include <array>
#include <cstdint>

// Each record holds its bytes in the order an element stores them, so a
// new element receives a byte-for-byte copy:
//
//   LineSettings   lineColour lineStyle lineWidth lineReserved[4]   (element bytes 17..23)
//   FillSettings   fillColour fillPattern shadow                    (element bytes 24..26)
//   TextSettings   fontId textStyle textDirection pointSize         (text bytes 27..30)
namespace document {

struct LineSettingsRecord {
    uint8_t lineColour = 0;                             // 0..15
    uint8_t lineStyle = 0;                              // 0 solid, 1 dotted, 2 centre, 3 dashed
    uint8_t lineWidth = 0;                              // index 0..7 of the width table
    std::array<uint8_t, 4> lineReserved{0, 0, 255, 0};  // no function; copied with the rest
};
struct FillSettingsRecord {
    uint8_t fillColour = 15;  // 0..15
    uint8_t fillPattern = 0;  // 0 "Glas" (no fill) .. 31
    uint8_t shadow = 0;       // 1: shadow 200 units right and down
};
struct TextSettingsRecord {
    uint8_t fontId = 0;     // identifier of a font of the font table
    uint8_t textStyle = 0;  // bits: 1 "Fett", 2 "Kursiv", 4 "Unterstrichen"
    uint8_t textDirection = 0;
    uint8_t pointSize = 14;
};

extern LineSettingsRecord LineSettings;
extern FillSettingsRecord FillSettings;
extern TextSettingsRecord TextSettings;

// The settings of a start without preferences: the records' defaults, the
// fill colour 0 on two-colour screens (call after the graphics start), the
// identifier of the font table's first font (0 while the table is empty).
void SetDefaultSettings();

}  // namespace document
