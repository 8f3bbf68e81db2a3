// The window's picture: the 4:3 display shape, the sharp integer stage, letterboxing, the first window size, presenting.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/video.h"

namespace {

using platform::PictureLayout;
using platform::PictureOptions;

// One row: frame size, output size, options, the largest texture side (0 for no limit) and the
// expected layout, given as the two stage factors, position and size.
struct LayoutCase {
    const char* what;
    int frameW, frameH, outW, outH;
    PictureOptions options;
    int maxTexture;
    PictureLayout want;
};

// The stage factors are rounded up: 200 lines shown 1440 by 1080 need 2.25 and 5.4, so 3 and 6,
// and the picture starts at (1920 - 1440) / 2 = 240. A texture limit of 4096 cuts twelvefold to 6
// and 8, as 640 x 6 and 480 x 8 are both 3840. A fixed scale may exceed the output, and the
// position is then negative: (800 - 1920) / 2 = -560.
TEST(PictureLayout, FitsTheDisplayShapeSharply) {
    // The options are a fixed scale (0 for none), whole multiples only, and the 4:3 display shape.
    const PictureOptions smooth{0, false, true}, square{0, false, false}, whole{0, true, true};
    const LayoutCase cases[] = {
        {"VGA 480 lines, exact double", 640, 480, 1280, 960, smooth, 0, {2, 2, 0, 0, 1280, 960}},
        {"350 lines shown 4:3", 640, 350, 1280, 960, smooth, 0, {2, 3, 0, 0, 1280, 960}},
        {"200 lines, pillarboxed", 640, 200, 1920, 1080, smooth, 0, {3, 6, 240, 0, 1440, 1080}},
        {"square pixels, letterboxed", 640, 350, 1280, 960, square, 0, {2, 2, 0, 130, 1280, 700}},
        {"stage capped by the renderer", 640, 480, 7680, 5760, smooth, 4096, {6, 8, 0, 0, 7680, 5760}},
        {"whole multiples that fit", 640, 480, 1280, 900, whole, 0, {1, 1, 320, 210, 640, 480}},
        {"whole multiples, shape as close as they allow", 640, 350, 1280, 960, whole, 0, {2, 2, 0, 130, 1280, 700}},
        {"Hercules in whole multiples", 720, 348, 1920, 1080, whole, 0, {2, 3, 240, 18, 1440, 1044}},
        {"--scale 3 --integer-scale keeps its factor",
         640,
         480,
         800,
         600,
         {3, true, true},
         0,
         {3, 3, -560, -420, 1920, 1440}},
    };
    for (const auto& c : cases) {
        PictureLayout l = platform::ComputePictureLayout(c.frameW, c.frameH, c.outW, c.outH, c.options, c.maxTexture);
        // The fields are compared one by one, so a failure shows which part of the layout is
        // wrong.
        EXPECT_EQ(l.prescaleX, c.want.prescaleX) << c.what;
        EXPECT_EQ(l.prescaleY, c.want.prescaleY) << c.what;
        EXPECT_EQ(l.x, c.want.x) << c.what;
        EXPECT_EQ(l.y, c.want.y) << c.what;
        EXPECT_EQ(l.width, c.want.width) << c.what;
        EXPECT_EQ(l.height, c.want.height) << c.what;
    }
}

// One row: frame size, the usable area of the display, the options, and the window size they must
// give.
struct SizeCase {
    const char* what;
    int frameW, frameH, usableW, usableH;
    PictureOptions options;
    int width, height;
};

// Twice 640 by 480 fits into 1920 x 1050 but three times would need 1440 lines. In whole multiples
// each axis has its own factor: 350 lines become 1050 where they fit, but only 700 on a display of
// 1024 lines. A display smaller than the frame still gets the frame's full size.
TEST(PictureLayout, FirstWindowComesFromTheDisplay) {
    const SizeCase cases[] = {
        {"the largest whole multiple on full HD", 640, 480, 1920, 1050, {0, false, true}, 1280, 960},
        {"the largest whole multiple on 1280 x 1024", 640, 480, 1280, 1024, {0, false, true}, 1280, 960},
        {"350 lines on 2560 x 1400", 640, 350, 2560, 1400, {0, false, true}, 1280, 960},
        {"--scale 2 in the display shape", 640, 350, 1920, 1050, {2, false, true}, 1280, 960},
        {"whole multiples", 640, 350, 1920, 1050, {0, true, true}, 1280, 1050},
        {"whole multiples on 1280 x 1024", 640, 480, 1280, 1024, {0, true, true}, 1280, 960},
        {"whole multiples of 350 lines on 1280 x 1024", 640, 350, 1280, 1024, {0, true, true}, 1280, 700},
        {"--scale 2 --integer-scale on 200 lines", 640, 200, 1920, 1050, {2, true, true}, 1280, 1000},
        {"never below one device pixel each", 640, 480, 300, 200, {0, false, true}, 640, 480},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        platform::FirstWindowSize(c.frameW, c.frameH, c.usableW, c.usableH, c.options, w, h);
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
    }
}

// Three times 8 x 6 is 24 x 18, which leaves borders of 3 columns at each side and 1 row above and
// below.
constexpr int kWholeW = 30, kWholeH = 20;  // an 8 x 6 frame at 3x, pillarboxed

// ---- presenting ----------------------------------------------------------------------------

TEST(Presenting, OnlyARendererOnAGpuTakesTheAcceleratedPath) {
    struct Case {
        const char* name;
        bool gpu;
    };
    // Case does not matter, and "LLVM" alone does not mean software: a GPU's name can contain it
    // too. An empty name, meaning no renderer, counts as software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", false},
        {"softpipe", false},
        {"Mesa DRI swrast", false},
        {"Software Rasterizer", false},
        {"Apple Software Renderer", false},
        {"", false},  // no GL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", true},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true},
        {"virgl (Intel Iris Xe)", true},
        {"Mali-G52 (Panfrost)", true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::RendererIsGpu(c.name), c.gpu) << c.name;
}

// A small frame of distinct colours, and what the CPU path draws of it.
struct Scaled {
    static constexpr int kW = 8, kH = 6;
    std::array<uint8_t, kW * kH> frame{};
    std::array<uint32_t, 16> colours{};
    std::vector<uint32_t> pixels;
    // Points into the pixels vector above, so whoever gives that vector new contents must set this
    // pointer again.
    platform::OutputPixels out;
    platform::PictureLayout layout;

