// The shape renderers on the device: outlines, fills, shadows, corners, arcs, polygons, curves, images, texts.
#include <vector>

#include "render/point_handles.h"
#include "render_test_util.h"

namespace rendertest {
namespace {

using document::ElementRef;

// Zoom 6: 5 units per pixel; page x = 400 lands on screen x 112 + 80.
class RenderShapeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        document::View.ZoomLevel = 6;
    }
    static ElementRef Ellipse(uint8_t kind, uint16_t cx, uint16_t cy, uint16_t rx, uint16_t ry) {
        ElementRef e = Add(kind, document::kSizeEllipse, static_cast<uint16_t>(cx - rx), static_cast<uint16_t>(cy - ry),
                           static_cast<uint16_t>(cx + rx), static_cast<uint16_t>(cy + ry));
        document::SetWord(e, document::kCentreX, cx);
        document::SetWord(e, document::kCentreY, cy);
        document::SetWord(e, document::kEllipseRadiusX, rx);
        document::SetWord(e, document::kEllipseRadiusY, ry);
        return e;
    }
    static ElementRef Arc(uint8_t kind, uint16_t cx, uint16_t cy, uint16_t r, uint16_t start, uint16_t end) {
        ElementRef e = Add(kind, document::kSizeArc, static_cast<uint16_t>(cx - r), static_cast<uint16_t>(cy - r),
                           static_cast<uint16_t>(cx + r), static_cast<uint16_t>(cy + r));
        document::SetWord(e, document::kCentreX, cx);
        document::SetWord(e, document::kCentreY, cy);
        document::SetWord(e, document::kStartAngle, start);
        document::SetWord(e, document::kEndAngle, end);
        document::SetWord(e, document::kArcRadiusX, r);
        document::SetWord(e, document::kArcRadiusY, r);
        return e;
    }
    static ElementRef Bezier(const std::vector<std::pair<uint16_t, uint16_t>>& points,
                             const std::vector<uint8_t>& types) {
        ElementRef e = Add(document::kKindBezier, document::kSizeBezier, 0, 0, 2000, 2000);
        document::SetWord(e, document::kPointCount, static_cast<uint16_t>(points.size()));
        for (unsigned i = 1; i <= points.size(); ++i) {
            document::SetWord(e, document::PointOffset(i), points[i - 1].first);
            document::SetWord(e, document::PointOffset(i) + 2, points[i - 1].second);
            document::SetByte(e, document::kPointTypes + i - 1, types[i - 1]);
        }
        return e;
    }
};

TEST_F(RenderShapeTest, ALineJoinsItsEndPointsAsDrawn) {
    ElementRef e = Add(document::kKindLine, document::kSizeLine, 400, 400, 1400, 900);
    Colours(e, kRot, 0, 0);
    document::SetWord(e, document::kStartX, 1400);
    document::SetWord(e, document::kStartY, 400);
    document::SetWord(e, document::kEndX, 400);
    document::SetWord(e, document::kEndY, 900);
    render::DrawElement(e);
    EXPECT_EQ(AtPage(1400, 400), 4);
    EXPECT_EQ(AtPage(400, 900), 4);
    EXPECT_EQ(AtPage(400, 400), kWhite);
    EXPECT_FALSE(document::View.WindowRelative);
}

TEST_F(RenderShapeTest, AShadowedRectangleCastsItsShadow40PixelsRightAndDownAtZoom6) {
    // box (192, 122) - (352, 242) on the screen
    ElementRef e = Rect(400, 400, 1200, 1000, kSchwarz, kRot, 1);
    document::SetByte(e, document::kShadow, 1);
    render::DrawElement(e);
    EXPECT_EQ(At(300, 200), 4);       // the fill
    EXPECT_EQ(At(352, 200), kBlack);  // the outline
    EXPECT_EQ(At(380, 270), kBlack);  // the shadow beside and below
    EXPECT_EQ(At(392, 282), kBlack);  // its far corner ...
    EXPECT_EQ(At(393, 282), kWhite);  // ... exactly 40 pixels on
    EXPECT_EQ(At(392, 283), kWhite);
    EXPECT_EQ(At(231, 270), kWhite);
    EXPECT_EQ(At(240, 270), kBlack);

    Paint(kWhite);
    document::Display.areaFilling = false;  // neither fill nor shadow
    render::DrawElement(e);
    EXPECT_EQ(At(300, 200), kWhite);
    EXPECT_EQ(At(380, 270), kWhite);
    EXPECT_EQ(At(352, 200), kBlack);
}

