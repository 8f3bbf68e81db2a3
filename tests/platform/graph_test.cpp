// Tests of the graphics device's modes, errors, aspect ratios, palette, settings and changed-area record.
#include <gtest/gtest.h>

#include <string>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;

// The maxima are the highest valid values, not counts: maxX 319 means 320 columns, and maxColor 3
// means four colours.
struct ModeCase {
    int adapter, mode, maxX, maxY, maxColor;
};

TEST(GraphModes, EveryModeHasItsResolutionAndColours) {
    // clang-format off
    const ModeCase cases[] = {
        {kAdapterCga, 0, 319, 199, 3},       {kAdapterCga, 3, 319, 199, 3},
        {kAdapterCga, 4, 639, 199, 1},       {kAdapterMcga, 2, 319, 199, 3},
        {kAdapterMcga, 4, 639, 199, 1},      {kAdapterMcga, 5, 639, 479, 1},
        {kAdapterEga, 0, 639, 199, 15},      {kAdapterEga, 1, 639, 349, 15},
        {kAdapterEga64, 0, 639, 199, 15},    {kAdapterEga64, 1, 639, 349, 3},
        {kAdapterEgaMono, 3, 639, 349, 1},   {kAdapterIbm8514, 0, 639, 479, 255},
        {kAdapterIbm8514, 1, 1023, 767, 255}, {kAdapterHercules, 0, 719, 347, 1},
        {kAdapterAtt400, 1, 319, 199, 3},    {kAdapterAtt400, 4, 639, 199, 1},
        {kAdapterAtt400, 5, 639, 399, 1},    {kAdapterVga, 0, 639, 199, 15},
        {kAdapterVga, 1, 639, 349, 15},      {kAdapterVga, 2, 639, 479, 15},
        {kAdapterPc3270, 0, 719, 349, 1},
    };
    // clang-format on
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("adapter " + std::to_string(c.adapter) + " mode " + std::to_string(c.mode));
        // The device is not closed between rounds, so each InitGraph after the first also replaces
        // a mode in use.
        InitGraph(c.adapter, c.mode, "C:\\");
        // Stops here on failure, since the values below would then describe no mode or an earlier
        // one.
        ASSERT_EQ(GraphResult(), kGrOk);
        EXPECT_TRUE(GraphActive());
        EXPECT_EQ(GetMaxX(), c.maxX);
        EXPECT_EQ(GetMaxY(), c.maxY);
        EXPECT_EQ(GetMaxColor(), c.maxColor);
        EXPECT_EQ(GetGraphDriver(), c.adapter);
        EXPECT_EQ(GetGraphMode(), c.mode);
        EXPECT_EQ(FrameWidth(), c.maxX + 1);
        EXPECT_EQ(FrameHeight(), c.maxY + 1);
    }
}

TEST(GraphModes, DetectionReportsTheDefaultMode) {
    // The entry for an adapter is at its number minus one, so the order must follow the adapter
    // numbers.
    const int defaults[] = {4, 5, 1, 1, 3, 1, 0, 5, 2, 0};  // adapters 1..10
    for (int adapter = 1; adapter <= 10; ++adapter) {
        SetDetectedAdapter(adapter);
        int a = -1, m = -1;
        DetectGraph(a, m);
        EXPECT_EQ(a, adapter);
        EXPECT_EQ(m, defaults[adapter - 1]);
        // With kDetect the mode argument does not count: adapter 1 must come up in mode 4 although
        // 0 is passed.
        InitGraph(kDetect, 0, "");
        EXPECT_EQ(GraphResult(), kGrOk);
        EXPECT_EQ(GetGraphDriver(), adapter);
        EXPECT_EQ(GetGraphMode(), defaults[adapter - 1]);
    }
    // The detected adapter outlives the test, so it is put back; otherwise later tests that use
    // detection would find adapter 10.
    SetDetectedAdapter(kAdapterVga);
}

