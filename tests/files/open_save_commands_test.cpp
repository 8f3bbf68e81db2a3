// Tests of "Neu anlegen", "Öffnen", "Überlagern", "Sichern als" and the " Speichern " answer, with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selector_script.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "files/print_list.h"
#include "fixture_builder.h"
#include "plans_fixture.h"
#include "platform/dos.h"
#include "support/test_support.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using namespace document;
using testsupport::ReadFile;
using toolkit_test::ToolkitScreen;

// Drives the file commands with scripted keys and mouse moves and checks what they leave behind. A
// test usually sets up a changed drawing with Unsaved, passes a script and a command to Run, and
// then looks at the global drawing, its name, directory and mask, the reported errors and the
// files on the host. These globals outlive a command, so SetUp resets the drawing and its name,
// and tests that loop over cases set up again what they compare. Run also checks that the command
// closed its windows and needed no more input than the script gave.
class OpenSaveCommandsTest : public files_test::PlansOnDriveD {
protected:
    std::vector<std::string>& errors = files::FileErrors.held;  // what the commands reported

    // C: the home (StartDirectory) with a sub-directory, D: plans with a
    // drawing of three rectangles and a file that is no drawing.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpPlans("SUB/DEEP"));
        testsupport::WriteFile(plans + "/NOTES.DRW", std::string(400, 'n'));
        // Begins without a list, so that the test of "Sichern als" can expect exactly one line in
        // it.
        fs::remove(home + "/TALPORT.LST");
        NewDrawing();
        document::ResetDrawingFile();
    }
    // The current drawing: two rectangles, modified, named as given.
    static void Unsaved(const DrawingFileState& file) {
        // Adds to whatever the drawing already holds, so a test that counts elements over several
        // rounds calls NewDrawing before it. The flag is asserted because without it the commands
        // would not ask their question and the script would go to the wrong window.
        AddRectangles(2, 5000);
        document::DrawingFile = file;
        ASSERT_TRUE(Drawing.ModifiedFlag);
    }
    void Script(const std::string& text) { selector_test::StartScript(text); }

    // Runs command with the script as its input; true when it ended before the script's fallback Esc.
    template <typename Command>
    bool Run(const std::string& script, Command command) {
        Script(script);
        command();
        // Level 1 is the state with no dialog left open; a command that returns without closing
        // its window shows up here.
        EXPECT_EQ(ui::WindowStack.level, 1) << script;
        return Finished();
    }
    static bool SameFile(const DrawingFileState& a, const DrawingFileState& b) {
        return a.name == b.name && a.directory == b.directory && a.mask == b.mask;
    }
};

// ---- "Neu anlegen" and the unsaved-changes question -----------------------------------------------------

