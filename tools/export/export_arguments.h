// meroda-export's command line: one drawing to one picture, or many drawings into a directory.
#pragma once

#include <string>
#include <vector>

#include "tools/cli/tool_cli.h"
#include "tools/export/export_drawing.h"

namespace exporter {

struct ExportRequest {
    bool batch = false;                     // --to FMT -o DIR FILE...
    std::vector<std::string> inputs;        // the drawings (one in the single form)
    std::string output;                     // the single form's output file
    std::string outputDir;                  // the batch form's -o DIR
    Format format = Format::Svg;            // from --to, or the output's extension
    double pixelsPerMm = 4;                 // --scale (PNG)
    cli::Layers layers = cli::Layers::All;  // --layers
};

// "" when the arguments make a request, else what is wrong (one line).
// The single form is IN.DRW OUT.svg|pdf|png; --to or -o asks for the batch
// form, which needs both and at least one drawing.
std::string ParseExportArguments(const std::vector<std::string>& args, ExportRequest& request);

// One drawing of a batch: where its picture goes, or why it is skipped.
struct BatchItem {
    std::string input;
    std::string output;   // DIR/NAME.EXT, NAME the input's name without its extension
    std::string skipped;  // "" = convert it; else the reason it is not converted
};
// The batch's drawings in their order; a second input whose output name an
// earlier one already takes is skipped (so no picture overwrites another).
std::vector<BatchItem> PlanBatch(const ExportRequest& request);

// The extension a format's files get: "svg", "pdf" or "png".
const char* ExtensionOf(Format format);

}  // namespace exporter
