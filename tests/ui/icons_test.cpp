// Tests of the icon programs: the given bytes, well-formed commands, and pictures that stay in their blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace {

// Checks the icon programs twice: first as byte sequences, then as pixels on a VGA screen.
// AllIcons supplies one list with the block size of each icon, and both halves loop over it. The
// byte tests step from command to command by IconCommandLength and check the value ranges of each
// one. The drawing tests paint an icon on a plain background, read the pixels back, and require
// that the picture stays in its block and differs from the pictures before it.
struct NamedIcon {
    std::string name;
    ui::IconProgram program;
    int height, width;  // block in cells
    bool toolBox;       // starts with the light-grey square
};

std::vector<NamedIcon> AllIcons() {
    std::vector<NamedIcon> icons;
    // Tools are numbered from 1 to 13; a new tool needs this bound raised, and the check for an
    // empty program at 14 moved along with it.
    for (int tool = 1; tool <= 13; ++tool)
        icons.push_back({"tool " + std::to_string(tool), ui::ToolIconProgram(tool), 2, 5, true});
    icons.push_back({"grid box", ui::GridBoxIconProgram(), 2, 5, true});
    icons.push_back({"layer box", ui::LayerBoxIconProgram(), 2, 5, true});
    icons.push_back({"warning", ui::WarningIconProgram(), 3, 7, false});
    icons.push_back({"diskette", ui::DisketteIconProgram(), 1, 7, false});
    icons.push_back({"hard disk", ui::HardDiskIconProgram(), 1, 7, false});
    icons.push_back({"logo", ui::LogoIconProgram(), 4, 10, false});
    return icons;
}

std::vector<uint8_t> Bytes(ui::IconProgram program) { return {program.begin(), program.end()}; }

TEST(Icons, WarningTriangleIsTheGivenProgram) {
    // clang-format off
    const std::vector<uint8_t> expected = {
        4, 0, 0, 12, 0, 4, 0, 254, 127, 0, 255, 254, 0, 254,     //
        4, 0, 0, 1, 15, 4, 42, 229, 127, 51, 212, 229, 42, 229,  //
        3, 0, 0, 12, 0, 119, 198, 136, 219,                      //
        3, 0, 0, 12, 0, 119, 107, 136, 188,
    };
    // clang-format on
    EXPECT_EQ(Bytes(ui::WarningIconProgram()), expected);
}

TEST(Icons, LogoIsTheGivenProgram) {
    // clang-format off
    const std::vector<uint8_t> expected = {
        3, 7, 0, 1, 7, 0, 0, 255, 254,                            //
        4, 0, 0, 1, 10, 4, 13, 205, 228, 63, 228, 205, 13, 205,  //
        4, 0, 0, 1, 7, 4, 67, 191, 208, 99, 208, 191, 67, 191,   //
        4, 0, 0, 1, 12, 16, 60, 28, 194, 28, 201, 35, 201, 56, 194, 63, 140, 63, 140, 226, 134, 233, 114, 233,
        107, 226, 107, 63, 53, 63, 46, 56, 46, 35, 53, 28, 60, 28,
    };
    // clang-format on
    EXPECT_EQ(Bytes(ui::LogoIconProgram()), expected);
}

