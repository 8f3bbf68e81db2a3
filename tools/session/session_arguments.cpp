// meroda-session's reading of the program's command line between its runs.
#include "tools/session/session_arguments.h"

namespace session {

std::vector<std::string> WithoutFile(const std::vector<std::string>& args, const std::string& openFile) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Skips the option and its value together, so the file name is not left behind as a
        // separate argument.
        if (args[i] == "--open") {
            ++i;
            continue;
        }
        if (args[i].rfind("--open=", 0) == 0) continue;
        // With an empty openFile, as the session passes after its first print round, only the
        // --open forms are removed.
        if (!openFile.empty() && args[i] == openFile) continue;
        rest.push_back(args[i]);
    }
    return rest;
}

std::vector<std::string> DriveOptions(const std::vector<std::string>& args) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value is copied along and stepped over, so it is never examined as an option itself.
        // An option at the very end without a value is left out.
        if ((a == "--home" || a == "--drive") && i + 1 < args.size()) {
            options.push_back(a);
            options.push_back(args[++i]);
        } else if (a.rfind("--home=", 0) == 0 || a.rfind("--drive=", 0) == 0) {
            options.push_back(a);
        }
    }
    return options;
}

}  // namespace session
