// The real program in a window under Xvfb: ending from outside, clicks without delay, the wheel, sharp pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "scripts/window_session.h"
#include "support/test_support.h"

namespace {

using namespace windowtest;
namespace fs = std::filesystem;
using testsupport::Image;
using testsupport::TempDir;
using Clock = std::chrono::steady_clock;

// ---- ending from outside ------------------------------------------------------------------------

TEST_F(WindowSession, ASignalEndsTheProgramAtOnceAndAModifiedDrawingIsWrittenFirst) {
    // Only the modify flag decides what is expected: each signal must end the program with status
    // 0 within a second, and AUTOSAVE.DRW exists afterwards exactly when a rectangle was drawn
    // before it.
    struct Case {
        const char* what;
        int signal;
        bool modify;
    };
    const Case cases[] = {
        {"SIGTERM, modified", SIGTERM, true},
        {"SIGTERM, unmodified", SIGTERM, false},
        {"SIGHUP, modified", SIGHUP, true},
        {"SIGINT, unmodified", SIGINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir run;
        Program program;
        ASSERT_TRUE(program.Start(x11, run));
        if (c.modify) {
            ASSERT_EQ(x11.Xdo(DragRectangle(Placement{program})), 0);
        }
        // The drag's events travel through the X server, so the program gets time to take them in
        // before the signal. The clock starts after this pause and measures the ending alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto sent = Clock::now();
        kill(program.pid, c.signal);
        EXPECT_EQ(program.WaitForEnd(1000), 0) << testsupport::ReadFile(run.File("out.txt"));
        EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(1000));
        const std::string autosave = run.File("home/AUTOSAVE.DRW");
        ASSERT_EQ(fs::exists(autosave), c.modify);
        if (!c.modify) continue;
        // The file is the drawing: one rectangle record, and it loads and saves back to the same bytes.
        const std::string bytes = testsupport::ReadFile(autosave);
        ASSERT_GT(bytes.size(), 294u + 3u);
        // 318 bytes in all: 294 + 3 stand before the first record, 3 lead the record and 18 are
        // its body. The drag test below uses the same figures to find the corners.
        EXPECT_EQ(bytes.size(), 294u + 3u + 3u + 18u);  // layer marker, a rectangle's record
        TempDir again;
        fs::create_directories(again.File("home"));
        // Ctrl+S in the headless run writes the autosave back in place, so the comparison needs
        // the bytes read before this run. Its own home directory keeps the second run's files
        // apart from those of the first.
        auto load = testsupport::RunMeroda({"--headless", "--home", again.File("home"), "--open", autosave, "--script",
                                            testsupport::WriteScript(again, "wait 300\nkey ctrl+s\nwait 300\n")});
        EXPECT_EQ(load.exitCode, 0) << load.out;
        EXPECT_EQ(testsupport::ReadFile(autosave), bytes);
        EXPECT_FALSE(fs::exists(run.File("home/MERODA$$.TMP")));
    }
}

// The window's close button as a window manager sends it (WM_DELETE_WINDOW),
// through the X library from python3's ctypes; false when that cannot run.
bool CloseButton(const Xvfb& x11, const TempDir& dir) {
    if (!OnPath("python3")) return false;
    const std::string script = dir.File("close.py");
    // ctypes takes a function's result for an int unless told otherwise, which would cut the
    // display pointer on a 64-bit system; hence the restype and argtypes lines. The union is
    // padded to 24 longs because that is the size of Xlib's own event union, larger than this one
    // message.
    testsupport::WriteFile(script, R"(import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", Message), ("pad", ctypes.c_long * 24)]
e = Event()
e.xclient.type = 33
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
)");
    const std::string window = x11.XdoOut("search --onlyvisible --name MERODA");
    // XOpenDisplay(None) takes the display from the environment, so Env() stands in front of the
    // command. Of several windows found, one per line, the first is used. XFlush matters because
    // the script ends right after sending, and the event could otherwise still sit in the client's
    // buffer.
    return std::system(
               (x11.Env() + "python3 " + script + " " + window.substr(0, window.find('\n')) + " >/dev/null 2>&1")
                   .c_str()) == 0;
}

TEST_F(WindowSession, TheCloseButtonAsksAsCtrlQDoesAndEscKeepsTheDrawing) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    ASSERT_EQ(x11.Xdo(DragRectangle(Placement{program})), 0);
    if (!CloseButton(x11, dir)) GTEST_SKIP() << "no python3 with the X library to press the close button";
    // WaitForEnd gives -1 while the program still runs: here the question holds it, and after
    // Escape it simply carries on. The rectangle has to be drawn first, since the question is
    // about unsaved changes.
    EXPECT_EQ(program.WaitForEnd(500), -1) << "the unsaved-changes question is open";
    ASSERT_EQ(x11.Xdo("key Escape"), 0);  // " Abbruch   "
    EXPECT_EQ(program.WaitForEnd(500), -1) << "the quit was abandoned";
    EXPECT_FALSE(fs::exists(dir.File("home/AUTOSAVE.DRW")));
    // the drawing is still there: SIGTERM writes it
    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.WaitForEnd(1000), 0);
    EXPECT_EQ(testsupport::ReadFile(dir.File("home/AUTOSAVE.DRW")).size(), 294u + 3u + 3u + 18u);
}

