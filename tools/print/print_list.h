// The print tool's reading of its command line and of the print list "TALPORT.LST".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"
#include "tools/cli/tool_cli.h"

namespace printing {

// ---- the command line ------------------------------------------------------------------

struct PrintRequest {
    std::string printer;                    // --printer NAME ("" = CUPS's default)
    std::string pdf;                        // --pdf OUT.pdf ("" = to the printer, else beside the list)
    std::string list;                       // host path of the list ("" = the home's TALPORT.LST)
    cli::Layers layers = cli::Layers::All;  // --layers
    platform::PlatformOptions platform;     // --home, --drive as the program reads them
};

// "" when the arguments make a request, else what is wrong (one line).
std::string ParsePrintArguments(const std::vector<std::string>& args, PrintRequest& request);

// ---- the list ----------------------------------------------------------------------------

// The program keeps paths of at most 80 characters; a longer line is cut there.
constexpr std::size_t kMaxListLine = 80;

// The drawings the list names, in their order, each once: lines end in LF
// or CR LF and are cut to 80 characters, empty lines are passed over, a drawing named again (in any case
// or spelling of the same DOS path) is left out, so it prints once. One
// pass over the text, whatever its length.
std::vector<std::string> ListedDrawings(std::string_view text);

}  // namespace printing
