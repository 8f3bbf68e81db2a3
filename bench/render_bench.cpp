// The stress drawing rendered into the VGA drawing window at zoom level 1, by our renderer and by cairo.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "bench_support.h"
#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/geometry.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "stress_drawing.h"
#include "ui/screen.h"

namespace bench {
namespace {

using namespace document;

// Measures a full redraw of the stress drawing, by the program's renderer and by cairo. Our side
// renders the page area that the drawing window shows. For cairo, the visible elements are
// translated once, before timing, into a flat list of fills and strokes with absolute paths; the
// timed loop replays that list, so reading elements and converting coordinates is not part of
// cairo's figure. The translation also tracks line attributes from element to element, because a
// shadow is outlined with what the element before it left in force. Each side finally draws one
// pass on a cleared picture and keeps it for comparison.
constexpr double kPi = 3.14159265358979323846;

// ---- the screen and the drawing, as the program's start-up leaves them ------------------------

struct PageArea {
    // Page coordinates, not pixels; render::Intersects and RenderLayers take them in this order.
    uint16_t x1, y1, x2, y2;
};
// The page rectangle the drawing window shows, as a full redraw asks for it.
PageArea WindowArea() {
    // Reads the global view, so it gives the right area only after PrepareStress has set up the
    // drawing and the screen.
    const WindowRect& w = View.DrawingWindow;
    return {ScreenToPageX(w.left), ScreenToPageY(w.top), ScreenToPageX(w.right), ScreenToPageY(w.bottom)};
}

// Both benchmarks begin with this, so neither depends on which of them ran first.
void PrepareStress() {
    BuildStressDrawing(kStressSeed, kStressElements, kStressHeap);  // the engine's start puts the view at its defaults
    StartProgramScreen();
}

void RenderStressOurs(benchmark::State& state) {
    PrepareStress();
    const PageArea a = WindowArea();
    // Nothing is cleared between passes: each one paints over the picture of the last.
    for (auto _ : state) render::RenderLayers(a.x1, a.y1, a.x2, a.y2);
    benchmark::DoNotOptimize(OurChecksum());
    // the picture checked against cairo's: one pass from the device's start state
    platform::ClearDevice();
    // The timed passes leave the last element's line attributes on the device. Colour 15, style 0
    // and width 1 are the values InForce starts with, so the first shadow's outline comes out the
    // same on both sides.
    platform::SetColor(15);
    platform::SetLineStyle(0, 0xFFFF, 1);
    render::RenderLayers(a.x1, a.y1, a.x2, a.y2);
    KeepResult("BM_RenderStress_Ours", OurPicture());
    KeepOurShot("RenderStress");
    state.counters["elements"] = kStressElements;
}

// ---- the same geometry for cairo ----------------------------------------------------------------

// One fill or stroke: a path in screen pixels (absolute) and what paints it.
struct CairoOp {
    // The op owns its path, which RenderStressCairo destroys at the end. The pattern is only
    // borrowed from the scene's map, since several ops can share one. Width and style matter to
    // strokes alone.
    cairo_path_t* path = nullptr;
    bool fill = false;
    int colour = 0;                      // solid source, when pattern is null
    cairo_pattern_t* pattern = nullptr;  // an 8x8 fill pattern
    double width = 1;
    int style = 0;  // line style 0..3
};

// The map holds each fill pattern once, however many elements use it, and is the place they are
// destroyed from.
struct CairoScene {
    std::vector<CairoOp> ops;
    std::map<std::pair<std::array<uint8_t, 8>, int>, cairo_pattern_t*> patterns;  // by bytes and colour
};

// Moves a pixel number to the pixel's middle, because whole numbers are pixel edges in cairo.
double C(int v) { return v + 0.5; }
int Px(uint16_t x) { return PageToScreenX(x); }
int Py(uint16_t y) { return PageToScreenY(y); }
int LineColourOf(ElementRef e) {
    // Keeps the low four bits and adds 16 before resolving: a stored 0x23 becomes 3, then 19.
    return ui::ResolveColour(static_cast<uint8_t>((Byte(e, kLineColour) & 15) + 16)).line;
}
// Any stored width above 0 is drawn 3 pixels wide, and 0 is drawn 1 wide.
double WidthOf(ElementRef e) { return Byte(e, kLineWidth) > 0 ? 3 : 1; }
// The offset is a page distance, so it is divided by the zoom factor to get pixels; the cast drops
// the fraction.
int ShadowDx() { return static_cast<int>(render::kShadowOffset / HorizontalFactor()); }
int ShadowDy() { return render::kShadowOffset / VerticalFactor(); }

// The line colour, width and style in force on our device: a shadow's
// outline is drawn with them, before the element sets its own (the device
// outlines every filled shape), so the scene carries them along.
struct InForce {
    int colour = 15;  // the device's colour after its start
    double width = 1;
    int style = 0;
};

// Elements must be passed in drawing order, since inForce carries over from one to the next. The
// context serves only to build paths here; nothing is painted.
struct Builder {
    cairo_t* cr;
    CairoScene& scene;
    InForce inForce;

