// meroda-thumbnailer's command line: the size, the drawing and the PNG a file manager asks for.
#pragma once

#include <string>
#include <vector>

namespace thumbnail {

constexpr int kDefaultSize = 128;  // the file managers' "normal" thumbnail
constexpr int kMinSize = 1, kMaxSize = 4096;

struct ThumbnailRequest {
    int size = kDefaultSize;  // -s SIZE: the picture's longer side in pixels
    std::string input;        // IN.DRW
    std::string output;       // OUT.png
};

// "" when the arguments make a request (-s SIZE IN.DRW OUT.png, -s
// optional), else what is wrong (one line).
std::string ParseThumbnailArguments(const std::vector<std::string>& args, ThumbnailRequest& request);

// Pixels per millimetre that give a page of width x height page units
// (1/100 mm) a longer side of size pixels.
double PixelsPerMmFor(int size, double pageWidth, double pageHeight);

}  // namespace thumbnail
