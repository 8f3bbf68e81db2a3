// The picture converter and the PCX and header readers behind "Pixelgrafik einbinden", on pictures made here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "files/pcx_decode.h"
#include "files/pcx_file.h"
#include "files/picture_file.h"
#include "files/picture_size.h"
#include "files/pixel_convert.h"
#include "platform/bytes.h"
#include "render/geometry.h"
#include "support/test_support.h"

namespace files {
namespace {

// A picture of grey levels (or of pure black and white) as RGBA.
std::vector<uint8_t> Rgba(const std::vector<uint8_t>& grey, uint8_t alpha = 255) {
    std::vector<uint8_t> rgba;
    for (uint8_t v : grey) rgba.insert(rgba.end(), {v, v, v, alpha});
    return rgba;
}

// What the renderer draws of a converted file: its own row walk over the
// fields the element takes from the header; ink[y][x] for drawn (x, y).
struct Drawn {
    std::vector<std::vector<bool>> ink;  // imageBottom rows of imageRight - 1 columns
    unsigned outside = 0;                // ink at a row or column beyond those
};
Drawn Draw(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> data(file.begin() + kPcxHeaderBytes, file.end());
    data.push_back(0);  // the record's spare byte
    render::ImageLayout image;
    image.data = data.data();
    image.dataLength = static_cast<uint16_t>(file.size() - kPcxHeaderBytes);
    image.bytesPerLine = platform::GetU16(&file[66]);
    image.imageRight = platform::GetU16(&file[8]);
    image.imageBottom = platform::GetU16(&file[10]);
    image.planeCount = file[65];
    Drawn d;
    d.ink.assign(image.imageBottom, std::vector<bool>(image.imageRight - 1u, false));
    render::WalkImageRows(image, [&](const render::ImageRow& row, unsigned line) {
        for (unsigned c = 0; c < render::DrawnImageBytes(image) * 8; ++c) {
            if (!render::ImageInk(row, c, image.imageRight)) continue;
            if (line <= image.imageBottom && c + 1 < image.imageRight)
                d.ink[line - 1][c] = true;
            else
                ++d.outside;
        }
    });
    return d;
}

TEST(PixelConvert, EveryPixelOfABlackAndWhitePictureIsDrawnAndNothingElse) {
    std::mt19937 random(7);
    for (uint32_t w : {1u, 7u, 8u, 9u, 14u, 15u, 16u, 100u, 333u, 718u})
        for (uint32_t h : {1u, 2u, 3u, 4u, 5u, 77u}) {
            std::vector<uint8_t> grey(std::size_t{w} * h);
            for (uint8_t& v : grey) v = random() % 2 ? 255 : 0;
            const std::vector<uint8_t> file = ConvertToOneBitPcx(Rgba(grey).data(), w, h);
            ASSERT_TRUE(PcxStoredAsItIs(file.data(), static_cast<uint32_t>(file.size()))) << w << "x" << h;
            const Drawn d = Draw(file);
            ASSERT_EQ(d.ink.size(), h);
            ASSERT_EQ(d.ink[0].size(), w);
            unsigned wrong = 0;
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x) wrong += d.ink[y][x] != (grey[y * w + x] == 0);
            EXPECT_EQ(wrong, 0u) << w << "x" << h;
            EXPECT_EQ(d.outside, 0u) << w << "x" << h << ": ink beyond the picture";
            EXPECT_EQ(platform::GetU16(&file[66]) % 2, 0) << "even bytes per line";
        }
}

TEST(PixelConvert, GreyDithersToItsShareOfInkWhilePureBlackAndWhiteStayExact) {
    const uint32_t w = 600, h = 200;
    std::vector<uint8_t> grey(std::size_t{w} * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) grey[y * w + x] = x < 200 ? 0 : x < 400 ? (x < 300 ? 64 : 192) : 255;
    const Drawn d = Draw(ConvertToOneBitPcx(Rgba(grey).data(), w, h));
    auto share = [&](uint32_t x0, uint32_t x1) {
        unsigned ink = 0;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = x0; x < x1; ++x) ink += d.ink[y][x];
        return double(ink) / (h * (x1 - x0));
    };
    EXPECT_EQ(share(0, 200), 1.0);
    EXPECT_EQ(share(400, 600), 0.0);
    EXPECT_NEAR(share(200, 300), 0.75, 0.02);
    EXPECT_NEAR(share(300, 400), 0.25, 0.02);
}

