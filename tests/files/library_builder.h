// The bundled symbol libraries and the test card: every symbol drawn from lines, boxes, circles and polylines, and the card drawn and converted to one-bit PCX.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/drawing.h"
#include "fixture_builder.h"
#include "files/pixel_convert.h"
#include "platform/font8x8.h"

// Header-only, as the other builders of the test build. Sizes are page
// units (1/100 mm): furniture at 1:50 (1 m is 2000 units), circuit symbols
// on a 1 mm grid, flow-chart boxes 40 x 20 mm. Each symbol is one group, so
// that it moves and scales as one element once placed.
namespace library {

using document::ElementRef;
using fixture::Attributes;
using fixture::Point;

// Draws each symbol from a name and a function in a table: the function adds elements to the
// document's current layer through Parts, and Parts::Close makes them one group. The caller starts
// an empty drawing first, then builds, closes and stores, one symbol at a time. The test card
// takes another path: CardCanvas holds RGBA pixels, TestCardPcx paints them layer over layer and
// hands them to the converter. Both results are compared byte for byte with committed files, so a
// changed coordinate, grey value or table order means writing those files anew.
constexpr uint16_t kOrigin = 1000;  // every symbol is drawn from here, clear of page unit 0

// The parts of one symbol, all on the current layer; Close groups them.
struct Parts {
    // Filled in drawing order and not emptied by Close, so each symbol needs a fresh Parts; a
    // reused one would group the earlier symbol's elements again.
    std::vector<ElementRef> elements;

    // Offsets may be negative down to -kOrigin: the door's wall at x = -120 lands on 880, the
    // light arrows at y = -500 on 500. Anything lower would wrap in the unsigned cast to the far
    // end of the page.
    static Point P(int x, int y) { return {static_cast<uint16_t>(kOrigin + x), static_cast<uint16_t>(kOrigin + y)}; }
    static Attributes Thin(uint8_t style = 0) { return Attributes{0, style, 0}; }
    static Attributes Solid() { return Attributes{0, 0, 0, {0, 0, 255, 0}, 0, 1, 0}; }
    // The pattern goes into the same field that Solid sets to 1, so Hatched(1) and Solid give
    // equal attributes.
    static Attributes Hatched(uint8_t pattern) { return Attributes{0, 0, 0, {0, 0, 255, 0}, 0, pattern, 0}; }

