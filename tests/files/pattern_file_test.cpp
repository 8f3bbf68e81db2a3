// Pattern files: 32 records of 8 bytes, short and failing files, and the bundled assets/home/DRAW.PAT.
//
// The bundled patterns are the table below, written by the program's own writer. To write it anew:
//   MERODA_PATTERN_OUT=assets/home/DRAW.PAT meroda_tests --gtest_filter='PatternFileTest.BundledPatterns*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "files/file_errors.h"
#include "files/pattern_file.h"
#include "files/pattern_table.h"
#include "platform/dos.h"
#include "support/test_support.h"

namespace files {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kCommittedPatterns = std::string(MERODA_TEST_DATA) + "/../assets/home/DRAW.PAT";

// The 32 patterns of the bundled "DRAW.PAT", one row byte per pixel row from the top.
constexpr document::PatternTableRecord kBundledPatterns{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  //  0 "Glas": not used for drawing
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  //  1 solid (rewritten when used)
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  //  2 solid, always black (text)
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  //  3 light dots, 12.5 %
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  //  4 halftone, 50 %
    {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE},  //  5 dense, 75 %
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  //  6 sparse dots
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  //  7 horizontal hatch
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  //  8 vertical hatch
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  //  9 diagonal hatch, rising
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 10 diagonal hatch, falling
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 11 cross-hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 12 diagonal cross-hatch
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // 13 bricks
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 14 thick horizontal stripes
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // 15 thick vertical stripes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 16 thick diagonal, rising
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 17 thick diagonal, falling
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // 18 dense diagonal, rising
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // 19 dense diagonal, falling
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // 20 wide grid
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11},  // 21 weave
    {0x80, 0x41, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00},  // 22 zigzag
    {0x80, 0x80, 0x41, 0x3E, 0x08, 0x08, 0x14, 0xE3},  // 23 scales
    {0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10, 0x00},  // 24 diamonds
    {0x3C, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3C},  // 25 rings
    {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00},  // 26 large dots
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // 27 large checkerboard
    {0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71},  // 28 basket weave
    {0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00, 0x00},  // 29 crosses
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // 30 dashes
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF},  // 31 light holes, 87.5 %
}};
static_assert(kBundledPatterns.size() == document::kPatternCount);

struct PatternFileTest : ::testing::Test {
    TempDir tmp;
    void SetUp() override { ASSERT_TRUE(platform::MapDrive('C', tmp.path)); }
    // A table whose every byte differs: byte k of pattern p is 8p + k + 1.
    static document::PatternTableRecord Numbered() {
        document::PatternTableRecord table{};
        for (std::size_t p = 0; p < table.size(); ++p)
            for (std::size_t k = 0; k < 8; ++k) table[p][k] = static_cast<uint8_t>(8 * p + k + 1);
        return table;
    }
    static std::string Bytes(std::size_t count, std::size_t first = 1) {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(first + i);
        return bytes;
    }
};

TEST_F(PatternFileTest, WritesThe32RecordsInTableOrderAndReadsThemBack) {
    ASSERT_EQ(WritePatternFile("C:\\MEINE.PAT", Numbered()), platform::kDosOk);
    const std::string file = ReadFile(tmp.File("MEINE.PAT"));
    EXPECT_EQ(file, Bytes(256));  // pattern 0 first, row 0 first
    document::PatternTableRecord back{};
    ASSERT_EQ(ReadPatternFile("C:\\MEINE.PAT", back), platform::kDosOk);
    EXPECT_EQ(back, Numbered());
    platform::SearchRec rec;
    EXPECT_NE(platform::FindFirst("C:\\*.TMP", platform::kAttrAnyFile, rec), platform::kDosOk);  // no temporary left
}

TEST_F(PatternFileTest, ReadsOnlyTheFirst32RecordsOfALongerFile) {
    WriteFile(tmp.File("LANG.PAT"), Bytes(256) + std::string(40, '\x7F'));
    document::PatternTableRecord table{};
    ASSERT_EQ(ReadPatternFile("C:\\LANG.PAT", table), platform::kDosOk);
    EXPECT_EQ(table, Numbered());
}