TEST_F(OpenSaveCommandsTest, NewDrawingAsksFirstOnlyWhenSomethingChanged) {
    // All three fields differ from the defaults, so the check below shows that each one is reset.
    // With an empty script a question could only be answered by the fallback Esc, and Run would
    // return false.
    document::DrawingFile = {"PLAN.DRW", "D:\\", "*.PCX"};
    EXPECT_TRUE(Run("", NewDrawingCommand)) << "no question for an unchanged drawing";
    EXPECT_TRUE(SameFile(document::DrawingFile, {"NONAME.DRW", "C:\\", "*.DRW"}));

    struct Case {
        const char* what;
        document::DrawingFileState file;
        std::string script;
        bool discarded;
        std::string written;  // host file the answer saved the drawing to
    };
    // clang-format off
    const Case cases[] = {
        {"Abbruch keeps everything", {"MINE.DRW", "C:\\SUB\\", "*.PCX"}, "key alt+a\n", false, ""},
        {"Verwerfen", {"MINE.DRW", "C:\\SUB\\", "*.PCX"}, "key alt+v\n", true, ""},
        {"Speichern under its name", {"MINE.DRW", "C:\\SUB\\", "*.DRW"}, "key alt+s\n", true, "/SUB/MINE.DRW"},
        {"Speichern of an unnamed drawing runs Sichern als", {"NONAME.DRW", "C:\\", "*.DRW"},
         "key alt+s\nwait 100\ntype skizze\nkey alt+o\n", true, "/SKIZZE.DRW"},
        {"Speichern, then Sichern als cancelled", {"NONAME.DRW", "C:\\", "*.DRW"}, "key alt+s\nwait 100\nkey esc\n",
         false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Needed each round: the cases that cancel leave their two rectangles behind, and the next
        // count would be four.
        NewDrawing();
        Unsaved(c.file);
        EXPECT_TRUE(Run(c.script, NewDrawingCommand)) << c.what;
        EXPECT_EQ(fixture::ElementCount(), c.discarded ? 0u : 2u) << c.what;
        if (c.discarded) {
            EXPECT_TRUE(SameFile(document::DrawingFile, {"NONAME.DRW", "C:\\", "*.DRW"})) << c.what;
            EXPECT_FALSE(Drawing.ModifiedFlag) << c.what;
        } else {
            // A cancelled command must not touch the mask either, which is why the first case
            // carries "*.PCX".
            EXPECT_TRUE(SameFile(document::DrawingFile, c.file)) << c.what;
            EXPECT_TRUE(Drawing.ModifiedFlag) << c.what;
        }
        if (!c.written.empty()) {
            // A file longer than the offset of its first record holds at least one record. This
            // tells a save made before the drawing was emptied from one made after it.
            EXPECT_GT(fs::file_size(home + c.written), kFirstRecordOffset) << c.what << ": the rectangles were saved";
            fs::remove(home + c.written);
        }
        // An unnamed drawing has to ask for a name first; the default name must not reach the disk
        // in any of the cases.
        EXPECT_FALSE(fs::exists(home + "/NONAME.DRW")) << c.what;
    }
}

TEST_F(OpenSaveCommandsTest, ASaveThatFailsInTheQuestionKeepsTheDrawing) {
    Unsaved({"MINE.DRW", "C:\\", "*.DRW"});
    // Makes a write of the coming save fail. It is set again before the second save below.
    platform::DosFailWriteAfter(1);
    Script("key alt+s\nwait 100\n");
    // False tells the calling command not to go on, so a failed save counts like "Abbruch" and the
    // changes are not lost.
    EXPECT_FALSE(AskUnsavedChanges());
    EXPECT_EQ(errors.size(), 1u) << "the failure was shown";
    EXPECT_TRUE(Drawing.ModifiedFlag);

    // The same failure by the longer way: an unnamed drawing goes through "Sichern als", where a
    // new name is typed before the write fails.
    Unsaved({"NONAME.DRW", "C:\\", "*.DRW"});
    platform::DosFailWriteAfter(1);
    Script("key alt+s\nwait 100\ntype neu\nkey alt+o\n");
    EXPECT_FALSE(AskUnsavedChanges());
    EXPECT_EQ(document::DrawingFile.name, "NONAME.DRW") << "the name of a failed Sichern als is not kept";
    EXPECT_FALSE(fs::exists(home + "/NEU.DRW"));
}

// ---- "Öffnen" and "Überlagern" ------------------------------------------------------------------------------

TEST_F(OpenSaveCommandsTest, OpenLoadsTheChosenDrawingAndNamesIt) {
    Unsaved({"MINE.DRW", "C:\\", "*.DRW"});
    // Verwerfen, then drive D: on the drive row and the drawing typed by name.
    const std::string driveD = "move " + std::to_string((33 + 8) * 8 + 4) + " " + std::to_string((13 + 8) * 14 + 7) +
                               "\npress\nwait 20\nrelease\nwait 50\n";
    EXPECT_TRUE(Run("key alt+v\nwait 100\n" + driveD + "type plan\nkey alt+o\n", OpenDrawing));
    EXPECT_TRUE(SameFile(document::DrawingFile, {"PLAN.DRW", "D:\\", "*.DRW"}));
    // Three are the rectangles of PLAN.DRW alone; five would mean that the two discarded ones were
    // still there.
    EXPECT_EQ(fixture::ElementCount(), 3u);
    EXPECT_FALSE(Drawing.ModifiedFlag);
    EXPECT_TRUE(errors.empty());
}

TEST_F(OpenSaveCommandsTest, OpeningAFileThatIsNoDrawingLeavesTheDrawingUnnamed) {
    // Nothing has been changed since SetUp, so no question comes up and the script starts in the
    // selector.
    document::DrawingFile = {"MINE.DRW", "D:\\", "*.DRW"};
    const std::string notes = ReadFile(plans + "/NOTES.DRW");
    EXPECT_TRUE(Run("type notes\nkey alt+o\nwait 100\n", OpenDrawing));
    EXPECT_EQ(errors.size(), 1u) << "a warning";
    // Only the name falls back to the default; the directory stays D:\. The save below therefore
    // lands beside NOTES.DRW and not on it.
    EXPECT_TRUE(SameFile(document::DrawingFile, {"NONAME.DRW", "D:\\", "*.DRW"}));
    EXPECT_EQ(fixture::ElementCount(), 0u);
    AddRectangles(1, 1000);
    EXPECT_EQ(SaveCommand(), platform::kDosOk);  // ^S
    EXPECT_EQ(ReadFile(plans + "/NOTES.DRW"), notes) << "the foreign file is not overwritten";
    EXPECT_TRUE(fs::exists(plans + "/NONAME.DRW"));
}

// The selector works on the drawing directory and mask in place: what it
// was left with stays, also when it is left without a file; the drawing and
// its name stay.
TEST_F(OpenSaveCommandsTest, LeavingTheSelectorWithoutAFileKeepsItsDirectoryAndMask) {
    struct Case {
        const char* what;
        std::string script;
        document::DrawingFileState after;
    };
    const Case cases[] = {
        {"Esc after going into a directory",
         "key alt+v\nwait 100\nkey enter\nwait 50\nkey esc\n",
         {"MINE.DRW", "C:\\SUB\\", "*.DRW"}},
        {"a missing name, then Abbruch",
         "key alt+v\nwait 100\ntype nix\nkey alt+o\nwait 100\nkey alt+a\n",
         {"MINE.DRW", "C:\\", "*.DRW"}},
        {"the mask changed, then Abbruch",
         "key alt+v\nwait 100\nkey alt+m\ntype TXT\nkey enter\nkey alt+a\n",
         {"MINE.DRW", "C:\\", "*.TXT"}},
        {"Abbruch in the question before", "key alt+a\n", {"MINE.DRW", "C:\\", "*.DRW"}},
    };
    for (const Case& c : cases) {
        NewDrawing();
        Unsaved({"MINE.DRW", "C:\\", "*.DRW"});
        EXPECT_TRUE(Run(c.script, OpenDrawing)) << c.what;
        EXPECT_TRUE(SameFile(document::DrawingFile, c.after))
            << c.what << ": " << document::DrawingFile.directory << " " << document::DrawingFile.mask;
        // "Verwerfen" only allows the drawing to be dropped. It goes when a file is really opened,
        // so the two rectangles and the flag survive in the cases that answered with it, too.
        EXPECT_EQ(fixture::ElementCount(), 2u) << c.what;
        EXPECT_TRUE(Drawing.ModifiedFlag) << c.what;
    }
}

TEST_F(OpenSaveCommandsTest, OverlayAddsTheFileAndKeepsTheName) {
    Unsaved({"MINE.DRW", "C:\\", "*.DRW"});
    EXPECT_TRUE(Run("type d:plan\nkey alt+o\nwait 100\n", OverlayDrawing)) << "no question before an overlay";
    // The two rectangles in memory and the three from PLAN.DRW.
    EXPECT_EQ(fixture::ElementCount(), 5u);
    EXPECT_TRUE(SameFile(document::DrawingFile, {"MINE.DRW", "C:\\", "*.DRW"})) << "the directory is a copy";
    EXPECT_TRUE(Drawing.ModifiedFlag) << "the overlay is a change";

    // Leaving with Esc loads nothing, yet the new mask stays. The mask is shared with the
    // drawing's state, while the directory, as checked above, is not.
    EXPECT_TRUE(Run("key alt+m\ntype *\nkey del\nkey del\nkey enter\nkey esc\n", OverlayDrawing));
    EXPECT_EQ(document::DrawingFile.mask, "*.*") << "the mask changes in place";
    EXPECT_EQ(fixture::ElementCount(), 5u);

    // Cleared by hand, because the overlay before it has set the flag and a failed overlay that
    // wrongly set it again would go unseen.
    Drawing.ModifiedFlag = false;
    EXPECT_TRUE(Run("type d:notes.drw\nkey alt+o\nwait 100\n", OverlayDrawing));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(fixture::ElementCount(), 5u) << "a file that is no drawing adds nothing";
    EXPECT_FALSE(Drawing.ModifiedFlag);
}

// ---- "Sichern als" ------------------------------------------------------------------------------------------

TEST_F(OpenSaveCommandsTest, SaveAsNamesTheDrawingAndCtrlSWritesThatName) {
    Unsaved({"NONAME.DRW", "C:\\", "*.DRW"});
    bool saved = false;
    EXPECT_TRUE(Run("key enter\nwait 50\ntype neu\nkey alt+o\n", [&] { saved = SaveAs(); }));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(SameFile(document::DrawingFile, {"NEU.DRW", "C:\\SUB\\", "*.DRW"}));
    EXPECT_FALSE(Drawing.ModifiedFlag);
    const auto first = fs::file_size(home + "/SUB/NEU.DRW");
    // One more rectangle makes the file longer, so the size shows that the second save went to the
    // same file.
    AddRectangles(1, 9000);
    EXPECT_EQ(SaveCommand(), platform::kDosOk);
    EXPECT_GT(fs::file_size(home + "/SUB/NEU.DRW"), first) << "^S wrote the new name";
    EXPECT_FALSE(fs::exists(home + "/NONAME.DRW"));
    std::vector<std::string> lines;
    ASSERT_EQ(ReadPrintList(lines), platform::kDosOk);
    // One line after two saves under the same name: the second save does not enter the drawing
    // again.
    EXPECT_EQ(lines, std::vector<std::string>{"C:\\SUB\\NEU.DRW"});
}

TEST_F(OpenSaveCommandsTest, SaveAsOverAnExistingFileOrNot) {
    struct Case {
        const char* what;
        std::string script;
        bool saved;
        std::string name;
        std::string directory, mask;
    };
    // the selector's directory and mask stay, also when it is left without a name
    const Case cases[] = {
        {"Löschen replaces PLAN.DRW", "type d:plan\nkey alt+o\nwait 100\nkey alt+l\n", true, "PLAN.DRW", "D:\\",
         "*.DRW"},
        {"Neuer Name", "type d:plan\nkey alt+o\nwait 100\nkey alt+n\nwait 100\ntype d:other\nkey alt+o\n", true,
         "OTHER.DRW", "D:\\", "*.DRW"},
        {"Abbruch", "type d:plan\nkey alt+o\nwait 100\nkey alt+a\n", false, "MINE.DRW", "D:\\", "*.DRW"},
        {"Esc", "key esc\n", false, "MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"},
        {"OK with an empty name keeps the name", "key alt+m\ntype XYZ\nkey enter\nkey alt+o\n", false, "MINE.DRW",
         "C:\\SUB\\DEEP\\", "*.XYZ"},
    };
    // PLAN.DRW exists in every round, as the first case replaces it and none removes it. The later
    // cases need it there to be asked about the existing file.
    for (const Case& c : cases) {
        NewDrawing();
        Unsaved({"MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"});
        // Starts as the opposite of the expected result, so a command that never reached SaveAs
        // cannot pass.
        bool saved = !c.saved;
        EXPECT_TRUE(Run(c.script, [&] { saved = SaveAs(); })) << c.what;
        EXPECT_EQ(saved, c.saved) << c.what;
        EXPECT_EQ(document::DrawingFile.name, c.name) << c.what;
        EXPECT_EQ(document::DrawingFile.directory, c.directory) << c.what;
        EXPECT_EQ(document::DrawingFile.mask, c.mask) << c.what;
        EXPECT_EQ(Drawing.ModifiedFlag, !c.saved) << c.what;
        if (c.saved) {  // the header and patterns, layer 16's marker, two rectangles
            // Three bytes for the marker and 3 + 18 = 21 for each rectangle make 45 bytes after
            // the first record's offset.
            EXPECT_EQ(ReadFile(plans + "/" + c.name).size(), kFirstRecordOffset + 3 + 2 * (3 + 18)) << c.what;
        }
    }
}

// " Löschen " means "replace": the old file goes only once the new one is
// complete, so a save that fails after the answer leaves it whole.
TEST_F(OpenSaveCommandsTest, LoeschenThenAFailingSaveKeepsTheOldFile) {
    const std::string old = ReadFile(plans + "/PLAN.DRW");
    Unsaved({"MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"});
    platform::DosFailWriteAfter(1);
    bool saved = true;
    EXPECT_TRUE(Run("type d:plan\nkey alt+o\nwait 100\nkey alt+l\n", [&] { saved = SaveAs(); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ReadFile(plans + "/PLAN.DRW"), old);
    EXPECT_TRUE(SameFile(DrawingFile, {"MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"}));
    EXPECT_TRUE(Drawing.ModifiedFlag);
    EXPECT_EQ(fixture::ElementCount(), 2u);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(plans)) left.push_back(e.path().filename().string());
    // The order of a directory listing is not fixed, so the names are sorted before the
    // comparison. Exactly two names means that no partly written file is left on D:.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NOTES.DRW", "PLAN.DRW"}));
}

TEST_F(OpenSaveCommandsTest, SaveAsStaysInsideTheDrivesAndKeepsTheOldNameWhenItFails) {
    struct Case {
        const char* what;
        std::string typed;
        std::string outside;  // where a save that escaped would have written
    };
    // The first path climbs three levels from C:\SUB\DEEP\, which is only two below the root, so
    // it would end one level above the drive. The second begins with a slash and would be an
    // absolute path on the host.
    const Case cases[] = {
        {"above the drive's root", "..\\..\\..\\x", tmp.File("X")},
        {"a host path", "/tmp/x", "/tmp/X.DRW"},
    };
    for (const Case& c : cases) {
        // The list is the program's own and keeps growing, so it is emptied to make the count of
        // one hold for each round.
        errors.clear();
        Unsaved({"MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"});
        bool saved = true;
        EXPECT_TRUE(Run("type " + c.typed + "\nkey alt+o\nwait 100\n", [&] { saved = SaveAs(); })) << c.what;
        EXPECT_FALSE(saved) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what << ": the failed save is reported";
        EXPECT_TRUE(SameFile(document::DrawingFile, {"MINE.DRW", "C:\\SUB\\DEEP\\", "*.DRW"})) << c.what;
        EXPECT_TRUE(Drawing.ModifiedFlag) << c.what;
        EXPECT_FALSE(fs::exists(c.outside)) << c.what;
    }
    errors.clear();
    // An ordinary name this time, with the write failing instead of the path. It starts from the
    // state the last round left, MINE.DRW in C:\SUB\DEEP\, which is where NEU.DRW would have
    // appeared.
    platform::DosFailWriteAfter(1);
    bool saved = true;
    EXPECT_TRUE(Run("type neu\nkey alt+o\nwait 100\n", [&] { saved = SaveAs(); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(document::DrawingFile.name, "MINE.DRW");
    EXPECT_FALSE(fs::exists(home + "/SUB/DEEP/NEU.DRW"));
}

}  // namespace
}  // namespace files
