// The pattern box, the chooser, the bit editor and the pattern file commands, driven by scripted mouse and keys.
#include <gtest/gtest.h>

#include <string>

#include "document/drawing_window_test_util.h"
#include "document/element_settings.h"
#include "files/file_errors.h"
#include "files/pattern_file.h"
#include "files/pattern_table.h"
#include "platform/dos.h"
#include "screen/main_screen.h"
#include "screen/pattern_box.h"
#include "shell/pattern_editor.h"
#include "support/test_support.h"

namespace shell {
namespace {

using document::PatternTable;
using testsupport::ReadFile;
using testsupport::TempDir;

constexpr uint32_t kFallbackMs = 20000;

class PatternEditorTest : public testsupport::MainScreenTest {
protected:
    TempDir tmp;

    void SetUp() override {
        MainScreenTest::SetUp();
        ASSERT_TRUE(platform::MapDrive('C', tmp.path));
        ui::Machine.StartDirectory = "C:\\";
        document::SetDefaultSettings();
        PatternTable = document::DefaultPatternTable();
        document::Drawing.SelectionFlag = false;
        PatternEditor.ChosenPattern = 0;
        PatternEditor.PatternFilePath = "DRAW.PAT";
        PaintAll();
    }

    // Input from the script; Escs after a long wait end a loop the script left open.
    void Script(const std::string& text) {
        std::string error;
        std::string fallback = "\nwait " + std::to_string(kFallbackMs) + "\n";
        for (int i = 0; i < 6; ++i) fallback += "key esc\nwait 100\n";
        ASSERT_TRUE(platform::StartTestScript(text + fallback, error)) << error;
        platform::SetMouseDriverPresent(true);
        ASSERT_TRUE(ui::ResetMouse());
    }
    static bool Finished() { return platform::Milliseconds() < kFallbackMs; }

    // A press and release at the middle of a cell of a centred window of the given size.
    static std::string Click(int height, int width, int row, int column, const std::string& button = "") {
        const int top = (ui::ScreenGrid.rows - height - 2) / 2 + 1;
        const int left = (ui::ScreenGrid.columns - width - 2) / 2 + 1;
        const int y = (row + top - 1) * ui::ScreenGrid.cellHeight + 7;
        const int x = (column + left - 1) * 8 + 4;
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress" + button + "\nwait 20\nrelease" +
               button + "\nwait 20\n";
    }
    static std::string ChooserClick(int row, int column, const std::string& button = "") {
        return Click(13, 49, row, column, button);
    }
    static std::string EditorClick(int row, int column) { return Click(11, 40, row, column); }

