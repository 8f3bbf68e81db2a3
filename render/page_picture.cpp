// The page picture from the element model: each kind's shapes in page units, groups, images, texts as glyph contours.
#include "render/page_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "document/drawing.h"
#include "document/view.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "render/geometry.h"
#include "render/point_handles.h"
#include "text/font_file.h"
#include "text/font_table.h"
#include "text/text_render.h"

namespace render {

void PagePath::MoveTo(double x, double y) {
    steps.push_back(PathStep::Move);
    points.push_back({x, y});
}
void PagePath::LineTo(double x, double y) {
    steps.push_back(steps.empty() ? PathStep::Move : PathStep::Line);
    points.push_back({x, y});
}
void PagePath::CurveTo(PathPoint c1, PathPoint c2, PathPoint end) {
    steps.push_back(PathStep::Curve);
    points.insert(points.end(), {c1, c2, end});
}
void PagePath::ArcTo(PathPoint centre, PathPoint radii, double startDegrees, double endDegrees) {
    steps.push_back(PathStep::Arc);
    points.insert(points.end(), {centre, radii, {startDegrees, endDegrees}});
}
void PagePath::Close() { steps.push_back(PathStep::Close); }

namespace {

using namespace document;

constexpr double kPi = 3.14159265358979323846;

// The point of an ellipse at an angle, counter-clockwise on the page (y down).
PathPoint ArcPoint(PathPoint centre, PathPoint radii, double degrees) {
    const double a = degrees * kPi / 180;
    return {centre.x + radii.x * std::cos(a), centre.y - radii.y * std::sin(a)};
}
// Line widths: width step n is n x 0.4 mm with centimetres and n/64 inch
// with inches, as the width menu names them; the hair line is the thinnest
// pen of a technical drawing.
constexpr double kHairLineUnits = 18;
constexpr double kWidthStepCm = 40;
constexpr double kWidthStepInch = 2540.0 / 64.0;
// Curves are drawn "exakt" with the interpolation setting's default.
constexpr unsigned kCurveSteps = 10;
// Texts: the text scale that draws in page units, and the screen pixel in
// page units at the zoom level "20 %" for what the screen draws a fixed
// number of pixels large (the italic slant, bold outlines).
constexpr int kPageTextFactor = 2500;
constexpr double kScreenPixelUnits = 20;

using Points = std::span<const PagePoint>;

// ---- attributes ----------------------------------------------------------------------------

PathFill FillOf(ElementRef e) {
    const ColourFill fill = ColourScreenFill(Byte(e, kFillColour), Byte(e, kFillPattern));
    const bool solid = std::all_of(fill.pattern.begin(), fill.pattern.end(), [](uint8_t b) { return b == 0xFF; });
    const bool empty = std::all_of(fill.pattern.begin(), fill.pattern.end(), [](uint8_t b) { return b == 0; });
    PathFill f;
    f.on = true;
    f.colour = empty ? kPictureWhite : static_cast<uint8_t>((fill.colourNumber - 16) & 0x0F);
    f.patterned = !solid && !empty;
    if (f.patterned) f.pattern = fill.pattern;
    return f;
}
PathFill SolidFill(uint8_t colour) {
    PathFill f;
    f.on = true;
    f.colour = colour;
    return f;
}

bool Styled(ElementRef e) { return Byte(e, kLineStyle) >= 1 && Byte(e, kLineStyle) <= 3; }

// Width, dashes and colour of the element's lines; solid for the
// outlines the device draws without its line style (ellipses, arcs).
PathStroke StrokeOf(ElementRef e, bool styled) {
    PathStroke s;
    s.on = true;
    s.colour = Byte(e, kLineColour) & 0x0F;
    const uint8_t width = Byte(e, kLineWidth);
    const double step = View.UnitSystem == kUnitInches ? kWidthStepInch : kWidthStepCm;
    s.width = width == 0 ? kHairLineUnits : width * step;
    if (!styled || !Styled(e)) return s;
    // runs of the 16-bit pattern, bit 15 first, beginning with ink
    const uint16_t bits = platform::LinePattern(Byte(e, kLineStyle));
    bool ink = true;
    double run = 0;
    for (int b = 15; b >= 0; --b) {
        if ((((bits >> b) & 1) != 0) != ink) {
            s.dashes.push_back(run);
            run = 0;
            ink = !ink;
        }
        run += kPatternBitUnits;
    }
    s.dashes.push_back(run);
    if (s.dashes.size() % 2 != 0) s.dashes.push_back(0);
    // a pattern that repeats within its 16 bits ("Punktiert": 2 on, 2 off) as its one repeat
    while (s.dashes.size() % 4 == 0 &&
           std::equal(s.dashes.begin(), s.dashes.begin() + static_cast<std::ptrdiff_t>(s.dashes.size() / 2),
                      s.dashes.begin() + static_cast<std::ptrdiff_t>(s.dashes.size() / 2)))
        s.dashes.resize(s.dashes.size() / 2);
    return s;
}

// ---- paths ----------------------------------------------------------------------------------

PagePath PolylinePath(Points p, bool closed, double dx = 0, double dy = 0) {
    PagePath path;
    for (const PagePoint& q : p) path.LineTo(q.x + dx, q.y + dy);
    if (closed && !path.Empty()) path.Close();
    return path;
}

// The device's sweep of an arc from start to end degrees (signed words,
// not reduced): whole turns from a span of 360 or more and from equal
// angles a turn apart; an end below the start runs on through 0.
struct Sweep {
    double start = 0, end = 0;  // degrees, end >= start
};
Sweep SweepOf(int startAngle, int endAngle) {
    if (endAngle - startAngle >= 360) return {0, 360};
    const int start = ((startAngle % 360) + 360) % 360, end = ((endAngle % 360) + 360) % 360;
    int span = end - start;
    if (span < 0) span += 360;
    if (span == 0 && startAngle != endAngle) span = 360;  // 360 to 0 and the like
    return {static_cast<double>(start), static_cast<double>(start + span)};
}

// An elliptic arc from start to end degrees, counter-clockwise on the page
// (y down).
void ArcPath(PagePath& path, double cx, double cy, double rx, double ry, int startAngle, int endAngle) {
    const Sweep sweep = SweepOf(startAngle, endAngle);
    const PathPoint from = ArcPoint({cx, cy}, {rx, ry}, sweep.start), to = ArcPoint({cx, cy}, {rx, ry}, sweep.end);
    path.LineTo(from.x, from.y);
    if (rx <= 0 || ry <= 0) {  // a flat ellipse is the line it covers
        path.LineTo(to.x, to.y);
        return;
    }
    path.ArcTo({cx, cy}, {rx, ry}, sweep.start, sweep.end);
}

// A Bezier curve's path through its stored points, as the screen draws it
// "exakt" (render/geometry.h): anchors joined by lines, each run of
// control points with the anchors around it one Bernstein polynomial. A
// run of one or two control points is a quadratic or cubic curve, written
// as the cubic it is; a longer run as the screen's points along it.
PagePath BezierPath(std::span<const PagePoint> points, std::span<const uint8_t> types, double dx, double dy) {
    PagePath path;
    auto at = [&](const PagePoint& p) { return PathPoint{p.x + dx, p.y + dy}; };
    const std::size_t count = std::min(points.size(), types.size());
    std::size_t j = 0;
    while (j < count) {
        if (types[j] != kControlPoint) {  // an anchor; a slot of any other type (a damaged file) counts as one too
            path.LineTo(at(points[j]).x, at(points[j]).y);
            ++j;
            continue;
        }
        const std::size_t first = j == 0 ? 0 : j - 1;
        std::size_t end = j;
        while (end < count && types[end] == kControlPoint) ++end;
        const std::size_t last = end < count ? end : count - 1;
        const std::span<const PagePoint> control = points.subspan(first, last - first + 1);
        const PathPoint p0 = at(control.front()), p3 = at(control.back());
        path.LineTo(p0.x, p0.y);
        if (control.size() == 3) {  // quadratic: the cubic with controls two thirds of the way to the middle point
            const PathPoint m = at(control[1]);
            path.CurveTo({p0.x + 2 * (m.x - p0.x) / 3, p0.y + 2 * (m.y - p0.y) / 3},
                         {p3.x + 2 * (m.x - p3.x) / 3, p3.y + 2 * (m.y - p3.y) / 3}, p3);
        } else if (control.size() == 4) {
            path.CurveTo(at(control[1]), at(control[2]), p3);
        } else {
            std::vector<PagePoint> steps;
            BezierSegment(control, kCurveSteps * static_cast<unsigned>(control.size()), steps, kPointBufferCapacity);
            for (const PagePoint& q : steps) path.LineTo(q.x + dx, q.y + dy);
        }
        j = last + 1;
    }
    return path;
}

// ---- the element's shapes -------------------------------------------------------------------

struct Builder {
    PictureElement& out;
    ElementRef e;

