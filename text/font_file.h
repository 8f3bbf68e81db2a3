// The vector font file ".SFT": its layout, the check that admits a file, and a reader that needs no screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Layout, little-endian, offsets from the file's start:
//
//     0  name          CountedString, up to 37 characters
//    38  (82 bytes not read)
//   120  identifier    byte; text elements name their font by it
//   121  (6 bytes not read)
//   127  vertical factor     Real6, height per point size (relative)
//   133  horizontal factor   Real6, width per point size (relative)
//   139  advance[256]  one byte per character code, in units of 128 glyph units
//   395  position[256] one word per character code: file offset + 1 of the
//                      glyph's data, 0 = no glyph
//   907  glyph data
//
// A glyph is a run of contours: a 4-byte header whose first word is the
// point count n (0 ends the glyph; the second word is not read), then n
// points of a signed 16-bit x and a signed 16-bit y. Glyph y grows
// downwards, the base line is at y = 32640 and x = 0 is the character's
// origin on it. At most 2000 bytes of a glyph's data are taken. The whole
// file must stay below 64 KB (positions are words, the font buffer's size
// a 16-bit value).
namespace text {

constexpr std::size_t kNameOffset = 0;
constexpr unsigned kNameCapacity = 37;
constexpr std::size_t kIdentifierOffset = 120;
constexpr std::size_t kHeaderReadSize = 121;  // what the font table reads of every file at start-up
constexpr std::size_t kVerticalFactorOffset = 127;
constexpr std::size_t kHorizontalFactorOffset = 133;
constexpr std::size_t kAdvanceOffset = 139;
constexpr std::size_t kPositionOffset = 395;
constexpr std::size_t kGlyphDataOffset = 907;
constexpr std::size_t kMaxFontFileSize = 65535;
constexpr std::size_t kMaxGlyphBytes = 2000;
constexpr std::size_t kContourHeaderSize = 4;
constexpr std::size_t kPointSize = 4;
// Points one glyph's 2000 bytes can hold.
constexpr std::size_t kMaxContourPoints = (kMaxGlyphBytes - kContourHeaderSize) / kPointSize;

constexpr int kBaseLine = 32640;       // glyph y of the base line
constexpr int kAdvanceUnit = 128;      // glyph units per advance unit
constexpr int kCharacterSpacing = 20;  // advance units added to every character
constexpr uint8_t kBlank = 32;
constexpr uint8_t kBlankAdvance = 100;  // the blank's advance when the file holds 0
// The range the factors must lie in for a file to be admitted.
constexpr double kMinFactor = 1.0 / 64.0;
constexpr double kMaxFactor = 64.0;

struct GlyphPoint {
    int16_t x, y;
};

// A font file's bytes (the whole file, or a buffer holding it).
using FontBytes = std::span<const uint8_t>;

// True when the bytes are a font file this program can use: the header
// complete, the name within its capacity, both factors in range, every
// glyph position inside the glyph data and every contour's points inside
// the file (a glyph's run past 2000 bytes is cut there, as the drawing
// cuts it). Otherwise false with the reason in fault.
bool CheckFontFile(FontBytes file, std::string& fault);

// Header fields. The bytes must hold at least kHeaderReadSize (name,
// identifier) or kGlyphDataOffset (the rest) bytes.
std::string FontName(FontBytes file);
uint8_t FontIdentifier(FontBytes file);
double VerticalFactor(FontBytes file);
double HorizontalFactor(FontBytes file);
// The advance width of c in advance units, the blank's 0 read as 100.
unsigned AdvanceWidth(FontBytes file, uint8_t c);
// The word position of c's glyph (0: none).
uint16_t GlyphPosition(FontBytes file, uint8_t c);

// Calls visit(std::span<const GlyphPoint>) for each contour of c's glyph in
// file order, as the renderer takes them: within the glyph's first 2000
// bytes and the file's end (a contour cut there is handed over with the
// points that are whole). A character without a glyph has no contours.
template <class Visit>
void ForEachContour(FontBytes file, uint8_t c, Visit&& visit);

// ---- implementation of the template ---------------------------------------------------------

namespace detail {
// Reads the contour at offset within limit into points; returns how many
// points are whole (0 ends the glyph) and the offset of the next contour.
std::size_t ReadContour(FontBytes file, std::size_t offset, std::size_t limit,
                        std::array<GlyphPoint, kMaxContourPoints>& points, std::size_t& next);
}  // namespace detail

template <class Visit>
void ForEachContour(FontBytes file, uint8_t c, Visit&& visit) {
    const uint16_t position = GlyphPosition(file, c);
    if (position == 0) return;
    std::size_t offset = position - 1u;
    const std::size_t limit = std::min(file.size(), offset + kMaxGlyphBytes);
    std::array<GlyphPoint, kMaxContourPoints> points;
    while (offset < limit) {
        std::size_t next = 0;
        const std::size_t n = detail::ReadContour(file, offset, limit, points, next);
        if (n == 0) return;
        visit(std::span<const GlyphPoint>(points.data(), n));
        offset = next;
    }
}

}  // namespace text
