// The mouse wheel in the real program: the drawing window scrolls down and up, and sideways with Shift.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testsupport::Image;
using testsupport::RunSession;
using testsupport::TempDir;

// A rectangle from (200, 200) to (300, 300) on a fresh VGA start, then the wheel.
struct Edges {
    int top = -1, left = -1;  // the rectangle's top edge on column 250, its left edge 20 rows below that
};

Edges EdgesIn(const Image& shot) {
    Edges e;
    for (int y = 45; y < 460 && e.top < 0; ++y)
        if (shot.At(250, y) == 0x000000u) e.top = y;
    for (int x = 115; x < 600 && e.left < 0 && e.top > 0; ++x)
        if (shot.At(x, e.top + 20) == 0x000000u) e.left = x;
    return e;
}

TEST(WheelSession, TheWheelScrollsTheDrawingWindowAndShiftScrollsItSideways) {
    TempDir dir;
    auto shot = [&](const std::string& name) { return "wait 200\nscreenshot " + dir.File(name) + "\n"; };
    const std::string script = "wait 300\nclick 20 150\nwait 50\ndrag 200 200 300 300\nwait 100\nclick 20 178\n" +
                               shot("start.png") + "wheel down\n" + shot("down.png") + "wheel up\n" + shot("up.png") +
                               "wheel right\n" + shot("right.png") + "wheel left 3\n" + shot("left.png");
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Image start, down, up, right, left;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("start.png"), start));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("down.png"), down));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("up.png"), up));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("right.png"), right));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("left.png"), left));
    const Edges s = EdgesIn(start), d = EdgesIn(down), u = EdgesIn(up), r = EdgesIn(right), l = EdgesIn(left);
    ASSERT_GT(s.top, 0);
    ASSERT_GT(s.left, 0);
    EXPECT_LT(d.top, s.top) << "down moves the drawing up";
    EXPECT_EQ(d.left, s.left);
    EXPECT_EQ(u.top, s.top) << "up gives the view back";
    EXPECT_LT(r.left, s.left) << "right moves the drawing left";
    EXPECT_EQ(r.top, s.top);
    EXPECT_EQ(l.left, s.left) << "left stops at the page's edge";
}

}  // namespace
