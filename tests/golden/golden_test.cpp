// Golden images of the screens: scripted sessions of the real program, and a dialog with every control kind.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "golden/golden_compare.h"
#include "support/test_support.h"
#include "ui/dialog.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/toolkit_fixture.h"

namespace golden {
namespace {

using testsupport::TempDir;

// ---- sessions of the real program ---------------------------------------------------------

enum class OpenAtStart { Nothing, Sample, NotADrawing };

struct Session {
    const char* name;     // the golden tests/golden/images/NAME.png
    const char* adapter;  // --adapter
    OpenAtStart open;     // the drawing --open names
    const char* script;   // the final --screenshot is the picture compared
};

// Pixel positions: VGA cells are 8 x 14 (row r at y = 14r .. 14r + 13),
// CGA cells 8 x 8. Menu titles sit in row 0 from column 2 on ("Datei" 2,
// "Element" 9, "Lage" 18, "Zeichen" 24, "Stil" 33, "Muster" 39, "Linien" 47,
// "Optionen" 55) and "MERODA" at column 73. Zoom box: " Voll" row 17 and
// "  5% " row 20 at columns 6..10, " 40% " row 19 at columns 1..5.
// Tools 9, 8 and 5 from the tool box, a drag each, the pointer tool, ^X and
// "Zusammenfassen" (row 5 of "Lage"): the start of the group sessions.
#define GROUP_DRAWN_SCRIPT                                                                       \
    "wait 100\nclick 28 147\nwait 300\ndrag 200 100 320 160\nwait 300\nclick 68 119\nwait 300\n" \
    "drag 340 100 430 210\nwait 300\nclick 28 91\nwait 300\ndrag 200 200 300 250\nwait 300\n"    \
    "click 28 175\nwait 300\nkey ctrl+x\nwait 200\nclick 156 7\nwait 200\nclick 172 77\nwait 300\n"

constexpr auto kSessions = std::to_array<Session>({
    // The start screen: menu bar, status row with file name and clock,
    // tool box with the pointer tool and 40 % marked, rulers, scroll bars.
    {"start_screen", "9", OpenAtStart::Nothing, "wait 100\n"},
    // Alt+E: "Element" with the entries that need a selection disabled.
    {"menu_element_alt_e", "9", OpenAtStart::Nothing, "wait 100\nkey alt+e\nwait 200\n"},
    // Alt+D: "Datei" with "Sichern" disabled for NONAME.DRW.
    {"menu_datei_alt_d", "9", OpenAtStart::Nothing, "wait 100\nkey alt+d\nwait 200\n"},
    // A click on "Linien" opens it; the pointer then rests on entry 2,
    // which is highlighted; style and width marks on entries 1 and 8.
    {"menu_linien_click", "9", OpenAtStart::Nothing, "wait 100\nclick 380 7\nwait 200\nmove 400 35\nwait 100\n"},
    // "MERODA" clicked, then its first entry "Information" (row 1, from
    // column 59): the information box with the logo.
    {"info_box", "9", OpenAtStart::Nothing, "wait 100\nclick 590 7\nwait 200\nclick 480 21\nwait 200\n"},
    // A file that is not a drawing, opened at start: the warning box.
    {"warning_box", "9", OpenAtStart::NotADrawing, "wait 300\n"},
    // ^Q: the quit question with "  Ja  " as the default button.
    {"quit_question", "9", OpenAtStart::Nothing, "wait 100\nkey ctrl+q\nwait 200\n"},
    // The sample drawing, every kind of element: " Voll" clicked, then ^X
    // selects the current layer's text and curve (selection marks).
    {"sample_vga_zoom1_selected", "9", OpenAtStart::Sample, "wait 100\nclick 68 245\nwait 300\nkey ctrl+x\nwait 200\n"},
    // " 40% " clicked: patterns, shadows, line widths at the default level.
    {"sample_vga_zoom3", "9", OpenAtStart::Sample, "wait 100\nclick 28 273\nwait 300\n"},
    // "  5% " clicked: the frame's corner and the millimetre ticks.
    {"sample_vga_zoom6", "9", OpenAtStart::Sample, "wait 100\nclick 68 287\nwait 300\n"},
    // CGA, two colours: " Voll" (200 units a pixel) and ^X.
    {"sample_cga_zoom1_selected", "1", OpenAtStart::Sample, "wait 100\nclick 68 140\nwait 300\nkey ctrl+x\nwait 200\n"},
    // CGA at " 40% ": narrow pixels, so 1 cm is 60 pixels wide but 25 high.
    {"sample_cga_zoom3", "1", OpenAtStart::Sample, "wait 100\nclick 28 156\nwait 300\n"},
    // "Linien", then "Linienfarbe" (row 6): the colour chooser waits for a
    // press, its 16 framed swatches in two rows of eight.
    {"colour_chooser", "9", OpenAtStart::Nothing, "wait 100\nclick 388 7\nwait 200\nclick 404 91\nwait 200\n"},
    // A closed polygon drawn with the polygon tool (tool box row 6, right),
    // then the point tool (row 12, right) clicked on it: one handle on each
    // of its four points, none twice at the closed start.
    {"point_edit_polygon", "9", OpenAtStart::Nothing,
     "wait 100\nclick 68 91\nwait 300\nclick 200 100\nwait 200\nclick 400 120\nwait 200\nclick 450 300\n"
     "wait 200\nclick 250 350\nwait 200\nclick 200 100\nwait 300\nclick 68 175\nwait 300\nclick 400 120\n"
     "wait 300\n"},
    // Two-colour screens: the menu bar, a pull-down, the warning box and the
    // scroll bars each show their texts and outlines against their fills.
    {"cga_menu_datei_alt_d", "1", OpenAtStart::Nothing, "wait 100\nkey alt+d\nwait 200\n"},
    {"cga_warning_box", "1", OpenAtStart::NotADrawing, "wait 300\n"},
    {"hercules_menu_datei_alt_d", "7", OpenAtStart::Nothing, "wait 100\nkey alt+d\nwait 200\n"},
    {"hercules_quit_question", "7", OpenAtStart::Nothing, "wait 100\nkey ctrl+q\nwait 200\n"},
    // A rectangle, a line and an ellipse drawn with their tools, selected
    // with ^X and grouped ("Lage", "Zusammenfassen"), then "Rotieren":
    // the group turned a quarter counter-clockwise, the ellipse upright.
    {"group_rotated", "9", OpenAtStart::Nothing, GROUP_DRAWN_SCRIPT "click 84 7\nwait 200\nclick 100 133\nwait 300\n"},
    // The same, then "Horizontal klappen": each member mirrored to its place
    // inside the group's box, which stays.
    {"group_rotated_mirrored", "9", OpenAtStart::Nothing,
     GROUP_DRAWN_SCRIPT
     "click 84 7\nwait 200\nclick 100 133\nwait 300\nclick 84 7\nwait 200\nclick 100 147\nwait 300\n"},
    // "MERODA", "- Oberfläche" (row 4), then "Allgemeines" (the first of
    // the centred submenu, row 13): the help viewer with its title and the
    // first 8 lines, the scroll bar at the top.
    {"help_allgemeines", "9", OpenAtStart::Nothing,
     "wait 100\nclick 590 7\nwait 200\nclick 480 63\nwait 200\nclick 300 189\nwait 300\n"},
    // "- Befehle" (row 6), "Hotkeys" (row 16 of the submenu), then PgDn:
    // the topic's lines 9 to 16 and the scroll bar moved on.
    {"help_hotkeys_paged", "9", OpenAtStart::Nothing,
     "wait 100\nclick 590 7\nwait 200\nclick 480 91\nwait 200\nclick 268 231\nwait 300\nkey pgdn\nwait 200\n"},
});
static_assert(kSessions.size() == 22);
#undef GROUP_DRAWN_SCRIPT

const std::string kSampleDrawing = std::string(MERODA_TEST_DATA) + "/../assets/home/SAMPLE.DRW";

// The file to open is copied into the session's directory, which is also
// the program's working directory and so drive D:.
std::vector<std::string> ArgumentsFor(const Session& s, const TempDir& dir) {
    std::vector<std::string> args{"--adapter", s.adapter};
    if (s.open == OpenAtStart::Sample) {
        std::filesystem::copy_file(kSampleDrawing, dir.File("SAMPLE.DRW"));
        args.insert(args.end(), {"--open", dir.File("SAMPLE.DRW")});
    } else if (s.open == OpenAtStart::NotADrawing) {
        testsupport::WriteFile(dir.File("NOTDRAW.DRW"), "Dies ist keine Zeichnung, nur ein Text.\r\n");
        args.insert(args.end(), {"--open", dir.File("NOTDRAW.DRW")});
    }
    return args;
}

void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

class ProgramScreen : public ::testing::TestWithParam<Session> {};

TEST_P(ProgramScreen, MatchesItsGolden) {
    const Session& s = GetParam();
    TempDir dir;
    auto run = testsupport::RunSession(dir, s.script, ArgumentsFor(s, dir));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(MatchesGolden(s.name, dir.File("shot.png")));
}

std::string SessionName(const ::testing::TestParamInfo<Session>& session) { return session.param.name; }

INSTANTIATE_TEST_SUITE_P(Golden, ProgramScreen, ::testing::ValuesIn(kSessions), SessionName);

// ---- a dialog with every control kind ------------------------------------------------------

// No dialog of the program has all kinds at once, so this one is built
// here through the dialog framework, on the toolkit's VGA screen.
class DialogScreen : public toolkit_test::ToolkitScreen {
protected:
    static constexpr uint8_t kAltA = 0x1E, kAltC = 0x2E, kAltG = 0x22, kAltH = 0x23, kAltL = 0x26, kAltM = 0x32,
                             kAltN = 0x31, kAltR = 0x13, kAltS = 0x1F;

