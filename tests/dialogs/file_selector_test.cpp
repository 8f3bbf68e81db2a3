// Tests of the file selector: the list, choosing by name, mask, directory and drive, scrolling, the questions of both modes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/file_list.h"
#include "dialogs/file_selector.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "ui/toolkit_fixture.h"
#include "dialogs/selector_script.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::literals;
using toolkit_test::ToolkitScreen;
using ui::InputState;

// The selector, 16 x 62 centred on 80 x 34 cells: window cell (r, c) is
// screen cell (r + 8, c + 8).
constexpr int kTop = 9, kLeft = 9;

// A click at the middle of a window cell, the button held for a few milliseconds.
std::string ClickAt(int row, int column) {
    // Cells are 8 x 14 pixels, and the 4 and 7 added aim at a cell's middle. ClickAt(2, 5) moves
    // to x = 13 * 8 + 4 = 108, y = 10 * 14 + 7 = 147. The text ends with a line end, so further
    // commands can be appended directly.
    return "move " + std::to_string((column + kLeft - 1) * 8 + 4) + " " + std::to_string((row + kTop - 1) * 14 + 7) +
           "\npress\nwait 20\nrelease\n";
}
// Keys a few milliseconds apart: the keyboard buffer holds 15, and the
// selector takes one key a pass.
std::string Repeat(const std::string& line, int times) {
    // The line is passed without its line end, which is added here. A wait follows the last
    // repetition too, so the next command starts on a line of its own.
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\nwait 5\n";
    return out;
}
// The format must take exactly one int. Zero padding, as in "F%02d.DRW" with 7 giving "F07.DRW",
// keeps the order by name the same as the order by number, which the scrolling tests rely on to
// work out the expected entry.
std::string Numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Gives a test its own directory tree behind DOS drive letters and runs the selector against a
// prepared input script. The selector reads its input from that script, so a script must carry it
// all the way to OK or cancel.
class FileSelectorTest : public ToolkitScreen {
protected:
    // Must stay declared before the three paths below: members are initialised in the order of
    // declaration, and their initialisers call tmp.File.
    testsupport::TempDir tmp;
    // Host paths, for creating files and mapping drives. The selector itself is given DOS paths
    // such as "C:\\SUB\\".
    std::string home = tmp.File("home"), plans = tmp.File("plans"), empty = tmp.File("empty");

    // C: the home with two sub-directories and a few files; D: plans, files
    // only; E: an empty directory; A: and B: floppies that are not ready.
    void SetUp() override {
        ToolkitScreen::SetUp();
        fs::create_directories(home + "/SUB");
        fs::create_directories(home + "/ALT");
        // Creates A as well as A/B. The second level is what the "..\\" cases climb out of.
        fs::create_directories(home + "/A/B");
        fs::create_directories(plans);
        fs::create_directories(empty);
        // SUB has to exist by now for its X.DRW. Z is written before M although the list is
        // expected to show M first, so the order of creation cannot pass for sorting.
        for (const char* name : {"Z.DRW", "M.DRW", "NOTE.TXT", "SUB/X.DRW"}) Touch(home + "/" + name);
        for (const char* name : {"PLAN1.DRW", "PLAN2.DRW", "PLAN3.DRW", "FOTO.PCX"}) Touch(plans + "/" + name);
        // Clears mappings from before, so that A: and B: have no directory behind them and count
        // as not ready.
        platform::UnmapAllDrives();
        ASSERT_TRUE(platform::MapDrive('C', home));
        ASSERT_TRUE(platform::MapDrive('D', plans));
        ASSERT_TRUE(platform::MapDrive('E', empty));
        // Mapping a drive and giving it a button are separate things. A test can map F: and open
        // it by its directory while this table still ends at E:.
        SetDrives(5);
        ui::Machine.StartDirectory = "C:\\";
    }

    // The default content is one byte long, which is the size the list test expects of an entry.
    static void Touch(const std::string& path, const std::string& bytes = "x") { testsupport::WriteFile(path, bytes); }

    // Drives A: and B: floppies, then disks up to drive count.
    static void SetDrives(int count) {
        // Index 1 stands for A:, 2 for B: and so on. The whole table is cleared first, so a
        // smaller count leaves no drive from a larger one. SetDrives(5) gives 1, 1, 2, 2, 2 from
        // index 1; count must not exceed 26.
        for (int d = 0; d <= 26; ++d) ui::Machine.DriveTable[d] = 0;
        for (int d = 1; d <= count; ++d) ui::Machine.DriveTable[d] = d <= 2 ? 1 : 2;
    }

    void Script(const std::string& text) { selector_test::StartScript(text); }

