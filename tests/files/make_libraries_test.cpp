// The bundled symbol libraries and test card in assets/home: written by the program's own symbol writer and kept equal to it.
//
// To write them anew:  MERODA_LIBRARY_OUT=assets/home meroda_tests --gtest_filter='BundledLibraries.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
#include "fixture_builder.h"
#include "library_builder.h"
#include "platform/cp437.h"
#include "files/pcx_file.h"
#include "platform/bytes.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace files {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

const std::string kAssets = std::string(MERODA_TEST_DATA) + "/../assets/home/";
constexpr const char* kTestCard = "TESTBILD.PCX";

struct BundledLibraries : ::testing::Test {
    TempDir tmp;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, 1024 * 1024));
        ResetSymbolFile();  // its directory is the start directory
    }

    // Each symbol drawn as one selected group and stored in its turn.
    std::string WriteLibrary(const library::Library& lib) {
        EXPECT_TRUE(OpenSymbolFileAt(std::string("C:\\") + lib.file));
        for (const library::SymbolDef& def : lib.symbols) {
            document::NewDrawing();
            library::Parts parts;
            def.build(parts);
            parts.Close();
            document::ForEachElement(document::Drawing.CurrentLayer, [](document::ElementRef e) {
                document::SetFlag(e, document::kSelectedBit, true);
            });
            const std::string name = platform::Utf8ToCp437(def.name);
            EXPECT_LE(name.size(), kSymbolNameCapacity) << def.name;
            EXPECT_EQ(StoreSymbol(FreeSymbolSlot(), name, SummariseSelection()), platform::kDosOk) << def.name;
        }
        return ReadFile(tmp.File(lib.file));
    }
};

TEST_F(BundledLibraries, WrittenWhereMerodaLibraryOutSays) {
    const char* out = std::getenv("MERODA_LIBRARY_OUT");
    // Without a target the test skips, so an ordinary run writes no assets.
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "MERODA_LIBRARY_OUT is not set";
    for (const library::Library& lib : library::kLibraries)
        testsupport::WriteFile(std::string(out) + "/" + lib.file, WriteLibrary(lib));
    testsupport::WriteFile(std::string(out) + "/" + kTestCard, library::TestCardPcx());
}

TEST_F(BundledLibraries, TheCommittedFilesAreWhatTheWriterMakes) {
    for (const library::Library& lib : library::kLibraries) {
        const std::string committed = ReadFile(kAssets + lib.file);
        ASSERT_FALSE(committed.empty()) << lib.file;
        EXPECT_EQ(committed, WriteLibrary(lib)) << lib.file << ": write it anew with MERODA_LIBRARY_OUT";
        // Relies on WriteLibrary having just run: the count is that of the library it opened last,
        // 20, 14 and 11 in turn.
        EXPECT_EQ(SymbolFile.count, static_cast<int>(lib.symbols.size()));
    }
    // Compared byte for byte, so a changed pixel, palette entry or row encoding means writing the
    // card anew.
    EXPECT_EQ(ReadFile(kAssets + kTestCard), library::TestCardPcx()) << "write it anew with MERODA_LIBRARY_OUT";
}

// The card is a one-bit PCX that the import stores as it is, and whose
// every column and row the renderer draws (files/pixel_convert.h).
TEST_F(BundledLibraries, TheTestCardIsStoredAsItIsAndDrawnWhole) {
    const std::string card = library::TestCardPcx();
    const auto* header = reinterpret_cast<const uint8_t*>(card.data());
    EXPECT_TRUE(PcxStoredAsItIs(header, static_cast<uint32_t>(card.size())));
    EXPECT_EQ(platform::GetU16(header + 8), library::kCardWidth + 1) << "Xmax";
    EXPECT_EQ(platform::GetU16(header + 10), library::kCardHeight) << "Ymax";
}

}  // namespace
}  // namespace files
