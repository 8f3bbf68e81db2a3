// The program's start-up in its fixed order, and its orderly end.
#pragma once

#include <string>

#include "platform/command_line.h"

namespace shell {

// Brings the program up, from the toolkit start-up to the last-session offer.
void StartUp(const platform::CommandLine& line);
// The drawing named on the command line (--open, a file argument), a host
// path: opened as "Öffnen" opens a drawing, its directory mapped as a free
// drive; what cannot be opened is said on standard error and in the warning
// box, and the drawing stays empty and unnamed.
void OpenFileAtStart(const std::string& hostPath);
// After the main loop: clock off, arena released, exit code 0.
[[noreturn]] void EndProgram();

}  // namespace shell
