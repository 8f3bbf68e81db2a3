// The font table: the start-up search, damaged files beside good ones, lookup by identifier, loading into the buffer.
#include <gtest/gtest.h>

#include <cstdio>

#include "text/font_fixture.h"

namespace {

using font_fixture::BuildFont;
using font_fixture::FontSpec;
using font_fixture::Glyph;

// Checks how the start-up search fills the font slots, how an identifier leads to a slot and when
// a font's bytes reach the shared buffer. A test puts font files into the directory behind drive
// C:, calls LoadFonts and then looks at text::FontTable, the global record that the search, the
// lookup and the loading share. Files must be in place before the search, and the search must come
// before any lookup or selection.
class FontTableTest : public font_fixture::FontTest {};

FontSpec Named(const std::string& name, uint8_t id) {
    FontSpec s;
    s.name = name;
    s.id = id;
    s.advances['A'] = 90;
    // A closed rectangle of five points. Fonts built here share it and differ in name and
    // identifier.
    s.glyphs['A'] = Glyph{{{0, 0}, {12800, 0}, {12800, 32640}, {0, 32640}, {0, 0}}};
    return s;
}

// Slot numbers index the array directly, and the first font is in slot 1.
std::string SlotName(int slot) { return text::FontTable.slots[static_cast<std::size_t>(slot)].name; }

TEST_F(FontTableTest, TwelveFilesGiveTenSlotsInTheOrderTheSearchFindsThem) {
    for (int i = 1; i <= 12; ++i) {
        char file[16];
        // Two digits make name order agree with number order: FONT02 comes before FONT10.
        std::snprintf(file, sizeof file, "FONT%02d.SFT", i);
        Put(file, BuildFont(Named("Font " + std::to_string(i) + "  ", static_cast<uint8_t>(i))));
    }
    Put("NOTAFONT.TXT", BuildFont(Named("Other", 99)));
    EXPECT_EQ(text::LoadFonts("C:\\", text::kStartupFontCount, false), 10);
    EXPECT_EQ(text::FontCount(), 10);
    for (int slot = 1; slot <= 10; ++slot) {
        char file[16];
        std::snprintf(file, sizeof file, "FONT%02d.SFT", slot);
        EXPECT_EQ(text::FontTable.slots[static_cast<std::size_t>(slot)].path, std::string("C:\\") + file);
        EXPECT_EQ(SlotName(slot), "Font " + std::to_string(slot) + "  ");
        EXPECT_EQ(text::FontTable.slots[static_cast<std::size_t>(slot)].fontId, slot);
    }
    // Twelve fonts are on the drive, but the search was limited to 10, so the later slots stay
    // empty.
    for (int slot = 11; slot <= 20; ++slot)
        EXPECT_TRUE(text::FontTable.slots[static_cast<std::size_t>(slot)].path.empty());
    EXPECT_EQ(text::FontTable.loadedFont, 0) << "a font's file is read when it is first needed";
    // The search already reserves the buffer, although no font has been read into it.
    EXPECT_NE(text::FontTable.buffer, platform::kNullOffset);
}

TEST_F(FontTableTest, DamagedOrForeignFilesTakeNoSlotAndTheOthersLoad) {
    PutBundledFonts();
    std::vector<uint8_t> damaged = font_fixture::BundledFont("DVSERIF.SFT");
    damaged.resize(damaged.size() / 2);  // glyphs run past the end
    Put("BROKEN.SFT", damaged);
    Put("EMPTY.SFT", {});
    Put("PICTURE.SFT", std::vector<uint8_t>(3000, 0xFF));  // a foreign file: name length 255, factors NaN
    std::vector<uint8_t> wild = BuildFont(Named("Wild  ", 9));
    // The first byte of a six-byte real is its exponent with a bias of 129, so 250 gives 250 - 129
    // = 121.
    wild[127] = 250;  // a factor of 2^121
    Put("WILD.SFT", wild);
    // Seven .SFT files are present and four are refused. The refused ones leave no gaps, so the
    // good fonts fill slots 1 to 3.
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 3);
    EXPECT_EQ(SlotName(1), "DejaVu Sans  ");
    EXPECT_EQ(SlotName(2), "DejaVu Serif  ");
    EXPECT_EQ(SlotName(3), "DejaVu Sans Mono  ");
    text::SelectFont(2, 0);
    EXPECT_EQ(text::FontTable.loadedFont, 2);
}

