// Tests of the menu bar and the pull-downs: layout, activation by key and mouse, title choice, picks, hover and frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "support/test_support.h"
#include "toolkit_fixture.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/windows.h"

namespace {

using namespace platform::literals;
using toolkit_test::ToolkitScreen;
using ui::InputState;
using ui::MenuEntryTable;
using ui::MenuTitleTable;

// The code of a hot key is ambiguous on its own: 0x20 arrives for Alt+D and for a typed blank. It
// counts as a hot key when InputState.keyCode is kKeyOtherExtended, so the tests set or read both.
struct Title {
    const char* text;
    uint8_t hotKey;
};
// The program's menu bar.
// clang-format off
constexpr auto kTitles = std::to_array<Title>({
    {"Datei", 0x20}, {"Element", 0x12}, {"Lage", 0x26}, {"Zeichen", 0x2C}, {"Stil", 0x1F},
    {"Muster", 0x32}, {"Linien", 0x17}, {"Optionen", 0x18}, {"MERODA", 0x13},
});
// clang-format on
static_assert(kTitles.size() == 9);
// Their columns on an 80-column screen.
constexpr auto kColumns = std::to_array<int>({2, 9, 18, 24, 33, 39, 47, 55, 73});
// The layout test walks both arrays with one index, so they must stay equally long. A column is
// the previous column plus that title's length plus two blanks: Datei at 2 has 5 letters, so
// Element starts at 2 + 5 + 2 = 9. MERODA departs from this and sits at 73, its 6 letters ending
// in column 78 of 0 to 79.
static_assert(kColumns.size() == 9);

constexpr int kCell = 14;  // cell height of VGA mode 2

// Gives a test a screen with the nine titles laid out, and helpers that write input scripts and
// read pixels back. The menu tables, InputState and ui::Surface are globals, so a test that loops
// over cases has to set up again what the previous case changed.
class MenuTest : public ToolkitScreen {
protected:
    testsupport::TempDir dir;

    void SetUp() override {
        ToolkitScreen::SetUp();
        // Titles count from 1 and must be set in ascending order: setting one ends the table
        // behind it, so a later call for a lower number would cut off titles already there. The
        // layout comes last because the columns depend on the text lengths.
        for (std::size_t i = 0; i < kTitles.size(); ++i)
            ui::SetMenuTitle(static_cast<int>(i) + 1, kTitles[i].text, kTitles[i].hotKey);
        ui::LayoutMenuBar(9);
    }

    // Reads input until a key or a character arrives, at most polls times;
    // mouse moves and held buttons have taken effect by then.
    static uint8_t ReadEvent(int polls = 100) {
        // A move or a held button alone gives no character and no key code, so the loop then uses
        // up its polls and returns 0; the caller finds the effect in InputState. A key without a
        // character ends the loop through keyCode.
        uint8_t c = 0;
        for (int i = 0; i < polls; ++i) {
            c = ui::ReadInput(ui::kReadAny, false);
            if (c != 0 || InputState.keyCode != 0) break;
        }
        return c;
    }

