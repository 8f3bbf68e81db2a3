// Entering and leaving the drawing window: the mode flag, the viewport and the mouse range.
#include <gtest/gtest.h>

#include "document/view.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "ui/screen.h"

namespace document {
namespace {

class ViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetDetectedAdapter(platform::kAdapterVga);
        platform::InitGraph(platform::kAdapterVga, 2, "");  // 640x480
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        platform::SetMouseDriverPresent(true);
        ASSERT_TRUE(platform::MouseReset());
        View.DrawingWindow = {112, 42, 623, 460};
        View.WindowRelative = false;
        ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    }
    void TearDown() override { platform::CloseGraph(); }
    static void PointerTo(int x, int y, int expectX, int expectY) {
        platform::MouseSetPosition(x, y);
        platform::PointerState p = platform::CurrentPointer();
        EXPECT_EQ(p.x, expectX) << "from " << x << "," << y;
        EXPECT_EQ(p.y, expectY) << "from " << x << "," << y;
    }
};

TEST_F(ViewWindowTest, EnterWindowConfinesViewportAndMouseAndLeaveWindowFreesThem) {
    EnterWindow();
    EXPECT_TRUE(View.WindowRelative);
    platform::ViewPort v = platform::GetViewSettings();
    EXPECT_EQ(v.x1, 112);
    EXPECT_EQ(v.y1, 42);
    EXPECT_EQ(v.x2, 615);  // the clip ends left of the vertical scroll bar, which covers the last cell
    EXPECT_EQ(v.y2, 460);
    EXPECT_TRUE(v.clip);
    PointerTo(0, 0, 112, 42);
    PointerTo(1000, 1000, 623, 460);
    // page-to-screen results are now relative to the window's corner
    View.ScrollOrigin = {};
    View.ZoomLevel = 3;
    EXPECT_EQ(PageToScreenX(38), 1);

    LeaveWindow();
    EXPECT_FALSE(View.WindowRelative);
    v = platform::GetViewSettings();
    EXPECT_EQ(v.x1, 0);
    EXPECT_EQ(v.y1, 0);
    EXPECT_EQ(v.x2, 639);
    EXPECT_EQ(v.y2, 479);
    EXPECT_TRUE(v.clip);
    PointerTo(0, 0, 0, 0);
    PointerTo(1000, 1000, 639, 479);
    EXPECT_EQ(PageToScreenX(38), 113);
}

}  // namespace
}  // namespace document
