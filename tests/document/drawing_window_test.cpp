// The main screen and the drawing window: layout, rulers, grid, partial redraw, marks, cross-hair, read-outs, scroll bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/drawing_window_test_util.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/fixture_builder.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs.h"

namespace document {
namespace {

using namespace screen;
using testsupport::MainScreenTest;

// Paints the main screen into the 640 x 480 pixel screen and judges it by reading pixels back. A
// test sets the globals View and Display, repaints with RedrawAll, PaintAll or a partial redraw,
// and then samples single pixels or compares snapshots of the whole screen. To find out what a
// partial redraw touches, tests first smear an area with a foreign colour and look where it
// survives. The tool mark, zoom mark and cross-hair invert pixels, so drawing them twice restores
// the picture, and the state they were drawn with must still hold when they are taken off.
class DrawingWindowTest : public MainScreenTest {};

constexpr int kCellWidth = 8, kCellHeight = 14;

// ---- layout ---------------------------------------------------------------------------------

TEST_F(DrawingWindowTest, TheDefaultWindowLeavesRoomForToolBoxRulersAndBars) {
    // In pixels the default window is (112, 42) to (623, 460). Later tests use these figures
    // directly.
    WindowRect w = DefaultDrawingWindow();
    EXPECT_EQ(w.left, 14 * kCellWidth);
    EXPECT_EQ(w.top, 3 * kCellHeight);
    EXPECT_EQ(w.right, 639 - 2 * kCellWidth);
    EXPECT_EQ(w.bottom, 33 * kCellHeight - 2);
}

// A centimetre is 1000 units and an inch reads as 2500. The dots therefore go from whole to half
// centimetres to millimetres, or from whole to half to tenths of an inch, as the level rises.
TEST_F(DrawingWindowTest, GridSpacingFollowsUnitAndLevel) {
    const uint16_t centimetres[6] = {1000, 1000, 1000, 500, 500, 100};
    const uint16_t inches[6] = {2500, 2500, 1250, 1250, 250, 250};
    for (uint8_t level = 1; level <= 6; ++level) {
        View.ZoomLevel = level;
        View.UnitSystem = kUnitCentimetres;
        EXPECT_EQ(GridDotSpacing(), centimetres[level - 1]) << int(level);
        View.UnitSystem = kUnitInches;
        EXPECT_EQ(GridDotSpacing(), inches[level - 1]) << int(level);
    }
}

// Four is a minimum width: 65.54 takes five characters and is not cut. Halves round up by their
// decimal value. The double nearest to 1.005 lies slightly below it, so formatting its exact value
// would give 1.00, while 1.01 is expected.
TEST_F(DrawingWindowTest, ReadoutTextHasWidthFourTwoDecimalsAndABlank) {
    struct Case {
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0.0, "0.00 "}, {1.0, "1.00 "}, {12.345, "12.35 "}, {0.125, "0.13 "},
        {1.005, "1.01 "}, {65.535, "65.54 "}, {0.004, "0.00 "}, {2.999, "3.00 "},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ReadoutText(c.value), c.text) << c.value;
}

// ---- the whole window -------------------------------------------------------------------------

TEST_F(DrawingWindowTest, SmallRulerTicksOnlyFromLevelThree) {
    for (uint8_t level = 1; level <= 6; ++level) {
        View.ZoomLevel = level;
        View.DrawingWindow = DefaultDrawingWindow();
        RedrawAll();
        // Bound to the global, so it shows the window as this redraw left it; at level 1 the page
        // ends early and the window shrinks.
        const WindowRect& w = View.DrawingWindow;
        // 1 mm: a small tick, 3 (h/4) pixels on the top ruler and 4 (w/2) on the left
        const int x = PageToScreenX(100), y = PageToScreenY(100);
        const bool expected = level >= 3;
        // The baseline takes pixel top - 1, so a tick of n pixels runs from top - 2 to top - n -
        // 1. A small one of 3 ends at top - 4 and leaves top - 5 clear; a long one of 10 ends at
        // top - 11. The left ruler counts the same way from left - 2.
        EXPECT_EQ(platform::GetPixel(x, w.top - 2) == kBlack, expected) << int(level);
        EXPECT_EQ(platform::GetPixel(w.left - 2, y) == kBlack, expected) << int(level);
        EXPECT_NE(platform::GetPixel(x, w.top - 5), kBlack) << int(level);
        // 1 cm: long, 10 (3h/4) and 12 (3w/2) pixels; 5 mm: medium, 7 (h/2) and 8 (w)
        const int cmX = PageToScreenX(1000), cmY = PageToScreenY(1000);
        EXPECT_EQ(platform::GetPixel(cmX, w.top - 11), kBlack) << int(level);
        EXPECT_NE(platform::GetPixel(cmX, w.top - 12), kBlack) << int(level);
        EXPECT_EQ(platform::GetPixel(w.left - 13, cmY), kBlack) << int(level);
        if (level >= 2) {  // at level 1 the 5 mm tick lies next to others
            const int mmX = PageToScreenX(500), mmY = PageToScreenY(500);
            EXPECT_EQ(platform::GetPixel(mmX, w.top - 8), kBlack) << int(level);
            EXPECT_NE(platform::GetPixel(mmX, w.top - 9), kBlack) << int(level);
            EXPECT_EQ(platform::GetPixel(w.left - 9, mmY), kBlack) << int(level);
            EXPECT_NE(platform::GetPixel(w.left - 10, mmY), kBlack) << int(level);
        }
    }
}

TEST_F(DrawingWindowTest, InchRulersTickAtInchesHalvesAndTenths) {
    View.UnitSystem = kUnitInches;
    // At 5 units per pixel the tick for one inch lies 500 pixels from the window's left edge, at x
    // = 612, just inside the right edge at 623.
    View.ZoomLevel = 6;
    RedrawAll();
    const WindowRect& w = View.DrawingWindow;
    EXPECT_EQ(platform::GetPixel(PageToScreenX(2500), w.top - 11), kBlack);
    EXPECT_EQ(platform::GetPixel(PageToScreenX(1250), w.top - 8), kBlack);
    EXPECT_NE(platform::GetPixel(PageToScreenX(1250), w.top - 9), kBlack);
    EXPECT_EQ(platform::GetPixel(PageToScreenX(250), w.top - 2), kBlack);
    EXPECT_NE(platform::GetPixel(PageToScreenX(100), w.top - 2), kBlack);  // no millimetres
}

TEST_F(DrawingWindowTest, APageEndingInsideTheScreenEndsTheWindowAndShowsTheDesktop) {
    View.ZoomLevel = 1;  // 21000 x 29700 units are 210 x 297 pixels
    RedrawAll();
    const WindowRect& w = View.DrawingWindow;
    // The window shrinks to the page: 112 + 210 = 322 on the right and 42 + 297 = 339 at the
    // bottom.
    EXPECT_EQ(w.right, 14 * kCellWidth + 210);
    EXPECT_EQ(w.bottom, 3 * kCellHeight + 297);
    EXPECT_EQ(platform::GetPixel(w.right + 1, 200), kWhite);  // the page reaches right + 2
    EXPECT_EQ(platform::GetPixel(w.right + 2, 200), kBlack);  // its outline
    // right of and below the page: the desktop's dots in colour 11
    const int desktop = ui::ResolveColour(11).fill;
    // The desktop is a pattern of dots, so a given pixel may fall between two of them. Of two
    // neighbours, one must carry the dot colour.
    for (int x : {w.right + 20, 500, 600})
        EXPECT_TRUE(platform::GetPixel(x, 200) == desktop || platform::GetPixel(x + 1, 200) == desktop) << x;
    EXPECT_TRUE(platform::GetPixel(200, w.bottom + 20) == desktop || platform::GetPixel(201, w.bottom + 20) == desktop);

    View.ZoomLevel = 3;  // the page is wider than the screen: the window ends at the bar
    RedrawAll();
    // The window grows back after level 1. At 40 units per pixel the page is 525 pixels wide and
    // would reach x = 637, so the scroll bar's edge at 623 limits it.
    EXPECT_EQ(View.DrawingWindow.right, 639 - 2 * kCellWidth);
    EXPECT_EQ(View.DrawingWindow.bottom, 33 * kCellHeight - 2);
    EXPECT_EQ(platform::GetPixel(500, 200), kWhite);
}

TEST_F(DrawingWindowTest, TheRulersAreWhitePageWithBlackBaselines) {
    RedrawAll();
    const WindowRect& w = View.DrawingWindow;
    EXPECT_EQ(platform::GetPixel(w.left - 1, 300), kBlack);
    EXPECT_EQ(platform::GetPixel(400, w.top - 1), kBlack);
    EXPECT_EQ(platform::GetPixel(w.left - 2 * kCellWidth + 3, 300), kWhite);  // left ruler area
    EXPECT_EQ(platform::GetPixel(400, w.top - kCellHeight + 2), kWhite);      // top ruler area

    Display.rulers = false;
    // Without rulers the window begins two columns further left and one row higher, on the space
    // they took. The pixel left of it is then no longer a baseline.
    View.DrawingWindow = {12 * kCellWidth, 2 * kCellHeight, 623, 460};
    RedrawAll();
    EXPECT_NE(platform::GetPixel(View.DrawingWindow.left - 1, 300), kBlack);
}

// ---- partial redraw ---------------------------------------------------------------------------

TEST_F(DrawingWindowTest, ACellAreaInsideTheWindowRedrawsOnlyThatArea) {
    RedrawAll();
    // Smear the window's interior so that every repainted pixel shows.
    const WindowRect w = View.DrawingWindow;
    // This colour pair fills with pixel value 4, so a pixel that still reads 4 later was not
    // repainted.
    ui::UseColours(20, 1);
    platform::Bar(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);

    // The arguments are row, column, height and width in cells. With one cell added, the area is
    // pixels 240 to 287 across and 140 to 195 down; the margin of 10 widens that to 230 to 297 and
    // 130 to 205.
    RedrawWindowCells(10, 30, 3, 5);
    // the cells plus one, and the damage margin of 10 pixels
    EXPECT_EQ(platform::GetPixel(32 * kCellWidth, 11 * kCellHeight), kWhite);
    EXPECT_EQ(platform::GetPixel(30 * kCellWidth - 9, 10 * kCellHeight - 9), kWhite);
    EXPECT_EQ(platform::GetPixel(36 * kCellWidth + 9, 14 * kCellHeight + 9), kWhite);
    // Two pixels beyond the margin, which ends at x = 230, so the smear must survive here.
    EXPECT_EQ(platform::GetPixel(30 * kCellWidth - 12, 11 * kCellHeight), 4);
    EXPECT_EQ(platform::GetPixel(500, 400), 4);
    EXPECT_EQ(platform::GetPixel(w.left + 2, w.top + 2), 4);
}

TEST_F(DrawingWindowTest, ACellAreaStartingLeftOfOrAboveTheWindowRedrawsAllOfIt) {
    struct Case {
        int row, column;
    };
    // Column 13 begins at x = 104, left of the window's 112, and row 2 at y = 28, above its 42.
    // The last case lies outside on both sides.
    const Case cases[] = {{10, 13}, {2, 30}, {0, 0}};
    for (const Case& c : cases) {
        RedrawAll();
        const WindowRect w = View.DrawingWindow;
        ui::UseColours(20, 1);
        platform::Bar(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
        RedrawWindowCells(c.row, c.column, 2, 2);
        // Far away from the 2 x 2 cells asked for, so white here means that the whole window was
        // redrawn.
        EXPECT_EQ(platform::GetPixel(500, 400), kWhite) << c.row << "," << c.column;
        EXPECT_EQ(platform::GetPixel(w.left + 2, w.bottom - 2), kWhite) << c.row << "," << c.column;
    }
}

TEST_F(DrawingWindowTest, ScrollBarsAreRepaintedOnlyWhenTheAreaReachesThem) {
    PaintAll();
    // Smear both bars.
    ui::UseColours(20, 1);
    // The smears cover the horizontal bar in cell row 33 and the vertical bar in columns 77 and
    // 78.
    platform::Bar(0, 33 * kCellHeight + 1, 639, 479);
    platform::Bar(77 * kCellWidth, 2 * kCellHeight + 1, 78 * kCellWidth + 7, 33 * kCellHeight);
    RedrawWindowCells(10, 30, 3, 5);
    EXPECT_EQ(platform::GetPixel(4, 33 * kCellHeight + 7), 4);
    EXPECT_EQ(platform::GetPixel(77 * kCellWidth + 8, 2 * kCellHeight + 7), 4);
    // Columns 70 to 77 touch the vertical bar, while rows 10 to 12 stay well above the horizontal
    // one in row 33.
    RedrawWindowCells(10, 70, 3, 8);  // reaches the vertical bar only
    EXPECT_EQ(platform::GetPixel(4, 33 * kCellHeight + 7), 4);
    EXPECT_NE(platform::GetPixel(77 * kCellWidth + 8, 2 * kCellHeight + 7), 4);
    // Rows 30 to 33 reach the horizontal bar. The vertical one was already repaired by the call
    // before, so it tells nothing here.
    RedrawWindowCells(30, 30, 4, 5);  // and the horizontal one
    EXPECT_NE(platform::GetPixel(4, 33 * kCellHeight + 7), 4);
}

// The vertical bar's column overlaps the window's last cells: a redraw of
// damage there (an element near the right edge changed) draws it again.
TEST_F(DrawingWindowTest, DamageNearTheRightEdgeLeavesTheVerticalBarWhole) {
    PaintAll();
    // The bar spans x = 616 to 631 while the window reaches to 623, so the two share eight pixel
    // columns.
    const int left = 77 * kCellWidth, right = 78 * kCellWidth + 7, top = 2 * kCellHeight, bottom = 33 * kCellHeight - 1;
    std::vector<int> before;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) before.push_back(platform::GetPixel(x, y));
    // RedrawDamage takes its area from this global, so it has to be set first. The rectangle runs
    // from x = 583 to 643 and crosses the shared columns, where repainting the page alone would
    // wipe out part of the bar.
    render::DamageRect = {static_cast<int16_t>(View.DrawingWindow.right - 40), 100,
                          static_cast<int16_t>(View.DrawingWindow.right + 20), 200};
    render::RedrawDamage();
    std::vector<int> after;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) after.push_back(platform::GetPixel(x, y));
    EXPECT_EQ(after, before);
}