    void Add(PagePath path, PathFill fill, PathStroke stroke) {
        if (path.Empty()) return;
        PictureShape shape;
        shape.path = std::move(path);
        shape.fill = std::move(fill);
        shape.stroke = std::move(stroke);
        out.shapes.push_back(std::move(shape));
    }
    void Shadow(PagePath path) { Add(std::move(path), SolidFill(kPictureShadow), {}); }

    // The device starts its line pattern afresh on every edge: a styled
    // outline is stroked edge by edge (one contour each), unless it is a
    // curve, whose many short steps are the export's own and would all
    // begin with the ink.
    PagePath OutlinePath(Points p, bool closed) {
        if (p.size() == 1) {
            PagePath dot;
            dot.MoveTo(p[0].x, p[0].y);
            dot.Close();
            return dot;
        }
        if (!Styled(e) || Kind(e) == kKindBezier) return PolylinePath(p, closed);
        PagePath path;
        for (std::size_t i = 1; i < p.size(); ++i) {
            path.MoveTo(p[i - 1].x, p[i - 1].y);
            path.LineTo(p[i].x, p[i].y);
        }
        if (closed) path.MoveTo(p.back().x, p.back().y), path.LineTo(p[0].x, p[0].y);
        return path;
    }
    void StrokePolyline(Points p, bool closed) {
        if (!p.empty()) Add(OutlinePath(p, closed), {}, StrokeOf(e, true));
    }