TEST(GraphModes, AModeTheAdapterLacksIsAnInvalidMode) {
    // clang-format off
    const std::pair<int, int> cases[] = {
        {kAdapterVga, 3},       {kAdapterVga, -1},     {kAdapterEga, 2},      {kAdapterEgaMono, 0},
        {kAdapterHercules, 1},  {kAdapterCga, 5},      {kAdapterMcga, 6},     {kAdapterPc3270, 1},
        {kAdapterIbm8514, 2},   {kAdapterAtt400, 6},   {kAdapterEga64, 2},
    };
    // clang-format on
    for (auto [adapter, mode] : cases) {
        SCOPED_TRACE(std::to_string(adapter) + "/" + std::to_string(mode));
        // Closing first makes the GraphActive check below meaningful, since an earlier test may
        // have left a mode running.
        CloseGraph();
        InitGraph(adapter, mode, "");
        // The code is kept in a variable because reading it clears it, and both the comparison and
        // the message lookup need it.
        int code = GraphResult();
        EXPECT_EQ(code, kGrInvalidMode);
        EXPECT_STREQ(GraphErrorMsg(code), "Invalid graphics mode for selected driver");
        EXPECT_FALSE(GraphActive());
        EXPECT_EQ(GraphResult(), kGrOk);  // reading the result resets it
    }
}

TEST(GraphModes, SetGraphModeSwitchesOrRefuses) {
    graphtest::Start(kAdapterVga, 2);
    // A colour other than the default 15, so that the reset made by SetGraphMode can be seen.
    SetColor(3);
    PutPixel(5, 5, 9);
    SetGraphMode(1);
    ASSERT_EQ(GraphResult(), kGrOk);
    EXPECT_EQ(GetMaxY(), 349);
    EXPECT_EQ(GetPixel(5, 5), 0);  // cleared
    EXPECT_EQ(GetColor(), 15);     // settings back to their defaults
    SetGraphMode(7);
    EXPECT_EQ(GraphResult(), kGrInvalidMode);
    EXPECT_EQ(GetGraphMode(), 1);  // the mode in use stays
    EXPECT_TRUE(GraphActive());
}

TEST(GraphModes, UnknownAdapterIsNotDetected) {
    CloseGraph();
    SetDetectedAdapter(42);
    int a = 0, m = 0;
    DetectGraph(a, m);
    // A failed detection hands back the error code in place of the adapter number.
    EXPECT_EQ(a, kGrNotDetected);
    InitGraph(kDetect, 0, "");
    int code = GraphResult();
    EXPECT_EQ(code, kGrNotDetected);
    EXPECT_STREQ(GraphErrorMsg(code), "Graphics hardware not detected");
    EXPECT_FALSE(GraphActive());
    SetDetectedAdapter(kAdapterVga);
}

TEST(GraphModes, AspectRatios) {
    // The y value is fixed at 10000 and x is the pixel's width relative to it. For 320 by 200 on a
    // 4:3 screen this is 200 * 4 / (320 * 3) = 0.8333, but not every entry follows that rule: VGA
    // mode 0 and CGA mode 4 are both 640 by 200, yet expect 4500 and 4167. The ratio therefore
    // depends on the adapter and cannot be computed from the resolution alone.
    struct Case {
        int adapter, mode, xAspect;
    };
    // clang-format off
    const Case cases[] = {
        {kAdapterVga, 2, 10000},      {kAdapterVga, 1, 7750}, {kAdapterEga, 1, 7750},
        {kAdapterVga, 0, 4500},       {kAdapterEga, 0, 4500}, {kAdapterCga, 4, 4167},
        {kAdapterCga, 0, 8333},       {kAdapterHercules, 0, 7500},
        {kAdapterIbm8514, 1, 10000},  {kAdapterAtt400, 5, 8333}, {kAdapterPc3270, 0, 6481},
    };
    // clang-format on
    for (const Case& c : cases) {
        graphtest::Start(c.adapter, c.mode);
        int xa = 0, ya = 0;
        GetAspectRatio(xa, ya);
        EXPECT_EQ(xa, c.xAspect) << c.adapter << "/" << c.mode;
        EXPECT_EQ(ya, 10000);
    }
}