    void Line(int x1, int y1, int x2, int y2, uint8_t style = 0) {
        elements.push_back(fixture::AddLine(P(x1, y1), P(x2, y2), Thin(style)));
    }
    // Takes two opposite corners, not a width and height: Box(500, 0, 1500, 400) is 1000 wide. The
    // offsets go through P first, so both corners move by kOrigin.
    void Box(int l, int t, int r, int b, Attributes a = Thin(), uint8_t kind = document::kKindRectangle) {
        elements.push_back(fixture::AddRectangle(kind, {P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y}, a));
    }
    void RoundBox(int l, int t, int r, int b, Attributes a = Thin()) {
        Box(l, t, r, b, a, document::kKindRoundedRectangle);
    }
    void Circle(int cx, int cy, int r, Attributes a = Thin()) {
        elements.push_back(fixture::AddEllipse(document::kKindCircle, P(cx, cy), static_cast<uint16_t>(r),
                                               static_cast<uint16_t>(r), a));
    }
    void Ellipse(int cx, int cy, int rx, int ry, Attributes a = Thin()) {
        elements.push_back(fixture::AddEllipse(document::kKindEllipse, P(cx, cy), static_cast<uint16_t>(rx),
                                               static_cast<uint16_t>(ry), a));
    }
    // An open or closed polyline through the points (closed: the first again at the end).
    void Poly(std::initializer_list<std::array<int, 2>> points, Attributes a = Thin()) {
        // The points are passed on as given, and nothing closes the outline here; a filled or
        // closed shape must repeat its first point, as the rhombus does with (2000, 0).
        std::vector<Point> p;
        for (const auto& q : points) p.push_back(P(q[0], q[1]));
        elements.push_back(fixture::AddPolygon(p, a));
    }
    // A swing arc as a polyline: the part of the circle about (cx, cy) of
    // radius r from angle a0 to a1 (degrees, counter-clockwise, page y down).
    void Swing(int cx, int cy, int r, int a0, int a1, uint8_t style = 0) {
        constexpr int kSteps = 12;
        std::vector<Point> p;
        // The end is included, so twelve steps give 13 points and the arc meets both a0 and a1
        // exactly.
        for (int i = 0; i <= kSteps; ++i) {
            // The product is taken in whole degrees and divided as a double, so fractions survive:
            // from 0 to 90 the steps are 7.5 degrees.
            const double a = (a0 + (a1 - a0) * i / static_cast<double>(kSteps)) * 3.14159265358979 / 180.0;
            // The sine is subtracted because y grows downwards. With centre (0, 1800), radius 1800
            // and 30 degrees the point is (1559, 900), above the centre.
            p.push_back(P(cx + static_cast<int>(std::lround(r * std::cos(a))),
                          cy - static_cast<int>(std::lround(r * std::sin(a)))));
        }
        elements.push_back(fixture::AddPolygon(p, Thin(style)));
    }
    // An arrow head: a filled triangle with its point at (x, y) looking along (dx, dy) (one of the axes).
    void Head(int x, int y, int dx, int dy, int length = 400, int half = 200) {
        // The middle of the base, length units behind the tip. Head(3000, 200, 1, 0) puts it at
        // (2600, 200).
        const int bx = x - dx * length, by = y - dy * length;
        // Swapping dx and dy turns the half width across the axis: that same head gets base
        // corners (2600, 400) and (2600, 0). This holds for axis directions; with (1, 1) both
        // corners would fall on the diagonal through the tip and the triangle would have no area.
        Poly({{x, y}, {bx + dy * half, by + dx * half}, {bx - dy * half, by - dx * half}, {x, y}}, Solid());
    }
    // Call it once, after the last part is drawn; elements added later stay outside the group.
    void Close() { fixture::Group(elements); }
};

using BuildSymbol = void (*)(Parts&);
// The build member is a plain function pointer, so a table row can use a lambda as long as it
// captures nothing; sizes such as a door's width are therefore written inside the lambda.
struct SymbolDef {
    const char* name;  // UTF-8, at most 25 characters in code page 437
    BuildSymbol build;
};

// ---- furniture and fittings for floor plans (1:50) ------------------------------------------------

inline void Door(Parts& s, int width, bool left) {
    // the wall opening below, the leaf standing open, its swing, the sill dotted
    const int hinge = left ? 0 : width;
    // The leaf is as long as the opening is wide and runs from its free end at y = 0 down to the
    // hinge on the wall line at y = width.
    s.Line(hinge, 0, hinge, width);
    // The arc joins the leaf's free end to the opposite side of the opening. For a left door of
    // 1800 it runs from (1800, 1800) to (0, 0), for a right one from (1800, 0) to (0, 1800).
    s.Swing(hinge, width, width, left ? 0 : 90, left ? 90 : 180, 1);
    s.Line(0, width, width, width, 1);
    // Stubs of the wall on both sides of the opening, 480 deep like the window frame, so doors and
    // windows fit the same wall.
    s.Box(-120, width, 0, width + 480);
    s.Box(width, width, width + 120, width + 480);
}
inline void Window(Parts& s, int width) {
    s.Box(0, 0, width, 480);
    // The two pane lines lie 40 to either side of the frame's middle at 240, and the short upright
    // between them marks the middle of the width.
    s.Line(0, 200, width, 200);
    s.Line(0, 280, width, 280);
    s.Line(width / 2, 200, width / 2, 280);
}

// clang-format off
constexpr auto kFurniture = std::to_array<SymbolDef>({
    {"Tür 90 links", [](Parts& s) { Door(s, 1800, true); }},
    {"Tür 90 rechts", [](Parts& s) { Door(s, 1800, false); }},
    {"Tür 76 links", [](Parts& s) { Door(s, 1520, true); }},
    {"Doppeltür 160", [](Parts& s) {
         s.Line(0, 0, 0, 1600), s.Line(3200, 0, 3200, 1600);
         // Each leaf covers half of the 3200 opening, so the two arcs meet at (1600, 1600) on the
         // sill.
         s.Swing(0, 1600, 1600, 0, 90, 1), s.Swing(3200, 1600, 1600, 90, 180, 1);
         s.Line(0, 1600, 3200, 1600, 1);
     }},
    {"Fenster 100", [](Parts& s) { Window(s, 2000); }},
    {"Fenster 150", [](Parts& s) { Window(s, 3000); }},
    {"Bett 90 x 200", [](Parts& s) {
         // At 1:50 a centimetre is 20 units, so 90 x 200 cm becomes 1800 x 4000; the other sizes
         // in the names convert the same way.
         s.Box(0, 0, 1800, 4000);
         s.RoundBox(200, 150, 1600, 800);
         s.Line(0, 1200, 1800, 1200);
         s.Line(0, 1200, 600, 1600);
     }},
    {"Doppelbett 180 x 200", [](Parts& s) {
         s.Box(0, 0, 3600, 4000);
         s.RoundBox(200, 150, 1700, 800), s.RoundBox(1900, 150, 3400, 800);
         s.Line(0, 1200, 3600, 1200);
         s.Line(1800, 1200, 1800, 4000, 1);
     }},
    {"Tisch 80 x 120", [](Parts& s) { s.Box(0, 0, 2400, 1600, Parts::Hatched(0)); }},
    {"Tisch rund 100", [](Parts& s) { s.Circle(1000, 1000, 1000); }},
    {"Stuhl", [](Parts& s) {
         s.Box(0, 200, 900, 1000);
         s.Box(0, 0, 900, 200, Parts::Hatched(3));
     }},
    {"Sessel", [](Parts& s) {
         s.RoundBox(0, 0, 1800, 1700);
         s.Box(300, 350, 1500, 1500);
         s.Line(300, 350, 1500, 350);
     }},
    {"Sofa 3-sitzig", [](Parts& s) {
         s.RoundBox(0, 0, 4400, 1800);
         s.Box(400, 400, 4000, 1800);
         // Splits the seat from 400 to 4000 into three places of 1200.
         s.Line(1600, 400, 1600, 1800), s.Line(2800, 400, 2800, 1800);
     }},
    {"Badewanne 170 x 75", [](Parts& s) {
         s.Box(0, 0, 3400, 1500);
         s.RoundBox(150, 150, 3250, 1350);
         s.Circle(500, 750, 100);
     }},
    {"Dusche 90 x 90", [](Parts& s) {
         s.Box(0, 0, 1800, 1800);
         s.Line(0, 0, 1800, 1800), s.Line(1800, 0, 0, 1800);
         s.Circle(900, 900, 120);
     }},
    {"WC", [](Parts& s) {
         s.Box(0, 0, 800, 360);
         s.Ellipse(400, 860, 360, 500);
         s.Ellipse(400, 900, 240, 360);
     }},
    {"Waschbecken", [](Parts& s) {
         s.Box(0, 0, 1200, 900);
         s.Ellipse(600, 500, 450, 320);
         s.Circle(600, 120, 60);
     }},
    {"Küchenzeile 240", [](Parts& s) {
         s.Box(0, 0, 4800, 1200);
         s.Line(1200, 0, 1200, 1200), s.Line(3000, 0, 3000, 1200);
         s.RoundBox(1350, 200, 2050, 1000), s.RoundBox(2150, 200, 2850, 1000);
         s.Circle(3450, 350, 220), s.Circle(4350, 350, 220);
         s.Circle(3450, 850, 180), s.Circle(4350, 850, 180);
     }},
    {"Herd 60", [](Parts& s) {
         s.Box(0, 0, 1200, 1200);
         s.Circle(300, 300, 200), s.Circle(900, 300, 200);
         s.Circle(300, 900, 160), s.Circle(900, 900, 160);
     }},
    {"Kühlschrank 60", [](Parts& s) {
         s.Box(0, 0, 1200, 1200);
         s.Line(0, 1050, 1200, 1050);
         s.Line(0, 0, 1200, 1050, 1);
     }},
});
// clang-format on
static_assert(kFurniture.size() == 20);

// ---- electrical symbols (1 mm grid) ---------------------------------------------------------------------

inline void Leads(Parts& s, int from, int to, int length, int y = 400) {
    // Two wires at height y, leaving the gap between from and to for the symbol's body. The
    // default y of 400 is the middle of a body 800 high; other heights must pass their own.
    s.Line(0, y, from, y);
    s.Line(to, y, length, y);
}
inline void Diode(Parts& s) {
    Leads(s, 700, 1300, 2000);
    s.Poly({{700, 0}, {1300, 400}, {700, 800}, {700, 0}}, Parts::Solid());
    s.Line(1300, 0, 1300, 800);
}
inline void Transistor(Parts& s, bool npn) {
    s.Circle(1000, 1000, 800);
    s.Line(0, 1000, 600, 1000);
    s.Box(600, 500, 700, 1500, Parts::Solid());
    // The upper and lower leads leave the bar at 250 above and below the centre line, then turn
    // upright at x = 1300 to end at y = 0 and y = 2000.
    s.Line(700, 750, 1300, 300), s.Line(1300, 300, 1300, 0);
    s.Line(700, 1250, 1300, 1700), s.Line(1300, 1700, 1300, 2000);
    // The arrow lies on the slanted lower lead, which Head can't follow, so its corners are
    // written out. For NPN the tip is at the outer end (1300, 1700), for PNP at the bar (700,
    // 1250); one triangle is the other turned half round about the lead's middle (1000, 1475).
    if (npn)
        s.Poly({{1300, 1700}, {1000, 1680}, {1180, 1440}, {1300, 1700}}, Parts::Solid());
    else
        s.Poly({{700, 1250}, {1000, 1270}, {820, 1510}, {700, 1250}}, Parts::Solid());
}

// clang-format off
constexpr auto kElectrical = std::to_array<SymbolDef>({
    {"Widerstand", [](Parts& s) {
         Leads(s, 500, 1500, 2000, 200);
         s.Box(500, 0, 1500, 400);
     }},
    {"Kondensator", [](Parts& s) {
         Leads(s, 900, 1100, 2000);
         s.Line(900, 0, 900, 800), s.Line(1100, 0, 1100, 800);
     }},
    {"Elko", [](Parts& s) {
         Leads(s, 900, 1100, 2000);
         s.Line(900, 0, 900, 800);
         s.Box(1100, 0, 1200, 800, Parts::Solid());
         // A plus sign centred on (650, 100), beside the thin plate and clear of the lead at y =
         // 400.
         s.Line(550, 100, 750, 100), s.Line(650, 0, 650, 200);
     }},
    {"Diode", [](Parts& s) { Diode(s); }},
    {"Leuchtdiode", [](Parts& s) {
         Diode(s);
         // The shaft rises diagonally but the head looks along x, since Head takes axis
         // directions; both end at the same point.
         s.Line(1100, -100, 1500, -500), s.Head(1500, -500, 1, 0, 200, 100);
         s.Line(1400, 0, 1800, -400), s.Head(1800, -400, 1, 0, 200, 100);
     }},
    {"Lampe", [](Parts& s) {
         Leads(s, 600, 1400, 2000);
         s.Circle(1000, 400, 400);
         // The cross ends on the circle: 400 times the sine of 45 degrees is 283, which gives 1000
         // - 283 = 717 and 400 - 283 = 117.
         s.Line(717, 117, 1283, 683), s.Line(1283, 117, 717, 683);
     }},
    {"Schalter", [](Parts& s) {
         Leads(s, 600, 1400, 2000, 500);
         // The arm starts at the end of the left lead and stops at x = 1350, well above the right
         // lead, so the contact reads as open.
         s.Line(600, 500, 1350, 0);
         s.Circle(600, 500, 50, Parts::Solid());
     }},
    {"Taster", [](Parts& s) {
         Leads(s, 600, 1400, 2000, 600);
         // The bridge overlaps both lead ends by 100 but lies 300 above them, so the contact is
         // drawn open.
         s.Line(500, 300, 1500, 300);
         s.Line(1000, 300, 1000, 0, 3);
         s.Line(800, 0, 1200, 0);
     }},
    {"Batterie", [](Parts& s) {
         Leads(s, 900, 1100, 2000, 500);
         s.Line(900, 0, 900, 1000);
         s.Box(1100, 250, 1200, 750, Parts::Solid());
         s.Line(500, 100, 700, 100), s.Line(600, 0, 600, 200);
     }},
    {"Masse", [](Parts& s) {
         s.Line(500, 0, 500, 500);
         // Bars of 1000, 600 and 200, 200 apart and centred on the lead at x = 500.
         s.Line(0, 500, 1000, 500), s.Line(200, 700, 800, 700), s.Line(400, 900, 600, 900);
     }},
    {"Transistor NPN", [](Parts& s) { Transistor(s, true); }},
    {"Transistor PNP", [](Parts& s) { Transistor(s, false); }},
    {"Spule", [](Parts& s) {
         Leads(s, 500, 1500, 2000, 200);
         s.Box(500, 0, 1500, 400, Parts::Solid());
     }},
    {"Sicherung", [](Parts& s) {
         // One line through the whole box, where the resistor's leads stop at the box edges.
         s.Line(0, 200, 2000, 200);
         s.Box(500, 0, 1500, 400);
     }},
});
// clang-format on
static_assert(kElectrical.size() == 14);

// ---- flow-chart symbols ----------------------------------------------------------------------------------

// clang-format off
constexpr auto kFlowChart = std::to_array<SymbolDef>({
    {"Start/Ende", [](Parts& s) { s.RoundBox(0, 0, 4000, 2000); }},
    {"Verarbeitung", [](Parts& s) { s.Box(0, 0, 4000, 2000); }},
    {"Verzweigung", [](Parts& s) { s.Poly({{2000, 0}, {4000, 1000}, {2000, 2000}, {0, 1000}, {2000, 0}}); }},
    {"Ein-/Ausgabe", [](Parts& s) { s.Poly({{800, 0}, {4000, 0}, {3200, 2000}, {0, 2000}, {800, 0}}); }},
    {"Unterprogramm", [](Parts& s) {
         s.Box(0, 0, 4000, 2000);
         s.Line(400, 0, 400, 2000), s.Line(3600, 0, 3600, 2000);
     }},
    {"Dokument", [](Parts& s) {
         // The wavy lower edge is made of straight pieces, swinging 200 above and below y = 1700
         // between the two sides.
         s.Poly({{0, 0}, {4000, 0}, {4000, 1700}, {3000, 1500}, {2000, 1700}, {1000, 1900}, {0, 1700}, {0, 0}});
     }},
    {"Verbinder", [](Parts& s) { s.Circle(500, 500, 500); }},
    {"Pfeil rechts", [](Parts& s) { s.Line(0, 200, 3000, 200), s.Head(3000, 200, 1, 0); }},
    {"Pfeil links", [](Parts& s) { s.Line(0, 200, 3000, 200), s.Head(0, 200, -1, 0); }},
    {"Pfeil unten", [](Parts& s) { s.Line(200, 0, 200, 3000), s.Head(200, 3000, 0, 1); }},
    {"Pfeil oben", [](Parts& s) { s.Line(200, 0, 200, 3000), s.Head(200, 0, 0, -1); }},
});
// clang-format on
static_assert(kFlowChart.size() == 11);

// The span views a table with static storage, so copies of a Library stay valid. Table order is
// the order in which the symbols are stored.
struct Library {
    const char* file;  // in the home
    std::span<const SymbolDef> symbols;
};
inline const std::array<Library, 3> kLibraries{{
    {"MOEBEL.SYM", kFurniture},
    {"ELEKTRO.SYM", kElectrical},
    {"ABLAUF.SYM", kFlowChart},
}};

// ---- the test card ---------------------------------------------------------------------------------------

constexpr int kCardWidth = 480, kCardHeight = 320;

struct CardCanvas {
    // Starts white and opaque; Put leaves the fourth byte alone, so it stays 255. The parentheses
    // matter: braces would make a vector of two elements.
    std::vector<uint8_t> rgba = std::vector<uint8_t>(std::size_t{kCardWidth} * kCardHeight * 4, 255);
    void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        // Pixels outside the card are dropped, so shapes may overhang the edge without writing
        // past the buffer.
        if (x < 0 || y < 0 || x >= kCardWidth || y >= kCardHeight) return;
        uint8_t* p = &rgba[(std::size_t(y) * kCardWidth + std::size_t(x)) * 4];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void Grey(int x, int y, uint8_t v) { Put(x, y, v, v, v); }
    // The right and lower bounds are excluded, so boxes that share a bound touch without
    // overlapping.
    void Box(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, r, g, b);
    }
    // Text in the device's 8x8 font, each dot scale x scale pixels.
    void Text(int x0, int y0, std::string_view text, int scale) {
        // Dots that are not set leave the background as it is, and nothing wraps. A character
        // takes 8 * scale pixels, so "MERODA" at scale 5 is 240 wide. The cast keeps characters
        // above 127 from becoming negative indexes.
        for (std::size_t i = 0; i < text.size(); ++i)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (platform::kDeviceFont8x8[static_cast<uint8_t>(text[i])][r] & (0x80 >> c))
                        Box(x0 + (int(i) * 8 + c) * scale, y0 + r * scale, x0 + (int(i) * 8 + c + 1) * scale,
                            y0 + (r + 1) * scale, 0, 0, 0);
    }
};

