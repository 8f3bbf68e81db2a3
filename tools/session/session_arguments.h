// meroda-session's command line between the program's runs: what it keeps of the program's options.
#pragma once

#include <string>
#include <vector>

namespace session {

// The arguments again without the file the first run opened (--open FILE,
// --open=FILE, or a first argument naming it): the program offers the
// reload itself.
std::vector<std::string> WithoutFile(const std::vector<std::string>& args, const std::string& openFile);

// The options that name the home and the drives (--home, --drive, in both
// spellings), for the print program.
std::vector<std::string> DriveOptions(const std::vector<std::string>& args);

}  // namespace session
