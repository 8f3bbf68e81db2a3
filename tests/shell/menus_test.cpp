// Tests of the nine menus: titles, entries as they show for given settings, the commands picked, the information box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/engine.h"
#include "document/tool.h"
#include "document/view.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/fixture_builder.h"
#include "files/pattern_table.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "shell/menus.h"
#include "shell/mouse_tracking.h"
#include "shell/state.h"
#include "shell/tool_cursors.h"
#include "support/test_support.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace platform::literals;
using ui::MenuEntryTable;

constexpr int kCell = 14;  // cell height of VGA mode 2

// The titles are registered before the bar is laid out, since the layout gives columns to what is
// registered. The helpers below read MenuEntryTable, which all menus share and which holds the one
// built last, so a test calls them right after a build and before the next.
class MenusTest : public toolkit_test::HomeScreen {
protected:
    void SetUp() override {
        HomeScreen::SetUp();
        document::StartEngineOnHeap();
        document::View.DrawingWindow = document::DefaultDrawingWindow();
        RegisterMenuTitles();
        ui::LayoutMenuBar(kMenuTitleCount);
    }

    std::string Shot(const std::string& name) { return "screenshot " + dir.File(name) + "\n"; }
    testsupport::Image Load(const std::string& name) {
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File(name), image)) << name;
        return image;
    }
    static bool Black(const testsupport::Image& image, int x, int y) {
        return image.At(x, y) == platform::PaletteRgb(15);  // colour 16 shows as device 15 here
    }

    // Entries count from 1, so slot 0 of the table is passed over and the set holds the same entry
    // numbers as the expected values in the tests. The count has to be the one the build has just
    // returned.
    static std::set<int> Disabled(int count) {
        std::set<int> entries;
        for (int i = 1; i <= count; ++i)
            if (ui::IsMenuEntryDisabled(MenuEntryTable[static_cast<std::size_t>(i)].text)) entries.insert(i);
        return entries;
    }
    static std::set<int> Separators(int count) {
        std::set<int> entries;
        for (int i = 1; i <= count; ++i)
            if (ui::IsMenuSeparator(MenuEntryTable[static_cast<std::size_t>(i)].text)) entries.insert(i);
        return entries;
    }
    // A radio entry starts with "( )" or, when it is current, with character 7 between the
    // brackets, which CP437 shows as a dot. Check entries such as the text styles use the same
    // mark, so several can be set at once.
    static std::set<int> Marked(int count) {
        std::set<int> entries;
        for (int i = 1; i <= count; ++i)
            if (MenuEntryTable[static_cast<std::size_t>(i)].text.starts_with("(\x07)")) entries.insert(i);
        return entries;
    }
    static const std::string& Text(int entry) { return MenuEntryTable[static_cast<std::size_t>(entry)].text; }
};

// ---- titles -------------------------------------------------------------------------------

TEST_F(MenusTest, NineTitlesWithTheirAltKeysAlongTheBar) {
    // Each title up to "Optionen" starts two columns behind the end of the one before: 2 + 5 + 2 =
    // 9 for "Element", 9 + 7 + 2 = 18 for "Lage". "MERODA" stands apart at the right and ends at
    // 73 + 6 = 79 of 80 columns. Its key is r and that of "Linien" is i, as m and l already belong
    // to "Muster" and "Lage"; kPlaces below writes them as alt keys.
    struct Row {
        const char* title;
        uint8_t hotKey;
        int column;
    };
    // clang-format off
    const Row rows[] = {
        {"Datei", 0x20, 2},    {"Element", 0x12, 9}, {"Lage", 0x26, 18},
        {"Zeichen", 0x2C, 24}, {"Stil", 0x1F, 33},   {"Muster", 0x32, 39},
        {"Linien", 0x17, 47},  {"Optionen", 0x18, 55}, {"MERODA", 0x13, 73},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ui::MenuTitle& t = ui::MenuTitleTable[i + 1];
        EXPECT_EQ(t.title, rows[i].title);
        EXPECT_EQ(t.hotKey, rows[i].hotKey) << rows[i].title;
        EXPECT_EQ(t.column, rows[i].column) << rows[i].title;
    }
    EXPECT_EQ(ui::MenuTitleTable[10].hotKey, 0);
}

// ---- entries ------------------------------------------------------------------------------

TEST_F(MenusTest, EveryMenuHasItsEntryCountAndSeparators) {
    // The build is kept as a function and called in the loop because all menus share one entry
    // table. Built in advance, each would overwrite the one before it, and only the last could be
    // checked.
    struct Row {
        const char* name;
        std::function<int()> build;
        int count;
        std::set<int> separators;
    };
    const MenuSettings s;
    const Row rows[] = {
        {"Datei", [&] { return BuildMenu(kMenuFile, s); }, 11, {6, 9}},
        {"Element", [&] { return BuildMenu(kMenuElement, s); }, 11, {4, 8}},
        {"Lage", [&] { return BuildMenu(kMenuArrange, s); }, 17, {4, 7, 11, 15}},
        {"Zeichen without fonts", [&] { return BuildMenu(kMenuFont, s); }, 5, {5}},
        {"Stil", [&] { return BuildMenu(kMenuSize, s); }, 12, {11}},
        {"Muster", [&] { return BuildMenu(kMenuPattern, s); }, 10, {2, 4, 8}},
        {"Linien", [&] { return BuildMenu(kMenuLines, s); }, 15, {5, 7}},
        {"Optionen", [&] { return BuildMenu(kMenuOptions, s); }, 7, {2}},
        {"MERODA", [&] { return BuildMenu(kMenuMeroda, s); }, 8, {2}},
        {"Zeichnen", [] { return BuildToolMenu(11); }, 12, {11}},
        {"Hilfe 1", [] { return BuildHelpMenu(1); }, 8, {}},
        {"Hilfe 2", [] { return BuildHelpMenu(2); }, 9, {}},
        {"Hilfe 3", [] { return BuildHelpMenu(3); }, 8, {}},
        {"Hilfe 4", [] { return BuildHelpMenu(4); }, 7, {}},
        {"Hilfe 5", [] { return BuildHelpMenu(5); }, 8, {}},
    };
    for (const Row& row : rows) {
        const int count = row.build();
        EXPECT_EQ(count, row.count) << row.name;
        EXPECT_EQ(Separators(count), row.separators) << row.name;
    }
}

