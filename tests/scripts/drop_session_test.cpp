// A drawing file dropped on the real program's window: opened after the unsaved-changes question, or reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunSession;
using testsupport::TempDir;

// The click at (20, 150) picks the tool before the drag, so each call works whatever tool was
// active. The drag spans 60 by 60 pixels from (x, 100); callers pass different x values so that
// rectangles in one drawing lie apart.
std::string Rectangle(int x) {
    return "click 20 150\nwait 50\ndrag " + std::to_string(x) + " 100 " + std::to_string(x + 60) + " 160\nwait 100\n";
}
const std::string kSave = "wait 200\nkey ctrl+s\nwait 300\n";

// Rectangles (kind 8) among the records of a drawing file; -1 when there is no file.
int Rectangles(const std::string& path) {
    if (!fs::exists(path)) return -1;
    const std::string bytes = testsupport::ReadFile(path);
    int count = 0;
    // Records start at byte 294, and the condition keeps the three bytes read at the top of each
    // pass inside the file. With one rectangle, the layer marker at 294 moves on to 297, kind 8
    // with length 18 is counted there, and the walk ends at 318. A file shorter than 294 bytes
    // gives 0, not -1.
    for (std::size_t at = 294; at + 3 <= bytes.size();) {
        const auto kind = static_cast<uint8_t>(bytes[at]);
        const std::size_t n = kind == 12
                                  ? 0
                                  : (static_cast<uint8_t>(bytes[at + 1]) | static_cast<uint8_t>(bytes[at + 2]) << 8);
        count += kind == 8;
        at += 3 + n;
    }
    return count;
}

// other/PLAN.DRW with one rectangle, saved by the program itself.
std::string WritePlan(const TempDir& dir) {
    // A separate directory makes the plan, so the caller's home holds no NONAME.DRW when its own
    // session starts.
    TempDir maker;
    auto run = RunSession(maker, "wait 300\n" + Rectangle(150) + kSave);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    fs::create_directories(dir.File("other"));
    const std::string plan = dir.File("other/PLAN.DRW");
    fs::copy_file(maker.File("home/NONAME.DRW"), plan);
    return plan;
}

TEST(DropSession, ADroppedDrawingOpensAfterTheUnsavedChangesQuestion) {
    struct Case {
        const char* what;
        bool modified;       // a rectangle drawn before the drop
        std::string answer;  // to the question, when it comes
        bool opened;
    };
    const std::vector<Case> cases{
        {"unmodified: no question", false, "", true},
        {"modified, Enter: discarded, opened", true, "key Enter\nwait 300\n", true},
        {"modified, Esc: kept", true, "key Esc\nwait 300\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string plan = WritePlan(dir);
        // The last rectangle goes into whichever drawing is current after the answer, and the save
        // then shows which one that was. Opened, PLAN.DRW grows from 1 to 2; kept, NONAME.DRW
        // holds the rectangles from 300 and 400 and the plan stays at 1.
        const std::string script = "wait 300\n" + std::string(c.modified ? Rectangle(300) : "") + "drop " + plan +
                                   "\nwait 300\n" + c.answer + Rectangle(400) + kSave;
        auto run = RunSession(dir, script);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        if (c.opened) {
            EXPECT_EQ(Rectangles(plan), 2) << "the drop opened PLAN.DRW, ^S wrote it";
            EXPECT_EQ(Rectangles(dir.File("home/NONAME.DRW")), -1);
        } else {
            EXPECT_EQ(Rectangles(plan), 1);
            EXPECT_EQ(Rectangles(dir.File("home/NONAME.DRW")), 2);
        }
    }
}

TEST(DropSession, WhatCannotBeOpenedIsReportedAndNothingIsOverwritten) {
    TempDir dir;
    fs::create_directories(dir.File("other"));
    const std::string foreign = dir.File("other/NOTES.DRW");
    testsupport::WriteFile(foreign, "not a drawing at all");
    // One path exists but holds only 20 bytes of text, the other names no file; both must end in
    // the warning.
    for (const std::string& path : {foreign, dir.File("other/NONE.DRW")}) {
        SCOPED_TRACE(path);
        const std::string box = dir.File("box.png");
        auto run = RunSession(dir, "wait 300\ndrop " + path + "\nwait 300\nscreenshot " + box +
                                       "\nkey Enter\nwait 300\n" + Rectangle(200) + kSave);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        testsupport::Image image;
        ASSERT_TRUE(testsupport::LoadPng(box, image));
        int dark = 0;  // the warning box over the middle of the screen
        // Counts the pixels that are not white among 240 on one row; a blank drawing area would
        // give about none.
        for (int x = 200; x < 440; ++x) dark += image.At(x, 240) != 0xFFFFFFu;
        EXPECT_GT(dark, 50);
        EXPECT_EQ(testsupport::ReadFile(foreign), "not a drawing at all");
        EXPECT_EQ(Rectangles(dir.File("home/NONAME.DRW")), 1) << "the drawing stayed unnamed";
        // Both passes share the directory, so a NONAME.DRW left from the first could satisfy the
        // count of the second.
        fs::remove(dir.File("home/NONAME.DRW"));
    }
}

}  // namespace
