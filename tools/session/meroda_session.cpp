// meroda-session: the batch procedure around the program: it runs, prints what "Bild(er) drucken" asked for, and runs again.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"
#include "tools/cli/tool_cli.h"
#include "tools/session/session_arguments.h"

// The program ends after "Bild(er) drucken" with "TALPORT.BAT" holding the
// lines "ZUB MERODA" and "MERODA": run the print program, then the program
// again (which offers to reload the drawing saved last). Any other end, or
// an end with an exit code other than 0, ends the session with that code.
namespace {

const std::string kPrintBatch = "C:\\TALPORT.BAT";

const cli::ToolText kTool{"meroda-session",
                          "Usage: meroda-session [MERODA OPTIONS] [MODE | FILE]\n"
                          "Runs meroda with the options given; when it ends after \"Bild(er) drucken\",\n"
                          "prints the drawings with meroda-print and runs meroda again, which offers\n"
                          "to reload the drawing, until it ends otherwise. meroda is taken from beside\n"
                          "this program, from the folder above it (a build), or from PATH.\n"
                          "  --help     show this text\n"
                          "  --version  show the version\n"
                          "The options of meroda (see meroda --help) are passed on to it.\n"};

void Say(const std::string& message) { cli::Fail(kTool, message); }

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

// The batch is carried out: emptied, as the program's next start empties it,
// so a program that ends again before that never prints twice.
void EmptyPrintBatch() {
    int handle = -1;
    if (platform::DosCreate(kPrintBatch, handle) == platform::kDosOk) platform::DosClose(handle);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered = cli::AnswerHelpOrVersion(kTool, args)) return *answered;
    platform::CommandLine line;
    std::string error;
    const bool parsed = platform::ParseCommandLine(args, line, error);
    const std::string meroda = platform::ProgramBeside("meroda");
    const std::string print = platform::ProgramBeside("meroda-print");
    // a command line the program refuses: its own answer, once
    if (!parsed) {
        std::vector<std::string> run{meroda};
        run.insert(run.end(), args.begin(), args.end());
        const int code = platform::RunProgram(run);
        return code < 0 ? Say(error), 1 : code;
    }
    if (!platform::StartDrives(line.platform, error)) return Say(error), 1;
    for (;;) {
        std::vector<std::string> run{meroda};
        run.insert(run.end(), args.begin(), args.end());
        const int code = platform::RunProgram(run);
        if (code < 0) return Say("cannot start " + meroda), 1;
        if (code != 0 || !PrintRequested()) return code;
        std::vector<std::string> printRun{print};
        const std::vector<std::string> drives = session::DriveOptions(args);
        printRun.insert(printRun.end(), drives.begin(), drives.end());
        if (platform::RunProgram(printRun) < 0) Say("cannot start " + print);
        EmptyPrintBatch();
        args = session::WithoutFile(args, line.openFile);
        line.openFile.clear();
    }
}
