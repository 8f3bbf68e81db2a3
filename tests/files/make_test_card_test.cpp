// The bundled test card assets/home/TESTBILD.PCX: drawn here, made one-bit by the program's own converter, kept equal to it.
//
// To write it anew:  MERODA_TESTBILD_OUT=assets/home/TESTBILD.PCX meroda_tests --gtest_filter='TestCard.*'
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/pcx_file.h"
#include "files/pixel_convert.h"
#include "platform/bytes.h"
#include "platform/font8x8.h"
#include "support/test_support.h"

namespace files {
namespace {

// Paints a picture into an RGBA buffer, turns it into a one-bit PCX file in memory and holds the
// committed card to those bytes. DrawCard does the painting through Card; later shapes overwrite
// earlier ones, so the frame and the white ground come first. One test writes the result to a path
// from the environment, the other compares it and checks the header.
const std::string kCommittedCard = std::string(MERODA_TEST_DATA) + "/../assets/home/TESTBILD.PCX";

constexpr int kWidth = 480, kHeight = 320;

// Four bytes a pixel, row after row, all 255 at the start: opaque white. Put leaves the fourth
// byte alone, so the picture stays opaque, and drops points outside the picture, so the shapes
// need no clipping of their own.
struct Card {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(std::size_t{kWidth} * kHeight * 4, 255);
    void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = &rgba[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void Grey(int x, int y, uint8_t v) { Put(x, y, v, v, v); }
    // x1 and y1 are excluded, so boxes that share an edge value touch without overlapping.
    void Box(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, r, g, b);
    }
    // Text in the device's 8x8 font, each dot scale x scale pixels.
    void Text(int x0, int y0, std::string_view text, int scale) {
        // Bit 0x80 is the leftmost dot of a font row. The cast keeps characters above 127 from
        // becoming negative indices. At scale 5 the six letters of "MERODA" take 6 * 8 * 5 = 240
        // pixels.
        for (std::size_t i = 0; i < text.size(); ++i)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (platform::kDeviceFont8x8[static_cast<uint8_t>(text[i])][r] & (0x80 >> c))
                        Box(x0 + (int(i) * 8 + c) * scale, y0 + r * scale, x0 + (int(i) * 8 + c + 1) * scale,
                            y0 + (r + 1) * scale, 0, 0, 0);
    }
};

// A frame, the name, a grey wedge, colour bars, rings, a shaded ball, a
// chequer board and a fan of lines: line art that must stay exact and
// greys and colours that must dither.
std::vector<uint8_t> DrawCard() {
    Card card;
    card.Box(0, 0, kWidth, kHeight, 0, 0, 0);
    card.Box(6, 6, kWidth - 6, kHeight - 6, 255, 255, 255);
    card.Text(24, 20, "MERODA", 5);
    card.Text(24, 66, "TESTBILD", 2);
    // Each black cell gets a grey box one pixel smaller on every side. The greys run from 0 to 15
    // * 17 = 255, and 16 * 27 = 432 pixels is also the width of the eight colour bars, 8 * 54.
    for (int step = 0; step < 16; ++step)
        card.Box(24 + step * 27, 100, 24 + (step + 1) * 27, 148, 0, 0, 0),
            card.Box(25 + step * 27, 101, 23 + (step + 1) * 27, 147, uint8_t(step * 17), uint8_t(step * 17),
                     uint8_t(step * 17));
    constexpr std::array<std::array<uint8_t, 3>, 8> kBars{{{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                                           {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}}};
    for (int bar = 0; bar < 8; ++bar)
        card.Box(24 + bar * 54, 156, 24 + (bar + 1) * 54, 196, kBars[bar][0], kBars[bar][1], kBars[bar][2]);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double rings = std::hypot(x - 390.0, y - 52.0), ball = std::hypot(x - 90.0, y - 256.0);
            // Rings five pixels wide, black at the centre: distance 7 gives 7 / 5 = 1, odd, so
            // white.
            if (rings < 40) card.Grey(x, y, int(rings) / 5 % 2 ? 255 : 0);
            if (ball < 48) {
                // The brightest point lies 16 pixels left of and above the ball's centre. At the
                // centre the distance is about 22.6, which gives 255 * (1 - 0.283), rounded to
                // 183.
                const double light = std::hypot(x - 74.0, y - 240.0) / 80.0;
                card.Grey(x, y, uint8_t(std::lround(255 * std::max(0.0, 1.0 - light))));
            }
            if (x >= 170 && x < 290 && y >= 212 && y < 300) card.Grey(x, y, ((x - 170) / 10 + (y - 212) / 11) % 2 ? 0 : 255);
        }
    // Thirteen rays, 7.5 degrees apart, from level to upright. The factor 0.72 flattens the fan:
    // its top is at 299 - 119 * 0.72, row 213, below the colour bars that end at 196.
    for (int ray = 0; ray <= 12; ++ray)
        for (int t = 0; t < 120; ++t) {
            const double a = ray * 3.14159265358979 / 24;
            card.Grey(int(std::lround(320 + t * std::cos(a))), int(std::lround(299 - t * std::sin(a) * 0.72)), 0);
        }
    return ConvertToOneBitPcx(card.rgba.data(), kWidth, kHeight);
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(TestCard, WrittenWhereMerodaTestbildOutSays) {
    const char* out = std::getenv("MERODA_TESTBILD_OUT");
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "MERODA_TESTBILD_OUT is not set";
    testsupport::WriteFile(out, AsString(DrawCard()));
}

TEST(TestCard, TheCommittedCardIsWhatTheConverterMakesAndIsStoredAsItIs) {
    const std::string committed = testsupport::ReadFile(kCommittedCard);
    ASSERT_FALSE(committed.empty()) << kCommittedCard;
    EXPECT_EQ(committed, AsString(DrawCard())) << "write it anew with MERODA_TESTBILD_OUT";
    const auto* header = reinterpret_cast<const uint8_t*>(committed.data());
    EXPECT_TRUE(PcxStoredAsItIs(header, static_cast<uint32_t>(committed.size())));
    // The words at offsets 8 and 10 are compared with 481 and 320, the values the converter
    // writes, not with the last pixel's 479 and 319.
    EXPECT_EQ(platform::GetU16(header + 8), kWidth + 1) << "Xmax: every column drawn";
    EXPECT_EQ(platform::GetU16(header + 10), kHeight) << "Ymax: every row drawn";
}

}  // namespace
}  // namespace files