TEST_F(RenderShapeTest, RoundedCornersOnlyAbove800Units) {
    ElementRef square = Add(document::kKindRoundedRectangle, document::kSizeRectangle, 400, 400, 1200, 1200);
    Colours(square, kSchwarz, 0, 0);
    render::DrawElement(square);
    EXPECT_EQ(AtPage(400, 400), kBlack);  // 800 units: a square corner

    Paint(kWhite);
    ElementRef round = Add(document::kKindRoundedRectangle, document::kSizeRectangle, 400, 400, 1201, 1201);
    Colours(round, kSchwarz, kGruen, 1);
    render::DrawElement(round);
    EXPECT_EQ(AtPage(400, 400), kWhite);  // 801 units: the corner is cut
    EXPECT_EQ(AtPage(420, 420), kWhite);
    EXPECT_EQ(AtPage(800, 400), kBlack);  // the middle of the top edge
    EXPECT_EQ(AtPage(400, 800), kBlack);  // the middle of the left edge
    EXPECT_EQ(AtPage(800, 800), 2);       // filled inside
}

TEST_F(RenderShapeTest, RoundedCornersKeepTheirSizeOnALargeBox) {
    ElementRef e = Add(document::kKindRoundedRectangle, document::kSizeRectangle, 400, 400, 2000, 1800);
    Colours(e, kSchwarz, 0, 0);
    render::DrawElement(e);
    EXPECT_EQ(AtPage(400, 400), kWhite);
    EXPECT_EQ(AtPage(840, 400), kBlack);  // the top edge straight from 440 units in
    EXPECT_EQ(AtPage(1560, 400), kBlack);
    EXPECT_EQ(AtPage(2000, 800), kBlack);  // the right edge from 400 units down
    EXPECT_EQ(AtPage(2000, 1400), kBlack);
    EXPECT_EQ(AtPage(2000, 1800), kWhite);
}

TEST_F(RenderShapeTest, EllipsesAreFilledOutlinedAndShadowed) {
    // centre (352, 242), radii 120 x 80 pixels
    ElementRef e = Ellipse(document::kKindEllipse, 1200, 1000, 600, 400);
    Colours(e, kSchwarz, kBlau, 1, 1);
    render::DrawElement(e);
    EXPECT_EQ(At(352, 242), 1);
    EXPECT_EQ(At(472, 242), kBlack);
    EXPECT_EQ(At(352, 162), kBlack);
    EXPECT_EQ(At(507, 282), kBlack);  // the shadow beyond the right edge
    EXPECT_EQ(At(474, 242 - 60), kWhite);
}

TEST_F(RenderShapeTest, ACircleIsAnEllipseWithEqualRadii) {
    ElementRef e = Ellipse(document::kKindCircle, 1200, 1000, 500, 500);
    Colours(e, kRot, 0, 0);
    render::DrawElement(e);
    EXPECT_EQ(At(352 + 100, 242), 4);
    EXPECT_EQ(At(352, 242 + 100), 4);
    EXPECT_EQ(At(352, 242), kWhite);  // not filled
}

TEST_F(RenderShapeTest, APieIsFilledEvenWithoutAPatternAndAnArcNever) {
    Paint(4);
    document::Display.areaFilling = false;
    ElementRef pie = Arc(document::kKindPie, 1200, 1000, 600, 0, 90);
    Colours(pie, kSchwarz, kGelb, 0);
    render::DrawElement(pie);
    EXPECT_EQ(At(352 + 40, 242 - 40), kWhite);  // the empty pattern paints the page colour
    EXPECT_EQ(At(352 - 40, 242 + 40), 4);       // outside the segment
    EXPECT_EQ(At(352 + 120, 242), kBlack);

    Paint(4);
    ElementRef arc = Arc(document::kKindArc, 1200, 1000, 600, 0, 90);
    Colours(arc, kSchwarz, kGelb, 1);
    document::Display.areaFilling = true;
    render::DrawElement(arc);
    EXPECT_EQ(At(352 + 40, 242 - 40), 4);
    EXPECT_EQ(At(352 + 120, 242), kBlack);
    EXPECT_EQ(At(352, 242 - 120), kBlack);
    EXPECT_EQ(At(352 - 120, 242), 4);  // only the quarter from 0 to 90 degrees
}

TEST_F(RenderShapeTest, APolygonIsFilledAndOutlined) {
    ElementRef e = Polygon({{400, 400}, {1400, 400}, {1400, 1200}, {400, 400}});
    Colours(e, kRot, kGruen, 1);
    render::DrawElement(e);
    EXPECT_EQ(AtPage(1300, 600), 2);
    EXPECT_EQ(AtPage(600, 1100), kWhite);
    EXPECT_EQ(AtPage(1400, 800), 4);
}