TEST_F(MenusTest, TextsKeepTheirSpacingUmlautsAndKeyHints) {
    const MenuSettings s;
    // The _cp suffix gives the text in CP437, the form the table holds, where an umlaut is one
    // byte and not two as in UTF-8. Without it no entry with an umlaut would match. Blanks count
    // too, as they put the key hints in their column.
    struct Row {
        int title, entry;
        std::string_view text;
    };
    // clang-format off
    const Row rows[] = {
        {kMenuFile, 2, "Öffnen          ^O"_cp},
        {kMenuFile, 11, "Sitzung beenden ^Q"_cp},
        {kMenuElement, 6, "Alle wählen     ^X"_cp},
        {kMenuArrange, 16, "=Zentriert + Mitte ^Y"_cp},
        {kMenuArrange, 17, "=Seitenmitte  ^P"_cp},
        {kMenuSize, 1, "( )  7 Punkt"_cp},
        {kMenuPattern, 1, "Wählen        ^W"_cp},
        {kMenuOptions, 7, "Präferenzen sichern"_cp},
        {kMenuMeroda, 4, "- Oberfläche"_cp},
    };
    // clang-format on
    for (const Row& row : rows) {
        BuildMenu(row.title, s);
        EXPECT_EQ(Text(row.entry), row.text) << row.title << "." << row.entry;
    }
    BuildHelpMenu(5);
    EXPECT_EQ(Text(5), "Nuster ändern"_cp);
}