    // Takes whatever path the caller has just built, stores a copy and empties the context. A
    // shape that is both filled and stroked therefore has to build its path twice.
    void Emit(bool fill, int colour, cairo_pattern_t* pattern, double width, int style) {
        CairoOp op;
        op.path = cairo_copy_path(cr);
        op.fill = fill, op.colour = colour, op.pattern = pattern, op.width = width, op.style = style;
        scene.ops.push_back(op);
        cairo_new_path(cr);
    }
    // Returns null when a plain colour will do and sets colour in every case. A pattern with all
    // bits set is solid in the chosen colour, one with no bits set is solid in colour 0, and only
    // a mixed one needs an 8x8 source.
    cairo_pattern_t* FillSource(ElementRef e, int& colour) {
        render::RewriteSolidPatterns(Byte(e, kFillColour));
        render::FillChoice f = render::ChooseFill(Byte(e, kFillColour), Byte(e, kFillPattern));
        colour = f.deviceColour;
        bool all = std::all_of(f.pattern.begin(), f.pattern.end(), [](uint8_t b) { return b == 0xFF; });
        bool none = std::all_of(f.pattern.begin(), f.pattern.end(), [](uint8_t b) { return b == 0; });
        if (none) colour = 0;
        if (all || none) return nullptr;
        // The key is formed after the colour is settled, so equal bytes in different colours get
        // separate patterns.
        auto key = std::make_pair(f.pattern, colour);
        auto found = scene.patterns.find(key);
        if (found != scene.patterns.end()) return found->second;
        return scene.patterns[key] = CairoFillPattern(f.pattern.data(), colour);
    }
    int ShadowColour() { return ui::ResolveColour(16).fill; }

    // Reads p[0] without a check, so the list must not be empty; Polygon returns early for that
    // case. The path is left open, and closing it is up to the caller.
    void Polyline(const std::vector<std::pair<int, int>>& p, int dx = 0, int dy = 0) {
        cairo_move_to(cr, C(p[0].first + dx), C(p[0].second + dy));
        for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, C(p[i].first + dx), C(p[i].second + dy));
    }
    // The element's own line attributes become the ones in force.
    void SetAttributes(ElementRef e) { inForce = {LineColourOf(e), WidthOf(e), Byte(e, kLineStyle)}; }
    // The style is a parameter because the round shapes pass 0 for a solid outline, whatever style
    // is in force, while polygons pass the one in force.
    void StrokeInForce(int style) { Emit(false, inForce.colour, nullptr, inForce.width, style); }

