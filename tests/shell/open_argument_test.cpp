// `meroda FILE`: a first argument naming an existing drawing opens it; a number is still the mode; a failure warns and starts empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;
using testsupport::TempDir;

const std::string kSample = std::string(MERODA_TEST_DATA) + "/../assets/home/SAMPLE.DRW";

TEST(OpenArgument, AnExistingFileIsOpenedANumberOrAnythingElseIsTheMode) {
    TempDir tmp;
    fs::copy_file(kSample, tmp.File("PLAN.DRW"));
    testsupport::WriteFile(tmp.File("7"), "a file named like a mode");
    struct Case {
        std::string argument;
        std::string openFile, mode;
    };
    const Case cases[] = {
        {tmp.File("PLAN.DRW"), tmp.File("PLAN.DRW"), ""},
        {"1", "", "1"},
        {" $1", "", " $1"},
        {tmp.File("7"), tmp.File("7"), ""},  // a path, not a number
        {"plan", "", "plan"},                // no such file: the mode argument as before
        {tmp.path, "", tmp.path},            // a directory is no drawing
    };
    for (const Case& c : cases) {
        platform::CommandLine line;
        std::string error;
        ASSERT_TRUE(platform::ParseCommandLine({"--headless", c.argument}, line, error)) << error;
        EXPECT_EQ(line.openFile, c.openFile) << c.argument;
        EXPECT_EQ(line.modeArgument, c.mode) << c.argument;
    }
    // --open keeps its file; the plain file then is no mode either
    platform::CommandLine line;
    std::string error;
    ASSERT_TRUE(platform::ParseCommandLine({"--open", "X.DRW", tmp.File("PLAN.DRW")}, line, error));
    EXPECT_EQ(line.openFile, "X.DRW");
    EXPECT_EQ(line.modeArgument, "");
}

TEST(OpenArgument, TheProgramOpensTheFileItIsGiven) {
    TempDir tmp;
    fs::create_directories(tmp.File("plans"));
    fs::copy_file(kSample, tmp.File("plans/PLAN.DRW"));
    // ^S saves the drawing under its name, which puts it into the home's print list
    RunResult r = testsupport::RunSession(tmp, "wait 300\nkey ctrl+s\nwait 300\n", {tmp.File("plans/PLAN.DRW")});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(testsupport::ReadFile(tmp.File("home/TALPORT.LST")).find("PLAN.DRW"), std::string::npos);
    testsupport::Image shot;
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("shot.png"), shot));
    EXPECT_EQ(shot.height, 480);  // the default mode, not mode 0
}

TEST(OpenArgument, AFileThatCannotBeOpenedWarnsAndTheDrawingStaysEmpty) {
    TempDir tmp;
    testsupport::WriteFile(tmp.File("BROKEN.DRW"), testsupport::ReadFile(kSample).substr(0, 300));
    RunResult plain = testsupport::RunSession(tmp, "wait 300\n");
    ASSERT_EQ(plain.exitCode, 0);
    const std::string empty = testsupport::ReadFile(tmp.File("shot.png"));
    for (const char* file : {"BROKEN.DRW"}) {
        RunResult r = testsupport::RunSession(tmp, "wait 300\n", {tmp.File(file)});
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("meroda: --open: " + tmp.File(file) + " was not loaded: the file is damaged"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(testsupport::ReadFile(tmp.File("shot.png")), empty) << "no warning box";
        // the box answered, the screen is the empty drawing's
        r = testsupport::RunSession(tmp, "wait 300\nkey enter\nwait 300\n", {tmp.File(file)});
        EXPECT_EQ(testsupport::ReadFile(tmp.File("shot.png")), empty);
    }
    // --open of a file that is not there: told on standard error and in the box
    RunResult r = testsupport::RunSession(tmp, "wait 300\n", {"--open", tmp.File("GONE.DRW")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("is not a file"), std::string::npos) << r.out;
    EXPECT_NE(testsupport::ReadFile(tmp.File("shot.png")), empty) << "no warning box";
}

}  // namespace