TEST(PixelConvert, TransparentIsWhite) {
    const std::vector<uint8_t> black(64 * 32, 0);
    const Drawn d = Draw(ConvertToOneBitPcx(Rgba(black, 0).data(), 64, 32));
    for (const auto& row : d.ink)
        for (bool ink : row) ASSERT_FALSE(ink);
}

TEST(PixelConvert, LargePicturesShrinkToTheWidthAndTheFileLimitWithTheirAspect) {
    struct Case {
        const char* what;
        uint32_t w, h;
        bool noise;
        uint32_t width;  // expected, 0 = below the limit, fitting the file
    } cases[] = {
        {"wide and flat", 2000, 1000, false, 718},
        {"a photograph's noise", 1600, 1200, true, 0},
        {"tall and narrow", 10, 100000, false, 0},
        {"one pixel", 1, 1, false, 1},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        std::vector<uint8_t> grey(std::size_t{c.w} * c.h, 255);
        for (std::size_t i = 0; i < grey.size(); ++i)
            grey[i] = c.noise ? uint8_t(random()) : uint8_t(i % c.w < c.w / 2 ? 0 : 255);
        const std::vector<uint8_t> file = ConvertGreyToOneBitPcx(grey, c.w, c.h);
        EXPECT_LE(file.size(), kPcxMaxFileBytes) << c.what;
        const unsigned w = platform::GetU16(&file[8]) - 1u, h = platform::GetU16(&file[10]);
        if (c.width != 0) {
            EXPECT_EQ(w, c.width) << c.what;
        }
        EXPECT_LE(w, kMaxConvertedWidth) << c.what;
        if (c.noise) {
            EXPECT_GT(file.size(), 40000u) << c.what << ": not shrunk further than needed";
        }
        if (c.w > 1 && c.h < 50000) {
            EXPECT_NEAR(double(h) / w, double(c.h) / c.w, 0.02 * double(c.h) / c.w) << c.what << ": aspect";
        }
    }
}

// ---- the PCX decoder ------------------------------------------------------------------------

std::vector<uint8_t> Header(unsigned bits, unsigned planes, unsigned width, unsigned height, unsigned bytesPerLine) {
    std::vector<uint8_t> h(128, 0);
    h[0] = 10, h[1] = 5, h[2] = 1, h[3] = static_cast<uint8_t>(bits), h[65] = static_cast<uint8_t>(planes);
    platform::PutU16(&h[4], 3), platform::PutU16(&h[6], 5);  // anywhere on the page
    platform::PutU16(&h[8], static_cast<uint16_t>(3 + width - 1)),
        platform::PutU16(&h[10], static_cast<uint16_t>(5 + height - 1));
    platform::PutU16(&h[66], static_cast<uint16_t>(bytesPerLine));
    return h;
}

TEST(PcxDecode, KindsAndTheirColours) {
    // 2 x 1 pixels in each kind: the left one colour number 1 (or red), the right one 0 (or blue)
    struct Case {
        const char* what;
        unsigned bits, planes;
        std::vector<uint8_t> data;
        uint8_t left[3], right[3];
    } cases[] = {
        {"1 bit, 4 planes, EGA palette", 1, 4, {0x80, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 170}, {0, 0, 0}},
        {"4 bits packed", 4, 1, {0x10, 0}, {0, 0, 170}, {0, 0, 0}},
        {"2 bits packed", 2, 1, {0x40, 0}, {85, 85, 85}, {0, 0, 0}},
        {"24 bits", 8, 3, {0xC1, 255, 0, 0, 0, 0, 0xC1, 255}, {255, 0, 0}, {0, 0, 255}},
        {"8 bits, no end palette: grey", 8, 1, {0xC1, 200, 0xC1, 100}, {200, 200, 200}, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = Header(c.bits, c.planes, 2, 1, c.bits == 8 ? 2 : 2);
        file[1] = 3;  // version 3: no palette in the header
        file.insert(file.end(), c.data.begin(), c.data.end());
        platform::RgbaImage image;
        ASSERT_TRUE(DecodePcx(file, image)) << c.what;
        ASSERT_EQ(image.width, 2u);
        ASSERT_EQ(image.height, 1u);
        EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin(), image.rgba.begin() + 3),
                  std::vector<uint8_t>(c.left, c.left + 3))
            << c.what;
        EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin() + 4, image.rgba.begin() + 7),
                  std::vector<uint8_t>(c.right, c.right + 3))
            << c.what;
    }
}