TEST(GraphPalette, DefaultColoursAreTheStandardSixteen) {
    graphtest::Start();
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // Entry 6 breaks the regular scheme: its green is 0x55 instead of 0xAA, which gives brown, the
    // same colour as EGA value 20 in the next test.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PaletteRgb(i), expected[i]) << i;
}

TEST(GraphPalette, EgaValuesBecomeRgb) {
    graphtest::Start();
    // clang-format off
    const std::pair<int, uint32_t> cases[] = {
        {0, 0x000000},  {63, 0xFFFFFF}, {32, 0x550000}, {4, 0xAA0000},  {36, 0xFF0000},
        {16, 0x005500}, {2, 0x00AA00},  {8, 0x000055},  {1, 0x0000AA},  {20, 0xAA5500},
        {18, 0x00FF00}, {9, 0x0000FF},  {127, 0xFFFFFF},  // only the low six bits count
    };
    // clang-format on
    for (auto [value, rgb] : cases) {
        // Bits 0, 1 and 2 add 0xAA to blue, green and red, and bits 3, 4 and 5 add 0x55 to the
        // same three. So 20 = 16 + 4 gives 0xAA5500, and 36 = 32 + 4 gives 0xFF0000.
        SetPalette(0, value);
        EXPECT_EQ(PaletteRgb(0), rgb) << value;
    }
}

// Two-colour adapters have no palette: the screen start-up's white-paper
// palette must not turn their picture into a negative.
TEST(GraphPalette, TwoColourModesKeepBlackAndWhite) {
    graphtest::Start(kAdapterHercules, 0);
    EXPECT_EQ(PaletteRgb(0), 0x000000u);
    EXPECT_EQ(PaletteRgb(1), 0xFFFFFFu);
    // Colour 15 is cut to the one bit this mode has and reads back as 1.
    PutPixel(3, 3, 15);
    EXPECT_EQ(GetPixel(3, 3), 1);
    // These two calls would make the background white and colour 15 black if the mode honoured
    // them; the checks below expect no effect.
    SetPalette(0, 63);
    SetPalette(15, 0);
    EXPECT_EQ(PaletteRgb(graphtest::At(3, 3)), 0xFFFFFFu);
    EXPECT_EQ(PaletteRgb(graphtest::At(4, 4)), 0x000000u);
}

TEST(GraphDirty, RecordsWhatChanged) {
    graphtest::Start();
    int x1, y1, x2, y2;
    ASSERT_TRUE(TakeDirtyRect(x1, y1, x2, y2));  // a new mode is all new
    EXPECT_EQ(x2, 639);
    EXPECT_EQ(y2, 479);
    // Taking the rectangle also empties the record, so a second call has nothing to report.
    EXPECT_FALSE(TakeDirtyRect(x1, y1, x2, y2));
    PutPixel(10, 20, 3);
    // The record is a single bounding box: the pixel at (10, 20) and the bar up to (120, 60) merge
    // into one rectangle that also covers the untouched area between them.
    Bar(100, 50, 120, 60);
    ASSERT_TRUE(TakeDirtyRect(x1, y1, x2, y2));
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);
    EXPECT_EQ(x2, 120);
    EXPECT_EQ(y2, 60);
    SetViewPort(200, 200, 300, 300, true);
    // Only the visible part may be recorded: columns 200 to 300 on row 200 + 10 = 210.
    Line(-50, 10, 500, 10);  // cut to the viewport
    ASSERT_TRUE(TakeDirtyRect(x1, y1, x2, y2));
    EXPECT_EQ(x1, 200);
    EXPECT_EQ(x2, 300);
    EXPECT_EQ(y1, 210);
    EXPECT_EQ(y2, 210);
    // A palette change alters the look of pixels already drawn without writing any, so the whole
    // screen must be reported.
    SetPalette(3, 5);
    ASSERT_TRUE(TakeDirtyRect(x1, y1, x2, y2));
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y2, 479);
}