    // Holds what the selector handed back. Directory and mask go in and come out again, while name
    // starts empty.
    struct Result {
        bool ok = false;
        std::string directory, mask, name;
    };
    // Runs one selector session and checks what must hold after any ending: the script is used up,
    // the window is closed and the input state is back to normal. The default function asks no
    // question about the file; the existing-file and new-file variants are passed in by the tests
    // that need them.
    Result Select(const std::string& directory, const std::string& mask, const std::string& script,
                  bool (*select)(std::string&, std::string&, std::string&) = dialogs::SelectFile) {
        // The script has to be started before the call below, which returns only once the selector
        // has been closed.
        Script(script);
        Result r{false, directory, mask, ""};
        r.ok = select(r.directory, r.mask, r.name);
        EXPECT_TRUE(Finished()) << script;
        // Level 1 means that the selector's window and any question box it opened have been taken
        // off the stack.
        EXPECT_EQ(ui::WindowStack.level, 1) << script;
        // The last key code must agree with the result however the selector was closed. A click on
        // "Abbruch" must leave Esc behind, and Alt+O must leave Enter.
        EXPECT_EQ(InputState.keyCode, r.ok ? ui::kKeyEnter : ui::kKeyEsc) << script;
        EXPECT_FALSE(InputState.upperCase) << script;
        EXPECT_FALSE(ui::ClearOnFirstKey) << script;
        return r;
    }

    // Entries are numbered from 1, so the loop runs up to and including count; an empty list gives
    // an empty vector.
    static std::vector<std::string> Names(const dialogs::FileList& list) {
        std::vector<std::string> names;
        for (int k = 1; k <= list.count; ++k) names.push_back(dialogs::FileListEntry(list, k).name);
        return names;
    }

    std::string Shot(const std::string& name) { return "screenshot " + tmp.File(name) + "\n"; }
    testsupport::Image Load(const std::string& name) {
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(tmp.File(name), image)) << name;
        // A failed load is recorded but does not end the test, since a googletest ASSERT needs a
        // function returning void. Tests therefore assert the image width before they trust its
        // pixels.
        return image;
    }
    // Keeps a copy for a person to look at when MERODA_SCREENSHOT_DIR is set.
    void Keep(const std::string& name) {
        const char* keep = std::getenv("MERODA_SCREENSHOT_DIR");
        if (keep == nullptr) return;
        // Overwrites the copy of an earlier run. The target directory must exist already, as
        // copy_file does not create it and throws when it fails.
        fs::copy_file(tmp.File(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
};

// ---- the list --------------------------------------------------------------------------------------

TEST_F(FileSelectorTest, TheListHoldsDirectoriesFirstThenTheMatchingFiles) {
    struct Case {
        std::string directory, mask;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"C:\\", "*.DRW", {"A\\", "ALT\\", "SUB\\", "M.DRW", "Z.DRW"}},
        {"C:\\", "*.*", {"A\\", "ALT\\", "SUB\\", "M.DRW", "NOTE.TXT", "Z.DRW"}},
        {"C:\\", "*.PCX", {"A\\", "ALT\\", "SUB\\"}},
        {"C:\\SUB\\", "*.DRW", {"..\\", "X.DRW"}},  // "." is never listed
        {"C:\\A\\", "*.DRW", {"..\\", "B\\"}},
        {"D:\\", "*.PCX", {"FOTO.PCX"}},
        {"E:\\", "*.*", {}},
        {"A:\\", "*.*", {}},        // a drive that is not ready
        {"C:\\GONE\\", "*.*", {}},  // a directory that is no longer there
        {"C:\\..\\", "*.*", {}},    // nothing lies above a drive's root
        {"C:\\..\\..\\", "*.*", {}},
    };
    // The free heap before any list is read; each release below has to bring it back to exactly
    // this value.
    const std::size_t free = platform::MemAvail();
    for (const Case& c : cases) {
        dialogs::FileList list;
        dialogs::ReadFileList(list, c.directory, c.mask);
        EXPECT_EQ(Names(list), c.names) << c.directory << c.mask;
        // Asking for the entry one past the end is allowed, for an empty list as well, where it is
        // entry 1.
        EXPECT_EQ(dialogs::FileListEntry(list, list.count + 1).name, "") << "the empty entry behind the last";
        EXPECT_EQ(dialogs::FileListEntry(list, list.count + 1).attr, 0);
        dialogs::ReleaseFileList(list);
        EXPECT_EQ(platform::MemAvail(), free) << "the list's memory is given back";
    }
    dialogs::FileList list;
    dialogs::ReadFileList(list, "C:\\", "*.DRW");
    EXPECT_TRUE(dialogs::IsDirectoryEntry(dialogs::FileListEntry(list, 1)));
    // With "*.DRW" the three directories come first, so entry 4 is M.DRW, the one-byte file
    // written by SetUp.
    EXPECT_EQ(dialogs::FileListEntry(list, 4).size, 1u);
    EXPECT_FALSE(dialogs::IsDirectoryEntry(dialogs::FileListEntry(list, 4)));
    EXPECT_LT(platform::MemAvail(), free) << "the entries lie in the heap";
    dialogs::ReadFileList(list, "D:\\", "*.DRW");  // reading again releases first
    EXPECT_EQ(Names(list), (std::vector<std::string>{"PLAN1.DRW", "PLAN2.DRW", "PLAN3.DRW"}));
    dialogs::ReleaseFileList(list);
    // Two lists were read but one release was made here, so the balance holds only if the second
    // read gave back the first list.
    EXPECT_EQ(platform::MemAvail(), free);
}

TEST_F(FileSelectorTest, ADirectoryNameOfTwelveCharactersKeepsItsBackslash) {
    fs::create_directories(home + "/LONGNAME.DIR");
    dialogs::FileList list;
    dialogs::ReadFileList(list, "C:\\", "*.DRW");
    EXPECT_EQ(dialogs::FileListEntry(list, 3).name, "LONGNAME.DIR\\");
    dialogs::ReleaseFileList(list);
    // Two steps right go from entry 1 to entry 3, Enter opens it and Esc cancels. The directory
    // entered is handed back even though the selector was cancelled.
    Result r = Select("C:\\", "*.DRW", "key right\nkey right\nkey enter\nkey esc\n");
    EXPECT_EQ(r.directory, "C:\\LONGNAME.DIR\\");
}

TEST_F(FileSelectorTest, AHeapTooSmallForTheListKeepsWhatFits) {
    fs::create_directories(tmp.File("many"));
    // Three digits, so that 300 names stay in numeric order.
    for (int i = 0; i < 300; ++i) Touch(tmp.File("many/" + Numbered("F%03d.DRW", i)));
    ASSERT_TRUE(platform::MapDrive('F', tmp.File("many")));
    platform::HeapInit(10000);
    // The list leaves 4000 bytes free, 24 bytes an entry: 250 of the 300.
    Result r = Select("F:\\", "*.DRW", Repeat("key right", 300) + "key enter\n");
    EXPECT_TRUE(r.ok);
    // The 300 steps right stop at the last entry that fitted, number 250. Names count from F000,
    // so that entry is F249.
    EXPECT_EQ(r.name, "F249.DRW");
    EXPECT_EQ(platform::MemAvail(), 10000u) << "the list and the window gave everything back";

    platform::HeapInit(4000);  // not even one entry: an empty list
    r = Select("F:\\", "*.DRW", "key enter\n");
    // Enter on an empty list still succeeds, with an empty name and no extension added. Accepting
    // an empty name field through OK differs: it gives ".DRW".
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.name, "");
}