    // Shadow, fill and outline of a point list, as the polygon kinds are
    // drawn: each fill is outlined (closed) in the attributes then in force.
    void Polygon(ElementRef e, const std::vector<std::pair<int, int>>& p) {
        // An empty list also leaves the attributes in force as they were.
        if (p.empty()) return;
        int colour = 0;
        // Has to come before SetAttributes: if the element before was drawn 3 wide, this shadow's
        // outline is 3 wide as well, even when the element itself uses width 1.
        if (Byte(e, kShadow) != 0) {
            Polyline(p, ShadowDx(), ShadowDy());
            cairo_close_path(cr);
            Emit(true, ShadowColour(), nullptr, 1, 0);
            Polyline(p, ShadowDx(), ShadowDy());
            cairo_close_path(cr);
            StrokeInForce(inForce.style);
        }
        SetAttributes(e);
        const bool filled = Byte(e, kFillPattern) != 0;
        if (filled) {
            cairo_pattern_t* source = FillSource(e, colour);
            Polyline(p);
            cairo_close_path(cr);
            Emit(true, colour, source, 1, 0);
        }
        Polyline(p);
        // An unfilled outline ends at its last point, so an open list stays open. Box repeats its
        // first corner and looks closed either way.
        if (filled) cairo_close_path(cr);
        Emit(false, LineColourOf(e), nullptr, WidthOf(e), Byte(e, kLineStyle));
    }
    void EllipsePath(int cx, int cy, int rx, int ry, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, C(cx), C(cy));
        // A radius can round down to 0 pixels at this zoom. Scaling by 0 would put the cairo
        // context into an error state and stop all later drawing, so at least 1 is used.
        cairo_scale(cr, std::max(rx, 1), std::max(ry, 1));
        // Angles are negated because y grows downwards in cairo. If a current point exists, cairo
        // first draws a line from it to the arc's start; the pie relies on that, and the other
        // callers start with an empty path.
        cairo_arc_negative(cr, 0, 0, 1, -from * kPi / 180, -to * kPi / 180);
        cairo_restore(cr);
    }

