// Tests of the window stack: centring, save-under and repaint on closing, nesting, pointer shape, decorations.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "ui/input.h"
#include "ui/scripted_press.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/pointers.h"
#include "ui/screen.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace {

using ui::ScreenGrid;
using ui::WindowStack;

// What the repaint hook saw at each call.
struct HookCall {
    int row, column, rows, columns;
    int level;
    // Copied during the call, because CloseWindow switches the placement back before the test can
    // look.
    bool placeOnScreen;
    ui::CurrentWindowPlacement window;
    platform::ViewPort viewPort;
};
// Emptied in SetUp and before each case that counts calls, so an empty list means that no repaint
// was asked for since then.
std::vector<HookCall> hookCalls;

void CountingHook(int row, int column, int rows, int columns) {
    // Paints nothing, so the tests that reach this hook check the recorded calls and not the
    // pixels.
    hookCalls.push_back({row, column, rows, columns, WindowStack.level, ui::Primitives.PlaceOnScreen, ui::CurrentWindow,
                         platform::GetViewSettings()});
}

std::vector<uint8_t> Screen() {
    const uint8_t* pixels = platform::FrameBuffer();
    return {pixels, pixels + platform::FrameWidth() * platform::FrameHeight()};
}

// Every pixel that differs between two screens lies inside the rectangle (inclusive).
bool ChangesInside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x1, int y1, int x2, int y2,
                   int& changed) {
    // Two equal screens count as inside, so a caller that expects drawing must also check that
    // changed is above 0.
    changed = 0;
    bool inside = true;
    int w = platform::FrameWidth();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++changed;
        // The buffer holds one byte per pixel, row after row: at a width of 640, index 1285 is x =
        // 5, y = 2.
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        if (x < x1 || x > x2 || y < y1 || y > y2) inside = false;
    }
    return inside;
}

// Gives each test a fresh heap, a VGA screen, a patterned background and a repaint hook that
// records its calls. Level 1 of the window stack is the desktop, so the first window opened is
// level 2. Opening a window saves the pixels below it when memory allows, and closing it puts them
// back; without a saved image, closing calls the hook instead. The tests tell the two ways apart
// by comparing screen copies, free memory and hookCalls.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::HeapInit(4u << 20);
        toolkit_test::StartVgaScreen();  // no mouse (as every test starts): every drag ends at once
        ui::DesktopRepaintHook = CountingHook;
        hookCalls.clear();
        PaintBackground();
    }

    // A picture in which every pixel counts: no two neighbouring cells alike.
    static void PaintBackground() {
        // One pixel to the right adds 7 or 8 to the colour and one down adds 3, modulo 16, so
        // direct neighbours differ and an image put back one pixel off would show.
        for (int y = 0; y <= platform::GetMaxY(); ++y)
            for (int x = 0; x <= platform::GetMaxX(); ++x) platform::PutPixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
    }

    static std::size_t SaveSizeFor(int top, int left, int height, int width) {
        int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
        // The saved area reaches one cell further right and down than the window: for (6, 10, 8,
        // 30) it runs from pixel (80, 84) to (328, 210). The memory limits in the tests below are
        // built on this size, so it has to match what OpenWindow asks for.
        return platform::ImageSize(left * cw, top * ch, (left + width + 1) * cw, (top + height + 1) * ch);
    }

    // Leaves `free` bytes of memory, a multiple of the heap's 8-byte unit.
    static void LeaveFree(std::size_t free) {
        ASSERT_EQ(free % 8, 0u);
        // The extra 8 bytes make sure that the block taken next is at least one heap unit long.
        ASSERT_GE(platform::MemAvail(), free + 8);
        ASSERT_NE(platform::HeapAlloc(platform::MemAvail() - free), platform::kNullOffset);
        ASSERT_EQ(platform::MemAvail(), free);
    }
};

// ---- opening -------------------------------------------------------------------------------

