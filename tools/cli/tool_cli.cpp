// The tools' shared command-line pieces: the --help/--version answer, failures, file names, the layer choice.
#include "tools/cli/tool_cli.h"

#include <cstdio>

namespace cli {

// The words are scanned in order and the first match answers, so "--version --help" prints only
// the version. Options are not paired with their values here: a "--help" standing after -o is
// answered too.
std::optional<int> AnswerHelpOrVersion(const ToolText& tool, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(tool.usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s (MERODA) %s\n", tool.name, MERODA_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

int Fail(const ToolText& tool, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", tool.name, Printable(message).c_str());
    return 1;
}

int FailArguments(const ToolText& tool, const std::string& why) { return Fail(tool, why + " (see --help)"); }

std::string TakeFileName(const std::string& arg, std::vector<std::string>& files) {
    // The size test comes first, so a lone "-" falls through and is kept as a name.
    if (arg.size() > 1 && arg[0] == '-') return "unknown option " + arg;
    if (arg.empty()) return "an empty file name";
    files.push_back(arg);
    return "";
}

std::string Printable(const std::string& text) {
    std::string line = text;
    // Bytes from 0x80 up stay, which keeps UTF-8 names readable; without the cast a signed char
    // would make them negative and turn them into "?".
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line;
}

bool ParseLayers(const std::string& value, Layers& layers) {
    if (value == "all") return layers = Layers::All, true;
    if (value == "stored" || value == "visible") return layers = Layers::Stored, true;
    return false;
}

}  // namespace cli
