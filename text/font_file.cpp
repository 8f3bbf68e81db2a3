// The vector font file: the check that admits a file and the reader of its header and glyphs.
#include "text/font_file.h"

#include <algorithm>
#include <cmath>

#include "platform/bytes.h"
#include "platform/real6.h"

namespace text {
namespace {

// Copies the factor's bytes out from offset without a bounds check, so the caller must already
// know that the file reaches past them.
double FactorAt(FontBytes file, std::size_t offset) {
    platform::Real6 r{};
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), r.size(), r.begin());
    return platform::FromReal6(r);
}

bool FactorInRange(double f) { return std::isfinite(f) && f >= kMinFactor && f <= kMaxFactor; }

// Every contour of the glyph at position must lie inside the file; its run
// may end at the 2000-byte limit or the file's end without a closing header.
bool GlyphInsideFile(FontBytes file, uint16_t position) {
    // Stored positions are offset + 1, so the lowest one accepted is 908, for offset 907. The
    // caller filters out 0, which would wrap to a huge offset here and fail the file.
    std::size_t offset = position - 1u;
    if (offset < kGlyphDataOffset || offset >= file.size()) return false;
    const std::size_t limit = std::min(file.size(), offset + kMaxGlyphBytes);
    while (offset + kContourHeaderSize <= limit) {
        const std::size_t n = platform::GetU16(file.data() + offset);
        if (n == 0) return true;
        const std::size_t end = offset + kContourHeaderSize + n * kPointSize;
        // The end is held against the file, not the limit: with a glyph at 907 in a 3000-byte
        // file, 510 points end at 2951, past the limit of 2907, and still pass.
        if (end > file.size()) return false;
        offset = end;
    }
    return true;
}

}  // namespace

bool CheckFontFile(FontBytes file, std::string& fault) {
    // Must come first, because the header reads below index the bytes unchecked.
    if (file.size() < kGlyphDataOffset) {
        fault = "shorter than the font header";
        return false;
    }
    if (file.size() > kMaxFontFileSize) {
        fault = "64 KB or more";
        return false;
    }
    if (file[kNameOffset] > kNameCapacity) {
        fault = "name longer than 37 characters";
        return false;
    }
    if (!FactorInRange(VerticalFactor(file)) || !FactorInRange(HorizontalFactor(file))) {
        fault = "size factors out of range";
        return false;
    }
    for (unsigned c = 0; c < 256; ++c) {
        const uint16_t position = GlyphPosition(file, static_cast<uint8_t>(c));
        // Position 0 means the character has no glyph, which is no fault.
        if (position != 0 && !GlyphInsideFile(file, position)) {
            fault = "glyph " + std::to_string(c) + " runs past the file";
            return false;
        }
    }
    return true;
}

std::string FontName(FontBytes file) { return platform::GetCounted(file.data() + kNameOffset, kNameCapacity); }

uint8_t FontIdentifier(FontBytes file) { return file[kIdentifierOffset]; }

double VerticalFactor(FontBytes file) { return FactorAt(file, kVerticalFactorOffset); }

double HorizontalFactor(FontBytes file) { return FactorAt(file, kHorizontalFactorOffset); }

unsigned AdvanceWidth(FontBytes file, uint8_t c) {
    const uint8_t advance = file[kAdvanceOffset + c];
    // Only the blank gets a substitute; any other character keeps an advance of 0.
    return c == kBlank && advance == 0 ? kBlankAdvance : advance;
}

// Code 255 reads bytes 905 and 906, the last ones before the glyph data.
uint16_t GlyphPosition(FontBytes file, uint8_t c) { return platform::GetU16(file.data() + kPositionOffset + 2u * c); }

namespace detail {

std::size_t ReadContour(FontBytes file, std::size_t offset, std::size_t limit,
                        std::array<GlyphPoint, kMaxContourPoints>& points, std::size_t& next) {
    // Leaves next unset, so the caller must stop on 0 before using it.
    if (offset + kContourHeaderSize > limit) return 0;
    const std::size_t n = platform::GetU16(file.data() + offset);
    const std::size_t first = offset + kContourHeaderSize;
    // With offset 907 and limit 2907, 1996 bytes follow the header, so a count of 510 yields 499
    // points and next becomes the limit, which ends the caller's loop. The array's size also
    // bounds the count, whatever limit is passed.
    const std::size_t whole = std::min({n, (limit - first) / kPointSize, points.size()});
    for (std::size_t i = 0; i < whole; ++i) {
        const uint8_t* p = file.data() + first + i * kPointSize;
        points[i] = {platform::GetI16(p), platform::GetI16(p + 2)};
    }
    // A contour cut by the limit is the glyph's last.
    next = whole < n ? limit : first + n * kPointSize;
    return whole;
}

}  // namespace detail

}  // namespace text
