// Presses on the drawing window's scroll bars: the origin taken from the tracked position, and the redraw.
#include <gtest/gtest.h>

#include <cmath>

#include "document/drawing_window_test_util.h"
#include "shell/scroll_bar_clicks.h"

namespace shell {
namespace {

using document::View;

class ScrollBarClickTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        View.ScrollOrigin = {2100, 2970};
        PaintAll();
    }
    // The press as the main loop's event read leaves it in InputState.
    static void PressAt(int row, int column) {
        ui::InputState.mouseRow = static_cast<uint16_t>(row);
        ui::InputState.mouseColumn = static_cast<uint16_t>(column);
        ui::InputState.buttons = 1;
    }
    static void Smear() {
        ui::UseColours(20, 1);
        platform::Bar(300, 200, 310, 210);
    }
    static bool Smeared() { return platform::GetPixel(305, 205) == 4; }
};

TEST_F(ScrollBarClickTest, BackArrowsScrollToTheStartAndRedraw) {
    Smear();
    PressAt(33, 0);
    HorizontalScrollBarClick();
    EXPECT_EQ(View.ScrollOrigin.x, 0);
    EXPECT_EQ(View.ScrollOrigin.y, 2970);
    EXPECT_FALSE(Smeared());
    EXPECT_EQ(document::ScrollBars.horizontalPosition, 0.0);  // the bar was drawn anew

    Smear();
    PressAt(2, 77);
    VerticalScrollBarClick();
    EXPECT_EQ(View.ScrollOrigin.y, 0);
    EXPECT_FALSE(Smeared());
}

TEST_F(ScrollBarClickTest, ForwardArrowsShowTheEndRounded) {
    // scrolled by 2100 the page ends at pixel 112 + 472, and so does the window
    const double horizontalSize = document::ScrollBars.horizontalSize;  // 40 * 472 / 21000
    EXPECT_NEAR(horizontalSize, 40.0 * 472 / 21000, 1e-9);
    PressAt(33, 77);
    HorizontalScrollBarClick();
    EXPECT_EQ(View.ScrollOrigin.x, std::lround(21000 * platform::AsReal6(1 - horizontalSize)));
    EXPECT_EQ(View.ScrollOrigin.x, 2120);

    const double verticalSize = document::ScrollBars.verticalSize;  // 423 * 40 / 29700
    PressAt(32, 78);
    VerticalScrollBarClick();
    EXPECT_EQ(View.ScrollOrigin.y, std::lround(29700 * platform::AsReal6(1 - verticalSize)));
    EXPECT_EQ(View.ScrollOrigin.y, 12780);
}

TEST_F(ScrollBarClickTest, AnUnchangedOriginIsNotRedrawn) {
    View.ScrollOrigin = {0, 0};
    PaintAll();
    Smear();
    PressAt(33, 0);  // already at the start
    HorizontalScrollBarClick();
    PressAt(2, 78);
    VerticalScrollBarClick();
    EXPECT_TRUE(Smeared());
    // a press on the track beside the thumb changes nothing either
    View.ScrollOrigin = {2100, 2970};
    PaintAll();
    Smear();
    PressAt(25, 77);
    VerticalScrollBarClick();
    EXPECT_EQ(View.ScrollOrigin.y, 2970);
    EXPECT_TRUE(Smeared());
}

}  // namespace
}  // namespace shell
