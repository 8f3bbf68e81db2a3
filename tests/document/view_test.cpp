// The view: zoom factors per aspect ratio, the page/screen mapping against a reference, snapping, read-outs, formats.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/display_settings.h"
#include "document/view.h"

namespace document {
namespace {

// Drives the global View and Display records and compares what the view functions return with
// hand-worked numbers or with a slow reference. StartView puts both records into a known state,
// and the fixture runs it around each test because a level, origin or step set by one test would
// otherwise leak into the next. FactorCases feeds two tests: the first checks its horizontal
// factors directly, the second hands them to the reference mapping through Frame. The remaining
// tests set a few View fields, call one function and compare.
platform::Real6 Ratio(double yAspect, double xAspect) { return platform::ToReal6(yAspect / xAspect); }

// The view at its defaults in a window of known edges on square pixels.
void StartView() {
    // Comes first so that the window and ratio set below stand whatever the reset puts there. It
    // must also undo SetZoomForDriver: the Hercules case runs after the CGA one and expects level
    // 1 at 100 again.
    ResetView();
    View.DrawingWindow = {112, 42, 623, 328};
    View.AspectRatio = platform::ToReal6(1.0);
    // crossHair lives outside View and turns SnapToGrid from rounding down to rounding up, so it
    // is cleared separately.
    Display.crossHair = false;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { StartView(); }
    void TearDown() override { StartView(); }
};

// qx per level, worked out by hand from trunc(z / ratio) with the ratio and
// the quotient held as six-byte reals.
struct FactorCase {
    const char* name;
    platform::Real6 ratio;
    // When set, a test calls SetZoomForDriver(1) after StartView, which raises the level 1 factor
    // from 100 to 200.
    bool cga;
    // Page units per pixel across, indexed by level - 1.
    std::array<int, 6> qx;
};

// At ratio 10000/4500 the factors 40 and 20 also divide to whole numbers, 18 and 9. A quotient
// held a hair lower would truncate to 17 and 8, so these entries pin the six-byte rounding as
// well.
std::vector<FactorCase> FactorCases() {
    return {
        {"square pixels", Ratio(1, 1), false, {100, 70, 40, 20, 10, 5}},
        // 1.29: 77.52, 54.26, 31.01, 15.50, 7.75, 3.88
        {"ratio 1.29", platform::ToReal6(1.29), false, {77, 54, 31, 15, 7, 3}},
        // EGA 640x350: the six-byte 10000/7750 lies above 40/31, so 40 / ratio is just below 31
        {"EGA 640x350", Ratio(10000, 7750), false, {77, 54, 30, 15, 7, 3}},
        // 640x200: the six-byte 10000/4500 lies above 20/9, yet 100 / ratio rounds to 45 in six bytes
        {"EGA 640x200", Ratio(10000, 4500), false, {45, 31, 18, 9, 4, 2}},
        // CGA 640x200 (xasp 4167) with level 1 at 200: 83.34, 29.17, 16.67, 8.33, 4.17, 2.08
        {"CGA", Ratio(10000, 4167), true, {83, 29, 16, 8, 4, 2}},
        // Hercules (7500): 75 exactly in six bytes
        {"Hercules", Ratio(10000, 7500), false, {75, 52, 30, 15, 7, 3}},
    };
}

TEST_F(ViewTest, HorizontalFactorIsTheTruncatedSixByteQuotient) {
    for (const FactorCase& c : FactorCases()) {
        StartView();
        View.AspectRatio = c.ratio;
        if (c.cga) SetZoomForDriver(1);
        for (int level = 1; level <= 6; ++level) {
            View.ZoomLevel = static_cast<uint8_t>(level);
            EXPECT_EQ(HorizontalFactor(), c.qx[static_cast<std::size_t>(level - 1)]) << c.name << " level " << level;
            // The vertical factor is the plain zoom factor: the aspect ratio corrects the
            // horizontal axis alone.
            EXPECT_EQ(VerticalFactor(),
                      (c.cga && level == 1) ? 200 : kDefaultZoomFactors[static_cast<std::size_t>(level - 1)]);
        }
    }
}

TEST_F(ViewTest, OnlyTheCgaDriverChangesTheFullPageLevel) {
    // These drivers run before driver 1, on default factors. The loop thus shows that they leave
    // the table alone, not that they would restore it after driver 1.
    for (int driver : {3, 7, 9}) {
        SetZoomForDriver(driver);
        EXPECT_EQ(View.ZoomFactors, kDefaultZoomFactors) << driver;
    }
    SetZoomForDriver(1);
    EXPECT_EQ(ZoomFactor(1), 200);
    for (int level = 2; level <= 6; ++level)
        EXPECT_EQ(ZoomFactor(level), kDefaultZoomFactors[static_cast<std::size_t>(level - 1)]);
}

// ---- a slow reference written from the formulas ---------------------------------------

struct Frame {
    // Page units per pixel, qx across and z down; neither may be zero, as the reference divides by
    // them.
    int qx, z;
    int16_t orgX, orgY;
    int16_t left, top;
    // When true, screen positions count from the window's own corner and the left and top edges
    // are not added.
    bool relative;
};

// The offset is formed in 16 bits and then read as signed, so far points wrap: page 40000 at
// origin 0 gives 40002, read as -25534, and at 40 units per pixel column -638. The division
// truncates towards zero.
int16_t RefPageToScreenX(uint16_t x, const Frame& f) {
    int16_t d = static_cast<int16_t>(static_cast<uint16_t>(x - static_cast<uint16_t>(f.orgX) + 2u));
    long sx = static_cast<long>(d) / static_cast<long>(f.qx);
    if (!f.relative) sx += f.left;
    return static_cast<int16_t>(static_cast<uint16_t>(sx & 0xFFFF));
}
int16_t RefPageToScreenY(uint16_t y, const Frame& f) {
    int16_t d = static_cast<int16_t>(static_cast<uint16_t>(y - static_cast<uint16_t>(f.orgY) + 2u));
    // Dividing as doubles and truncating gives the same result as the integer division used for x,
    // since a 16-bit offset is held exactly.
    long sy = static_cast<long>(std::trunc(static_cast<double>(d) / static_cast<double>(f.z)));
    if (!f.relative) sy += f.top;
    return static_cast<int16_t>(static_cast<uint16_t>(sy & 0xFFFF));
}
// The screen x is an unsigned word, so -1 arrives as 65535 and lands far to the right instead of
// being clamped to 0.
uint16_t RefScreenToPageX(uint16_t sx, const Frame& f) {
    long x = (static_cast<long>(sx) - f.left) * f.qx + f.orgX;
    // Clamping has to precede the mask. Five pixels left of the window at 40 units per pixel is
    // -200, which the mask alone would turn into 65336.
    if (x < 0) x = 0;
    return static_cast<uint16_t>(x & 0xFFFF);
}
// Here the screen y is signed, so -1 lies above the window and, with the origin at 0, clamps to 0.
uint16_t RefScreenToPageY(int16_t sy, const Frame& f) {
    long y = (static_cast<long>(sy) - f.top) * f.z + f.orgY;
    if (y < 0) y = 0;
    return static_cast<uint16_t>(y & 0xFFFF);
}

TEST_F(ViewTest, MappingMatchesTheReferenceAtEveryLevelAndRatio) {
    // The values sit on both sides of the steps: 37/38 and 77/78 around the 2-unit bias at 40
    // units per pixel, 32767/32768 around the sign change. 65535 + 2 wraps to 1.
    const uint16_t pagePoints[] = {0,   1,    37,    38,    39,    40,    77,    78,    79,    100,
                                   499, 1000, 12345, 21000, 29700, 32000, 32767, 32768, 40000, 65535};
    const int16_t screenPoints[] = {0, 1, 41, 42, 43, 111, 112, 113, 200, 328, 479, 623, 639, 719, 32767, -1};
    // The last origin holds both ends of the signed 16-bit range, so the subtraction wraps.
    const ScrollOriginRecord origins[] = {{0, 0}, {500, 300}, {-100, -50}, {30000, 20000}, {-32768, 32767}};
    int checked = 0;
    for (const FactorCase& c : FactorCases()) {
        for (int level = 1; level <= 6; ++level) {
            for (const ScrollOriginRecord& org : origins) {
                for (bool relative : {false, true}) {
                    StartView();
                    View.AspectRatio = c.ratio;
                    if (c.cga) SetZoomForDriver(1);
                    View.ZoomLevel = static_cast<uint8_t>(level);
                    View.ScrollOrigin = org;
                    View.WindowRelative = relative;
                    // The horizontal factor comes from the hand-worked table, not from
                    // HorizontalFactor, so an error there cannot hide in the reference. The
                    // vertical one is read from ZoomFactor after the CGA change, giving 200 at
                    // level 1.
                    Frame f{c.qx[static_cast<std::size_t>(level - 1)],
                            ZoomFactor(level),
                            org.x,
                            org.y,
                            View.DrawingWindow.left,
                            View.DrawingWindow.top,
                            relative};
                    for (uint16_t p : pagePoints) {
                        ASSERT_EQ(PageToScreenX(p), RefPageToScreenX(p, f))
                            << c.name << " L" << level << " org " << org.x << " x " << p;
                        ASSERT_EQ(PageToScreenY(p), RefPageToScreenY(p, f))
                            << c.name << " L" << level << " org " << org.y << " y " << p;
                        ++checked;
                    }
                    for (int16_t s : screenPoints) {
                        ASSERT_EQ(ScreenToPageX(s), RefScreenToPageX(static_cast<uint16_t>(s), f))
                            << c.name << " L" << level << " sx " << s;
                        ASSERT_EQ(ScreenToPageY(s), RefScreenToPageY(s, f)) << c.name << " L" << level << " sy " << s;
                    }
                }
            }
        }
    }
    // Guards against passing without a comparison, for instance if FactorCases returned an empty
    // list.
    EXPECT_GT(checked, 0);
}

struct EdgeCase {
    const char* name;
    int level;
    int16_t orgX;
    bool relative;
    int32_t pageX;
    int16_t screenX;
};

// Level 3 is 40 units per pixel. Truncation towards zero makes column 0 nearly twice as wide as
// the others: offsets from -39 to 39 all land there, and -40 is the first to give -1.
TEST_F(ViewTest, PageToScreenEdgeCases) {
    // square pixels; the window's left edge is 112
    const EdgeCase cases[] = {
        {"page 0 at pixel 0", 3, 0, true, 0, 0},
        {"2-unit bias: 38 is pixel 1", 3, 0, true, 38, 1},
        {"37 still pixel 0", 3, 0, true, 37, 0},
        {"window edge added", 3, 0, false, 38, 113},
        {"just left of the origin: first column", 3, 1000, true, 962, 0},
        {"d = -39 truncates to 0", 3, 1000, true, 959, 0},
        {"d = -40 is one column left", 3, 1000, true, 958, -1},
        {"16-bit wrap: 40000 + 2 is negative", 3, 0, true, 40000, -638},
        {"level 1", 1, 0, true, 21000, 210},
        {"level 6", 6, 0, true, 21000, 4200},
    };
    for (const EdgeCase& c : cases) {
        View.ZoomLevel = static_cast<uint8_t>(c.level);
        View.ScrollOrigin = {c.orgX, 0};
        View.WindowRelative = c.relative;
        EXPECT_EQ(PageToScreenX(c.pageX), c.screenX) << c.name;
    }
}

TEST_F(ViewTest, ScreenToPageNeverGoesBelowZeroAndKeepsLow16Bits) {
    View.ZoomLevel = 3;
    EXPECT_EQ(ScreenToPageX(View.DrawingWindow.left - 5), 0);
    EXPECT_EQ(ScreenToPageX(0), 0);
    EXPECT_EQ(ScreenToPageY(View.DrawingWindow.top - 1), 0);
    EXPECT_EQ(ScreenToPageY(-1), 0) << "y is a signed word";
    EXPECT_EQ(ScreenToPageX(View.DrawingWindow.left), 0);
    EXPECT_EQ(ScreenToPageX(View.DrawingWindow.left + 1), 40);
    View.ScrollOrigin = {1000, 1000};
    EXPECT_EQ(ScreenToPageX(View.DrawingWindow.left - 5), 800) << "left of the window but on the page";
    // x is an unsigned word: -1 is 65535, (65535 - 112) * 40 + 1000 = 2617920, low 16 bits 61016 + 1000
    EXPECT_EQ(ScreenToPageX(-1), static_cast<uint16_t>(2617920 % 65536));
    View.ZoomLevel = 1;
    View.ScrollOrigin = {30000, 0};
    // 527 pixels at 100 units plus the origin make 82700, which exceeds 16 bits and keeps 17164.
    EXPECT_EQ(ScreenToPageX(639), (639 - 112) * 100 + 30000 - 65536);
}

// A pixel maps to the first page unit of its column, and the way back adds 2 before dividing. That
// stays in the column as long as the factor exceeds 2; the smallest here is 3, at level 6.
TEST_F(ViewTest, RoundTripLandsOnTheSameColumn) {
    View.AspectRatio = Ratio(10000, 7750);
    for (int level = 1; level <= 6; ++level) {
        View.ZoomLevel = static_cast<uint8_t>(level);
        View.ScrollOrigin = {250, 130};
        for (int sx = View.DrawingWindow.left; sx <= View.DrawingWindow.right; sx += 37) {
            // At level 1 the factor is 77, so the right edge would be 511 * 77 = 39347 units away,
            // more than a signed 16-bit offset holds.
            if ((sx - View.DrawingWindow.left) * HorizontalFactor() > 32000) break;  // beyond the widest page d wraps
            EXPECT_EQ(PageToScreenX(ScreenToPageX(sx)), sx) << level;
        }
        // Needs no such limit: the window is 286 rows high, at most 28600 units at level 1.
        for (int sy = View.DrawingWindow.top; sy <= View.DrawingWindow.bottom; sy += 29) {
            EXPECT_EQ(PageToScreenY(ScreenToPageY(sy)), sy) << level;
        }
    }
}

TEST_F(ViewTest, DistancesUseTheFactorOfTheirAxis) {
    View.AspectRatio = platform::ToReal6(1.29);
    View.ZoomLevel = 1;  // qx 77, z 100
    EXPECT_EQ(HorizontalPixels(1000), 12);
    EXPECT_EQ(VerticalPixels(1000), 10);
    // Distances get no 2-unit bias: 76 + 2 would already reach one pixel at 77 units.
    EXPECT_EQ(HorizontalPixels(76), 0);
    EXPECT_EQ(HorizontalPixels(65535), 851);
    EXPECT_EQ(VerticalPixels(199), 1);
}

struct SnapCase {
    uint16_t step;
    bool crossHair;
    int32_t value;
    int32_t snapped;
};

// Without the cross-hair a value goes down to a multiple of the step, with it up to the next one;
// exact multiples stay put and negative values give 0. With step 500, 1249 becomes 1000 or 1500.
TEST_F(ViewTest, SnapToGrid) {
    // clang-format off
    const SnapCase cases[] = {
        {500, false, 1249, 1000}, {500, true, 1249, 1500}, {500, false, 0, 0},     {500, true, 0, 0},
        {500, false, 1500, 1500}, {500, true, 1500, 1500}, {500, true, 1501, 2000}, {500, false, 1999, 1500},
        {500, false, -1, 0},      {500, true, -1, 0},      {500, false, -700, 0},   {500, true, -700, 0},
        {1, false, 1249, 1249},   {1, true, 1249, 1249},   {1, true, 65535, 65535}, {2500, true, 1, 2500},
        {2500, false, 65535, 65000}, {2500, true, 65535, 67500},  // 32-bit: beyond the 16-bit page
        {0, false, 1249, 1249},  // a damaged step snaps like "aus"
    };
    // clang-format on
    for (const SnapCase& c : cases) {
        View.GridStep = c.step;
        Display.crossHair = c.crossHair;
        EXPECT_EQ(SnapToGrid(c.value), c.snapped) << c.step << (c.crossHair ? " cross-hair " : " ") << c.value;
    }
}

TEST_F(ViewTest, ReadoutValueInCentimetresAndInches) {
    View.ZoomLevel = 6;                          // 5 units per pixel, square pixels
    int32_t sx = View.DrawingWindow.left + 300;  // page x 1500
    int32_t sy = View.DrawingWindow.top + 250;   // page y 1250
    // A centimetre is 1000 page units: 300 pixels * 5 = 1500 units, read as 1.5.
    EXPECT_EQ(platform::FromReal6(ReadoutValue(sx, Axis::X)), 1.5);
    EXPECT_EQ(platform::FromReal6(ReadoutValue(sy, Axis::Y)), 1.25);
    View.UnitSystem = kUnitInches;
    // 1500 / 2500 = 0.6 has no exact binary form, hence the tolerance; 1250 / 2500 = 0.5 is exact
    // and compared as such.
    EXPECT_NEAR(platform::FromReal6(ReadoutValue(sx, Axis::X)), 0.6, 1e-11);
    EXPECT_EQ(platform::FromReal6(ReadoutValue(sy, Axis::Y)), 0.5);
    EXPECT_EQ(UnitLength(), 2500u);
    EXPECT_EQ(platform::FromReal6(ReadoutValue(0, Axis::X)), 0.0) << "left of the window reads 0";
}

TEST_F(ViewTest, PaperFormatsByOrientation) {
    struct Case {
        int format;
        bool upright;
        uint16_t width, height;
    };
    // clang-format off
    const Case cases[] = {
        {6, true, 21000, 29700}, {6, false, 29700, 21000},  // A4 upright and "Querformat"
        {3, true, 21590, 13970},                             // kept: "Half" is wider than high upright
        {5, true, 32000, 27940}, {5, false, 27940, 32000},
        {1, false, 27940, 21590}, {8, true, 10500, 14900},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A non-zero origin beforehand, so the zeros checked below prove that SetPageFormat
        // scrolls back to the page corner.
        View.ScrollOrigin = {700, 800};
        SetPageFormat(c.format, c.upright, kUnitInches);
        EXPECT_EQ(View.PageWidth, c.width) << c.format;
        EXPECT_EQ(View.PageHeight, c.height) << c.format;
        EXPECT_EQ(View.PageUpright, c.upright);
        EXPECT_EQ(View.ScrollOrigin.x, 0);
        EXPECT_EQ(View.ScrollOrigin.y, 0);
        EXPECT_EQ(View.UnitSystem, kUnitInches);
    }
}

TEST_F(ViewTest, MatchingPageFormatTakesTheLastMatchForTheOrientation) {
    // Each format must be found again from the size it set, so two formats sharing a size within
    // one orientation would fail here.
    for (int format = 1; format <= 8; ++format) {
        for (bool upright : {true, false}) {
            SetPageFormat(format, upright, kUnitCentimetres);
            int match = MatchingPageFormat();
            EXPECT_EQ(match, format) << format << (upright ? " upright" : " crosswise");
        }
    }
    // "Statement" crosswise has the size of "Half" upright
    View.PageUpright = true;
    View.PageWidth = 21590;
    View.PageHeight = 13970;
    EXPECT_EQ(MatchingPageFormat(), 3);
    // The size stays as it was; the orientation alone turns the answer from 3 to 2.
    View.PageUpright = false;
    EXPECT_EQ(MatchingPageFormat(), 2);
    View.PageWidth = 1234;
    // 0 means that no format fits, which is why format numbers start at 1.
    EXPECT_EQ(MatchingPageFormat(), 0);
}

// The tables count from 0 while levels and formats count from 1: kZoomNames[5] belongs to level 6
// and kPaperFormats[4] to format 5. The spaces in the tool box text are part of the expected
// string.
TEST_F(ViewTest, TablesAsListed) {
    EXPECT_EQ(kGridChoices[0][2].step, 500);
    EXPECT_EQ(kGridChoices[1][0].name, "1 inch");
    EXPECT_EQ(kGridChoices[1][4].step, 100);
    EXPECT_EQ(kZoomNames[0].dialog, "Vollbild");
    EXPECT_EQ(kZoomNames[5].toolBox, "  5% ");
    EXPECT_EQ(kPaperFormats[4].name, "Wide (12,5 x 11)");
}

}  // namespace
}  // namespace document
