// The program's entry: command line, platform, start-up, main loop, end.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/main_loop.h"
#include "platform/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::CommandLine line;
    std::string error;
    // Nothing has been started yet, so a bad command line can leave with status 2 at once; status
    // 1 below means the platform did not start.
    if (!platform::ParseCommandLine(args, line, error)) {
        std::fprintf(stderr, "meroda: %s\n", error.c_str());
        return 2;
    }
    // Help and version are answered before PlatformStart and so need no running platform; help
    // wins when both are asked for.
    if (line.showHelp) {
        std::fputs(platform::UsageText().c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::printf("MERODA %s\n", MERODA_VERSION);
        return 0;
    }
    if (!platform::PlatformStart(line.platform, error)) {
        std::fprintf(stderr, "meroda: %s\n", error.c_str());
        return 1;
    }
    shell::StartUp(line);
    shell::RunMainLoop();
    shell::EndProgram();
}
