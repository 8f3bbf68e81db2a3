// Sessions of the real program over several starts: the preferences, the print hand-off, the last-session reload, the session's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_commands_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace file_session;
using testsupport::Image;
using testsupport::ReadFile;
using testsupport::RunSession;
using testsupport::TempDir;

// "Optionen" (column 55) entry 7, "Präferenzen sichern".
const std::string kSavePreferences = ClickCell(0, 56) + ClickCell(7, 58);

std::string Home(const TempDir& dir, const std::string& name) { return ReadFile(dir.File("home/" + name)); }

Image Shot(const TempDir& dir, const std::string& name) {
    Image image;
    EXPECT_TRUE(testsupport::LoadPng(dir.File(name), image)) << name;
    return image;
}

// The last-session question: 12 x 49 cells centred on VGA's 34 x 80, so
// its frame's top edge is row 11 (y 154) from column 15 on.
bool QuestionShown(const Image& shot) {
    return shot.At(320, 11 * 14) == 0x000000u && shot.At(320, 11 * 14 + 3) != 0xFFFFFFu;
}

// Saves a rectangle as A.DRW, another as B.DRW, opens A.DRW again and saves
// it with a second rectangle: the list names each drawing once, A first.
std::string SaveABAndAAgain() {
    return "wait 100\n" + DrawRectangle() + "key ctrl+a\nwait 100\ntype a\nkey alt+o\nwait 300\n" +
           "key ctrl+n\nwait 200\n" + DrawRectangle() + "key ctrl+a\nwait 100\ntype b\nkey alt+o\nwait 300\n" +
           "key ctrl+o\nwait 200\ntype a\nkey alt+o\nwait 300\n" + DrawRectangle(420) + "key ctrl+s\nwait 200\n";
}

TEST(SessionFilesSession, PrintingHandsOverTheListAndTheNextStartOffersTheDrawingSavedLast) {
    TempDir dir;
    auto first = RunSession(dir, SaveABAndAAgain() + FileMenu(10) + "wait 5000\nkey ctrl+s\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "C:\\A.DRW\r\nC:\\B.DRW\r\n");
    EXPECT_EQ(Home(dir, "TALPORT.BAT"), "ZUB MERODA\r\nMERODA\r\n");
    EXPECT_EQ(fs::file_size(dir.File("home/A.DRW")), kOneRectangle + 3 + 18);
    EXPECT_FALSE(fs::exists(dir.File("home/NONAME.DRW"))) << "the program ended at the pick, before the ^S after it";

    // The next start asks about B.DRW; " Laden " (Enter) opens it and names
    // the drawing after it, so ^S writes B.DRW and the new list names it.
    auto second = RunSession(dir, "wait 300\nscreenshot " + dir.File("question.png") +
                                      "\nkey enter\nwait 300\nkey ctrl+s\nwait 200\n");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_TRUE(QuestionShown(Shot(dir, "question.png")));
    EXPECT_FALSE(QuestionShown(Shot(dir, "shot.png")));
    EXPECT_EQ(Home(dir, "TALPORT.BAT"), "") << "the batch is emptied at the start";
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "C:\\B.DRW\r\n") << "the list begins anew, then the save adds B.DRW";
    EXPECT_EQ(fs::file_size(dir.File("home/B.DRW")), kOneRectangle);
    EXPECT_FALSE(fs::exists(dir.File("home/NONAME.DRW")));

    // "Sitzung beenden" empties both, and the next start asks nothing.
    auto third = RunSession(dir, "wait 300\nkey esc\nwait 200\n" + FileMenu(11));
    ASSERT_EQ(third.exitCode, 0) << third.out;
    EXPECT_EQ(Home(dir, "TALPORT.BAT"), "");
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "");
    auto fourth = RunSession(dir, "wait 300\n");
    ASSERT_EQ(fourth.exitCode, 0) << fourth.out;
    EXPECT_FALSE(QuestionShown(Shot(dir, "shot.png")));
}

TEST(SessionFilesSession, NeueDateiLeavesTheDrawingUnnamedAndCtrlQKeepsBothFiles) {
    TempDir dir;
    ASSERT_EQ(RunSession(dir, SaveABAndAAgain() + "key ctrl+q\nwait 200\nkey enter\n").exitCode, 0);
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "C:\\A.DRW\r\nC:\\B.DRW\r\n") << "^Q leaves the list as it was";
    // Esc answers " Neue Datei ": nothing is loaded, so ^S writes NONAME.DRW.
    auto run = RunSession(dir, "wait 300\nscreenshot " + dir.File("question.png") +
                                   "\nkey esc\nwait 300\nkey ctrl+s\nwait 200\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(QuestionShown(Shot(dir, "question.png")));
    EXPECT_EQ(fs::file_size(dir.File("home/NONAME.DRW")), kEmptyDrawing);
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "C:\\NONAME.DRW\r\n");
}