TEST_F(MenusTest, EntriesAreDisabledByTheCurrentState) {
    struct Row {
        const char* name;
        int title;
        // Changes a fresh MenuSettings, whose defaults are an unnamed drawing, the tool box shown,
        // nothing selected and no symbol file. That is why the row with symbol file and selection
        // still has entry 1 off: it leaves the tool box shown.
        std::function<void(MenuSettings&)> set;
        std::set<int> disabled;
    };
    // clang-format off
    const Row rows[] = {
        {"Datei, unnamed", kMenuFile, [](MenuSettings&) {}, {8}},
        {"Datei, named", kMenuFile, [](MenuSettings& s) { s.drawingUnnamed = false; }, {}},
        {"Element, tool box, nothing selected", kMenuElement, [](MenuSettings&) {}, {1, 2, 3, 5, 9, 10, 11}},
        {"Element, no tool box, selection, no symbol file", kMenuElement,
         [](MenuSettings& s) { s.toolBoxShown = false; s.selection = true; }, {3}},
        {"Element, symbol file, nothing selected", kMenuElement,
         [](MenuSettings& s) { s.toolBoxShown = false; s.symbolFileOpen = true; }, {2, 3, 5, 9, 10, 11}},
        {"Element, symbol file and selection", kMenuElement,
         [](MenuSettings& s) { s.symbolFileOpen = true; s.selection = true; }, {1}},
        {"Lage, nothing selected", kMenuArrange, [](MenuSettings&) {}, {2, 3, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17}},
        {"Lage, selection", kMenuArrange, [](MenuSettings& s) { s.selection = true; }, {}},
        {"Muster, pattern 0", kMenuPattern, [](MenuSettings&) {}, {3}},
        {"Muster, pattern 2", kMenuPattern, [](MenuSettings& s) { s.fillPattern = 2; }, {3}},
        {"Muster, pattern 3", kMenuPattern, [](MenuSettings& s) { s.fillPattern = 3; }, {}},
        {"Optionen", kMenuOptions, [](MenuSettings& s) { s.selection = false; }, {}},
        {"MERODA", kMenuMeroda, [](MenuSettings&) {}, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        MenuSettings s;
        row.set(s);
        const int count = BuildMenu(row.title, s);
        EXPECT_EQ(Disabled(count), row.disabled) << row.name;
    }
}

TEST_F(MenusTest, CurrentSettingsComeFromTheProgramsState) {
    document::DrawingFile.name = "XNONAME.DRW";
    EXPECT_TRUE(CurrentMenuSettings().drawingUnnamed) << "any name containing NONAME";
    document::DrawingFile.name = "HAUS.DRW";
    document::Drawing.SelectionFlag = true;
    document::Display.toolBox = false;
    document::View.UnitSystem = document::kUnitInches;
    document::Tool = 4;
    document::TextSettings.textStyle = 6;
    document::TextSettings.pointSize = 36;
    document::FillSettings.fillPattern = 9;
    document::LineSettings.lineStyle = 3;
    document::LineSettings.lineWidth = 7;
    // Taken once, after all the globals are set. The numbers differ from one another, so a field
    // filled from the wrong global shows up in the checks below.
    const MenuSettings s = CurrentMenuSettings();
    EXPECT_EQ(s.textStyle, 6);
    EXPECT_EQ(s.textSize, 36);
    EXPECT_EQ(s.fillPattern, 9);
    EXPECT_EQ(s.lineStyle, 3);
    EXPECT_EQ(s.lineWidth, 7);
    EXPECT_FALSE(s.drawingUnnamed);
    EXPECT_TRUE(s.selection);
    EXPECT_FALSE(s.toolBoxShown);
    EXPECT_EQ(s.unitSystem, document::kUnitInches);
    EXPECT_EQ(s.tool, 4);
    // View is a global, so the unit system is put back for whatever runs next in the same process.
    document::View.UnitSystem = document::kUnitCentimetres;
}

TEST_F(MenusTest, RadioMarksFollowTheCurrentSettings) {
    struct Row {
        const char* name;
        int title;
        // textStyle is a sum of bits: 1 marks entry 2, 2 marks entry 3 and 4 marks entry 4, so 5
        // gives entries 2 and 4, while 0 marks entry 1. Line style n marks entry n + 1 and width n
        // entry n + 8: style 2 with width 5 gives 3 and 13.
        std::function<void(MenuSettings&)> set;
        std::set<int> marked;
    };
    // clang-format off
    const Row rows[] = {
        {"Zeichen, plain", kMenuFont, [](MenuSettings&) {}, {1}},
        {"Zeichen, bold and underlined", kMenuFont, [](MenuSettings& s) { s.textStyle = 5; }, {2, 4}},
        {"Zeichen, all three", kMenuFont, [](MenuSettings& s) { s.textStyle = 7; }, {2, 3, 4}},
        {"Stil, 14 points", kMenuSize, [](MenuSettings&) {}, {4}},
        {"Stil, 72 points", kMenuSize, [](MenuSettings& s) { s.textSize = 72; }, {10}},
        {"Stil, 15 points: none", kMenuSize, [](MenuSettings& s) { s.textSize = 15; }, {}},
        {"Linien, defaults", kMenuLines, [](MenuSettings&) {}, {1, 8}},
        {"Linien, dash-dot, 2,0 mm", kMenuLines, [](MenuSettings& s) { s.lineStyle = 2; s.lineWidth = 5; }, {3, 13}},
    };
    // clang-format on
    for (const Row& row : rows) {
        MenuSettings s;
        row.set(s);
        EXPECT_EQ(Marked(BuildMenu(row.title, s)), row.marked) << row.name;
    }
    // Entry 11 of this submenu is the separator, so tool 11 is marked at entry 12. Tool 12 shares
    // that mark and tool 13 has none. The braces in int{row.tool} make the message print a number,
    // since a uint8_t would come out as a character.
    struct ToolRow {
        uint8_t tool;
        std::set<int> marked;
    };
    const ToolRow tools[] = {{1, {1}}, {9, {9}}, {10, {10}}, {11, {12}}, {12, {12}}, {13, {}}};
    for (const ToolRow& row : tools) EXPECT_EQ(Marked(BuildToolMenu(row.tool)), row.marked) << int{row.tool};
}

TEST_F(MenusTest, FontEntriesFollowTheStylesWithTheNameCutByTwo) {
    MenuSettings s;
    // Fonts follow the five fixed entries, font n at entry n + 5, so currentFont 2 marks entry 7
    // beside the style mark at 1. Two characters are cut from each name whether blank or not:
    // "SERIF1" becomes "SERI", and "X", shorter than two, leaves nothing.
    s.fontNames = {"SANS  ", "SERIF1", "X"};
    s.currentFont = 2;
    const int count = BuildMenu(kMenuFont, s);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(Text(6), "( ) SANS");
    EXPECT_EQ(Text(7), "(\x07) SERI");
    EXPECT_EQ(Text(8), "( ) ");
    EXPECT_EQ(Marked(count), (std::set<int>{1, 7}));
}

TEST_F(MenusTest, VariableSizeEntryShowsTheSizeInThreePlaces) {
    const std::pair<int, const char*> cases[] = {{14, "Variabel ( 14 Pt)"},
                                                 {7, "Variabel (  7 Pt)"},
                                                 {255, "Variabel (255 Pt)"}};
    for (auto [size, text] : cases) {
        MenuSettings s;
        s.textSize = size;
        // BuildMenu returns the number of entries, which is also the number of the last one, and
        // "Variabel" is the last entry of its menu.
        EXPECT_EQ(Text(BuildMenu(kMenuSize, s)), text);
    }
}

TEST_F(MenusTest, LineWidthsFollowTheUnitSystem) {
    MenuSettings s;
    // Widths count from 0 at entry 8, and the texts checked here fit steps of 0,4 mm or 1/64 inch.
    // Entry 12 is width 4: 4 * 0,4 = 1,6 mm, or 4/64 inch, shown as 2/32. Entry 15 is width 7: 2,8
    // mm or 7/64 inch.
    BuildMenu(kMenuLines, s);
    EXPECT_EQ(Text(8), "(\x07) Haarlinie");
    EXPECT_EQ(Text(12), "( ) 1,6 mm");
    EXPECT_EQ(Text(15), "( ) 2,8 mm");
    s.unitSystem = document::kUnitInches;
    BuildMenu(kMenuLines, s);
    EXPECT_EQ(Text(9), "( ) 1/64 inch");
    EXPECT_EQ(Text(12), "( ) 2/32 inch") << "kept: not reduced";
    EXPECT_EQ(Text(15), "( ) 7/64 inch");
    EXPECT_EQ(Text(6), "Linienfarbe");
}

TEST_F(MenusTest, HelpTopicsFollowEachOtherThroughTheHelpFile) {
    // kept: "Segmente/Kuchen" ends at record 683 and "Text" begins at 685, so
    // record 684 belongs to no topic; the other topics meet without gaps
    int next = 0, unused = 0;
    // next is the first record that no topic has claimed yet, and whatever lies between it and a
    // topic's start is a gap. After "Segmente/Kuchen" next is 684, "Text" starts at 685, and
    // unused grows by 1. Submenus and entries must be walked in the order of the records, or the
    // overlap check fails.
    for (int submenu = 1; submenu <= kHelpMenuCount; ++submenu) {
        const int count = BuildHelpMenu(submenu);
        for (int entry = 1; entry <= count; ++entry) {
            const dialogs::HelpTopic topic = HelpTopicOf(submenu, entry);
            EXPECT_GE(topic.firstRecord, next) << submenu << "." << entry << " overlaps the topic before";
            EXPECT_GT(topic.records, 0);
            unused += topic.firstRecord - next;
            next = topic.firstRecord + topic.records;
        }
        EXPECT_EQ(HelpTopicOf(submenu, count + 1).records, 0);
    }
    EXPECT_EQ(next, 855);
    EXPECT_EQ(unused, 1);
    EXPECT_EQ(HelpTopicOf(4, 7).firstRecord, 685) << "Text";
}

// ---- the commands picked --------------------------------------------------------------------

TEST_F(MenusTest, DrawSubmenuSetsTheToolPicked) {
    // "Zeichnen" at (1, 11); the submenu opens at (2, 10): entry i on row i + 1
    struct Case {
        const char* name;
        std::string pick;
        uint8_t tool;
    };
    // Entry 1 stands on row 2, so row 10 picks entry 9 and with it tool 9. Row 13 is entry 12 but
    // tool 11, because the separator on row 12 takes up number 11.
    const Case cases[] = {
        {"Rechteck", ClickCell(10, 13), 9},
        {"Ellipsenbogen", ClickCell(2, 13), 1},
        {"Zeiger", ClickCell(13, 13), 11},
        {"separator: no choice", ClickCell(12, 13), 3},
        {"outside: no choice", ClickCell(25, 60), 3},
    };
    document::Display.toolBox = false;
    for (const Case& c : cases) {
        // No pick in the table yields tool 3, so a 3 afterwards means that nothing was chosen. It
        // is set anew for each case because the case before may have changed it.
        document::Tool = 3;
        Script(ClickCell(1, 11) + "wait 50\n" + c.pick);
        RunMenuCommand(kMenuElement);
        EXPECT_TRUE(Finished()) << c.name;
        EXPECT_EQ(document::Tool, c.tool) << c.name;
        EXPECT_EQ(ui::InputState.buttons, 0) << c.name;
    }
}

TEST_F(MenusTest, LeavingThePointToolInTheDrawSubmenuEndsPointEditing) {
    document::Display.toolBox = false;
    struct Case {
        std::string pick;
        bool stillShown;
    };
    const Case cases[] = {{ClickCell(10, 13), false}, {ClickCell(25, 60), true}};  // "Rechteck"; no choice
    // Only a change of tool ends point editing: picking "Rechteck" hides the points, while a click
    // outside leaves tool and points alone. Each case needs a new drawing and polygon, since the
    // first has already hidden the points of its own.
    for (const Case& c : cases) {
        document::NewDrawing();
        const document::ElementRef p = fixture::AddPolygon({{2000, 2000}, {4000, 2000}, {3000, 4000}}, {},
                                                           document::kPointsShownBit);
        document::Tool = document::kToolPoints;
        Script(ClickCell(1, 11) + "wait 50\n" + c.pick);
        RunMenuCommand(kMenuElement);
        EXPECT_EQ(document::PointsShown(p), c.stillShown) << c.pick;
    }
}

TEST_F(MenusTest, DrawEntryIsOffWhileTheToolBoxShows) {
    document::Tool = 3;
    Script(ClickCell(1, 11) + "wait 50\n" + ClickCell(10, 13));
    RunMenuCommand(kMenuElement);
    EXPECT_EQ(document::Tool, 3);
    EXPECT_LT(platform::Milliseconds(), 50u) << "the menu closed at the first click; no submenu waited for the second";
}

TEST_F(MenusTest, StyleSizeAndLinePicksChangeTheCurrentSettings) {
    struct Case {
        const char* name;
        int title;
        // With a selection the pick is meant for the selected elements, and the current text
        // style, size and line style stay as they were; the line width changes in both cases. The
        // flag alone decides this here, as the test sets it without adding an element. A style
        // pick toggles its bit: 1 with entry 4 gives 5, and 1 with entry 2 gives 0.
        bool selection;
        int entry;
        uint8_t styleBefore;
        uint8_t textStyle, pointSize, lineStyle, lineWidth;  // afterwards
    };
    const Case cases[] = {
        {"Fett on", kMenuFont, false, 2, 0, 1, 14, 0, 0},
        {"Fett off again", kMenuFont, false, 2, 1, 0, 14, 0, 0},
        {"Unterstrichen added", kMenuFont, false, 4, 1, 5, 14, 0, 0},
        {"Normal clears all", kMenuFont, false, 1, 7, 0, 14, 0, 0},
        {"Fett with a selection: for the elements", kMenuFont, true, 2, 0, 0, 14, 0, 0},
        {"24 Punkt", kMenuSize, false, 7, 0, 0, 24, 0, 0},
        {"72 Punkt with a selection: for the elements", kMenuSize, true, 10, 0, 0, 14, 0, 0},
        {"Punktiert", kMenuLines, false, 2, 0, 0, 14, 1, 0},
        {"Punktiert with a selection: for the elements", kMenuLines, true, 2, 0, 0, 14, 0, 0},
        {"2,0 mm", kMenuLines, false, 13, 0, 0, 14, 0, 5},
        {"2,0 mm with a selection: current width too", kMenuLines, true, 13, 0, 0, 14, 0, 5},
    };
    for (const Case& c : cases) {
        document::TextSettings = {};
        document::TextSettings.textStyle = c.styleBefore;
        document::LineSettings = {};
        document::Drawing.SelectionFlag = c.selection;
        // The rows of a pull-down carry the numbers of its entries, so the entry serves directly
        // as the row of the click. Three columns right of the title's start lies inside the window
        // for the three menus used here, which open right under their titles.
        const int column = ui::MenuTitleTable[static_cast<std::size_t>(c.title)].column + 3;
        Script(ClickCell(c.entry, column));
        RunMenuCommand(c.title);
        EXPECT_TRUE(Finished()) << c.name;
        EXPECT_EQ(document::TextSettings.textStyle, c.textStyle) << c.name;
        EXPECT_EQ(document::TextSettings.pointSize, c.pointSize) << c.name;
        EXPECT_EQ(document::LineSettings.lineStyle, c.lineStyle) << c.name;
        EXPECT_EQ(document::LineSettings.lineWidth, c.lineWidth) << c.name;
    }
}

TEST_F(MenusTest, SelectAllAndDeselectAllReachTheElementsOfTheLayer) {
    fixture::AddRectangle(document::kKindRectangle, {1000, 1000, 5000, 4000});
    fixture::AddRectangle(document::kKindRectangle, {6000, 1000, 9000, 4000});
    Script(ClickCell(6, 12));  // "Alle wählen     ^X"
    RunMenuCommand(kMenuElement);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(document::Drawing.SelectionFlag);
    Script(ClickCell(7, 12));  // "Alle loslassen"
    RunMenuCommand(kMenuElement);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(document::Drawing.SelectionFlag);
}

TEST_F(MenusTest, SaveEntryWritesANamedDrawingOnly) {
    Script(ClickCell(8, 5));
    RunMenuCommand(kMenuFile);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(fs::exists(home + "/NONAME.DRW")) << "disabled while unnamed";

    document::DrawingFile = {"HAUS.DRW", "C:\\", "*.DRW"};
    Script(ClickCell(8, 5));
    RunMenuCommand(kMenuFile);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(fs::exists(home + "/HAUS.DRW"));
}

TEST_F(MenusTest, FourMenusSwitchTheClockOffWhileOpenAndOnAfterwards) {
    for (int title = 1; title <= kMenuTitleCount; ++title) {
        Script("wait 10\n" + Shot("open.png") + ClickCell(25, 60));
        ui::SetClock(1, 20);
        // Read after SetClock, since switching the clock on counts a minute by itself. The four
        // menus up to kMenuFont switch it off and on again and so add 1; the other five leave the
        // counter as it was.
        const uint16_t before = ui::InputState.AutosaveMinutes;
        RunMenuCommand(title);
        EXPECT_TRUE(Finished()) << title;
        EXPECT_TRUE(ui::InputState.clockShown) << title;
        // switching the clock on again draws it and counts a minute
        EXPECT_EQ(ui::InputState.AutosaveMinutes, before + (title <= kMenuFont ? 1 : 0)) << title;
        EXPECT_EQ(ui::InputState.buttons, 0) << title;
        // the pull-down stood under its title, "MERODA" at columns - 22; the
        // window of "Optionen" (25 columns) is moved left to fit the screen
        int column = ui::MenuTitleTable[static_cast<std::size_t>(title)].column;
        if (title == kMenuOptions) column = 80 - 25 - 2;
        if (title == kMenuMeroda) column = 58;
        const testsupport::Image open = Load("open.png");
        for (int y = kCell; y <= 2 * kCell; ++y) EXPECT_TRUE(Black(open, column * 8, y)) << title << " y " << y;
    }
}

TEST_F(MenusTest, HelpEntriesOpenTheirSubmenuInTheMiddle) {
    // "- Befehle" is entry 6 of "MERODA"; submenu 3 has 8 topics of up to
    // 20 characters: 8 x 22 centred on 34 x 80 is top 13, left 29. The
    // topic picked opens the viewer, which warns without a help file.
    ui::WarningText.clear();
    Script(ClickCell(6, 62) + "wait 50\n" + Shot("help.png") + ClickCell(14, 33) + "wait 50\nkey enter\n");
    RunMenuCommand(kMenuMeroda);
    EXPECT_TRUE(Finished()) << "the topic picked is taken by the submenu";
    EXPECT_NE(ui::WarningText.find("Hilfs-"), std::string::npos);
    const testsupport::Image help = Load("help.png");
    // Both edges are followed over 8 entries, from 13 * 14 = 182 to 21 * 14 = 294. The right one
    // lies at column 29 + 22 = 51, x 408. The click on row 14 took the second topic, as the first
    // stands on row 13.
    for (int y = 13 * kCell; y <= 21 * kCell; ++y) EXPECT_TRUE(Black(help, 29 * 8, y)) << y;
    for (int y = 13 * kCell; y <= 21 * kCell; ++y) EXPECT_TRUE(Black(help, 51 * 8, y)) << y;
}

// ---- the information box --------------------------------------------------------------------

TEST_F(MenusTest, InformationBoxShowsNameVersionDateLogoAndFreeMemory) {
    // The percentage takes 16000 bytes off the free memory before comparing it with the reference,
    // so a reference of MemAvail() - 16000 reads as 100.0 in the box.
    State.freeMemoryReference = static_cast<int32_t>(platform::MemAvail()) - 16000;
    Script(ClickCell(1, 62) + "wait 50\n" + Shot("info.png") + "key enter");
    RunMenuCommand(kMenuMeroda);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(ui::DialogLines[1], "");
    EXPECT_EQ(ui::DialogLines[2], "           Vektororientiertes Zeichenprogramm");
    EXPECT_EQ(ui::DialogLines[3], "                     Version 1.2");
    EXPECT_EQ(ui::DialogLines[4], "                  12. Oktober 1992");
    EXPECT_EQ(ui::DialogLines[9], std::string(22, ' ') + "100.0 % frei");
    // 15 x 58 centred on 34 x 80: top 9, left 11; the logo at window (9, 5),
    // 4 x 10 cells: screen rows 17..20, columns 15..24
    const testsupport::Image info = Load("info.png");
    for (int y = 9 * kCell; y <= 24 * kCell; y += 5) EXPECT_TRUE(Black(info, 11 * 8, y)) << y;
    const int x0 = 15 * 8, y0 = 17 * kCell, w = 80, h = 56;
    // Places in the logo are given in 254ths of its width and height, whatever its size in pixels.
    // The stem at (123, 150) is x 120 + 123 * 80 / 254 = 158 and y 238 + 150 * 56 / 254 = 271,
    // both rounded down by the integer division.
    const auto at = [&](int ux, int uy) { return info.At(x0 + ux * w / 254, y0 + uy * h / 254); };
    EXPECT_EQ(at(5, 240), platform::PaletteRgb(7)) << "light grey ground";
    EXPECT_EQ(at(123, 150), platform::PaletteRgb(12)) << "the T-square's stem";
    EXPECT_EQ(at(120, 45), platform::PaletteRgb(12)) << "the T-square's head";
    EXPECT_EQ(at(215, 180), platform::PaletteRgb(10)) << "the set square";
    EXPECT_EQ(at(180, 180), platform::PaletteRgb(7)) << "the set square's opening";
}

TEST_F(MenusTest, FreeMemoryIsAPercentageOfTheStartUpReference) {
    const int32_t reference = static_cast<int32_t>(platform::MemAvail()) - 16000;
    State.freeMemoryReference = reference;
    EXPECT_DOUBLE_EQ(FreeMemoryPercent(), 100.0);
    // A quarter of the reference, rounded down to a multiple of 8. The block is therefore slightly
    // smaller than a true quarter, and the 75 is checked with a tolerance. HeapFree is later given
    // the same size as HeapAlloc.
    const std::size_t quarter = static_cast<std::size_t>(reference / 4 / 8 * 8);
    const platform::HeapOffset block = platform::HeapAlloc(quarter);
    ASSERT_NE(block, platform::kNullOffset);
    EXPECT_NEAR(FreeMemoryPercent(), 75.0, 0.001);
    platform::HeapFree(block, quarter);
    State.freeMemoryReference = 0;
    EXPECT_EQ(FreeMemoryPercent(), 0.0) << "no reference: no division";
    State.freeMemoryReference = -5000;
    EXPECT_EQ(FreeMemoryPercent(), 0.0);
}

TEST_F(MenusTest, PercentageIsWrittenWithFiveDecimalsAndCutToFiveCharacters) {
    // The value is rounded to five decimals first, and the text is then cut without further
    // rounding: 87.654321 becomes "87.65432" and then "87.65". 99.999999 already turns into
    // "100.00000" in the first step and ends as "100.0". A minus sign takes one of the five
    // characters.
    const std::pair<double, const char*> cases[] = {
        {87.654321, "87.65"}, {100.0, "100.0"}, {5.5, "5.500"},  {0.0, "0.000"},
        {99.999999, "100.0"}, {-3.25, "-3.25"}, {12.3, "12.30"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(FreeMemoryPercentText(value), text) << value;
}

// ---- the real program -------------------------------------------------------------------------

namespace session {

// Where each title lies and where its pull-down opens, on 80 columns.
struct TitlePlace {
    const char* key;
    // The pull-down opens at its title's column except for the last two, whose windows are moved
    // left to fit the screen: 55 becomes 53 and 73 becomes 58.
    int column, length, pullDownColumn;
};
// clang-format off
constexpr TitlePlace kPlaces[] = {
    {"alt+d", 2, 5, 2},   {"alt+e", 9, 7, 9},   {"alt+l", 18, 4, 18}, {"alt+z", 24, 7, 24},
    {"alt+s", 33, 4, 33}, {"alt+m", 39, 6, 39}, {"alt+i", 47, 6, 47}, {"alt+o", 55, 8, 53},
    {"alt+r", 73, 6, 58},
};
// clang-format on

std::string Shot(const testsupport::TempDir& dir, const std::string& name) {
    return "screenshot " + dir.File(name) + "\n";
}

// Every pixel of the title's cells differs from the bar without the menu: inverted.
bool TitleInverted(const testsupport::Image& shot, const testsupport::Image& base, const TitlePlace& p) {
    for (int y = 1; y <= kCell; ++y)
        for (int x = p.column * 8; x < (p.column + p.length) * 8; ++x)
            if (shot.At(x, y) == base.At(x, y)) return false;
    return true;
}
bool TitlePlain(const testsupport::Image& shot, const testsupport::Image& base, const TitlePlace& p) {
    // This is not the opposite of TitleInverted: a title of which only some pixels have changed
    // fails both, so a half-drawn one is caught either way. Row 0 is looked at here as well, while
    // TitleInverted starts at 1.
    for (int y = 0; y <= kCell; ++y)
        for (int x = p.column * 8; x < (p.column + p.length) * 8; ++x)
            if (shot.At(x, y) != base.At(x, y)) return false;
    return true;
}
// The pull-down's left outline runs down beside entry row (from 1); the
// window's cells lie one pixel lower than the screen's, so a lit entry
// reaches row * kCell.
bool PullDownAt(const testsupport::Image& shot, int column, int row = 1) {
    // One pixel gives the colour, which must be black once the top byte is masked off, and the 14
    // pixels beside the entry must all equal it. For row 2 these are y 29 to 42. A caller passes 2
    // when entry 1 is lit and covers the frame there.
    const uint32_t black = shot.At(column * 8, row * kCell + 1);
    if ((black & 0xFFFFFF) != 0) return false;
    for (int y = row * kCell + 1; y <= (row + 1) * kCell; ++y)
        if (shot.At(column * 8, y) != black) return false;
    return true;
}

}  // namespace session

TEST(MenuSession, EveryMenuOpensByKeyAndByMouseAndTheScreenComesBack) {
    using namespace session;
    testsupport::TempDir dir;
    // One session takes all the pictures, and they are judged after it has ended. The base picture
    // has to come before the first menu, since the others are compared with it. The click in away
    // lies far below the longest pull-down and so closes whichever is open.
    std::string script = "wait 300\n" + Shot(dir, "base.png");
    const std::string away = "click 320 400\nwait 100\n";
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const std::string n = std::to_string(i + 1);
        script += std::string("key ") + kPlaces[i].key + "\nwait 100\n" + Shot(dir, "key" + n + ".png") + away;
        script += Shot(dir, "closed" + n + ".png");
        // The click lands 12 pixels into the title and halfway down the bar's row: x is 2 * 8 + 12
        // = 28 for "Datei", whose cells run from 16 to 55.
        script += "click " + std::to_string(kPlaces[i].column * 8 + 12) + " 7\nwait 100\n" +
                  Shot(dir, "mouse" + n + ".png") + away;
    }
    // drop on touch: along the bar from "Datei" to "Element" without a click
    script += "move 20 7\nwait 100\nmove 40 7\nwait 50\nmove 60 7\nwait 50\nmove 76 7\nwait 100\n" +
              Shot(dir, "along.png") + away;
    // the information box from "MERODA"
    script += "key alt+r\nwait 100\nclick 490 21\nwait 200\n" + Shot(dir, "info.png") + "key enter\nwait 200\n" +
              Shot(dir, "end.png");
    const testsupport::RunResult result = testsupport::RunSession(dir, script);
    ASSERT_EQ(result.exitCode, 0) << result.out;

    testsupport::Image base, shot;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("base.png"), base));
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const std::string n = std::to_string(i + 1);
        for (const std::string& name : {"key" + n, "mouse" + n}) {
            ASSERT_TRUE(testsupport::LoadPng(dir.File(name + ".png"), shot)) << name;
            EXPECT_TRUE(TitleInverted(shot, base, kPlaces[i])) << name;
            // opened by key its first enabled entry is lit over the frame: the frame is looked at beside the second
            const int row = name.starts_with("key") ? 2 : 1;
            EXPECT_TRUE(PullDownAt(shot, kPlaces[i].pullDownColumn, row)) << name;
        }
        ASSERT_TRUE(testsupport::LoadPng(dir.File("closed" + n + ".png"), shot));
        EXPECT_EQ(shot.rgb, base.rgb) << "closing menu " << n << " and its highlight leaves the screen as it was";
    }
    // The pointer went over x 20 and 40, both on "Datei", then 60 in the gap between the titles
    // and 76 on "Element", whose cells begin at 9 * 8 = 72. No button was pressed, so the change
    // of menu comes from the movement alone.
    ASSERT_TRUE(testsupport::LoadPng(dir.File("along.png"), shot));
    EXPECT_TRUE(TitlePlain(shot, base, kPlaces[0])) << "Datei closed";
    EXPECT_TRUE(TitleInverted(shot, base, kPlaces[1])) << "Element open";
    EXPECT_TRUE(PullDownAt(shot, 9));
    EXPECT_FALSE(PullDownAt(shot, 2));

    ASSERT_TRUE(testsupport::LoadPng(dir.File("info.png"), shot));
    // 15 x 58 centred: top 9, left 11; the logo at screen rows 17..20, columns 15..24
    EXPECT_TRUE((shot.At(11 * 8, 12 * kCell) & 0xFFFFFF) == 0) << "left edge of the box";
    // Uses the same 254ths as the box test above. The colours are judged by their bytes, red
    // uppermost: the wanted one must be above 0xA0 and the other two below 0x80, so exact palette
    // values are not needed.
    const auto logo = [&](int ux, int uy) { return shot.At(15 * 8 + ux * 80 / 254, 17 * kCell + uy * 56 / 254); };
    const auto red = [](uint32_t c) { return (c >> 16) > 0xA0 && ((c >> 8) & 0xFF) < 0x80 && (c & 0xFF) < 0x80; };
    const auto green = [](uint32_t c) { return (c >> 16) < 0x80 && ((c >> 8) & 0xFF) > 0xA0 && (c & 0xFF) < 0x80; };
    EXPECT_TRUE(red(logo(123, 150))) << std::hex << logo(123, 150);
    EXPECT_TRUE(green(logo(215, 180))) << std::hex << logo(215, 180);
    ASSERT_TRUE(testsupport::LoadPng(dir.File("end.png"), shot));
    EXPECT_EQ(shot.rgb, base.rgb);
}

