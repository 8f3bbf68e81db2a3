// The command line of the program and the tools beside it: platform options, the graphics mode argument, and the options beyond the original.
#pragma once

#include <string>
#include <vector>

#include "platform/system.h"

namespace platform {

struct CommandLine {
    PlatformOptions platform;  // everything the platform layer needs
    std::string modeArgument;  // first argument that is not an option ("" = none; not a file, see openFile)
    std::string
        openFile;  // --open FILE, or a first argument naming an existing file: host path of a drawing to open at start
    bool showHelp = false;     // --help
    bool showVersion = false;  // --version
};

// Parses argv (without argv[0]). On error returns false with a message.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);

// The text --help prints.
std::string UsageText();

}  // namespace platform