    ui::OptionRecord left, middle, right;
    ui::CheckBoxRecord shadow, grid;
    ui::TextFieldRecord name;
    ui::IconRecord diskette, hardDisk;
    ui::ButtonRecord help;

    void SetUp() override {
        ToolkitScreen::SetUp();
        ui::DialogLines[1] = "Bedienungselemente";
        ui::DialogLines[3] = "Ausrichtung :";
        ui::DialogLines[7] = "Name :";
        ui::DialogLines[10] = "Laufwerk :";
        Option(left, 3, "Links", kAltL);
        Option(middle, 4, "Mitte", kAltM);
        Option(right, 5, "Rechts", kAltR);
        left.selected = 2;
        left.next = &middle;
        middle.next = &right;
        right.enabled = 0;
        shadow = ui::CheckBoxRecord{3, 36, "Schatten", 1, 1, kAltS};
        grid = ui::CheckBoxRecord{4, 36, "Gitter", 0, 1, kAltG};
        name = ui::TextFieldRecord{7, 16, 12, 1, "MUSTER", 1, kAltN};
        diskette = IconAt(10, 17, ui::DisketteIconProgram(), kAltA);
        hardDisk = IconAt(10, 27, ui::HardDiskIconProgram(), kAltC);
        diskette.selected = 2;
        diskette.next = &hardDisk;
        help = ui::ButtonRecord{14, 26, 1, " Hilfe ", kAltH};
        ui::AddRadioGroup(1, left);
        ui::AddCheckBox(2, shadow);
        ui::AddCheckBox(3, grid);
        ui::AddTextField(4, name);
        ui::AddIconGroup(5, diskette);
        ui::AddButton(6, help);
        ui::AddStandardButtons();
    }

    static void Option(ui::OptionRecord& option, int row, const char* label, uint8_t hotKey) {
        option = ui::OptionRecord{};
        option.row = static_cast<uint8_t>(row);
        option.column = 17;
        option.label = label;
        option.hotKey = hotKey;
    }
};

// Taken while the dialog waits in its text field (the focus starts there,
// so its first cell shows the cursor); Esc then ends it.
TEST_F(DialogScreen, EveryControlKindMatchesItsGolden) {
    TempDir dir;
    Script("wait 100\nscreenshot " + dir.File("dialog.png") + "\nwait 50\nkey esc");
    ui::RunDialog(0, 0, 16, 60);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(ui::InputState.keyCode, ui::kKeyEsc);
    EXPECT_EQ(ui::WindowStack.level, 1);
    EXPECT_TRUE(MatchesGolden("dialog_all_controls", dir.File("dialog.png")));
}

}  // namespace
}  // namespace golden
