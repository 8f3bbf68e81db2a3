// The window and its X server: full screen and back with and without a window manager, a lost display.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "scripts/window_session.h"
#include "support/test_support.h"

namespace {

using namespace windowtest;
namespace fs = std::filesystem;
using testsupport::Image;
using testsupport::TempDir;

constexpr int kPictureW = 1280, kPictureH = 960;  // the 640 x 480 picture at 2x

// The picture's device pixels that differ between two places on two screens
// (the pointer's cell and the clock's row left out).
int DifferingPixels(const Image& a, int ax, int ay, const Image& b, int bx, int by) {
    int differing = 0;
    for (int dy = 0; dy < 480; ++dy) {
        if (dy < 28) continue;  // the clock of the status row may have turned
        for (int dx = 0; dx < 640; ++dx) {
            const int x1 = ax + 2 * dx, y1 = ay + 2 * dy, x2 = bx + 2 * dx, y2 = by + 2 * dy;
            if (x1 >= a.width || y1 >= a.height || x2 >= b.width || y2 >= b.height) continue;
            if (a.At(x1, y1) != b.At(x2, y2)) ++differing;
        }
    }
    return differing;
}

bool RowsBlack(const Image& s, int y1, int y2) {
    for (int y = y1; y < y2; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) != 0) return false;
    return true;
}

// MERODA_TEST_SCREENS=DIR keeps the full screen's XWD image there, to be looked at.
void KeepScreen(const Xvfb& x11, const std::string& name) {
    const char* keep = std::getenv("MERODA_TEST_SCREENS");
    if (keep == nullptr) return;
    const std::string wm = x11.windowManager > 0 ? "-openbox" : "";
    std::error_code ec;
    fs::copy_file(x11.fbdir + "/Xvfb_screen0", std::string(keep) + "/full-" + name + wm + ".xwd",
                  fs::copy_options::overwrite_existing, ec);
}

// The program in full screen: the whole picture centred on the 1280 x 1024
// screen, black bars above and below, the same pixels as in the window, and a
// click lands on the device pixel under it.
void CheckFullScreenAndBack(const Xvfb& x11, const TempDir& dir, const char* key) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Image windowed;
    ASSERT_TRUE(x11.Screen(windowed));
    Program before = program;
    before.pid = -1;  // a copy of the place only
    ASSERT_EQ(x11.Xdo(std::string("key ") + key), 0);
    ASSERT_TRUE(ScreenShows(x11, [&](const Image&) {
        return program.Geometry(x11) && program.width == kScreenW && program.height == kScreenH;
    })) << "the window covers the screen";
    EXPECT_EQ(program.x, 0);
    EXPECT_EQ(program.y, 0);
    // the picture as it is placed inside the full screen
    Program picture = program;
    picture.pid = -1;
    picture.y = (kScreenH - kPictureH) / 2;
    picture.height = kPictureH;
    const Placement at{picture};
    // the picture settles there: the tool mark in its place, black bars above and below
    EXPECT_TRUE(ScreenShows(
        x11,
        [&](const Image& s) {
            return ToolMarked(s, at, 20, 178) && RowsBlack(s, 0, picture.y) &&
                   RowsBlack(s, picture.y + kPictureH, kScreenH);
        },
        3000))
        << "the pointer tool's mark and the bars";
    Image full;
    ASSERT_TRUE(x11.Screen(full));
    KeepScreen(x11, key);
    // the menu bar (device rows 0..13): its grey ground across the screen
    int menuGround = 0;
    for (int x = 0; x < kScreenW; ++x) menuGround += full.At(x, picture.y + 2 * 2) != 0 ? 1 : 0;
    EXPECT_GT(menuGround, kScreenW * 9 / 10) << "the menu bar";
    for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{638, 1}, std::pair{1, 478}, std::pair{638, 478}}) {
        if (before.x + 2 * dx >= kScreenW || before.y + 2 * dy >= kScreenH) continue;  // off the screen in the window
        EXPECT_EQ(full.At(2 * dx, picture.y + 2 * dy), windowed.At(before.x + 2 * dx, before.y + 2 * dy))
            << "corner " << dx << ", " << dy;
    }
    EXPECT_LT(DifferingPixels(full, 0, picture.y, windowed, before.x, before.y), 400) << "the same picture";
    // a click on the rectangle tool in full screen
    ASSERT_EQ(x11.Xdo("mousemove " + at.At(20, 150) + " click 1"), 0);
    EXPECT_TRUE(ScreenShows(x11, [&](const Image& s) { return ToolMarked(s, at, 20, 150); })) << "the click's tool";
    // and back
    ASSERT_EQ(x11.Xdo(std::string("key ") + key), 0);
    EXPECT_TRUE(ScreenShows(x11, [&](const Image&) {
        return program.Geometry(x11) && program.width == before.width && program.height == before.height &&
               program.x == before.x && program.y == before.y;
    })) << "the window where it was";
    EXPECT_TRUE(ScreenShows(x11, [&](const Image& s) { return ToolMarked(s, Placement{program}, 20, 150); }));
}

class WindowScreen : public WindowSession {};

TEST_F(WindowScreen, FullScreenAndBackWithoutAWindowManager) {
    for (const char* key : {"F11", "alt+Return"}) {
        SCOPED_TRACE(key);
        TempDir run;
        CheckFullScreenAndBack(x11, run, key);
    }
}

TEST_F(WindowScreen, FullScreenAndBackUnderAWindowManager) {
    if (!x11.StartWindowManager()) GTEST_SKIP() << "openbox cannot run here";
    for (const char* key : {"F11", "alt+Return"}) {
        SCOPED_TRACE(key);
        TempDir run;
        CheckFullScreenAndBack(x11, run, key);
    }
}

// A lost display is an ending from outside: the modified drawing is written
// as the recovery file first.
TEST_F(WindowScreen, AKilledXServerLeavesTheRecoveryFileOfAModifiedDrawing) {
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "modified" : "unmodified");
        Xvfb server;
        TempDir run;
        ASSERT_TRUE(server.Start(run));
        Program program;
        ASSERT_TRUE(program.Start(server, run));
        if (modify) {
            ASSERT_EQ(server.Xdo(DragRectangle(Placement{program})), 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // the server ends at once and takes its connections with it (SIGTERM,
        // so it also takes its lock file and socket: no stale display left)
        kill(server.pid, SIGTERM);
        server.Stop();
        EXPECT_NE(program.WaitForEnd(3000), -1) << "the program ended";
        const std::string autosave = run.File("home/AUTOSAVE.DRW");
        ASSERT_EQ(fs::exists(autosave), modify) << testsupport::ReadFile(run.File("out.txt"));
        if (modify) {
            EXPECT_EQ(testsupport::ReadFile(autosave).size(), 294u + 3u + 3u + 18u) << "one rectangle";
        }
        EXPECT_FALSE(fs::exists(run.File("home/MERODA$$.TMP")));
    }
}

}  // namespace