// ---- grid -----------------------------------------------------------------------------------

TEST_F(DrawingWindowTest, GridDotsAtEveryMultipleEvenBeyondSixteenBitCoordinates) {
    View.PageWidth = 60000;
    View.ZoomLevel = 6;  // 100 units apart, 20 pixels at 5 units per pixel
    // The window is 511 pixels wide, which at 5 units each reaches to 34555. Grid positions beyond
    // 32767 no longer fit a signed 16-bit number, so they would wrap if computed in one.
    View.ScrollOrigin = {32000, 0};
    Display.grid = true;
    RedrawAll();
    const WindowRect& w = View.DrawingWindow;
    // The number of dot columns counted below depends on this edge.
    ASSERT_EQ(w.right, 623);
    int columns = 0;
    for (int32_t p = 32000; PageToScreenX(p) <= w.right; p += 100, ++columns) {
        const int x = PageToScreenX(p);
        for (int32_t q : {0, 100, 2000})  // 2000: the last row (pixel 442, bottom 460)
            EXPECT_EQ(platform::GetPixel(x, PageToScreenY(q)), kBlack) << p << "," << q;
        if (x + 10 < 77 * kCellWidth) {  // the vertical bar covers the window's last cell column
            // Halfway between two dots, which are 20 pixels apart, so the page must show through.
            EXPECT_EQ(platform::GetPixel(x + 10, PageToScreenY(100)), kWhite) << p;
        }
    }
    // The dots run from x = 112 to 612 in steps of 20 pixels, which makes 25 steps and 26 columns.
    EXPECT_EQ(columns, 26);  // 32000 .. 34500, the last 11 pixels before the window's right edge
}