// ---- choosing -----------------------------------------------------------------------------------

TEST_F(FileSelectorTest, TypedNamesAreUpperCaseAndGetTheMasksExtension) {
    // The cases run in D:, where the field starts with PLAN1.DRW, the highlighted entry. The first
    // typed character replaces that name unless a key such as End came before it. The mask's
    // extension is added when the typed name has no point: "bild" becomes BILD.DRW, but "bild.x"
    // stays BILD.X.
    struct Case {
        std::string mask, script, name;
    };
    const Case cases[] = {
        {"*.DRW", "type bild\nkey alt+o\n", "BILD.DRW"},
        {"*.DRW", "type bild.x\nkey alt+o\n", "BILD.X"},
        {"*.*", "type bild\nkey alt+o\n", "BILD"},
        {"*.PCX", "type Bild\nkey alt+o\n", "BILD.PCX"},
        {"*.DRW", "type bild\nkey enter\nkey alt+o\n", "BILD.DRW"},   // Enter leaves the field, OK takes it
        {"*.DRW", "type bild\nkey enter\nkey enter\n", "PLAN1.DRW"},  // a further Enter takes the highlighted entry
        {"*.DRW", "type bild\nkey enter\n" + ClickAt(15, 6), "BILD.DRW"},               // the "  OK  " button
        {"*.DRW", "key alt+d\nkey end\ntype x\nkey enter\nkey alt+o\n", "PLAN1.DRWX"},  // End keeps the name
        {"*.DRW", "type abcdefghijklmnop\nkey alt+o\n", "ABCDEFGHIJKLM.DRW"},           // the field holds 13
        {"*.DRW", ClickAt(11, 8) + "type neu\nkey enter\nkey alt+o\n", "NEU.DRW"},      // a click on the label
        {"*.DRW", "key right\nkey alt+o\n", "PLAN2.DRW"},
    };
    for (const Case& c : cases) {
        Result r = Select("D:\\", c.mask, c.script);
        EXPECT_TRUE(r.ok) << c.script;
        EXPECT_EQ(r.name, c.name) << c.script;
        // The typed names contain no path, so directory and mask must come back as they went in.
        EXPECT_EQ(r.directory, "D:\\") << c.script;
        EXPECT_EQ(r.mask, c.mask) << c.script;
    }
}

