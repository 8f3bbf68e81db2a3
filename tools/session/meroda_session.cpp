// meroda-session: the batch procedure around the program: it runs, prints what "Bild(er) drucken" asked for, and runs again.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/command_line.h"

// The program ends after "Bild(er) drucken" with "TALPORT.BAT" holding the
// lines "ZUB MERODA" and "MERODA": run the print program, then the program
// again (which offers to reload the drawing saved last). Any other end, or
// an end with an exit code other than 0, ends the session with that code.
namespace {

const std::string kPrintBatch = "C:\\TALPORT.BAT";

void Say(const std::string& message) { std::fprintf(stderr, "meroda-session: %s\n", message.c_str()); }

// True when the home's print batch holds the print line.
bool PrintRequested() {
    int handle = -1;
    if (platform::DosOpen(kPrintBatch, platform::kOpenRead, handle) != platform::kDosOk) return false;
    char buffer[64] = {};
    uint32_t done = 0;
    platform::DosRead(handle, buffer, sizeof buffer - 1, done);
    platform::DosClose(handle);
    std::string first(buffer, done);
    first = first.substr(0, first.find_first_of("\r\n"));
    return platform::DosUpperCase(first) == "ZUB MERODA";
}

// The arguments again without the file the first run opened (--open FILE,
// or a first argument naming it): the program offers the reload itself.
std::vector<std::string> WithoutFile(const std::vector<std::string>& args, const std::string& openFile) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--open") {
            ++i;
            continue;
        }
        if (args[i].rfind("--open=", 0) == 0) continue;
        if (!openFile.empty() && args[i] == openFile) continue;
        rest.push_back(args[i]);
    }
    return rest;
}

// The batch is carried out: emptied, as the program's next start empties it,
// so a program that ends again before that never prints twice.
void EmptyPrintBatch() {
    int handle = -1;
    if (platform::DosCreate(kPrintBatch, handle) == platform::kDosOk) platform::DosClose(handle);
}

// The options that name the home and the drives, for the print program.
std::vector<std::string> DriveOptions(const std::vector<std::string>& args) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--home" || a == "--drive") && i + 1 < args.size()) {
            options.push_back(a);
            options.push_back(args[++i]);
        } else if (a.rfind("--home=", 0) == 0 || a.rfind("--drive=", 0) == 0) {
            options.push_back(a);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::CommandLine line;
    std::string error;
    const bool parsed = platform::ParseCommandLine(args, line, error);
    const std::string meroda = platform::ProgramBeside("meroda");
    const std::string print = platform::ProgramBeside("meroda-print");
    // help, version and a command line the program refuses: its own answer, once
    if (!parsed || line.showHelp || line.showVersion) {
        std::vector<std::string> run{meroda};
        run.insert(run.end(), args.begin(), args.end());
        const int code = platform::RunProgram(run);
        return code < 0 ? 1 : code;
    }
    if (!platform::StartDrives(line.platform, error)) return Say(error), 1;
    for (;;) {
        std::vector<std::string> run{meroda};
        run.insert(run.end(), args.begin(), args.end());
        const int code = platform::RunProgram(run);
        if (code < 0) return Say("cannot start " + meroda), 1;
        if (code != 0 || !PrintRequested()) return code;
        std::vector<std::string> printRun{print};
        const std::vector<std::string> drives = DriveOptions(args);
        printRun.insert(printRun.end(), drives.begin(), drives.end());
        if (platform::RunProgram(printRun) < 0) Say("cannot start " + print);
        EmptyPrintBatch();
        args = WithoutFile(args, line.openFile);
        line.openFile.clear();
    }
}
