// Other programs on the host: finding them and running them with their arguments (no shell in between).
#pragma once

#include <string>
#include <vector>

namespace platform {

// The path of an executable name on PATH ("" when there is none).
std::string FindProgram(const std::string& name);
// name beside the running program's executable when it is there (an
// installation), else in the folder above it (the tools of a build lie one
// below the program), else the path PATH gives; name itself when there is
// none of these (starting it then fails).
std::string ProgramBeside(const std::string& name);
// Runs args[0] (a path, or a name looked up on PATH) with args[1..] as its
// arguments, each one word as given, and waits for it. output, when given,
// receives its standard output. Returns its exit code; -1 when it could
// not be started, 128 + n when signal n ended it.
int RunProgram(const std::vector<std::string>& args, std::string* output = nullptr);

}  // namespace platform