TEST(PcxDecode, TheEndPaletteAndRunsAcrossLines) {
    std::vector<uint8_t> file = Header(8, 1, 3, 2, 3);
    file.insert(file.end(), {0xC4, 7, 0xC2, 9});  // a run of four crossing into the second line
    file.push_back(12);
    for (int i = 0; i < 256; ++i) file.insert(file.end(), {uint8_t(i), uint8_t(255 - i), 3});
    platform::RgbaImage image;
    ASSERT_TRUE(DecodePcx(file, image));
    ASSERT_EQ(image.rgba.size(), 6u * 4);
    EXPECT_EQ(image.rgba[0], 7);
    EXPECT_EQ(image.rgba[1], 248);
    EXPECT_EQ(image.rgba[2], 3);
    EXPECT_EQ(image.rgba[4 * 3], 7) << "the second line starts with the run's last byte";
    EXPECT_EQ(image.rgba[4 * 4], 9);
}

TEST(PcxDecode, RefusedFiles) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> huge = Header(1, 1, 1, 1, 8192);
    platform::PutU16(&huge[4], 0), platform::PutU16(&huge[6], 0), platform::PutU16(&huge[8], 65535),
        platform::PutU16(&huge[10], 65535);
    huge.resize(4000, 0xFF);
    std::vector<uint8_t> claimsMore = Header(8, 3, 1000, 1000, 1000);
    claimsMore.resize(20000, 0xFF);  // 3 MB claimed, at most 630 KB in it
    std::vector<uint8_t> cut = Header(1, 1, 16, 4, 2);
    cut.insert(cut.end(), {0x12, 0x34, 0x56, 0x78, 0x12, 0xC2});  // the last run has no value
    std::vector<uint8_t> narrow = Header(8, 1, 10, 1, 9);
    narrow.resize(200, 0);
    std::vector<uint8_t> twoPlanes8 = Header(8, 2, 1, 1, 2);
    twoPlanes8.resize(200, 0);
    std::vector<uint8_t> backwards = Header(1, 1, 1, 1, 2);
    platform::PutU16(&backwards[8], 1);  // Xmax left of Xmin 3
    backwards.resize(200, 0);
    // clang-format off
    const Case cases[] = {
        {"65535 x 65535", huge},         {"more than its bytes can hold", claimsMore},
        {"data ending half-way", cut},   {"lines narrower than the pixels", narrow},
        {"8 bits in two planes", twoPlanes8}, {"Xmax before Xmin", backwards},
        {"only a header's start", std::vector<uint8_t>(100, 10)},
    };
    // clang-format on
    for (const Case& c : cases) {
        platform::RgbaImage image;
        EXPECT_FALSE(DecodePcx(c.file, image)) << c.what;
        EXPECT_TRUE(image.rgba.empty()) << c.what;
    }
}

// ---- picture sizes from headers -------------------------------------------------------------

