// "Sichern als", "Neu anlegen" and the unsaved-changes question in the real program, seen in the files they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_commands_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace file_session;
using testsupport::ReadFile;
using testsupport::RunSession;
using testsupport::TempDir;

std::size_t SizeOf(const TempDir& dir, const std::string& name) {
    const std::string path = dir.File("home/" + name);
    // A missing file counts as 0, which no saved drawing can have, since even an empty one takes
    // 294 bytes.
    return fs::exists(path) ? static_cast<std::size_t>(fs::file_size(path)) : 0;
}

TEST(FileCommandsSaveSession, CtrlAThenCtrlSWritesTheNewName) {
    TempDir dir;
    auto run = RunSession(dir, "wait 100\n" + DrawRectangle() +
                                   "key ctrl+a\nwait 100\ntype erst\nkey alt+o\nwait 300\n" + DrawRectangle(420) +
                                   "key ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The second rectangle lies on the same layer and needs no marker of its own, only a record of
    // 3 + 18 bytes: 318 + 21 = 339.
    EXPECT_EQ(SizeOf(dir, "ERST.DRW"), kOneRectangle + 3 + 18) << "^S wrote both rectangles under the new name";
    EXPECT_EQ(SizeOf(dir, "NONAME.DRW"), 0u);
    // Two saves went to this name, yet the print list holds it once.
    EXPECT_EQ(Count(ReadFile(dir.File("home/TALPORT.LST")), "C:\\ERST.DRW"), 1u);
}

TEST(FileCommandsSaveSession, CtrlNAsksFirstWhenTheDrawingChanged) {
    struct Case {
        const char* what;
        std::string answer;
        // The drawing has no name yet, so ^S writes NONAME.DRW whether it was kept or replaced,
        // and only the size tells which: 318 bytes with the rectangle, 294 for a new, empty
        // drawing.
        std::size_t noname;   // what ^S afterwards writes
        std::string savedAs;  // a file the answer saved
    };
    const Case cases[] = {
        {"Abbruch keeps the drawing", "key alt+a\n", kOneRectangle, ""},
        {"Verwerfen", "key alt+v\n", kEmptyDrawing, ""},
        {"Speichern, Sichern als left with Esc, keeps the drawing", "key alt+s\nwait 200\nkey esc\n", kOneRectangle,
         ""},
        {"Speichern, Sichern als with a name", "key alt+s\nwait 200\ntype bild\nkey alt+o\n", kEmptyDrawing,
         "BILD.DRW"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps files saved by an earlier answer out of the sizes.
        TempDir dir;
        auto run = RunSession(dir, "wait 100\n" + DrawRectangle() + "key ctrl+n\nwait 200\n" + c.answer +
                                       "wait 300\nkey ctrl+s\nwait 100\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << run.out;
        EXPECT_EQ(SizeOf(dir, "NONAME.DRW"), c.noname) << c.what;
        if (!c.savedAs.empty()) {
            EXPECT_EQ(SizeOf(dir, c.savedAs), kOneRectangle) << c.what;
        }
    }
}

TEST(FileCommandsSaveSession, TheMenuEntriesSichernAlsAndNeuAnlegen) {
    TempDir dir;
    // "Sichern als" is entry 7, "Neu anlegen" entry 1: after the save nothing
    // is unsaved, so the new drawing comes without a question.
    auto run = RunSession(dir, "wait 100\n" + DrawRectangle() + FileMenu(7) + "type menu\nkey alt+o\nwait 300\n" +
                                   FileMenu(1) + "key ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(SizeOf(dir, "MENU.DRW"), kOneRectangle);
    // The new drawing also drops the name MENU.DRW; had it kept it, ^S would have written the
    // empty drawing over the 318 bytes checked above.
    EXPECT_EQ(SizeOf(dir, "NONAME.DRW"), kEmptyDrawing);
}

TEST(FileCommandsSaveSession, SichernAlsOverAnExistingFileAsksAndLoeschenReplacesIt) {
    TempDir dir;
    // SAMPLE.DRW is already in the home because the program puts it there at its first start. No
    // ^S follows the answer, so the replaced file can come only from Alt+L. The screenshot has to
    // be taken before that key, while the question is still on the screen.
    auto run = RunSession(dir, "wait 100\n" + DrawRectangle() +
                                   "key ctrl+a\nwait 100\ntype sample\nkey alt+o\nwait 200\n"
                                   "screenshot " +
                                   dir.File("question.png") + "\nkey alt+l\nwait 300\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(SizeOf(dir, "SAMPLE.DRW"), kOneRectangle);
    testsupport::Image question;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("question.png"), question));
    // A box of 10 rows centred on 34 starts at row 12, whose first pixel line is 12 * 14 = 168; x
    // = 320 is the middle of the screen's width.
    EXPECT_EQ(question.At(320, 12 * 14), 0x000000u) << "the question's top edge (10 x 46 centred)";
}

}  // namespace
