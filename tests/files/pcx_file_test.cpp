// PCX files: which the import takes, and the pixel-image element's fields and data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/engine.h"
#include "files/pcx_file.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace files {
namespace {

using namespace document;

// Builds a 128-byte PCX header in memory and uses it to check which files are accepted, which are
// stored unconverted, and how a file turns into an image element. The first two tests are tables
// of cases that call the checks directly, without touching a drive. The last one maps drive C and
// starts the engine, then goes step by step: read header and size, allocate, link, set the fields,
// read the data.
std::vector<uint8_t> PcxHeader(uint8_t manufacturer = 10) {
    std::vector<uint8_t> h(128, 0);
    h[0] = manufacturer;
    h[1] = 5;  // version, encoding and bits per pixel are not looked at
    h[2] = 1;
    h[3] = 1;
    // Words are stored low byte first, so 318 (0x013E) becomes 3E 01.
    auto word = [&h](unsigned at, unsigned v) {
        h[at] = static_cast<uint8_t>(v), h[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    // Left 3, top 4, right 318 and bottom 199 all differ, so two swapped fields would show in the
    // element.
    word(4, 3), word(6, 4), word(8, 318), word(10, 199);
    h[64] = 0x77;  // reserved byte before the planes
    h[65] = 4;
    h[66] = 40, h[67] = 0;
    h[68] = 0x55;  // palette information: not copied
    return h;
}

TEST(PcxFile, AcceptedFiles) {
    struct Case {
        const char* name;
        uint8_t manufacturer;
        uint32_t size, freeMemory;
        bool accepted;
    };
    // Both limits are inclusive. The 64001-byte row gets 80001 bytes of memory, exactly size +
    // 16000, so only the file size can refuse it.
    const Case cases[] = {
        {"exactly 64000 bytes", 10, 64000, 80000, true},
        {"one byte more", 10, 64001, 80001, false},
        {"a BMP", 'B', 1000, 100000, false},
        {"manufacturer 0", 0, 1000, 100000, false},
        {"memory exactly size + 16000", 10, 1000, 17000, true},
        {"memory one byte short", 10, 1000, 16999, false},
        {"only the header", 10, 128, 100000, true},
        {"shorter than its header", 10, 127, 100000, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> header = PcxHeader(c.manufacturer);
        EXPECT_EQ(PcxAcceptable(header.data(), c.size, c.freeMemory), c.accepted) << c.name;
    }
}

// Which files are stored as they are; every other goes to the converter.
TEST(PcxFile, StoredAsItIs) {
    struct Case {
        const char* name;
        unsigned at, value;  // one header byte changed from a one-bit file 720 wide at 0, 0
        uint32_t size;
        bool stored;
    };
    const Case cases[] = {
        {"one bit, one plane, 90 bytes a row", 0, 10, 64000, true},
        {"one byte more than 64000", 0, 10, 64001, false},
        {"shorter than its header", 0, 10, 127, false},
        {"Xmin 1", 4, 1, 1000, false},
        {"Ymin 1", 6, 1, 1000, false},
        {"two bits", 3, 2, 1000, false},
        {"four planes", 65, 4, 1000, false},
        {"not run-length coded", 2, 0, 1000, false},
        {"rows of 91 bytes", 66, 91, 1000, false},
        {"wider than its rows (Xmax 720)", 8, 0xD0, 1000, false},
        {"not a PCX", 0, 'B', 1000, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> h(128, 0);
        h[0] = 10, h[1] = 5, h[2] = 1, h[3] = 1, h[65] = 1, h[66] = 90;
        // 0x02CF is 719, so the picture is 720 pixels wide and fills its 90 bytes a row exactly.
        // The case that writes 0xD0 into the low byte makes Xmax 720, one pixel too many.
        h[8] = 0xCF, h[9] = 0x02, h[10] = 99;  // Xmax 719, Ymax 99
        // The three rows that write 10 into byte 0 change nothing in the header; they vary only
        // the size.
        h[c.at] = static_cast<uint8_t>(c.value);
        EXPECT_EQ(PcxStoredAsItIs(h.data(), c.size), c.stored) << c.name;
    }
}

TEST(PcxFile, AThousandByteFileMakesAn921ByteElementWithItsHeaderFieldsAndData) {
    testsupport::TempDir tmp;
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', tmp.path));
    StartEngineForTool(256 * 1024);
    std::vector<uint8_t> file = PcxHeader();
    // 872 bytes after the 128 of the header make 1000. The pattern runs through all 256 values
    // before it repeats, so data read from a shifted offset does not match.
    for (unsigned i = 0; i < 872; ++i) file.push_back(static_cast<uint8_t>(i * 7 + 3));
    testsupport::WriteFile(tmp.File("BILD.PCX"), std::string(file.begin(), file.end()));

    uint8_t header[kPcxHeaderBytes];
    uint32_t size = 0;
    ASSERT_EQ(ReadPcxHeader("C:\\BILD.PCX", header, size), platform::kDosOk);
    ASSERT_EQ(size, 1000u);
    EXPECT_EQ(PixelElementSize(size), 921u);
    ElementRef e = AllocateElement(PixelElementSize(size));
    ASSERT_NE(e, kNull);
    LinkAfterLast(e, kKindImage);
    SetImageFields(e, header, size);
    ASSERT_EQ(ReadPcxData("C:\\BILD.PCX", e, size), platform::kDosOk);
    EXPECT_EQ(ElementSize(e), 921u);
    EXPECT_EQ(Word(e, kDataLength), 872);
    EXPECT_EQ(Word(e, kImageLeft), 3);
    EXPECT_EQ(Word(e, kImageTop), 4);
    EXPECT_EQ(Word(e, kImageRight), 318);
    EXPECT_EQ(Word(e, kImageBottom), 199);
    EXPECT_EQ(Word(e, kBytesPerLine), 40);
    EXPECT_EQ(Byte(e, kPlaneCount), 4);
    // In the file, byte 66 follows the plane count and holds 40. Copying two bytes from 65 would
    // leave that 40 here instead of 0.
    EXPECT_EQ(Byte(e, kPlaneCount + 1), 0) << "the planes as a word";
    for (unsigned i = 0; i < 872; ++i) ASSERT_EQ(Byte(e, kImageData + i), file[128 + i]) << i;

    // a file that shrank between the header and the data is no image
    testsupport::WriteFile(tmp.File("BILD.PCX"), std::string(file.begin(), file.begin() + 600));
    // The file now has 472 bytes after its header while size still promises 872, so the read must
    // report an error.
    EXPECT_NE(ReadPcxData("C:\\BILD.PCX", e, size), platform::kDosOk);
    platform::UnmapAllDrives();
}

}  // namespace
}  // namespace files
