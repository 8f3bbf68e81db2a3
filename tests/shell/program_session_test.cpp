// The real program in scripted headless runs: start screen, exit codes, adapters, options, tool box clicks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testsupport::Image;
using testsupport::RunMeroda;
using testsupport::RunSession;
using testsupport::TempDir;

Image Shot(const TempDir& dir, const std::string& name = "shot.png") {
    Image image;
    EXPECT_TRUE(testsupport::LoadPng(dir.File(name), image)) << name;
    return image;
}

std::set<uint32_t> Colours(const Image& image) { return std::set<uint32_t>(image.rgb.begin(), image.rgb.end()); }

// On VGA the cells are 8 x 14 pixels; row 0 is the menu bar (light grey),
// the tool box of the main screen starts at row 2.
TEST(ProgramSession, StartsWithTheMainScreenAndEndsAfterTheScript) {
    TempDir dir;
    auto run = RunSession(dir, "wait 100\nmove 300 200\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Image shot = Shot(dir);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.At(300, 6), 0xAAAAAAu);    // the menu bar
    EXPECT_EQ(shot.At(300, 250), 0xFFFFFFu);  // the empty page
    EXPECT_EQ(shot.At(5, 250), 0xAAAAAAu);    // the tool box panel
}

TEST(ProgramSession, AScriptLineThatCannotBeParsedEndsWithTwoAndNamesTheLine) {
    TempDir dir;
    auto run = RunSession(dir, "wait 10\nmove 10\nkey ctrl+s\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find(":2:"), std::string::npos) << run.out;
}

// A script that cannot be read is a script error (exit 2); a screenshot
// that cannot be written fails the run after saying so.
TEST(ProgramSession, UnreadableScriptsAndUnwritableScreenshotsFailTheRun) {
    TempDir dir;
    const std::string home = dir.File("home"), script = testsupport::WriteScript(dir, "wait 10\n");
    const std::string badShot = testsupport::WriteScript(dir,
                                                         "screenshot " + dir.File("no/such/dir/x.png") + "\nwait 10\n",
                                                         "b.txt");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string named;  // in the message
    };
    const Case cases[] = {
        {"a directory as script", {"--script", dir.path}, 2, dir.path},
        {"a missing script", {"--script", dir.File("missing.txt")}, 2, "missing.txt"},
        {"an unwritable --screenshot", {"--script", script, "--screenshot", dir.File("no/x.png")}, 1, "no/x.png"},
        {"an unwritable screenshot line", {"--script", badShot}, 1, "x.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--home", home};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = testsupport::RunMeroda(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.named), std::string::npos) << c.what << ": " << run.out;
    }
}

TEST(ProgramSession, AModeTheAdapterLacksIsAGraphicsError) {
    TempDir dir;
    auto run = RunSession(dir, "", {"7"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("Graphics error: ", 0), 0u) << run.out;
}

struct AdapterCase {
    const char* adapter;
    int width, height;
    std::size_t maxColours;
};

TEST(ProgramSession, EachAdapterStartsInItsBestMode) {
    const AdapterCase cases[] = {
        {"1", 640, 200, 2},   // CGA 640 x 200, two colours
        {"3", 640, 350, 16},  // EGA
        {"7", 720, 348, 2},   // Hercules
        {"9", 640, 480, 16},  // VGA
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto run = RunSession(dir, "wait 10\n", {"--adapter", c.adapter});
        ASSERT_EQ(run.exitCode, 0) << c.adapter << run.out;
        Image shot = Shot(dir);
        EXPECT_EQ(shot.width, c.width) << c.adapter;
        EXPECT_EQ(shot.height, c.height) << c.adapter;
        EXPECT_LE(Colours(shot).size(), c.maxColours) << c.adapter;
        EXPECT_GE(Colours(shot).size(), 2u) << c.adapter;
    }
}

TEST(ProgramSession, AFirstArgumentSelectsTheMode) {
    TempDir dir;
    auto run = RunSession(dir, "wait 10\n", {"1"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(Shot(dir).height, 350);
}

TEST(ProgramSession, HelpVersionAndBadOptions) {
    auto help = RunMeroda({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunMeroda({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("MERODA ", 0), 0u);
    EXPECT_EQ(RunMeroda({"--bogus"}).exitCode, 2);
    EXPECT_EQ(RunMeroda({"--adapter", "11"}).exitCode, 2);
    EXPECT_EQ(RunMeroda({"--heap"}).exitCode, 2);
}

// The tool mark is the inverted button: the pointer tool's button (row 12,
// column 1) is marked at start; a click on column 6 of a pair still picks
// the pair's left tool, column 7 the right one.
TEST(ProgramSession, ToolBoxClicksPickTheLeftToolUpToColumnSix) {
    struct Case {
        int x;        // pixel column of the click on row 2 (y 35)
        int markedX;  // a pixel inside the button that must be marked
    };
    const Case cases[] = {{6 * 8 + 2, 1 * 8 + 8}, {7 * 8 + 2, 6 * 8 + 8}};
    for (const auto& c : cases) {
        TempDir dir;
        TempDir clean;
        auto run = RunSession(dir, "wait 50\nclick " + std::to_string(c.x) + " 35\nwait 50\nmove 300 300\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        ASSERT_EQ(RunSession(clean, "wait 50\nmove 300 300\n").exitCode, 0);
        Image marked = Shot(dir), before = Shot(clean);
        // the chosen button changed, the pointer's button (row 12) lost its mark
        EXPECT_NE(marked.At(c.markedX, 2 * 14 + 3), before.At(c.markedX, 2 * 14 + 3)) << c.x;
        EXPECT_NE(marked.At(1 * 8 + 2, 12 * 14 + 3), before.At(1 * 8 + 2, 12 * 14 + 3)) << c.x;
    }
}

TEST(ProgramSession, QuitQuestionAnsweredYesEndsAtOnce) {
    TempDir dir;
    auto run = RunSession(dir, "wait 50\nkey ctrl+q\nwait 100\nkey Enter\nwait 100\nscreenshot late.png\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // the program ended before the script's last command ran
    Image late;
    EXPECT_FALSE(testsupport::LoadPng(dir.File("late.png"), late));
}

TEST(ProgramSession, QuitQuestionAnsweredNoGoesOn) {
    TempDir dir;
    auto run = RunSession(dir, "wait 50\nkey ctrl+q\nwait 100\nkey alt+n\nwait 100\nscreenshot late.png\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    Image late;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("late.png"), late));
}

}  // namespace