TEST(Icons, CommandLengths) {
    struct Case {
        std::vector<uint8_t> bytes;
        size_t length;
    };
    // A length of 0 means that no complete command starts here. For code 4 the byte at index 5
    // counts the points, so a count of 2 gives 6 + 2 * 2 = 10 bytes; a count of 3 would need 12,
    // and the same ten bytes then give 0.
    const Case cases[] = {
        {{1, 0, 0, 1, 2, 3, 4}, 7},
        {{1, 0, 0, 1, 2, 3}, 0},              // cut off
        {{2, 0, 0, 1, 0, 9, 9, 9, 9, 1}, 9},  // the next command's byte is not counted
        {{3, 0, 0, 1, 0, 0, 0, 9, 9}, 9},
        {{4, 0, 0, 1, 0, 2, 1, 1, 2, 2}, 10},
        {{4, 0, 0, 1, 0, 3, 1, 1, 2, 2}, 0},  // fewer points than counted
        {{4, 0, 0, 1, 0}, 0},                 // no count
        {{5, 0, 0, 9, 9, 0, 90, 50}, 8},
        {{6, 0, 0, 1, 0, 9, 9, 0, 9, 50}, 10},
        {{0, 1, 2}, 0},  // unknown codes
        {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::IconCommandLength(c.bytes), c.length) << int(c.bytes.empty() ? -1 : c.bytes[0]);
}

// Walks a program and checks each command's values.
void ExpectWellFormed(const NamedIcon& icon) {
    ui::IconProgram p = icon.program;
    ASSERT_FALSE(p.empty()) << icon.name;
    ASSERT_LE(p.size(), ui::kMaxIconProgram) << icon.name;
    size_t pos = 0;
    while (pos < p.size()) {
        // The rest of the program is passed, not a single command, so the length has to come from
        // the command's own bytes.
        size_t length = ui::IconCommandLength(p.subspan(pos));
        // A length of 0 would leave pos where it is and the loop would not end; the fatal
        // assertion leaves the function instead.
        ASSERT_NE(length, 0u) << icon.name << " at byte " << pos;
        const uint8_t* c = p.data() + pos;
        EXPECT_LE(c[1], 15) << icon.name << " colour at " << pos;
        EXPECT_LE(c[2], 3) << icon.name << " line style at " << pos;
        bool filled = c[0] == ui::kIconEllipse || c[0] == ui::kIconRectangle || c[0] == ui::kIconPolygon ||
                      c[0] == ui::kIconPie;
        // The other commands have no fill bytes, so c[3] and c[4] mean something else there and
        // must not be held to these ranges.
        if (filled) {
            EXPECT_LE(c[3], 12) << icon.name << " fill pattern at " << pos;
            EXPECT_LE(c[4], 15) << icon.name << " fill colour at " << pos;
        }
        if (c[0] == ui::kIconPolygon) {
            int n = c[5];
            // Points start at byte 6 with two bytes each. With n = 4 the last one lies at 6 + 2 *
            // 3 = 12 and 13, and must equal bytes 6 and 7.
            EXPECT_GE(n, 3) << icon.name << " at " << pos;
            // The outline is not closed by the device: the first point comes again last.
            EXPECT_EQ(c[6], c[6 + 2 * (n - 1)]) << icon.name << " polygon at " << pos;
            EXPECT_EQ(c[7], c[7 + 2 * (n - 1)]) << icon.name << " polygon at " << pos;
        }
        if (c[0] == ui::kIconPie) {
            EXPECT_LE(c[7], 36) << icon.name;
            EXPECT_LE(c[8], 36) << icon.name;
        }
        pos += length;
    }
    EXPECT_EQ(pos, p.size()) << icon.name;
}

TEST(Icons, EveryProgramIsWellFormed) {
    for (const NamedIcon& icon : AllIcons()) ExpectWellFormed(icon);
}

TEST(Icons, ToolBoxIconsStartWithTheGreySquare) {
    const std::vector<uint8_t> grey = {3, 7, 0, 1, 7, 0, 0, 255, 255};
    for (const NamedIcon& icon : AllIcons()) {
        if (!icon.toolBox) continue;
        // Besides asking for more than the square, this guards the next line, which reads nine
        // bytes from the start of the program.
        ASSERT_GT(icon.program.size(), grey.size()) << icon.name << " has a picture on the square";
        EXPECT_EQ(std::vector<uint8_t>(icon.program.begin(), icon.program.begin() + 9), grey) << icon.name;
    }
    // The numbers just outside 1 to 13 give an empty program, not a neighbour's picture.
    EXPECT_TRUE(ui::ToolIconProgram(0).empty());
    EXPECT_TRUE(ui::ToolIconProgram(14).empty());
}

// ---- drawn ----------------------------------------------------------------------------------

class IconDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InitGraph(platform::kAdapterVga, 2, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        // The grid is computed from the size the device reports, so it has to follow InitGraph.
        ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
        // Screen placement and a zero text offset keep cell (5, 10) at the pixel position that
        // Draw computes by hand.
        ui::Primitives.PlaceOnScreen = true;
        ui::CurrentWindow = {1, 1, ui::ScreenGrid.rows, ui::ScreenGrid.columns};
        ui::Primitives.textOffset = 0;
    }
    void TearDown() override { platform::CloseGraph(); }

    // Draws the icon at cell (5, 10) on a background of colour 3 and returns the block's pixels;
    // checks that nothing outside the block changed (the 255-unit square may reach one pixel beyond).
    std::vector<uint8_t> Draw(const NamedIcon& icon) {
        platform::SetFillStyle(1, 3);
        platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
        ui::DrawIcon(5, 10, icon.height, icon.width, icon.program);
        // Cells are 8 by 14 pixels, so column 10 starts at x = 80 and row 5 at y = 70. A block of
        // 2 by 5 cells ends at x = 120 and y = 98; with both edges counted that is 41 * 29 = 1189
        // pixels.
        int x1 = 80, y1 = 70, x2 = x1 + icon.width * 8, y2 = y1 + icon.height * 14;
        std::vector<uint8_t> pixels;
        // The scan covers a margin of four pixels around the block, so a stray stroke further away
        // is not noticed.
        for (int y = y1 - 4; y <= y2 + 4; ++y)
            for (int x = x1 - 4; x <= x2 + 4; ++x) {
                int p = platform::GetPixel(x, y);
                bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                if (inside)
                    pixels.push_back(static_cast<uint8_t>(p));
                else
                    EXPECT_EQ(p, 3) << icon.name << " draws outside its block at " << x << "," << y;
            }
        return pixels;
    }
};

TEST_F(IconDrawing, PicturesStayInTheirBlocksAndDiffer) {
    std::set<std::vector<uint8_t>> seen;
    for (const NamedIcon& icon : AllIcons()) {
        std::vector<uint8_t> pixels = Draw(icon);
        std::set<uint8_t> colours(pixels.begin(), pixels.end());
        EXPECT_GE(colours.size(), 2u) << icon.name << " shows a picture";
        if (icon.toolBox) {
            size_t grey = 0;
            for (uint8_t p : pixels) grey += p == 7;
            // For a tool block of 1189 pixels this asks for more than 297 grey ones, while the
            // next check leaves room for a picture of at least 40 pixels in other colours.
            EXPECT_GT(grey, pixels.size() / 4) << icon.name << " lies on the grey square";
            EXPECT_GE(pixels.size() - grey, 40u) << icon.name << " has a picture on it";
            EXPECT_EQ(pixels.front(), 7) << icon.name;
        }
        // The insertion reports false when an equal pixel list is already in the set, which
        // happens when two icons of the same block size look alike.
        EXPECT_TRUE(seen.insert(pixels).second) << icon.name << " looks like another icon";
    }
}

}  // namespace
