// The font files: the bundled fonts the build makes, the check that keeps damaged files out, the glyph reader's limits.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "text/font_fixture.h"

namespace {

using font_fixture::BuildFont;
using font_fixture::BundledFont;
using font_fixture::FontSpec;
using font_fixture::Glyph;
using text::GlyphPoint;

// The glyph's bytes from its position up to and including the closing header.
std::size_t GlyphBytes(const std::vector<uint8_t>& f, uint8_t c) {
    // Positions count from 1 and 0 means no outline, so a caller must rule out 0 before asking for
    // the size.
    const std::size_t start = text::GlyphPosition(f, c) - 1u;
    std::size_t at = start;
    for (;;) {
        // Each run is a 4-byte header, whose first word is the point count, and 4 bytes per point;
        // a count of 0 closes the glyph. One contour of 4 points gives 4 + 16 + 4 = 24 bytes.
        const std::size_t n = platform::GetU16(&f[at]);
        at += 4 + 4 * n;
        if (n == 0) return at - start;
    }
}

// Copies the points out of the callback's spans. Unlike GlyphBytes, which walks the raw bytes,
// this goes through the program's reader and so shows its limits.
std::vector<std::vector<GlyphPoint>> Contours(const std::vector<uint8_t>& f, uint8_t c) {
    std::vector<std::vector<GlyphPoint>> out;
    text::ForEachContour(f, c, [&out](std::span<const GlyphPoint> p) { out.emplace_back(p.begin(), p.end()); });
    return out;
}

TEST(BundledFonts, AreAdmittedWithDistinctNamesAndIdentifiersAndFitTheirLimits) {
    struct Expected {
        const char* file;
        const char* name;
        uint8_t id;
    };
    const Expected fonts[] = {{"DVSANS.SFT", "DejaVu Sans  ", 1},
                              {"DVSERIF.SFT", "DejaVu Serif  ", 2},
                              {"DVSMONO.SFT", "DejaVu Sans Mono  ", 3}};
    for (const Expected& e : fonts) {
        SCOPED_TRACE(e.file);
        const std::vector<uint8_t> f = BundledFont(e.file);
        std::string fault;
        // Stops here on a refused file, since the accessors below read at offsets that the check
        // has to vouch for.
        ASSERT_TRUE(text::CheckFontFile(f, fault)) << fault;
        EXPECT_LE(f.size(), text::kMaxFontFileSize);
        EXPECT_EQ(text::FontName(f), e.name);
        EXPECT_EQ(text::FontIdentifier(f), e.id);
        EXPECT_EQ(text::VerticalFactor(f), 1.0);
        EXPECT_EQ(text::HorizontalFactor(f), 1.0);
        int glyphs = 0;
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int c = 0; c < 256; ++c) {
            const auto ch = static_cast<uint8_t>(c);
            if (text::GlyphPosition(f, ch) == 0) continue;
            ++glyphs;
            // A longer glyph would be cut by the reader, and its last contours would be lost when
            // drawn.
            EXPECT_LE(GlyphBytes(f, ch), text::kMaxGlyphBytes) << c;
            for (const auto& contour : Contours(f, ch)) {
                // A closed contour repeats its first point, so even a triangle has 4. The
                // assertion also keeps front and back off an empty vector.
                ASSERT_GE(contour.size(), 4u) << c;
                EXPECT_EQ(contour.front().x, contour.back().x) << c << ": contours are closed";
                EXPECT_EQ(contour.front().y, contour.back().y) << c;
                for (const GlyphPoint p : contour) {
                    EXPECT_GE(p.y, -2000) << c << ": within the font's height";
                    EXPECT_LE(p.y, text::kBaseLine + 127) << c;
                }
            }
        }
        // Without this count, a font with hardly any outlines would pass the loop unnoticed.
        EXPECT_GE(glyphs, 200);
    }
}

TEST(BundledFonts, HoldTheCodePage437CharactersOfGermanTextAndBoxDrawing) {
    using namespace platform::literals;
    // The loop below needs one byte per character, which the _cp literal supplies; in UTF-8 an "ä"
    // would be two.
    const std::string letters("AZaz09@{}§äöüÄÖÜßéèàçñ°±²µ½"_cp);
    for (const std::string& file : font_fixture::kBundledFonts) {
        const std::vector<uint8_t> f = BundledFont(file);
        for (const char ch : letters) {
            // char may be signed, and then "ä", 0x84, would be -124 instead of 132.
            const auto c = static_cast<uint8_t>(ch);
            EXPECT_NE(text::GlyphPosition(f, c), 0) << file << " " << int{c};
            EXPECT_GT(text::AdvanceWidth(f, c), 0u) << file << " " << int{c};
        }
        EXPECT_GT(text::AdvanceWidth(f, ' '), 0u) << file;
        EXPECT_EQ(text::GlyphPosition(f, ' '), 0) << file << ": the blank has no outline";
    }
    // Box drawing and shades, as DejaVu Sans Mono has them.
    const std::vector<uint8_t> mono = BundledFont("DVSMONO.SFT");
    for (const int c : {0xB0, 0xB3, 0xC4, 0xC5, 0xC9, 0xDA, 0xDB})
        EXPECT_NE(text::GlyphPosition(mono, static_cast<uint8_t>(c)), 0) << c;
}

