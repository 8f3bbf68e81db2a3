// The window's picture: the 4:3 display shape, the sharp integer stage, letterboxing, the first window size.
#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

using platform::PictureLayout;
using platform::PictureOptions;

// The frame is the emulated screen in pixels, out is the area it is shown in. A maxTexture of 0
// sets no limit. The values of want are the two prescale factors, then x, y, width and height.
struct LayoutCase {
    const char* what;
    int frameW, frameH, outW, outH;
    PictureOptions options;
    int maxTexture;
    PictureLayout want;
};

TEST(PictureLayout, FitsTheDisplayShapeSharply) {
    // The first value is a fixed scale, with 0 meaning fit to the output; the second asks for
    // whole multiples; the third for the 4:3 shape instead of square pixels.
    const PictureOptions smooth{0, false, true}, square{0, false, false}, whole{0, true, true};
    // For 640 x 200 on 1920 x 1080, 4:3 at full height is 1440 wide, leaving 240 on each side. The
    // stage rounds up: 1440/640 = 2.25 gives 3 and 1080/200 = 5.4 gives 6. A limit of 4096 lowers
    // the factors to 6 and 8 but not the picture size. A fixed scale may exceed the output, and
    // then the offset is negative: (800 - 1920)/2 = -560.
    const LayoutCase cases[] = {
        {"VGA 480 lines, exact double", 640, 480, 1280, 960, smooth, 0, {2, 2, 0, 0, 1280, 960}},
        {"350 lines shown 4:3", 640, 350, 1280, 960, smooth, 0, {2, 3, 0, 0, 1280, 960}},
        {"200 lines, pillarboxed", 640, 200, 1920, 1080, smooth, 0, {3, 6, 240, 0, 1440, 1080}},
        {"square pixels, letterboxed", 640, 350, 1280, 960, square, 0, {2, 2, 0, 130, 1280, 700}},
        {"stage capped by the renderer", 640, 480, 7680, 5760, smooth, 4096, {6, 8, 0, 0, 7680, 5760}},
        {"whole multiples that fit", 640, 480, 1280, 900, whole, 0, {1, 1, 320, 210, 640, 480}},
        {"whole multiples, shape as close as they allow", 640, 350, 1280, 960, whole, 0, {2, 2, 0, 130, 1280, 700}},
        {"Hercules in whole multiples", 720, 348, 1920, 1080, whole, 0, {2, 3, 240, 18, 1440, 1044}},
        {"--scale 3 --integer-scale keeps its factor", 640, 480, 800, 600, {3, true, true}, 0,
         {3, 3, -560, -420, 1920, 1440}},
    };
    for (const auto& c : cases) {
        PictureLayout l = platform::ComputePictureLayout(c.frameW, c.frameH, c.outW, c.outH, c.options, c.maxTexture);
        EXPECT_EQ(l.prescaleX, c.want.prescaleX) << c.what;
        EXPECT_EQ(l.prescaleY, c.want.prescaleY) << c.what;
        EXPECT_EQ(l.x, c.want.x) << c.what;
        EXPECT_EQ(l.y, c.want.y) << c.what;
        EXPECT_EQ(l.width, c.want.width) << c.what;
        EXPECT_EQ(l.height, c.want.height) << c.what;
    }
}

struct SizeCase {
    const char* what;
    int frameW, frameH, usableW, usableH;
    PictureOptions options;
    int width, height;
};

TEST(PictureLayout, FirstWindowComesFromTheDisplay) {
    // Three times 350 lines is 1050, which just fits the first display but not 1024 lines, so the
    // height drops to 700. At a fixed scale of 2, 200 lines need 960/200 = 4.8, rounded to 5,
    // hence 1000. The last case keeps the frame size although the display is smaller.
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

}  // namespace
