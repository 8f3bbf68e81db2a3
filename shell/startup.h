// The program's start-up in its fixed order, and its orderly end.
#pragma once

#include "platform/command_line.h"

namespace shell {

// Brings the program up, from the toolkit start-up to the last-session offer.
void StartUp(const platform::CommandLine& line);
// After the main loop: clock off, arena released, exit code 0.
[[noreturn]] void EndProgram();

}  // namespace shell
