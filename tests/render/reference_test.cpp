// A reference drawing with every element kind, rendered at several zoom levels and on a two-colour screen.
#include <cstdlib>
#include <string>

#include "platform/png_writer.h"
#include "render/point_handles.h"
#include "render_test_util.h"

namespace rendertest {
namespace {

using document::ElementRef;

// Set MERODA_RENDER_SHOTS to a directory to keep the pictures for a look.
void Shot(const std::string& name) {
    const char* dir = std::getenv("MERODA_RENDER_SHOTS");
    // Without the variable this does nothing, so a normal run writes no files. A picture that
    // can't be written fails the test but lets it run on.
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(platform::WriteScreenPng(std::string(dir) + "/" + name + ".png", error)) << error;
}

// Fixture that builds one drawing and renders it through the damage redraw. A test calls Device
// first, since that starts the screen, then Build once, and after that changes View and calls
// Redraw as often as it needs, because zoom and origin don't touch the elements.
class RenderReferenceDrawing : public RenderTest {
protected:
    // Empty because the tests need different adapters: Device does the start with the adapter and
    // mode they pass.
    void SetUp() override {}

    static void Patterns() {
        // Build picks these entries by number: 7 fills the rounded rectangle, 8 the circle and the
        // right group member, 9 the star and the left group member. Entry 1 isn't set here because
        // SetDrawingAttributes rewrites it.
        document::PatternTable[7] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};  // bricks
        document::PatternTable[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};  // cross-hatch
        document::PatternTable[9] = {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
    }
    static void Line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour, uint8_t width) {
        // The box needs its smaller coordinates first, while the start and end words keep the
        // direction. Line(1000, 4000, 5000, 1000) gets the box (1000, 1000) - (5000, 4000) but
        // starts at its lower left corner; the box alone couldn't tell the two diagonals apart.
        ElementRef e = Add(document::kKindLine, document::kSizeLine, std::min(x1, x2), std::min(y1, y2),
                           std::max(x1, x2), std::max(y1, y2));
        document::SetByte(e, document::kLineColour, colour);
        document::SetByte(e, document::kLineWidth, width);
        document::SetWord(e, document::kStartX, x1);
        document::SetWord(e, document::kStartY, y1);
        document::SetWord(e, document::kEndX, x2);
        document::SetWord(e, document::kEndY, y2);
    }
    static ElementRef Round(uint8_t kind, uint16_t cx, uint16_t cy, uint16_t rx, uint16_t ry, uint16_t start = 0,
                            uint16_t end = 0) {
        const bool arc = kind == document::kKindArc || kind == document::kKindPie;
        // The box is the centre plus and minus the radii, for an arc too, whatever its angles.
        // Centre (3000, 7000) with radii 2000 and 1500 gives (1000, 5500) - (5000, 8500). The
        // words are unsigned, so a radius larger than its centre coordinate would wrap round.
        ElementRef e = Add(kind, arc ? document::kSizeArc : document::kSizeEllipse, static_cast<uint16_t>(cx - rx),
                           static_cast<uint16_t>(cy - ry), static_cast<uint16_t>(cx + rx),
                           static_cast<uint16_t>(cy + ry));
        document::SetWord(e, document::kCentreX, cx);
        document::SetWord(e, document::kCentreY, cy);
        if (arc) {
            document::SetWord(e, document::kStartAngle, start);
            document::SetWord(e, document::kEndAngle, end);
            document::SetWord(e, document::kArcRadiusX, rx);
            document::SetWord(e, document::kArcRadiusY, ry);
        } else {
            document::SetWord(e, document::kEllipseRadiusX, rx);
            document::SetWord(e, document::kEllipseRadiusY, ry);
        }
        return e;
    }
    // 32 x 16 pixels, one plane: a frame with a cross, ink where bits are clear.
    static ElementRef Picture(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
        std::vector<uint8_t> data;
        for (int y = 0; y < 16; ++y)
            for (int b = 0; b < 4; ++b) {
                uint8_t bits = 0xFF;
                for (int k = 0; k < 8; ++k) {
                    int x = 8 * b + k;
                    bool ink = y == 0 || y == 15 || x == 0 || x == 31 || x == 2 * y || x == 31 - 2 * y;
                    // The leftmost pixel of a byte is its top bit: x = 10 is b = 1, k = 2 and
                    // clears 0x20.
                    if (ink) bits = static_cast<uint8_t>(bits & ~(0x80 >> k));
                }
                // A byte of 0xC0 or more would be read as a run code, so it is stored as a run of
                // one behind 0xC1. Row 1 has ink at x = 0, 2, 29 and 31: its bytes 5F FF FF FA
                // become 5F C1 FF C1 FF C1 FA.
                if (bits >= 0xC0) data.push_back(0xC1);
                data.push_back(bits);
            }
        const auto n = static_cast<uint16_t>(data.size());
        // The record's size includes the encoded data, so the encoding has to be finished before
        // the element is added. The data is at most 16 x 4 x 2 = 128 bytes, which fits the 16-bit
        // length.
        ElementRef e = Add(document::kKindImage, document::kSizeImageBase + n, left, top, right, bottom);
        document::SetByte(e, document::kLineColour, kBlau);
        document::SetWord(e, document::kImageRight, 32);
        document::SetWord(e, document::kImageBottom, 16);
        document::SetWord(e, document::kBytesPerLine, 4);
        document::SetWord(e, document::kDataLength, n);
        document::SetByte(e, document::kPlaneCount, 1);
        for (uint16_t i = 0; i < n; ++i) document::SetByte(e, document::kImageData + i, data[i]);
        return e;
    }

