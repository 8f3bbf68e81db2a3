// The picture readers' fuzz entries: decode, convert, decode the result again and check it pixel by pixel.
#include "fuzz/fuzz_pictures.h"

#include <algorithm>
#include <span>
#include <vector>

#include "files/pcx_decode.h"
#include "files/pcx_file.h"
#include "files/picture_file.h"
#include "files/picture_size.h"
#include "files/pixel_convert.h"
#include "platform/bytes.h"

namespace fuzz {

namespace {

// The converted file of a width x height picture (grey, when given, its
// levels): stored as it is, and read back by the decoder as the picture
// plus its white margin of two columns and one row.
std::string CheckConverted(const std::vector<uint8_t>& pcx, uint32_t width, uint32_t height, const uint8_t* grey) {
    if (pcx.size() > files::kPcxMaxFileBytes) return "the converted PCX is longer than 64000 bytes";
    if (!files::PcxStoredAsItIs(pcx.data(), static_cast<uint32_t>(pcx.size())))
        return "the converted PCX is not stored as it is";
    platform::RgbaImage back;
    if (!files::DecodePcx(pcx, back)) return "the converted PCX does not decode";
    if (back.width < 3 || back.height < 2) return "the converted PCX has no margin";
    const uint32_t w = back.width - 2, h = back.height - 1;
    if (w > files::kMaxConvertedWidth || w > width || h > height) return "the converted picture is larger than allowed";
    if (platform::GetU16(&pcx[8]) != w + 1 || platform::GetU16(&pcx[10]) != h)
        return "imageRight or imageBottom misses the picture";
    const bool same = w == width && h == height;
    for (uint32_t y = 0; y < back.height; ++y)
        for (uint32_t x = 0; x < back.width; ++x) {
            const uint8_t* p = &back.rgba[(std::size_t{y} * back.width + x) * 4];
            if ((p[0] != 0 && p[0] != 255) || p[1] != p[0] || p[2] != p[0] || p[3] != 255)
                return "a pixel neither black nor white";
            if ((x >= w || y >= h) && p[0] != 255) return "ink in the margin";
            if (grey == nullptr || !same || x >= w || y >= h) continue;
            const uint8_t level = grey[std::size_t{y} * width + x];
            if ((level == 0 || level == 255) && p[0] != level) return "a pure black or white pixel changed";
        }
    return "";
}

}  // namespace

std::string FuzzPcxdecode(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    platform::RgbaImage image;
    const bool decoded = files::DecodePcx(file, image);
    if (!decoded) return image.rgba.empty() ? "" : "a refused PCX left pixels behind";
    const uint32_t width = platform::GetU16(data + 8) - platform::GetU16(data + 4) + 1u;
    const uint32_t height = platform::GetU16(data + 10) - platform::GetU16(data + 6) + 1u;
    if (image.width != width || image.height != height) return "the decoded size is not the header's";
    if (image.rgba.size() != std::size_t{width} * height * 4) return "the pixels are not four bytes each";
    std::vector<uint8_t> pcx;
    if (!files::ConvertPictureBytes(file, pcx)) return "a decoded PCX was not converted";
    const std::vector<uint8_t> grey = files::Luminance(image.rgba.data(), width, height);
    return CheckConverted(pcx, width, height, grey.data());
}

std::string FuzzPicture(const uint8_t* data, size_t size) {
    uint32_t statedWidth = 0, statedHeight = 0;
    if (files::ReadPictureSize({data, size}, statedWidth, statedHeight) && (statedWidth == 0 || statedHeight == 0))
        return "a header size without pixels was taken";
    files::PictureDataWhole({data, size});  // walks the file's blocks: must stay inside its bytes
    if (size < 5) return "";
    // up to 1024 wide (past the 718 limit) and 2^18 pixels in all (tall ones past the row limit)
    const uint32_t width = 1 + platform::GetU16(data) % 1024u;
    const uint32_t height = 1 + platform::GetU16(data + 2) % std::max(1u, (1u << 18) / width);
    std::vector<uint8_t> rgba(std::size_t{width} * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = data[4 + i % (size - 4)];
    const std::vector<uint8_t> grey = files::Luminance(rgba.data(), width, height);
    return CheckConverted(files::ConvertToOneBitPcx(rgba.data(), width, height), width, height, grey.data());
}

}  // namespace fuzz