TEST_F(DrawingWindowTest, GridDotsStayInsideTheWindow) {
    View.ZoomLevel = 1;  // the page ends inside the screen
    RedrawAll();
    // A snapshot of the same picture without the grid, so that the box of changed pixels below
    // encloses nothing but dots.
    auto without = Screen();
    Display.grid = true;
    RedrawAll();
    const WindowRect& w = View.DrawingWindow;
    Box box = ChangedBox(without, Screen());
    EXPECT_EQ(box.x1, w.left);
    EXPECT_EQ(box.y1, w.top);
    EXPECT_LE(box.x2, w.right);
    EXPECT_LE(box.y2, w.bottom);
    // Dots 10 pixels apart must leave one within the last 10 pixels. This catches a grid that
    // stops too early, which the upper limits above would let pass.
    EXPECT_GT(box.x2, w.right - 10);  // 1000 units: every 10 pixels
}

// ---- marks ----------------------------------------------------------------------------------

TEST_F(DrawingWindowTest, ToolMarkInvertsExactlyItsButtonAndTwiceRestores) {
    PaintAll();
    for (uint8_t tool = 1; tool <= 13; ++tool) {
        document::Tool = tool;
        auto before = Screen();
        DrawToolMark();
        auto marked = Screen();
        Box box = ChangedBox(before, marked);
        // Tools 1 to 12 sit in pairs, odd ones at column 1 and even ones at column 6, two rows
        // high. Tool 3 gives row 3 + 1 = 4 and tool 4 gives row 4 as well. Tool 13 stands apart at
        // row 17.
        const int row = tool == 13 ? 17 : (tool % 2 ? tool + 1 : tool);
        const int column = tool == 13 ? 1 : (tool % 2 ? 1 : 6);
        EXPECT_GE(box.x1, column * kCellWidth) << int(tool);
        EXPECT_LE(box.x2, (column + 5) * kCellWidth - 1) << int(tool);
        EXPECT_GE(box.y1, row * kCellHeight + 1) << int(tool);
        EXPECT_LE(box.y2, (row + 2) * kCellHeight) << int(tool);
        // A button is 40 x 28 = 1120 pixels. Asking for more than 800 changed ones rules out a
        // mark that merely draws a frame.
        EXPECT_GT(Differences(before, marked), 40 * 20) << int(tool);
        DrawToolMark();
        EXPECT_EQ(Differences(before, Screen()), 0) << int(tool);
    }
}