TEST_F(PatternFileTest, AShortOrMissingFileLeavesTheTableAsItWas) {
    struct Case {
        const char* name;
        std::size_t size;  // bytes written; 0: no file
        int error;
    };
    const Case cases[] = {{"KURZ.PAT", 255, kFileDamaged},
                          {"LEER.PAT", 0, kFileDamaged},
                          {"FEHLT.PAT", 99999, platform::kDosFileNotFound}};
    for (const Case& c : cases) {
        if (c.size != 99999) WriteFile(tmp.File(c.name), Bytes(c.size, 200));
        document::PatternTableRecord table = document::DefaultPatternTable();
        EXPECT_EQ(ReadPatternFile(std::string("C:\\") + c.name, table), c.error) << c.name;
        EXPECT_EQ(table, document::DefaultPatternTable()) << c.name;
    }
}

TEST_F(PatternFileTest, AFailingWriteKeepsTheOldFileWhole) {
    ASSERT_EQ(WritePatternFile("C:\\DRAW.PAT", document::DefaultPatternTable()), platform::kDosOk);
    const std::string old = ReadFile(tmp.File("DRAW.PAT"));
    platform::DosFailWriteAfter(1);
    EXPECT_EQ(WritePatternFile("C:\\DRAW.PAT", Numbered()), platform::kDosDiskFull);
    EXPECT_EQ(ReadFile(tmp.File("DRAW.PAT")), old);
    platform::SearchRec rec;
    EXPECT_NE(platform::FindFirst("C:\\*.TMP", platform::kAttrAnyFile, rec), platform::kDosOk);
}

TEST_F(PatternFileTest, ASaveNeverWritesThroughALinkAtATemporaryName) {
    WriteFile(tmp.File("KEEP.DRW"), "keep");
    // a link inside the drive under the name a temporary file once had
    ASSERT_EQ(::symlink(tmp.File("KEEP.DRW").c_str(), tmp.File("MERODA$$.TMP").c_str()), 0);
    ASSERT_EQ(WritePatternFile("C:\\NEU.PAT", Numbered()), platform::kDosOk);
    EXPECT_EQ(ReadFile(tmp.File("KEEP.DRW")), "keep");
    EXPECT_EQ(ReadFile(tmp.File("NEU.PAT")), Bytes(256));
}

// ---- the bundled patterns -------------------------------------------------------------------

TEST_F(PatternFileTest, BundledPatternsWrittenWhereMerodaPatternOutSays) {
    const char* out = std::getenv("MERODA_PATTERN_OUT");
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "MERODA_PATTERN_OUT is not set";
    ASSERT_EQ(WritePatternFile("C:\\DRAW.PAT", kBundledPatterns), platform::kDosOk);
    WriteFile(out, ReadFile(tmp.File("DRAW.PAT")));
}

TEST_F(PatternFileTest, TheCommittedDrawPatIsWhatTheWriterMakesOfTheBundledTable) {
    ASSERT_EQ(WritePatternFile("C:\\DRAW.PAT", kBundledPatterns), platform::kDosOk);
    const std::string committed = ReadFile(kCommittedPatterns);
    ASSERT_EQ(committed.size(), 256u) << kCommittedPatterns;
    EXPECT_EQ(committed, ReadFile(tmp.File("DRAW.PAT"))) << "write it anew with MERODA_PATTERN_OUT";
}

TEST(BundledPatterns, AreFixedWhereTheProgramNeedsThemAndAllDifferentElsewhere) {
    EXPECT_EQ(kBundledPatterns[0], document::Pattern{});
    EXPECT_EQ(kBundledPatterns[1], document::DefaultPatternTable()[1]);
    EXPECT_EQ(kBundledPatterns[2], document::DefaultPatternTable()[1]);  // text is filled with it: solid black
    std::set<document::Pattern> distinct(kBundledPatterns.begin() + 3, kBundledPatterns.end());
    EXPECT_EQ(distinct.size(), 29u);
    for (std::size_t p = 3; p < kBundledPatterns.size(); ++p) {
        EXPECT_NE(kBundledPatterns[p], document::Pattern{}) << p;
        EXPECT_NE(kBundledPatterns[p], kBundledPatterns[1]) << p;
    }
}

}  // namespace
}  // namespace files