TEST_F(RenderShapeTest, APointEditedPolygonShowsOneHandlePerDistinctPoint) {
    // closed: the last point repeats the first
    ElementRef e = Polygon({{400, 400}, {1400, 400}, {1400, 1200}, {400, 1200}, {400, 400}});
    Colours(e, kSchwarz, 0, 0);
    render::DrawElement(e);
    const std::vector<uint8_t> plain = Snapshot();

    Paint(kWhite);
    document::SetFlag(e, document::kPointsShownBit, true);
    render::DrawElement(e);
    EXPECT_TRUE(document::PointsShown(e));
    // each handle is a 7 x 7 square; at point 1 there is one, not two that cancel
    for (auto [x, y] : {std::pair{400, 400}, {1400, 400}, {1400, 1200}, {400, 1200}})
        EXPECT_EQ(At(ScreenX(static_cast<uint16_t>(x)) - 3, ScreenY(static_cast<uint16_t>(y)) - 3), kBlack)
            << x << "," << y;
    EXPECT_EQ(render::HandleCount(e), 4u);
    render::DrawPointHandles(e);  // drawn again they are gone
    EXPECT_EQ(Snapshot(), plain);
}

TEST_F(RenderShapeTest, ABezierOfAnchorsOnlyIsThePolygonThroughThem) {
    ElementRef p = Polygon({{400, 400}, {1400, 500}, {900, 1200}});
    Colours(p, kSchwarz, 0, 0);
    render::DrawElement(p);
    const std::vector<uint8_t> polygon = Snapshot();

    Paint(kWhite);
    ElementRef b = Bezier({{400, 400}, {1400, 500}, {900, 1200}}, {2, 2, 2});
    Colours(b, kSchwarz, 0, 0);
    document::Display.curveMode = render::kCurveExact;
    render::DrawElement(b);
    EXPECT_EQ(Snapshot(), polygon);
}

TEST_F(RenderShapeTest, ABezierCurveBendsTowardsItsControlPoint) {
    ElementRef b = Bezier({{400, 1200}, {1200, 0}, {2000, 1200}}, {2, 1, 2});
    Colours(b, kRot, 0, 0);
    document::Display.curveMode = render::kCurveExact;
    render::DrawElement(b);
    // t = 0.5 lies at (1200, 600): halfway between the chord and the control point
    EXPECT_EQ(AtPage(1200, 600), 4);
    EXPECT_EQ(AtPage(1200, 1200), kWhite);
    EXPECT_EQ(AtPage(400, 1200), 4);
    EXPECT_EQ(AtPage(2000, 1200), 4);

    // "schnell" draws the same curve with one point per control-list point
    Paint(kWhite);
    document::Display.curveMode = render::kCurveFast;
    render::DrawElement(b);
    EXPECT_EQ(AtPage(1200, 600), 4);
    EXPECT_EQ(AtPage(800, 900), 4);  // on the straight piece from the start to the middle
}

TEST_F(RenderShapeTest, APointEditedBezierShowsHandlesOnItsStoredPoints) {
    ElementRef b = Bezier({{400, 1200}, {1200, 400}, {2000, 1200}}, {2, 1, 2});
    Colours(b, kSchwarz, 0, 0);
    document::SetFlag(b, document::kPointsShownBit, true);
    render::DrawElement(b);
    EXPECT_EQ(At(ScreenX(1200) - 3, ScreenY(400) - 3), kBlack);  // the control point's handle
    EXPECT_EQ(At(ScreenX(2000) + 3, ScreenY(1200) + 3), kBlack);
}

// A monochrome image of 16 x 2 pixels, one plane, two bytes per row.
ElementRef Image(RenderTest&, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
                 const std::vector<uint8_t>& data, uint16_t width = 16, uint16_t height = 2,
                 uint16_t bytesPerLine = 2) {
    const auto n = static_cast<uint16_t>(data.size());
    ElementRef e = document::AllocateElement(document::kSizeImageBase + n);
    document::LinkAfterLast(e, document::kKindImage);
    document::SetWord(e, document::kBoxLeft, left);
    document::SetWord(e, document::kBoxTop, top);
    document::SetWord(e, document::kBoxRight, right);
    document::SetWord(e, document::kBoxBottom, bottom);
    document::SetByte(e, document::kLineColour, kRot);
    document::SetWord(e, document::kImageRight, width);
    document::SetWord(e, document::kImageBottom, height);
    document::SetWord(e, document::kBytesPerLine, bytesPerLine);
    document::SetWord(e, document::kDataLength, n);
    document::SetByte(e, document::kPlaneCount, 1);
    for (uint16_t i = 0; i < n; ++i) document::SetByte(e, document::kImageData + i, data[i]);
    return e;
}

