// The real program in a window under Xvfb, driven as a user does: menus by keys (also without a mouse), clicks on labels, drive faces, a double click in the symbol list.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "scripts/window_session.h"
#include "support/test_support.h"

namespace {

using namespace windowtest;
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;

class WindowKeyboard : public WindowSession {
protected:
    // Keys as xdotool names them, then a moment for the program to take them
    // (xdotool's key and type take every word after them, so no sleep there).
    int Keys(const std::string& keys) {
        const int result = x11.Xdo("key --delay 120 " + keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return result;
    }
    // Text typed into a field.
    int Type(const std::string& text) {
        const int result = x11.Xdo("type --delay 60 " + text);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return result;
    }
    // A click on screen cell (row, column) of the 80 x 34 VGA cells.
    int ClickCell(const Program& p, int row, int column, const std::string& clicks = "click 1") {
        return x11.Xdo("mousemove " + Placement{p}.At(column * 8 + 4, row * 14 + 7) + " sleep 0.15 " + clicks +
                       " sleep 0.4");
    }
    // Ends the program from outside; the recovery file then holds the drawing.
    std::string EndAndReadDrawing(Program& p, const TempDir& run) {
        kill(p.pid, SIGTERM);
        EXPECT_EQ(p.WaitForEnd(2000), 0);
        return ReadFile(run.File("home/AUTOSAVE.DRW"));
    }
};

// Without a mouse every menu is walked by keys: Alt+D opens "Datei" with its
// first entry highlighted, Down reaches "Symboldatei öffnen", Enter runs it;
// Right goes from "Linien" to "Optionen", Up wraps to "Präferenzen sichern".
// The preferences then name the symbol file chosen.
TEST_F(WindowKeyboard, MenusWalkedByKeysWithoutAMouseReachEveryCommand) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir, {"--no-mouse"}));
    ASSERT_EQ(Keys("alt+d Down Down Down Return"), 0);  // "Symboldatei öffnen"
    ASSERT_EQ(Type("moebel"), 0);
    ASSERT_EQ(Keys("alt+o"), 0);                  // the selector's OK
    ASSERT_EQ(Keys("alt+i Right Up Return"), 0);  // "Linien", "Optionen", "Präferenzen sichern"
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string preferences = ReadFile(dir.File("home/MERODA.INF"));
    EXPECT_NE(preferences.find("MOEBEL.SYM"), std::string::npos) << "the symbol file opened by keys";
    // Down skips the separators and the entry that needs the pointer
    // ("Pixelgrafik einbinden"): from "Symboldatei öffnen" one step is "Sichern als"
    ASSERT_EQ(Keys("alt+d Down Down Down Down Return"), 0);
    ASSERT_EQ(Type("walk"), 0);
    ASSERT_EQ(Keys("alt+o"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(fs::exists(dir.File("home/WALK.DRW"))) << "\"Sichern als\" ran";
    // Esc closes a pull-down without running anything, Left goes round the ends
    ASSERT_EQ(Keys("alt+d Left Escape"), 0);  // "MERODA" opened, then closed
    ASSERT_EQ(Keys("alt+d Escape"), 0);
    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.WaitForEnd(2000), 0);
    EXPECT_FALSE(fs::exists(dir.File("home/AUTOSAVE.DRW"))) << "nothing ran that changes the drawing";
}

// A click on a radio button's label chooses it as a click on its "( )" does:
// the preferences written afterwards are the same both ways, and differ
// from those without the click.
TEST_F(WindowKeyboard, AClickOnARadioLabelChoosesIt) {
    struct Case {
        const char* what;
        int column;  // of the "Oberfläche..." dialog's "click to drop down" option, in the window
    };
    const Case cases[] = {{"nothing clicked", 0}, {"the marker", 33}, {"the label", 44}};
    std::vector<std::string> written;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir run;
        Program program;
        ASSERT_TRUE(program.Start(x11, run));
        ASSERT_EQ(Keys("alt+o Down Return"), 0);  // "Oberfläche"
        // the dialog of 15 x 59 centred: window cell (r, c) is screen cell (r + 8, c + 9)
        if (c.column != 0) {
            ASSERT_EQ(ClickCell(program, 5 + 8, c.column + 9), 0);
        }
        // the preferences hold the pointer's place too: the same one in every case
        ASSERT_EQ(x11.Xdo("mousemove " + Placement{program}.At(600, 440)), 0);
        ASSERT_EQ(Keys("F10 alt+o Up Return"), 0);  // OK, then "Präferenzen sichern"
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        written.push_back(ReadFile(run.File("home/MERODA.INF")));
        ASSERT_FALSE(written.back().empty());
    }
    EXPECT_NE(written[1], written[0]) << "the marker's click chose \"click to drop down\"";
    EXPECT_EQ(written[2], written[1]) << "the label's click did the same";
}

