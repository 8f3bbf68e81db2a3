// "Öffnen" and "Überlagern" in the real program: by name, by clicks, by drive and directory, a file that is no drawing.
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

std::string PrintList(const TempDir& dir) { return ReadFile(dir.File("home/TALPORT.LST")); }

// Pixels of the drawing area that differ between two screenshots.
int DrawingAreaDifference(const testsupport::Image& a, const testsupport::Image& b) {
    int n = 0;
    for (int y = 60; y < 440; y += 2)
        for (int x = 120; x < 600; x += 2) n += a.At(x, y) != b.At(x, y);
    return n;
}

testsupport::Image Shot(const TempDir& dir) {
    testsupport::Image image;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("shot.png"), image));
    return image;
}

TEST(FileCommandsOpenSession, CtrlOOpensTheDrawingTypedAndCtrlSWritesItBack) {
    TempDir empty, dir;
    ASSERT_EQ(RunSession(empty, "wait 100\n").exitCode, 0);
    auto run = RunSession(dir,
                          "wait 100\nkey ctrl+o\nwait 100\ntype sample\nkey alt+o\nwait 300\nkey ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintList(dir), "C:\\SAMPLE.DRW\r\n") << "^S saved it under the name chosen";
    EXPECT_GT(DrawingAreaDifference(Shot(dir), Shot(empty)), 1000) << "the drawing is shown";
}

TEST(FileCommandsOpenSession, TheMenuEntryAndTwoClicksOnTheFile) {
    TempDir dir;
    // "Öffnen" is entry 2; SAMPLE.DRW is the first entry of C:\.
    auto run = RunSession(dir, "wait 100\n" + FileMenu(2) + ListEntry(0) + ListEntry(0) + "key ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintList(dir), "C:\\SAMPLE.DRW\r\n");
}

TEST(FileCommandsOpenSession, ADrawingOnAnotherDriveInASubDirectory) {
    TempDir dir;
    ASSERT_EQ(RunSession(dir, "wait 100\n").exitCode, 0);  // a first run fills the home
    fs::create_directories(dir.File("PLANS"));
    fs::copy_file(dir.File("home/SAMPLE.DRW"), dir.File("PLANS/HAUS.DRW"));
    const auto size = fs::file_size(dir.File("PLANS/HAUS.DRW"));
    // D: is the directory the program was started in: HOME\ and PLANS\ lie
    // there; a click opens PLANS\, whose list is "..\" and HAUS.DRW.
    auto run = RunSession(dir, "wait 100\nkey ctrl+o\nwait 100\n" + DriveButton(4) + ListEntry(1) + ListEntry(1) +
                                   ListEntry(1) + "key ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintList(dir), "D:\\PLANS\\HAUS.DRW\r\n");
    EXPECT_EQ(fs::file_size(dir.File("PLANS/HAUS.DRW")), size) << "written back where it came from";
}

TEST(FileCommandsOpenSession, AFileThatIsNoDrawingWarnsAndCtrlSCannotOverwriteIt) {
    TempDir dir;
    fs::create_directories(dir.File("home"));
    const std::string notes(500, 'n');
    testsupport::WriteFile(dir.File("home/NOTES.DRW"), notes);
    auto run = RunSession(dir,
                          "wait 100\nkey ctrl+o\nwait 100\ntype notes\nkey alt+o\nwait 300\n"
                          "screenshot " +
                              dir.File("warning.png") + "\nkey enter\nwait 100\nkey ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(dir.File("home/NOTES.DRW")), notes);
    EXPECT_EQ(fs::file_size(dir.File("home/NONAME.DRW")), kEmptyDrawing) << "^S wrote the unnamed, empty drawing";
    EXPECT_EQ(PrintList(dir), "C:\\NONAME.DRW\r\n");
    testsupport::Image warning;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("warning.png"), warning));
    EXPECT_EQ(warning.At(320, 12 * 14), 0x000000u) << "the warning box's top edge (9 x 50 centred)";
}

TEST(FileCommandsOpenSession, OverlayAddsToTheDrawingWithoutAQuestion) {
    TempDir dir;
    // A changed drawing; "Überlagern" (entry 3) asks nothing and adds SAMPLE.DRW.
    auto run = RunSession(dir, "wait 100\n" + DrawRectangle() + FileMenu(3) +
                                   "type sample\nkey alt+o\nwait 300\n"
                                   "key ctrl+s\nwait 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintList(dir), "C:\\NONAME.DRW\r\n") << "the name stays";
    EXPECT_GT(fs::file_size(dir.File("home/NONAME.DRW")), fs::file_size(dir.File("home/SAMPLE.DRW")))
        << "the rectangle and the overlaid drawing";
}

}  // namespace