// The save shows the hourglass; with the pointer resting in the drawing area
// the tool's cursor is back when it ends, not only after the next movement.
TEST_F(MenusTest, TheToolCursorIsBackAfterASaveWithThePointerAtRest) {
    // The save command belongs to files and the tool cursors to shell; this hook joins the two, so
    // it is set before the save.
    document::ToolCursorHook = SetToolCursor;
    document::DrawingFile = {"A.DRW", "C:\\", "*.DRW"};
    document::Tool = document::kToolRectangle;
    Script("wait 10\n");
    platform::MouseSetPosition(300, 200);
    SetToolCursor();
    // The tool's cursor must be in place before the save, or its return would prove nothing.
    // Afterwards the masks are compared as well as the hot spot, since two different cursors may
    // share a hot spot.
    ASSERT_EQ(platform::CurrentPointer().hotX, CursorForTool(document::kToolRectangle).hotX);
    files::SaveCommand();
    const platform::PointerState p = platform::CurrentPointer();
    const ToolCursor& cursor = CursorForTool(document::kToolRectangle);
    EXPECT_EQ(p.hotX, cursor.hotX);
    EXPECT_EQ(p.hotY, cursor.hotY);
    EXPECT_TRUE(std::equal(cursor.masks.begin(), cursor.masks.end(), p.masks));
}

