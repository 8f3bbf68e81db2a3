// Program lifetime on the host: platform options, start, exit procedures, standard output.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// What the command line says about the platform (platform/command_line.h parses it).
struct PlatformOptions {
    bool headless = false;                             // --headless: no window, input from the script
    std::string scriptPath;                            // --script FILE
    std::string screenshotPath;                        // --screenshot FILE.png, written at the end of a headless run
    std::string recordPath;                            // --record FILE: the window session as a script
    int adapter = 9;                                   // --adapter N: what the detection reports
    bool noMouse = false;                              // --no-mouse: no mouse driver answers the reset
    int scale = 0;                                     // --scale N: window scale factor (0 = from the display)
    bool integerScale = false;                         // --integer-scale: only integer multiples
    bool aspect = true;                                // --aspect on|off: 4:3 display shape
    unsigned heapKB = 4096;                            // --heap KB: the DOS heap budget
    std::string home;                                  // --home DIR ("" = $MERODA_HOME, else XDG default)
    std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR
};

// Starts heap, drives, input source and video backend. On failure returns
// false with a message for standard error (the caller exits 1).
// A script that cannot be parsed prints "FILE:LINE: ..." and exits 2 here.
bool PlatformStart(const PlatformOptions& options, std::string& error);

// The home the options name: --home, else $MERODA_HOME, else
// $XDG_DATA_HOME/meroda, else ~/.local/share/meroda (an absolute path).
std::string HomeDirectory(const PlatformOptions& options);
// The drives alone, as PlatformStart maps them (for the tools beside the
// program): the home as C: (created and filled with the bundled files that
// are missing), D: as the current directory unless it is the home, then
// every --drive. False with a message when a directory cannot be used.
bool StartDrives(const PlatformOptions& options, std::string& error);

// Exit procedures run in reverse order of installation at every program end.
using ExitProc = void (*)();
void AddExitProc(ExitProc proc);
// Ends the program: runs the exit procedures, then exits with code.
[[noreturn]] void Halt(int code);

// ---- ending from outside --------------------------------------------------------------

// SIGTERM, SIGHUP, SIGINT and the host session's request to quit end the
// program in an orderly way: the signal handler only notes the request (and
// wakes a waiting poll); the next poll of mouse or keyboard calls handler,
// which saves what must be saved and ends the program. Installed by the
// shell; until then a request waits.
void SetTerminationHandler(void (*handler)());
// Installs the signal handlers (PlatformStart). wake is called from a
// helper thread after each signal, to end a backend's wait for host events.
void WatchTerminationSignals(void (*wake)());
// A backend's note that the host session asks the program to end.
void RequestTermination();
// Input services, after each poll: runs the handler once a request is noted.
void TakeTerminationIfRequested();
// The display is lost: the program cannot reach another poll, so the
// handler runs now (saves and ends the program); exit code 1 without one.
[[noreturn]] void EndNowFromOutside();

// Writes to standard output (the "text screen"), e.g. the graphics error.
void WriteStdout(const std::string& text);

// Where the bundled files live (for first-start filling): "home" beside the
// executable (a build), else share/meroda/home beside its bin directory
// (an installation), else the build directory compiled in.
std::string BundledFilesDir();

}  // namespace platform