TEST(PictureSize, Headers) {
    struct Case {
        const char* what;
        std::string bytes;
        bool known;
        uint32_t w, h;
    } cases[] = {
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x80\x08\x06\0\0\0", 29), true, 256, 128},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0\0\x04xx\xFF\xC0\0\x11\x08\x02\x58\x03\x20", 17), true, 800, 600},
        {"BMP top-down", std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0\x10\0\0\0\xF0\xFF\xFF\xFF", 26), true, 16,
         16},
        {"GIF, its first image beyond the screen",
         std::string("GIF89a\x0a\0\x0a\0\0\0\0\x21\xF9\x01\0\0\x2C\x02\0\x03\0\x0a\0\x0a\0", 27), true, 12, 13},
        {"PNM with a comment", "P6\n# made here\n640 480\n255\n", true, 640, 480},
        {"QOI", std::string("qoif\0\0\0\x05\0\0\0\x07\x04\0", 14), true, 5, 7},
        {"TIFF",
         std::string("II*\0\x08\0\0\0\x02\0\x00\x01\x03\0\x01\0\0\0\x20\0\0\0\x01\x01\x04\0\x01\0\0\0\x30\0\0\0", 34),
         true, 32, 48},
        // libtiff takes the first of a repeated tag and passes over the others
        {"TIFF whose tags repeat",
         std::string("II*\0\x08\0\0\0\x04\0"
                     "\x00\x01\x03\0\x01\0\0\0\x20\0\0\0\x00\x01\x03\0\x01\0\0\0\x01\0\0\0"
                     "\x01\x01\x04\0\x01\0\0\0\x30\0\0\0\x01\x01\x04\0\x01\0\0\0\x01\0\0\0",
                     58),
         true, 32, 48},
        {"JPEG cut before its frame", std::string("\xFF\xD8\xFF\xE0\0\x10xx", 8), false, 0, 0},
        {"PNG of no width", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x80", 24), false, 0, 0},
        {"a text", "Dies ist kein Bild.", false, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t w = 0, h = 0;
        const auto* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(ReadPictureSize({p, c.bytes.size()}, w, h), c.known) << c.what;
        if (c.known) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

// ---- the host's formats ---------------------------------------------------------------------

// Every format the header readers know, written by ImageMagick: its size
// read from the header, then decoded and converted.
TEST(PictureSize, FilesMadeByImageMagickAreSizedAndConverted) {
    testsupport::TempDir dir;
    if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "ImageMagick missing";
    const std::string source = "'" + dir.File("pic.ppm") + "'";
    std::string ppm = "P6\n41 31\n255\n";
    for (int i = 0; i < 41 * 31; ++i) ppm.append(i % 41 < 20 ? std::string(3, '\0') : std::string(3, '\xFF'));
    testsupport::WriteFile(dir.File("pic.ppm"), ppm);
    for (const char* format : {"png", "jpg", "bmp", "gif", "tif", "webp", "qoi", "pgm"}) {
        const std::string out = dir.File(std::string("pic.") + format);
        ASSERT_EQ(std::system(("convert " + source + " '" + out + "'").c_str()), 0) << format;
        const std::string bytes = testsupport::ReadFile(out);
        const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(ReadPictureSize(file, w, h)) << format;
        EXPECT_EQ(w, 41u) << format;
        EXPECT_EQ(h, 31u) << format;
        std::vector<uint8_t> pcx;
        ASSERT_TRUE(ConvertPictureBytes(file, pcx)) << format;
        const Drawn d = Draw(pcx);
        EXPECT_TRUE(d.ink[15][5]) << format << ": black on the left";
        EXPECT_FALSE(d.ink[15][35]) << format << ": white on the right";
    }
}

// A CMYK JPEG (as ImageMagick and Photoshop write it, inverted, with
// Adobe's marker) keeps its black and white: its K is no transparency.
TEST(PictureSize, ACmykJpegKeepsItsBlackAndWhite) {
    testsupport::TempDir dir;
    if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "ImageMagick missing";
    std::string ppm = "P6\n41 31\n255\n";
    for (int i = 0; i < 41 * 31; ++i) ppm.append(i % 41 < 20 ? std::string(3, '\0') : std::string(3, '\xFF'));
    testsupport::WriteFile(dir.File("pic.ppm"), ppm);
    const std::string out = dir.File("cmyk.jpg");
    ASSERT_EQ(std::system(("convert '" + dir.File("pic.ppm") + "' -colorspace CMYK '" + out + "'").c_str()), 0);
    const std::string bytes = testsupport::ReadFile(out);
    std::vector<uint8_t> pcx;
    ASSERT_TRUE(ConvertPictureBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, pcx));
    const Drawn d = Draw(pcx);
    EXPECT_TRUE(d.ink[15][5]) << "black on the left";
    EXPECT_FALSE(d.ink[15][35]) << "white on the right";
}

// Bytes are decoded only as the format whose header gave their size: a
// WebP header followed by an SVG text (which SDL2_image would take as an
// SVG of whatever size that states, before it looked for a WebP) is no
// picture.
TEST(PictureSize, BytesAreDecodedOnlyAsTheFormatTheirSizeWasReadFrom) {
    const std::string disguised =
        std::string("RIFF\x01\x01\x01\x01WEBPVP8L\x01\x01\x01\x01\x2F\x01\x01\x01\x01") +
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect width=\"32\" height=\"64\"/></svg>";
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(disguised.data()), disguised.size());
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadPictureSize(file, w, h)) << "a WebP header";
    std::vector<uint8_t> pcx;
    EXPECT_FALSE(ConvertPictureBytes(file, pcx));
    EXPECT_TRUE(pcx.empty());
}