TEST(BundledFonts, HolesAreJoinedToTheirOuterContours) {
    // Glyphs with holes are single contours (their holes joined by cuts);
    // "ä" and "i" keep their separate dots.
    struct Case {
        uint8_t c;
        std::size_t contours;
    };
    // The 8 has two holes and still counts as one contour. 0x84 is "ä", a body and two dots; the
    // percent sign is a stroke and two rings.
    const Case cases[] = {{'o', 1}, {'A', 1}, {'8', 1}, {'B', 1}, {'@', 1}, {0x84, 3}, {'i', 2}, {'%', 3}};
    for (const std::string& file : font_fixture::kBundledFonts) {
        const std::vector<uint8_t> f = BundledFont(file);
        for (const Case& k : cases) EXPECT_EQ(Contours(f, k.c).size(), k.contours) << file << " " << int{k.c};
    }
}

TEST(FontFileCheck, RefusesDamagedAndForeignFiles) {
    FontSpec spec;
    spec.glyphs['A'] = Glyph{{{0, 0}, {100, 0}, {100, 100}, {0, 0}}};
    const std::vector<uint8_t> good = BuildFont(spec);
    std::string fault;
    // The unchanged file must be admitted, or the refusals below would prove nothing.
    ASSERT_TRUE(text::CheckFontFile(good, fault)) << fault;
    const std::size_t glyphAt = text::GlyphPosition(good, 'A') - 1u;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each case starts from a new copy of the good file and makes one change, so a refusal can be
    // put down to that change.
    auto with = [&](const char* name, auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        cases.push_back({name, b});
    };
    // The position table starts at 395 and has 256 entries of 2 bytes, so it ends at 907 and 500
    // cuts through it.
    with("shorter than the header", [](std::vector<uint8_t>& b) { b.resize(500); });
    with("empty", [](std::vector<uint8_t>& b) { b.clear(); });
    with("64 KB", [](std::vector<uint8_t>& b) { b.resize(65536); });
    with("a name of 38 characters", [](std::vector<uint8_t>& b) { b[0] = 38; });
    with("vertical factor 0", [](std::vector<uint8_t>& b) { std::fill_n(b.begin() + 127, 6, 0); });
    with("horizontal factor 1000", [](std::vector<uint8_t>& b) {
        const platform::Real6 r = platform::ToReal6(1000.0);
        std::copy(r.begin(), r.end(), b.begin() + 133);
    });
    // The sign of a six-byte real is the top bit of its last byte, so this turns 1.0 into -1.0.
    with("a negative factor", [](std::vector<uint8_t>& b) { b[127 + 5] |= 0x80; });
    // The good file has no glyph for 'B', so its entry can be spoilt while 'A' stays intact.
    with("a glyph inside the header", [](std::vector<uint8_t>& b) { platform::PutU16(&b[395 + 2 * 'B'], 10); });
    // Position size + 1 counts from 1 and so names the first byte after the end.
    with("a glyph past the end",
         [](std::vector<uint8_t>& b) { platform::PutU16(&b[395 + 2 * 'B'], static_cast<uint16_t>(b.size() + 1)); });
    with("a point count past the end", [glyphAt](std::vector<uint8_t>& b) { platform::PutU16(&b[glyphAt], 5000); });
    // The 10 bytes are the closing header, the last point and half of the point before it.
    with("cut in the middle of a point", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); });
    for (const Case& c : cases) EXPECT_FALSE(text::CheckFontFile(c.bytes, fault)) << c.name;
}

TEST(FontFileReader, TakesAtMost2000BytesOfAGlyphAndReadsTheBlankAs100) {
    FontSpec spec;
    std::vector<GlyphPoint> longContour;
    // The points alone take 600 * 4 = 2400 bytes, so the limit falls inside this first contour.
    for (int i = 0; i < 600; ++i) longContour.push_back({static_cast<int16_t>(i), 0});
    spec.glyphs['L'] = Glyph{longContour, {{0, 0}, {1, 1}}};
    // BuildFont writes glyphs in character order, so 'S' comes last and is the one hit when the
    // end is cut off below.
    spec.glyphs['S'] = Glyph{{{0, 0}, {5, 5}, {0, 5}}, {{1, 1}, {2, 2}, {1, 2}}};
    spec.advances['x'] = 77;
    const std::vector<uint8_t> f = BuildFont(spec);
    std::string fault;
    EXPECT_TRUE(text::CheckFontFile(f, fault)) << "a run past 2000 bytes is cut, not refused: " << fault;
    const auto cut = Contours(f, 'L');
    ASSERT_EQ(cut.size(), 1u) << "the second contour lies beyond the 2000 bytes";
    EXPECT_EQ(cut[0].size(), text::kMaxContourPoints);
    EXPECT_EQ(Contours(f, 'S').size(), 2u);
    EXPECT_TRUE(Contours(f, 'Q').empty());
    // The spec sets no advance for the blank, so the file holds 0 and the 100 comes from the
    // reader.
    EXPECT_EQ(text::AdvanceWidth(f, ' '), 100u);
    EXPECT_EQ(text::AdvanceWidth(f, 'x'), 77u);
    // A buffer cut inside a glyph hands over only the whole points.
    const std::span<const uint8_t> shortened(f.data(), f.size() - 6);
    const auto whole = Contours(std::vector<uint8_t>(shortened.begin(), shortened.end()), 'S');
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[1].size(), 2u);
}

}  // namespace