// The test card as the one-bit PCX the program's own converter makes of
// it: a frame, the name, a grey wedge, colour bars, rings, a shaded ball,
// a chequer board and a fan of lines (line art that stays exact, greys and
// colours that are dithered), 480 x 320 pixels.
inline std::string TestCardPcx() {
    CardCanvas card;
    // Black over everything, then white inset by 6, leaves a frame 6 pixels wide; it must come
    // before the other shapes, which it would cover.
    card.Box(0, 0, kCardWidth, kCardHeight, 0, 0, 0);
    card.Box(6, 6, kCardWidth - 6, kCardHeight - 6, 255, 255, 255);
    card.Text(24, 20, "MERODA", 5);
    card.Text(24, 66, "TESTBILD", 2);
    for (int step = 0; step < 16; ++step) {
        // Sixteen steps of 17 run from 0 to exactly 255.
        const auto grey = static_cast<uint8_t>(step * 17);
        card.Box(24 + step * 27, 100, 24 + (step + 1) * 27, 148, 0, 0, 0);
        // One pixel smaller on each side than the black cell beneath, which leaves an outline that
        // keeps the white step visible on the white card.
        card.Box(25 + step * 27, 101, 23 + (step + 1) * 27, 147, grey, grey, grey);
    }
    constexpr auto kBars = std::to_array<std::array<uint8_t, 3>>({{255, 255, 255},
                                                                  {255, 255, 0},
                                                                  {0, 255, 255},
                                                                  {0, 255, 0},
                                                                  {255, 0, 255},
                                                                  {255, 0, 0},
                                                                  {0, 0, 255},
                                                                  {0, 0, 0}});
    static_assert(kBars.size() == 8, "white, yellow, cyan, green, magenta, red, blue, black");
    // Eight bars of 54 span 432 pixels, from 24 to 456, the same as the sixteen wedge cells of 27.
    for (int bar = 0; bar < 8; ++bar)
        card.Box(24 + bar * 54, 156, 24 + (bar + 1) * 54, 196, kBars[bar][0], kBars[bar][1], kBars[bar][2]);
    for (int y = 0; y < kCardHeight; ++y)
        for (int x = 0; x < kCardWidth; ++x) {
            const double rings = std::hypot(x - 390.0, y - 52.0), ball = std::hypot(x - 90.0, y - 256.0);
            // Bands 5 pixels wide, black at the centre: distance 12 gives 12 / 5 = 2, even and
            // black; 37 gives 7, odd and white.
            if (rings < 40) card.Grey(x, y, int(rings) / 5 % 2 ? 255 : 0);
            if (ball < 48) {
                // The light falls from a point 16 left of and 16 above the ball's centre, where
                // the value is 255. The centre, 22.6 away, gets 183, and the far rim about 30.
                const double light = std::hypot(x - 74.0, y - 240.0) / 80.0;
                card.Grey(x, y, uint8_t(std::lround(255 * std::max(0.0, 1.0 - light))));
            }
            // Twelve by eight cells of 10 x 11 pixels, white at the top left.
            if (x >= 170 && x < 290 && y >= 212 && y < 300)
                card.Grey(x, y, ((x - 170) / 10 + (y - 212) / 11) % 2 ? 0 : 255);
        }
    for (int ray = 0; ray <= 12; ++ray)
        for (int t = 0; t < 120; ++t) {
            // Thirteen rays, 7.5 degrees apart, from level to upright.
            const double a = ray * 3.14159265358979 / 24;
            // Steps of at most one pixel along either axis leave no gaps in a ray. The factor 0.72
            // ends the upright one at row 213; at full height it would reach row 180 and cut into
            // the colour bars, which end at 196.
            card.Grey(int(std::lround(320 + t * std::cos(a))), int(std::lround(299 - t * std::sin(a) * 0.72)), 0);
        }
    // The converter gets a bare pointer, so the width and height passed must be those the buffer
    // was made with.
    const std::vector<uint8_t> pcx = files::ConvertToOneBitPcx(card.rgba.data(), kCardWidth, kCardHeight);
    return std::string(pcx.begin(), pcx.end());
}

}  // namespace library