    // Shadow, fill and outline of a point list, as the polygon kinds are
    // drawn; one shape when the outline follows the fill's path.
    void Polygon(Points p) {
        if (p.empty()) return;
        if (Byte(e, kShadow) != 0) Shadow(PolylinePath(p, true, kShadowOffset, kShadowOffset));
        // the device's fill outlines the closed polygon itself
        const bool filled = Byte(e, kFillPattern) != 0;
        if (!filled) return StrokePolyline(p, false);
        const bool sameOutline = (!Styled(e) || Kind(e) == kKindBezier) && p.size() > 1;
        if (sameOutline) return Add(PolylinePath(p, true), FillOf(e), StrokeOf(e, true));
        Add(PolylinePath(p, true), FillOf(e), {});
        StrokePolyline(p, true);
    }

    void Line() {
        const std::array<PagePoint, 2> p{{{Word(e, kStartX), Word(e, kStartY)}, {Word(e, kEndX), Word(e, kEndY)}}};
        StrokePolyline(p, false);
    }
    std::array<PagePoint, 5> BoxPoints() const {
        const int32_t l = Word(e, kBoxLeft), t = Word(e, kBoxTop), r = Word(e, kBoxRight), b = Word(e, kBoxBottom);
        return {{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
    }
    void Rectangle() { Polygon(BoxPoints()); }
    void Rounded() {
        const uint16_t l = Word(e, kBoxLeft), t = Word(e, kBoxTop), r = Word(e, kBoxRight), b = Word(e, kBoxBottom);
        if (!HasRoundedCorners(l, t, r, b)) return Rectangle();
        // the screen's construction with one page unit per pixel
        RoundedFrame f;
        f.insetLeft = l + kStraightInset;
        f.insetRight = r - kStraightInset;
        f.top = t;
        f.cornerBottom = b - kCornerRadius;
        f.qx = 1;
        f.z = 1;
        std::array<PagePoint, kRoundedPointCount> p{};
        const auto q = RoundedRectanglePoints(f);
        for (std::size_t i = 0; i < q.size(); ++i) p[i] = {q[i].x, q[i].y};
        Polygon(p);
    }
    std::vector<PagePoint> StoredPoints(unsigned limit) const {
        const unsigned n = std::min<unsigned>(Word(e, kPointCount), limit);
        std::vector<PagePoint> p(n);
        for (unsigned i = 1; i <= n; ++i) p[i - 1] = {Word(e, PointOffset(i)), Word(e, PointOffset(i) + 2)};
        return p;
    }
    void PolygonKind() { Polygon(StoredPoints(kMaxPolygonPoints)); }
    // Shadow, fill and outline as the polygon kinds; the outline is one
    // stroke along the curve whatever its line style.
    void Bezier() {
        const std::vector<PagePoint> points = StoredPoints(kMaxBezierPoints);
        std::vector<uint8_t> types(points.size());
        for (std::size_t i = 0; i < types.size(); ++i) types[i] = Byte(e, kPointTypes + static_cast<unsigned>(i));
        auto curve = [&](double d, bool closed) {
            PagePath path = BezierPath(points, types, d, d);
            if (closed && !path.Empty()) path.Close();
            return path;
        };
        if (points.empty()) return;
        if (Byte(e, kShadow) != 0) Shadow(curve(kShadowOffset, true));
        const bool filled = Byte(e, kFillPattern) != 0;
        Add(curve(0, filled), filled ? FillOf(e) : PathFill{}, StrokeOf(e, true));
    }
    PagePath EllipsePath(double cx, double cy, double rx, double ry) {
        PagePath path;
        ArcPath(path, cx, cy, rx, ry, 0, 360);
        path.Close();
        return path;
    }
    void Ellipse() {
        const double cx = Word(e, kCentreX), cy = Word(e, kCentreY);
        const double rx = Word(e, kEllipseRadiusX), ry = Word(e, kEllipseRadiusY);
        if (Byte(e, kShadow) != 0) Shadow(EllipsePath(cx + kShadowOffset, cy + kShadowOffset, rx, ry));
        Add(EllipsePath(cx, cy, rx, ry), Byte(e, kFillPattern) != 0 ? FillOf(e) : PathFill{}, StrokeOf(e, false));
    }
    void Arc() {
        const double cx = Word(e, kCentreX), cy = Word(e, kCentreY);
        // the angles are signed words: a mirrored arc holds 180 - a or 360 - a, which may be below 0
        const int start = static_cast<int16_t>(Word(e, kStartAngle)), end = static_cast<int16_t>(Word(e, kEndAngle));
        const double rx = Word(e, kArcRadiusX);
        if (Kind(e) == kKindArc) {
            PagePath path;
            ArcPath(path, cx, cy, rx, Word(e, kArcRadiusY), start, end);
            return Add(std::move(path), {}, StrokeOf(e, false));
        }
        // a pie segment's vertical radius follows from its horizontal one: a circle's
        auto wedge = [&](double x, double y) {
            PagePath path;
            path.MoveTo(x, y);
            ArcPath(path, x, y, rx, rx, start, end);
            path.Close();
            return path;
        };
        if (Byte(e, kShadow) != 0) Shadow(wedge(cx + kShadowOffset, cy + kShadowOffset));
        // kept: a pie is always filled, with the empty pattern (white) when it has none
        Add(wedge(cx, cy), FillOf(e), StrokeOf(e, false));
    }
    void Image() {
        const ImageLayout image = ImageLayoutOf(e);
        if (image.imageRight == 0 || image.imageBottom == 0) return;
        const unsigned columns = std::min<unsigned>(DrawnImageBytes(image) * 8, image.imageRight);
        std::vector<ImageRow> lines;
        WalkImageRows(image, [&lines](const ImageRow& row, unsigned) { lines.push_back(row); });
        // one image pixel spreads over the box's share of it; the screen
        // puts pixel column c and line L at c + 1 and L image pixels from the corner
        const double ux = static_cast<uint16_t>(Word(e, kBoxRight) - Word(e, kBoxLeft)) /
                          static_cast<double>(image.imageRight);
        const double uy = static_cast<uint16_t>(Word(e, kBoxBottom) - Word(e, kBoxTop)) /
                          static_cast<double>(image.imageBottom);
        if (columns == 0 || lines.empty() || ux <= 0 || uy <= 0) return;
        PictureBitmap bitmap{Word(e, kBoxLeft) + ux,
                             Word(e, kBoxTop) + uy,
                             ux,
                             uy,
                             columns,
                             static_cast<unsigned>(lines.size()),
                             static_cast<uint8_t>(Byte(e, kLineColour) & 0x0F),
                             {}};
        bitmap.ink.resize(std::size_t{columns} * lines.size());
        for (std::size_t y = 0; y < lines.size(); ++y)
            for (unsigned x = 0; x < columns; ++x)
                bitmap.ink[y * columns + x] = ImageInk(lines[y], x, image.imageRight) ? 1 : 0;
        out.bitmaps.push_back(std::move(bitmap));
    }

    // A text as its glyphs' outlines from the program's vector fonts, each
    // contour filled on its own with the text's fill when it has one, then
    // outlined, and its underline; without fonts, as the screen shows a
    // text with text display off: its box and both diagonals.
    void Text() {
        const uint8_t* counted = Bytes(e) + kText;
        const std::string_view letters(reinterpret_cast<const char*>(counted + 1), counted[0]);
        out.text = platform::Cp437ToUtf8(letters);
        if (text::FontCount() == 0) return TextBox();
        const uint8_t style = Byte(e, kTextStyle);
        SelectTextScaled(Byte(e, kFontId), Byte(e, kTextDirection), style, Byte(e, kPointSize), 1.0, kPageTextFactor);
        const TextLine line = TextLineOf(e);
        PictureShape glyphs;
        glyphs.contoursOnTheirOwn = true;
        text::ForEachTextContour(line.anchorX, line.anchorY, letters, kScreenPixelUnits,
                                 [&glyphs](std::span<const text::OutlinePoint> contour) {
                                     if (contour.empty()) return;
                                     glyphs.path.MoveTo(contour[0].x, contour[0].y);
                                     for (const text::OutlinePoint& p : contour.subspan(1))
                                         glyphs.path.LineTo(p.x, p.y);
                                     glyphs.path.Close();
                                 });
        if (Byte(e, kFillPattern) != 0) glyphs.fill = FillOf(e);
        glyphs.stroke = StrokeOf(e, true);
        glyphs.stroke.dashes
            .clear();  // each glyph contour is one closed outline: solid, as its many steps would restart a style
        if ((style & text::kBoldBit) != 0) {
            // bold outlines are three pixels thick on the screen
            glyphs.stroke.width = text::kBoldThickness * kScreenPixelUnits;
        }
        glyphs.stroke.roundJoins = true;
        if (!glyphs.path.Empty()) out.shapes.push_back(std::move(glyphs));
        out.textRuns.push_back(TextRun(line, letters));
        if ((style & text::kUnderlineBit) != 0) {
            const std::array<PagePoint, 2> under{{{line.anchorX, line.anchorY}, {line.endX, line.endY}}};
            StrokePolyline(under, false);
        }
    }
    // The font's glyphs span its ascender to its descender line over the
    // glyph units from 0 to the base line (text/font_file.h).
    PictureTextRun TextRun(const TextLine& line, std::string_view letters) const {
        PictureTextRun run;
        const int loaded = text::FontTable.loadedFont;
        if (loaded >= 1 && loaded <= text::kFontSlots)
            run.fontName = text::FontTable.slots[static_cast<std::size_t>(loaded)].name;
        while (!run.fontName.empty() && run.fontName.back() == ' ') run.fontName.pop_back();
        run.spanAlong = text::kBaseLine * text::GlyphUnitsAlong();
        run.spanAcross = text::kBaseLine * text::GlyphUnitsAcross();
        run.direction = text::TextState.direction;
        text::ForEachTextPen(line.anchorX, line.anchorY, letters, [&run](uint8_t c, double x, double y) {
            run.letters.push_back({platform::kCp437ToUnicode[c], x, y});
        });
        return run;
    }
    void TextBox() {
        const std::array<PagePoint, 5> box = BoxPoints();
        StrokePolyline(box, true);
        const std::array<PagePoint, 2> down{{box[0], box[2]}}, up{{box[3], box[1]}};
        StrokePolyline(down, false);
        StrokePolyline(up, false);
    }
};

void BuildElement(ElementRef e, PictureElement& out);

// A group holds its members (a group inside a group is not drawn, as on the screen).
void BuildGroup(ElementRef group, PictureElement& out) {
    unsigned n = 0;
    ForEachMember(group, [&](ElementRef member) {
        ++n;
        if (Kind(member) == kKindGroup) return;
        PictureElement m;
        m.id = out.id + "-" + std::to_string(n);
        BuildElement(member, m);
        out.members.push_back(std::move(m));
    });
}

void BuildElement(ElementRef e, PictureElement& out) {
    out.kind = Kind(e);
    Builder b{out, e};
    switch (Kind(e)) {
    case kKindArc:
    case kKindPie: b.Arc(); break;
    case kKindBezier: b.Bezier(); break;
    case kKindLine: b.Line(); break;
    case kKindText: b.Text(); break;
    case kKindEllipse:
    case kKindCircle: b.Ellipse(); break;
    case kKindRectangle: b.Rectangle(); break;
    case kKindRoundedRectangle: b.Rounded(); break;
    case kKindPolygon: b.PolygonKind(); break;
    case kKindGroup: BuildGroup(e, out); break;
    case kKindImage: b.Image(); break;
    default: break;  // no such kind: nothing to draw
    }
}

PictureLayer LayerPicture(int layer) {
    PictureLayer out;
    out.number = layer;
    unsigned n = 0;
    ForEachElement(layer, [&](ElementRef e) {
        out.elements.push_back(PictureOfElement(e, "e" + std::to_string(layer) + "-" + std::to_string(++n)));
    });
    return out;
}

}  // namespace

PictureElement PictureOfElement(ElementRef e, const std::string& id) {
    PictureElement out;
    out.id = id;
    BuildElement(e, out);
    return out;
}

PagePicture PictureOfPage(const LayerSet& shown) {
    PagePicture picture;
    picture.width = View.PageWidth;
    picture.height = View.PageHeight;
    auto wanted = [&](int layer) {
        return layer >= 1 && layer <= kLayerCount && shown[static_cast<std::size_t>(layer)];
    };
    // the screen's order: every other layer upwards, the current one on top
    for (int layer = 1; layer <= kLayerCount; ++layer)
        if (layer != Drawing.CurrentLayer && wanted(layer)) picture.layers.push_back(LayerPicture(layer));
    if (wanted(Drawing.CurrentLayer)) picture.layers.push_back(LayerPicture(Drawing.CurrentLayer));
    return picture;
}

}  // namespace render
