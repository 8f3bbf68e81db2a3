// The vertical scroll bar in the real program: drawings near the window's right edge leave it whole.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testsupport::Image;
using testsupport::TempDir;

// VGA: the bar takes columns 77..78 (pixels 616..631) from row 2 down to
// the horizontal bar; the drawing window's last cell lies under its left column.
constexpr int kBarLeft = 616, kBarRight = 631, kBarTop = 28, kBarBottom = 6 + 32 * 14;

int BarDifferences(const Image& a, const Image& b) {
    int differ = 0;
    for (int y = kBarTop; y < kBarBottom; ++y)
        for (int x = kBarLeft; x <= kBarRight; ++x) differ += a.At(x, y) != b.At(x, y);
    return differ;
}

// Every direct drawing of an element or its marks near the right edge:
// the bar afterwards is the bar at the start, pixel for pixel.
TEST(ScrollBarSession, DrawingsAtTheRightEdgeLeaveTheVerticalBarWhole) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"a rectangle and its marks", "click 20 150\nwait 50\ndrag 560 200 623 300\nwait 300\n"},
        {"a text typed into the bar",
         "click 20 66\nwait 50\nclick 560 200\nwait 50\ntype MMMMMMMMMMMM\nwait 50\n"
         "key Enter\nwait 300\n"},
        {"a line's points being edited",
         "click 68 122\nwait 50\ndrag 450 420 623 380\nwait 300\n"
         "click 68 178\nwait 100\nclick 536 400\nwait 300\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string before = dir.File("before.png"), after = dir.File("after.png");
        auto run = testsupport::RunSession(dir, "wait 300\nscreenshot " + before + "\n" + c.script + "screenshot " +
                                                    after + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        Image a, b;
        ASSERT_TRUE(testsupport::LoadPng(before, a)) << c.what;
        ASSERT_TRUE(testsupport::LoadPng(after, b)) << c.what;
        EXPECT_EQ(BarDifferences(a, b), 0) << c.what;
        // the drawing did happen, left of the bar
        int drawn = 0;
        for (int y = kBarTop; y < kBarBottom; ++y)
            for (int x = 400; x < kBarLeft; ++x) drawn += a.At(x, y) != b.At(x, y);
        EXPECT_GT(drawn, 0) << c.what;
    }
}

}  // namespace