TEST_F(RenderShapeTest, AnImageDrawsItsClearBitsInTheLineColour) {
    // 80 x 10 units at 5 units per pixel: one screen pixel per image pixel
    // rows: 0F FF / FF BF / FF FF / FF FF (bytes from C0 up go as runs of 1)
    ElementRef e = Image(*this, 1000, 1000, 1080, 1010,
                         {0x0F, 0xC1, 0xFF, 0xC1, 0xFF, 0xC1, 0xBF, 0xC2, 0xFF, 0xC2, 0xFF});
    render::DrawElement(e);
    const int x0 = ScreenX(1000), y0 = ScreenY(1000);
    // kept: scan line L lands at y0 + L and bit k at x + k, one pixel in
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(At(x0 + k, y0 + 1), 4) << k;
    EXPECT_EQ(At(x0, y0 + 1), kWhite);
    EXPECT_EQ(At(x0 + 5, y0 + 1), kWhite);
    EXPECT_EQ(At(x0 + 10, y0 + 2), 4);  // byte 2, bit 2
    int ink = 0;
    for (int y = y0 - 2; y <= y0 + 12; ++y)
        for (int x = x0 - 2; x <= x0 + 30; ++x) ink += At(x, y) == 4;
    EXPECT_EQ(ink, 5);
}

TEST_F(RenderShapeTest, AnImageWithBitmapDisplayOffShowsItsBoxWithDiagonals) {
    document::Display.bitmapDisplay = false;
    ElementRef e = Image(*this, 400, 400, 1400, 1400, {0x00, 0x00});
    render::DrawElement(e);
    EXPECT_EQ(At(292, 222), 4);  // the diagonals cross at the centre
    EXPECT_EQ(At(242, 172), 4);
    EXPECT_EQ(At(192, 222), 4);  // the box
    EXPECT_EQ(At(292, 180), kWhite);
}

TEST_F(RenderShapeTest, DamagedImageDataNeverReachesPastTheRecord) {
    // rows far wider than the buffer and than the data; odd sizes everywhere
    const std::vector<uint8_t> cases[] = {{}, {0xC5}, {0xFF, 0x00, 0xFF, 0x00, 0xFF}, {0x00, 0x00, 0x00}};
    for (const auto& data : cases) {
        Paint(kWhite);
        ElementRef e = Image(*this, 400, 400, 1400, 1400, data, 2000, 900, 0xFFFF);
        render::DrawElement(e);
        ElementRef f = Image(*this, 400, 400, 1400, 1400, data, 0, 0, 0);
        render::DrawElement(f);
        document::SetByte(f, document::kPlaneCount, 4);
        render::DrawElement(f);
        // what the walk may read lies inside each record (debug builds also
        // check it in the accessor), and no ink lands outside the boxes
        for (ElementRef g : {e, f}) {
            const render::ImageLayout layout = render::ImageLayoutOf(g);
            EXPECT_LE(document::kImageData + layout.dataLength + 1u, document::ElementSize(g));
        }
        int outside = 0;
        const int left = ScreenX(400), top = ScreenY(400), right = ScreenX(1400), bottom = ScreenY(1400);
        for (int y = 0; y <= platform::GetMaxY(); ++y)
            for (int x = 0; x <= platform::GetMaxX(); ++x)
                if ((x < left || x > right || y < top || y > bottom) && At(x, y) != kWhite) ++outside;
        EXPECT_EQ(outside, 0) << data.size();
    }
}

TEST_F(RenderShapeTest, TextsShowTheirBoxOnlyWhileTextDisplayIsOff) {
    ElementRef e = Add(document::kKindText, document::kSizeTextBase, 400, 400, 1400, 1000);
    Colours(e, kRot, 0, 0);
    render::DrawElement(e);
    EXPECT_EQ(AtPage(400, 400), kWhite);  // no stand-in for the letters
    document::Display.textDisplay = false;
    render::DrawElement(e);
    EXPECT_EQ(AtPage(400, 400), 4);
    EXPECT_EQ(AtPage(1400, 1000), 4);
    EXPECT_EQ(AtPage(900, 700), 4);  // the diagonals cross
    EXPECT_EQ(AtPage(900, 400), 4);
}

}  // namespace
}  // namespace rendertest