    // Every kind once, on a background rectangle of another layer.
    static void Build() {
        Patterns();
        Rect(12000, 9000, 20500, 18000, kSchwarz, 7, 1, 2);  // light grey, layer 2, under the rest
        Line(1000, 1000, 5000, 4000, kRot, 2);
        Line(1000, 4000, 5000, 1000, kSchwarz, 0);
        ElementRef r = Rect(7000, 1000, 11000, 4000, kSchwarz, kBlau, 1);
        document::SetByte(r, document::kShadow, 1);
        ElementRef rr = Add(document::kKindRoundedRectangle, document::kSizeRectangle, 13000, 1000, 19000, 4000);
        Colours(rr, kSchwarz, kGruen, 7);
        document::SetByte(rr, document::kLineStyle, 3);
        ElementRef el = Round(document::kKindEllipse, 3000, 7000, 2000, 1500);
        Colours(el, kSchwarz, kGelb, 1, 1);
        ElementRef ci = Round(document::kKindCircle, 9000, 7000, 1500, 1500);
        Colours(ci, kRot, kRot, 8);
        ElementRef arc = Round(document::kKindArc, 15000, 7000, 2000, 1500, 30, 300);
        Colours(arc, kSchwarz, 0, 0);
        document::SetByte(arc, document::kLineStyle, 1);
        ElementRef pie = Round(document::kKindPie, 3000, 12000, 2000, 2000, 45, 315);
        Colours(pie, kSchwarz, 10, 1, 1);
        // The five tips are visited two apart, so the edges cross inside the star; the first point
        // comes again at the end to close it.
        ElementRef poly = Polygon(
            {{9000, 10000}, {11000, 13500}, {7000, 11200}, {11000, 11200}, {7000, 13500}, {9000, 10000}});
        Colours(poly, kSchwarz, 5, 9);
        document::SetFlag(poly, document::kPointsShownBit, true);
        ElementRef bez = Add(document::kKindBezier, document::kSizeBezier, 13000, 9500, 19000, 14000);
        const uint16_t bp[6][2] = {{13000, 14000}, {14000, 9500},  {16000, 9500},
                                   {17000, 12000}, {19000, 14000}, {19000, 10000}};
        // With 2 for an anchor and 1 for a control point, points 1 to 4 form a cubic segment and
        // points 4 to 6 a quadratic one, sharing the anchor (17000, 12000).
        const uint8_t bt[6] = {2, 1, 1, 2, 1, 2};
        document::SetWord(bez, document::kPointCount, 6);
        for (unsigned i = 1; i <= 6; ++i) {
            document::SetWord(bez, document::PointOffset(i), bp[i - 1][0]);
            document::SetWord(bez, document::PointOffset(i) + 2, bp[i - 1][1]);
            // Points are numbered from 1 but the type bytes from 0, hence i - 1 here.
            document::SetByte(bez, document::kPointTypes + i - 1, bt[i - 1]);
        }
        Colours(bez, kBlau, kGelb, 1, 1);
        document::SetByte(bez, document::kLineWidth, 1);
        document::SetFlag(bez, document::kSelectedBit, true);
        Picture(1000, 15000, 5000, 17000);
        ElementRef text = Add(document::kKindText, document::kSizeTextBase, 7000, 15000, 11000, 16000);
        Colours(text, kSchwarz, 0, 0);
        ElementRef g1 = Rect(13000, 15000, 15500, 17000, kSchwarz, kRot, 9);
        ElementRef g2 = Rect(16500, 15000, 19000, 17000, kSchwarz, kBlau, 8);
        ElementRef g = Add(document::kKindGroup, document::kSizeGroup, 13000, 15000, 19000, 17000);
        ElementRef previous = document::ChildAnchor(g);
        for (ElementRef m : {g1, g2}) {
            // The members were added as ordinary elements, so they leave that chain while their
            // old links still hold, and are then hung one behind the other below the group's child
            // anchor.
            document::UnlinkElement(m);
            document::SetLink(m, document::kNext, document::kNull);
            document::SetLink(m, document::kPrev, previous);
            document::SetLink(previous, document::kNext, m);
            previous = m;
        }
        document::SetChildCount(g, 2);
        document::SetFlag(g, document::kSelectedBit, true);
        std::string why;
        ASSERT_TRUE(document::CheckDrawing(&why)) << why;
    }

