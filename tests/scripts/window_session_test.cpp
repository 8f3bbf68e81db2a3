// The real program in a window under Xvfb: ending from outside, clicks without delay, the wheel, sharp pixels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Image;
using testsupport::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// ---- the X server ---------------------------------------------------------------------------

// An Xvfb of its own whose screen is written to a file (fbdir) as it is drawn.
struct Xvfb {
    int display = -1;
    pid_t pid = -1;
    std::string fbdir;

    bool Start(const TempDir& dir) {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) return false;
        fbdir = dir.File("fb");
        fs::create_directories(fbdir);
        for (int n = 140 + getpid() % 50; n < 240 && pid < 0; n += 7) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid = fork();
            if (pid == 0) {
                const std::string name = ":" + std::to_string(n), size = std::to_string(kScreenW) + "x" +
                                                                         std::to_string(kScreenH) + "x24";
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", size.c_str(), "-fbdir", fbdir.c_str(), "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // another test's server may have taken the number first: ours has ended then
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (fs::exists(socket) && waitpid(pid, nullptr, WNOHANG) == 0) {
                display = n;
            } else {
                Stop();
                pid = -1;
            }
        }
        return display >= 0;
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~Xvfb() { Stop(); }

    std::string Env() const { return "DISPLAY=:" + std::to_string(display) + " "; }
    int Xdo(const std::string& args) const { return std::system((Env() + "xdotool " + args + " >/dev/null 2>&1").c_str()); }
    std::string XdoOut(const std::string& args) const {
        std::string out;
        if (FILE* p = popen((Env() + "xdotool " + args + " 2>/dev/null").c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
            pclose(p);
        }
        return out;
    }

    // The screen as Xvfb last wrote it (an XWD image), 0xRRGGBB per pixel.
    bool Screen(Image& image) const {
        const std::string bytes = testsupport::ReadFile(fbdir + "/Xvfb_screen0");
        auto u32 = [&](std::size_t i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
            return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
        };
        if (bytes.size() < 100) return false;
        const uint32_t headerSize = u32(0), byteOrder = u32(7), bitsPerPixel = u32(11), bytesPerLine = u32(12);
        const uint32_t width = u32(4), height = u32(5), colours = u32(19);
        const std::size_t data = headerSize + std::size_t{colours} * 12;
        if (bitsPerPixel != 32 || bytes.size() < data + std::size_t{bytesPerLine} * height) return false;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgb.assign(std::size_t{width} * height, 0);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + data + std::size_t{y} * bytesPerLine + 4 * x;
                const uint32_t v = byteOrder == 0 ? (uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                                  : (uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
                image.rgb[std::size_t{y} * width + x] = v;
            }
        return true;
    }
};

// ---- the program in its window --------------------------------------------------------------

struct Program {
    pid_t pid = -1;
    int x = 0, y = 0, width = 0, height = 0;  // the window on the screen

    bool Start(const Xvfb& x11, const TempDir& dir, const std::vector<std::string>& extra = {},
               const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        fs::create_directories(dir.File("home"));
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", (":" + std::to_string(x11.display)).c_str(), 1);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            // the display libraries (dbus, the GL driver) keep memory to the end:
            // a leak check there is not ours and would slow the end past its second
            if (const char* asan = std::getenv("ASAN_OPTIONS"))
                setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
            std::freopen(dir.File("out.txt").c_str(), "w", stdout);
            std::freopen(dir.File("out.txt").c_str(), "a", stderr);
            std::vector<std::string> args{MERODA_EXE, "--home", dir.File("home")};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(MERODA_EXE, argv.data());
            _exit(127);
        }
        if (x11.Xdo("search --sync --onlyvisible --name MERODA") != 0) return false;
        return Geometry(x11) && Ready(x11);
    }
    // The main screen is up when the pointer tool (the start's tool) shows its mark.
    bool Ready(const Xvfb& x11) const;
    bool Geometry(const Xvfb& x11) {
        const std::string out = x11.XdoOut("search --onlyvisible --name MERODA getwindowgeometry --shell");
        auto field = [&](const std::string& name) {
            const std::size_t at = out.find(name + "=");
            return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 1);
        };
        x = field("X");
        y = field("Y");
        width = field("WIDTH");
        height = field("HEIGHT");
        return width > 0 && height > 0;
    }
    // Ends within ms; the exit code, or -1 when it did not end.
    int WaitForEnd(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Device pixel (of the 640 x 480 picture) to screen pixels at the window's whole multiple.
struct Placement {
    const Program& p;
    int k() const { return p.width / 640; }
    std::string At(int dx, int dy) const {
        return std::to_string(p.x + dx * k() + k() / 2) + " " + std::to_string(p.y + dy * k() + k() / 2);
    }
};

// Waits until the screen shows what want says (Xvfb writes its file as it draws).
template <typename F>
bool ScreenShows(const Xvfb& x11, F want, int ms = 2000) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    Image screen;
    do {
        if (x11.Screen(screen) && want(screen)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < until);
    return false;
}

// The tool box's mark: the chosen tool's cell has the dark grey ground, the others light grey.
bool ToolMarked(const Image& screen, const Placement& at, int dx, int dy) {
    const int k = at.k();
    const int x = at.p.x + (dx - 8) * k + k / 2, y = at.p.y + (dy - 7) * k + k / 2;
    return x < screen.width && y < screen.height && screen.At(x, y) == 0x555555u;
}

bool Program::Ready(const Xvfb& x11) const {
    constexpr int kPointerToolY = 178;
    return ScreenShows(x11, [&](const Image& s) { return ToolMarked(s, Placement{*this}, 20, kPointerToolY); }, 5000);
}

class WindowSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x11.Start(dir)) GTEST_SKIP() << "Xvfb or xdotool cannot start here";
    }
    TempDir dir;
    Xvfb x11;
};

