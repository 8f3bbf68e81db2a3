// The converter of pictures into one-bit PCX files: luminance, area-averaged shrinking, error diffusion, run-length code.
#include "files/pixel_convert.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "files/pcx_file.h"
#include "platform/bytes.h"

namespace files {

namespace {

constexpr uint32_t kMaxRows = 31000;  // two bytes a row at least: more could never fit
constexpr uint8_t kPcxVersion = 5;    // "3.0 and later", with the header palette
constexpr uint8_t kPcxRunLength = 1;  // encoding: run-length coded
constexpr int kThreshold = 128;       // grey levels below it are black

struct Grey {
    std::vector<uint8_t> level;  // width x height, 0 black .. 255 white
    uint32_t width = 0, height = 0;
};

// ---- shrinking ------------------------------------------------------------------------------

// Where target cell i of n begins in a source of length from (from >= n):
// every cell covers at least one source pixel.
std::vector<uint32_t> CellStarts(uint32_t from, uint32_t n) {
    std::vector<uint32_t> start(n + 1);
    for (uint32_t i = 0; i <= n; ++i) start[i] = static_cast<uint32_t>(uint64_t{i} * from / n);
    return start;
}

// The source shrunk to width x height (no larger than it), each target
// pixel the rounded mean of the source pixels its cell covers, so areas of
// one level keep that level exactly.
Grey Shrink(const Grey& source, uint32_t width, uint32_t height) {
    if (width == source.width && height == source.height) return source;
    const std::vector<uint32_t> xs = CellStarts(source.width, width), ys = CellStarts(source.height, height);
    Grey out{std::vector<uint8_t>(std::size_t{width} * height), width, height};
    std::vector<uint64_t> column(source.width);
    for (uint32_t y = 0; y < height; ++y) {
        std::fill(column.begin(), column.end(), 0);
        for (uint32_t sy = ys[y]; sy < ys[y + 1]; ++sy) {
            const uint8_t* row = source.level.data() + std::size_t{sy} * source.width;
            for (uint32_t sx = 0; sx < source.width; ++sx) column[sx] += row[sx];
        }
        const uint64_t rows = ys[y + 1] - ys[y];
        for (uint32_t x = 0; x < width; ++x) {
            uint64_t sum = 0;
            for (uint32_t sx = xs[x]; sx < xs[x + 1]; ++sx) sum += column[sx];
            const uint64_t count = rows * (xs[x + 1] - xs[x]);
            out.level[std::size_t{y} * width + x] = static_cast<uint8_t>((sum + count / 2) / count);
        }
    }
    return out;
}

// ---- dithering ------------------------------------------------------------------------------

// Floyd-Steinberg error diffusion, serpentine. Pure black and pure white
// pixels are taken as they are and neither take nor pass on an error, so
// line art and the flat parts of a picture stay exact. The result is one
// byte per pixel, 1 for black.
std::vector<uint8_t> Dither(const Grey& grey) {
    const uint32_t w = grey.width;
    std::vector<uint8_t> black(grey.level.size());
    std::vector<int> here(w + 2), below(w + 2);  // errors x 16, index x + 1
    for (uint32_t y = 0; y < grey.height; ++y) {
        const bool rightwards = y % 2 == 0;
        const int step = rightwards ? 1 : -1;
        for (uint32_t i = 0; i < w; ++i) {
            const uint32_t x = rightwards ? i : w - 1 - i;
            const std::size_t at = std::size_t{y} * w + x;
            const int level = grey.level[at];
            const std::size_t c = x + 1;
            if (level == 0 || level == 255) {
                black[at] = level == 0;
                continue;
            }
            const int value = level + here[c] / 16;
            const bool ink = value < kThreshold;
            black[at] = ink;
            const int error = value - (ink ? 0 : 255);
            here[static_cast<std::size_t>(static_cast<int>(c) + step)] += error * 7;
            below[static_cast<std::size_t>(static_cast<int>(c) - step)] += error * 3;
            below[c] += error * 5;
            below[static_cast<std::size_t>(static_cast<int>(c) + step)] += error;
        }
        std::swap(here, below);
        std::fill(below.begin(), below.end(), 0);
    }
    return black;
}

// ---- the PCX file ---------------------------------------------------------------------------

uint32_t BytesPerLine(uint32_t width) { return (width + 2 + 15) / 16 * 2; }

void PutHeader(std::vector<uint8_t>& file, uint32_t width, uint32_t height) {
    file.assign(kPcxHeaderBytes, 0);
    file[0] = kPcxManufacturer;
    file[1] = kPcxVersion;
    file[2] = kPcxRunLength;
    file[3] = 1;                                                   // bits per pixel
    platform::PutU16(&file[8], static_cast<uint16_t>(width + 1));  // Xmax: see the header
    platform::PutU16(&file[10], static_cast<uint16_t>(height));    // Ymax
    platform::PutU16(&file[12], 72);                               // resolution
    platform::PutU16(&file[14], 72);
    std::fill(&file[19], &file[22], uint8_t{255});  // palette: 0 black, 1 white
    file[65] = 1;                                   // planes
    platform::PutU16(&file[66], static_cast<uint16_t>(BytesPerLine(width)));
    file[68] = 1;  // palette information: colour or black and white
}

// One row run-length coded as PCX does: runs of up to 63 equal bytes, and
// a single byte with both top bits set written as a run of one.
void PutRow(std::vector<uint8_t>& file, const std::vector<uint8_t>& row) {
    for (std::size_t i = 0; i < row.size();) {
        std::size_t run = 1;
        while (i + run < row.size() && run < 63 && row[i + run] == row[i]) ++run;
        if (run > 1 || row[i] >= 0xC0) file.push_back(static_cast<uint8_t>(0xC0 | run));
        file.push_back(row[i]);
        i += run;
    }
}

std::vector<uint8_t> Encode(const std::vector<uint8_t>& black, uint32_t width, uint32_t height) {
    std::vector<uint8_t> file;
    PutHeader(file, width, height);
    const uint32_t rows = (height + 1 + 3) / 4 * 4;
    std::vector<uint8_t> row(BytesPerLine(width));
    for (uint32_t y = 0; y < rows; ++y) {
        std::fill(row.begin(), row.end(), uint8_t{0xFF});
        if (y < height)
            for (uint32_t x = 0; x < width; ++x)
                if (black[std::size_t{y} * width + x])
                    row[x / 8] = static_cast<uint8_t>(row[x / 8] & ~(0x80u >> (x % 8)));
        PutRow(file, row);
    }
    return file;
}

// The first size tried: at most 718 wide, aspect kept, and not so tall that it could never fit.
void FirstSize(uint32_t width, uint32_t height, uint32_t& w, uint32_t& h) {
    w = std::min(width, kMaxConvertedWidth);
    h = std::max<uint32_t>(1, static_cast<uint32_t>(std::llround(double(height) * w / width)));
    if (h > kMaxRows) {
        w = std::max<uint32_t>(1, static_cast<uint32_t>(uint64_t{w} * kMaxRows / h));
        h = std::min(kMaxRows, std::max<uint32_t>(1, static_cast<uint32_t>(std::llround(double(height) * w / width))));
    }
}

}  // namespace

std::vector<uint8_t> Luminance(const uint8_t* rgba, uint32_t width, uint32_t height) {
    const std::size_t n = std::size_t{width} * height;
    std::vector<uint8_t> grey(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + 4 * i;
        // ITU-R BT.601 weights in 1/256: white gives exactly 255
        const unsigned y = (77u * p[0] + 150u * p[1] + 29u * p[2] + 128u) >> 8;
        const unsigned a = p[3];
        grey[i] = static_cast<uint8_t>((y * a + 255u * (255u - a) + 127u) / 255u);
    }
    return grey;
}

std::vector<uint8_t> ConvertGreyToOneBitPcx(std::vector<uint8_t> grey, uint32_t width, uint32_t height) {
    const Grey source{std::move(grey), width, height};
    uint32_t w = 0, h = 0;
    FirstSize(width, height, w, h);
    for (;;) {
        std::vector<uint8_t> file = Encode(Dither(Shrink(source, w, h)), w, h);
        if (file.size() <= kPcxMaxFileBytes) return file;
        // shrink both sides by the square root of the excess, a little more
        const double f = std::sqrt(double(kPcxMaxFileBytes) / double(file.size())) * 0.98;
        uint32_t nw = std::max<uint32_t>(1, static_cast<uint32_t>(w * f));
        uint32_t nh = std::max<uint32_t>(1, static_cast<uint32_t>(h * f));
        if (nw == w && nh == h) (h > 1 ? nh : nw) -= 1;
        w = nw, h = nh;
    }
}

std::vector<uint8_t> ConvertToOneBitPcx(const uint8_t* rgba, uint32_t width, uint32_t height) {
    return ConvertGreyToOneBitPcx(Luminance(rgba, width, height), width, height);
}

}  // namespace files