TEST_F(FileSelectorTest, AnEmptyNameBecomesTheBareExtension) {
    // In an empty directory the name field starts empty.
    Result r = Select("E:\\", "*.DRW", "key alt+d\nkey enter\nkey alt+o\n");
    EXPECT_TRUE(r.ok);
    // Alt+D enters the name field, Enter leaves it empty and Alt+O accepts it, so the mask's
    // extension is added to nothing. "*.*" has no extension to add, which gives the empty name
    // below.
    EXPECT_EQ(r.name, ".DRW");
    r = Select("E:\\", "*.*", "key alt+d\nkey enter\nkey alt+o\n");
    EXPECT_EQ(r.name, "");
    // Open mode asks about it; Esc in the box keeps its default, a new name.
    r = Select("E:\\", "*.DRW", "key alt+d\nkey enter\nkey alt+o\nwait 100\nkey esc\nwait 100\nkey esc\n",
               dialogs::SelectExistingFile);
    // The first Esc closes the question and returns to the selector; the second one cancels the
    // selector, which gives false.
    EXPECT_FALSE(r.ok);
}

TEST_F(FileSelectorTest, AfterTheSelectorLettersKeepTheirCase) {
    // Uses Script directly because the x at the end is meant for the read after the selector has
    // closed, while Select expects a script that is used up by then. The wait gives the selector
    // time to close before the x is typed.
    Script("type bild\nkey alt+o\nwait 50\ntype x\n");
    std::string directory = "D:\\", mask = "*.DRW", name;
    ASSERT_TRUE(dialogs::SelectFile(directory, mask, name));
    EXPECT_EQ(ui::ReadInput(ui::kReadAny, true), 'x');
    // Three ways out of a field while editing: Esc in the field and then in the selector, Alt+A
    // straight from the field, and Alt+D followed by Alt+M, which goes from the name to the mask.
    for (const char* script :
         {"type bild\nkey esc\nkey esc\n", "type bild\nkey alt+a\n", "key alt+d\nkey alt+m\nkey enter\nkey esc\n"}) {
        Result r = Select("D:\\", "*.DRW", script);  // Select checks upper case and clear-on-first-key are off
        EXPECT_FALSE(r.ok) << script;
    }
}

TEST_F(FileSelectorTest, EnterAndClicksOpenDirectoriesAndChooseFiles) {
    // Window row 2 holds entries 1..4 at columns 2, 17, 32, 47.
    struct Case {
        const char* what;
        std::string directory, script;
        bool ok;
        std::string resultDirectory, name;
    };
    const Case cases[] = {
        {"Enter on ..\\", "C:\\A\\B\\", "key enter\nkey esc\n", false, "C:\\A\\", ""},
        {"Enter on a sub-directory", "C:\\", "key right\nkey right\nkey enter\nkey right\nkey enter\n", true,
         "C:\\SUB\\", "X.DRW"},
        {"a click opens a directory", "C:\\", ClickAt(2, 33) + "wait 100\n" + ClickAt(2, 18) + "wait 100\nkey esc\n",
         false, "C:\\SUB\\", ""},
        {"a file needs a second click", "C:\\",
         ClickAt(2, 33) + "wait 100\n" + ClickAt(2, 18) + "wait 100\n" + ClickAt(2, 18), true, "C:\\SUB\\", "X.DRW"},
        {"a click on a file, then Enter", "D:\\", ClickAt(2, 20) + "wait 100\nkey enter\n", true, "D:\\", "PLAN2.DRW"},
        {"a click below the last entry takes the last", "D:\\", ClickAt(6, 40) + "wait 100\nkey enter\n", true, "D:\\",
         "PLAN3.DRW"},
        {"a click on the highlighted file chooses it", "D:\\", ClickAt(2, 5), true, "D:\\", "PLAN1.DRW"},
        {"..\\ by mouse", "C:\\A\\B\\", ClickAt(2, 3) + "wait 100\nkey esc\n", false, "C:\\A\\", ""},
        {"Abbruch", "D:\\", ClickAt(15, 20), false, "D:\\", ""},
        {"an empty list chooses an empty name", "E:\\", "key right\nkey down\nkey left\nkey up\nkey enter\n", true,
         "E:\\", ""},
    };
    for (const Case& c : cases) {
        Result r = Select(c.directory, "*.DRW", c.script);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.directory, c.resultDirectory) << c.what;
        // The directory is compared after a cancel as well, since changes of directory are kept;
        // the name is compared only after a choice.
        if (c.ok) {
            EXPECT_EQ(r.name, c.name) << c.what;
        }
    }
}