// ---- input --------------------------------------------------------------------------------------

TEST_F(WindowSession, AClickWithNoDelayIsNeverLost) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    const Placement at{program};
    int lost = 0;
    for (int i = 0; i < 20; ++i) {
        // The two tools take turns so that each click has to move the mark. With one tool clicked
        // repeatedly, the mark would already be there and a lost click would go unseen.
        const bool line = i % 2 == 0;
        const int tx = line ? kLineToolX : 20, ty = line ? kLineToolY : kRectangleToolY;
        ASSERT_EQ(x11.Xdo("mousemove " + at.At(tx, ty) + " click 1"), 0);
        if (!ScreenShows(x11, [&](const Image& s) { return ToolMarked(s, at, tx, ty); })) ++lost;
    }
    EXPECT_EQ(lost, 0) << "clicks lost of 20";
}

// A press held still before the drag: the band starts where the button went
// down, however long the program had been idle before the press.
TEST_F(WindowSession, ADragHeldStillFirstStartsAtThePressAfterAnIdleProgram) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    const Placement at{program};
    ASSERT_EQ(x11.Xdo("mousemove " + at.At(20, kRectangleToolY) + " click 1 sleep 0.3"), 0);
    struct Corner {
        int left, top;
    };
    // Each drag goes 80 right and 60 down in two steps, after 0.8 s of idleness and 0.4 s of
    // holding still. A band that began only at the first movement would span 40 by 20.
    for (const Corner c : {Corner{200, 150}, Corner{350, 150}, Corner{200, 300}}) {
        const int left = c.left, top = c.top;
        ASSERT_EQ(x11.Xdo("sleep 0.8 mousemove " + at.At(left, top) + " mousedown 1 sleep 0.4 mousemove " +
                          at.At(left + 40, top + 40) + " sleep 0.1 mousemove " + at.At(left + 80, top + 60) +
                          " sleep 0.1 mouseup 1"),
                  0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(program.pid, SIGTERM);
    ASSERT_EQ(program.WaitForEnd(1000), 0);
    const std::string bytes = testsupport::ReadFile(dir.File("home/AUTOSAVE.DRW"));
    // Reads a little-endian 16-bit value. The casts to uint8_t are needed because char may be
    // signed: a byte of 0x90 would otherwise spread its sign bits over the whole result.
    auto u16 = [&](std::size_t at16) {
        return static_cast<uint8_t>(bytes[at16]) | static_cast<uint8_t>(bytes[at16 + 1]) << 8;
    };
    // Three rectangles give 297 + 3 * 21 = 360 bytes. Their bodies start at 300, 321 and 342, each
    // behind the 3 leading bytes of its record, and the last ends at 360.
    constexpr std::size_t kFirstBody = 294 + 3 + 3, kRecord = 3 + 18;
    ASSERT_EQ(bytes.size(), kFirstBody - 3 + 3 * kRecord);
    // A body begins with left, top, right and bottom, two bytes each. The first rectangle is the
    // measure for the other two, so no conversion from pixels to the drawing's units is needed; a
    // width above 0 keeps three empty ones from agreeing.
    const int width = u16(kFirstBody + 4) - u16(kFirstBody), height = u16(kFirstBody + 6) - u16(kFirstBody + 2);
    EXPECT_GT(width, 0);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i + 1));
        const std::size_t body = kFirstBody + i * kRecord;
        EXPECT_EQ(u16(body + 4) - u16(body), width);
        EXPECT_EQ(u16(body + 6) - u16(body + 2), height);
    }
}

TEST_F(WindowSession, TheWheelScrollsTheDrawingWindow) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    const Placement at{program};
    // the vertical bar's thumb (column 77 of 80, cyan) starts right under the up arrow
    const int k = at.k();
    auto thumbTop = [&](const Image& s) {
        // Row 200 lends the colour to look for, so it has to lie on the thumb both before and
        // after the scroll. The result counts in picture pixels; k and the window's origin turn
        // them into screen pixels.
        const uint32_t thumb = s.At(program.x + 620 * k, program.y + 200 * k);
        for (int y = 40; y < 460; ++y)
            if (s.At(program.x + 620 * k, program.y + y * k) == thumb) return y;
        return -1;
    };
    Image before;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(x11.Screen(before));
    const int top = thumbTop(before);
    ASSERT_GT(top, 0);
    // X reports the wheel as mouse buttons, and button 5 is one step down, so the thumb has to
    // move down too.
    ASSERT_EQ(x11.Xdo("mousemove " + at.At(300, 250) + " click 5"), 0);
    EXPECT_TRUE(ScreenShows(x11, [&](const Image& s) { return thumbTop(s) > top + 5; }));
}

