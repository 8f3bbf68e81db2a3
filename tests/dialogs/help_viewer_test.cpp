// Tests of the help viewer: reading a topic's records, paging and scrolling, moving and resizing, the missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/help_viewer.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/png_writer.h"
#include "support/test_support.h"
#include "ui/boxes.h"
#include "ui/draw.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace dialogs {
namespace {

namespace fs = std::filesystem;
using namespace platform::literals;

// Text line k of the test topic: 60 characters that name their line.
std::string Line(int k) {
    std::string text = "Zeile " + std::to_string(k) + " ";
    while (text.size() < 60) text += static_cast<char>('a' + (text.size() + static_cast<std::size_t>(k)) % 26);
    return text;
}

// A help file of records: record 0 "Thema", then records 1.. as Line(k).
std::string HelpFile(int records) {
    std::string file;
    for (int r = 0; r < records; ++r) {
        const std::string text = r == 0 ? "Thema" : Line(r);
        std::string record(61, '\0');
        record[0] = static_cast<char>(text.size());
        record.replace(1, text.size(), text);
        file += record;
    }
    return file;
}

// The viewer's window on VGA's 34 x 80 cells: 11 x 66, centred at row 11, column 7.
constexpr int kTop = 11, kLeft = 7;
std::string Click(int windowRow, int windowColumn) {
    const int x = (windowColumn + kLeft - 1) * 8 + 4, y = (windowRow + kTop - 1) * 14 + 7;
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress\nwait 20\nrelease\nwait 50\n";
}

class HelpViewerTest : public toolkit_test::HomeScreen {
protected:
    void Background() { ui::FillCells(ui::kFillDots, 11, 0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns); }

    // The screen the viewer must show: its window at (top, left) with that
    // size, the title, and the text from line top + 1 on.
    // A window moved or resized is opened again without its shadow, which
    // the scroll bar's drawing turned off.
    testsupport::Image Expected(int top, int left, int height, int width, const std::string& title, int firstLine) {
        Background();
        ui::Look.ShadowOn = title != "Hilfs-Fenster";
        ui::OpenWindow(top, left, height, width, 4, true, false, true, false, true);
        ui::DrawCellText(1, (width - static_cast<int>(title.size())) / 2, title, 2, ui::kStylePlain);
        HelpTopicText topic;
        EXPECT_TRUE(ReadHelpTopic(0, 18, topic));
        DrawHelpLines(topic, firstLine);
        std::string error;
        EXPECT_TRUE(platform::WriteScreenPng(dir.File("expected.png"), error)) << error;
        ui::CloseWindow();
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File("expected.png"), image));
        return image;
    }

    // Runs the viewer on topic (0, 18) with the input, a screenshot after it, then Esc.
    testsupport::Image Shown(const std::string& input) {
        Script("wait 50\n" + input + "wait 100\nscreenshot " + dir.File("shown.png") + "\nwait 50\nkey esc\n");
        ShowHelp(0, 18);
        EXPECT_TRUE(Finished());
        testsupport::Image image;
        EXPECT_TRUE(testsupport::LoadPng(dir.File("shown.png"), image));
        return image;
    }
};

TEST_F(HelpViewerTest, ReadsTheTitleAndTheTopicsLinesAndNothingBeyondTheFile) {
    testsupport::WriteFile(home + "/MERODA.HLP", HelpFile(5));
    HelpTopicText topic;
    ASSERT_TRUE(ReadHelpTopic(0, 18, topic));
    EXPECT_EQ(topic.title, "Thema");
    EXPECT_EQ(topic.count, 18);
    EXPECT_EQ(topic.lines[4], Line(4));
    EXPECT_EQ(topic.lines[5], "") << "the file ends after record 4";
    ASSERT_TRUE(ReadHelpTopic(2, 2, topic));
    EXPECT_EQ(topic.title, Line(2));
    EXPECT_EQ(topic.lines[1], Line(3));
    EXPECT_EQ(topic.lines[2], "") << "a topic of two records has one line";
    ASSERT_TRUE(ReadHelpTopic(0, 500, topic));
    EXPECT_EQ(topic.count, 101) << "a topic holds at most the buffer's 100 lines";
    EXPECT_FALSE(ReadHelpTopic(5, 3, topic)) << "not even the title is there";
    EXPECT_FALSE(ReadHelpTopic(-1, 3, topic));
    // a length byte beyond 60 is taken as 60
    std::string file = HelpFile(2);
    file[61] = static_cast<char>(200);
    testsupport::WriteFile(home + "/MERODA.HLP", file);
    ASSERT_TRUE(ReadHelpTopic(0, 2, topic));
    EXPECT_EQ(topic.lines[1].size(), 60u);
}