    // Aims at the middle of the cell, away from its borders: row 0, column 3 gives x = 3 * 8 + 4 =
    // 28 and y = 7. The closing line break lets steps be joined with +.
    static std::string MoveCell(int row, int column) {
        return "move " + std::to_string(column * 8 + 4) + " " + std::to_string(row * kCell + 7) + "\n";
    }
    std::string Shot(const std::string& name) { return "screenshot " + dir.File(name) + "\n"; }
    testsupport::Image Load(const std::string& name) {
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File(name), image)) << name;
        return image;
    }

    // Device colour index of a screenshot pixel.
    static int IndexAt(const testsupport::Image& image, int x, int y) {
        // Goes back from colour to index, so among indices that share a colour the lowest wins. A
        // colour outside the 16 entries gives -1, which matches no device index.
        for (int i = 0; i < 16; ++i)
            if (platform::PaletteRgb(i) == image.At(x, y)) return i;
        return -1;
    }

    static std::vector<int> Pixels(int x1, int y1, int x2, int y2) {
        std::vector<int> pixels;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) pixels.push_back(platform::GetPixel(x, y));
        return pixels;
    }
    // Reads y 1 to 14, one pixel lower than the cell itself, which is the band the highlight
    // inverts. Datei in column 2 gives x 16 to 55, thus 40 * 14 = 560 pixels.
    static std::vector<int> TitlePixels(int index) {
        const int column = MenuTitleTable[static_cast<std::size_t>(index)].column;
        const int length = static_cast<int>(MenuTitleTable[static_cast<std::size_t>(index)].title.size());
        return Pixels(column * 8, 1, (column + length) * 8 - 1, kCell);
    }
    // The highlight turns index p into 15 - p: 0 and 15 change places, 7 becomes 8. A second
    // inversion gives the first pixels back.
    static std::vector<int> Inverted(std::vector<int> pixels) {
        for (int& p : pixels) p = 15 - p;
        return pixels;
    }

    // The Element title chosen by its hot key, without its highlight: the
    // current title span of the pull-downs below.
    static void OpenElementTitle() {
        // 0x12 is taken as Alt+E only with this key code. SelectMenuTitle leaves the title
        // highlighted, so one more inversion removes that, and the key code is cleared so that no
        // key is left over when the pull-down opens.
        InputState.keyCode = ui::kKeyOtherExtended;
        int pick = 0;
        ui::SelectMenuTitle(9, 0x12, pick);
        ui::InvertMenuTitle(pick);
        InputState.keyCode = 0;
    }

    // A pull-down of five entries at (1, 9): a separator, a disabled and a
    // marked entry; the longest text has 20 characters, the window 22 columns.
    static void BuildEntries() {
        // A text must be stored before its entry is disabled or marked, because both calls change
        // the stored text: one puts "=" in front, the other fills the blank between the
        // parentheses. Separators take a number too, so "Zwei" is entry 3.
        ui::SetMenuEntry(1, "Eins");
        ui::SetMenuEntry(2, "======");
        ui::SetMenuEntry(3, "Zwei");
        ui::DisableMenuEntry(3);
        ui::SetMenuEntry(4, "( ) Drei");
        ui::MarkMenuEntry(4);
        ui::SetMenuEntry(5, "Vier ist am längsten"_cp);
    }
};

constexpr int kLeft = 9, kWindowWidth = 22, kEntries = 5;

// ---- the bar --------------------------------------------------------------------------------

TEST_F(MenuTest, LayoutPutsTitlesTwoBlanksApartAndTheLastAtTheRightEdge) {
    const ui::DeviceColours bar = ui::ResolveColour(5);
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
        const int column = MenuTitleTable[i + 1].column;
        EXPECT_EQ(column, kColumns[i]) << kTitles[i].text;
        // the title's cells are drawn in the bar colours: glyphs and background
        int glyph = 0, background = 0;
        for (int p : TitlePixels(static_cast<int>(i) + 1)) {
            glyph += p == bar.line;
            background += p == bar.fill;
        }
        // The limits are loose so that they hold for different letter shapes. The shortest titles
        // have 4 letters and 32 * 14 = 448 pixels, so 200 background pixels are less than half of
        // them.
        EXPECT_GT(glyph, 20) << kTitles[i].text;
        EXPECT_GT(background, 200) << kTitles[i].text;
    }
}