TEST_F(DrawingWindowTest, ZoomMarkInvertsItsEntryAndTwiceRestores) {
    PaintAll();
    // Row and column of the entry for each level, found at index level - 1.
    const int entries[6][2] = {{17, 6}, {18, 6}, {19, 1}, {19, 6}, {20, 1}, {20, 6}};
    for (uint8_t level = 1; level <= 6; ++level) {
        // Must come before the level changes: the mark is placed by View.ZoomLevel, so afterwards
        // this call would invert the new entry and leave the old one marked.
        DrawZoomMark();  // the level painted with the screen
        View.ZoomLevel = level;
        auto before = Screen();
        DrawZoomMark();
        Box box = ChangedBox(before, Screen());
        const int row = entries[level - 1][0], column = entries[level - 1][1];
        EXPECT_EQ(box.x1, column * kCellWidth) << int(level);
        EXPECT_EQ(box.x2, (column + 5) * kCellWidth - 1) << int(level);
        EXPECT_EQ(box.y1, row * kCellHeight + 1) << int(level);
        EXPECT_EQ(box.y2, (row + 1) * kCellHeight) << int(level);
        DrawZoomMark();
        EXPECT_EQ(Differences(before, Screen()), 0) << int(level);
        // The third call since the snapshot leaves the mark on, so that the next round again has
        // one to take off.
        DrawZoomMark();
    }
}

