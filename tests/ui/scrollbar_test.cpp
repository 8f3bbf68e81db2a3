// Tests of the scroll bars: normalisation, thumb geometry, the drawn thumb and the clicks on arrows and track.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/input.h"
#include "platform/real6.h"
#include "support/test_support.h"
#include "ui/input.h"
#include "ui/scripted_press.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/toolkit_fixture.h"
#include "ui/scrollbar.h"
#include "ui/windows.h"

namespace {

using platform::AsReal6;
using ui::ScreenGrid;

// Checks the scroll bar routines from plain numbers up to the screen: values are normalised,
// turned into thumb cells, drawn, and then changed by clicks and drags. A bar of length n has its
// back arrow in cell 0, then n - 3 track cells, then the forward arrow in cell n - 2. Click tests
// write the press straight into ui::InputState before they call a Track function, which returns
// the new position and stores it in p. Drag tests run a scripted mouse instead, whose press must
// have been read before tracking starts.
class ScrollBarTest : public ::testing::Test {
protected:
    // No mouse (as every test starts): a drag ends where it began.
    void SetUp() override { toolkit_test::StartVgaScreen(); }

    // Which track cells show the thumb's fill colour in their middle.
    static std::vector<int> ThumbCells(bool vertical, int row, int column, int length) {
        std::vector<int> cells;
        const int thumbFill = ui::ResolveColour(10).fill;
        const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
        for (int i = 0; i < length - 3; ++i) {
            int r = ui::ScreenRow(vertical ? row + 1 + i : row);
            int c = ui::ScreenColumn(vertical ? column : column + 1 + i);
            // A vertical bar is two columns wide, so its middle is the border between them, a
            // whole cell width from its left edge. With 8 by 14 cells, horizontal track cell (30,
            // 11) is read at pixel (92, 427).
            int x = c * cw + (vertical ? cw : cw / 2), y = r * ch + ch / 2;
            if (platform::GetPixel(x, y) == thumbFill) cells.push_back(i);
        }
        return cells;
    }