TEST_F(MenuTest, TitlesAreCutAndANewTitleEndsTheTable) {
    // The text is cut to 20 characters. Title 3 was filled by SetUp; storing title 2 again sets
    // the hot key behind it to 0, the end mark at which the search for Alt+L stops.
    ui::SetMenuTitle(2, "Ein sehr langer Menutitel", 0x12);
    EXPECT_EQ(MenuTitleTable[2].title, "Ein sehr langer Menu");
    EXPECT_EQ(MenuTitleTable[3].hotKey, 0);
    InputState.keyCode = ui::kKeyOtherExtended;
    EXPECT_TRUE(ui::MenuBarWanted(0x12));
    EXPECT_FALSE(ui::MenuBarWanted(0x26)) << "Lage lies beyond the end of the table now";
}

// ---- activation -----------------------------------------------------------------------------

TEST_F(MenuTest, MenuBarIsWantedByHotKeysWithKeyCodeAndByThePointerOnATitle) {
    struct Case {
        const char* name;
        std::string script;
        bool dropOnTouch;
        bool wanted;
        // State that MenuBarWanted leaves behind. With MenuDropOnTouch a pointer resting on a
        // title is reported as a held left button, although the script has pressed none.
        int buttonsAfter;
    };
    // Datei covers columns 2 to 6. Column 7 still belongs to it, column 8 does not; likewise
    // column 79 belongs to MERODA, which ends in 78.
    const Case cases[] = {
        {"Alt+D", "key alt+d", false, true, 0},
        {"Alt+R", "key alt+r", false, true, 0},
        {"typed blank (32 like Alt+D)", "type  ", true, false, 0},
        {"Ctrl+R (18 like Alt+E)", "key ctrl+r", true, false, 0},
        {"Alt+X, no title", "key alt+x", true, false, 0},
        {"pointer on Datei, touch", MoveCell(0, 3), true, true, 1},
        {"pointer on Datei, click mode", MoveCell(0, 3), false, false, 0},
        {"left button on Datei, click mode", MoveCell(0, 3) + "press", false, true, 1},
        {"column after Datei", MoveCell(0, 7), true, true, 1},
        {"second blank after Datei", MoveCell(0, 8), true, false, 0},
        {"MERODA at the right edge", MoveCell(0, 79), true, true, 1},
        {"row 1 under Datei", MoveCell(1, 3), true, false, 0},
    };
    for (const Case& c : cases) {
        ui::Surface.MenuDropOnTouch = c.dropOnTouch;
        Script(c.script);
        const uint8_t event = ReadEvent();
        EXPECT_EQ(ui::MenuBarWanted(event), c.wanted) << c.name;
        EXPECT_EQ(InputState.buttons, c.buttonsAfter) << c.name;
    }
}

TEST_F(MenuTest, EveryAltHotKeyChoosesItsTitleAndHighlightsIt) {
    const char* keys[] = {"alt+d", "alt+e", "alt+l", "alt+z", "alt+s", "alt+m", "alt+i", "alt+o", "alt+r"};
    for (int title = 1; title <= 9; ++title) {
        const std::vector<int> before = TitlePixels(title);
        Script(std::string("key ") + keys[title - 1]);
        const uint8_t event = ReadEvent();
        ASSERT_TRUE(ui::MenuBarWanted(event)) << keys[title - 1];
        int pick = 0;
        ui::SelectMenuTitle(9, event, pick);
        EXPECT_EQ(pick, title) << keys[title - 1];
        EXPECT_EQ(TitlePixels(title), Inverted(before)) << keys[title - 1];
        // The highlight is an inversion, so repeating it must restore the exact pixels; it also
        // leaves a plain bar for the next title.
        ui::InvertMenuTitle(pick);
        EXPECT_EQ(TitlePixels(title), before) << keys[title - 1];
    }
}

TEST_F(MenuTest, TitleUnderTheHeldButtonIsChosenAfterTheRelease) {
    // Column 10 lies in Element, which covers 9 to 15. The wait keeps the release back until after
    // ReadEvent, so SelectMenuTitle meets a button that is still down.
    Script(MoveCell(0, 10) + "press\nwait 300\nrelease");
    ReadEvent();
    ASSERT_EQ(InputState.buttons, 1);
    int pick = 0;
    ui::SelectMenuTitle(9, 0, pick);
    EXPECT_EQ(pick, 2);
    EXPECT_EQ(InputState.buttons, 0);
    EXPECT_GE(platform::Milliseconds(), 300u) << "the choice waits for the release";
}