TEST_F(DrawingWindowTest, WithoutTheToolBoxNoMarkIsDrawn) {
    Display.toolBox = false;
    // The window moves to the left edge, with two columns kept for the ruler. If the marks ignored
    // the missing tool box, they would invert pixels in this area.
    View.DrawingWindow.left = 1 + 2 * kCellWidth;
    PaintAll();
    auto before = Screen();
    DrawToolMark();
    DrawZoomMark();
    EXPECT_EQ(Differences(before, Screen()), 0);
}

// ---- cross-hair -----------------------------------------------------------------------------

TEST_F(DrawingWindowTest, TheCrossHairIsXorAndDrawnTwiceRestores) {
    Display.crossHair = true;
    PaintAll();
    const WindowRect w = View.DrawingWindow;
    auto before = Screen();
    ShowCrossHair(300, 200);
    EXPECT_EQ(platform::GetPixel(w.left, 200), kBlack);
    EXPECT_EQ(platform::GetPixel(615, 200), kBlack);  // right of it lies the vertical bar
    EXPECT_EQ(platform::GetPixel(300, w.top), kBlack);
    EXPECT_EQ(platform::GetPixel(300, w.bottom), kBlack);
    // A snapshot is stored row by row with 640 pixels each, so pixel (x, y) is at index y * 640 +
    // x.
    EXPECT_EQ(platform::GetPixel(w.left - 1 - 12, 200), before[200 * 640 + w.left - 13]);  // not on the ruler
    EXPECT_EQ(CrossHair.x, 300);
    // The cross-hair remembers where it stands. Drawing it there once more erases it before the
    // new lines go in at (310, 250).
    ShowCrossHair(310, 250);  // moves: the old lines go
    EXPECT_EQ(platform::GetPixel(400, 200), kWhite);
    EXPECT_EQ(platform::GetPixel(400, 250), kBlack);
    RemoveCrossHair();
    // An x of 0 stands for no cross-hair on the screen.
    EXPECT_EQ(CrossHair.x, 0);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(DrawingWindowTest, RestoreCrossHairDrawsAtTheMouseAndARepaintLeavesOne) {
    Display.crossHair = true;
    // The mouse is placed before painting, because the repaint puts the cross-hair at the mouse
    // position.
    MouseAt(300, 200);
    PaintAll();
    EXPECT_EQ(CrossHair.x, 300);
    EXPECT_EQ(platform::GetPixel(400, 200), kBlack);
    RemoveCrossHair();
    EXPECT_EQ(platform::GetPixel(400, 200), kWhite);
    RestoreCrossHair();
    EXPECT_EQ(platform::GetPixel(400, 200), kBlack);
    // The lines are inverted, so a second drawing at the same place would cancel the first. Black
    // now, and white after a single removal, shows that they stand there exactly once.
    PaintAll();  // the whole screen again: still exactly one
    EXPECT_EQ(platform::GetPixel(400, 200), kBlack);
    RemoveCrossHair();
    EXPECT_EQ(platform::GetPixel(400, 200), kWhite);
}

TEST_F(DrawingWindowTest, ACellAreaRedrawTakesTheCrossHairOffFirst) {
    Display.crossHair = true;
    MouseAt(300, 200);
    PaintAll();
    // Moves the mouse without telling the cross-hair, whose lines still stand at (300, 200). The
    // redraw has to erase them at the remembered place, not at the mouse.
    platform::MouseSetPosition(500, 300);
    RedrawWindowCells(20, 20, 2, 2);
    // The repainted cells begin at column 20, row 20, and do not reach this point, so painting
    // over could not have removed the line.
    EXPECT_EQ(platform::GetPixel(400, 200), kWhite);  // the old horizontal line is gone outside the area
    EXPECT_EQ(platform::GetPixel(300, 400), kWhite);
    EXPECT_EQ(platform::GetPixel(400, 300), kBlack);  // and stands at the mouse
}

// ---- read-outs ------------------------------------------------------------------------------

TEST_F(DrawingWindowTest, CoordinatesOnlyStrictlyInsideTheWindow) {
    Display.coordinates = true;
    PaintAll();
    const WindowRect w = View.DrawingWindow;
    // Level 3 has 40 units per pixel: 25 pixels are 1000 units or 1.00 cm, and 50 pixels are 2.00
    // cm.
    MouseAt(w.left + 25, w.top + 50);  // level 3: (1000, 2000)
    ShowCoordinates();
    EXPECT_TRUE(StatusShows(38, "1.00 "));
    EXPECT_TRUE(StatusShows(48, "2.00 "));
    auto shown = Screen();
    // Points on the window's edges count as outside, like those over the tool box and at the top
    // of the screen. The read-out then keeps its last values instead of being cleared.
    const int outside[][2] = {{w.left, 200}, {w.right, 200}, {300, w.top}, {300, w.bottom}, {50, 200}, {300, 5}};
    for (const auto& p : outside) {
        platform::MouseSetPosition(p[0], p[1]);
        ShowCoordinates();
        EXPECT_EQ(Differences(shown, Screen()), 0) << p[0] << "," << p[1];
    }
    Display.coordinates = false;
    // Inside the window, and at x = 2.00 instead of the 1.00 shown, so an update despite the
    // cleared flag would be visible.
    platform::MouseSetPosition(w.left + 50, w.top + 50);
    ShowCoordinates();
    EXPECT_EQ(Differences(shown, Screen()), 0);
}

TEST_F(DrawingWindowTest, InchesReadOneAtTwoThousandFiveHundredUnits) {
    // Set before painting, because the unit's label is checked below and belongs to the painted
    // status row.
    View.UnitSystem = kUnitInches;
    View.ZoomLevel = 4;  // 20 units per pixel
    Display.coordinates = true;
    PaintAll();
    // 125 pixels of 20 units are 2500, one inch, and 250 pixels are two.
    MouseAt(View.DrawingWindow.left + 125, View.DrawingWindow.top + 250);
    ShowCoordinates();
    EXPECT_TRUE(StatusShows(38, "1.00 "));
    EXPECT_TRUE(StatusShows(48, "2.00 "));
    EXPECT_TRUE(StatusShows(77, "in"));
}

TEST_F(DrawingWindowTest, DimensionsShowTheSizeAndLeaveTheWindow) {
    PaintAll();
    auto before = Screen();
    ShowDimensions(1000, 500, 3500, 6000);  // off: nothing
    EXPECT_EQ(Differences(before, Screen()), 0);
    Display.dimensions = true;
    // Switches to window coordinates on purpose. The read-out lies in the status row outside the
    // window, so ShowDimensions has to leave that mode, which the next check confirms.
    EnterWindow();
    // The corners come in reverse order. The size is the distance regardless of sign: 3500 - 1000
    // = 2500 reads 2.50, and 6000 - 500 = 5500 reads 5.50.
    ShowDimensions(3500, 6000, 1000, 500);
    EXPECT_FALSE(View.WindowRelative);
    EXPECT_TRUE(StatusShows(60, "2.50 "));
    EXPECT_TRUE(StatusShows(71, "5.50 "));
    View.UnitSystem = kUnitInches;
    ShowDimensions(0, 0, 2500, 1250);
    EXPECT_TRUE(StatusShows(60, "1.00 "));
    EXPECT_TRUE(StatusShows(71, "0.50 "));
}

// ---- status row and tool box ------------------------------------------------------------------

TEST_F(DrawingWindowTest, TheStatusRowShowsNameLabelsAndUnit) {
    PaintAll();
    EXPECT_TRUE(StatusShows(1, "NONAME.DRW   "));
    EXPECT_TRUE(StatusShows(34, "x ="));
    EXPECT_TRUE(StatusShows(44, "y ="));
    EXPECT_TRUE(StatusShows(56, "b ="));
    EXPECT_TRUE(StatusShows(67, "h ="));
    EXPECT_TRUE(StatusShows(77, "cm"));
    const int status = ui::ResolveColour(5).fill;
    // The last pixel of the row and a gap between two fields: the status colour fills the row's
    // full width, not just the space behind the texts.
    EXPECT_EQ(platform::GetPixel(639, kCellHeight + 5), status);
    EXPECT_EQ(platform::GetPixel(25 * kCellWidth, kCellHeight + 5), status);
}

TEST_F(DrawingWindowTest, APaintRightOfTheToolBoxLeavesIt) {
    PaintAll();
    ui::UseColours(20, 1);
    // Smears the tool box's columns 0 to 11, which end at x = 95.
    platform::Bar(0, 2 * kCellHeight, 12 * kCellWidth - 1, 30 * kCellHeight);
    screen::PaintMainScreen(5, 13, 10, 10);
    EXPECT_EQ(platform::GetPixel(20, 100), 4);
    // Column 12 starts at x = 96, just right of the smear, yet a paint from there draws the tool
    // box again. The limit thus lies between columns 12 and 13.
    screen::PaintMainScreen(5, 12, 10, 10);
    EXPECT_NE(platform::GetPixel(20, 100), 4);
}

TEST_F(DrawingWindowTest, ZoomEntriesCarryTheirNames) {
    PaintAll();
    // PaintAll leaves the current level's entry inverted, and its pixels would differ from plain
    // text.
    DrawZoomMark();  // take the mark off to compare plain text
    const char* names[6] = {" Voll", " 70% ", " 40% ", " 20% ", " 10% ", "  5% "};
    const int entries[6][2] = {{17, 6}, {18, 6}, {19, 1}, {19, 6}, {20, 1}, {20, 6}};
    for (int i = 0; i < 6; ++i) {
        auto before = Screen();
        // Writes the expected name over the entry. If the same text was already there, the pixels
        // inside the frame do not change.
        ui::DrawCellText(entries[i][0], entries[i][1], names[i], 5, ui::kStylePlain);
        auto again = Screen();
        // inside its frame the entry shows exactly that name
        const int x1 = entries[i][1] * kCellWidth, y1 = entries[i][0] * kCellHeight;
        int inside = 0;
        // Leaves out the entry's border pixels, because the text is drawn in whole cells and
        // overwrites the frame.
        for (int y = y1 + 2; y < y1 + kCellHeight; ++y)
            for (int x = x1 + 1; x < x1 + 5 * kCellWidth - 1; ++x) inside += before[y * 640 + x] != again[y * 640 + x];
        EXPECT_EQ(inside, 0) << names[i];
    }
}

TEST_F(DrawingWindowTest, TheFileOperationsRedrawTheDrawingOnlyOnTheMainScreen) {
    PaintAll();
    // Changes the drawing in memory only; the screen still shows the state without the rectangle.
    fixture::AddRectangle(fixture::kinds::kRect, {2000, 2000, 6000, 5000});
    const auto before = Screen();
    files::RedrawDrawing();  // the toolkit's own desktop: no drawing window to redraw
    EXPECT_EQ(Differences(before, Screen()), 0);
    // From here on the desktop is repainted by the main screen, which is what lets RedrawDrawing
    // reach the drawing window.
    InstallMainScreenRepaint();
    files::RedrawDrawing();
    EXPECT_GT(Differences(before, Screen()), 0) << "the rectangle added in memory is drawn";
}

TEST_F(DrawingWindowTest, TheDesktopRepaintIsTheMainScreen) {
    InstallMainScreenRepaint();
    EXPECT_EQ(ui::DesktopRepaintHook, &PaintMainScreen);
}

TEST_F(DrawingWindowTest, AZoomFromTheDialogMovesTheMarkAndRedrawsOnlyOnChange) {
    PaintAll();
    // A nonzero origin serves as a probe: a real change of level resets it to 0, so an untouched
    // 400 shows that the call returned without doing anything.
    View.ScrollOrigin = {400, 500};
    const auto before = Screen();
    SetZoomFromDialog(3);
    EXPECT_EQ(Differences(before, Screen()), 0) << "an unchanged level does nothing";
    EXPECT_EQ(View.ScrollOrigin.x, 400);
    SetZoomFromDialog(5);
    EXPECT_EQ(View.ZoomLevel, 5);
    EXPECT_EQ(View.ScrollOrigin.x, 0);
    EXPECT_EQ(View.ScrollOrigin.y, 0);
    auto after = Screen();
    EXPECT_GT(Differences(before, after), 0);
    // Puts the marks wrong by hand: the first call inverts the entry of level 3 and the second
    // takes the mark off level 5. PaintAll must still arrive at the picture the dialog's zoom
    // left, whatever marks stood there.
    View.ZoomLevel = 3;
    DrawZoomMark();
    View.ZoomLevel = 5;
    DrawZoomMark();
    PaintAll();
    EXPECT_EQ(Differences(after, Screen()), 0);
}

// ---- scroll bars ----------------------------------------------------------------------------

TEST_F(DrawingWindowTest, ScrollBarPositionAndSize) {
    struct Case {
        uint8_t level;
        int16_t orgX, orgY;
        double ratio;
    };
    const Case cases[] = {{3, 2100, 2970, 1.0}, {1, 0, 0, 1.0}, {6, 10500, 14850, 1.0}, {3, 0, 0, 0.775}};
    for (const Case& c : cases) {
        View.ZoomLevel = c.level;
        View.ScrollOrigin = {c.orgX, c.orgY};
        View.AspectRatio = platform::ToReal6(c.ratio);
        View.DrawingWindow = DefaultDrawingWindow();
        RedrawAll();
        const WindowRect& w = View.DrawingWindow;
        const double z = ZoomFactor(c.level);
        // The position is the share of the page scrolled past: 2100 of 21000 units gives 0.1, and
        // 10500 gives 0.5.
        EXPECT_NEAR(ScrollBars.horizontalPosition, c.orgX / 21000.0, 1e-9);
        // The visible width in page units over the page width. Only the horizontal size is divided
        // by the aspect ratio, so the last case, with 0.775, would expose a formula that leaves it
        // out or uses it vertically.
        EXPECT_NEAR(ScrollBars.horizontalSize, z * (w.right - w.left) / c.ratio / 21000.0, 1e-9);
        EXPECT_NEAR(ScrollBars.verticalPosition, c.orgY / 29700.0, 1e-9);
        // The height is a fixed 423 pixels, not that of the window. At 100 units per pixel this
        // gives 42300 / 29700, about 1.42, so the stored size may exceed 1 when the page is
        // shorter than the screen.
        EXPECT_NEAR(ScrollBars.verticalSize, (479 - 14 - 42) * z / 29700.0, 1e-9);
    }
}

TEST_F(DrawingWindowTest, TheBarsLieAlongTheBottomAndRightEdges) {
    PaintAll();
    const int bar = ui::ResolveColour(9).fill;
    // Both samples lie one pixel in from the left edge of the arrow's first cell, where the bar's
    // fill colour is expected.
    EXPECT_EQ(platform::GetPixel(1, 33 * kCellHeight + 3), bar);                   // back arrow (33, 0)
    EXPECT_EQ(platform::GetPixel(77 * kCellWidth + 1, 2 * kCellHeight + 3), bar);  // up arrow (2, 77)
}

}  // namespace
}  // namespace document
