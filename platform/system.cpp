// The platform's start: heap, home and drives, the script, the video backend; where bundled files live.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "platform/script.h"
#include "platform/system.h"
#include "platform/video.h"

#ifndef MERODA_BUNDLED_DIR
#define MERODA_BUNDLED_DIR "home"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Exit code of a script that cannot be parsed.
constexpr int kScriptErrorExit = 2;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string UserHomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : ".";
}

// --home, else $MERODA_HOME, else $XDG_DATA_HOME/meroda, else ~/.local/share/meroda.
std::string ChooseHome(const PlatformOptions& options) {
    if (!options.home.empty()) return options.home;
    if (std::string env = Env("MERODA_HOME"); !env.empty()) return env;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/meroda";
    return UserHomeDir() + "/.local/share/meroda";
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

std::string CurrentHostDir() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? "." : p.string();
}

}  // namespace

std::string HomeDirectory(const PlatformOptions& options) { return Absolute(ChooseHome(options)); }

bool StartDrives(const PlatformOptions& options, std::string& error) {
    if (!SetUpHome(HomeDirectory(options), BundledFilesDir(), CurrentHostDir(), error)) return false;
    for (const auto& [letter, dir] : options.drives) {
        if (!MapDrive(letter, Absolute(dir))) {
            error = std::string("--drive ") + letter + "=" + dir + ": no such directory";
            return false;
        }
    }
    return true;
}

namespace {

// The whole script is read at the start, so a bad line ends the run before
// anything happens; a script that cannot be read or parsed ends it with exit code 2.
void LoadScript(const std::string& path, Script& script) {
    if (path.empty()) return;  // no input: the run ends after the run-on
    // mended: a directory opens as an empty stream and ran as an empty
    // script; it is as unreadable as a missing file, a script error
    std::error_code ec;
    std::ifstream in;
    if (!fs::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        std::fprintf(stderr, "meroda: cannot read the script %s\n", path.c_str());
        std::exit(kScriptErrorExit);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    if (!ParseScript(text.str(), path, script, parseError)) {
        std::fprintf(stderr, "%s\n", parseError.c_str());
        std::exit(kScriptErrorExit);
    }
}

void ShutDownBackend() { ActiveBackend().shutdown(); }

}  // namespace

bool PlatformStart(const PlatformOptions& options, std::string& error) {
    Script script;
    if (!options.headless && !options.scriptPath.empty()) {
        error = "--script needs --headless";
        return false;
    }
    if (options.headless) LoadScript(options.scriptPath, script);
    if (options.headless && !options.recordPath.empty())
        std::fprintf(stderr, "--record works in the window only; ignored\n");
    HeapInit(static_cast<std::size_t>(options.heapKB) * 1024);
    SetDetectedAdapter(options.adapter);
    ResetInputState();
    SetMouseDriverPresent(!options.noMouse);
    if (!StartDrives(options, error)) return false;
    if (options.headless) {
        OpenHeadlessBackend(std::move(script), options.screenshotPath, true);
        SelectBackend(kHeadlessBackend);
        WatchTerminationSignals(nullptr);  // headless polls never wait
    } else {
#ifdef __EMSCRIPTEN__
        // in the browser the page is the window
        if (!OpenWebBackend(error)) return false;
        SelectBackend(kWebBackend);
#else
        if (!OpenWindowBackend(options, error)) return false;
        SelectBackend(kWindowBackend);
#endif
    }
    // Installed first, so it runs last: after the program has closed graphics.
    AddExitProc(ShutDownBackend);
    return true;
}

std::string BundledFilesDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // a build keeps them beside the program, an installation in its share directory
        for (const fs::path& dir : {exe.parent_path() / "home", exe.parent_path() / ".." / "share" / "meroda" / "home"})
            if (fs::is_directory(dir, ec)) return dir.lexically_normal().string();
    }
    return MERODA_BUNDLED_DIR;
}

}  // namespace platform