TEST_F(MenuTest, EscAndTheCountShapeThePick) {
    struct Case {
        const char* name;
        int count;
        uint8_t character;
        uint8_t keyCode;
        int pick;
    };
    // A hot key beyond the count is limited to it, so title 9 becomes 3. A pick of 0 means that no
    // title was chosen.
    const Case cases[] = {
        {"hot key of title 9 with a count of 3", 3, 0x13, ui::kKeyOtherExtended, 3},
        {"Esc without a title: kept, the first", 9, 27, ui::kKeyEsc, 1},
        {"no key, no button", 9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        InputState.keyCode = c.keyCode;
        InputState.buttons = 0;
        int pick = 0;
        ui::SelectMenuTitle(c.count, c.character, pick);
        EXPECT_EQ(pick, c.pick) << c.name;
        ui::InvertMenuTitle(pick);
    }
    // Esc with the pointer on a title cancels it
    Script(MoveCell(0, 3) + "press\nwait 500\nrelease");
    ReadEvent();
    ASSERT_EQ(InputState.buttons, 1);
    // Set by hand while the scripted button is still down, so Esc and a pointer on Datei come
    // together. This gives 0, whereas Esc without a title above gives 1.
    InputState.keyCode = ui::kKeyEsc;
    int pick = 0;
    ui::SelectMenuTitle(9, 27, pick);
    EXPECT_EQ(pick, 0);
}

// ---- the pull-down --------------------------------------------------------------------------

TEST_F(MenuTest, PullDownReturnsTheEntryClickedAndZeroForEverythingElse) {
    struct Case {
        const char* name;
        std::string script;
        int pick;
    };
    // The window starts in row 1, so entry n lies in row n. It covers columns 9 to 30, and column
    // 30 takes no clicks. Column 19 of row 0 lies in Lage, which covers 18 to 21.
    const Case cases[] = {
        {"first entry", ClickCell(1, 12), 1},
        {"marked entry", ClickCell(4, 12), 4},
        {"last column of the hover area", ClickCell(5, kLeft + 20), 5},
        {"last window column (kept: outside)", ClickCell(5, kLeft + 21), 0},
        {"separator", ClickCell(2, 12), 0},
        {"disabled entry", ClickCell(3, 12), 0},
        {"below the menu", ClickCell(9, 12), 0},
        {"its own title", ClickCell(0, 11), 0},
        {"pointer to another title, no click", MoveCell(1, 12) + MoveCell(0, 19), 0},
        {"Esc on an entry", MoveCell(1, 12) + "key esc", 0},
    };
    for (const Case& c : cases) {
        OpenElementTitle();
        BuildEntries();
        Script(c.script);
        // No case expects -1, so a call that stores no result cannot pass for a pick of 0.
        int pick = -1;
        ui::ShowPullDown(1, kLeft, kEntries, pick);
        EXPECT_TRUE(Finished()) << c.name;
        EXPECT_EQ(pick, c.pick) << c.name;
        EXPECT_EQ(InputState.buttons, 0) << c.name;
        EXPECT_EQ(ui::WindowStack.level, 1) << c.name;
        EXPECT_TRUE(ui::Look.BevelOn) << c.name;
    }
}

TEST_F(MenuTest, PointerWithinTheTitleSpanKeepsThePullDownOpen) {
    OpenElementTitle();  // Element: columns 9..15, span 9..17
    BuildEntries();
    // Touches both ends of the span; 17 is the last blank before Lage at 18. The wait leaves the
    // pull-down time to react to row 0 before the click.
    Script(MoveCell(0, 9) + MoveCell(0, 17) + "wait 200\n" + ClickCell(1, 12));
    int pick = 0;
    ui::ShowPullDown(1, kLeft, kEntries, pick);
    EXPECT_EQ(pick, 1) << "row 0 over the open title's span does not close it";
}

TEST_F(MenuTest, EntriesMarksAndDisablingAreStoredAsTexts) {
    BuildEntries();
    EXPECT_EQ(MenuEntryTable[3].text, "=Zwei");
    EXPECT_EQ(MenuEntryTable[4].text, "(\x07) Drei");
    // Separators and disabled entries both begin with "=", so the two checks have to tell "======"
    // from "=Zwei".
    EXPECT_TRUE(ui::IsMenuSeparator(MenuEntryTable[2].text));
    EXPECT_FALSE(ui::IsMenuEntryDisabled(MenuEntryTable[2].text));
    EXPECT_TRUE(ui::IsMenuEntryDisabled(MenuEntryTable[3].text));
    ui::SetMenuEntry(6, std::string(40, 'x'));
    EXPECT_EQ(MenuEntryTable[6].text.size(), 35u);
    ui::DisableMenuEntry(2);
    EXPECT_TRUE(ui::IsMenuSeparator(MenuEntryTable[2].text)) << "a disabled separator stays a separator";
}

TEST_F(MenuTest, PullDownIsFramedWithShadowSeparatorLineAndRestoresTheScreen) {
    OpenElementTitle();
    BuildEntries();
    const std::vector<int> before = Pixels(0, 0, 320, 120);
    // The steps are played while ShowPullDown waits for input, so the picture shows the open menu.
    // The click in row 20, column 40 lies outside and closes it.
    Script("wait 10\n" + Shot("open.png") + ClickCell(20, 40));
    int pick = 0;
    ui::ShowPullDown(1, kLeft, kEntries, pick);
    EXPECT_EQ(Pixels(0, 0, 320, 120), before) << "closing restores what lay under menu and shadow";

    const testsupport::Image open = Load("open.png");
    const int black = 15, x1 = kLeft * 8, x2 = (kLeft + kWindowWidth) * 8;
    const int y1 = kCell, y2 = (1 + kEntries) * kCell;
    const int fill = ui::ResolveColour(5).fill;
    for (int y = y1; y <= y2; ++y) {
        EXPECT_EQ(IndexAt(open, x1, y), black) << "left outline, y " << y;
        EXPECT_EQ(IndexAt(open, x2, y), black) << "right outline, y " << y;
    }
    EXPECT_EQ(IndexAt(open, x2 + 3, y1 + kCell + 4), black) << "shadow at the right";
    EXPECT_EQ(IndexAt(open, x1 + 20, y2 + 2), black) << "shadow below";
    // The middle of row 2, y = 28 + 7 = 35. Fill colour two pixels higher shows that a thin line
    // is drawn there.
    const int separatorY = 2 * kCell + kCell / 2;
    for (int x = x1; x <= x2; x += 7) EXPECT_EQ(IndexAt(open, x, separatorY), black) << "separator, x " << x;
    EXPECT_EQ(IndexAt(open, x1 + 40, separatorY - 2), fill);
    // a disabled entry shows in its own colour and without the "="
    const int disabledLine = ui::ResolveColour(6).line, menuLine = ui::ResolveColour(5).line;
    int disabledPixels = 0, menuPixels = 0;
    // Row 3 from y 43 to 55 and columns 10 to 14, which hold the four letters of "Zwei". Expecting
    // no menuLine pixels presumes that colours 5 and 6 have different line colours.
    for (int y = 3 * kCell + 1; y < 4 * kCell; ++y)
        for (int x = (kLeft + 1) * 8; x < (kLeft + 6) * 8; ++x) {
            disabledPixels += IndexAt(open, x, y) == disabledLine;
            menuPixels += IndexAt(open, x, y) == menuLine;
        }
    EXPECT_GT(disabledPixels, 20);
    EXPECT_EQ(menuPixels, 0);
    // "Zwei" starts at the text column: the first cell carries the "Z", not "="
    int firstCell = 0;
    for (int y = 3 * kCell + 1; y < 4 * kCell; ++y)
        for (int x = (kLeft + 1) * 8; x < (kLeft + 2) * 8; ++x) firstCell += IndexAt(open, x, y) == disabledLine;
    EXPECT_GT(firstCell, 12) << "a Z has more ink than a =";
}

TEST_F(MenuTest, OnlyEnabledEntriesAreHighlightedUnderThePointer) {
    OpenElementTitle();
    BuildEntries();
    Script(MoveCell(1, 12) + "wait 10\n" + Shot("entry.png") + MoveCell(2, 12) + "wait 10\n" + Shot("separator.png") +
           MoveCell(3, 12) + "wait 10\n" + Shot("disabled.png") + MoveCell(12, 12) + "wait 10\n" + Shot("none.png") +
           ClickCell(12, 12));
    int pick = 0;
    ui::ShowPullDown(1, kLeft, kEntries, pick);
    const testsupport::Image entry = Load("entry.png"), separator = Load("separator.png"),
                             disabled = Load("disabled.png"), none = Load("none.png");
    // The pointer stands in a different cell in each picture, so equal images also require that
    // screenshots do not contain it.
    EXPECT_EQ(separator.rgb, none.rgb);
    EXPECT_EQ(disabled.rgb, none.rgb);
    // the whole row of entry 1, frame columns included, is inverted; nothing else changes
    const int rowTop = kCell + 1, rowBottom = 2 * kCell;
    for (int y = 0; y < entry.height; ++y)
        for (int x = 0; x < entry.width; ++x) {
            // The band is y 15 to 28 and x 72 to 247. The left outline at 72 is inverted with it,
            // the right one at 248 is not.
            const bool inRow = y >= rowTop && y <= rowBottom && x >= kLeft * 8 && x < (kLeft + kWindowWidth) * 8;
            const int expected = inRow ? 15 - IndexAt(none, x, y) : IndexAt(none, x, y);
            ASSERT_EQ(IndexAt(entry, x, y), expected) << x << "," << y;
        }
}

TEST_F(MenuTest, WindowIsAsWideAsTheLongestStoredTextPlusTwo) {
    // kept: the "=" of a disabled entry counts for the width
    OpenElementTitle();
    ui::SetMenuEntry(1, "Abc");
    ui::SetMenuEntry(2, "Defgh");
    ui::DisableMenuEntry(2);
    Script("wait 10\n" + Shot("narrow.png") + ClickCell(20, 40));
    int pick = 0;
    ui::ShowPullDown(1, kLeft, 2, pick);
    const testsupport::Image narrow = Load("narrow.png");
    // The stored "=Defgh" has 6 characters, so the window has 8 columns and its outline stands at
    // x = 17 * 8 = 136. Without the "=" it would be 128.
    EXPECT_EQ(IndexAt(narrow, (kLeft + 8) * 8, kCell + 7), 15) << "right outline after 6 + 2 columns";
}

TEST_F(MenuTest, CentredPullDownTakesPicksAtItsCentredRows) {
    OpenElementTitle();
    ui::SetMenuEntry(1, "Allgemeines");
    ui::SetMenuEntry(2, "Info-Fenster");
    // 2 rows x 14 columns centred on 34 x 80 cells: top 16, left 33
    Script(ClickCell(17, 36));
    int pick = 0;
    // Row 0 and column 0 ask for centring: (34 - 2) / 2 = 16 and (80 - 14) / 2 = 33, with 12
    // letters plus 2 as width. Entry 1 is in row 16, so a click in row 17 picks entry 2.
    ui::ShowPullDown(0, 0, 2, pick);
    EXPECT_EQ(pick, 2);
}

}  // namespace