TEST_F(WindowsTest, OpeningCentresAndKeepsTheWindowOnScreen) {
    struct Case {
        const char* name;
        uint16_t rows;
        int top, left, height, width;
        int expectedTop, expectedLeft;
    };
    // A top or left of 0 asks for centring, rounded down: (25 - 8) / 2 gives 8 and (80 - 50) / 2
    // gives 15. left + width may be at most 79; at 80 the window moves to 78 - width, so left 40
    // with width 40 becomes 38, while left 39 stays.
    const Case cases[] = {
        {"centred on 80x25", 25, 0, 0, 8, 50, 8, 15},
        {"centred on 80x34", 34, 0, 0, 8, 50, 13, 15},
        {"only left centred", 25, 3, 0, 8, 50, 3, 15},
        {"only top centred", 25, 0, 7, 9, 20, 8, 7},
        {"given", 25, 2, 5, 6, 30, 2, 5},
        {"pushed back from the right edge", 25, 2, 40, 5, 40, 2, 38},
        {"right edge just inside", 25, 2, 39, 5, 40, 2, 39},
    };
    for (const Case& c : cases) {
        ScreenGrid.rows = c.rows;
        ui::ResetWindowStack();
        ui::OpenWindow(c.top, c.left, c.height, c.width, 4, false, false, true, false, false);
        EXPECT_EQ(WindowStack.level, 2) << c.name;
        EXPECT_EQ(WindowStack.levels[2].top, c.expectedTop) << c.name;
        EXPECT_EQ(WindowStack.levels[2].left, c.expectedLeft) << c.name;
        EXPECT_EQ(WindowStack.levels[2].height, c.height) << c.name;
        EXPECT_EQ(WindowStack.levels[2].width, c.width) << c.name;
        EXPECT_EQ(ui::CurrentWindow.top, c.expectedTop) << c.name;
        EXPECT_EQ(ui::CurrentWindow.left, c.expectedLeft) << c.name;
        EXPECT_FALSE(ui::Primitives.PlaceOnScreen) << c.name;
        ui::CloseWindow();
        EXPECT_EQ(WindowStack.level, 1) << c.name;
        // With top and left at 1, window cells and screen cells are the same on the desktop level.
        EXPECT_EQ(ui::CurrentWindow.top, 1) << c.name;
        EXPECT_EQ(ui::CurrentWindow.left, 1) << c.name;
    }
}

TEST_F(WindowsTest, EachDecorationDrawsOnlyInItsOwnPlace) {
    const int top = 5, left = 10, height = 12, width = 40;
    const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    struct Case {
        const char* name;
        bool vertical, horizontal, title, corner, close;
        int x1, y1, x2, y2;  // where the decoration may draw (screen pixels, inclusive)
    };
    const Case cases[] = {
        {"title line", false, false, true, false, false, left * cw, (top + 1) * ch - 1, (left + width) * cw,
         (top + 1) * ch - 1},
        {"close box", false, false, false, false, true, left * cw, top * ch, (left + width) * cw, (top + 1) * ch - 1},
        {"corner mark", false, false, false, true, false, (left + width - 2) * cw, (top + height - 1) * ch,
         (left + width - 1) * cw, (top + height) * ch},
        {"vertical bar", true, false, false, false, false, (left + width - 3) * cw, (top + 1) * ch,
         (left + width - 1) * cw, (top + height - 1) * ch},
        {"horizontal bar", false, true, false, false, false, left * cw, (top + height - 1) * ch,
         (left + width - 3) * cw, (top + height) * ch},
    };
    // The same window without decorations is the reference, so frame, shadow and fill cancel out
    // in the comparison.
    ui::OpenWindow(top, left, height, width, 4, false, false, false, false, false);
    const std::vector<uint8_t> plain = Screen();
    ui::CloseWindow();
    for (const Case& c : cases) {
        ui::Look.ShadowOn = true;  // a scroll bar leaves it off, as the callers know
        ui::OpenWindow(top, left, height, width, 4, c.vertical, c.horizontal, c.title, c.corner, c.close);
        int changed = 0;
        const std::vector<uint8_t> now = Screen();
        EXPECT_TRUE(ChangesInside(plain, now, c.x1, c.y1, c.x2, c.y2, changed)) << c.name;
        EXPECT_GT(changed, 0) << c.name;
        ui::CloseWindow();
    }
}

TEST_F(WindowsTest, TheTitleLineIsBlack) {
    ui::OpenWindow(4, 10, 8, 30, 4, false, false, true, false, false);
    // The last pixel line of the title row, row 4. The samples start and end 2 pixels inside the
    // window to keep clear of its sides.
    const int y = 5 * ScreenGrid.cellHeight - 1;
    for (int x = 10 * ScreenGrid.cellWidth + 2; x < 40 * ScreenGrid.cellWidth - 2; x += 7)
        EXPECT_EQ(platform::GetPixel(x, y), 15) << x;  // colour 16: device index 15 shows black
    ui::CloseWindow();
}

// ---- closing ---------------------------------------------------------------------------------

