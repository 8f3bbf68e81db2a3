// Soak: seeded random sessions of the real program end normally and leave only drawings that load whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/engine.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "soak/soak_generator.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace {

namespace fs = std::filesystem;

// SOAK_EVENTS user actions in all (make soak sets it; the suite runs a few
// thousand), in sessions of this many, seeds counting up from SOAK_SEED.
constexpr int kActionsPerSession = 500;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}
int SessionCount() { return std::max(1, EnvNumber("SOAK_EVENTS", 3000) / kActionsPerSession); }
uint64_t SessionSeed(int session) {
    return static_cast<uint64_t>(EnvNumber("SOAK_SEED", 1)) + static_cast<uint64_t>(session);
}

bool IsDrawingName(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".DRW";
}

// Loads one drawing of the session's home into a fresh drawing of this process.
std::string LoadAndCheck(const fs::path& home, const std::string& name) {
    platform::UnmapAllDrives();
    platform::MapDrive('C', home.string());
    ui::Machine.StartDirectory = "C:\\";
    document::StartEngineForTool(4096 * 1024);
    int error = files::LoadDrawing("C:\\" + name);
    std::string why;
    if (error != platform::kDosOk)
        why = "does not load: error " + std::to_string(error);
    else if (!document::CheckDrawing(&why))
        why = "loads inconsistent: " + why;
    platform::UnmapAllDrives();
    return why;
}

std::string Tail(const std::string& text, size_t n = 3000) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// Keeps a failing session's script (and a drawing it left) beside the build for a rerun.
std::string Keep(uint64_t seed, const std::string& script, const fs::path& drawing = {}) {
    std::string base = std::string(MERODA_BUILD_DIR) + "/soak-seed-" + std::to_string(seed);
    testsupport::WriteFile(base + ".txt", script);
    std::error_code ec;
    if (!drawing.empty())
        fs::copy_file(drawing, base + "-" + drawing.filename().string(), fs::copy_options::overwrite_existing, ec);
    return base + ".txt";
}

// Every drawing in the session's home, loaded again: "" or what failed, file by file.
std::string CheckDrawingsLeft(const fs::path& home, fs::path& failed) {
    std::string failures;
    for (const auto& entry : fs::directory_iterator(home)) {
        if (!entry.is_regular_file() || !IsDrawingName(entry.path())) continue;
        // the program asks for its drawings by their DOS names, in code page 437
        std::string name = platform::Utf8ToCp437(entry.path().filename().string());
        if (std::string why = LoadAndCheck(home, name); !why.empty())
            failures += name + " " + why + "; ", failed = entry.path();
    }
    return failures;
}

// A drawing the session saved under a name with an umlaut is checked under
// that name, not reported as missing.
TEST(SessionDrawingCheck, DrawingsWithUmlautsInTheirNamesAreLoaded) {
    testsupport::TempDir dir;
    fs::copy_file(std::string(MERODA_BUILD_DIR) + "/home/SAMPLE.DRW", dir.File("\u00d6B.DRW"));
    fs::path failed;
    EXPECT_EQ(CheckDrawingsLeft(dir.path, failed), "");
}

class SoakSession : public ::testing::TestWithParam<int> {};

TEST_P(SoakSession, EndsNormallyAndLeavesDrawingsThatLoad) {
    const uint64_t seed = SessionSeed(GetParam());
    const std::string script = soak::GenerateSession(seed, kActionsPerSession);
    testsupport::TempDir dir;
    // every other session works on the bundled sample drawing, the rest start empty
    std::vector<std::string> args;
    if (GetParam() % 2 == 0) args = {"--open", dir.File("home/SAMPLE.DRW")};
    testsupport::RunResult run = testsupport::RunSession(dir, script, args);
    if (run.exitCode != 0)
        ADD_FAILURE() << "seed " << seed << ": exit code " << run.exitCode << "; script kept as " << Keep(seed, script)
                      << "\n"
                      << Tail(run.out);
    if (!fs::exists(dir.File("shot.png")))
        std::printf("seed %llu: the session ended on its own before its script did\n",
                    static_cast<unsigned long long>(seed));
    fs::path failed;
    std::string failures = CheckDrawingsLeft(dir.File("home"), failed);
    if (!failures.empty())
        ADD_FAILURE() << "seed " << seed << ": " << failures << "script and drawing kept as "
                      << Keep(seed, script, failed);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakSession, ::testing::Range(0, SessionCount()));

// ---- sessions the random ones found faults with, minimised -------------------------------------

std::vector<fs::path> Regressions() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(MERODA_TEST_DATA) / "soak" / "regressions", ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string RegressionName(const ::testing::TestParamInfo<fs::path>& p) {
    std::string name = p.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class SoakRegression : public ::testing::TestWithParam<fs::path> {};

TEST_P(SoakRegression, EndsNormallyAndLeavesDrawingsThatLoad) {
    testsupport::TempDir dir;
    testsupport::RunResult run = testsupport::RunSession(dir, testsupport::ReadFile(GetParam().string()));
    EXPECT_EQ(run.exitCode, 0) << Tail(run.out);
    fs::path failed;
    EXPECT_EQ(CheckDrawingsLeft(dir.File("home"), failed), "");
}

INSTANTIATE_TEST_SUITE_P(SoakFound, SoakRegression, ::testing::ValuesIn(Regressions()), RegressionName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(
    SoakRegression);  // once every fault found is mended and its session retired

}  // namespace