TEST_F(FileSelectorTest, TheMaskIsEditedAndTheListReadAgain) {
    // PCX takes the place of DRW behind the point. The first Enter leaves the mask and has the
    // list read again, the second takes the highlighted entry.
    Result r = Select("D:\\", "*.DRW", "key alt+m\ntype PCX\nkey enter\nkey enter\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mask, "*.PCX");
    EXPECT_EQ(r.directory, "D:\\");
    EXPECT_EQ(r.name, "FOTO.PCX");
    r = Select("D:\\", "*.DRW",
               ClickAt(11, 40) + "type *\nkey del\nkey del\nkey enter\nkey right\nkey right\nkey right\nkey enter\n");
    // The star overwrites the D of "*.DRW" and the two Del remove R and W, leaving "*.*". Three
    // steps right then reach the fourth of the four files.
    EXPECT_EQ(r.mask, "*.*");
    EXPECT_EQ(r.name, "PLAN3.DRW") << "FOTO.PCX comes first";
    r = Select("D:\\", "*.DRW", "key alt+m\ntype PCX\nkey alt+o\n");  // an Alt key leaving the mask acts as itself
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mask, "*.PCX");
    // Alt+O accepts the new mask first: the list is read again and its first entry becomes the
    // name before the selector closes.
    EXPECT_EQ(r.name, "FOTO.PCX");
}

