// What the tools beside the program share on their command lines: --help and --version, one-line failures, file names, the layer choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// A tool's name and its --help text.
struct ToolText {
    const char* name;   // "meroda-export": the program's name, the start of its messages
    const char* usage;  // the --help text, ending in a newline
};

// Every tool's first look at its arguments: --help (or -h) prints the usage
// on standard output, --version "NAME (MERODA) VERSION"; the answer is then
// the exit code 0. Otherwise nothing is printed and there is no answer.
std::optional<int> AnswerHelpOrVersion(const ToolText& tool, const std::vector<std::string>& args);

// One line "NAME: message" on standard error; returns 1, the exit code of a failure.
int Fail(const ToolText& tool, const std::string& message);
// The same for a command line the tool refuses: "NAME: why (see --help)".
int FailArguments(const ToolText& tool, const std::string& why);

// A word of the command line that is none of the tool's options: a file
// name, kept at the end of files. The refusal when it looks like an option
// ("-x", "--x") or is empty; "" when kept. A lone "-" is a name.
std::string TakeFileName(const std::string& arg, std::vector<std::string>& files);

// text as one line on a terminal: control characters (a line end, an
// escape sequence in a file name) become "?".
std::string Printable(const std::string& text);

// Which layers a picture of a drawing shows.
enum class Layers {
    All,     // every layer, as the program shows a drawing after opening it
    Stored,  // the layers the file marks as shown
};
// The value of --layers: "all", or "stored" (and its older name "visible").
// False for anything else.
bool ParseLayers(const std::string& value, Layers& layers);
constexpr const char* kLayersExpected = "--layers expects all or stored";

}  // namespace cli