    // Puts the pointer on cell `cell` of a bar (as the press left it in InputState).
    static void PointAt(bool vertical, int row, int column, int cell) {
        // The cell counts from the back arrow, one more than the index in ThumbCells: cell 7 is
        // track cell 6. InputState holds screen cells, hence the conversion.
        ui::InputState.mouseRow = static_cast<uint16_t>(ui::ScreenRow(vertical ? row + cell : row));
        ui::InputState.mouseColumn = static_cast<uint16_t>(ui::ScreenColumn(vertical ? column : column + cell));
        ui::InputState.buttons = 1;
    }
};

// ---- normalisation and geometry ------------------------------------------------------------

TEST_F(ScrollBarTest, NormalisationTable) {
    // limit is the largest p + s that is left alone. Above it p becomes 1 - s, not limit - s: 0.9
    // + 0.25 = 1.15 exceeds 1.1 and gives 0.75, while 0.8 + 0.25 = 1.05 keeps p at 0.8.
    struct Case {
        double p, s, limit;
        double expectedP, expectedS;
    };
    // clang-format off
    const Case cases[] = {
        {0.5, 0.25, 1.0, 0.5, 0.25},  // inside
        {0.9, 0.25, 1.0, 0.75, 0.25},  // beyond the end: back to 1 - s
        {0.8, 0.25, 1.1, 0.8, 0.25},  // a drawn horizontal bar allows up to 1.1
        {0.8, 0.25, 1.0, 0.75, 0.25},
        {0.9, 0.25, 1.1, 0.75, 0.25},
        {0.3, 2.0, 1.0, 0.0, 1.0},  // s above 1 becomes 1, so p becomes 0
        {0.0, 1.0, 1.0, 0.0, 1.0},
        {0.75, 0.25, 1.0, 0.75, 0.25},  // exactly at the end stays
        {1.0, 0.0, 1.0, 1.0, 0.0},
        {1.05, 0.0, 1.1, 1.05, 0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        double p = c.p, s = c.s;
        ui::NormaliseScrollValues(p, s, c.limit);
        // Fractions such as 0.8 have no exact binary form, so the expected value goes through
        // AsReal6 to be rounded like the result.
        EXPECT_DOUBLE_EQ(p, AsReal6(c.expectedP)) << c.p << " " << c.s << " " << c.limit;
        EXPECT_DOUBLE_EQ(s, AsReal6(c.expectedS)) << c.p << " " << c.s << " " << c.limit;
    }
}

TEST_F(ScrollBarTest, ThumbGeometryTable) {
    struct Case {
        const char* name;
        int length;
        double p, s;
        int start, cells;
    };
    // A length of 13 leaves m = 10 track cells, and k = p * 10 and t = s * 10 are cut to whole
    // cells: 0.37 and 0.29 give 3 and 2. t is at least 1, and k is lowered to m - t when the thumb
    // would pass the end, so p = 1.0 with t = 2 starts at 8.
    const Case cases[] = {
        {"s = 0 gives one cell", 13, 0.0, 0.0, 0, 1},
        {"small s gives one cell", 13, 0.5, 0.05, 5, 1},
        {"s = 0.1 of ten cells", 13, 0.0, AsReal6(0.1), 0, 1},
        {"whole track", 13, 0.0, 1.0, 0, 10},
        {"truncated", 13, 0.37, 0.29, 3, 2},
        {"k + t > m pulled back", 13, 1.0, 0.25, 8, 2},
        {"p beyond the end pulled back", 13, 0.95, 0.3, 7, 3},
        {"shortest bar", 4, 0.5, 0.5, 0, 1},
        {"negative p starts at the track", 13, -0.5, 0.25, 0, 2},
    };
    for (const Case& c : cases) {
        ui::ThumbGeometry g = ui::ComputeThumb(c.length, c.p, c.s);
        EXPECT_EQ(g.trackCells, c.length - 3) << c.name;
        EXPECT_EQ(g.start, c.start) << c.name;
        EXPECT_EQ(g.cells, c.cells) << c.name;
    }
}

// ---- drawing --------------------------------------------------------------------------------

TEST_F(ScrollBarTest, TheThumbIsDrawnWhereTheGeometrySays) {
    struct Case {
        const char* name;
        double p, s;
        std::vector<int> horizontal, vertical;  // thumb cells of a 12-cell track
    };
    // The last case shows the two limits. Horizontally the sum 1.05 is allowed and 0.7 * 12 = 8.4
    // starts the thumb at cell 8; vertically p drops to 0.65 and 7.8 gives cell 7. In both, 0.35 *
    // 12 = 4.2 makes it four cells long.
    const Case cases[] = {
        {"s = 0: one cell", 0.0, 0.0, {0}, {0}},
        {"s >= 1: the whole track, any p becomes 0",
         0.6,
         1.5,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"p = 1, s = 0.25: at the end", 1.0, 0.25, {9, 10, 11}, {9, 10, 11}},
        {"middle", 0.5, 0.25, {6, 7, 8}, {6, 7, 8}},
        // the drawn horizontal bar lets p + s reach 1.1; the vertical one pulls p back
        {"p + s = 1.05", 0.7, 0.35, {8, 9, 10, 11}, {7, 8, 9, 10}},
    };
    const int length = 15;
    for (const Case& c : cases) {
        platform::ClearDevice();
        ui::DrawHorizontalScrollBar(30, 10, length, c.p, c.s);
        ui::DrawVerticalScrollBar(2, 60, length, c.p, c.s);
        EXPECT_EQ(ThumbCells(false, 30, 10, length), c.horizontal) << c.name;
        EXPECT_EQ(ThumbCells(true, 2, 60, length), c.vertical) << c.name;
    }
}

TEST_F(ScrollBarTest, ABarStaysInItsCellsAndTurnsShadowsOff) {
    const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    ui::OpenWindow(4, 10, 12, 40, 4, false, false, false, false, false);
    const uint8_t* pixels = platform::FrameBuffer();
    // Copied after the window is open, so only the bar's own pixels count as changes.
    const std::vector<uint8_t> before(pixels, pixels + platform::FrameWidth() * platform::FrameHeight());
    // Set here so that the check after the draw shows that the bar itself turned it off.
    ui::Look.ShadowOn = true;
    // Window cells count from 1: row 5 in a window at top 4 is screen row 4 + 5 - 1 = 8.
    ui::DrawHorizontalScrollBar(5, 3, 20, 0.2, 0.3);  // window cells: screen row 8, columns 12..
    EXPECT_FALSE(ui::Look.ShadowOn);
    int changed = 0;
    for (int y = 0; y < platform::FrameHeight(); ++y)
        for (int x = 0; x < platform::FrameWidth(); ++x) {
            std::size_t i = static_cast<std::size_t>(y * platform::FrameWidth() + x);
            if (pixels[i] == before[i]) continue;
            ++changed;
            // A length of 20 covers 19 cells. The bounds are inclusive, which also allows the
            // first pixel line past the right and bottom edges.
            EXPECT_TRUE(x >= 12 * cw && x <= (12 + 19) * cw && y >= 8 * ch && y <= 9 * ch) << x << "," << y;
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(platform::GetPixel(12 * cw + cw / 2, 8 * ch + 1), ui::ResolveColour(9).fill)
        << "the arrow cell is filled";
    ui::CloseWindow();
}

// ---- clicks -------------------------------------------------------------------------------

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrack) {
    struct Case {
        const char* name;
        int cell;  // 0 back arrow, length - 2 forward arrow, else track cell + 1
        double p, s;
        double expected;
    };
    const int length = 15;  // track of 12 cells
    // Back gives 0 and forward 1 - s. A click on the track beside the thumb returns p, changed
    // only by normalisation. On the thumb the result comes from its first cell: p = 0.27 lies at
    // 3.24, cut to cell 3, and 3 / 12 gives 0.25.
    const Case cases[] = {
        {"back arrow", 0, 0.5, 0.25, 0.0},
        {"back arrow when p was 0", 0, 0.0, 0.25, 0.0},
        {"forward arrow", length - 2, 0.2, 0.25, 0.75},
        {"forward arrow with a whole view", length - 2, 0.0, 1.0, 0.0},
        {"track before the thumb", 2, 0.5, 0.25, 0.5},
        {"track after the thumb", 11, 0.25, 0.25, 0.25},
        {"track, p normalised", 2, 0.9, 0.25, 0.75},
        // a press on the thumb released where it began: the thumb's cell position
        {"thumb", 7, 0.5, 0.25, 0.5},
        {"thumb, p between cells", 4, 0.27, 0.25, 3.0 / 12.0},
    };
    for (bool vertical : {false, true}) {
        for (const Case& c : cases) {
            const char* kind = vertical ? "vertical " : "horizontal ";
            double p = c.p;
            PointAt(vertical, 3, 20, c.cell);
            double result = vertical ? ui::TrackVerticalScrollBar(3, 20, length, p, c.s)
                                     : ui::TrackHorizontalScrollBar(3, 20, length, p, c.s);
            EXPECT_DOUBLE_EQ(result, AsReal6(c.expected)) << kind << c.name;
            EXPECT_DOUBLE_EQ(p, result) << kind << c.name;
        }
    }
}

TEST_F(ScrollBarTest, ClicksInAWindowCountItsCells) {
    ui::OpenWindow(5, 12, 14, 40, 4, true, true, true, false, false);
    // The bar's place is now given in window cells, while InputState still holds screen cells. The
    // bar starts at window row 2 with length 13, so its forward arrow, cell 11, is window row 13
    // and screen row 5 + 13 - 1 = 17.
    ASSERT_FALSE(ui::Primitives.PlaceOnScreen);
    double p = 0.5;
    // The forward arrow of the window's vertical bar: window row height - 1, column width - 2.
    ui::InputState.mouseRow = static_cast<uint16_t>(5 + 14 - 2);
    ui::InputState.mouseColumn = static_cast<uint16_t>(12 + 40 - 3);
    EXPECT_DOUBLE_EQ(ui::TrackVerticalScrollBar(2, 40 - 2, 14 - 1, p, 0.25), 0.75);
    ui::InputState.mouseRow = static_cast<uint16_t>(5 + 1);
    EXPECT_DOUBLE_EQ(ui::TrackVerticalScrollBar(2, 40 - 2, 14 - 1, p, 0.25), 0.0);
    ui::CloseWindow();
}

// ---- dragging the thumb -------------------------------------------------------------------

class ThumbDragTest : public ScrollBarTest {
protected:
    static std::vector<uint8_t> Screen() {
        const uint8_t* pixels = platform::FrameBuffer();
        return {pixels, pixels + platform::FrameWidth() * platform::FrameHeight()};
    }
};

TEST_F(ThumbDragTest, TheReleasedOutlineGivesThePosition) {
    // A 12-cell track from pixel 88 (horizontal: row 30, columns 10..; vertical:
    // rows 10.., columns 70-71) with the thumb over its first three cells; the
    // press is 4 pixels into the thumb.
    struct Case {
        const char* name;
        int along, across;  // where the pointer goes: along the bar, across it
        double expected;
    };
    const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    for (bool vertical : {false, true}) {
        const int cell = vertical ? ch : cw;
        const int trackStart = vertical ? 11 * ch : 11 * cw;
        const int across = vertical ? 70 * cw + cw : 30 * ch + ch / 2;
        // The result is the distance of the thumb's start from the track's start, in pixels, over
        // the track length; the 4 pixels of grip are taken off. Past the end the pointer counts as
        // being on the track's last pixel, so 8-pixel cells give (96 - 1 - 4) / 96, about 0.948.
        // That is above 1 - s = 0.75 and is returned without normalisation.
        const Case cases[] = {
            {"half way", trackStart + 4 + 6 * cell, across, 0.5},
            {"pointer off the bar's row", trackStart + 4 + 3 * cell, across + 5 * cell, 0.25},
            {"before the track", 3, across, 0.0},
            {"beyond the track", 1000, across, (12.0 * cell - 1 - 4) / (12.0 * cell)},
            {"not moved", trackStart + 4, across, 0.0},
        };
        for (const Case& c : cases) {
            const char* kind = vertical ? "vertical " : "horizontal ";
            platform::ClearDevice();
            if (vertical)
                ui::DrawVerticalScrollBar(10, 70, 15, 0.0, 0.25);
            else
                ui::DrawHorizontalScrollBar(30, 10, 15, 0.0, 0.25);
            const std::vector<uint8_t> drawn = Screen();
            // Script moves take x before y, so the coordinates swap for a vertical bar.
            auto point = [&](int along, int acrossBar) {
                return vertical ? std::to_string(acrossBar) + " " + std::to_string(along)
                                : std::to_string(along) + " " + std::to_string(acrossBar);
            };
            // The waits let the drag loop poll each state before the next change. The moves after
            // the release are left for the range check at the end of the case.
            uitest::StartWithPress("move " + point(trackStart + 4, across) + "\npress\nwait 20\nmove " +
                                   point(c.along, c.across) +
                                   "\nwait 20\nrelease\nwait 20\nmove 5000 5000\nwait 20\nmove 0 0\n");
            double p = 0.0;
            double result = vertical ? ui::TrackVerticalScrollBar(10, 70, 15, p, 0.25)
                                     : ui::TrackHorizontalScrollBar(30, 10, 15, p, 0.25);
            EXPECT_DOUBLE_EQ(result, AsReal6(c.expected)) << kind << c.name;
            EXPECT_DOUBLE_EQ(p, result) << kind << c.name;
            // The screen matches the first drawing even when the result is not 0: tracking removes
            // its outline but leaves the thumb at its old place, so drawing the new position is
            // the caller's job.
            EXPECT_EQ(Screen(), drawn) << kind << c.name << ": the outline is gone";

            // The range afterwards runs from pixel 1 to one cell beyond the screen.
            int buttons = 0, x = 0, y = 0;
            // These reads carry the script to its move to 5000 5000, which is held at 81 * 8 = 648
            // and 35 * 14 = 490. The next thirty reach 0 0, held at 1.
            for (int i = 0; i < 30; ++i) ui::ReadMousePixels(buttons, x, y);
            EXPECT_EQ(x, (ScreenGrid.columns + 1) * cw) << kind << c.name;
            EXPECT_EQ(y, (ScreenGrid.rows + 1) * ch) << kind << c.name;
            for (int i = 0; i < 30; ++i) ui::ReadMousePixels(buttons, x, y);
            EXPECT_EQ(x, 1) << kind << c.name;
            EXPECT_EQ(y, 1) << kind << c.name;
        }
    }
}

TEST_F(ThumbDragTest, TheOutlineFollowsThePointerWhileTheButtonIsHeld) {
    const int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    platform::ClearDevice();
    ui::DrawHorizontalScrollBar(30, 10, 15, 0.0, 0.25);
    const std::vector<uint8_t> drawn = Screen();
    testsupport::TempDir dir;
    const std::string shot = dir.File("held.png");
    const int y = 30 * ch + ch / 2, x0 = 11 * cw + 4;
    // The screenshot comes after the second move and a wait but before the release, so it catches
    // the outline at its new place.
    uitest::StartWithPress("move " + std::to_string(x0) + " " + std::to_string(y) + "\npress\nwait 20\nmove " +
                           std::to_string(x0 + 40) + " " + std::to_string(y) + "\nwait 20\nscreenshot " + shot +
                           "\nwait 20\nrelease\n");
    double p = 0.0;
    double result = ui::TrackHorizontalScrollBar(30, 10, 15, p, 0.25);
    EXPECT_DOUBLE_EQ(result, AsReal6(40.0 / (12.0 * cw)));
    EXPECT_EQ(Screen(), drawn) << "the outline is gone after the release";

    // While held: the outline's top edge (two pixels into the row) starts 40
    // pixels into the track, and nothing is drawn left of it in that line.
    testsupport::Image image;
    ASSERT_TRUE(testsupport::LoadPng(shot, image));
    const int edgeY = 30 * ch + 2, start = 11 * cw + 40;
    // The PNG gives RGB colours and the copied frame buffer palette indices, so the index is
    // looked up before comparing.
    auto shownAsDrawn = [&](int x, int yy) {
        return image.At(x, yy) ==
               platform::PaletteRgb(drawn[static_cast<std::size_t>(yy * platform::FrameWidth() + x)]);
    };
    // The outline's first three pixels must differ from the drawn bar, and the track left of them
    // must not, so an outline left at the starting place would show here.
    for (int x = start; x < start + 3; ++x) EXPECT_FALSE(shownAsDrawn(x, edgeY)) << x;
    for (int x = 11 * cw + 1; x < start; ++x) EXPECT_TRUE(shownAsDrawn(x, edgeY)) << x;
}

}  // namespace