TEST(SessionFilesSession, AListThisProgramDidNotWriteAsksNothingAndIsMadeAnew) {
    struct Case {
        const char* what;
        std::string list;
    };
    const Case cases[] = {
        {"a line of 81 characters", "C:\\" + std::string(74, 'A') + ".DRW\r\n"},
        {"no final CR LF", "C:\\SAMPLE.DRW"},
        {"a bare LF", "C:\\SAMPLE.DRW\n"},
        {"a binary byte", "C:\\SAM\x01PLE.DRW\r\n"},
        {"a path leaving the drive", "C:\\..\\SAMPLE.DRW\r\n"},
        {"a path without its drive", "SAMPLE.DRW\r\n"},
        {"a file that is not there", "C:\\FEHLT.DRW\r\n"},
        {"an empty last line", "C:\\SAMPLE.DRW\r\n\r\n"},
        {"a directory", "C:\\PLAENE\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directories(dir.File("home/PLAENE"));
        testsupport::WriteFile(dir.File("home/TALPORT.LST"), c.list);
        auto run = RunSession(dir, "wait 300\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << run.out;
        EXPECT_FALSE(QuestionShown(Shot(dir, "shot.png"))) << c.what;
        EXPECT_EQ(Home(dir, "TALPORT.LST"), "") << c.what;
    }
    // the well-formed list of the same file asks
    TempDir dir;
    fs::create_directories(dir.File("home"));
    testsupport::WriteFile(dir.File("home/TALPORT.LST"), "C:\\A.DRW\r\nC:\\SAMPLE.DRW\r\n");
    ASSERT_EQ(RunSession(dir, "wait 300\n").exitCode, 0);
    EXPECT_TRUE(QuestionShown(Shot(dir, "shot.png")));
}

TEST(SessionFilesSession, PreferencesSavedWithChangedSettingsComeBackOnTheNextStart) {
    TempDir dir;
    // ^F grid on, ^D dimensions on, " 10% " (row 20, column 2), the
    // rectangle tool, "Linien" entry 3 (dash-dot) and entry 10 (0,8 mm).
    const std::string change = "wait 100\nkey ctrl+f\nwait 100\nkey ctrl+d\nwait 100\n" + ClickCell(20, 2) +
                               ClickCell(10, 3) + ClickCell(0, 48) + ClickCell(3, 50) + ClickCell(0, 48) +
                               ClickCell(10, 50);
    auto first = RunSession(dir, change + kSavePreferences + "move 300 300\nwait 100\nscreenshot " +
                                     dir.File("before.png") + "\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const std::string saved = Home(dir, "MERODA.INF");
    ASSERT_EQ(saved.size(), 649u);
    EXPECT_EQ(saved[492], 1) << "grid";
    EXPECT_EQ(saved[648], 1) << "dimensions";
    EXPECT_EQ(saved[506], 5) << "zoom level";
    EXPECT_EQ(saved[489], 9) << "the tool in use when saved";
    EXPECT_EQ(saved[614], 2) << "line style";
    EXPECT_EQ(saved[615], 2) << "line width";

    // The next start has everything back but the tool (every start begins
    // with the pointer): with the rectangle tool picked again it shows the
    // same screen and writes the same record.
    auto second = RunSession(dir, "wait 100\n" + ClickCell(10, 3) + kSavePreferences + "move 300 300\nwait 100\n");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(Home(dir, "MERODA.INF"), saved);
    const Image before = Shot(dir, "before.png"), after = Shot(dir, "shot.png");
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    EXPECT_TRUE(before.rgb == after.rgb) << "the restored screen differs from the saved one";
}

TEST(SessionFilesSession, AStartWithoutPreferencesSavesTheDefaultsAndAMissingBatchStaysMissing) {
    TempDir dir;
    auto run = RunSession(dir, "wait 100\n" + kSavePreferences + "wait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string saved = Home(dir, "MERODA.INF");
    ASSERT_EQ(saved.size(), 649u);
    EXPECT_EQ(saved.substr(0, 11), "\x0aNONAME.DRW");
    EXPECT_EQ(saved.substr(81, 6), "\x05*.DRW");
    EXPECT_EQ(saved.substr(515, 9), "\010DRAW.PAT");
    EXPECT_EQ(saved.substr(489, 3), "\x0b\x01\x01") << "tool, tool box, rulers";
    EXPECT_EQ(saved.substr(506, 4), std::string("\x03\x01\xf4\x01", 4)) << "zoom 3, centimetres, grid step 500";
    EXPECT_FALSE(fs::exists(dir.File("home/TALPORT.BAT")));
    EXPECT_EQ(Home(dir, "TALPORT.LST"), "") << "the list is created at every start";
}

}  // namespace
