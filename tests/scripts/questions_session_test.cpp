// Esc in the real program: the unsaved-changes question never discards on Esc, and a pull-down closed with Esc stays closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using testsupport::RunSession;
using testsupport::TempDir;

const std::string kRectangle = "click 20 150\nwait 50\ndrag 150 80 250 150\nwait 100\n";
const std::string kSave = "wait 200\nkey ctrl+s\nwait 300\n";

struct Outcome {
    bool saved = false;  // NONAME.DRW was written: the program still ran at the ^S
    int records = 0;     // rectangles in it (27-byte bodies of kind 8)
    bool shot = false;   // the --screenshot file was written, also when the program quit itself
    std::string out;
};

Outcome RunKeys(const std::string& keys) {
    TempDir dir;
    auto run = RunSession(dir, "wait 300\n" + keys);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    Outcome o;
    o.out = run.out;
    const std::string bytes = testsupport::ReadFile(dir.File("home/NONAME.DRW"));
    o.saved = std::filesystem::exists(dir.File("home/NONAME.DRW"));
    testsupport::Image image;
    if (testsupport::LoadPng(dir.File("shot.png"), image))
        for (int y = 70; y <= 90; ++y) o.shot = o.shot || image.At(200, y) == 0x000000u;  // the rectangle's top
    for (std::size_t at = 294; at + 3 <= bytes.size();) {
        const auto kind = static_cast<uint8_t>(bytes[at]);
        const std::size_t n = kind == 12
                                  ? 0
                                  : (static_cast<uint8_t>(bytes[at + 1]) | static_cast<uint8_t>(bytes[at + 2]) << 8);
        if (kind == 8) ++o.records;
        at += 3 + n;
    }
    return o;
}

TEST(QuestionsSession, EscInTheUnsavedChangesQuestionAbandonsTheQuit) {
    struct Case {
        std::string name, keys;
        bool runsOn;
    };
    const std::vector<Case> cases{
        {"Esc", "key ctrl+q\nwait 300\nkey Esc\nwait 300\n", true},
        {"Esc, Esc", "key ctrl+q\nwait 300\nkey Esc\nwait 300\nkey Esc\nwait 300\n", true},
        {"Enter, Enter", "key ctrl+q\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\n", false},
        {"Esc, then Enter, Enter",
         "key ctrl+q\nwait 300\nkey Esc\nwait 300\nkey ctrl+q\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunKeys(kRectangle + c.keys + kSave);
        EXPECT_EQ(o.saved, c.runsOn);
        EXPECT_TRUE(o.shot);
        if (c.runsOn) {
            EXPECT_EQ(o.records, 1);
        }
    }
}

TEST(QuestionsSession, APullDownClosedWithEscStaysClosedAndTheNextClickActs) {
    // "Element" opened by a click and by touch; the pointer rests on the title after Esc
    for (const std::string& open : {std::string("click 76 7\n"), std::string("move 76 7\n")}) {
        SCOPED_TRACE(open);
        TempDir dir;
        const std::string shot = dir.File("esc.png");
        auto run = RunSession(dir, "wait 300\n" + open + "wait 300\nkey Esc\nwait 300\nscreenshot " + shot + "\n" +
                                       kRectangle + kSave);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        testsupport::Image image;
        ASSERT_TRUE(testsupport::LoadPng(shot, image));
        // inside the pull-down's place, over the drawing area: the page's white again
        EXPECT_EQ(image.At(240, 60), 0xFFFFFFu);
        EXPECT_EQ(image.At(200, 150), 0xFFFFFFu);
        const std::string bytes = testsupport::ReadFile(dir.File("home/NONAME.DRW"));
        EXPECT_GT(bytes.size(), 294u) << "the rectangle tool's click and the drag were lost";
    }
}

}  // namespace