    void Line(ElementRef e) {
        // A line has no shadow of its own, but the next element's shadow is outlined with these
        // attributes.
        SetAttributes(e);
        Polyline({{Px(Word(e, kStartX)), Py(Word(e, kStartY))}, {Px(Word(e, kEndX)), Py(Word(e, kEndY))}});
        Emit(false, LineColourOf(e), nullptr, WidthOf(e), Byte(e, kLineStyle));
    }
    void Box(ElementRef e) {
        int l = Px(Word(e, kBoxLeft)), t = Py(Word(e, kBoxTop)), r = Px(Word(e, kBoxRight)),
            b = Py(Word(e, kBoxBottom));
        Polygon(e, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
    }
    void Rounded(ElementRef e) {
        uint16_t l = Word(e, kBoxLeft), t = Word(e, kBoxTop), r = Word(e, kBoxRight), b = Word(e, kBoxBottom);
        // A box that fails this test is drawn with square corners, with the same shadow, fill and
        // outline steps.
        if (!render::HasRoundedCorners(l, t, r, b)) return Box(e);
        render::RoundedFrame f;
        // The insets are added in page units before conversion, so they scale with the zoom. The
        // sum is an int, hence the cast back to 16 bits.
        f.insetLeft = Px(static_cast<uint16_t>(l + render::kStraightInset));
        f.insetRight = Px(static_cast<uint16_t>(r - render::kStraightInset));
        f.top = Py(t);
        f.cornerBottom = Py(static_cast<uint16_t>(b - render::kCornerRadius));
        f.qx = HorizontalFactor();
        f.z = VerticalFactor();
        std::vector<std::pair<int, int>> p;
        for (const render::ScreenPoint& q : render::RoundedRectanglePoints(f)) p.emplace_back(q.x, q.y);
        Polygon(e, p);
    }
    void Points(ElementRef e) {
        std::vector<std::pair<int, int>> p;
        unsigned n = Word(e, kPointCount);
        // Points are numbered from 1, and y lies two bytes after x. A count of 0 gives an empty
        // list, which Polygon ignores.
        for (unsigned i = 1; i <= n; ++i) p.emplace_back(Px(Word(e, PointOffset(i))), Py(Word(e, PointOffset(i) + 2)));
        Polygon(e, p);
    }
    void Bezier(ElementRef e) {
        unsigned n = Word(e, kPointCount);
        std::vector<render::PagePoint> points;
        std::vector<uint8_t> types;
        for (unsigned i = 1; i <= n; ++i) {
            points.push_back({Word(e, PointOffset(i)), Word(e, PointOffset(i) + 2)});
            // The types are a byte array read with the same 1-based index: i = 1 reads the byte at
            // kPointTypes itself.
            types.push_back(Byte(e, kPointTypes - 1 + i));
        }
        // The curve is worked out in page units, with the step count and point limit of the render
        // module, and only the resulting points are turned into pixels.
        std::vector<std::pair<int, int>> p;
        for (const render::PagePoint& q :
             render::BezierPoints(points, types, render::CurveStepsPerPoint(), render::kPointBufferCapacity))
            p.emplace_back(PageToScreenX(q.x), PageToScreenY(q.y));
        Polygon(e, p);
    }
    void Ellipse(ElementRef e) {
        int cx = Px(Word(e, kCentreX)), cy = Py(Word(e, kCentreY));
        int rx = HorizontalPixels(Word(e, kEllipseRadiusX)), ry = VerticalPixels(Word(e, kEllipseRadiusY));
        int colour = 0;
        if (Byte(e, kShadow) != 0) {
            EllipsePath(cx + ShadowDx(), cy + ShadowDy(), rx, ry, 0, 360);
            Emit(true, ShadowColour(), nullptr, 1, 0);
            EllipsePath(cx + ShadowDx(), cy + ShadowDy(), rx, ry, 0, 360);
            // Uses the colour and width of the element before, but a solid line.
            StrokeInForce(0);
        }
        SetAttributes(e);
        if (Byte(e, kFillPattern) != 0) {
            cairo_pattern_t* source = FillSource(e, colour);
            EllipsePath(cx, cy, rx, ry, 0, 360);
            Emit(true, colour, source, 1, 0);
        }
        EllipsePath(cx, cy, rx, ry, 0, 360);
        Emit(false, LineColourOf(e), nullptr, WidthOf(e), 0);
    }
    void Arc(ElementRef e) {
        int cx = Px(Word(e, kCentreX)), cy = Py(Word(e, kCentreY));
        int start = Word(e, kStartAngle), end = Word(e, kEndAngle);
        // An arc through 0 degrees is stored with its end below its start. From 300 to 40 the end
        // becomes 400, so the sweep is 100 degrees the right way round.
        if (end < start) end += 360;
        int rx = HorizontalPixels(Word(e, kArcRadiusX));
        // A plain arc has two radii and only a stroke, with no shadow or fill. A pie uses the
        // horizontal radius in both directions.
        if (Kind(e) == kKindArc) {
            SetAttributes(e);
            EllipsePath(cx, cy, rx, VerticalPixels(Word(e, kArcRadiusY)), start, end);
            Emit(false, LineColourOf(e), nullptr, WidthOf(e), 0);
            return;
        }
        int colour = 0;
        auto pie = [&](int x, int y) {
            cairo_move_to(cr, C(x), C(y));
            EllipsePath(x, y, rx, rx, start, end);
            cairo_close_path(cr);
        };
        if (Byte(e, kShadow) != 0) {
            pie(cx + ShadowDx(), cy + ShadowDy()), Emit(true, ShadowColour(), nullptr, 1, 0);
            pie(cx + ShadowDx(), cy + ShadowDy()), StrokeInForce(0);
        }
        SetAttributes(e);
        // Unlike the polygons and ellipses, a pie is filled without testing for pattern 0.
        cairo_pattern_t* source = FillSource(e, colour);
        pie(cx, cy), Emit(true, colour, source, 1, 0);
        pie(cx, cy), Emit(false, LineColourOf(e), nullptr, WidthOf(e), 0);
    }

    void Element(ElementRef e) {
        switch (Kind(e)) {
        case kKindLine: Line(e); break;
        case kKindRectangle: Box(e); break;
        case kKindRoundedRectangle: Rounded(e); break;
        case kKindPolygon: Points(e); break;
        case kKindBezier: Bezier(e); break;
        case kKindEllipse:
        case kKindCircle: Ellipse(e); break;
        case kKindArc:
        case kKindPie: Arc(e); break;
        // Other kinds add no ops and leave the attributes in force untouched.
        default: break;
        }
    }
};

// The scene in the render pass's order: the other visible layers, then the current one.
void BuildScene(cairo_t* cr, CairoScene& scene) {
    Builder b{cr, scene, InForce{}};  // the device as its start leaves it
    const PageArea a = WindowArea();
    auto layer = [&](int n) {
        // Elements outside the window are left out altogether, so they do not change the
        // attributes in force either.
        ForEachElement(n, [&](ElementRef e) {
            if (render::Intersects(e, a.x1, a.y1, a.x2, a.y2)) b.Element(e);
        });
    };
    // The visible flag is asked only for the other layers; the current one is added whatever its
    // flag says, and last, so it lies on top.
    for (int n = 1; n <= kLayerCount; ++n)
        if (n != Drawing.CurrentLayer && LayerRecord(n).visible) layer(n);
    layer(Drawing.CurrentLayer);
}

// Our line styles as dashes: dotted 0xCCCC, centre 0xFC78, dashed 0xF8F8.
void SetStyle(cairo_t* cr, int style) {
    // The runs of set and clear bits, read from the top: 0xFC78 is 1111 1100 0111 1000, which is 6
    // on, 3 off, 4 on, 3 off.
    static const double dotted[] = {2, 2}, centre[] = {6, 3, 4, 3}, dashed[] = {5, 3};
    switch (style) {
    case 1: cairo_set_dash(cr, dotted, 2, 0); break;
    case 2: cairo_set_dash(cr, centre, 4, 0); break;
    case 3: cairo_set_dash(cr, dashed, 2, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
}

void PaintScene(cairo_t* cr, const CairoScene& scene) {
    // No op has a width or style of -1, so the first stroke of every pass sets both, whatever the
    // context was left with. After that they are set only when they change.
    double width = -1;
    int style = -1;
    for (const CairoOp& op : scene.ops) {
        if (op.pattern != nullptr)
            cairo_set_source(cr, op.pattern);
        else
            SetCairoColour(cr, op.colour);
        cairo_new_path(cr);
        cairo_append_path(cr, op.path);
        if (op.fill) {
            cairo_fill(cr);
            // Fills skip the line settings, so a fill between two equal strokes costs no extra
            // change.
            continue;
        }
        if (op.width != width) cairo_set_line_width(cr, width = op.width);
        if (op.style != style) SetStyle(cr, style = op.style);
        cairo_stroke(cr);
    }
}

void RenderStressCairo(benchmark::State& state) {
    PrepareStress();
    CairoCanvas& canvas = Canvas();
    cairo_t* cr = canvas.cr;
    ClearCanvas();
    CairoScene scene;
    BuildScene(cr, scene);
    const WindowRect& w = View.DrawingWindow;
    // Clipping in cairo only ever narrows the current region, so the old clip is dropped first.
    // The window's right and bottom edges are inclusive, hence the +1.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, w.left, w.top, w.right - w.left + 1, w.bottom - w.top + 1);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (auto _ : state) PaintScene(cr, scene);
    benchmark::DoNotOptimize(CairoChecksum());
    ClearCanvas();
    PaintScene(cr, scene);
    KeepResult("BM_RenderStress_Cairo", CairoPicture());
    KeepCairoShot("RenderStress");
    // The canvas is shared with the other benchmarks, which would otherwise draw through this
    // window.
    cairo_reset_clip(cr);
    state.counters["elements"] = kStressElements;
    state.counters["cairo_ops"] = static_cast<double>(scene.ops.size());
    // Each op has its own copied path, but patterns are released through the map: going through
    // the ops would destroy a shared one several times.
    for (CairoOp& op : scene.ops) cairo_path_destroy(op.path);
    for (auto& [key, pattern] : scene.patterns) cairo_pattern_destroy(pattern);
}

bool RegisterRender() {
    benchmark::RegisterBenchmark("BM_RenderStress_Ours", RenderStressOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RenderStress_Cairo", RenderStressCairo)->Unit(benchmark::kMillisecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterRender();

}  // namespace
}  // namespace bench
