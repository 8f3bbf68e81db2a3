// Tests of the interface drawing primitives, drawn into the real device.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/draw.h"
#include "ui/interface_font.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace {

// Default interface colours of a colour screen after start-up (0 and 15 exchanged).
constexpr uint8_t kColourTable[22] = {15, 4, 1, 15, 13, 15, 15, 3, 15, 7, 8, 7, 15, 2, 0, 4, 15, 7, 15, 3, 15, 9};
// The monochrome defaults.
constexpr uint8_t kMonoTable[22] = {15, 0, 7, 0, 15, 0, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7};

// Device indices on a colour screen: colour numbers 31 and 16 swap (0 shows white).
constexpr int kWhite = 0;
constexpr int kBlack = 15;
constexpr int kDarkGrey = 8;

// Opens the device and puts the shared drawing state into a known condition, so that a test does
// not depend on what ran before it. InitGraph has to come first: the grid and the choice of colour
// table are computed from the open device's size and highest colour.
void StartScreen(int adapter, int mode) {
    platform::InitGraph(adapter, mode, "");
    ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
    ui::ScreenGrid = ui::ComputeScreenGrid(adapter, mode, platform::GetMaxX(), platform::GetMaxY());
    // The table holds two bytes per interface colour, line before fill: colour c uses entries 2c -
    // 2 and 2c - 1. Colour 4 on a colour screen thus reads entries 6 and 7, which are 15 and 3,
    // black on cyan. 22 bytes make 11 colours.
    std::memcpy(ui::InterfaceColourTable, platform::GetMaxColor() == 1 ? kMonoTable : kColourTable, 22);
    ui::Look.FramesOn = ui::Look.ShadowOn = ui::Look.BevelOn = true;
    ui::Primitives.PlaceOnScreen = true;
    ui::CurrentWindow = {1, 1, ui::ScreenGrid.rows, ui::ScreenGrid.columns};
    ui::Primitives.textOffset = 0;
    platform::SetWriteMode(0);
    platform::SetLineStyle(0, 0, 1);
}

// Returns a copy, one byte per pixel at index y * width + x, so that later drawing does not change
// a picture already taken.
std::vector<uint8_t> Screen() {
    const uint8_t* fb = platform::FrameBuffer();
    return {fb, fb + platform::FrameWidth() * platform::FrameHeight()};
}

// Number of pixels that differ between two screens.
int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// Paints a busy background so that inversions and XOR show.
void Scribble() {
    // One step right adds 7 and one step down adds 3, modulo 16, so direct neighbours differ and a
    // result shifted by one pixel shows up.
    for (int y = 0; y <= platform::GetMaxY(); ++y)
        for (int x = 0; x <= platform::GetMaxX(); ++x) platform::PutPixel(x, y, (x * 7 + y * 3) % 16);
}

// Runs on a 640 x 480 screen with cells 8 pixels wide and 14 high. The cell at row r, column c
// starts at x = 8c, y = 14r, from which the pixel numbers in these tests follow: row 3, column 2
// begins at (16, 42).
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { StartScreen(platform::kAdapterVga, 2); }
    // The Look switches are not reset here; a test that turns frames or shadows off relies on the
    // next StartScreen to turn them on again.
    void TearDown() override {
        ui::Primitives.PlaceOnScreen = true;
        ui::CurrentWindow = {1, 1, 0, 0};
        ui::Primitives.textOffset = 0;
        platform::CloseGraph();
    }
};

// ---- edge cases -----------------------------------------------------------------------------