TEST_F(WindowsTest, SaveUnderGivesBackTheExactPixels) {
    struct Case {
        const char* name;
        int top, left, height, width;
    };
    // By the formula in SaveSizeFor, the second window's area reaches x = 640, one past the last
    // pixel column, and the third covers 617 by 463 pixels. Both must still come back exactly.
    const Case cases[] = {
        {"dialog", 0, 0, 8, 50},
        {"at the right and bottom edges", 20, 60, 13, 19},
        {"larger than one image buffer", 1, 1, 32, 76},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = Screen();
        const std::size_t free = platform::MemAvail();
        ui::OpenWindow(c.top, c.left, c.height, c.width, 4, true, true, true, true, true);
        EXPECT_NE(WindowStack.levels[2].savedImage, platform::kNullOffset) << c.name;
        // A window that drew nothing would let the comparison after closing pass without proving
        // anything.
        EXPECT_NE(Screen(), before) << c.name;
        ui::CloseWindow();
        EXPECT_EQ(Screen(), before) << c.name;
        EXPECT_EQ(platform::MemAvail(), free) << c.name << ": the buffer is given back";
        EXPECT_TRUE(hookCalls.empty()) << c.name;
    }
}

TEST_F(WindowsTest, ShortMemoryRepaintsThroughTheHookInstead) {
    const std::size_t size = SaveSizeFor(6, 10, 8, 30);
    ASSERT_GT(size, 0u);
    // Free memory comes in 8-byte units: the two nearest to the margin.
    const std::size_t below = (size + 4000) / 8 * 8, above = below + 8;
    // Fails if size + 4000 is a multiple of 8, as below would then lie exactly on the margin. With
    // a size of 10001, for example, the sum 14001 gives 14000 below and 14008 above it.
    ASSERT_LT(below, size + 4000);
    struct Case {
        const char* name;
        std::size_t free;
        bool saved;
    };
    // The image is saved only when free memory exceeds its size by the 4000-byte margin. The third
    // case has room for the image itself and still goes without.
    const Case cases[] = {
        {"margin exceeded", above, true},
        {"margin not reached", below, false},
        {"less than the margin", (size + 2000) / 8 * 8, false},
        {"less than the buffer", size / 16 * 8, false},
    };
    for (const Case& c : cases) {
        // A new heap drops the block that LeaveFree took for the case before.
        platform::HeapInit(4u << 20);
        LeaveFree(c.free);
        hookCalls.clear();
        ui::OpenWindow(6, 10, 8, 30, 4, false, false, true, false, false);
        EXPECT_EQ(WindowStack.levels[2].savedImage != platform::kNullOffset, c.saved) << c.name;
        ui::CloseWindow();
        EXPECT_EQ(platform::MemAvail(), c.free) << c.name;
        if (c.saved) {
            EXPECT_TRUE(hookCalls.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(hookCalls.size(), 1u) << c.name;
        const HookCall& call = hookCalls[0];
        EXPECT_EQ(call.row, 0);
        EXPECT_EQ(call.column, 0);
        EXPECT_EQ(call.rows, ScreenGrid.rows);
        EXPECT_EQ(call.columns, ScreenGrid.columns);
        EXPECT_EQ(call.level, 1) << "the level below the closing window";
        // The hook runs after the level has gone down but before placement returns to window
        // cells, with the view port opened to the whole screen, so it can repaint anywhere in
        // screen coordinates.
        EXPECT_TRUE(call.placeOnScreen);
        EXPECT_EQ(call.viewPort.x1, 0);
        EXPECT_EQ(call.viewPort.y1, 0);
        EXPECT_EQ(call.viewPort.x2, platform::GetMaxX());
        EXPECT_EQ(call.viewPort.y2, platform::GetMaxY());
        EXPECT_TRUE(call.viewPort.clip);
        EXPECT_EQ(WindowStack.level, 1);
        EXPECT_FALSE(ui::Primitives.PlaceOnScreen) << "placement back to window cells";
    }
}

TEST_F(WindowsTest, NestedWindowsRestoreInReverseOrder) {
    const std::vector<uint8_t> desktop = Screen();
    ui::OpenWindow(3, 5, 20, 60, 4, false, false, true, false, false);
    const std::vector<uint8_t> outer = Screen();
    // Centred at row 13, column 25. The third window overlaps this one and reaches past the outer
    // one, so images put back in the wrong order would leave traces.
    ui::OpenWindow(0, 0, 8, 30, 4, false, false, true, false, true);
    const std::vector<uint8_t> middle = Screen();
    ui::OpenWindow(15, 40, 10, 30, 4, true, false, true, true, false);
    EXPECT_EQ(WindowStack.level, 4);
    EXPECT_EQ(ui::CurrentWindow.top, 15);

    ui::CloseWindow();
    EXPECT_EQ(Screen(), middle);
    EXPECT_EQ(WindowStack.level, 3);
    EXPECT_EQ(ui::CurrentWindow.top, WindowStack.levels[3].top);
    EXPECT_EQ(ui::CurrentWindow.width, 30);
    ui::CloseWindow();
    EXPECT_EQ(Screen(), outer);
    EXPECT_EQ(ui::CurrentWindow.top, 3);
    EXPECT_EQ(ui::CurrentWindow.left, 5);
    ui::CloseWindow();
    EXPECT_EQ(Screen(), desktop);
    EXPECT_EQ(WindowStack.level, 1);
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(WindowsTest, ARepaintUnderANestedWindowSeesTheWindowBelowAsCurrent) {
    ui::OpenWindow(3, 5, 20, 60, 4, false, false, true, false, false);
    const std::size_t size = SaveSizeFor(8, 20, 6, 20);
    // Taken after the outer window has its buffer, so only the inner one goes without: there is
    // room for its image but not for the margin.
    LeaveFree((size + 1000) / 8 * 8);
    ui::OpenWindow(8, 20, 6, 20, 4, false, false, true, false, false);
    EXPECT_EQ(WindowStack.levels[3].savedImage, platform::kNullOffset);
    ui::CloseWindow();
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0].level, 2);
    EXPECT_EQ(hookCalls[0].window.top, 3);
    EXPECT_EQ(hookCalls[0].window.left, 5);
    EXPECT_EQ(WindowStack.level, 2);
    ui::CloseWindow();
    EXPECT_EQ(hookCalls.size(), 1u) << "the outer window had its buffer";
}

TEST_F(WindowsTest, ThePointerShapeOfTheOpeningIsGivenBack) {
    ui::SetPointerShape(ui::kHourglassPointer);
    ui::OpenWindow(0, 0, 8, 50, 4, false, false, true, false, false);
    EXPECT_EQ(ui::CurrentPointerShape().hotX, ui::kArrowPointer.hotX);
    EXPECT_EQ(ui::CurrentPointerShape().masks, ui::kArrowPointer.masks);
    // Changes the shape while the window is open, so the checks below show that closing returns to
    // the shape saved at opening, not to the latest one.
    ui::SetHandPointer();
    ui::CloseWindow();
    EXPECT_EQ(ui::CurrentPointerShape().hotX, ui::kHourglassPointer.hotX);
    EXPECT_EQ(ui::CurrentPointerShape().hotY, ui::kHourglassPointer.hotY);
    EXPECT_EQ(ui::CurrentPointerShape().masks, ui::kHourglassPointer.masks);
}

TEST_F(WindowsTest, StackBoundsAreKept) {
    const std::vector<uint8_t> desktop = Screen();
    ui::CloseWindow();  // nothing open: the desktop stays
    EXPECT_EQ(WindowStack.level, 1);
    // The desktop takes level 1, so only kMaxWindowLevels - 1 windows fit and the last call is
    // refused. The top window is then the one with i = kMaxWindowLevels - 2. The closing loop also
    // runs once more than there are windows, which must leave the desktop alone.
    for (int i = 0; i < ui::kMaxWindowLevels; ++i)
        ui::OpenWindow(1 + 2 * i, 1 + 3 * i, 6, 20, 4, false, false, true, false, false);
    EXPECT_EQ(WindowStack.level, ui::kMaxWindowLevels) << "the window beyond the last level is not opened";
    EXPECT_EQ(ui::CurrentWindow.top, 1 + 2 * (ui::kMaxWindowLevels - 2));
    for (int i = 0; i < ui::kMaxWindowLevels; ++i) ui::CloseWindow();
    EXPECT_EQ(WindowStack.level, 1);
    EXPECT_EQ(Screen(), desktop);
    EXPECT_TRUE(hookCalls.empty());
}

// ---- moving and resizing ---------------------------------------------------------------------

TEST_F(WindowsTest, MoveAndResizeLimits) {
    struct Case {
        const char* name;
        int top, left, height, width;
        bool moves, resizes;
    };
    // Top and left must be at least 1, top + height at most 25 and left + width at most 80,
    // although this screen has 34 rows. Resizing also needs a height and width of 6 or more, so
    // height 5 may be moved but not resized to.
    const Case cases[] = {
        {"inside", 5, 10, 8, 30, true, true},
        {"bottom at row 25", 17, 10, 8, 30, true, true},
        {"bottom at row 26", 18, 10, 8, 30, false, false},
        {"right edge at column 80", 5, 50, 8, 30, true, true},
        {"right edge beyond 80", 5, 51, 8, 30, false, false},
        {"top row 0", 0, 10, 8, 30, false, false},
        {"left column 0", 5, 0, 8, 30, false, false},
        {"dragged past the left edge", 5, -3, 8, 30, false, false},
        {"dragged past the top", -1, 10, 8, 30, false, false},
        {"height 5", 5, 10, 5, 30, true, false},
        {"width 5", 5, 10, 8, 5, true, false},
        {"height and width 6", 5, 10, 6, 6, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::MovedWindowFits(c.top, c.left, c.height, c.width), c.moves) << c.name;
        EXPECT_EQ(ui::ResizedWindowFits(c.top, c.left, c.height, c.width), c.resizes) << c.name;
    }
}

TEST_F(WindowsTest, AWindowThatMayNotStayIsLeftWhereItWas) {
    // Without a mouse the drag ends at once where it began; on a 34-row
    // screen a window reaching below row 25 may not be placed there.
    ui::OpenWindow(20, 10, 8, 30, 7, false, false, true, false, false);
    const platform::HeapOffset buffer = WindowStack.levels[2].savedImage;
    const std::vector<uint8_t> before = Screen();
    ui::MoveWindowByMouse();
    ui::ResizeWindowByMouse();
    // A window that is moved is opened again in colour 4, and this one was opened in colour 7, so
    // unchanged pixels show that it was left alone.
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(WindowStack.levels[2].savedImage, buffer);
    EXPECT_EQ(WindowStack.level, 2);
    ui::CloseWindow();
}

TEST_F(WindowsTest, AMovedWindowIsOpenedAgainInInterfaceColour4) {
    const std::vector<uint8_t> desktop = Screen();
    ui::OpenWindow(5, 10, 8, 30, 7, false, false, true, false, false);
    const int x = 20 * ScreenGrid.cellWidth + 3, y = 9 * ScreenGrid.cellHeight + 5;
    EXPECT_EQ(platform::GetPixel(x, y), ui::ResolveColour(7).fill);
    // The drag ends where it began, at a place that is allowed, and the window is still closed and
    // opened again. That is what changes its fill from colour 7 to 4.
    ui::MoveWindowByMouse();
    EXPECT_EQ(WindowStack.level, 2);
    EXPECT_EQ(WindowStack.levels[2].top, 5);
    EXPECT_EQ(WindowStack.levels[2].left, 10);
    EXPECT_TRUE(WindowStack.levels[2].titleLine);
    EXPECT_EQ(platform::GetPixel(x, y), ui::ResolveColour(4).fill);
    ui::CloseWindow();
    // Closing the reopened window uncovers the desktop, so the first window had been removed
    // before the new image was saved.
    EXPECT_EQ(Screen(), desktop);
}

// ---- dragging with the mouse ------------------------------------------------------------------

// A press on a cell, a move to another, a release, with pauses so that the
// drag loop sees the pointer still at the press before it moves.
std::string DragScript(int fromRow, int fromColumn, int toRow, int toColumn) {
    const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    auto at = [&](int row, int column) {
        // The middle of the cell, x first: row 5, column 20 becomes 164 77.
        return std::to_string(column * cw + cw / 2) + " " + std::to_string(row * ch + ch / 2);
    };
    // The way goes through a cell about half way, (6, 22) between (5, 20) and (8, 25), so the
    // outline is moved more than once. The last wait lets the loop see the end point before the
    // release.
    return "move " + at(fromRow, fromColumn) + "\npress\nwait 20\nmove " +
           at((fromRow + toRow) / 2, (fromColumn + toColumn) / 2) + "\nwait 20\nmove " + at(toRow, toColumn) +
           "\nwait 20\nrelease\n";
}

// Adds nothing to the fixture; the name groups the tests that drag with a scripted mouse.
class WindowDragTest : public WindowsTest {
protected:
};

TEST_F(WindowDragTest, DraggingTheTitleBarMovesTheWindowWhereItMayStay) {
    struct Case {
        const char* name;
        int toRow, toColumn;
        // The grip is 10 columns right of the window's left edge, so left = toColumn - 10 and top
        // = toRow: a release at (8, 25) gives (8, 15). A place that MovedWindowFits refuses leaves
        // the window at (5, 10).
        int top, left;
    };
    // The window lies at rows 5.., columns 10..; the press is on its title bar at (5, 20).
    const Case cases[] = {
        {"down and right", 8, 25, 8, 15},
        {"bottom at row 25", 17, 20, 17, 10},
        {"bottom would reach row 26", 18, 20, 5, 10},
        // allowed at left 50; opening then pulls a window that reaches column 79 back to 48
        {"right edge at column 80", 5, 60, 5, 48},
        {"right edge beyond 80", 5, 61, 5, 10},
        {"to the left edge", 5, 11, 5, 1},
        {"past the left edge", 5, 9, 5, 10},
        {"onto the menu row", 0, 20, 5, 10},
    };
    const std::vector<uint8_t> desktop = Screen();
    for (const Case& c : cases) {
        ui::OpenWindow(5, 10, 8, 30, 4, false, false, true, false, true);
        const std::vector<uint8_t> opened = Screen();
        // MoveWindowByMouse takes over a button that is already down, so the press has to be read
        // first.
        uitest::StartWithPress(DragScript(5, 20, c.toRow, c.toColumn));
        ui::MoveWindowByMouse();
        EXPECT_EQ(WindowStack.level, 2) << c.name;
        EXPECT_EQ(WindowStack.levels[2].top, c.top) << c.name;
        EXPECT_EQ(WindowStack.levels[2].left, c.left) << c.name;
        EXPECT_EQ(WindowStack.levels[2].height, 8) << c.name;
        EXPECT_EQ(WindowStack.levels[2].width, 30) << c.name;
        EXPECT_TRUE(WindowStack.levels[2].closeBox) << c.name;
        EXPECT_EQ(ui::CurrentPointerShape().hotX, ui::kArrowPointer.hotX) << c.name;
        // Here only the refused moves end at (5, 10). The window was then not drawn again, so the
        // screen must match the one before the drag.
        if (c.top == 5 && c.left == 10) {
            EXPECT_EQ(Screen(), opened) << c.name << ": the outline is gone";
        }
        ui::CloseWindow();
        EXPECT_EQ(Screen(), desktop) << c.name;
    }
}

TEST_F(WindowDragTest, DraggingTheCornerResizesTheWindowWhenTheSizeIsAllowed) {
    struct Case {
        const char* name;
        int toRow, toColumn;
        // The new size is the pointer's cell less the top left corner: (16, 45) gives 16 - 5 = 11
        // rows and 45 - 10 = 35 columns. The pointer's own cell is not counted, so a release in
        // row 12, the window's last, gives height 7 instead of 8. A refused size leaves 8 by 30.
        int height, width;
    };
    // The window lies at rows 5..12, columns 10..39; the press is on its resize corner (12, 39).
    const Case cases[] = {
        {"larger", 16, 45, 11, 35},
        {"smaller", 11, 20, 6, 10},
        {"height 5", 10, 30, 8, 30},
        {"width 5", 14, 15, 8, 30},
        {"bottom at row 25", 25, 30, 20, 20},
        {"bottom at row 26", 26, 30, 8, 30},
        {"to the last column", 12, 79, 7, 69},
        {"above the window", 2, 30, 8, 30},
    };
    const std::vector<uint8_t> desktop = Screen();
    for (const Case& c : cases) {
        // Both bars and the corner mark are on, so the window that is opened again has to carry
        // its decorations over; cornerMark is checked below.
        ui::OpenWindow(5, 10, 8, 30, 4, true, true, true, true, false);
        uitest::StartWithPress(DragScript(12, 39, c.toRow, c.toColumn));
        ui::ResizeWindowByMouse();
        EXPECT_EQ(WindowStack.level, 2) << c.name;
        EXPECT_EQ(WindowStack.levels[2].top, 5) << c.name;
        EXPECT_EQ(WindowStack.levels[2].left, 10) << c.name;
        EXPECT_EQ(WindowStack.levels[2].height, c.height) << c.name;
        EXPECT_EQ(WindowStack.levels[2].width, c.width) << c.name;
        EXPECT_TRUE(WindowStack.levels[2].cornerMark) << c.name;
        ui::CloseWindow();
        EXPECT_EQ(Screen(), desktop) << c.name;
    }
}

}  // namespace