// Without a mouse the entries that wait for a press are disabled, and their
// keys (^W) do nothing, instead of waiting for a press that cannot come: a
// later ^A still saves.
TEST(MenuSession, WithoutAMouseNothingWaitsForAPress) {
    testsupport::TempDir dir;
    // The keys after ctrl+w are the proof: if ^W were still waiting for a press, ctrl+a and the
    // typed name would not lead to a save and LATER.DRW would not be there. The name is typed in
    // small letters and ends up in capitals.
    const std::string script = "wait 300\nkey alt+m\nwait 100\nscreenshot " + dir.File("muster.png") +
                               "\nkey Esc\nwait 100\nkey ctrl+w\nwait 300\nkey ctrl+a\nwait 200\ntype later\n"
                               "key alt+o\nwait 300\n";
    const testsupport::RunResult result = testsupport::RunSession(dir, script, {"--no-mouse"});
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_TRUE(std::filesystem::exists(dir.File("home/LATER.DRW"))) << "^W waited for nothing";
    // "Muster": "Wählen" (row 1), "Muster ändern" (3) and "Musterfarbe" (10) in
    // the disabled colour; "Muster sichern als" (6) plain ("Muster laden",
    // the first enabled entry, is lit)
    testsupport::Image shot;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("muster.png"), shot));
    // Collects the colours found in columns 41 to 49 of one entry's row, y 85 to 98 for row 6. The
    // letters do not matter, only the colours of text and ground. Entry 6, neither disabled nor
    // lit, is the measure for the others.
    auto colours = [&](int row) {
        std::set<uint32_t> found;
        for (int y = row * 14 + 1; y <= row * 14 + 14; ++y)
            for (int x = 41 * 8; x < 50 * 8; ++x) found.insert(shot.At(x, y));
        return found;
    };
    const std::set<uint32_t> plain = colours(6);
    for (int row : {1, 3, 10}) EXPECT_NE(colours(row), plain) << "entry " << row << " is disabled";
    EXPECT_EQ(colours(7), plain) << "\"Muster sichern\" is not";
    EXPECT_NE(colours(5), plain) << "\"Muster laden\" is lit";
}

