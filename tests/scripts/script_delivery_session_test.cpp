// Scripts in the real program: a long `type` line reaches the text entry whole, a click as the first line is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/drawing_records.h"
#include "support/test_support.h"

namespace {

using drawing_records::Record;
using testsupport::Image;
using testsupport::TempDir;

constexpr std::size_t kTextLength = 34;  // the text's length byte in a record body

std::string TextOf(const Record& r) {
    return std::string(r.body.begin() + kTextLength + 1, r.body.begin() + kTextLength + 1 + r.body[kTextLength]);
}

// Keys typed far beyond the 16 the keyboard buffer holds, and Enter right
// after them without a wait: every key arrives, in order.
TEST(ScriptDeliverySession, ALongTypeLineReachesTheTextEntryWhole) {
    const std::vector<std::string> texts = {
        "Ein Text mit weit mehr Zeichen, als der Tastaturpuffer fasst",
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    };
    for (const std::string& text : texts) {
        TempDir dir;
        const std::string script = "click 20 66\nwait 50\nclick 130 200\nwait 50\ntype " + text +
                                   "\nkey Enter\nwait 100\n";
        // the saving keys follow at once, also without a wait before them
        auto run = testsupport::RunSession(dir, script + "key ctrl+s\nwait 300\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const auto records = drawing_records::ReadRecords(testsupport::ReadFile(dir.File("home/NONAME.DRW")));
        ASSERT_EQ(records.size(), 1u) << text;
        EXPECT_EQ(records[0].kind, 5);
        EXPECT_EQ(TextOf(records[0]), text);
    }
}

// A click on "Voll" in the zoom box as the script's very first line: the
// page shrinks to the whole-page view and the desktop shows right of it,
// just as when a wait comes first.
TEST(ScriptDeliverySession, AClickAsTheFirstLineIsTaken) {
    for (const std::string first : {"", "wait 100\n"}) {
        TempDir dir;
        auto run = testsupport::RunSession(dir, first + "click 70 243\nwait 500\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        Image shot;
        ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), shot));
        EXPECT_NE(shot.At(500, 300), 0xFFFFFFu) << "still the page at 40 % (" << first << ")";
        EXPECT_EQ(shot.At(200, 200), 0xFFFFFFu) << "the page's left part (" << first << ")";
    }
}

}  // namespace