    // Device colour in the middle of the pattern box.
    static int PatternBoxPixel() { return platform::GetPixel(48, 21 * 14 + 14); }
};

// ---- the fill a pattern number and a colour give ----------------------------------------

TEST_F(PatternEditorTest, SolidFillsInTheColourButWhiteOnlyLeavesTheBackground) {
    struct Case {
        uint8_t pattern, colour;
        int expected;  // device colour in the filled bar
    };
    const Case cases[] = {
        {1, 4, 4},        // solid red
        {1, 15, kWhite},  // white: pattern 1 becomes empty, the device background shows
        {2, 4, kBlack},   // pattern 2 is black whatever the colour
        {4, 1, 1},        // a halftone: set bits in the colour ...
    };
    for (const Case& c : cases) {
        PatternTable[2].fill(0xFF);
        PatternTable[4] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        screen::SelectPatternForDrawing(c.pattern, c.colour);
        platform::Bar(200, 200, 215, 215);
        EXPECT_EQ(platform::GetPixel(200, 200), c.expected) << int(c.pattern) << "/" << int(c.colour);
    }
    EXPECT_EQ(platform::GetPixel(201, 200), kWhite);  // ... clear bits in the background
    screen::SelectPatternForDrawing(0, 15);
    EXPECT_EQ(PatternTable[1], document::Pattern{});  // the rewrite for white stays in the table, even for "Glas"
}

// ---- the pattern box ---------------------------------------------------------------------

TEST_F(PatternEditorTest, ThePatternBoxShowsGlasForPatternZeroAndTheFillOtherwise) {
    // "Glas" at row 21, column 4, seven pixels down: drawing it again changes nothing
    auto glass = Screen();
    ui::Primitives.textOffset = 7;
    ui::DrawCellText(21, 4, "Glas", 5, ui::kStylePlain);
    ui::Primitives.textOffset = 0;
    EXPECT_EQ(Differences(glass, Screen()), 0);

    document::FillSettings = {4, 1, 0};
    PaintAll();
    EXPECT_EQ(PatternBoxPixel(), 4);
    EXPECT_EQ(platform::GetPixel(8, 21 * 14 + 5), kBlack);  // the outline
    EXPECT_EQ(platform::GetPixel(88, 23 * 14), kBlack);

    document::Display.toolBox = false;  // without the tool box nothing is painted
    auto before = Screen();
    document::FillSettings.fillColour = 1;
    screen::DrawPatternBox();
    EXPECT_EQ(Differences(before, Screen()), 0);
}

// ---- the chooser -----------------------------------------------------------------------

TEST_F(PatternEditorTest, TheChooserSetsTheCurrentPatternOrHandsItToTheSelection) {
    struct Case {
        bool selection;
        int row, column;  // window cell pressed
        const char* button;
        uint8_t current, chosen;  // afterwards; current was 3, chosen 0
    };
    const Case cases[] = {
        {false, 11, 8, "", 7, 0},        // pattern 4j + i with j = 1, i = 3
        {false, 11, 8, " right", 7, 0},  // any button chooses
        {true, 11, 8, "", 3, 7},         // for the selection only
        {false, 1, 1, "", 0, 0},         // window row 1: the first row of patterns
        {false, 12, 48, "", 31, 0},      // the far corner
        {false, 5, 30, "", 17, 0},       // (5 - 2) / 3 + (29 / 6) * 4
        {false, 20, 30, "", 3, 0},       // below the window: nothing chosen
        {true, 20, 30, "", 3, 0},        // with a selection: nothing is handed out either
    };
    for (const Case& c : cases) {
        document::FillSettings.fillPattern = 3;
        PatternEditor.ChosenPattern = 0;
        document::Drawing.SelectionFlag = c.selection;
        Script(ChooserClick(c.row, c.column, c.button));
        ChoosePattern(PatternEditor.ChosenPattern);
        EXPECT_TRUE(Finished());
        EXPECT_EQ(document::FillSettings.fillPattern, c.current) << c.row << "," << c.column;
        EXPECT_EQ(PatternEditor.ChosenPattern, c.chosen) << c.row << "," << c.column;
        EXPECT_EQ(ui::WindowStack.level, 1);
    }
}

TEST_F(PatternEditorTest, TheChooserShowsThePatternsInTheFillColourAndRepaintsTheBox) {
    document::FillSettings.fillColour = 4;  // red
    Script(ChooserClick(5, 2));             // pattern 1: solid
    ChoosePattern(PatternEditor.ChosenPattern);
    EXPECT_EQ(document::FillSettings.fillPattern, 1);
    EXPECT_EQ(PatternBoxPixel(), 4);
    auto after = Screen();
    PaintAll();
    EXPECT_EQ(Differences(after, Screen()), 0);  // the window is gone without a trace
}

TEST_F(PatternEditorTest, EscClosesTheChooserWithoutAChoice) {
    document::FillSettings.fillPattern = 9;
    Script("key esc\n");
    ChoosePattern(PatternEditor.ChosenPattern);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(document::FillSettings.fillPattern, 9);
}

// ---- the bit editor ---------------------------------------------------------------------

TEST_F(PatternEditorTest, TheEditorFlipsBitsAndKeepsThemOnlyWithOk) {
    const document::Pattern start{0x00, 0xFF, 0x0F, 0, 0, 0, 0, 0x81};
    struct Case {
        const char* name;
        std::string ending;
        bool kept;
    };
    // clang-format off
    const Case cases[] = {
        {"OK", EditorClick(7, 8), true},          {"OK's lower row", EditorClick(8, 13), true},
        {"Enter", "key enter\n", true},           {"Abbruch", EditorClick(9, 6), false},
        {"Esc", "key esc\n", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        PatternTable[5] = start;
        document::FillSettings.fillPattern = 5;
        // byte 1, bit 1 (column 21); byte 2, bit 8 (column 36); byte 8, bit 2 twice (column 23, then 24)
        Script(EditorClick(2, 21) + EditorClick(3, 36) + EditorClick(9, 23) + EditorClick(9, 24) + c.ending);
        EditPattern();
        EXPECT_TRUE(Finished()) << c.name;
        const document::Pattern flipped{0x80, 0xFE, 0x0F, 0, 0, 0, 0, 0x81};
        EXPECT_EQ(PatternTable[5], c.kept ? flipped : start) << c.name;
        EXPECT_EQ(ui::WindowStack.level, 1);
    }
}

TEST_F(PatternEditorTest, TheFixedPatternsAreNotEdited) {
    for (uint8_t pattern : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        document::FillSettings.fillPattern = pattern;
        auto before = Screen();
        EditPattern();  // no script: nothing to wait for
        EXPECT_EQ(ui::WindowStack.level, 1);
        EXPECT_EQ(Differences(before, Screen()), 0);
    }
}

// ---- pattern files ----------------------------------------------------------------------

TEST_F(PatternEditorTest, StartUpReadsDrawPatOrStartsWithTheDefaults) {
    struct Case {
        std::size_t size;  // of DRAW.PAT; 0: none
        bool loaded;
    };
    for (const Case c : {Case{0, false}, Case{200, false}, Case{256, true}, Case{300, true}}) {
        platform::DosDelete("C:\\DRAW.PAT");
        if (c.size != 0) testsupport::WriteFile(tmp.File("DRAW.PAT"), std::string(c.size, '\x5A'));
        PatternTable[7].fill(0x12);
        LoadStartupPatterns();
        document::PatternTableRecord expected = document::DefaultPatternTable();
        if (c.loaded)
            for (auto& p : expected) p.fill(0x5A);
        EXPECT_EQ(PatternTable, expected) << c.size;
    }
}

TEST_F(PatternEditorTest, SichernRightAfterStartWritesDrawPatInTheStartDirectory) {
    PatternTable[9].fill(0x3C);
    SavePatternFile();
    std::string expected(256, '\0');
    for (int k = 0; k < 8; ++k) expected[8 + k] = '\xFF', expected[72 + k] = '\x3C';
    EXPECT_EQ(ReadFile(tmp.File("DRAW.PAT")), expected);
}

TEST_F(PatternEditorTest, LadenReadsTheChosenFileAndMakesItThePatternFile) {
    document::PatternTableRecord stored{};
    stored[12].fill(0x66);
    ASSERT_EQ(files::WritePatternFile("C:\\EIGENE.PAT", stored), platform::kDosOk);
    Script("type eigene\nkey alt+o\n");
    LoadPatternFile();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(PatternTable, stored);
    EXPECT_EQ(PatternEditor.PatternFilePath, "C:\\EIGENE.PAT");

    PatternTable[12].fill(0x11);  // "Muster sichern" now writes that file
    SavePatternFile();
    document::PatternTableRecord back{};
    ASSERT_EQ(files::ReadPatternFile("C:\\EIGENE.PAT", back), platform::kDosOk);
    EXPECT_EQ(back, PatternTable);
}

TEST_F(PatternEditorTest, ADamagedFileWarnsAndLeavesTheTable) {
    testsupport::WriteFile(tmp.File("KURZ.PAT"), std::string(100, '\x01'));
    Script("type kurz\nkey alt+o\n");
    LoadPatternFile();
    EXPECT_TRUE(Finished());
    ASSERT_EQ(files::FileErrors.held.size(), 1u);
    const std::string& shown = files::FileErrors.held.back();
    EXPECT_EQ(PatternTable, document::DefaultPatternTable());
    EXPECT_EQ(PatternEditor.PatternFilePath, "DRAW.PAT");
    EXPECT_NE(shown.find("KURZ.PAT"), std::string::npos) << shown;
}

TEST_F(PatternEditorTest, SichernAlsWritesTheNewFileAndMakesItThePatternFile) {
    PatternTable[20].fill(0x99);
    Script("type neu\nkey alt+o\n");
    SavePatternFileAs();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(PatternEditor.PatternFilePath, "C:\\NEU.PAT");
    document::PatternTableRecord back{};
    ASSERT_EQ(files::ReadPatternFile("C:\\NEU.PAT", back), platform::kDosOk);
    EXPECT_EQ(back, PatternTable);

    files::FileErrors = {};
    platform::DosFailWriteAfter(1);  // a failing write warns and keeps the pattern file
    Script("type voll\nkey alt+o\n");
    SavePatternFileAs();
    EXPECT_EQ(files::FileErrors.held.size(), 1u);
    EXPECT_EQ(PatternEditor.PatternFilePath, "C:\\NEU.PAT");
}

// ---- in the program ----------------------------------------------------------------------

// The real program with the bundled DRAW.PAT: ^W picks the bricks (13), "Muster
// ändern" opens on them, a click flips a bit, "   OK    " keeps it.
TEST(PatternEditorSession, ChooseThenEditTheBundledBricks) {
    TempDir dir;
    const std::string script =
        "wait 100\nkey ctrl+w\nwait 50\nscreenshot chooser.png\n"
        "move 276 203\npress\nwait 20\nrelease\nwait 50\n"
        "key alt+m\nwait 50\nmove 360 49\nwait 20\npress\nwait 20\nrelease\nwait 50\nscreenshot editor.png\n"
        // window row 2 (byte 1), column 21 (bit 1): screen row 12, column 40
        "move 324 175\npress\nwait 20\nrelease\nwait 50\nkey enter\nwait 50\n";
    auto run = testsupport::RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    testsupport::Image chooser, editor, shot;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("chooser.png"), chooser));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("editor.png"), editor));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), shot));
    // the pattern box: bricks 0xFF 0x80 0x80 0x80 in black on white (fill colour 15 draws black)
    const int boxX = 16, boxY = 296;  // pattern row 0, column 0 (the pattern repeats from the screen's corner)
    EXPECT_EQ(editor.At(boxX + 1, boxY), 0x000000u);
    EXPECT_EQ(editor.At(boxX, boxY), 0x000000u);
    EXPECT_EQ(editor.At(boxX + 1, boxY + 1), 0xFFFFFFu);
    // after the flip of byte 1, bit 1 the first brick row has a gap at the left
    EXPECT_EQ(shot.At(boxX, boxY), 0xFFFFFFu);
    EXPECT_EQ(shot.At(boxX + 1, boxY), 0x000000u);
}

// A left click on the pattern box opens the chooser, a right click does not
// (it only re-applies the pattern to the selection).
TEST(PatternEditorSession, OnlyALeftClickOnThePatternBoxOpensTheChooser) {
    struct Case {
        const char* button;
        bool opens;
    };
    for (const Case c : {Case{"", true}, Case{" right", false}}) {
        TempDir dir;
        const std::string script = std::string("wait 100\nmove 48 301\npress") + c.button + "\nwait 20\nrelease" +
                                   c.button +
                                   "\nwait 50\nscreenshot open.png\n"
                                   "move 276 203\npress\nwait 20\nrelease\nwait 50\n";
        auto run = testsupport::RunSession(dir, script);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        testsupport::Image open, shot;
        ASSERT_TRUE(testsupport::LoadPng(dir.File("open.png"), open));
        ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), shot));
        // (124, 230): inside the chooser, left of its first column of patterns
        EXPECT_EQ(open.At(124, 230) != shot.At(124, 230), c.opens) << c.button;
        // the press at (276, 203) chose the bricks only when the chooser was open
        EXPECT_EQ(shot.At(16, 296) == 0x000000u, c.opens) << c.button;
    }
}

}  // namespace
}  // namespace shell
