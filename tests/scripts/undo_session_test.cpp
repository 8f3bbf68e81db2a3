// Undo and redo in the real program: drawn elements taken back and given again, every command's change undone byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripts/drawing_session.h"
#include "support/test_support.h"

namespace {

using testsupport::RunSession;
using testsupport::TempDir;

// VGA cells are 8 x 14 pixels; tool 9 (rectangle) is the left one of row 10, tool 11 (pointer) of row 12.
std::string ChooseTool(int tool) { return "click 20 " + std::to_string((tool + 1) * 14 + 10) + "\nwait 50\n"; }
// Menu titles at columns 9 ("Element"), 18 ("Lage") and 47 ("Linien").
std::string ElementMenu(int entry) { return drawing_session::Menu(9, entry); }
std::string LageMenu(int entry) { return drawing_session::Menu(18, entry); }

const std::string kUndo = "key alt+backspace\nwait 100\n";
const std::string kRedo = "key shift+alt+backspace\nwait 100\n";

// Three rectangles, drawn one after the other, then the pointer tool.
const std::vector<std::string> kRectangles{
    "drag 150 80 250 150\nwait 100\n",
    "drag 300 100 380 160\nwait 100\n",
    "drag 200 250 300 330\nwait 100\n",
};
std::string DrawThree() {
    std::string s = ChooseTool(9);
    for (const std::string& r : kRectangles) s += r;
    return s + ChooseTool(11);
}

// Runs the keys on a fresh start, saves with ^S and returns the bytes of NONAME.DRW.
std::string SavedAfter(const std::string& keys) {
    TempDir dir;
    auto run = RunSession(dir, "wait 300\n" + keys + "wait 200\nkey ctrl+s\nwait 300\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return testsupport::ReadFile(dir.File("home/NONAME.DRW"));
}

// Element records after the 294 bytes of header and patterns (layer markers left out).
int RecordCount(const std::string& bytes) {
    int count = 0;
    for (std::size_t at = 294; at + 3 <= bytes.size();) {
        const auto kind = static_cast<uint8_t>(bytes[at]);
        if (kind == 12) {
            at += 3;
            continue;
        }
        ++count;
        at += 3 + (static_cast<uint8_t>(bytes[at + 1]) | static_cast<uint8_t>(bytes[at + 2]) << 8);
    }
    return count;
}

TEST(UndoSession, DrawnElementsGoBackOneByOneAndComeAgain) {
    const std::string three = SavedAfter(DrawThree());
    ASSERT_EQ(RecordCount(three), 3);
    const std::string one = SavedAfter(DrawThree() + kUndo + kUndo);
    EXPECT_EQ(RecordCount(one), 1);
    EXPECT_EQ(one, SavedAfter(ChooseTool(9) + kRectangles[0]));
    const std::string two = SavedAfter(DrawThree() + kUndo + kUndo + kRedo);
    EXPECT_EQ(RecordCount(two), 2);
    EXPECT_EQ(two, SavedAfter(ChooseTool(9) + kRectangles[0] + kRectangles[1]));
    EXPECT_EQ(SavedAfter(DrawThree() + kUndo + kUndo + kRedo + kRedo), three);
    // more undo than there are steps stops at the empty drawing
    EXPECT_EQ(RecordCount(SavedAfter(DrawThree() + kUndo + kUndo + kUndo + kUndo + kUndo)), 0);
}

TEST(UndoSession, AChangeAfterUndoDropsTheRedoSteps) {
    const std::string other = "drag 400 300 450 400\nwait 100\n";
    const std::string expected = SavedAfter(ChooseTool(9) + kRectangles[0] + kRectangles[1] + other);
    const std::string saved = SavedAfter(DrawThree() + kUndo + ChooseTool(9) + other + kRedo + kRedo);
    EXPECT_EQ(RecordCount(saved), 3);
    EXPECT_EQ(saved, expected);
}

TEST(UndoSession, EveryCommandsChangeIsUndoneByteForByteAndRedone) {
    struct Case {
        std::string name, keys;
    };
    const std::vector<Case> cases{
        {"Del", "key ctrl+x\nwait 50\nkey Del\nwait 100\n"},
        {"drag", "key ctrl+x\nwait 50\ndrag 200 115 260 200\nwait 300\n"},
        {"Zusammenfassen", "key ctrl+x\nwait 50\n" + LageMenu(5)},
        {"cursor key", "key ctrl+x\nwait 50\nkey Right\nwait 100\n"},
        {"Ins", "key ctrl+x\nwait 50\nkey Ins\nwait 100\n"},
        {"^V", "click 200 115\nwait 300\nkey ctrl+v\nwait 100\n"},
        {"Linien 1,6 mm", "key ctrl+x\nwait 50\n" + drawing_session::LineMenu(12)},
        {"Rotieren", "key ctrl+x\nwait 50\n" + ElementMenu(9)},
    };
    const std::string before = SavedAfter(DrawThree());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string changed = SavedAfter(DrawThree() + c.keys);
        ASSERT_NE(changed, before);
        EXPECT_EQ(SavedAfter(DrawThree() + c.keys + kUndo), before);
        EXPECT_EQ(SavedAfter(DrawThree() + c.keys + kUndo + kRedo), changed);
    }
}

TEST(UndoSession, SelectingAloneIsNoStep) {
    // the clicks and ^X change only the selection: one undo takes the last rectangle
    const std::string saved = SavedAfter(DrawThree() + "key ctrl+x\nwait 50\nclick 200 115\nwait 300\n" + kUndo);
    EXPECT_EQ(saved, SavedAfter(ChooseTool(9) + kRectangles[0] + kRectangles[1]));
}

TEST(UndoSession, ANewDrawingHasNoStepsToUndo) {
    // ^N on a modified drawing asks first; Enter discards (the default button)
    const std::string saved = SavedAfter(DrawThree() + "key ctrl+n\nwait 300\nkey Enter\nwait 300\n" + kUndo + kUndo);
    EXPECT_EQ(RecordCount(saved), 0);
}

}  // namespace
