// The real program in a window under an Xvfb of its own: the server, the program, where device pixels are on the screen.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace windowtest {

namespace fs = std::filesystem;
using testsupport::Image;
using testsupport::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;

inline bool OnPath(const std::string& program) {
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
        // many tests run at once: enough numbers to find a free one
        for (int n = 140 + getpid() % 50; n < 640 && pid < 0; n += 7) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid = fork();
            if (pid == 0) {
                const std::string name = ":" + std::to_string(n),
                                  size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", size.c_str(), "-fbdir", fbdir.c_str(), "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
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
    pid_t windowManager = -1;

    // openbox on this server; false when it is missing or did not come up.
    bool StartWindowManager() {
        if (!OnPath("openbox") || !OnPath("xprop")) return false;
        windowManager = fork();
        if (windowManager == 0) {
            setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            std::string out;
            if (FILE* p = popen((Env() + "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").c_str(), "r")) {
                char buf[256];
                while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
                pclose(p);
            }
            if (out.find("window id") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return false;
    }
    void Stop() {
        if (windowManager > 0) {
            kill(windowManager, SIGTERM);
            waitpid(windowManager, nullptr, 0);
        }
        windowManager = -1;
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~Xvfb() { Stop(); }

    std::string Env() const { return "DISPLAY=:" + std::to_string(display) + " "; }
    int Xdo(const std::string& args) const {
        return std::system((Env() + "xdotool " + args + " >/dev/null 2>&1").c_str());
    }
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
                const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + data +
                                std::size_t{y} * bytesPerLine + 4 * x;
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
            // (whether or not the suite itself runs with ASan options)
            const char* asan = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0").c_str(),
                   1);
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
    inline bool Ready(const Xvfb& x11) const;
    // Where the window is on the screen. xwininfo's absolute place is right
    // under a window manager too (xdotool's adds the frame's offset twice).
    bool Geometry(const Xvfb& x11) {
        const std::string id = x11.XdoOut("search --onlyvisible --name MERODA");
        std::string out;
        if (OnPath("xwininfo") && !id.empty()) {
            if (FILE* p = popen((x11.Env() + "xwininfo -id " + id.substr(0, id.find('\n')) + " 2>/dev/null").c_str(),
                                "r")) {
                char buf[256];
                while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
                pclose(p);
            }
            return TakeGeometry(out, {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"});
        }
        out = x11.XdoOut("search --onlyvisible --name MERODA getwindowgeometry --shell");
        return TakeGeometry(out, {"X=", "Y=", "WIDTH=", "HEIGHT="});
    }
    // x, y, width and height from the numbers after their labels in a
    // report (-1 for a label not there); false without a size.
    bool TakeGeometry(const std::string& report, const std::array<std::string, 4>& labels) {
        auto field = [&](const std::string& label) {
            const std::size_t at = report.find(label);
            return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + label.size());
        };
        x = field(labels[0]);
        y = field(labels[1]);
        width = field(labels[2]);
        height = field(labels[3]);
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
inline bool ToolMarked(const Image& screen, const Placement& at, int dx, int dy) {
    const int k = at.k();
    const int x = at.p.x + (dx - 8) * k + k / 2, y = at.p.y + (dy - 7) * k + k / 2;
    return x < screen.width && y < screen.height && screen.At(x, y) == 0x555555u;
}

inline bool Program::Ready(const Xvfb& x11) const {
    constexpr int kPointerToolY = 178;
    return ScreenShows(
        x11, [&](const Image& s) { return ToolMarked(s, Placement{*this}, 20, kPointerToolY); }, 5000);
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

inline std::string DragRectangle(const Placement& at) {
    return "mousemove " + at.At(20, kRectangleToolY) + " click 1 sleep 0.2 mousemove " + at.At(200, 200) +
           " mousedown 1 sleep 0.5 mousemove " + at.At(250, 250) + " sleep 0.1 mousemove " + at.At(300, 300) +
           " sleep 0.1 mouseup 1 sleep 0.3";
}

}  // namespace windowtest