// A submenu opened by Enter starts lit as well: "MERODA", "- Oberfläche",
// "Allgemeines" by keys shows the same help as by three clicks; Right in the
// submenu goes on to the neighbouring title, which wraps round to "Datei".
TEST(MenuSession, ASubmenuIsWalkedByKeysAsItsMenuIs) {
    testsupport::TempDir dir;
    // alt+r lights entry 1 of "MERODA". The first Down passes over the separator at 2 and lands on
    // 3, the second on 4, "- Oberfläche". The last Enter needs no Down before it, because the
    // submenu starts with its first entry lit.
    const std::string keys =
        "wait 300\nkey alt+r\nkey Down\nkey Down\nkey Enter\nwait 100\nkey Enter\nwait 300\n"
        "screenshot " +
        dir.File("keys.png") + "\n";
    // The same way by mouse: x 600 is on the title, y 63 is row 63 / 14 = 4, the entry "-
    // Oberfläche", and y 189 is row 13, the first row of the centred submenu.
    const std::string clicks =
        "wait 300\nclick 600 7\nwait 100\nclick 500 63\nwait 100\nclick 324 189\nwait 300\n"
        "screenshot " +
        dir.File("clicks.png") + "\n";
    const std::string right =
        "wait 300\nkey alt+r\nkey Down\nkey Down\nkey Enter\nwait 100\nkey Right\nwait 100\n"
        "screenshot " +
        dir.File("right.png") + "\nkey Esc\nwait 100\n";
    for (const std::string& script : {keys, clicks, right}) {
        const testsupport::RunResult result = testsupport::RunSession(dir, script);
        ASSERT_EQ(result.exitCode, 0) << result.out;
    }
    testsupport::Image byKeys, byClicks, afterRight;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("keys.png"), byKeys));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("clicks.png"), byClicks));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("right.png"), afterRight));
    // the pointer is not in the screenshots; the clock row may differ by a minute
    int differing = 0;
    for (int y = 2 * 14; y < byKeys.height; ++y)
        for (int x = 0; x < byKeys.width; ++x) differing += byKeys.At(x, y) != byClicks.At(x, y);
    EXPECT_EQ(differing, 0) << "the same help topic, the same screen";
    // The help screen in byKeys serves as the picture in which "Datei" is not inverted. The
    // outline is looked for beside row 2, because a menu reached by key has its first entry lit
    // over the frame.
    EXPECT_TRUE(session::TitleInverted(afterRight, byKeys, session::kPlaces[0])) << "\"Datei\" opened after \"MERODA\"";
    EXPECT_TRUE(session::PullDownAt(afterRight, session::kPlaces[0].pullDownColumn, 2));
}

}  // namespace
}  // namespace shell
