// The zoom box and zooming to a dragged rectangle: levels, the magnifier, the fitted scroll origin, marks and redraw.
#include <gtest/gtest.h>

#include "document/drawing_window_test_util.h"
#include "document/tool.h"
#include "edit/zoom_tool.h"
#include "shell/zoom_box.h"

namespace shell {
namespace {

using document::View;

class ZoomBoxTest : public testsupport::MainScreenTest {
protected:
    // Paints the window's interior in another colour, to see whether it is redrawn.
    static void Smear() {
        const document::WindowRect& w = View.DrawingWindow;
        ui::UseColours(20, 1);
        platform::Bar(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
    }
    static bool Smeared() { return platform::GetPixel(400, 300) == 4; }
    // The screen a fresh painting gives for the state as it is now.
    std::vector<uint8_t> FreshScreen() {
        auto now = Screen();
        PaintAll();
        auto fresh = Screen();
        EXPECT_EQ(Differences(now, fresh), 0);
        return fresh;
    }
};

TEST_F(ZoomBoxTest, EachEntryPicksItsLevelMovesTheMarkAndRedraws) {
    struct Case {
        int row, column;
        uint8_t level;
    };
    // clang-format off
    const Case cases[] = {
        {17, 6, 1}, {17, 11, 1}, {18, 7, 2}, {19, 1, 3}, {19, 5, 3},
        {19, 6, 4}, {20, 2, 5}, {20, 10, 6}, {16, 3, 6},  // row 16: the level stays
    };
    // clang-format on
    PaintAll();
    for (const Case& c : cases) {
        Smear();
        ZoomBoxClick(c.row, c.column);
        EXPECT_EQ(View.ZoomLevel, c.level) << c.row << "," << c.column;
        EXPECT_EQ(document::Tool, document::kToolPointer);
        EXPECT_FALSE(Smeared()) << c.row << "," << c.column;
        FreshScreen();  // the mark stands on the new level, and only there
    }
}

TEST_F(ZoomBoxTest, AClickWhileTheMagnifierIsTheToolDoesNothing) {
    document::Tool = document::kToolZoom;
    View.ScrollOrigin = {9000, 20000};
    PaintAll();
    Smear();
    auto before = Screen();
    for (int row = 16; row <= 20; ++row)
        for (int column = 1; column <= 11; ++column) ZoomBoxClick(row, column);
    EXPECT_EQ(View.ZoomLevel, 3);
    EXPECT_EQ(View.ScrollOrigin.x, 9000);
    EXPECT_EQ(View.ScrollOrigin.y, 20000);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(ZoomBoxTest, TheMagnifierRefitsTheOriginButDoesNotRedraw) {
    PaintAll();
    View.ScrollOrigin = {9000, 20000};  // as a drawing with this origin is loaded
    Smear();
    ZoomBoxClick(18, 3);
    EXPECT_EQ(document::Tool, document::kToolZoom);
    EXPECT_EQ(View.ZoomLevel, 3);
    // 21000 / 40 = 525 is not below 639 - 112 - 16: at most 21000 - 40 * 511;
    // 29700 / 40 = 742 is not below 479 - 42 - 14: at most 29700 - 40 * 418
    EXPECT_EQ(View.ScrollOrigin.x, 21000 - 40 * 511);
    EXPECT_EQ(View.ScrollOrigin.y, 29700 - 40 * 418);
    EXPECT_TRUE(Smeared());
    // the magnifier button is marked instead of the pointer's
    Smear();
    RedrawAll();
    FreshScreen();
}

TEST_F(ZoomBoxTest, TheOriginFitsTheLevelWithSixteenBitDifferences) {
    struct Case {
        uint16_t pageWidth;
        double ratio;
        int16_t orgX;
        int16_t expected;
    };
    // level 1 (100 units per pixel), window 511 pixels wide
    // clang-format off
    const Case cases[] = {
        {21000, 1.0, 5000, 0},        // 210 pixels fit: back to 0
        {60000, 1.0, 5000, 5000},     // 60000 - 51100 = 8900 is larger
        {60000, 1.0, 12000, 8900},
        {60000, 0.5, 30000, 23336},   // 60000 - 200 * 511 wraps to 23336
        {60000, 0.5, -5, 23336},      // a negative origin is a large word
        {60000, 0.5, 1000, 1000},
    };
    // clang-format on
    for (const Case& c : cases) {
        document::View.PageWidth = c.pageWidth;
        document::View.AspectRatio = platform::ToReal6(c.ratio);
        View.ZoomLevel = 1;
        View.DrawingWindow = document::DefaultDrawingWindow();
        View.ScrollOrigin = {c.orgX, 0};
        FitScrollOriginToLevel();
        EXPECT_EQ(View.ScrollOrigin.x, c.expected) << c.pageWidth << " " << c.ratio << " " << c.orgX;
    }
    // vertically: 60000 / 100 = 600 rows do not fit; 60000 - 100 * 418 = 18200
    document::View.PageHeight = 60000;
    View.DrawingWindow = document::DefaultDrawingWindow();
    View.ScrollOrigin = {0, 25000};
    FitScrollOriginToLevel();
    EXPECT_EQ(View.ScrollOrigin.y, 18200);
    View.ScrollOrigin = {0, -1};
    FitScrollOriginToLevel();
    EXPECT_EQ(View.ScrollOrigin.y, 18200);
}

TEST_F(ZoomBoxTest, OnCgaTheFullLevelShowsTwoHundredUnitsPerPixel) {
    platform::CloseGraph();
    StartScreen(platform::kAdapterCga, 4);  // 640x200, 25 rows of 8 pixels
    document::SetZoomForDriver(platform::kAdapterCga);
    // 29700 units are 148 rows at 200 units a row and fit below the top
    // (199 - 24 - 8 = 167); at 100 they would not, and y would stay
    View.ScrollOrigin = {0, 100};
    PaintAll();
    ZoomBoxClick(17, 8);
    EXPECT_EQ(View.ZoomLevel, 1);
    EXPECT_EQ(document::ZoomFactor(1), 200);
    EXPECT_EQ(View.ScrollOrigin.y, 0);
    EXPECT_EQ(document::PageToScreenY(20000), View.DrawingWindow.top + 100);
    EXPECT_EQ(View.DrawingWindow.bottom, View.DrawingWindow.top + 148);
    FreshScreen();
}

TEST_F(ZoomBoxTest, ZoomToARectangle) {
    struct Case {
        int32_t x1, y1, x2, y2;
        uint8_t level;
    };
    const Case cases[] = {
        {0, 0, 21000, 29700, 1},       // r = 100
        {1000, 2000, 11500, 9000, 3},  // r = 50: 40 is the first factor not above it
        {500, 500, 1500, 1500, 6},     // r = 4.76, trunc 4: none fits
        {5000, 6000, 4000, 7000, 6},   // right to left
        {3000, 4000, 3000, 9000, 6},   // no width
        {0, 0, 4200, 100, 4},          // r = 20 exactly
    };
    for (const Case& c : cases) {
        document::Tool = document::kToolZoom;
        View.ZoomLevel = 2;
        View.ScrollOrigin = {};
        View.DrawingWindow = document::DefaultDrawingWindow();
        PaintAll();
        Smear();
        edit::ZoomToRectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(View.ZoomLevel, c.level) << c.x1 << "," << c.x2;
        EXPECT_EQ(View.ScrollOrigin.x, c.x1);
        EXPECT_EQ(View.ScrollOrigin.y, c.y1);
        EXPECT_EQ(document::Tool, document::kToolPointer);
        EXPECT_FALSE(Smeared());
        FreshScreen();  // marks on the pointer and the new level
    }
}

}  // namespace
}  // namespace shell