TEST(GraphViewPort, SetAndRefused) {
    graphtest::Start();
    SetViewPort(10, 20, 110, 220, false);
    ViewPort v = GetViewSettings();
    EXPECT_EQ(v.x1, 10);
    EXPECT_EQ(v.y2, 220);
    EXPECT_FALSE(v.clip);
    // In turn: a negative corner, a right edge one past 639, corners in reversed order, and a
    // bottom edge one past 479.
    const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {20, 0, 10, 10}, {0, 0, 10, 480}};
    for (const auto& b : bad) {
        SetViewPort(b[0], b[1], b[2], b[3], true);
        EXPECT_EQ(GraphResult(), kGrError);
        // A refused call must leave the earlier viewport in force, not a partly updated one.
        EXPECT_EQ(GetViewSettings().x1, 10);
    }
}

TEST(GraphViewPort, ClearViewPortClearsOnlyIt) {
    graphtest::Start();
    SetFillStyle(1, 4);
    Bar(0, 0, 639, 479);
    // Clipping is off here, so ClearViewPort has to keep to the rectangle by itself; the pixels
    // just outside, such as (99, 100) and (200, 149), must keep colour 4.
    SetViewPort(100, 100, 199, 149, false);
    MoveTo(5, 5);
    ClearViewPort();
    EXPECT_EQ(graphtest::At(100, 100), 0);
    EXPECT_EQ(graphtest::At(199, 149), 0);
    EXPECT_EQ(graphtest::At(99, 100), 4);
    EXPECT_EQ(graphtest::At(200, 149), 4);
    EXPECT_EQ(graphtest::At(150, 150), 4);
    // Clearing the viewport also moves the current position from (5, 5) back to its origin.
    EXPECT_EQ(GetX(), 0);
    ClearDevice();
    // This point lies outside the viewport still in force, so ClearDevice must ignore that
    // setting.
    EXPECT_EQ(graphtest::At(300, 300), 0);
}

TEST(GraphState, BadSettingsAreRefused) {
    graphtest::Start();
    SetLineStyle(5, 0, 1);
    // Reading the result resets it, so each check in this test speaks only for the call just
    // before it.
    EXPECT_EQ(GraphResult(), kGrError);
    SetLineStyle(0, 0, 2);
    EXPECT_EQ(GraphResult(), kGrError);
    // Fill styles run from 0 to 12, with 12 for the user pattern, so 13 is the first invalid one.
    SetFillStyle(13, 1);
    EXPECT_EQ(GraphResult(), kGrError);
    SetWriteMode(2);
    EXPECT_EQ(GraphResult(), kGrError);
    SetColor(21);  // colours wrap within GetMaxColor, as the planes decode them
    EXPECT_EQ(GetColor(), 5);
}

TEST(GraphState, ClosedDeviceIgnoresDrawing) {
    graphtest::Start();
    CloseGraph();
    EXPECT_FALSE(GraphActive());
    // There is no frame to write to after closing, so each drawing call below has to notice this
    // by itself and return.
    EXPECT_EQ(FrameBuffer(), nullptr);
    Line(0, 0, 100, 100);
    Bar(0, 0, 10, 10);
    FillEllipse(50, 50, 20, 20);
    PutPixel(1, 1, 1);
    EXPECT_EQ(GetPixel(1, 1), 0);
    int x1, y1, x2, y2;
    // Start had marked the whole screen as changed and nobody took that record, so closing must
    // discard it.
    EXPECT_FALSE(TakeDirtyRect(x1, y1, x2, y2));
}

}  // namespace
