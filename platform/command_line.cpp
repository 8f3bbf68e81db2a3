// Command-line parsing, driven by one table of options.
#include "platform/command_line.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/host_files.h"

namespace platform {
namespace {

// Turns the program's arguments into a CommandLine, and prints its help from the same table that
// drives the parsing. ParseCommandLine walks the arguments once, splits off a value, looks the
// name up in kOptions and lets that row's apply function check and store it. Plain arguments are
// set aside during the walk; whether the first is a mode or a drawing is decided only after all
// options are read. The first failure ends the walk with a message in error, and what earlier
// options stored stays in the CommandLine.
enum class Arg { None, Text, Number };

struct OptionRow {
    const char* name;  // without the leading "--"
    // The parser only asks whether this is None; Text and Number both just demand a value, and the
    // apply function does the numeric check.
    Arg arg;           // what follows the option
    const char* help;  // one line for --help
    // Returns false with error filled in to stop the parse. A plain function pointer, so the
    // lambdas in the table must not capture anything.
    bool (*apply)(CommandLine& line, const std::string& value, std::string& error);
};

// Accepts text only if all of it is one decimal number within low..high, both included. On failure
// out keeps its old value, so callers can pass an option's field directly and its default
// survives.
bool ToNumber(const std::string& text, int low, int high, int& out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Comparing ptr with the end rejects trailing text: "12x" parses as 12 but stops at the x.
    // Empty text and numbers too big for int are caught through ec.
    if (ec != std::errc() || ptr != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool ApplyDrive(CommandLine& line, const std::string& value, std::string& error) {
    // The length test must come first, as it makes the two index accesses valid; it also demands
    // at least one character of directory after "X=".
    if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
        error = "--drive expects X=DIR, e.g. --drive A=/media/floppy";
        return false;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    if (letter < 'A' || letter > 'J' || letter == 'C') {
        error = "--drive: the letter must be A, B or D to J (C: is the home)";
        return false;
    }
    // Given "a=/tmp", this appends 'A' with "/tmp". A letter given twice is appended twice.
    line.platform.drives.emplace_back(letter, value.substr(2));
    return true;
}

// One row per option, serving both lookup and help text. The flag rows return the value of their
// assignment, which is true and so also reports success.
constexpr auto kOptions = std::to_array<OptionRow>({
    {"headless", Arg::None, "run without a window (input from --script)",
     [](CommandLine& l, const std::string&, std::string&) { return l.platform.headless = true; }},
    {"script", Arg::Text, "FILE   headless input, one command a line",
     [](CommandLine& l, const std::string& v, std::string&) {
         l.platform.scriptPath = v;
         return true;
     }},
    {"screenshot", Arg::Text, "FILE.png   screen at the end of a headless run",
     [](CommandLine& l, const std::string& v, std::string&) {
         l.platform.screenshotPath = v;
         return true;
     }},
    {"record", Arg::Text, "FILE   write the session as a script (window)",
     [](CommandLine& l, const std::string& v, std::string&) {
         l.platform.recordPath = v;
         return true;
     }},
    {"adapter", Arg::Number,
     "N   graphics adapter: 1 CGA, 2 MCGA, 3 EGA, 4 EGA64, 5 EGA mono, 6 IBM 8514, 7 Hercules, 8 AT&T, 9 VGA, 10 3270 PC",
     [](CommandLine& l, const std::string& v, std::string& e) {
         if (ToNumber(v, 1, 10, l.platform.adapter)) return true;
         e = "--adapter expects a number from 1 to 10";
         return false;
     }},
    {"no-mouse", Arg::None, "start without a mouse driver",
     [](CommandLine& l, const std::string&, std::string&) { return l.platform.noMouse = true; }},
    {"scale", Arg::Number, "N   window scale factor",
     [](CommandLine& l, const std::string& v, std::string& e) {
         if (ToNumber(v, 1, 16, l.platform.scale)) return true;
         e = "--scale expects a number from 1 to 16";
         return false;
     }},
    {"integer-scale", Arg::None, "scale the window by whole multiples only",
     [](CommandLine& l, const std::string&, std::string&) { return l.platform.integerScale = true; }},
    {"aspect", Arg::Text, "on|off   show the 4:3 shape of the monitor (default on)",
     [](CommandLine& l, const std::string& v, std::string& e) {
         if (v == "on" || v == "off") {
             l.platform.aspect = v == "on";
             return true;
         }
         e = "--aspect expects on or off";
         return false;
     }},
    {"heap", Arg::Number, "KB   memory for drawings and windows (default 4096)",
     [](CommandLine& l, const std::string& v, std::string& e) {
         // Parsed into a local int because heapKB is unsigned and cannot bind to ToNumber's int
         // reference; the lower limit of 64 makes the cast lossless.
         int kb = 0;
         if (ToNumber(v, 64, 1 << 20, kb)) {
             l.platform.heapKB = static_cast<unsigned>(kb);
             return true;
         }
         e = "--heap expects kilobytes from 64 to 1048576";
         return false;
     }},
    {"home", Arg::Text, "DIR   the program's home, drive C: (default $MERODA_HOME or ~/.local/share/meroda)",
     [](CommandLine& l, const std::string& v, std::string&) {
         l.platform.home = v;
         return true;
     }},
    {"drive", Arg::Text, "X=DIR   map a host directory as drive X: (A, B, D..J)", ApplyDrive},
    {"open", Arg::Text, "FILE   open a drawing at start",
     [](CommandLine& l, const std::string& v, std::string&) {
         l.openFile = v;
         return true;
     }},
    {"help", Arg::None, "show this text",
     [](CommandLine& l, const std::string&, std::string&) { return l.showHelp = true; }},
    {"version", Arg::None, "show the version",
     [](CommandLine& l, const std::string&, std::string&) { return l.showVersion = true; }},
});
// Adding or removing a row must change this count too, or the build stops.
static_assert(kOptions.size() == 15);

// A number as the mode argument takes one: blanks, a sign, then decimal
// digits or "$" and hex digits, nothing after them.
bool ReadsAsNumber(const std::string& text) {
    // Checks form only, not range: " +12" and "$1F" pass, while "12 " fails on its trailing blank.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // A sign or "$" with no digits after it is not a number.
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
    }
    return true;
}

bool IsExistingFile(const std::string& path) { return IsHostFile(path); }

// Matches the whole name, case included, with no abbreviations. The result points into the static
// table; null means unknown.
const OptionRow* FindOption(const std::string& name) {
    for (const auto& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
    // Kept apart from modeArgument being empty, so that an empty first argument still counts as
    // the first.
    bool modeSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            // Only the first plain argument counts, as in the original.
            if (!modeSeen) line.modeArgument = arg;
            modeSeen = true;
            continue;
        }
        std::string name = arg.substr(2), value;
        // Splits at the first '=' only, so "--drive=A=/tmp" gives the name "drive" and the value
        // "A=/tmp". The value is copied out before resize cuts it off.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRow* row = FindOption(name);
        if (!row) {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
        // An explicit "--script=" keeps its empty value instead of swallowing the next argument.
        if (row->arg != Arg::None && value.empty() && arg.find('=') == std::string::npos) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value (see --help)";
                return false;
            }
            // Advancing i consumes the value, even one that starts with "--", so the loop does not
            // see it again.
            value = args[++i];
        }
        if (!row->apply(line, value, error)) return false;
    }
    // Beyond the original: a first argument that names an existing file (and
    // is not a mode number) is a drawing to open, as --open names one.
    if (!line.modeArgument.empty() && !ReadsAsNumber(line.modeArgument) && IsExistingFile(line.modeArgument)) {
        // An explicit --open wins wherever it stands, since this runs after the loop; the argument
        // is cleared either way, so a file name is not left as a mode.
        if (line.openFile.empty()) line.openFile = line.modeArgument;
        line.modeArgument.clear();
    }
    return true;
}

std::string UsageText() {
    std::string text =
        "Usage: meroda [OPTIONS] [MODE | FILE]\n"
        "MERODA, the vector drawing program. MODE is the graphics mode number\n"
        "(default: the adapter's best mode); FILE, an existing drawing, opens as\n"
        "--open opens it.\n\nOptions:\n";
    // Each help string starts with its value's placeholder, so a row reads "  --scale N   window
    // scale factor".
    for (const auto& row : kOptions) {
        text += "  --";
        text += row.name;
        text += ' ';
        text += row.help;
        text += '\n';
    }
    return text;
}

}  // namespace platform
