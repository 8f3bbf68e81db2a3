// "Pixelgrafik einbinden" of every PCX kind and of PNG, JPEG, BMP and GIF made by netpbm and ImageMagick: the stored one-bit image matches its source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pixel_image_session.h"
#include "support/test_support.h"

namespace {

using namespace file_session;
using testsupport::ReadFile;
using testsupport::RunSession;
using testsupport::TempDir;

// ---- the source picture -----------------------------------------------------------------------

// 801 x 601 (odd, so every writer pads its lines): black on the left and
// white on the right of the top band, a grey ramp below, colour bars at
// the bottom (white, yellow, cyan, green, magenta, red, blue, black).
constexpr int kWidth = 801, kHeight = 601;
struct Area {
    int x0, y0, x1, y1;  // source pixels, end exclusive
};
constexpr Area kBlack{40, 30, 360, 210}, kWhite{441, 30, 761, 210};
constexpr Area kRamp{0, 250, 801, 410};
constexpr int kBarsTop = 430, kBarWidth = 100;

void SourcePixel(int x, int y, uint8_t rgb[3]) {
    static constexpr uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                            {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    uint8_t v = 0;
    if (y < 240) {
        v = x < 400 ? 0 : 255;
    } else if (y < 420) {
        v = static_cast<uint8_t>(x * 255 / (kWidth - 1));
    } else {
        const uint8_t* bar = kBars[std::min(x / kBarWidth, 7)];
        rgb[0] = bar[0], rgb[1] = bar[1], rgb[2] = bar[2];
        return;
    }
    rgb[0] = rgb[1] = rgb[2] = v;
}

// The picture as a PPM, and as a PAM whose white part is transparent black.
void WriteSources(const TempDir& dir) {
    std::string ppm = "P6\n801 601\n255\n";
    std::string pam = "P7\nWIDTH 801\nHEIGHT 601\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t rgb[3];
            SourcePixel(x, y, rgb);
            ppm.append(reinterpret_cast<const char*>(rgb), 3);
            const bool clear = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255 && y < 240;
            const char px[4] = {clear ? '\0' : char(rgb[0]), clear ? '\0' : char(rgb[1]), clear ? '\0' : char(rgb[2]),
                                clear ? '\0' : char(255)};
            pam.append(px, 4);
        }
    testsupport::WriteFile(dir.File("pic.ppm"), ppm);
    testsupport::WriteFile(dir.File("pic.pam"), pam);
    // colour maps for the writers of few colours: four greys, the eight corners of the colour cube
    testsupport::WriteFile(dir.File("map4.ppm"), "P3 4 1 255  0 0 0  85 85 85  170 170 170  255 255 255\n");
    testsupport::WriteFile(dir.File("map8.ppm"),
                           "P3 8 1 255  0 0 0  0 0 255  0 255 0  0 255 255  255 0 0  255 0 255  "
                           "255 255 0  255 255 255\n");
}

bool Shell(const std::string& command) { return testsupport::RunProgram("/bin/sh", {"-c", command}).exitCode == 0; }
bool HaveTools() { return Shell("command -v ppmtopcx && command -v pnmquant && command -v convert"); }

// ---- the stored element, read by the test's own reader ------------------------------------

unsigned Word(const std::string& s, std::size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<unsigned>(static_cast<uint8_t>(s[at + 1])) << 8;
}

// The pixels the renderer draws: bit positions below imageRight, scan
// lines 1 .. imageBottom, the run-length rows of bytesPerLine bytes.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return ink[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

bool ReadElement(const std::string& body, Bitmap& b, std::string& data) {
    const unsigned right = Word(body, 19), bottom = Word(body, 21), bpl = Word(body, 23), length = Word(body, 25);
    if (right < 2 || bottom < 1 || bpl < (right - 1 + 7) / 8 || body.size() < 39 + length) return false;
    data = body.substr(39, length);
    b.width = int(right) - 1, b.height = int(bottom);
    b.ink.assign(std::size_t(b.width) * std::size_t(b.height), false);
    std::size_t at = 0;
    for (int y = 0; y < b.height; ++y) {
        std::vector<uint8_t> row;
        while (row.size() < bpl) {
            if (at >= data.size()) return false;
            const auto code = static_cast<uint8_t>(data[at++]);
            if (code >= 0xC0) {
                if (at >= data.size()) return false;
                row.insert(row.end(), code & 0x3F, static_cast<uint8_t>(data[at++]));
            } else {
                row.push_back(code);
            }
        }
        for (int x = 0; x < b.width; ++x)
            b.ink[std::size_t(y) * std::size_t(b.width) + std::size_t(x)] = !((row[std::size_t(x) / 8] >> (7 - x % 8)) &
                                                                              1);
    }
    return true;
}

// The share of ink in a source area, mapped onto the stored picture (one
// pixel in from each side, where the scaling blends neighbours).
double InkIn(const Bitmap& b, Area a) {
    const double sx = double(b.width) / kWidth, sy = double(b.height) / kHeight;
    const int x0 = int(a.x0 * sx) + 1, x1 = int(a.x1 * sx) - 1, y0 = int(a.y0 * sy) + 1, y1 = int(a.y1 * sy) - 1;
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += b.At(x, y), ++all;
    return all == 0 ? -1 : double(ink) / all;
}

// ---- the sessions ------------------------------------------------------------------------

std::string ImportAndSave(const std::string& name, const std::string& shot) {
    return "wait 100\n" + Import(name, 120, 60, 600, 420) + "screenshot " + shot + "\n" + SaveAs("bild");
}

struct Kind {
    const char* what;
    const char* file;     // 8.3 name in the home
    const char* command;  // makes it from pic.ppm / pic.pam in the home
};
// Every PCX layout the writers make, and the host formats.
const Kind kKinds[] = {
    {"PCX 24 bits (8 x 3 planes)", "P24.PCX", "ppmtopcx -24bit pic.ppm > P24.PCX"},
    {"PCX 8 bits, end palette", "P8.PCX", "pnmquant 256 pic.ppm | ppmtopcx -8bit > P8.PCX"},
    {"PCX 16 colours, 4 planes", "P4P.PCX", "pnmquant 16 pic.ppm | ppmtopcx -planes 4 > P4P.PCX"},
    {"PCX 16 colours packed", "P4B.PCX", "pnmquant 16 pic.ppm | ppmtopcx -packed > P4B.PCX"},
    {"PCX 8 colours, 3 planes", "P3P.PCX", "pnmremap -mapfile=map8.ppm pic.ppm | ppmtopcx -planes 3 > P3P.PCX"},
    {"PCX 4 colours, 2 bits packed", "P2B.PCX", "pnmremap -mapfile=map4.ppm pic.ppm | ppmtopcx -packed > P2B.PCX"},
    {"PCX 4 colours, 2 planes", "P2P.PCX", "pnmremap -mapfile=map4.ppm pic.ppm | ppmtopcx -planes 2 > P2P.PCX"},
    {"PCX one bit, rows of 102 bytes", "P1.PCX",
     "ppmtopgm pic.ppm | pamditherbw -threshold | pamtopnm | ppmtopcx > P1.PCX"},
    {"PCX at Xmin 24, Ymin 10", "POFF.PCX", "ppmtopcx -24bit -xpos 24 -ypos 10 pic.ppm > POFF.PCX"},
    {"PCX by ImageMagick", "IM.PCX", "convert pic.ppm IM.PCX"},
    {"PCX by ImageMagick, monochrome", "IMMONO.PCX", "convert pic.ppm -monochrome IMMONO.PCX"},
    {"PNG with alpha", "ALPHA.PNG", "convert pic.pam ALPHA.PNG"},
    {"JPEG", "PIC.JPG", "convert pic.ppm -quality 90 PIC.JPG"},
    {"BMP", "PIC.BMP", "convert pic.ppm PIC.BMP"},
    {"GIF", "PIC.GIF", "convert pic.ppm PIC.GIF"},
};

TEST(PixelImport, EveryKindIsStoredAsOneBitWithItsBlackAndWhiteAreasInPlace) {
    if (!HaveTools()) GTEST_SKIP() << "netpbm or ImageMagick missing";
    for (const Kind& k : kKinds) {
        TempDir dir;
        std::filesystem::create_directories(dir.File("home"));
        WriteSources(dir);
        ASSERT_TRUE(Shell("cd '" + dir.File("home") + "' && cp ../pic.ppm ../pic.pam ../map4.ppm ../map8.ppm . && " +
                          k.command))
            << k.what;
        auto run = RunSession(dir, ImportAndSave(k.file, dir.File("shot.png")));
        ASSERT_EQ(run.exitCode, 0) << k.what << run.out;
        const std::string drw = ReadFile(dir.File("home/BILD.DRW"));
        ASSERT_GT(drw.size(), kEmptyDrawing + 6 + 40) << k.what << ": one image record";
        const std::string record = drw.substr(kEmptyDrawing + 3);
        ASSERT_EQ(static_cast<uint8_t>(record[0]), 32) << k.what;
        const std::string body = record.substr(3);
        EXPECT_EQ(Word(body, 15), 0u) << k.what << ": imageLeft";
        EXPECT_EQ(Word(body, 17), 0u) << k.what << ": imageTop";
        EXPECT_EQ(Word(body, 29), 1u) << k.what << ": one plane";
        EXPECT_LE(Word(body, 23), 90u) << k.what << ": rows in the line buffer";
        EXPECT_LE(128 + Word(body, 25), 64000u) << k.what << ": the converted file's limit";
        Bitmap b;
        std::string data;
        ASSERT_TRUE(ReadElement(body, b, data)) << k.what;
        EXPECT_LE(b.width, 718) << k.what;
        EXPECT_NEAR(double(b.height) / b.width, double(kHeight) / kWidth, 0.01) << k.what << ": aspect kept";
        // at least 95 % of each area as in the source
        EXPECT_GE(InkIn(b, kBlack), 0.95) << k.what << ": the black area";
        EXPECT_LE(InkIn(b, kWhite), 0.05) << k.what << ": the white area";
        // the ramp darkest on the left, the yellow bar lighter than the blue one
        const int q = kWidth / 4;
        EXPECT_GT(InkIn(b, {kRamp.x0, kRamp.y0, q, kRamp.y1}), InkIn(b, {3 * q, kRamp.y0, kWidth, kRamp.y1}) + 0.4)
            << k.what;
        EXPECT_LT(InkIn(b, {kBarWidth, kBarsTop, 2 * kBarWidth, kHeight}),
                  InkIn(b, {6 * kBarWidth, kBarsTop, 7 * kBarWidth, kHeight}))
            << k.what;
        // MERODA_SHOTS=DIR keeps the screenshots for a look
        if (const char* keep = std::getenv("MERODA_SHOTS"); keep != nullptr && *keep != '\0')
            std::filesystem::copy_file(dir.File("shot.png"),
                                       std::filesystem::path(keep) / (std::string(k.file) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// A one-bit, one-plane PCX at the origin with rows of at most 90 bytes is
// stored byte for byte, its header's words as they are.
TEST(PixelImport, AOneBitPcxThatFitsIsStoredAsItIs) {
    if (!HaveTools()) GTEST_SKIP() << "netpbm missing";
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    WriteSources(dir);
    ASSERT_TRUE(Shell("cd '" + dir.File("home") +
                      "' && pnmscale -width 400 ../pic.ppm | ppmtopgm | pamditherbw -threshold | pamtopnm | ppmtopcx > "
                      "MONO.PCX"));
    const std::string pcx = ReadFile(dir.File("home/MONO.PCX"));
    ASSERT_EQ(static_cast<uint8_t>(pcx[3]), 1);
    ASSERT_EQ(static_cast<uint8_t>(pcx[65]), 1);
    ASSERT_EQ(Word(pcx, 66), 50u);
    auto run = RunSession(dir, ImportAndSave("mono", dir.File("shot.png")));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string drw = ReadFile(dir.File("home/BILD.DRW"));
    ASSERT_EQ(drw.size(), kEmptyDrawing + 3 + 3 + 40 + pcx.size() - 128);
    const std::string body = drw.substr(kEmptyDrawing + 6);
    for (unsigned field : {4u, 6u, 8u, 10u}) EXPECT_EQ(Word(body, 15 + (field - 4)), Word(pcx, field)) << field;
    EXPECT_EQ(Word(body, 23), 50u);
    EXPECT_TRUE(body.substr(39, pcx.size() - 128) == pcx.substr(128)) << "the file after its header";
}

// The bundled card made longer than 64000 bytes is no longer stored as it
// is: it is converted, to the same pixels (the card is black and white).
TEST(PixelImport, AOneBitPcxTooLongToStoreIsConverted) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    {
        TempDir first;
        ASSERT_EQ(RunSession(first, "wait 100\n").exitCode, 0);
        std::string card = ReadFile(first.File("home/TESTBILD.PCX"));
        ASSERT_GT(card.size(), 128u);
        card.resize(64001, '\0');
        testsupport::WriteFile(dir.File("home/LANG.PCX"), card);
    }
    auto run = RunSession(dir, ImportAndSave("lang", dir.File("shot.png")));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string drw = ReadFile(dir.File("home/BILD.DRW"));
    ASSERT_GT(drw.size(), kEmptyDrawing + 6 + 40);
    const std::string body = drw.substr(kEmptyDrawing + 6);
    Bitmap b;
    std::string data;
    ASSERT_TRUE(ReadElement(body, b, data));
    // the card's 482 x 321 PCX pixels (its white margin included) as a picture of their own
    EXPECT_EQ(b.width, 482);
    EXPECT_EQ(b.height, 321);
    EXPECT_LT(data.size(), 64001u - 128);
}

// The selector shows "*.PCX"; the mask's extension changed to PNG (Alt+M)
// lists the PNG, which is chosen and imported.
TEST(PixelImport, AnotherMaskTypedInTheSelectorListsAndTakesAPng) {
    if (!HaveTools()) GTEST_SKIP() << "ImageMagick missing";
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    WriteSources(dir);
    ASSERT_TRUE(Shell("cd '" + dir.File("home") + "' && convert ../pic.pam ALPHA.PNG"));
    auto run = RunSession(dir, "wait 100\n" + FileMenu(5) + "key alt+m\nwait 100\nkey Backspace\nkey Backspace\n" +
                                   "key Backspace\ntype png\nkey Enter\nwait 300\n" + ListEntry(0) +
                                   "key alt+o\nwait 300\ndrag 120 60 600 420\nwait 300\n" + SaveAs("bild"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string drw = ReadFile(dir.File("home/BILD.DRW"));
    ASSERT_GT(drw.size(), kEmptyDrawing + 6 + 40);
    EXPECT_EQ(static_cast<uint8_t>(drw[kEmptyDrawing + 3]), 32) << "an image record";
    Bitmap b;
    std::string data;
    ASSERT_TRUE(ReadElement(drw.substr(kEmptyDrawing + 6), b, data));
    EXPECT_GE(InkIn(b, kBlack), 0.95);
    EXPECT_LE(InkIn(b, kWhite), 0.05);
}

// Files no decoder takes, and pictures claiming too many pixels, are
// refused with the message; nothing is placed and the screen is as before.
TEST(PixelImport, RefusedPicturesChangeNothing) {
    std::string huge(200, '\0');
    huge[0] = 10, huge[1] = 5, huge[2] = 1, huge[3] = 1, huge[65] = 1;
    for (int at : {8, 9, 10, 11}) huge[std::size_t(at)] = '\xFF';  // 65535 x 65535 from 0
    huge[66] = '\0', huge[67] = '\x20';
    std::string hugeInShortRows = huge;  // one bit in one plane at 0, 0, rows of 90 bytes: not stored as it is either
    hugeInShortRows[66] = 90, hugeInShortRows[67] = '\0';
    // a PNG whose header says 60000 x 60000: 3.6 billion pixels, never decoded
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x02\0\0\0", 29);
    png.append(64, '\0');
    std::string cut(ReadFile(std::string(MERODA_BUILD_DIR) + "/home/TESTBILD.PCX").substr(0, 3000));
    cut[65] = 4;  // four planes: converted, and its data ends half-way
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a PCX claiming 65535 x 65535", huge},
        {"a one-bit PCX claiming 65535 x 65535 in rows of 90 bytes", hugeInShortRows},
        {"a PNG claiming 60000 x 60000", png},
        {"a PCX whose data ends half-way", cut},
        {"a text", "Dies ist kein Bild.\n"},
    };
    for (const auto& c : cases) ExpectImportRefused(c.what, c.file);
}

}  // namespace
