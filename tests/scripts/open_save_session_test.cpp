// Opening a drawing from the command line and saving it with ^S in the real program: bytes and print list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunSession;
using testsupport::TempDir;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A drawing the program wrote itself loads and is written back unchanged by
// ^S, and every save names it in the print list only once.
TEST(OpenSaveSession, ControlSWritesAnOpenedDrawingBackByteForByte) {
    TempDir dir;
    const std::string home = dir.File("home");
    std::filesystem::create_directories(home);
    // First run: the bundled sample, saved under its own name, gives a file
    // written by this program (loading shows every layer).
    ASSERT_EQ(RunSession(dir, "wait 100\nkey ctrl+s\nwait 100\n", {"--open", home + "/SAMPLE.DRW"}).exitCode, 0);
    const std::string first = ReadFile(home + "/SAMPLE.DRW");
    ASSERT_GT(first.size(), 294u);
    // Second run: open that file and press ^S twice.
    auto run = RunSession(dir, "wait 100\nkey ctrl+s\nwait 100\nkey ctrl+s\nwait 100\n",
                          {"--open", home + "/SAMPLE.DRW"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(home + "/SAMPLE.DRW"), first);
    EXPECT_EQ(Count(ReadFile(home + "/TALPORT.LST"), "C:\\SAMPLE.DRW"), 1u);
}

// A drawing outside the home is reached through a drive of its own.
TEST(OpenSaveSession, ADrawingOutsideTheHomeIsSavedWhereItCameFrom) {
    TempDir dir, elsewhere;
    const std::string home = dir.File("home");
    std::filesystem::create_directories(home);
    ASSERT_EQ(RunSession(dir, "wait 100\nkey ctrl+s\nwait 100\n", {"--open", home + "/SAMPLE.DRW"}).exitCode, 0);
    const std::string bytes = ReadFile(home + "/SAMPLE.DRW");
    testsupport::WriteFile(elsewhere.File("HAUS.DRW"), bytes);
    auto run = RunSession(dir, "wait 100\nkey ctrl+s\nwait 100\n", {"--open", elsewhere.File("HAUS.DRW")});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(elsewhere.File("HAUS.DRW")), bytes);
    EXPECT_EQ(Count(ReadFile(home + "/TALPORT.LST"), "HAUS.DRW"), 1u);
}

// A foreign file named at start is left alone: ^S afterwards writes the
// unnamed drawing into the home, never into the foreign file's directory.
TEST(OpenSaveSession, AFailedOpenAtStartLeavesTheForeignDirectoryAlone) {
    TempDir dir, elsewhere;
    const std::string home = dir.File("home");
    std::filesystem::create_directories(home);
    testsupport::WriteFile(elsewhere.File("FREMD.DRW"), std::string(300, 'x'));
    auto run = RunSession(dir, "wait 100\nkey enter\nwait 100\nkey ctrl+s\nwait 100\n",
                          {"--open", elsewhere.File("FREMD.DRW")});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(elsewhere.File("FREMD.DRW")), std::string(300, 'x'));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("NONAME.DRW")));
    EXPECT_TRUE(std::filesystem::exists(home + "/NONAME.DRW"));
}

}  // namespace