// A click on a check box's label toggles it: "Werkzeug" off hides the tool box.
TEST_F(WindowKeyboard, AClickOnACheckBoxLabelTogglesIt) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    ASSERT_EQ(Keys("alt+o Return"), 0);  // "Parameter einstellen..."
    // the dialog of 19 x 55 centred: window cell (r, c) is screen cell (r + 6, c + 11);
    // "[X] Werkzeug" at (5, 38), its label from column 42 on
    ASSERT_EQ(ClickCell(program, 5 + 6, 46 + 11), 0);
    ASSERT_EQ(Keys("F10"), 0);
    EXPECT_TRUE(ScreenShows(x11, [&](const Image& s) { return !ToolMarked(s, Placement{program}, 20, 178); }))
        << "the tool box is gone";
}

// The drive buttons of the file selector answer over their icon too: a
// click on drive D's icon saves into D:.
TEST_F(WindowKeyboard, ADriveButtonAnswersOverItsIcon) {
    fs::create_directories(dir.File("d"));
    Program program;
    ASSERT_TRUE(program.Start(x11, dir, {"--drive", "D=" + dir.File("d")}));
    ASSERT_EQ(Keys("ctrl+a"), 0);  // "Sichern als"
    // the selector of 16 x 62 centred: window cell (r, c) is screen cell (r + 8, c + 8);
    // drive D (the fourth button) has its icon on row 12, columns 30..36
    ASSERT_EQ(ClickCell(program, 12 + 8, 31 + 8), 0);
    ASSERT_EQ(Type("face"), 0);
    ASSERT_EQ(Keys("alt+o"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(fs::exists(dir.File("d/FACE.DRW"))) << "saved on drive D:";
    EXPECT_FALSE(fs::exists(dir.File("home/FACE.DRW")));
}

// A double click on an entry of the symbol list takes it as OK does: the
// same symbol as the second entry chosen by keys. Home and End jump to the
// first and the last entry.
TEST_F(WindowKeyboard, ADoubleClickInTheSymbolListTakesTheEntry) {
    struct Case {
        const char* what;
        bool doubleClick;
        const char* keys;  // in the list, when not clicked
    };
    const Case cases[] = {
        {"double click on the second entry", true, ""},
        {"Down and Enter", false, "Down Return"},
        {"End, Home, Down and Enter", false, "End Home Down Return"},
        {"End and Enter", false, "End Return"},
    };
    std::vector<std::string> drawings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir run;
        Program program;
        ASSERT_TRUE(program.Start(x11, run));
        ASSERT_EQ(Keys("alt+d Down Down Down Return"), 0);  // "Symboldatei öffnen"
        ASSERT_EQ(Type("moebel"), 0);
        ASSERT_EQ(Keys("alt+o"), 0);
        // the symbol tool (tool box cell row 8, column 3), a frame dragged in the drawing area
        const Placement at{program};
        ASSERT_EQ(ClickCell(program, 8, 3), 0);
        ASSERT_EQ(x11.Xdo("mousemove " + at.At(200, 150) + " mousedown 1 sleep 0.4 mousemove " + at.At(260, 200) +
                          " sleep 0.1 mousemove " + at.At(320, 250) + " sleep 0.1 mouseup 1 sleep 0.5"),
                  0);
        // the list "Bitte wählen..." at window (5, 40): its second entry on screen row 7
        if (c.doubleClick) {
            ASSERT_EQ(ClickCell(program, 7, 50, "click --repeat 2 --delay 120 1"), 0);
        } else {
            ASSERT_EQ(Keys(c.keys), 0);
        }
        drawings.push_back(EndAndReadDrawing(program, run));
        EXPECT_GT(drawings.back().size(), 294u + 3u) << "a symbol was placed";
    }
    EXPECT_EQ(drawings[0], drawings[1]) << "the double click took the second entry";
    EXPECT_EQ(drawings[2], drawings[1]) << "Home went back to the first entry";
    EXPECT_NE(drawings[3], drawings[1]) << "End went to the last entry";
}

}  // namespace
