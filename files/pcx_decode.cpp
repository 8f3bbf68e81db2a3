// The PCX decoder: the header's layout checked, the palette chosen, the run-length scan lines read into RGBA rows.
#include "files/pcx_decode.h"

#include <array>
#include <vector>

#include "files/pcx_file.h"
#include "files/pixel_convert.h"
#include "platform/bytes.h"

namespace files {

namespace {

using Colour = std::array<uint8_t, 3>;
using Palette = std::array<Colour, 256>;

// The 16 colours of an EGA screen, for files that carry no palette.
// clang-format off
constexpr auto kEgaColours = std::to_array<Colour>({
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85},
    {255, 255, 255},
});
// clang-format on
static_assert(kEgaColours.size() == 16);

constexpr std::size_t kEndPaletteBytes = 1 + 256 * 3;
constexpr uint8_t kEndPaletteMark = 12;
constexpr uint8_t kVersionWithoutPalette = 3;

struct Layout {
    uint32_t width = 0, height = 0;
    uint32_t bytesPerLine = 0, planes = 0, bits = 0;
    bool runLength = true;
};

bool KindKnown(uint32_t bits, uint32_t planes) {
    if (bits == 8) return planes == 1 || planes == 3 || planes == 4;
    return (bits == 1 || bits == 2 || bits == 4) && planes >= 1 && planes <= 4 && bits * planes <= 8;
}

bool ReadLayout(std::span<const uint8_t> file, Layout& l) {
    if (file.size() < kPcxHeaderBytes || file[0] != kPcxManufacturer || file[1] > 5 || file[2] > 1) return false;
    const uint8_t* h = file.data();
    l.bits = h[3];
    l.planes = h[65];
    l.runLength = h[2] == 1;
    l.bytesPerLine = platform::GetU16(h + 66);
    const uint32_t xmin = platform::GetU16(h + 4), ymin = platform::GetU16(h + 6);
    const uint32_t xmax = platform::GetU16(h + 8), ymax = platform::GetU16(h + 10);
    if (!KindKnown(l.bits, l.planes) || xmax < xmin || ymax < ymin) return false;
    l.width = xmax - xmin + 1;
    l.height = ymax - ymin + 1;
    if (uint64_t{l.width} * l.height > kMaxPicturePixels) return false;
    return uint64_t{l.bytesPerLine} * 8 >= uint64_t{l.width} * l.bits;
}

bool HasEndPalette(std::span<const uint8_t> file, const Layout& l) {
    return l.bits * l.planes == 8 && file.size() >= kPcxHeaderBytes + kEndPaletteBytes &&
           file[file.size() - kEndPaletteBytes] == kEndPaletteMark;
}

// The colours of the colour numbers: the end palette, the header's 16, or,
// where the file has none, black and white, EGA colours or grey levels.
Palette ChoosePalette(std::span<const uint8_t> file, const Layout& l) {
    Palette p{};
    if (l.bits * l.planes > 8) return p;  // red, green, blue planes: no colour numbers
    const uint32_t colours = 1u << (l.bits * l.planes);
    if (HasEndPalette(file, l)) {
        const uint8_t* end = file.data() + file.size() - kEndPaletteBytes + 1;
        for (std::size_t i = 0; i < 256; ++i) p[i] = {end[3 * i], end[3 * i + 1], end[3 * i + 2]};
        return p;
    }
    if (colours > 16) {
        for (uint32_t i = 0; i < colours; ++i) {
            const auto v = static_cast<uint8_t>(i * 255 / (colours - 1));
            p[i] = {v, v, v};
        }
        return p;
    }
    bool blank = true;
    for (uint32_t i = 0; i < colours; ++i) {
        p[i] = {file[16 + 3 * i], file[17 + 3 * i], file[18 + 3 * i]};
        blank = blank && p[i] == p[0];
    }
    if (!blank && file[1] != kVersionWithoutPalette) return p;
    for (uint32_t i = 0; i < colours; ++i) {
        const auto v = static_cast<uint8_t>(i * 255 / (colours - 1));
        p[i] = colours == 16 || colours == 8 ? kEgaColours[i] : Colour{v, v, v};
    }
    return p;
}

// The scan-line bytes, runs decoded; a run may go on into the next line.
struct Stream {
    const uint8_t* at = nullptr;
    const uint8_t* end = nullptr;
    bool runLength = true;
    uint8_t value = 0;
    uint32_t left = 0;  // bytes of the current run still to give
};

bool FillLine(Stream& s, std::vector<uint8_t>& line) {
    for (uint8_t& out : line) {
        while (s.left == 0) {
            if (s.at == s.end) return false;
            const uint8_t code = *s.at++;
            if (!s.runLength || code < 0xC0) {
                s.value = code, s.left = 1;
            } else {
                if (s.at == s.end) return false;
                s.value = *s.at++, s.left = code & 0x3Fu;  // a run of 0 gives nothing
            }
        }
        out = s.value;
        --s.left;
    }
    return true;
}

void PutPixels(const std::vector<uint8_t>& line, const Layout& l, const Palette& palette, uint8_t* row) {
    const std::size_t bpl = l.bytesPerLine;
    for (uint32_t x = 0; x < l.width; ++x, row += 4) {
        if (l.bits == 8 && l.planes >= 3) {
            row[0] = line[x], row[1] = line[bpl + x], row[2] = line[2 * bpl + x];
            row[3] = l.planes == 4 ? line[3 * bpl + x] : 255;
            continue;
        }
        const uint32_t bit = x * l.bits, mask = (1u << l.bits) - 1;
        uint32_t index = 0;
        for (uint32_t p = 0; p < l.planes; ++p)
            index |= ((line[p * bpl + bit / 8] >> (8 - l.bits - bit % 8)) & mask) << (p * l.bits);
        row[0] = palette[index][0], row[1] = palette[index][1], row[2] = palette[index][2], row[3] = 255;
    }
}

}  // namespace

bool DecodePcx(std::span<const uint8_t> file, platform::RgbaImage& out) {
    out = platform::RgbaImage{};
    Layout l;
    if (!ReadLayout(file, l)) return false;
    const std::size_t dataEnd = HasEndPalette(file, l) ? file.size() - kEndPaletteBytes : file.size();
    const uint64_t data = dataEnd - kPcxHeaderBytes;
    // two bytes give at most 63: a header claiming more than the file can hold is refused unread
    const uint64_t needed = uint64_t{l.height} * l.planes * l.bytesPerLine;
    if (needed > (l.runLength ? data * 63 / 2 + 1 : data)) return false;
    const Palette palette = ChoosePalette(file, l);
    Stream s{file.data() + kPcxHeaderBytes, file.data() + dataEnd, l.runLength};
    std::vector<uint8_t> line(std::size_t{l.planes} * l.bytesPerLine);
    platform::RgbaImage image{l.width, l.height, std::vector<uint8_t>(std::size_t{l.width} * l.height * 4)};
    for (uint32_t y = 0; y < l.height; ++y) {
        if (!FillLine(s, line)) return false;
        PutPixels(line, l, palette, image.rgba.data() + std::size_t{y} * l.width * 4);
    }
    out = std::move(image);
    return true;
}

}  // namespace files