    // The window on a grey desktop, repainted through the damage redraw.
    static void Redraw() {
        // Painting the whole screen first gives repeated redraws the same start; otherwise XOR
        // marks and pixels outside the window could carry over from the picture before.
        Paint(7);
        const document::WindowRect& w = document::View.DrawingWindow;
        render::DamageRect = {w.left, w.top, w.right, w.bottom};
        render::RedrawDamage();
    }

    static void Device(int adapter, int mode) {
        Start(adapter, mode);
        document::SetZoomForDriver(adapter);
        int xAspect = 0, yAspect = 0;
        platform::GetAspectRatio(xAspect, yAspect);
        // The cast comes before the division, which would otherwise drop the fraction of the
        // ratio.
        document::View.AspectRatio = platform::ToReal6(static_cast<double>(yAspect) / xAspect);
        document::Display.textDisplay = false;
    }
};

TEST_F(RenderReferenceDrawing, EveryKindLeavesInkInItsBoxAtEveryZoom) {
    Device(platform::kAdapterVga, 2);
    Build();
    struct View {
        uint8_t zoom;
        document::ScrollOriginRecord origin;
        const char* name;
    };
    // at 5 % close-ups: the shadowed rectangle's corner, a rounded corner, the star's handles
    const View views[] = {{1, {0, 0}, "zoom1"},
                          {3, {0, 0}, "zoom3"},
                          {6, {10000, 2600}, "zoom6-shadow"},
                          {6, {12600, 3000}, "zoom6-corner"},
                          {6, {8000, 10000}, "zoom6-star"}};
    for (const View& v : views) {
        document::View.ZoomLevel = v.zoom;
        document::View.ScrollOrigin = v.origin;
        Redraw();
        Shot(std::string("reference-") + v.name);
        // the marks and handles are XOR: a second redraw gives the same picture
        const std::vector<uint8_t> first = Snapshot();
        Redraw();
        EXPECT_EQ(Snapshot(), first) << v.name;
    }
    // The loop ended on a close-up that shows a small part of the page, so the count below goes
    // back to zoom 3 at the page's origin.
    document::View.ZoomLevel = 3;
    document::View.ScrollOrigin = {};
    Redraw();
    // Any pixel that isn't white counts as ink, whichever element drew it. Both box edges are
    // included, so a box that shrinks to a single pixel is still looked at.
    document::ForEachElement(16, [](ElementRef e) {
        int ink = 0;
        for (int y = ScreenY(document::Word(e, document::kBoxTop));
             y <= ScreenY(document::Word(e, document::kBoxBottom)); ++y)
            for (int x = ScreenX(document::Word(e, document::kBoxLeft));
                 x <= ScreenX(document::Word(e, document::kBoxRight)); ++x)
                ink += At(x, y) != kWhite;
        EXPECT_GT(ink, 0) << "kind " << int{document::Kind(e)};
    });
}

TEST_F(RenderReferenceDrawing, OnATwoColourScreen) {
    Device(platform::kAdapterCga, 4);
    Build();
    for (uint8_t zoom : {uint8_t{1}, uint8_t{3}}) {
        document::View.ZoomLevel = zoom;
        Redraw();
        Shot("reference-cga-zoom" + std::to_string(zoom));
        const std::vector<uint8_t> first = Snapshot();
        Redraw();
        // The cast prints the zoom as a number; a uint8_t would come out as a character.
        EXPECT_EQ(Snapshot(), first) << "zoom " << int{zoom};
    }
}

}  // namespace
}  // namespace rendertest