TEST_F(HelpViewerTest, PagesAndScrollsWithKeysAndTheScrollBarArrows) {
    testsupport::WriteFile(home + "/MERODA.HLP", HelpFile(18));
    struct Case {
        const char* what;
        std::string input;
        int firstLine;  // lines scrolled away
    };
    const Case cases[] = {
        {"the first 8 lines at the start", "", 0},
        {"PgDn shows lines 9 to 16", "key pgdn\n", 8},
        {"PgDn twice stops at the last page", "key pgdn\nwait 50\nkey pgdn\n", 8},
        {"PgUp goes back to the start", "key pgdn\nwait 50\nkey pgup\n", 0},
        {"three times Down", "key down\nkey down\nkey down\n", 3},
        {"Up at the top changes nothing", "key up\n", 0},
        {"Down stops once the last line shows",
         "key down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey down\n",
         9},
        {"the lower arrow pages on", Click(10, 65), 8},
        {"the left cell of the lower arrow too", Click(10, 64), 8},
        {"the upper arrow pages back", "key pgdn\nwait 50\n" + Click(2, 65), 0},
        {"a click in the text changes nothing", Click(5, 20), 0},
        {"the wheel rolls a line a notch", "wheel down 2\n", 2},
        {"and back, not above the first line", "wheel down 2\nwait 50\nwheel up 5\n", 0},
        {"not beyond the last line", "wheel down 30\n", 9},
    };
    for (const Case& c : cases) {
        const testsupport::Image shown = Shown(c.input);
        const testsupport::Image expected = Expected(kTop, kLeft, 11, 66, "Thema", c.firstLine);
        EXPECT_TRUE(shown.rgb == expected.rgb) << c.what;
    }
}

TEST_F(HelpViewerTest, MovingAndResizingRedrawTheTextAndTitleTheWindowHilfsFenster) {
    testsupport::WriteFile(home + "/MERODA.HLP", HelpFile(18));
    // the move bar from window cell (1, 30) five rows up and four columns left
    const std::string move = "drag " + std::to_string((kLeft + 29) * 8 + 4) + " " + std::to_string(kTop * 14 + 7) +
                             " " + std::to_string((kLeft + 25) * 8 + 4) + " " + std::to_string((kTop - 5) * 14 + 7) +
                             "\nwait 100\n";
    EXPECT_TRUE(Shown(move).rgb == Expected(kTop - 5, kLeft - 4, 11, 66, "Hilfs-Fenster", 0).rgb) << "moved";
    // the lower right corner to screen cell (18, 50): 7 rows by 43 columns, lines cut to 38 characters
    const std::string resize = "drag " + std::to_string((kLeft + 65) * 8 + 4) + " " +
                               std::to_string((kTop + 10) * 14 + 7) + " " + std::to_string(50 * 8 + 4) + " " +
                               std::to_string(18 * 14 + 7) + "\nwait 100\n";
    EXPECT_TRUE(Shown(resize).rgb == Expected(kTop, kLeft, 7, 43, "Hilfs-Fenster", 0).rgb) << "resized";
    // a window resized smaller pages by its own height: 7 rows show 4 lines
    EXPECT_TRUE(Shown(resize + "key pgdn\n").rgb == Expected(kTop, kLeft, 7, 43, "Hilfs-Fenster", 4).rgb) << "paged";
}

TEST_F(HelpViewerTest, TheCloseBoxEndsTheViewerAndTheScreenIsAsBefore) {
    testsupport::WriteFile(home + "/MERODA.HLP", HelpFile(18));
    Background();
    std::string error;
    ASSERT_TRUE(platform::WriteScreenPng(dir.File("before.png"), error));
    Script("wait 50\nkey pgdn\nwait 50\n" + Click(1, 2));
    ShowHelp(0, 18);
    EXPECT_TRUE(Finished()) << "the close box ended it";
    ASSERT_TRUE(platform::WriteScreenPng(dir.File("after.png"), error));
    testsupport::Image before, after;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("before.png"), before));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("after.png"), after));
    EXPECT_TRUE(before.rgb == after.rgb);
    EXPECT_EQ(ui::InputState.buttons, 0);
    EXPECT_EQ(ui::InputState.keyCode, 0);
}

TEST_F(HelpViewerTest, WithoutTheHelpFileAWarningSaysSoAndNoWindowOpens) {
    ui::WarningText.clear();
    Script("wait 100\nscreenshot " + dir.File("warning.png") + "\nwait 50\nkey enter\n");
    ShowHelp(0, 18);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(
        ui::WarningText,
        "Die Datei(en) mit den Hilfs-\\texten sind nicht vorhanden!\\Bitte überprüfen Sie die\\Installation des Programmes!"_cp);
    testsupport::Image warning;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("warning.png"), warning));
    // the warning box, 9 x 50 centred: its top edge at row 12, from column 15
    EXPECT_EQ(warning.At(300, 12 * 14), 0x000000u);
    EXPECT_EQ(ui::WindowStack.level, 1);
}

}  // namespace
}  // namespace dialogs