TEST_F(FontTableTest, LookupTakesTheHighestSlotOfAnIdentifierAndSlotOneForUnknownOnes) {
    Put("A.SFT", BuildFont(Named("A  ", 5)));
    Put("B.SFT", BuildFont(Named("B  ", 6)));
    Put("C.SFT", BuildFont(Named("C  ", 6)));
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 3);
    EXPECT_EQ(text::FontSlotOf(5), 1);
    EXPECT_EQ(text::FontSlotOf(6), 3) << "the one in the higher slot";
    EXPECT_EQ(text::FontSlotOf(77), 1) << "unknown: the first font";
    EXPECT_EQ(text::FontSlotOf(0), 1) << "empty slots hold identifier 0 but are never found";
}

TEST_F(FontTableTest, LoadingReadsTheFileIntoTheBufferWithTheBlankAt100) {
    FontSpec s = Named("Blank  ", 4);
    // The file itself says 0, so the advance checked below must have been set during loading.
    s.advances[' '] = 0;
    Put("BLANK.SFT", BuildFont(s));
    Put("PFTFONT.PFT", BuildFont(Named("Printer  ", 8)));
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 1);
    text::LoadFontFile(1);
    ASSERT_EQ(text::FontTable.loadedFont, 1);
    EXPECT_EQ(text::LoadedFontBytes()[text::kAdvanceOffset + ' '], text::kBlankAdvance);
    // The last argument chooses the kind of file: false found BLANK.SFT, true finds PFTFONT.PFT.
    EXPECT_EQ(text::LoadFonts("C:\\", 10, true), 1);
    EXPECT_EQ(SlotName(1), "Printer  ");
    EXPECT_EQ(text::FontTable.loadedFont, 0) << "a new search forgets the loaded font";
}

TEST_F(FontTableTest, AFontFileDamagedAfterStartUpLeavesNothingToDrawWith) {
    Put("A.SFT", BuildFont(Named("A  ", 5)));
    Put("B.SFT", BuildFont(Named("B  ", 6)));
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 2);
    // The slot already names this file, so the damage can be noticed only when the font is loaded.
    Put("B.SFT", std::vector<uint8_t>(2000, 0xFF));
    // SelectFont takes an identifier, while loadedFont holds a slot: identifier 6 is in slot 2,
    // and 0 shows that nothing was loaded.
    text::SelectFont(6, 0);
    EXPECT_EQ(text::FontTable.loadedFont, 0);
    EXPECT_TRUE(text::LoadedFontBytes().empty());
    text::SetTextScale(72, 256, 256);
    text::DrawText(100, 300, "AAA", true);
    EXPECT_EQ(InkCount(), 0);
    // Text still has a width without a font: 3 * 20 - 20 = 40, and 40 * 72 * 0.1361655773 is about
    // 392.16, cut to 392.
    EXPECT_EQ(text::TextWidth("AAA"), 0 + static_cast<int>(std::trunc((3 * 20 - 20) * 72 * 0.1361655773)));
    text::SelectFont(5, 0);
    EXPECT_EQ(text::FontTable.loadedFont, 1) << "the good one still loads";
}

TEST_F(FontTableTest, WithoutFontFilesTheSearchEntersNothing) {
    Put("README.TXT", {'x'});
    EXPECT_EQ(text::LoadFonts("C:\\", 10, false), 0);
    EXPECT_EQ(text::FontCount(), 0);
    // With no font found, no buffer is reserved, unlike after a search that fills slots.
    EXPECT_EQ(text::FontTable.buffer, platform::kNullOffset);
}

}  // namespace