// The tool box on VGA: tool 9 (rectangle) in the cell at (20, 150), tool 8 (lines) at (68, 122).
constexpr int kRectangleToolY = 150, kLineToolX = 68, kLineToolY = 122;

std::string DragRectangle(const Placement& at) {
    return "mousemove " + at.At(20, kRectangleToolY) + " click 1 sleep 0.2 mousemove " + at.At(200, 200) +
           " mousedown 1 sleep 0.5 mousemove " + at.At(250, 250) + " sleep 0.1 mousemove " + at.At(300, 300) +
           " sleep 0.1 mouseup 1 sleep 0.3";
}

// ---- ending from outside ------------------------------------------------------------------------

TEST_F(WindowSession, ASignalEndsTheProgramAtOnceAndAModifiedDrawingIsWrittenFirst) {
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
        EXPECT_EQ(bytes.size(), 294u + 3u + 3u + 18u);  // layer marker, a rectangle's record
        TempDir again;
        fs::create_directories(again.File("home"));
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
    return std::system((x11.Env() + "python3 " + script + " " + window.substr(0, window.find('\n')) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(WindowSession, TheCloseButtonAsksAsCtrlQDoesAndEscKeepsTheDrawing) {
    Program program;
    ASSERT_TRUE(program.Start(x11, dir));
    ASSERT_EQ(x11.Xdo(DragRectangle(Placement{program})), 0);
    if (!CloseButton(x11, dir)) GTEST_SKIP() << "no python3 with the X library to press the close button";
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
    auto u16 = [&](std::size_t at16) {
        return static_cast<uint8_t>(bytes[at16]) | static_cast<uint8_t>(bytes[at16 + 1]) << 8;
    };
    constexpr std::size_t kFirstBody = 294 + 3 + 3, kRecord = 3 + 18;
    ASSERT_EQ(bytes.size(), kFirstBody - 3 + 3 * kRecord);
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
            EXPECT_LE(StatusField(program.pid, "Threads"), 4) << "the main thread and the signals' helper, no GL driver";
        }
        EXPECT_EQ(program.width, 1280) << "the largest whole multiple on 1280 x 1024";
        EXPECT_EQ(program.height, 960);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Image screen;
        ASSERT_TRUE(x11.Screen(screen));
        EXPECT_LE(ColoursIn(screen, program), 16u) << "nearest-neighbour only at 2x";
        std::set<uint32_t> pure;
        for (int y = program.y; y < program.y + program.height; ++y)
            for (int x = program.x; x < program.x + program.width; ++x) pure.insert(screen.At(x, y));
        // smaller and larger sizes: nearest-neighbour up, then one smooth step down
        for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1152, 864}, std::pair{1600, 1200}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            ASSERT_EQ(x11.Xdo("search --onlyvisible --name MERODA windowsize " + std::to_string(w) + " " + std::to_string(h)), 0);
            ASSERT_TRUE(ScreenShows(x11, [&](const Image&) { return program.Geometry(x11) && program.width == w; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ASSERT_TRUE(x11.Screen(screen));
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
