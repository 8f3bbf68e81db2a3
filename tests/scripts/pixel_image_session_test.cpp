// "Pixelgrafik einbinden" in the real program: the bundled test card placed into a dragged frame and saved, and the files it refuses.
#include <gtest/gtest.h>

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

unsigned Word(const std::string& s, std::size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<unsigned>(static_cast<uint8_t>(s[at + 1])) << 8;
}

TEST(PixelImageSession, TheTestCardBecomesOneImageRecordWithItsHeaderFieldsAndData) {
    TempDir dir;
    auto run = RunSession(dir, "wait 100\n" + Import("testbild") + "screenshot " + dir.File("image.png") + "\n" +
                                   SaveAs("bild"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string pcx = ReadFile(dir.File("home/TESTBILD.PCX"));
    ASSERT_GT(pcx.size(), 128u);
    const std::string drw = ReadFile(dir.File("home/BILD.DRW"));
    const std::size_t d = pcx.size() - 128;
    // header and patterns, the layer's marker, one record of 3 + 40 + d bytes
    ASSERT_EQ(drw.size(), kEmptyDrawing + 3 + 3 + 40 + d);
    const std::string record = drw.substr(kEmptyDrawing + 3);
    EXPECT_EQ(static_cast<uint8_t>(record[0]), 32);
    EXPECT_EQ(Word(record, 1), 40 + d);
    const std::string body = record.substr(3);
    EXPECT_LT(Word(body, 0), Word(body, 4)) << "the dragged frame is the box";
    EXPECT_LT(Word(body, 2), Word(body, 6));
    EXPECT_EQ(static_cast<uint8_t>(body[8]), 0) << "the current line colour";
    EXPECT_EQ(Word(body, 15), Word(pcx, 4)) << "imageLeft";
    EXPECT_EQ(Word(body, 17), Word(pcx, 6)) << "imageTop";
    EXPECT_EQ(Word(body, 19), Word(pcx, 8)) << "imageRight";
    EXPECT_EQ(Word(body, 21), Word(pcx, 10)) << "imageBottom";
    EXPECT_EQ(Word(body, 23), Word(pcx, 66)) << "bytesPerLine";
    EXPECT_EQ(Word(body, 25), d) << "dataLength";
    EXPECT_EQ(Word(body, 29), static_cast<uint8_t>(pcx[65])) << "planeCount as a word";
    EXPECT_EQ(body.substr(39, d), pcx.substr(128)) << "the file after its header";

    // the screenshot shows the card's black parts inside the frame (snapped
    // to the grid: 197..443 x 140..333), and nothing of it outside
    testsupport::Image shot;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("image.png"), shot));
    int inside = 0, outside = 0;
    for (int y = 125; y < 345; ++y)
        for (int x = 180; x < 460; ++x) {
            const bool in = x >= 195 && x <= 445 && y >= 138 && y <= 335;
            if (shot.At(x, y) == 0x000000u) (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 10000) << "the frame, the wedge, the bars, the name and the figures in black";
    EXPECT_LT(outside, 200) << "the selection marks only";
}

// A refused file shows the warning and changes nothing: the drawing saved
// afterwards is empty, and the screen under the closed box is as before.
// (A one-bit card made longer than 64000 bytes is converted instead:
// pixel_import_session_test.cpp.)
TEST(PixelImageSession, ForeignAndTooLargeForMemoryAreRefused) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> args;
    };
    std::string card;
    {
        TempDir first;
        ASSERT_EQ(RunSession(first, "wait 100\n").exitCode, 0);
        card = ReadFile(first.File("home/TESTBILD.PCX"));
        ASSERT_FALSE(card.empty());
    }
    std::string exact = card;
    exact.resize(64000, '\0');
    std::string bmp = card;
    bmp[0] = 'B';
    bmp[1] = 'M';
    std::string large = card;
    large.resize(60000, '\0');
    const Case cases[] = {
        {"a BMP", bmp, {}},
        // 128 KB: the font buffer (nearly 64 KB) leaves too little for 60000 bytes and the reserve
        {"60000 bytes with little memory left", large, {"--heap", "128"}},
    };
    for (const Case& c : cases) ExpectImportRefused(c.what, c.file, c.args);
    // the limit itself is accepted
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    testsupport::WriteFile(dir.File("home/PROBE.PCX"), exact);
    auto run = RunSession(dir, "wait 100\n" + Import("probe") + SaveAs("voll"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(dir.File("home/VOLL.DRW")).size(), kEmptyDrawing + 3 + 3 + 40 + 64000 - 128);
}

// A file taken from another directory moves the drawing there: ^S writes it beside the image.
TEST(PixelImageSession, AnImportFromAnotherDirectoryMakesItTheDrawingDirectory) {
    TempDir dir, pictures;
    TempDir first;
    ASSERT_EQ(RunSession(first, "wait 100\n").exitCode, 0);
    testsupport::WriteFile(pictures.File("KARTE.PCX"), ReadFile(first.File("home/TESTBILD.PCX")));
    auto run = RunSession(dir, "wait 100\n" + Import("d:\\karte") + "key ctrl+s\nwait 300\n",
                          {"--drive", "D=" + pictures.path});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string saved = ReadFile(pictures.File("NONAME.DRW"));
    EXPECT_EQ(saved.size(), kEmptyDrawing + 3 + 3 + 40 + ReadFile(pictures.File("KARTE.PCX")).size() - 128);
    EXPECT_TRUE(ReadFile(dir.File("home/NONAME.DRW")).empty());
}

}  // namespace
