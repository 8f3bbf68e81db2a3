// How the window presents: the choice of a GPU by the renderer's name, and the CPU path's sharp scaling into pixels.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/video.h"

namespace platform {
namespace {

// Renderers that draw on the CPU: a GL context on them costs more than
// drawing the picture ourselves.
constexpr auto kSoftwareRenderers = std::to_array<std::string_view>({
    "llvmpipe",
    "softpipe",
    "swrast",
    "software rasterizer",
    "software renderer",
});
static_assert(kSoftwareRenderers.size() == 5);

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Where one output column (or row) of the picture takes its colour from: the
// two neighbouring pixels of the sharp stage, as frame columns, and the
// weight of the second in 1/256.
struct Tap {
    int first = 0, second = 0;
    uint32_t weight = 0;
};

// The sharp stage is the frame at multiple k (size k * frame); the picture is
// size long. A sample at the centre of output pixel o falls between two stage
// pixels; each stage pixel is one frame pixel.
Tap TapAt(int o, int frame, int k, int size) {
    const int stage = frame * k;
    Tap t;
    if (stage == size) {
        t.first = t.second = o / k;
        return t;
    }
    // (o + 1/2) * stage / size - 1/2, in 1/256
    const long long s = ((2LL * o + 1) * stage * 256) / (2LL * size) - 128;
    const long long clamped = std::clamp<long long>(s, 0, (stage - 1) * 256LL);
    const int p0 = static_cast<int>(clamped / 256), p1 = std::min(p0 + 1, stage - 1);
    t.first = p0 / k;
    t.second = p1 / k;
    t.weight = t.first == t.second ? 0 : static_cast<uint32_t>(clamped % 256);
    return t;
}

// a and b mixed channel by channel, b with weight/256.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    if (weight == 0 || a == b) return a;
    const uint32_t rb = ((a & 0x00FF00FFu) * (256 - weight) + (b & 0x00FF00FFu) * weight) >> 8;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * (256 - weight) + ((b >> 8) & 0x00FF00FFu) * weight) >> 8;
    return (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
}

// The output columns (or rows) at offset..offset+size-1 that show frame pixels
// first..last, clipped to 0..limit-1; false when none are seen.
bool OutputSpan(int first, int last, int frame, int offset, int size, int limit, int& from, int& to) {
    // one output pixel either side for the smooth step's neighbours
    from = static_cast<int>(static_cast<long long>(first) * size / frame) - 1;
    to = static_cast<int>((static_cast<long long>(last + 1) * size + frame - 1) / frame);
    from = std::max({from, 0, -offset});
    to = std::min({to, size - 1, limit - 1 - offset});
    return from <= to;
}

}  // namespace

bool RendererIsGpu(std::string_view renderer) {
    if (renderer.empty()) return false;
    const std::string name = Lower(renderer);
    return std::none_of(kSoftwareRenderers.begin(), kSoftwareRenderers.end(),
                        [&](std::string_view soft) { return name.find(soft) != std::string::npos; });
}

PixelRect ScaleFrameRect(const uint8_t* frame, int frameW, int frameH, const std::array<uint32_t, 16>& colours,
                         const PictureLayout& layout, PixelRect rect, OutputPixels& out) {
    PixelRect written;
    const int x1 = std::max(rect.x, 0), y1 = std::max(rect.y, 0);
    const int x2 = std::min(rect.x + rect.w, frameW) - 1, y2 = std::min(rect.y + rect.h, frameH) - 1;
    if (x1 > x2 || y1 > y2 || layout.width <= 0 || layout.height <= 0) return written;
    int ox1 = 0, ox2 = 0, oy1 = 0, oy2 = 0;
    if (!OutputSpan(x1, x2, frameW, layout.x, layout.width, out.width, ox1, ox2) ||
        !OutputSpan(y1, y2, frameH, layout.y, layout.height, out.height, oy1, oy2))
        return written;
    std::vector<Tap> columns(static_cast<std::size_t>(ox2 - ox1 + 1));
    for (int ox = ox1; ox <= ox2; ++ox)
        columns[static_cast<std::size_t>(ox - ox1)] = TapAt(ox, frameW, layout.prescaleX, layout.width);
    std::vector<uint32_t> upper(columns.size()), lower(columns.size());
    auto fillRow = [&](int fy, std::vector<uint32_t>& row) {
        const uint8_t* src = frame + static_cast<std::size_t>(fy) * static_cast<std::size_t>(frameW);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Tap& t = columns[i];
            row[i] = Mix(colours[src[t.first] & 15u], colours[src[t.second] & 15u], t.weight);
        }
    };
    int upperRow = -1, lowerRow = -1;
    for (int oy = oy1; oy <= oy2; ++oy) {
        const Tap r = TapAt(oy, frameH, layout.prescaleY, layout.height);
        uint32_t* dst = out.pixels + static_cast<std::ptrdiff_t>(layout.y + oy) * out.pitch + layout.x + ox1;
        // rows of the frame repeat for k output rows: build each once
        if (r.first != upperRow) {
            if (r.first == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                fillRow(r.first, upper);
                upperRow = r.first;
            }
        }
        if (r.weight == 0) {
            std::memcpy(dst, upper.data(), upper.size() * sizeof(uint32_t));
            continue;
        }
        if (r.second != lowerRow) {
            fillRow(r.second, lower);
            lowerRow = r.second;
        }
        for (std::size_t i = 0; i < upper.size(); ++i) dst[i] = Mix(upper[i], lower[i], r.weight);
    }
    written = PixelRect{layout.x + ox1, layout.y + oy1, ox2 - ox1 + 1, oy2 - oy1 + 1};
    return written;
}

void FillOutsidePicture(const PictureLayout& layout, uint32_t ground, OutputPixels& out) {
    for (int y = 0; y < out.height; ++y) {
        uint32_t* row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch;
        const bool inside = y >= layout.y && y < layout.y + layout.height;
        const int left = inside ? std::clamp(layout.x, 0, out.width) : out.width;
        const int right = inside ? std::clamp(layout.x + layout.width, left, out.width) : out.width;
        std::fill(row, row + left, ground);
        std::fill(row + right, row + out.width, ground);
    }
}

}  // namespace platform