TEST_F(FileSelectorTest, DriveButtonsChangeTheDirectory) {
    // Drive letter i lies on window row 13 at column 9i - 3; d = (column + 5) div 9.
    // Its icon above, on row 12, covers columns 9i - 6 to 9i and answers too.
    ASSERT_TRUE(platform::MapDrive('G', plans));
    struct Case {
        const char* what;
        int drives, column;
        std::string directory;
    };
    // Worked through the formula: column 33 gives 38 div 9 = 4, D:; column 22 gives 27 div 9 = 3,
    // C:; column 3 gives 8 div 9 = 0, no drive; column 60 gives 65 div 9 = 7, beyond the six
    // buttons. For the icons, E: starts at 9 * 5 - 6 = 39 and C: ends at 27, so 28 lies in the
    // gap.
    const Case cases[] = {
        {"D:", 5, 33, "D:\\"},
        {"E: (empty, no more files)", 5, 42, "E:\\"},
        {"C:, anywhere in its nine columns", 5, 22, "C:\\"},
        {"A: is not ready", 5, 6, "C:\\SUB\\"},
        {"no button for F:", 5, 51, "C:\\SUB\\"},
        {"column 3 is no drive", 5, 3, "C:\\SUB\\"},
        {"at most six buttons: no G:", 8, 60, "C:\\SUB\\"},
        {"icon: D:", 5, 33, "D:\\"},
        {"icon: E:, its left edge", 5, 39, "E:\\"},
        {"icon: C:, its right edge", 5, 27, "C:\\"},
        {"icon: between C: and D:", 5, 28, "C:\\SUB\\"},
        {"icon: no button for F:", 5, 50, "C:\\SUB\\"},
    };
    for (const Case& c : cases) {
        SetDrives(c.drives);
        const int row = std::string(c.what).starts_with("icon:") ? 12 : 13;
        // Starting in a sub-directory makes a press on C: visible, as it leads to the root; a
        // press that hits nothing leaves SUB in place.
        Result r = Select("C:\\SUB\\", "*.DRW", ClickAt(row, c.column) + "wait 100\nkey esc\n");
        EXPECT_EQ(r.directory, c.directory) << c.what;
    }
    SetDrives(5);
    Result r = Select("C:\\SUB\\", "*.DRW", ClickAt(13, 33) + "wait 100\nkey enter\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.name, "PLAN1.DRW") << "the list of D: was read";
}

// ---- scrolling ----------------------------------------------------------------------------------

class ScrollingTest : public FileSelectorTest {
protected:
    // Fifty files fill twelve rows of four and a last row of two. The window shows eight rows, 32
    // entries, so the list has to scroll.
    void SetUp() override {
        FileSelectorTest::SetUp();
        fs::create_directories(tmp.File("many"));
        for (int i = 0; i < 50; ++i) Touch(tmp.File("many/" + Numbered("F%02d.DRW", i)));
        ASSERT_TRUE(platform::MapDrive('F', tmp.File("many")));
    }
};

TEST_F(ScrollingTest, ArrowKeysMoveTheHighlightAcrossRowsAndPages) {
    // Down and up move by four entries, right and left by one. Nine steps down go from 1 to 1 + 36
    // = 37; twelve reach 49, and since 53 does not exist, further ones change nothing. An arrow of
    // the scroll bar moves by four as well.
    struct Case {
        std::string keys;
        int entry;
    };
    // clang-format off
    const Case cases[] = {
        {Repeat("key down", 9), 37},
        {Repeat("key down", 20), 49},                      // stops where four more do not exist
        {Repeat("key down", 9) + Repeat("key up", 9), 1},
        {Repeat("key down", 9) + "key left\n", 36},
        {Repeat("key right", 31), 32},
        {Repeat("key right", 32), 33},                      // the list scrolls by a row
        {Repeat("key right", 60), 50},
        {Repeat("key right", 33) + Repeat("key left", 33), 1},
        {"key left\nkey up\n", 1},
        {ClickAt(9, 61) + "wait 50\n" + ClickAt(9, 61) + "wait 50\n", 9},  // the scroll bar's down arrow: one step a click
        {Repeat("key down", 3) + ClickAt(2, 60) + "wait 50\n", 9},        // its up arrow
    };
    // clang-format on
    for (const Case& c : cases) {
        Result r = Select("F:\\", "*.DRW", c.keys + "key enter\n");
        EXPECT_TRUE(r.ok) << c.keys;
        // Entries count from 1 but names from F00, so entry 37 is F36.DRW.
        EXPECT_EQ(r.name, Numbered("F%02d.DRW", c.entry - 1)) << c.keys;
    }
}

TEST_F(ScrollingTest, TheWheelScrollsTheListByRowsOfFour) {
    struct Case {
        std::string keys;
        int entry;
    };
    // A notch moves list and highlight together by four entries: three down and one up go from 1
    // to 13 and back to 9. Eight rows starting at entry 21 have room up to 52, which takes in the
    // last entry, 50, so scrolling ends there.
    const Case cases[] = {
        {"wheel down\n", 5},  // the highlight keeps its place in the window
        {"wheel down 2\n", 9},
        {"key right\nwheel down\n", 6},
        {"wheel down 3\nwheel up\n", 9},
        {"wheel down 20\n", 21},  // it stops once the last entry shows: 21..50
        {"wheel up 2\n", 1},
        {"wheel down 20\n" + Repeat("key right", 40), 50},
    };
    for (const Case& c : cases) {
        Result r = Select("F:\\", "*.DRW", c.keys + "key enter\n");
        EXPECT_TRUE(r.ok) << c.keys;
        EXPECT_EQ(r.name, Numbered("F%02d.DRW", c.entry - 1)) << c.keys;
    }
}

TEST_F(ScrollingTest, ScrollingRedrawsTheListByRowsOfFour) {
    // Nine steps down reach entry 37 in the tenth row. With eight rows visible, two have scrolled
    // off the top. The short waits let the selector finish drawing before a picture is taken.
    Select("F:\\", "*.DRW",
           "wait 10\n" + Shot("first.png") + Repeat("key down", 9) + "wait 10\n" + Shot("scrolled.png") + "key esc\n");
    Keep("scrolled.png");
    const testsupport::Image first = Load("first.png"), scrolled = Load("scrolled.png");
    ASSERT_EQ(first.width, 640);
    // After nine rows down the list starts at entry 9: window row 2 now shows
    // what row 4 showed, row 8 what row 10 would have (entries 33..36).
    auto rowDiffers = [&](int scrolledRow, int firstRow) {
        // Counts the differing pixels of one text row over window columns 2 to 59, which leaves
        // out the frame and the scroll bar, whose thumb differs between the pictures.
        int differing = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = (kLeft + 1) * 8; x < (kLeft + 59) * 8; ++x)
                differing += scrolled.At(x, (scrolledRow + kTop - 1) * 14 + y) !=
                             first.At(x, (firstRow + kTop - 1) * 14 + y);
        return differing;
    };
    // Neither row of this pair carries the highlight: it is on row 2 in the first picture and on
    // the bottom row in the second. An exact match can therefore be asked for.
    EXPECT_EQ(rowDiffers(2, 4), 0);
    EXPECT_EQ(rowDiffers(3, 5), 0);
    // The counter-check: the same row must have changed, or the two comparisons above would prove
    // nothing about scrolling.
    EXPECT_GT(rowDiffers(2, 2), 50);
    // The scroll bar's thumb moved down the track (rows 3..9, columns 60..61).
    auto thumbTop = [&](const testsupport::Image& shot) {
        // Looks down the middle of the two-column bar for the first cyan pixel, which is the top
        // of the thumb. The result is -1 when there is none, which is why the first picture is
        // checked to be above 0 before the two are compared.
        const uint32_t cyan = platform::PaletteRgb(3);
        const int x = (kLeft + 59) * 8 + 8;
        for (int y = (kTop + 2) * 14; y < (kTop + 9) * 14; ++y)
            if (shot.At(x, y) == cyan) return y;
        return -1;
    };
    EXPECT_GT(thumbTop(first), 0);
    EXPECT_GT(thumbTop(scrolled), thumbTop(first));
}

// ---- paths --------------------------------------------------------------------------------------