// A JPEG, GIF or QOI file cut half-way is refused (their decoders would
// fill the rest with grey, black or the last pixel); whole ones, a
// progressive JPEG and one with bytes after its end included, are taken.
TEST(PictureSize, APictureCutHalfWayIsRefused) {
    testsupport::TempDir dir;
    if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "ImageMagick missing";
    std::string ppm = "P6\n200 150\n255\n";
    for (int i = 0; i < 200 * 150; ++i)
        ppm.append(i % 200 < 100 ? std::string(3, '\0') : std::string(3, static_cast<char>((i * 7) % 256)));
    testsupport::WriteFile(dir.File("pic.ppm"), ppm);
    for (const char* kind : {"pic.jpg", "pic.gif", "pic.qoi", "prog.jpg"}) {
        const std::string out = dir.File(kind);
        const std::string options = std::string(kind) == "prog.jpg" ? " -interlace JPEG" : "";
        ASSERT_EQ(std::system(("convert '" + dir.File("pic.ppm") + "'" + options + " '" + out + "'").c_str()), 0)
            << kind;
        const std::string whole = testsupport::ReadFile(out);
        for (const std::string& bytes : {whole, whole + "trailing bytes", whole.substr(0, whole.size() / 2)}) {
            const bool cut = bytes.size() < whole.size();
            std::vector<uint8_t> pcx;
            EXPECT_EQ(ConvertPictureBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, pcx), !cut)
                << kind << (cut ? ", cut half-way" : ", whole") << " (" << bytes.size() << " bytes)";
        }
    }
}

// An 8-bit grey TIFF as a scanner writes it: its directory first, then
// rowsPerStrip rows a strip (the strip lists lie in the entries when there
// is one strip, after the directory otherwise).
std::string GreyTiffDirectoryFirst(uint16_t width, uint16_t height, uint16_t rowsPerStrip) {
    const uint32_t strips = (height + rowsPerStrip - 1u) / rowsPerStrip;
    const uint32_t entries = 9, lists = 8 + 2 + 12 * entries + 4, data = lists + (strips > 1 ? 8 * strips : 0);
    std::string t("II*\0\x08\0\0\0", 8);
    auto u16 = [&t](uint32_t v) { t += static_cast<char>(v & 0xFF), t += static_cast<char>(v >> 8 & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    auto entry = [&](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
        u16(tag), u16(type), u32(count);
        type == 3 ? (u16(value), u16(0)) : u32(value);
    };
    const uint32_t stripBytes = uint32_t{width} * rowsPerStrip;
    u16(entries);
    entry(256, 3, 1, width);
    entry(257, 3, 1, height);
    entry(258, 3, 1, 8);  // bits a sample
    entry(259, 3, 1, 1);  // no compression
    entry(262, 3, 1, 1);  // black is zero
    entry(273, 4, strips, strips > 1 ? lists : data);
    entry(277, 3, 1, 1);  // one sample a pixel
    entry(278, 3, 1, rowsPerStrip);
    entry(279, 4, strips, strips > 1 ? lists + 4 * strips : stripBytes);
    u32(0);  // no further directory
    if (strips > 1) {
        for (uint32_t k = 0; k < strips; ++k) u32(data + k * stripBytes);
        for (uint32_t k = 0; k < strips; ++k) u32(stripBytes);
    }
    for (uint32_t i = 0; i < strips * stripBytes; ++i) t += static_cast<char>(i % width < width / 2 ? 0 : 255);
    return t;
}

// A TIFF whose strips end before the picture does is refused (libtiff
// would fill the rest without a word); the whole file is taken.
TEST(PictureSize, ATiffWhoseStripsAreCutIsRefused) {
    for (const uint16_t rowsPerStrip : {uint16_t{40}, uint16_t{1}}) {
        const std::string whole = GreyTiffDirectoryFirst(64, 40, rowsPerStrip);
        const struct {
            std::string bytes;
            bool taken;
        } cases[] = {{whole, true},
                     {whole.substr(0, whole.size() - 1), false},
                     {whole.substr(0, whole.size() / 2), false}};
        for (const auto& c : cases) {
            std::vector<uint8_t> pcx;
            EXPECT_EQ(ConvertPictureBytes({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}, pcx),
                      c.taken)
                << rowsPerStrip << " rows a strip, " << c.bytes.size() << " of " << whole.size() << " bytes";
        }
    }
}

}  // namespace
}  // namespace files
