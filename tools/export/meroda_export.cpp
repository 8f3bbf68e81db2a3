// meroda-export: drawings as SVG, PDF or PNG pictures of their pages, one at a time or many into a directory.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "tools/cli/tool_cli.h"
#include "tools/export/export_arguments.h"
#include "tools/export/export_drawing.h"

namespace {

// Turns the command line into one request and runs it as a single conversion or as a batch, both
// through ExportOne. Each drawing is loaded into the program's one current drawing, rendered to
// bytes in memory and only then written, so drawings are handled strictly one after another.
// Failures travel up as text, with an empty string meaning success, and are reported in main or in
// the batch loop. The batch plans its outputs first and keeps going after a failure.
const cli::ToolText kTool{"meroda-export",
                          "Usage: meroda-export IN.DRW OUT.svg|OUT.pdf|OUT.png [--scale N] [--layers all|stored]\n"
                          "       meroda-export --to svg|pdf|png -o DIR [--scale N] [--layers all|stored] FILE...\n"
                          "Writes a drawing's page at its real size: SVG and PDF as vectors, PNG at\n"
                          "N pixels per millimetre (default 4). The second form converts every FILE\n"
                          "into DIR (made when missing), each picture named after its drawing; it goes\n"
                          "on past a file it cannot convert and ends with exit code 1 if any failed.\n"
                          "Every layer is drawn, as the program shows a drawing after opening it;\n"
                          "--layers stored draws only the layers the file marks as shown (--layers\n"
                          "visible is the older name).\n"
                          "  --help     show this text\n"
                          "  --version  show the version\n"};

exporter::Options OptionsOf(const exporter::ExportRequest& request) {
    exporter::Options options;
    options.pixelsPerMm = request.pixelsPerMm;
    // Any value other than Stored falls back to drawing every layer.
    options.layers = request.layers == cli::Layers::Stored ? exporter::LayerChoice::Stored
                                                           : exporter::LayerChoice::Every;
    return options;
}

// One drawing into one picture file: "" when it is written, else why not.
std::string ExportOne(const std::string& input, const std::string& output, exporter::Format format,
                      const exporter::Options& options) {
    // Filled by the load and handed to the renderer, which needs the stored flags when only stored
    // layers are drawn.
    files::LayerVisibility layers{};
    if (std::string why = exporter::LoadHostDrawing(input, layers); !why.empty()) return input + ": " + why;
    std::string bytes, error;
    // Rendering finishes before the output path is touched, so a drawing that fails here leaves an
    // existing picture as it was.
    if (!exporter::RenderToBytes(format, options, layers, bytes, error)) return input + ": " + error;
    if (!exporter::WriteFileWhole(output, bytes, error)) return input + ": " + error;
    return "";
}

// ---- the batch's progress bar ------------------------------------------------------------

constexpr int kBarWidth = 24;
constexpr std::size_t kShownName = 36;

// "[######------] 3/10 NAME" on one line of the terminal, drawn over itself.
void ShowProgress(std::size_t done, std::size_t total, const std::string& name) {
    // Integer division rounds down: 3 of 10 gives 72 / 10 = 7 marks and 17 dashes. An empty total
    // divides by 1 instead of 0. done must not exceed total, or the dash count below would go
    // negative and wrap to a huge size.
    const int filled = static_cast<int>(done * kBarWidth / (total == 0 ? 1 : total));
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '-');
    std::string shown = cli::Printable(platform::HostFileName(name));
    // The dots count towards the limit: a 40-byte name keeps its first 33 bytes plus three dots,
    // 36 in all.
    if (shown.size() > kShownName) shown = shown.substr(0, kShownName - 3) + "...";
    // The carriage return goes back to the line's start and the escape sequence erases the rest,
    // so a shorter name leaves no tail of a longer one.
    std::fprintf(stderr, "\r\033[K[%s] %zu/%zu %s", bar.c_str(), done, total, shown.c_str());
    std::fflush(stderr);
}
void ClearProgress() { std::fputs("\r\033[K", stderr); }

int ExportBatch(const exporter::ExportRequest& request) {
    if (!platform::MakeHostDirectories(request.outputDir))
        return cli::Fail(kTool, request.outputDir + ": the directory cannot be made");
    const exporter::Options options = OptionsOf(request);
    const std::vector<exporter::BatchItem> items = exporter::PlanBatch(request);
    // Output redirected to a file or pipe gets the error messages without the bar's control
    // sequences.
    const bool bar = platform::StderrIsTerminal();
    bool failed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const exporter::BatchItem& item = items[i];
        // i counts the items already dealt with, so the first of three shows 0/3 and the last 2/3.
        if (bar) ShowProgress(i, items.size(), item.input);
        // An item the plan has skipped is never loaded, but its reason is reported and counts as a
        // failure.
        const std::string why = item.skipped.empty() ? ExportOne(item.input, item.output, request.format, options)
                                                     : item.input + ": " + item.skipped;
        if (why.empty()) continue;
        // The message would otherwise continue on the bar's unfinished line; the next item draws
        // the bar again.
        if (bar) ClearProgress();
        cli::Fail(kTool, why);
        failed = true;
    }
    if (bar) ClearProgress();
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Answered before parsing, so help and version work without the file names an export needs.
    if (const auto answered = cli::AnswerHelpOrVersion(kTool, args)) return *answered;
    exporter::ExportRequest request;
    if (std::string why = exporter::ParseExportArguments(args, request); !why.empty())
        return cli::FailArguments(kTool, why);
    if (request.batch) return ExportBatch(request);
    if (std::string why = ExportOne(request.inputs[0], request.output, request.format, OptionsOf(request));
        !why.empty())
        return cli::Fail(kTool, why);
    return 0;
}