TEST_F(FileSelectorTest, TypedPathsAreResolvedWithinTheirDrive) {
    struct Case {
        std::string typed;
        std::string directory, name;
    };
    const Case cases[] = {
        {"..\\x.drw", "C:\\A\\", "X.DRW"},
        {"..\\..\\x.drw", "C:\\", "X.DRW"},
        {"..\\x", "C:\\A\\", "X"},                         // kept: the points of ".." count, so no extension is added
        {"..\\..\\..\\x", "C:\\A\\B\\", "..\\..\\..\\X"},  // above the root: no file, the directory stays
        {"\\sub\\x", "C:\\SUB\\", "X.DRW"},
        {"d:plan1", "D:\\", "PLAN1.DRW"},
        {"/etc/passwd", "C:\\A\\B\\", "/ETC/PASSWD.DRW"},  // forward slashes are no separators
    };
    for (const Case& c : cases) {
        Result r = Select("C:\\A\\B\\", "*.DRW", "type " + c.typed + "\nkey alt+o\n");
        // The plain selector does not ask whether the file exists, so names that lead nowhere are
        // accepted too.
        EXPECT_TRUE(r.ok) << c.typed;
        EXPECT_EQ(r.directory, c.directory) << c.typed;
        EXPECT_EQ(r.name, c.name) << c.typed;
    }
    // A file beside the drive's directory cannot be reached from it.
    Touch(tmp.File("OUT"));
    // On the host, three steps up from home/A/B is the directory where OUT was just written. Had
    // the selector found it, the call would have returned true at Alt+O; instead the question
    // comes up and Alt+A cancels it.
    Result r = Select("C:\\A\\B\\", "*.DRW", "type ..\\..\\..\\out\nkey alt+o\nwait 100\nkey alt+a\n",
                      dialogs::SelectExistingFile);
    EXPECT_FALSE(r.ok) << "the file outside is not there for the selector";
    EXPECT_FALSE(dialogs::FileExists("C:\\..\\OUT"));
    EXPECT_FALSE(dialogs::FileExists("C:\\*.DRW")) << "wildcards name no file";
    EXPECT_TRUE(dialogs::FileExists("C:\\Z.DRW"));
    // A directory counts as existing too, so a name equal to a directory's is not free.
    EXPECT_TRUE(dialogs::FileExists("C:\\SUB"));
}

// ---- the two modes --------------------------------------------------------------------------------

TEST_F(FileSelectorTest, OpenModeAsksForANameThatDoesNotExist) {
    struct Case {
        const char* what;
        std::string script;
        bool ok;
        std::string name;
    };
    // An existing file is returned without a question. For a missing one, Enter in the box means a
    // new name and leads back to the selector, where PLAN1.DRW is highlighted again, so a plain
    // Enter then chooses it.
    const Case cases[] = {
        {"an existing file", "key right\nkey enter\n", true, "PLAN2.DRW"},
        {"a missing one, then a new name",
         "type nix\nkey alt+o\nwait 100\nkey enter\nwait 100\ntype plan3\nkey alt+o\n", true, "PLAN3.DRW"},
        {"Neuer Name by its key", "type nix\nkey alt+o\nwait 100\nkey alt+n\nwait 100\nkey enter\n", true, "PLAN1.DRW"},
        {"Abbruch", "type nix\nkey alt+o\nwait 100\nkey alt+a\n", false, ""},
        {"Esc in the selector", "key esc\n", false, ""},
    };
    for (const Case& c : cases) {
        Result r = Select("D:\\", "*.DRW", c.script, dialogs::SelectExistingFile);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        // Compared after a cancel too: in this mode the name then comes back empty, even if a
        // missing one had been typed.
        EXPECT_EQ(r.name, c.name) << c.what;
    }
    // Run once more because the last case above opens no box. The lines of the question stay
    // readable after the box has closed.
    Select("D:\\", "*.DRW", "type nix\nkey alt+o\nwait 100\nkey alt+a\n", dialogs::SelectExistingFile);
    EXPECT_EQ(ui::DialogLines[1], "Achtung!");
    EXPECT_EQ(ui::DialogLines[5], std::string("            nicht! Bitte wählen :"_cp));
}

