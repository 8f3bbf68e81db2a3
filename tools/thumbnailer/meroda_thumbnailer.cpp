// meroda-thumbnailer: a drawing's page as a small PNG for the file managers' previews.
#include <string>
#include <vector>

#include "document/view.h"
#include "tools/cli/tool_cli.h"
#include "tools/export/export_drawing.h"
#include "tools/thumbnailer/thumbnail_arguments.h"

// A file manager runs it through share/thumbnailers/meroda.thumbnailer
// ("meroda-thumbnailer -s %s %i %o"). The page is drawn as meroda-export
// draws a PNG, every layer; a file it cannot read ends it with exit code 1
// and no picture.
namespace {

const cli::ToolText kTool{"meroda-thumbnailer",
                          "Usage: meroda-thumbnailer [-s SIZE] IN.DRW OUT.png\n"
                          "Draws the drawing's page as a PNG whose longer side is SIZE pixels\n"
                          "(default 128), every layer, for a file manager's preview.\n"
                          "  --help     show this text\n"
                          "  --version  show the version\n"};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered = cli::AnswerHelpOrVersion(kTool, args)) return *answered;
    thumbnail::ThumbnailRequest request;
    if (std::string why = thumbnail::ParseThumbnailArguments(args, request); !why.empty())
        return cli::FailArguments(kTool, why);
    files::LayerVisibility layers{};
    if (std::string why = exporter::LoadHostDrawing(request.input, layers); !why.empty())
        return cli::Fail(kTool, request.input + ": " + why);
    exporter::Options options;
    options.layers = exporter::LayerChoice::Every;
    options.pixelsPerMm = thumbnail::PixelsPerMmFor(request.size, document::View.PageWidth, document::View.PageHeight);
    std::string bytes, error;
    if (!exporter::RenderToBytes(exporter::Format::Png, options, layers, bytes, error))
        return cli::Fail(kTool, request.input + ": " + error);
    if (!exporter::WriteFileWhole(request.output, bytes, error)) return cli::Fail(kTool, error);
    return 0;
}
