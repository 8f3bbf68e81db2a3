// Tests of the graphics device's pixel blocks: ImageSize, the buffer layout, the put operations and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;
using graphtest::At;

// Sizes the buffer with ImageSize and fills it with 0xEE before GetImage, so bytes that GetImage
// leaves alone can be recognised. The rectangle must be small enough for ImageSize to be non-zero.
std::vector<uint8_t> Grab(int x1, int y1, int x2, int y2) {
    unsigned size = ImageSize(x1, y1, x2, y2);
    EXPECT_GT(size, 0u);
    std::vector<uint8_t> buffer(size, 0xEE);
    GetImage(x1, y1, x2, y2, buffer.data());
    return buffer;
}

TEST(GraphImage, ImageSizeIsASixteenBitValue) {
    // The size is 4 header bytes, one byte per pixel and 2 spare bytes: 10 by 10 gives 106. At 256
    // by 255 it is 65286, which still fits in 16 bits; 256 by 256 would need 65542 and yields 0.
    struct Case {
        int x1, y1, x2, y2;
        unsigned size;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, 0, 7},           {0, 0, 9, 9, 106},         {9, 9, 0, 0, 106},
        {10, 20, 109, 20, 106},    {0, 0, 255, 254, 65286},   {0, 0, 255, 255, 0},
        {0, 0, 639, 479, 0},       {-5, -5, 5, 5, 127},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x2 << "," << c.y2;
}

TEST(GraphImage, BufferHoldsSizesThenPixelsRowByRow) {
    graphtest::Start();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) PutPixel(100 + x, 50 + y, x + 4 * y);
    std::vector<uint8_t> b = Grab(100, 50, 103, 52);
    ASSERT_EQ(b.size(), 4u + 12u + 2u);
    // The header holds width - 1 and height - 1, each as two bytes with the low one first: 103 -
    // 100 = 3 and 52 - 50 = 2.
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[3], 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(b[4 + static_cast<size_t>(i)], i);
    EXPECT_EQ(b[16], 0xEE);  // the spare word is not written
    EXPECT_EQ(b[17], 0xEE);
}

TEST(GraphImage, CopyRestoresAndXorTwiceRestores) {
    graphtest::Start();
    graphtest::Scribble(7);
    graphtest::Screen before = graphtest::Snapshot();
    std::vector<uint8_t> saved = Grab(30, 40, 229, 139);
    SetFillStyle(1, 3);
    Bar(30, 40, 229, 139);
    PutImage(30, 40, saved.data(), 0);
    EXPECT_EQ(graphtest::Differences(before, graphtest::Snapshot()), 0);
    // This block has the same 200 by 100 size as the saved one, so putting it at (30, 40) stays
    // within the area being compared.
    std::vector<uint8_t> other = Grab(300, 200, 499, 299);
    PutImage(30, 40, other.data(), 1);
    // Without this check an XOR put that did nothing would pass the restore test below.
    EXPECT_NE(graphtest::Differences(before, graphtest::Snapshot()), 0);
    PutImage(30, 40, other.data(), 1);
    EXPECT_EQ(graphtest::Differences(before, graphtest::Snapshot()), 0);
}

TEST(GraphImage, PutOperationsCombineBits) {
    struct Case {
        int op;
        int screen, saved, result;
    };
    // Operations 0 to 4 are copy, XOR, OR, AND and inverted copy. The inversion stays within four
    // bits, so 0110 becomes 1001 and 15 becomes 0 whatever the screen held.
    const Case cases[] = {
        {0, 0b1010, 0b0110, 0b0110}, {1, 0b1010, 0b0110, 0b1100}, {2, 0b1010, 0b0110, 0b1110},
        {3, 0b1010, 0b0110, 0b0010}, {4, 0b1010, 0b0110, 0b1001}, {4, 0, 15, 0},
    };
    graphtest::Start();
    for (const Case& c : cases) {
        // The corner pixel serves as a scratch place from which a one-pixel image with the wanted
        // value is grabbed.
        PutPixel(0, 0, c.saved);
        std::vector<uint8_t> b = Grab(0, 0, 0, 0);
        PutPixel(10, 10, c.screen);
        PutImage(10, 10, b.data(), c.op);
        EXPECT_EQ(GetPixel(10, 10), c.result) << "op " << c.op;
    }
}

TEST(GraphImage, InvertedCopyOnTwoColourModes) {
    graphtest::Start(kAdapterHercules, 0);
    PutPixel(0, 0, 1);
    std::vector<uint8_t> b = Grab(0, 0, 1, 0);
    // The grabbed pixels are 1 and 0, and with two colours the inversion must keep to one bit: 1
    // becomes 0 and 0 becomes 1, not 15.
    PutImage(20, 20, b.data(), 4);
    EXPECT_EQ(GetPixel(20, 20), 0);
    EXPECT_EQ(GetPixel(21, 20), 1);
}

TEST(GraphImage, PutImageIsClippedToTheViewport) {
    graphtest::Start();
    graphtest::Scribble(3);
    std::vector<uint8_t> saved = Grab(0, 0, 99, 79);
    graphtest::Screen source = graphtest::Snapshot();
    ClearDevice();
    graphtest::Screen before = graphtest::Snapshot();
    SetViewPort(200, 150, 260, 190, true);
    PutImage(-30, -20, saved.data(), 0);  // covers the viewport's top left and beyond
    EXPECT_EQ(graphtest::ChangedOutside(before, 200, 150, 260, 190), 0);
    for (int y = 150; y <= 190; ++y)
        for (int x = 200; x <= 260; ++x) {
            // The image's corner lands at 200 - 30 = 170 and 150 - 20 = 130 on the screen, so
            // subtracting these gives the source pixel. Over the viewport sx runs from 30 to 90
            // and sy from 20 to 60.
            int sx = x - 170, sy = y - 130;
            int expected = sx < 100 && sy < 80 ? source[static_cast<size_t>(sy * 640 + sx)] : 0;
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    PutImage(5000, 5000, saved.data(), 0);  // entirely outside: nothing
    PutImage(-5000, 0, saved.data(), 0);
    EXPECT_EQ(graphtest::ChangedOutside(before, 200, 150, 260, 190), 0);
}

TEST(GraphImage, GetImageOffTheScreenReadsZeroAndTooLargeIsRefused) {
    graphtest::Start();
    SetFillStyle(1, 5);
    Bar(0, 0, 639, 479);
    // Columns -2 and -1 are off the screen and fill b[4] and b[5] with 0; b[6] is column 0, the
    // first real pixel.
    std::vector<uint8_t> b = Grab(-2, 0, 1, 0);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(b[6], 5);
    std::vector<uint8_t> big(16, 0xEE);
    // 640 * 480 pixels exceed the 16-bit size limit. The buffer has only 16 bytes, so the call
    // must refuse before writing anything.
    GetImage(0, 0, 639, 479, big.data());
    EXPECT_EQ(GraphResult(), kGrError);
    EXPECT_EQ(big[0], 0xEE);
}

}  // namespace
