// meroda-export: one drawing file as an SVG, PDF or PNG picture of its page.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/export/export_drawing.h"

namespace {

constexpr const char* kUsage =
    "Usage: meroda-export IN.DRW OUT.svg|OUT.pdf|OUT.png [--scale N] [--layers all|stored]\n"
    "Writes the drawing's page at its real size: SVG and PDF as vectors, PNG at\n"
    "N pixels per millimetre (default 4). Every layer is drawn, as the program\n"
    "shows a drawing after opening it; --layers stored (or visible) leaves out\n"
    "the layers the file stores as hidden.\n";

constexpr double kMinScale = 0.1, kMaxScale = 32;

struct Arguments {
    std::string input, output;
    exporter::Options options;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "meroda-export: %s\n", message.c_str());
    return 1;
}

bool ParseScale(const std::string& text, double& scale) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(v >= kMinScale && v <= kMaxScale)) return false;
    scale = v;
    return true;
}

// "" when the arguments are complete, else what is wrong.
std::string Parse(const std::vector<std::string>& args, Arguments& a) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--scale" || arg == "--layers") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            const std::string& value = args[++i];
            if (arg == "--scale" && !ParseScale(value, a.options.pixelsPerMm))
                return "--scale expects pixels per millimetre from 0.1 to 32";
            if (arg == "--layers") {
                if (value != "all" && value != "stored" && value != "visible")
                    return "--layers expects all or stored";
                a.options.layers = value == "all" ? exporter::LayerChoice::Every : exporter::LayerChoice::Stored;
            }
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return "expects an input drawing and an output file";
    a.input = files[0];
    a.output = files[1];
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Arguments a;
    if (std::string why = Parse(args, a); !why.empty()) {
        std::fprintf(stderr, "meroda-export: %s (see --help)\n", why.c_str());
        return 1;
    }
    exporter::Format format{};
    if (!exporter::FormatOfPath(a.output, format)) return Fail(a.output + ": unknown extension (use .svg, .pdf or .png)");
    files::LayerVisibility layers{};
    if (std::string why = exporter::LoadHostDrawing(a.input, layers); !why.empty())
        return Fail(a.input + ": " + why);
    std::string bytes, error;
    if (!exporter::RenderToBytes(format, a.options, layers, bytes, error)) return Fail(error);
    if (!exporter::WriteFileWhole(a.output, bytes, error)) return Fail(error);
    return 0;
}
