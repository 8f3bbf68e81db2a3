// Replays every committed fuzz corpus file through the fuzz targets' entries, in the normal and sanitizer builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_dom_keys.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_pictures.h"
#include "fuzz/fuzz_small_readers.h"
#include "fuzz/fuzz_tool_readers.h"
#include "platform/dos.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using Entry = std::string (*)(const uint8_t*, size_t);

// Pairs a corpus folder with the entry its files are fed to. The folder's name also becomes the
// test's name, so it must be unique and consist of letters, digits or underscores, as GoogleTest
// demands.
struct Reader {
    const char* corpus;  // folder under tests/fuzz/corpus
    Entry entry;
};
constexpr auto kReaders = std::to_array<Reader>({
    {"palette", fuzz::FuzzPalette},
    {"script", fuzz::FuzzScript},
    {"drawing", fuzz::FuzzDrawing},
    {"pattern", fuzz::FuzzPattern},
    {"printlist", fuzz::FuzzPrintlist},
    {"cmdline", fuzz::FuzzCmdline},
    {"dospath", fuzz::FuzzDospath},
    {"utf8", fuzz::FuzzUtf8},
    {"symbols", fuzz::FuzzSymbols},
    {"pcx", fuzz::FuzzPcx},
    {"font", fuzz::FuzzFont},
    {"export", fuzz::FuzzExport},
    {"preferences", fuzz::FuzzPreferences},
    {"help", fuzz::FuzzHelp},
    {"pcxdecode", fuzz::FuzzPcxdecode},
    {"picture", fuzz::FuzzPicture},
    {"domkey", fuzz::FuzzDomkey},
    {"startopen", fuzz::FuzzStartopen},
    {"droppath", fuzz::FuzzDroppath},
    {"homeenv", fuzz::FuzzHomeenv},
    {"exportargs", fuzz::FuzzExportargs},
    {"printargs", fuzz::FuzzPrintargs},
    {"sessionargs", fuzz::FuzzSessionargs},
    {"thumbargs", fuzz::FuzzThumbargs},
    {"printtoollist", fuzz::FuzzPrinttoollist},
});
// to_array takes the length from the rows, so adding or dropping one stops the build until this
// number is changed too.
static_assert(kReaders.size() == 25);

// GoogleTest finds this by argument-dependent lookup, so it must stay in Reader's namespace;
// otherwise failures would show the struct's raw bytes.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.corpus; }

std::vector<fs::path> CorpusFiles(const char* reader) {
    std::vector<fs::path> files;
    fs::path dir = fs::path(MERODA_TEST_DATA) / "fuzz" / "corpus" / reader;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception, and the
    // test then reports it by name.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes runs repeatable for entries that keep state
    // between inputs.
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public ::testing::TestWithParam<Reader> {};

TEST_P(CorpusReplay, EveryFileKeepsTheReadersContract) {
    std::vector<fs::path> files = CorpusFiles(GetParam().corpus);
    // Without this an empty folder would pass with nothing replayed.
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().corpus;
    for (const fs::path& file : files) {
        std::string bytes = testsupport::ReadFile(file.string());
        std::string why = GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        // EXPECT rather than ASSERT, so one failing file does not hide the ones after it.
        EXPECT_EQ(why, "") << file.filename().string();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& p) { return std::string(p.param.corpus); });

}  // namespace