    Scaled(int outW, int outH, bool integer) {
        // Neighbours in a row differ by 7 and pixels below each other by 8 * 7 + 1 = 57, which is
        // 9 modulo 16, so touching pixels never share a colour and each edge shows.
        for (int i = 0; i < kW * kH; ++i)
            frame[static_cast<std::size_t>(i)] = static_cast<uint8_t>((i * 7 + i / kW) % 16);
        // Sixteen different greys from 0x000000 to 0xE1E1E1.
        for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = static_cast<uint32_t>(i * 0x0F0F0F);
        // A fill value that no frame colour equals, so an output pixel that was never written is
        // noticed. The vector gets its final size before the next line takes its address.
        pixels.assign(static_cast<std::size_t>(outW * outH), 0xDEADBEEFu);
        out = platform::OutputPixels{pixels.data(), outW, outW, outH};
        // Square pixels, no fixed scale and no texture limit; whether only whole multiples are
        // allowed is up to the test.
        layout = platform::ComputePictureLayout(kW, kH, outW, outH, PictureOptions{0, integer, false}, 0);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * out.width + x)]; }
    // The colour of a frame pixel, looked up as the expected value for what At finds in the
    // output.
    uint32_t Frame(int x, int y) const { return colours[frame[static_cast<std::size_t>(y * kW + x)]]; }
    // Takes a rectangle in frame pixels and returns the one written in output pixels.
    platform::PixelRect Draw(platform::PixelRect r) {
        return platform::ScaleFrameRect(frame.data(), kW, kH, colours, layout, r, out);
    }
};

TEST(Presenting, AWholeMultipleIsPureNearestNeighbour) {
    Scaled s(kWholeW, kWholeH, true);
    // Confirms the threefold size that the divisions by 3 below depend on.
    ASSERT_EQ(s.layout.width, 24);
    s.Draw({0, 0, Scaled::kW, Scaled::kH});
    // Drawing covers only the picture, so the borders keep their fill value until this call
    // blackens them.
    platform::FillOutsidePicture(s.layout, 0x000000u, s.out);
    for (int y = 0; y < s.out.height; ++y)
        for (int x = 0; x < s.out.width; ++x) {
            const bool inside = x >= s.layout.x && x < s.layout.x + s.layout.width && y >= s.layout.y &&
                                y < s.layout.y + s.layout.height;
            // Three output pixels in each direction share one frame pixel, so dividing the
            // distance from the picture's corner by 3 finds it.
            const uint32_t want = inside ? s.Frame((x - s.layout.x) / 3, (y - s.layout.y) / 3) : 0;
            ASSERT_EQ(s.At(x, y), want) << x << ", " << y;
        }
}

