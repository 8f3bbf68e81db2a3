// meroda-export's command line and the naming of a batch's pictures.
#include "tools/export/export_arguments.h"

#include <cstdlib>
#include <map>

#include "platform/host_files.h"

namespace exporter {
namespace {

constexpr double kMinScale = 0.1, kMaxScale = 32;

// Leaves scale untouched on refusal. strtod stops at the first character it cannot read, so end
// must reach the text's end: "4mm" stops at "m" and is refused.
bool ParseScale(const std::string& text, double& scale) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The range test is negated as a whole because a NaN fails both comparisons and is refused
    // this way; both limits themselves are accepted.
    if (text.empty() || end != text.c_str() + text.size() || !(v >= kMinScale && v <= kMaxScale)) return false;
    scale = v;
    return true;
}

// Compares with the names ExtensionOf gives, so --to and the batch's file extensions cannot drift
// apart. The match is exact: "PDF" is refused.
bool ParseFormat(const std::string& text, Format& format) {
    for (Format f : {Format::Svg, Format::Pdf, Format::Png})
        if (text == ExtensionOf(f)) return format = f, true;
    return false;
}

// An option's value: "" when it is understood, else what is wrong.
std::string ApplyOption(const std::string& option, const std::string& value, ExportRequest& r, bool& toSeen) {
    if (option == "--scale") {
        if (!ParseScale(value, r.pixelsPerMm)) return "--scale expects pixels per millimetre from 0.1 to 32";
    } else if (option == "--layers") {
        if (!cli::ParseLayers(value, r.layers)) return cli::kLayersExpected;
    } else if (option == "--to") {
        if (!ParseFormat(value, r.format)) return "--to expects svg, pdf or png";
        // The format starts as Svg, so its value alone cannot tell Complete whether --to was
        // given.
        toSeen = true;
    } else {  // -o
        if (value.empty()) return "-o expects a directory";
        r.outputDir = value;
    }
    return "";
}

std::string Complete(std::vector<std::string>& files, bool toSeen, ExportRequest& r) {
    // Either option alone selects the batch form, so that the missing partner is reported instead
    // of a wrong count of files.
    r.batch = toSeen || !r.outputDir.empty();
    if (r.batch) {
        if (!toSeen) return "-o DIR needs --to svg|pdf|png";
        if (r.outputDir.empty()) return "--to needs -o DIR";
        if (files.empty()) return "expects the drawings to convert";
        r.inputs = std::move(files);
        return "";
    }
    if (files.size() != 2) return "expects an input drawing and an output file";
    // Without --to the format is still the default here; the output's extension decides it.
    if (!FormatOfPath(files[1], r.format)) return files[1] + ": unknown extension (use .svg, .pdf or .png)";
    r.inputs = {files[0]};
    r.output = files[1];
    return "";
}

}  // namespace

const char* ExtensionOf(Format format) {
    switch (format) {
    case Format::Svg: return "svg";
    case Format::Pdf: return "pdf";
    case Format::Png: return "png";
    }
    return "svg";
}

// Options and file names may mix in any order, and a repeated option's last value wins. On a
// refusal, request may already hold the values of earlier options.
std::string ParseExportArguments(const std::vector<std::string>& args, ExportRequest& request) {
    std::vector<std::string> files;
    bool toSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--scale" || arg == "--layers" || arg == "--to" || arg == "-o") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            // The next word is taken as the value whatever it looks like, so "-o --to" names a
            // directory "--to".
            if (std::string why = ApplyOption(arg, args[++i], request, toSeen); !why.empty()) return why;
        } else if (std::string why = cli::TakeFileName(arg, files); !why.empty()) {
            return why;
        }
    }
    return Complete(files, toSeen, request);
}

std::vector<BatchItem> PlanBatch(const ExportRequest& request) {
    std::vector<BatchItem> items;
    std::map<std::string, std::string> takenBy;  // output name -> the input that takes it
    // Needs a non-empty outputDir, since back() on an empty string is undefined; Complete
    // guarantees one for the batch form.
    const std::string dir = request.outputDir.back() == '/' ? request.outputDir : request.outputDir + "/";
    for (const std::string& input : request.inputs) {
        BatchItem item{input, "", ""};
        const std::string stem = platform::HostFileStem(input);
        if (stem.empty() || stem == "." || stem == "..") {
            item.skipped = "no file name to name its picture after";
        } else {
            item.output = dir + stem + "." + ExtensionOf(request.format);
            // emplace keeps an existing entry, so at->second is the first input with that name.
            // With "out" and pdf, a/plan.drw and b/plan.drw both give out/plan.pdf, and the second
            // is skipped. Its output stays filled in, so skipped is the field that tells whether
            // to convert.
            auto [at, fresh] = takenBy.emplace(item.output, input);
            if (!fresh) item.skipped = "gives the same output name as " + at->second + "; skipped";
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace exporter