// ---- the picture --------------------------------------------------------------------------------

// Colours in the window's picture.
std::size_t ColoursIn(const Image& s, const Program& p) {
    std::set<uint32_t> colours;
    for (int y = p.y; y < p.y + p.height; ++y)
        for (int x = p.x; x < p.x + p.width; ++x) colours.insert(s.At(x, y));
    return colours.size();
}

// Along the row through the middle of the menu bar's bottom edge and the
// tool box's outline: the widest run of blended pixels between two runs of
// pure colours. A sharp picture has at most one.
int WidestBlend(const Image& s, int x0, int x1, int y, const std::set<uint32_t>& pure) {
    int widest = 0, run = 0;
    for (int x = x0; x < x1; ++x) {
        run = pure.count(s.At(x, y)) != 0 ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

// A line of /proc/PID/status ("Threads", "VmRSS") as its number.
long StatusField(pid_t pid, const std::string& name) {
    const std::string status = testsupport::ReadFile("/proc/" + std::to_string(pid) + "/status");
    // The newline in front and the colon behind make the name match a whole field at the start of
    // a line. The number is read from behind them, at + 9 for "Threads"; atol skips the tab and
    // stops before a unit such as kB.
    const std::size_t at = status.find("\n" + name + ":");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + name.size() + 2);
}

// Without a GPU (Xvfb) the window draws its picture itself: no GL driver's
// threads; with a render driver named, SDL's renderer; both equally sharp.
TEST_F(WindowSession, TheFirstWindowIsTwiceThePictureAndItsPixelsArePureAtEverySize) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
        bool light;
    };
    const Case cases[] = {
        {"drawn by the program (no GPU)", {}, true},
        {"through SDL's OpenGL renderer", {{"SDL_RENDER_DRIVER", "opengl"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir run;
        Program program;
        ASSERT_TRUE(program.Start(x11, run, {}, c.environment));
        if (c.light) {
            EXPECT_LE(StatusField(program.pid, "Threads"), 4)
                << "the main thread and the signals' helper, no GL driver";
        }
        EXPECT_EQ(program.width, 1280) << "the largest whole multiple on 1280 x 1024";
        EXPECT_EQ(program.height, 960);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Image screen;
        ASSERT_TRUE(x11.Screen(screen));
        EXPECT_LE(ColoursIn(screen, program), 16u) << "nearest-neighbour only at 2x";
        // These are the picture's own colours, taken while it is shown at exactly twice its size.
        // The later sizes are judged against this set: a colour outside it counts as blended.
        std::set<uint32_t> pure;
        for (int y = program.y; y < program.y + program.height; ++y)
            for (int x = program.x; x < program.x + program.width; ++x) pure.insert(screen.At(x, y));
        // smaller and larger sizes: nearest-neighbour up, then one smooth step down
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1152, 864}, std::pair{1600, 1200}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            ASSERT_EQ(x11.Xdo("search --onlyvisible --name MERODA windowsize " + std::to_string(w) + " " +
                              std::to_string(h)),
                      0);
            // A resize takes effect in its own time. Geometry refreshes the program's place and
            // size on each try, and the picture handed in is ignored; the rows below are computed
            // from these figures.
            ASSERT_TRUE(ScreenShows(x11, [&](const Image&) { return program.Geometry(x11) && program.width == w; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ASSERT_TRUE(x11.Screen(screen));
            // At 1600 the window is wider than the screen, so a row is read only up to the
            // screen's edge. The scale is 1, 1.8 and 2.5 for the three widths; row 400 at 2.5 lies
            // 1000 pixels below the window's top, and rows past the screen are left out.
            const int visibleW = std::min(program.width, kScreenW - program.x);
            const double scale = program.width / 640.0;
            for (int dy : {100, 250, 400}) {
                const int y = program.y + static_cast<int>(dy * scale);
                if (y >= kScreenH) continue;
                std::set<uint32_t> row;
                for (int x = program.x; x < program.x + visibleW; ++x) row.insert(screen.At(x, y));
                EXPECT_GE(row.size(), 3u) << "the picture is shown at the new size, row " << dy;
                EXPECT_LE(WidestBlend(screen, program.x, program.x + visibleW, y, pure), 1) << "row " << dy;
            }
        }
    }
}

}  // namespace