// The smooth step: a colour between the two stage pixels around the sample,
// and never wider than one output pixel at each edge between frame pixels.
TEST(Presenting, ASizeBetweenMultiplesBlendsOnlyAtEdges) {
    Scaled s(20, 15, false);  // stage 3x (24 x 18) shrunk to 20 x 15
    ASSERT_EQ(s.layout.prescaleX, 3);
    ASSERT_EQ(s.layout.width, 20);
    s.Draw({0, 0, Scaled::kW, Scaled::kH});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            // the sample in stage pixels
            const double sx = (x + 0.5) * 24 / 20 - 0.5, sy = (y + 0.5) * 18 / 15 - 0.5;
            // The two stage columns around the sample, limited to 0 and 23, and the frame columns
            // they belong to. Output column 1 samples at 1.3, between stage columns 1 and 2, both
            // in frame column 0; column 2 samples at 2.5, between 2 and 3, and so blends frame
            // columns 0 and 1.
            const int fx0 = static_cast<int>(std::floor(std::max(sx, 0.0))) / 3,
                      fx1 = std::min(static_cast<int>(std::floor(std::max(sx, 0.0))) + 1, 23) / 3;
            const int fy0 = static_cast<int>(std::floor(std::max(sy, 0.0))) / 3,
                      fy1 = std::min(static_cast<int>(std::floor(std::max(sy, 0.0))) + 1, 17) / 3;
            const uint32_t got = s.At(x, y);
            // Each colour channel is checked by itself. It must lie between the smallest and
            // largest of the four surrounding pixels, which leaves the exact rounding of the blend
            // open.
            for (int shift : {0, 8, 16}) {
                const auto channel = [&](uint32_t c) { return static_cast<int>((c >> shift) & 0xFF); };
                const int lo = std::min({channel(s.Frame(fx0, fy0)), channel(s.Frame(fx1, fy0)),
                                         channel(s.Frame(fx0, fy1)), channel(s.Frame(fx1, fy1))});
                const int hi = std::max({channel(s.Frame(fx0, fy0)), channel(s.Frame(fx1, fy0)),
                                         channel(s.Frame(fx0, fy1)), channel(s.Frame(fx1, fy1))});
                EXPECT_GE(channel(got), lo) << x << ", " << y;
                EXPECT_LE(channel(got), hi) << x << ", " << y;
            }
            // When both stage pixels in each direction belong to the same frame pixel there is
            // nothing to blend, and the colour must be exact.
            if (fx0 == fx1 && fy0 == fy1) {
                EXPECT_EQ(got, s.Frame(fx0, fy0)) << "inside a frame pixel: pure, at " << x << ", " << y;
            }
        }
}

// A changed part drawn alone gives the same pixels as the whole picture, and
// says which output pixels it wrote.
TEST(Presenting, APartDrawnAloneMatchesTheWholePicture) {
    // An exact threefold size and two between multiples, one below and one above it.
    for (const auto& [w, h] : {std::pair{24, 18}, std::pair{20, 15}, std::pair{37, 29}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Scaled whole(w, h, false), part(w, h, false);
        whole.Draw({0, 0, Scaled::kW, Scaled::kH});
        // Copying the vector may move its storage, so the output's pointer is set again
        // afterwards.
        part.pixels = whole.pixels;
        part.out.pixels = part.pixels.data();
        // change one frame pixel in both, draw it alone in one, everything in the other
        whole.frame[2 * Scaled::kW + 5] = part.frame[2 * Scaled::kW + 5] = 15;
        whole.Draw({0, 0, Scaled::kW, Scaled::kH});
        // Column 5 of row 2 is index 21, which held (147 + 2) % 16 = 5 before it became 15, so the
        // picture really changes. Its blended edges must be redrawn too, or the comparison below
        // fails.
        const platform::PixelRect r = part.Draw({5, 2, 1, 1});
        EXPECT_EQ(part.pixels, whole.pixels);
        EXPECT_GT(r.w, 0);
        // Keeps the redrawn part small: at 20 columns the limit is 20 / 8 + 3 = 5, the pixel
        // itself and a little for edges and rounding.
        EXPECT_LE(r.w, w / Scaled::kW + 3);
        EXPECT_LE(r.h, h / Scaled::kH + 3);
    }
}

TEST(Presenting, NothingIsWrittenOutsideTheOutput) {
    Scaled s(10, 10, true);
    // Replaces the constructor's layout, which has no fixed scale, by a threefold one: 24 x 18 in
    // a 10 x 10 output starts at -7, -4.
    s.layout = platform::ComputePictureLayout(Scaled::kW, Scaled::kH, 10, 10, PictureOptions{3, true, false}, 0);
    ASSERT_LT(s.layout.x, 0);  // --scale 3 --integer-scale larger than the window
    const platform::PixelRect r = s.Draw({0, 0, Scaled::kW, Scaled::kH});
    // The returned rectangle is cut to the output and covers all of it, as the picture reaches
    // beyond every side.
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, 10);
    EXPECT_EQ(r.h, 10);
    // The first output pixel lies 7 columns and 4 rows into the picture, which is frame pixel 7 /
    // 3 = 2, 4 / 3 = 1.
    EXPECT_EQ(s.At(0, 0), s.Frame(-s.layout.x / 3, -s.layout.y / 3));
}

}  // namespace