TEST_F(FileSelectorTest, SaveModeAsksForANameThatExists) {
    struct Case {
        const char* what;
        std::string script;
        bool ok;
        std::string name;
        // Whether PLAN1.DRW must still be on disk after the selector has returned.
        bool plan1Stays;
    };
    // Enter on the highlighted PLAN1.DRW brings up the question, since that file exists. Choosing
    // a new name returns to the selector, so the script must still end it there, with another name
    // or with Esc.
    const Case cases[] = {
        {"a new name", "type neu\nkey alt+o\n", true, "NEU.DRW", true},
        // the save that follows replaces the file; the answer alone deletes nothing
        {"Löschen", "key enter\nwait 100\nkey alt+l\n", true, "PLAN1.DRW", true},
        {"Neuer Name", "key enter\nwait 100\nkey alt+n\nwait 100\ntype neu\nkey alt+o\n", true, "NEU.DRW", true},
        {"Enter answers Neuer Name", "key enter\nwait 100\nkey enter\nwait 100\nkey esc\n", false, "", true},
        {"Abbruch", "key enter\nwait 100\nkey alt+a\n", false, "", true},
        {"Esc in the selector", "type neu\nkey esc\nkey esc\n", false, "", true},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that one case cannot influence the next through a file it
        // removed.
        Touch(plans + "/PLAN1.DRW");
        Result r = Select("D:\\", "*.DRW", c.script, dialogs::SelectNewFile);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.name, c.name) << c.what;
        EXPECT_EQ(fs::exists(plans + "/PLAN1.DRW"), c.plan1Stays) << c.what;
    }
    // The last case above is cancelled before any question, so the box is opened again here for
    // its text.
    Select("D:\\", "*.DRW", "key enter\nwait 100\nkey alt+a\n", dialogs::SelectNewFile);
    EXPECT_EQ(ui::DialogLines[5], std::string("            bereits! Bitte wählen :"_cp));
}

// ---- pictures ---------------------------------------------------------------------------------------

TEST_F(FileSelectorTest, TheWindowAndItsParts) {
    Select("C:\\", "*.DRW", "wait 10\n" + Shot("selector.png") + "key esc\n", dialogs::SelectExistingFile);
    Keep("selector.png");
    const testsupport::Image shot = Load("selector.png");
    ASSERT_EQ(shot.width, 640);
    const uint32_t black = 0x000000, cyan = platform::PaletteRgb(3);
    auto at = [&](int row, int column, int dx, int dy) {  // a pixel of a window cell
        return shot.At((column + kLeft - 1) * 8 + dx, (row + kTop - 1) * 14 + dy);
    };
    // The frame follows from the window's size: left 9 * 8 = 72, right 72 + 62 * 8 = 568, top 9 *
    // 14 = 126, bottom 126 + 16 * 14 = 350.
    EXPECT_EQ(shot.At(kLeft * 8 + 100, kTop * 14), black) << "top edge";
    EXPECT_EQ(shot.At(kLeft * 8, kTop * 14 + 100), black) << "left edge";
    EXPECT_EQ(shot.At((kLeft + 62) * 8, kTop * 14 + 100), black) << "right edge";
    EXPECT_EQ(shot.At(kLeft * 8 + 100, (kTop + 16) * 14), black) << "bottom edge";
    EXPECT_EQ(at(1, 5, 4, 7), black) << "the title bar";
    EXPECT_EQ(at(10, 30, 4, 0), black) << "the line below the list";
    EXPECT_EQ(at(9, 30, 4, 7), cyan) << "the list's background";
    // The same spot is sampled in the cells of entries 1 and 2, so the differing colour comes from
    // the highlight.
    EXPECT_NE(at(2, 2, 1, 2), cyan) << "entry 1 is highlighted";
    EXPECT_EQ(at(2, 17, 1, 2), cyan) << "entry 2 is not";
    EXPECT_NE(at(2, 60, 1, 2), cyan) << "the scroll bar";
    // Counts the pixels that differ from the background along the middle line of the icons, 7
    // columns or 56 pixels wide. The limit of 150 applies to the sum of the five, not to a single
    // icon.
    int iconPixels = 0;
    for (int i = 1; i <= 5; ++i)
        for (int dx = 0; dx < 56; ++dx) iconPixels += at(12, 9 * i - 6, dx, 7) != cyan;
    EXPECT_GT(iconPixels, 5 * 30) << "five drive icons";
    // A sixth icon would start at column 9 * 6 - 6 = 48, so that place must still show the
    // background.
    EXPECT_EQ(at(12, 9 * 6 - 6, 20, 7), cyan) << "no sixth";

    // This picture and the next are taken with the question box open and are kept for viewing; no
    // pixel of them is checked, but the checks inside Select still apply.
    Select("D:\\", "*.DRW", "key enter\nwait 100\n" + Shot("exists.png") + "key alt+a\n", dialogs::SelectNewFile);
    Keep("exists.png");
    Select("D:\\", "*.DRW", "type nix\nkey alt+o\nwait 100\n" + Shot("missing.png") + "key alt+a\n",
           dialogs::SelectExistingFile);
    Keep("missing.png");
    Select("E:\\", "*.DRW", "wait 10\n" + Shot("empty.png") + "key esc\n");
    Keep("empty.png");
    // The rows sampled below stop at 8 because row 9 holds the bar's down arrow.
    const testsupport::Image emptyShot = Load("empty.png");
    // A full-size thumb over the whole track, rows 3..8 of column 60.
    for (int row = 3; row <= 8; ++row)
        EXPECT_EQ(emptyShot.At((60 + kLeft - 1) * 8 + 8, (row + kTop - 1) * 14 + 7), cyan) << row;
}

}  // namespace
