// meroda-thumbnailer's command line and the scale that fits a page into the thumbnail.
#include "tools/thumbnailer/thumbnail_arguments.h"

#include <algorithm>
#include <charconv>

#include "tools/cli/tool_cli.h"

namespace thumbnail {
namespace {

// Turns the command line into a request and a size into a drawing scale. ParseThumbnailArguments
// stops at the first argument it refuses; PixelsPerMmFor then fits the page's longer side to the
// size.
bool ParseSize(const std::string& text, int& size) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "128px" leaves characters over and is refused, with size
    // unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || v < kMinSize || v > kMaxSize) return false;
    size = v;
    return true;
}

}  // namespace

std::string ParseThumbnailArguments(const std::vector<std::string>& args, ThumbnailRequest& request) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-s" || arg == "--size") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            if (!ParseSize(args[++i], request.size)) return "-s expects the size in pixels from 1 to 4096";
        } else if (std::string why = cli::TakeFileName(arg, files); !why.empty()) {
            return why;
        }
    }
    if (files.size() != 2) return "expects a drawing and the thumbnail's file";
    request.input = files[0];
    request.output = files[1];
    return "";
}

double PixelsPerMmFor(int size, double pageWidth, double pageHeight) {
    // The floor of 1.0 keeps a page of size 0 from dividing by zero. A page of 21000 x 29700 at
    // size 128 gives 12800 / 29700, about 0.43 pixels per mm.
    const double longer = std::max({pageWidth, pageHeight, 1.0});
    return size * 100.0 / longer;
}

}  // namespace thumbnail
