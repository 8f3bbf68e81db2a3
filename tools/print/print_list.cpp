// The print tool's command line and its one-pass reader of the print list.
#include "tools/print/print_list.h"

#include <unordered_set>

#include "platform/command_line.h"
#include "platform/dos.h"

namespace printing {

std::string ParsePrintArguments(const std::vector<std::string>& args, PrintRequest& request) {
    // Home and drive options are only collected here and then parsed by the program's own parser,
    // so both tools read them by the same rules.
    std::vector<std::string> programOptions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--printer" || arg == "--pdf" || arg == "--layers") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            const std::string& value = args[++i];
            if (arg == "--layers" && !cli::ParseLayers(value, request.layers)) return cli::kLayersExpected;
            if (arg == "--printer") request.printer = value;
            if (arg == "--pdf") request.pdf = value;
        } else if (arg == "--home" || arg == "--drive") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            programOptions.push_back(arg);
            programOptions.push_back(args[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else if (request.list.empty()) {
            // An empty name is refused because an empty request.list stands for the default list.
            if (arg.empty()) return "the print list's name is empty";
            request.list = arg;
        } else {
            return "expects one print list";
        }
    }
    platform::CommandLine line;
    std::string error;
    if (!platform::ParseCommandLine(programOptions, line, error)) return error;
    request.platform = line.platform;
    return "";
}

std::vector<std::string> ListedDrawings(std::string_view text) {
    std::vector<std::string> drawings;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its LF; start then moves past the end of the text and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The cut comes before the CR is stripped: an 80-character path with CR LF is 81
        // characters here, and the cut removes just the CR. With 79 characters nothing is cut and
        // the loop below drops the CR.
        if (line.size() > kMaxListLine) line = line.substr(0, kMaxListLine);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CR ends a line, never a path
        if (line.empty()) continue;
        std::string key;
        // Duplicates are compared by canonical path; a line that has none is compared by its own
        // text and stays in the list, so the caller can report it.
        if (!platform::CanonicalDosPath(std::string(line), key)) key = std::string(line);
        // The first spelling met is what gets returned, not the key.
        if (seen.insert(key).second) drawings.emplace_back(line);
    }
    return drawings;
}

}  // namespace printing