TEST_F(DrawTest, EmptyTextDrawsNothing) {
    Scribble();
    auto before = Screen();
    // The list includes 32 and 128, the raised and the pressed button, so an empty text must
    // suppress the button's frame as well.
    for (uint8_t style : std::initializer_list<uint8_t>{0, 1, 4, 32, 64, 128}) ui::DrawCellText(5, 5, "", 4, style);
    ui::DrawLabel(5, 5, "", 4);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(DrawTest, FillCellsOfWidthOrHeightZeroDrawsNothing) {
    Scribble();
    auto before = Screen();
    for (int kind = 1; kind <= 4; ++kind) {
        // The last two arguments are height and width: this call has width 0, the next one height
        // 0.
        ui::FillCells(kind, 4, 3, 3, 2, 0);
        ui::FillCells(kind, 4, 3, 3, 0, 2);
    }
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(DrawTest, InvertCellsTwiceRestoresWithAndWithoutMemory) {
    platform::HeapInit(256 * 1024);
    for (bool memory : {true, false}) {
        Scribble();
        auto before = Screen();
        // Armed before each of the two inversions, so that in this round both have to manage
        // without the buffer.
        if (!memory) platform::HeapFailAfter(1);
        ui::InvertCells(4, 6, 3, 10);
        auto inverted = Screen();
        // Block: x 6*8 .. 16*8 - 1, y 4*14 + 1 over 3 cell heights.
        for (int y = 40; y < 120; ++y)
            for (int x = 30; x < 150; ++x) {
                size_t i = static_cast<size_t>(y * platform::FrameWidth() + x);
                // Columns 6 to 15 give x 48 to 127. The three rows give y 57 to 98: the block
                // begins one pixel below the cell top at 56 and so includes 56 + 42. The loops
                // reach beyond it to show that the surroundings stay.
                bool inside = x >= 48 && x <= 127 && y >= 57 && y <= 98;
                EXPECT_EQ(inverted[i], inside ? 15 - before[i] : before[i]) << x << "," << y << " memory " << memory;
            }
        if (!memory) platform::HeapFailAfter(1);
        ui::InvertCells(4, 6, 3, 10);
        EXPECT_EQ(Differences(before, Screen()), 0) << "memory " << memory;
        platform::HeapFailAfter(0);
    }
    EXPECT_EQ(platform::MemAvail(), 256u * 1024u);  // the buffer was given back
}

TEST_F(DrawTest, StylesThirtyTwoThenOneTwentyEightPressTheButton) {
    // Text at (6, 10), 4 characters: x1 = 80, x2 = 112, y1 = 84, y2 = 98;
    // frame from (76, 81) to (115, 101).
    struct Edge {
        const char* name;
        int x, y;
        bool lit;  // light when raised
    };
    // clang-format off
    const Edge edges[] = {
        {"top", 95, 81, true},     {"left", 76, 90, true},    {"bottom", 95, 101, false},
        {"right", 115, 90, false}, {"inner top", 95, 82, true}, {"inner left", 77, 90, true},
        {"inner bottom", 95, 100, false}, {"inner right", 114, 90, false},
    };
    // clang-format on
    ui::DrawCellText(6, 10, " OK ", 4, ui::kStyleButton);
    for (const Edge& e : edges) EXPECT_EQ(platform::GetPixel(e.x, e.y), e.lit ? kWhite : kDarkGrey) << e.name;
    // Drawn over the raised button in the same cells, so the light and dark edges must change
    // places at the very same pixels.
    ui::DrawCellText(6, 10, " OK ", 4, ui::kStylePressed);
    for (const Edge& e : edges) EXPECT_EQ(platform::GetPixel(e.x, e.y), e.lit ? kDarkGrey : kWhite) << e.name;
}

TEST_F(DrawTest, DefaultButtonHasADottedInnerRectangle) {
    ui::DrawCellText(6, 10, " OK ", 4, ui::kStyleDefault);
    // Dotted rectangle from (79, 84) to (112, 98) in black: some of its top row set, some not.
    int black = 0;
    // The row has 34 pixels, so a solid line would count 34 and fail the upper bound, while a
    // missing rectangle would fail the lower one.
    for (int x = 79; x <= 112; ++x) black += platform::GetPixel(x, 84) == kBlack;
    EXPECT_GT(black, 8);
    EXPECT_LT(black, 34);
    EXPECT_EQ(platform::GetPixel(79, 84), kBlack);  // a dotted line starts with a dot
}

// ---- text -------------------------------------------------------------------------------------

// Every pixel of the cell of character k of a text drawn with its top at y1.
void ExpectGlyphs(const std::string& text, int x1, int y1, int line, int fill) {
    // Checks the cell row by row: y1 + 1 is plain background and the 12 glyph rows follow from y1
    // + 2. The font is indexed by row first, then by character, with bit 0x80 as the leftmost
    // pixel. The character is cast to uint8_t because a signed char such as \xDB would give a
    // negative index.
    for (size_t k = 0; k < text.size(); ++k) {
        auto glyph = static_cast<uint8_t>(text[k]);
        int x0 = x1 + 8 * static_cast<int>(k);
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(platform::GetPixel(x0 + bit, y1 + 1), fill) << "row above the glyph, char " << k;
            for (int i = 1; i <= 12; ++i) {
                bool set = (ui::kInterfaceFont[i - 1][glyph] & (0x80 >> bit)) != 0;
                EXPECT_EQ(platform::GetPixel(x0 + bit, y1 + i + 1), set ? line : fill)
                    << "char " << k << " glyph row " << i << " bit " << bit;
            }
        }
    }
}

TEST_F(DrawTest, GlyphRowsLieBelowTheCellTop) {
    for (int offset : {0, 3}) {
        // Moves the text down by whole pixels within the same cell: with 3 the top goes from 42 to
        // 45.
        ui::Primitives.textOffset = offset;
        ui::DrawLabel(3, 2, "Ag\xDB\x81", 4);  // interface colour 4: black on cyan
        ExpectGlyphs("Ag\xDB\x81", 16, 42 + offset, kBlack, 3);
    }
}

TEST_F(DrawTest, TitleStyleTakesInterfaceColourTwo) {
    // The style overrides the colour passed in: the call asks for colour 4 but gets the pair of
    // colour 2.
    ui::DrawCellText(3, 2, "T", 4, ui::kStyleTitle);
    ExpectGlyphs("T", 16, 42, 1, kBlack);  // blue on black
}

TEST_F(DrawTest, UnderlineRunsFromLeftOfTheTextToItsEnd) {
    ui::DrawCellText(3, 2, "ab", 4, ui::kStyleUnderline);
    // The two characters cover x 16 to 31; the line reaches one pixel further on either side.
    for (int x = 15; x <= 32; ++x) EXPECT_EQ(platform::GetPixel(x, 42 + 9), kBlack) << x;
    EXPECT_NE(platform::GetPixel(14, 42 + 9), kBlack);
}

TEST_F(DrawTest, TextIsPlacedInTheCurrentWindow) {
    ui::CurrentWindow = {5, 10, 10, 30};
    ui::Primitives.PlaceOnScreen = false;
    // Window row 2 in a window whose top is 5 is screen row 5 + 2 - 1 = 6, and column 3 is 10 + 3
    // - 1 = 12, the cell used for the second label.
    ui::DrawLabel(2, 3, "Hallo", 4);
    auto relative = Screen();
    platform::ClearDevice();
    ui::Primitives.PlaceOnScreen = true;
    ui::DrawLabel(6, 12, "Hallo", 4);
    EXPECT_EQ(Differences(relative, Screen()), 0);
    EXPECT_NE(platform::GetPixel(12 * 8 + 2, 6 * 14 + 5), 0);  // the background was painted there
}

TEST(DrawHercules, GlyphRowsAreInvertedAndHalftonedWhenDisabled) {
    StartScreen(platform::kAdapterHercules, 0);
    platform::PutPixel(0, 0, 15);
    // Reads back what the device stores for a lit pixel instead of assuming a value.
    const int lit = platform::GetPixel(0, 0);
    for (uint8_t style : {ui::kStylePlain, ui::kStyleDisabled}) {
        ui::DrawCellText(3, 2, "M", 4, style);
        // Glyph row i lies at 42 + i here, one pixel higher than on the colour screen, where
        // ExpectGlyphs looks at y1 + i + 1.
        for (int i = 1; i <= 12; ++i) {
            auto bits = static_cast<uint8_t>(~ui::kInterfaceFont[i - 1]['M']);
            // The inverted glyph is dark on a lit ground. The halftone is ORed in, so it lights
            // every second pixel of the dark strokes and leaves the ground as it is; odd glyph
            // rows use AA and even ones 55, which staggers the dots.
            if (style == ui::kStyleDisabled) bits |= (i & 1) ? 0xAA : 0x55;
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(platform::GetPixel(16 + bit, 42 + i), (bits & (0x80 >> bit)) ? lit : 0)
                    << "style " << int(style) << " row " << i << " bit " << bit;
        }
    }
    platform::CloseGraph();
}

TEST(DrawCga, EightPixelCellsUseTheDeviceFont) {
    StartScreen(platform::kAdapterCga, 4);
    ASSERT_EQ(ui::ScreenGrid.cellHeight, 8);
    // Has to follow StartScreen, which copies a whole table over these entries; the next
    // StartScreen undoes the change in the same way.
    ui::InterfaceColourTable[6] = 15;  // interface colour 4: white glyphs on black
    ui::InterfaceColourTable[7] = 0;
    platform::PutPixel(0, 0, 15);
    const int lit = platform::GetPixel(0, 0);
    ui::DrawLabel(3, 2, "W", 4);
    // y1 = 24; the font's top row at y1 + 8 div 4 - 1 = 25.
    for (int r = 0; r < 8; ++r)
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(platform::GetPixel(16 + bit, 25 + r),
                      (platform::kDeviceFont8x8['W'][r] & (0x80 >> bit)) ? lit : 0)
                << r << "," << bit;
    platform::CloseGraph();
}

// ---- fills ------------------------------------------------------------------------------------

TEST_F(DrawTest, SolidFillCoversTheRowsBelowTheBlockTop) {
    Scribble();
    auto before = Screen();
    ui::FillCells(ui::kFillSolid, 4, 2, 3, 2, 4);  // x 24..56, y 28..56
    for (int y = 26; y <= 58; ++y)
        for (int x = 22; x <= 58; ++x) {
            bool inside = x >= 24 && x <= 55 && y >= 29 && y <= 56;
            // Outside the block the old background must remain, including the row y = 28 at its
            // top and the column x = 56 at its right.
            int expected = inside ? 3 : before[static_cast<size_t>(y * 640 + x)];
            EXPECT_EQ(platform::GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(DrawTest, SolidFillIgnoresAndKeepsTheViewport) {
    platform::SetViewPort(100, 100, 300, 300, true);
    platform::MoveTo(7, 9);
    ui::FillCells(ui::kFillSolid, 4, 2, 3, 2, 4);
    platform::ViewPort view = platform::GetViewSettings();
    EXPECT_EQ(view.x1, 100);
    EXPECT_EQ(view.y2, 300);
    EXPECT_EQ(platform::GetX(), 7);
    EXPECT_EQ(platform::GetY(), 9);
    // GetPixel counts from the viewport's corner, so the full screen is set again before looking.
    // A fill that followed the viewport would have painted (124, 129) instead of (24, 29).
    platform::SetViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(platform::GetPixel(24, 29), 3);  // in screen pixels, as display memory is
    EXPECT_EQ(platform::GetPixel(124, 129), 0);
}

TEST_F(DrawTest, DottedFillIsOutlinedInTheLineColour) {
    // Unlike the solid fill, this one also draws on the block's top row 28 and on column 56, just
    // right of its cells, because the outline runs there.
    ui::FillCells(ui::kFillDots, 11, 2, 3, 2, 4);  // interface colour 11: black line, light blue fill
    for (int x = 24; x <= 56; ++x) {
        EXPECT_EQ(platform::GetPixel(x, 28), kBlack) << x;
        EXPECT_EQ(platform::GetPixel(x, 56), kBlack) << x;
    }
    for (int y = 28; y <= 56; ++y) EXPECT_EQ(platform::GetPixel(56, y), kBlack) << y;
    // Inside, the screen-anchored pattern AA 55 ...: light blue where its bit is set, colour 0 elsewhere.
    for (int y = 30; y <= 40; ++y)
        for (int x = 30; x <= 40; ++x) {
            // Row 30 is even and uses AA, whose highest bit is set, so x = 30 is light blue and x
            // = 31 is not; row 31 is the other way round.
            bool set = ((y & 1) == 0) == ((x & 1) == 0);
            EXPECT_EQ(platform::GetPixel(x, y), set ? 9 : 0) << x << "," << y;
        }
}

TEST(DrawHercules, FillsAlternateTheKindsRowsAndIgnoreTheColour) {
    StartScreen(platform::kAdapterHercules, 0);
    platform::PutPixel(0, 0, 15);
    const int lit = platform::GetPixel(0, 0);
    platform::PutPixel(0, 0, 0);
    struct Case {
        int kind;
        uint8_t even, odd;
    };
    // The kind alone decides the bits, so colours 4 and 31 must look alike. Kind 4 puts 0x77 in
    // even rows, leaving x = 24 dark, and 0xDD in odd rows, leaving x = 26 dark. Kind 3 comes
    // after the fully lit kind 2 in the same cells and has to clear them, which shows that a fill
    // replaces the old pixels.
    for (Case c : {Case{1, 0x55, 0xAA}, Case{2, 0xFF, 0xFF}, Case{3, 0x00, 0x00}, Case{4, 0x77, 0xDD}}) {
        for (uint8_t colour : std::initializer_list<uint8_t>{4, 31}) {
            ui::FillCells(c.kind, colour, 2, 3, 1, 2);  // x 24..39, y 29..42
            for (int y = 29; y <= 42; ++y)
                for (int x = 24; x <= 39; ++x) {
                    uint8_t bits = (y & 1) ? c.odd : c.even;
                    EXPECT_EQ(platform::GetPixel(x, y), (bits & (0x80 >> (x & 7))) ? lit : 0)
                        << "kind " << c.kind << " at " << x << "," << y;
                }
            EXPECT_EQ(platform::GetPixel(30, 28), 0) << "the block's top row stays";
        }
    }
    platform::CloseGraph();
}

// ---- frames and bevels ------------------------------------------------------------------------

TEST_F(DrawTest, WindowFrameHasAnOutlineAndAShadow) {
    ui::DrawFrame(32, 4, 2, 3, 4, 10);               // x 24..104, y 28..84
    EXPECT_EQ(platform::GetPixel(50, 28), kBlack);   // thin outline
    EXPECT_EQ(platform::GetPixel(50, 29), 3);        // cyan inside
    EXPECT_EQ(platform::GetPixel(104, 50), kBlack);  // right edge
    EXPECT_EQ(platform::GetPixel(50, 87), kBlack);   // shadow under the frame (y2 + 1 .. y2 + 3)
    EXPECT_EQ(platform::GetPixel(107, 60), kBlack);  // shadow right of it (x2 + 1 .. x2 + 4)
    // One cell below the top is y = 28 + 14 = 42, so 41 is still free and 43 is covered.
    EXPECT_EQ(platform::GetPixel(108, 41), 0);       // the shadow starts a cell below the top
    EXPECT_EQ(platform::GetPixel(108, 43), kBlack);
    EXPECT_EQ(platform::GetPixel(30, 87), 0);  // and a cell right of the left edge
}

TEST_F(DrawTest, FramesAndShadowsCanBeSwitchedOff) {
    ui::Look.ShadowOn = false;
    ui::DrawFrame(32, 4, 2, 3, 4, 10);
    EXPECT_EQ(platform::GetPixel(50, 87), 0);
    ui::Look.FramesOn = false;
    auto before = Screen();
    // Placed in row 10, away from the first frame, so that anything drawn would change the
    // picture.
    ui::DrawFrame(32, 4, 10, 3, 4, 10);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(DrawTest, ThickFrameForOtherStyles) {
    ui::Look.ShadowOn = false;
    // Style 0 draws a line three pixels thick around y = 28, covering 27 to 29, where style 32
    // drew a single one; the filling starts at 30.
    ui::DrawFrame(0, 4, 2, 3, 4, 10);
    EXPECT_EQ(platform::GetPixel(50, 27), kBlack);
    EXPECT_EQ(platform::GetPixel(50, 29), kBlack);
    EXPECT_EQ(platform::GetPixel(50, 30), 3);
}

TEST_F(DrawTest, BevelIsTwoPixelsJustInsideTheWindowCells) {
    ui::CurrentWindow = {3, 4, 10, 20};
    ui::Primitives.PlaceOnScreen = true;  // a bevel is always in window cells
    platform::SetFillStyle(1, 3);
    platform::Bar(0, 0, 639, 479);
    // Window row 2, column 2 is screen row 3 + 2 - 1 = 4, column 4 + 2 - 1 = 5, despite
    // PlaceOnScreen. The cells cover x 40 to 79 and y 56 to 83, and the bevel starts one pixel
    // inside at the top and left.
    ui::DrawBevel(2, 2, 2, 5, true);  // screen cell (4, 5): x 41 .. 79, y 57 .. 83
    EXPECT_EQ(platform::GetPixel(60, 57), kWhite);
    EXPECT_EQ(platform::GetPixel(60, 58), kWhite);
    EXPECT_EQ(platform::GetPixel(41, 70), kWhite);
    EXPECT_EQ(platform::GetPixel(60, 83), kDarkGrey);
    EXPECT_EQ(platform::GetPixel(79, 70), kDarkGrey);
    EXPECT_EQ(platform::GetPixel(78, 70), kDarkGrey);
    EXPECT_EQ(platform::GetPixel(60, 59), 3);
    EXPECT_EQ(platform::GetPixel(60, 56), 3);
    ui::DrawBevel(2, 2, 2, 5, false);
    EXPECT_EQ(platform::GetPixel(60, 57), kDarkGrey);
    EXPECT_EQ(platform::GetPixel(60, 83), kWhite);
}

// ---- highlights and XOR frames -------------------------------------------------------------

TEST_F(DrawTest, InvertCellsUsesTheWindowWhateverThePlacement) {
    platform::HeapInit(256 * 1024);
    ui::CurrentWindow = {5, 10, 10, 30};
    ui::Primitives.PlaceOnScreen = true;
    // PlaceOnScreen would make this screen cell (1, 1), but the window is used regardless: x 80 to
    // 87, y 71 to 84, again one pixel below the cell top.
    ui::InvertCells(1, 1, 1, 1);  // screen cell (5, 10)
    EXPECT_EQ(platform::GetPixel(80, 71), 15);
    EXPECT_EQ(platform::GetPixel(87, 84), 15);
    EXPECT_EQ(platform::GetPixel(80, 70), 0);
    EXPECT_EQ(platform::GetPixel(88, 80), 0);
}

TEST_F(DrawTest, XorFramesTwiceRestoreAndLeaveCopyMode) {
    Scribble();
    auto before = Screen();
    ui::XorCellFrame(3, 4, 2, 6);
    EXPECT_EQ(platform::GetPixel(40, 42), before[42 * 640 + 32 + 8] ^ 15);
    ui::XorCellFrame(3, 4, 2, 6);
    EXPECT_EQ(Differences(before, Screen()), 0);

    ui::CurrentWindow = {4, 3, 10, 20};
    ui::XorPixelFrame(10, 10, 50, 30);  // shifted by (3 * 8, 3 * 14)
    // The frame's corner (10, 10) is moved by 24 and 42 to (34, 52).
    EXPECT_EQ(platform::GetPixel(34, 52), before[52 * 640 + 34] ^ 15);
    ui::XorPixelFrame(10, 10, 50, 30);
    EXPECT_EQ(Differences(before, Screen()), 0);

    platform::SetColor(5);
    // Drawn twice on purpose: if XOR mode were still set, the second line would cancel the first
    // and colour 5 would not remain.
    platform::Line(0, 0, 10, 0);
    platform::Line(0, 0, 10, 0);
    EXPECT_EQ(platform::GetPixel(5, 0), 5);  // copy mode again
}

// ---- icons ------------------------------------------------------------------------------------

TEST_F(DrawTest, IconCommandsAreScaledIntoTheBlock) {
    // Block (3, 2), 2 x 5 cells: left 16, top 42, 40 x 28 pixels; units 40/254 and 28/254.
    // clang-format off
    const uint8_t program[] = {
        3, 0, 0, 1, 15, 0, 0, 254, 254,  // black outline, white inside, over the whole block
        1, 0, 0, 127, 0, 127, 254,       // a vertical line at x unit 127
        1, 0, 0, 100, 0, 100, 254,       // and at 100: 15.75 pixels, truncated
    };
    // clang-format on
    for (int offset : {0, 3}) {
        platform::ClearDevice();
        platform::SetFillStyle(1, 3);
        platform::Bar(0, 0, 639, 479);
        ui::Primitives.textOffset = offset;
        // Colour bytes in the program are colour numbers, not device indices: 0 comes out as
        // kBlack (15) and 15 as kWhite (0). The right and bottom edges belong to the block, so the
        // outline reaches x = 16 + 40 = 56 and y = top + 28.
        ui::DrawIcon(3, 2, 2, 5, program);
        int top = 42 + offset;
        EXPECT_EQ(platform::GetPixel(16, top), kBlack);
        EXPECT_EQ(platform::GetPixel(56, top + 28), kBlack);
        EXPECT_EQ(platform::GetPixel(57, top + 28), 3);
        EXPECT_EQ(platform::GetPixel(15, top), 3);
        EXPECT_EQ(platform::GetPixel(16, top - 1), 3);
        EXPECT_EQ(platform::GetPixel(25, top + 10), kWhite);
        EXPECT_EQ(platform::GetPixel(36, top + 10), kBlack);  // 16 + trunc(127 * 40 / 254) = 36
        EXPECT_EQ(platform::GetPixel(35, top + 10), kWhite);
        // 100 * 40 / 254 is 15.75, cut to 15, which puts the line at x = 31. Rounding would put it
        // at 32, which the next check expects to be white.
        EXPECT_EQ(platform::GetPixel(31, top + 10), kBlack);
        EXPECT_EQ(platform::GetPixel(32, top + 10), kWhite);
    }
}

TEST_F(DrawTest, IconPatternTwelveIsTheHalftone) {
    // The fourth byte of the rectangle command is its pattern, here 12. The area checked below
    // lies inside the outline, so only the pattern is seen.
    const uint8_t program[] = {3, 0, 0, 12, 0, 0, 0, 254, 254};
    ui::DrawIcon(3, 2, 2, 5, program);
    for (int y = 46; y < 50; ++y)
        for (int x = 20; x < 24; ++x) {
            bool set = ((y & 1) == 0) ? (x & 1) == 1 : (x & 1) == 0;  // rows 55, AA, ...
            EXPECT_EQ(platform::GetPixel(x, y), set ? kBlack : 0) << x << "," << y;
        }
}

TEST_F(DrawTest, CutOffIconCommandsAreNotRun) {
    auto before = Screen();
    const uint8_t program[] = {3, 0, 0, 1, 0, 0, 0, 254};  // one byte short
    ui::DrawIcon(3, 2, 2, 5, program);
    // A complete rectangle command follows the unknown 9. Nothing may appear, so the interpreter
    // must stop at the unknown command and not go on with the next byte.
    const uint8_t unknown[] = {9, 3, 0, 0, 1, 0, 0, 0, 254, 254};
    ui::DrawIcon(3, 2, 2, 5, unknown);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST(DrawTwoColour, IconLightGreyShowsWhite) {
    StartScreen(platform::kAdapterCga, 4);
    platform::PutPixel(0, 0, 15);
    const int lit = platform::GetPixel(0, 0);
    // The first rectangle covers the whole block in colour 7, the second a patch inside it in
    // colour 4. The patch spans x 31 to 39 and y 30 to 33, so (36, 32) lies within it and (18, 26)
    // outside.
    const uint8_t program[] = {3, 7, 0, 1, 7, 0, 0, 255, 255, 3, 4, 0, 1, 4, 100, 100, 150, 150};
    ui::DrawIcon(3, 2, 2, 5, program);  // 40 x 16 pixels at (16, 24)
    EXPECT_EQ(platform::GetPixel(18, 26), lit);
    EXPECT_EQ(platform::GetPixel(36, 32), 0);  // red shows black
    platform::CloseGraph();
}

// ---- texts ------------------------------------------------------------------------------------

TEST(DrawTexts, PadAndTrim) {
    // PadText fills with blanks or cuts to the exact width; zero and negative widths give an empty
    // text, and a width of 200 is limited to 80.
    struct Case {
        const char* text;
        int width;
        const char* padded;
    };
    for (Case c : {Case{"abc", 5, "abc  "}, Case{"abcdef", 3, "abc"}, Case{"", 2, "  "}, Case{"ab", 0, ""},
                   Case{"ab", -4, ""}}) {
        EXPECT_EQ(ui::PadText(c.text, c.width), c.padded) << c.text << " " << c.width;
    }
    EXPECT_EQ(ui::PadText("x", 200).size(), 80u);
    // Blanks and underscores are removed from the end in whatever mixture they come; those inside
    // the text and at its start stay, unless nothing else is left.
    EXPECT_EQ(ui::TrimText("NAME__ _  "), "NAME");
    EXPECT_EQ(ui::TrimText("A B_C "), "A B_C");
    EXPECT_EQ(ui::TrimText(" _ "), "");
    EXPECT_EQ(ui::TrimText("  x"), "  x");
}

}  // namespace
