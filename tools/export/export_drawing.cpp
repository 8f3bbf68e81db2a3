// The drawing through cairo in page units: attributes, shapes by kind, groups, images, and the three file formats.
#include "tools/export/export_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "document/drawing.h"
#include "document/element.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/file_errors.h"
#include "document/patterns.h"
#include "platform/host_output.h"
#include "platform/graph.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "platform/system.h"
#include "render/geometry.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "text/font_table.h"
#include "text/text_render.h"

// The sanitizer build's leak check: cairo 1.16's SVG surface keeps a
// reference to a pattern's recording surface that it never drops when the
// same process writes a second SVG; that one cairo-owned cell is not ours
// to free. Only the leak check reads this.
extern "C" const char* __lsan_default_suppressions() { return "leak:cairo_recording_surface_create\n"; }
// The tools' standard error carries their messages only.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace exporter {
namespace {

namespace fs = std::filesystem;
using namespace document;

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnitsPerMm = 100;
constexpr double kPointsPerUnit = 72.0 / 2540.0;  // PDF points per 1/100 mm

// The device's patterns (line styles, fill patterns) are laid on the page
// as the screen shows them at the zoom it opens with ("40 %" on VGA: one
// device pixel is 0.4 mm), so a hatch keeps its fine lines on paper.
constexpr double kDevicePixelUnits = 40;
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
constexpr uint8_t kShadowColour = 0;  // "Schwarz"
constexpr uint8_t kPageColour = 15;   // "Weiss"

struct Rgb {
    double r, g, b;
};
// Element colour 0..15 ("Schwarz" .. "Weiss") as the standard 16 colours.
Rgb ColourOf(uint8_t colour) {
    const uint32_t rgb = platform::EgaRgb(platform::DefaultPaletteValue(colour & 0x0F));
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
void SetColour(cairo_t* cr, uint8_t colour) {
    const Rgb c = ColourOf(colour);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// ---- the page's painter ------------------------------------------------------------------

struct PatternKey {
    render::FillPatternBytes rows;
    uint8_t colour;
    bool operator<(const PatternKey& o) const { return std::tie(rows, colour) < std::tie(o.rows, o.colour); }
};

// The sources of a picture: cairo's vector surfaces keep snapshots of
// them, which a source destroyed before its target surface is finished
// leaves behind; so they live until the picture is done.
struct Sources {
    std::map<PatternKey, cairo_pattern_t*> patterns;  // fill patterns made so far
    std::vector<cairo_pattern_t*> groups;             // the groups drawn
};
Sources sources;

void Release(cairo_pattern_t* pattern) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS) cairo_surface_finish(surface);
    cairo_pattern_destroy(pattern);
}

void ReleaseSources() {
    for (auto& [key, pattern] : sources.patterns) Release(pattern);
    for (cairo_pattern_t* group : sources.groups) Release(group);
    sources = Sources{};
}

struct Painter {
    cairo_t* cr;
    bool pixelPicture = false;  // a PNG, not vectors
    std::map<PatternKey, cairo_pattern_t*>& patterns = sources.patterns;

    // An 8x8 pattern cell as 64 pixels, for a picture of pixels: cairo
    // draws it many times faster than the vector cell.
    cairo_surface_t* PixelCell(const render::FillPatternBytes& rows, uint8_t colour) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        cairo_surface_flush(surface);
        const Rgb ink = ColourOf(colour), ground = ColourOf(kPageColour);
        auto pixel = [](const Rgb& c) {
            return (static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                   static_cast<uint32_t>(c.b * 255);
        };
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < 8; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < 8; ++x)
                row[x] = ((rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0 ? pixel(ink) : pixel(ground);
        }
        cairo_surface_mark_dirty(surface);
        return surface;
    }

    // An 8x8 pattern cell: white ground, set bits in colour, repeating from
    // the page's corner; vector squares in SVG and PDF, pixels in a PNG.
    cairo_pattern_t* PatternSource(const render::FillPatternBytes& rows, uint8_t colour) {
        const PatternKey key{rows, colour};
        if (auto found = patterns.find(key); found != patterns.end()) return found->second;
        cairo_surface_t* surface = pixelPicture ? PixelCell(rows, colour) : VectorCell(rows, colour);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_surface_destroy(surface);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1 / kDevicePixelUnits, 1 / kDevicePixelUnits);
        cairo_pattern_set_matrix(pattern, &m);
        return patterns[key] = pattern;
    }

    cairo_surface_t* VectorCell(const render::FillPatternBytes& rows, uint8_t colour) {
        cairo_rectangle_t cell{0, 0, 8, 8};
        cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &cell);
        cairo_t* pc = cairo_create(surface);
        SetColour(pc, colour);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8;) {  // runs of set bits as one rectangle
                if (((rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1) == 0) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < 8 && ((rows[static_cast<std::size_t>(y)] >> (7 - end)) & 1) != 0) ++end;
                cairo_rectangle(pc, x, y, end - x, 1);
                x = end;
            }
        }
        cairo_fill(pc);
        cairo_destroy(pc);
        return surface;
    }

    // Fills the current path (kept) as the colour screen shows the
    // element's fill; clear bits are the page's white. A pattern's ground
    // is one solid fill under its cells: viewers that draw each cell on its
    // own leave hairline seams between them, and what lies under the shape
    // (its shadow) must not show through them.
    void FillPreserve(ElementRef e) {
        const render::ColourFill fill = render::ColourScreenFill(Byte(e, kFillColour), Byte(e, kFillPattern));
        const uint8_t colour = static_cast<uint8_t>(fill.colourNumber - 16);
        const bool solid = std::all_of(fill.pattern.begin(), fill.pattern.end(), [](uint8_t b) { return b == 0xFF; });
        const bool empty = std::all_of(fill.pattern.begin(), fill.pattern.end(), [](uint8_t b) { return b == 0; });
        if (solid || empty || pixelPicture) {
            if (solid || empty)
                SetColour(cr, solid ? colour : kPageColour);
            else
                cairo_set_source(cr, PatternSource(fill.pattern, colour));
            cairo_fill_preserve(cr);
            return;
        }
        SetColour(cr, kPageColour);
        cairo_fill_preserve(cr);
        cairo_set_source(cr, PatternSource(fill.pattern, colour));
        cairo_fill_preserve(cr);
    }

    // Width, dashes and colour of the element's lines; solid for the
    // outlines the device draws without its line style (ellipses, arcs).
    void UseLine(ElementRef e, bool styled) {
        SetColour(cr, Byte(e, kLineColour));
        const uint8_t width = Byte(e, kLineWidth);
        const double step = View.UnitSystem == kUnitInches ? kWidthStepInch : kWidthStepCm;
        cairo_set_line_width(cr, width == 0 ? kHairLineUnits : width * step);
        const uint8_t style = Byte(e, kLineStyle);
        std::vector<double> dashes;
        if (styled && style >= 1 && style <= 3) {
            // runs of the 16-bit pattern, bit 15 first, beginning with ink
            const uint16_t bits = platform::LinePattern(style);
            bool ink = true;
            double run = 0;
            for (int b = 15; b >= 0; --b) {
                if ((((bits >> b) & 1) != 0) != ink) {
                    dashes.push_back(run);
                    run = 0;
                    ink = !ink;
                }
                run += kDevicePixelUnits;
            }
            dashes.push_back(run);
            if (dashes.size() % 2 != 0) dashes.push_back(0);
        }
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    }

    // ---- paths ----

    void PolylinePath(std::span<const render::PagePoint> p, double dx = 0, double dy = 0) {
        if (p.empty()) return;
        cairo_move_to(cr, p[0].x + dx, p[0].y + dy);
        for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x + dx, p[i].y + dy);
    }
    // The device starts its line pattern afresh on every edge: a styled
    // outline is stroked edge by edge, unless it is a curve, whose many
    // short steps are the export's own and would all begin with the ink.
    void StrokePolyline(ElementRef e, std::span<const render::PagePoint> p, bool closed) {
        if (p.empty()) return;
        UseLine(e, true);
        const bool styled = Byte(e, kLineStyle) >= 1 && Byte(e, kLineStyle) <= 3 && Kind(e) != kKindBezier;
        if (p.size() == 1) {
            cairo_move_to(cr, p[0].x, p[0].y);
            cairo_close_path(cr);
        } else if (styled) {
            for (std::size_t i = 1; i < p.size(); ++i) {
                cairo_move_to(cr, p[i - 1].x, p[i - 1].y);
                cairo_line_to(cr, p[i].x, p[i].y);
            }
            if (closed) cairo_move_to(cr, p.back().x, p.back().y), cairo_line_to(cr, p[0].x, p[0].y);
        } else {
            PolylinePath(p);
            if (closed) cairo_close_path(cr);
        }
        cairo_stroke(cr);
    }

    // Shadow, fill and outline of a point list, as the polygon kinds are drawn.
    void Polygon(ElementRef e, std::span<const render::PagePoint> p) {
        if (p.empty()) return;
        if (Byte(e, kShadow) != 0) {
            PolylinePath(p, render::kShadowOffset, render::kShadowOffset);
            cairo_close_path(cr);
            SetColour(cr, kShadowColour);
            cairo_fill(cr);
        }
        const bool filled = Byte(e, kFillPattern) != 0;
        if (filled) {
            PolylinePath(p);
            cairo_close_path(cr);
            FillPreserve(e);
            cairo_new_path(cr);
        }
        // the device's fill outlines the closed polygon itself
        StrokePolyline(e, p, filled);
    }

    // An elliptic arc from start to end degrees, counter-clockwise on the page (y down).
    void ArcPath(double cx, double cy, double rx, double ry, double start, double end) {
        if (end < start) end += 360;  // the arc runs on through 0 degrees
        end = std::min(end, start + 360);
        if (rx <= 0 || ry <= 0) {  // a flat ellipse is the line it covers
            const double a = -start * kPi / 180, b = -end * kPi / 180;
            cairo_line_to(cr, cx + rx * std::cos(a), cy + ry * std::sin(a));
            cairo_line_to(cr, cx + rx * std::cos(b), cy + ry * std::sin(b));
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc_negative(cr, 0, 0, 1, -start * kPi / 180, -end * kPi / 180);
        cairo_restore(cr);
    }

    // ---- kinds ----

    void Line(ElementRef e) {
        const std::array<render::PagePoint, 2> p{{{Word(e, kStartX), Word(e, kStartY)}, {Word(e, kEndX), Word(e, kEndY)}}};
        StrokePolyline(e, p, false);
    }
    std::array<render::PagePoint, 5> BoxPoints(ElementRef e) {
        const int32_t l = Word(e, kBoxLeft), t = Word(e, kBoxTop), r = Word(e, kBoxRight), b = Word(e, kBoxBottom);
        return {{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
    }
    void Rectangle(ElementRef e) { Polygon(e, BoxPoints(e)); }
    void Rounded(ElementRef e) {
        const uint16_t l = Word(e, kBoxLeft), t = Word(e, kBoxTop), r = Word(e, kBoxRight), b = Word(e, kBoxBottom);
        if (!render::HasRoundedCorners(l, t, r, b)) return Rectangle(e);
        // the screen's construction with one page unit per pixel
        render::RoundedFrame f;
        f.insetLeft = l + render::kStraightInset;
        f.insetRight = r - render::kStraightInset;
        f.top = t;
        f.cornerBottom = b - render::kCornerRadius;
        f.qx = 1;
        f.z = 1;
        std::array<render::PagePoint, render::kRoundedPointCount> p{};
        const auto q = render::RoundedRectanglePoints(f);
        for (std::size_t i = 0; i < q.size(); ++i) p[i] = {q[i].x, q[i].y};
        Polygon(e, p);
    }
    std::vector<render::PagePoint> StoredPoints(ElementRef e, unsigned limit) {
        const unsigned n = std::min<unsigned>(Word(e, kPointCount), limit);
        std::vector<render::PagePoint> p(n);
        for (unsigned i = 1; i <= n; ++i) p[i - 1] = {Word(e, PointOffset(i)), Word(e, PointOffset(i) + 2)};
        return p;
    }
    void PolygonKind(ElementRef e) { Polygon(e, StoredPoints(e, kMaxPolygonPoints)); }
    void Bezier(ElementRef e) {
        const std::vector<render::PagePoint> points = StoredPoints(e, kMaxBezierPoints);
        std::vector<uint8_t> types(points.size());
        for (std::size_t i = 0; i < types.size(); ++i) types[i] = Byte(e, kPointTypes + static_cast<unsigned>(i));
        Polygon(e, render::BezierPoints(points, types, kCurveSteps, render::kPointBufferCapacity));
    }
    void Ellipse(ElementRef e) {
        const double cx = Word(e, kCentreX), cy = Word(e, kCentreY);
        const double rx = Word(e, kEllipseRadiusX), ry = Word(e, kEllipseRadiusY);
        if (Byte(e, kShadow) != 0) {
            ArcPath(cx + render::kShadowOffset, cy + render::kShadowOffset, rx, ry, 0, 360);
            cairo_close_path(cr);
            SetColour(cr, kShadowColour);
            cairo_fill(cr);
        }
        if (Byte(e, kFillPattern) != 0) {
            ArcPath(cx, cy, rx, ry, 0, 360);
            cairo_close_path(cr);
            FillPreserve(e);
            cairo_new_path(cr);
        }
        ArcPath(cx, cy, rx, ry, 0, 360);
        cairo_close_path(cr);
        UseLine(e, false);
        cairo_stroke(cr);
    }
    void Arc(ElementRef e) {
        const double cx = Word(e, kCentreX), cy = Word(e, kCentreY);
        const double start = Word(e, kStartAngle), end = Word(e, kEndAngle);
        const double rx = Word(e, kArcRadiusX);
        if (Kind(e) == kKindArc) {
            cairo_new_path(cr);
            ArcPath(cx, cy, rx, Word(e, kArcRadiusY), start, end);
            UseLine(e, false);
            cairo_stroke(cr);
            return;
        }
        // a pie segment's vertical radius follows from its horizontal one: a circle's
        auto wedge = [&](double x, double y) {
            cairo_move_to(cr, x, y);
            ArcPath(x, y, rx, rx, start, end);
            cairo_close_path(cr);
        };
        if (Byte(e, kShadow) != 0) {
            wedge(cx + render::kShadowOffset, cy + render::kShadowOffset);
            SetColour(cr, kShadowColour);
            cairo_fill(cr);
        }
        // kept: a pie is always filled, with the empty pattern (white) when it has none
        wedge(cx, cy);
        FillPreserve(e);
        UseLine(e, false);
        cairo_stroke(cr);
    }
    void Image(ElementRef e) {
        const render::ImageLayout image = render::ImageLayoutOf(e);
        if (image.imageRight == 0 || image.imageBottom == 0) return;
        const unsigned columns = std::min<unsigned>(render::DrawnImageBytes(image) * 8, image.imageRight);
        std::vector<render::ImageRow> lines;
        render::WalkImageRows(image, [&lines](const render::ImageRow& row, unsigned) { lines.push_back(row); });
        if (columns == 0 || lines.empty()) return;
        cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(columns),
                                                             static_cast<int>(lines.size()));
        if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(pixels);
        cairo_surface_flush(pixels);
        const Rgb c = ColourOf(Byte(e, kLineColour));
        const uint32_t ink = 0xFF000000u | (static_cast<uint32_t>(c.r * 255) << 16) |
                             (static_cast<uint32_t>(c.g * 255) << 8) | static_cast<uint32_t>(c.b * 255);
        unsigned char* data = cairo_image_surface_get_data(pixels);
        const int stride = cairo_image_surface_get_stride(pixels);
        for (std::size_t y = 0; y < lines.size(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (unsigned x = 0; x < columns; ++x) row[x] = render::ImageInk(lines[y], x, image.imageRight) ? ink : 0;
        }
        cairo_surface_mark_dirty(pixels);
        // one image pixel spreads over the box's share of it; the screen
        // puts pixel column c and line L at c + 1 and L image pixels from the corner
        const double ux = static_cast<uint16_t>(Word(e, kBoxRight) - Word(e, kBoxLeft)) / static_cast<double>(image.imageRight);
        const double uy = static_cast<uint16_t>(Word(e, kBoxBottom) - Word(e, kBoxTop)) / static_cast<double>(image.imageBottom);
        if (ux > 0 && uy > 0) {
            cairo_save(cr);
            cairo_translate(cr, Word(e, kBoxLeft) + ux, Word(e, kBoxTop) + uy);
            cairo_scale(cr, ux, uy);
            cairo_set_source_surface(cr, pixels, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pixels);
    }
    // A text as its glyphs' outlines from the program's vector fonts, each
    // contour filled on its own with the text's fill when it has one, then
    // outlined, and its underline; without fonts, as the screen shows a text
    // with text display off: its box and both diagonals.
    void Text(ElementRef e) {
        if (text::FontCount() == 0) return TextBox(e);
        const uint8_t style = Byte(e, kTextStyle);
        render::SelectTextScaled(Byte(e, kFontId), Byte(e, kTextDirection), style, Byte(e, kPointSize), 1.0,
                                 kPageTextFactor);
        const render::TextLine line = render::TextLineOf(e);
        const uint8_t* counted = Bytes(e) + kText;
        const std::string_view letters(reinterpret_cast<const char*>(counted + 1), counted[0]);
        const bool filled = Byte(e, kFillPattern) != 0;
        const bool bold = (style & text::kBoldBit) != 0;
        text::ForEachTextContour(line.anchorX, line.anchorY, letters, kScreenPixelUnits,
                                 [&](std::span<const text::OutlinePoint> contour) {
                                     if (contour.empty()) return;
                                     cairo_new_path(cr);
                                     for (const text::OutlinePoint& p : contour) cairo_line_to(cr, p.x, p.y);
                                     cairo_close_path(cr);
                                     if (filled) FillPreserve(e);
                                     UseLine(e, true);
                                     // bold outlines are three pixels thick on the screen
                                     if (bold) cairo_set_line_width(cr, 3 * kScreenPixelUnits);
                                     cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                                     cairo_stroke(cr);
                                     cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                                 });
        if ((style & text::kUnderlineBit) != 0) {
            const std::array<render::PagePoint, 2> under{{{line.anchorX, line.anchorY}, {line.endX, line.endY}}};
            StrokePolyline(e, under, false);
        }
    }
    void TextBox(ElementRef e) {
        const std::array<render::PagePoint, 5> box = BoxPoints(e);
        StrokePolyline(e, box, true);
        const std::array<render::PagePoint, 2> down{{box[0], box[2]}}, up{{box[3], box[1]}};
        StrokePolyline(e, down, false);
        StrokePolyline(e, up, false);
    }

    void Element(ElementRef e) {
        cairo_new_path(cr);
        switch (Kind(e)) {
        case kKindArc:
        case kKindPie: Arc(e); break;
        case kKindBezier: Bezier(e); break;
        case kKindLine: Line(e); break;
        case kKindText: Text(e); break;
        case kKindEllipse:
        case kKindCircle: Ellipse(e); break;
        case kKindRectangle: Rectangle(e); break;
        case kKindRoundedRectangle: Rounded(e); break;
        case kKindPolygon: PolygonKind(e); break;
        case kKindGroup: Group(e); break;
        case kKindImage: Image(e); break;
        default: break;  // no such kind: nothing to draw
        }
    }
    // A group is one group of the picture (an SVG group), its members inside.
    void Group(ElementRef group) {
        cairo_push_group(cr);
        ForEachMember(group, [this](ElementRef member) {
            if (Kind(member) != kKindGroup) Element(member);
        });
        cairo_pattern_t* members = cairo_pop_group(cr);
        sources.groups.push_back(members);
        cairo_set_source(cr, members);
        cairo_paint(cr);
    }
    void Layer(int layer) {
        ForEachElement(layer, [this](ElementRef e) { Element(e); });
    }
};

// ---- cairo's output into memory ---------------------------------------------------------

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string CairoError(cairo_status_t status) { return std::string("cairo: ") + cairo_status_to_string(status); }

double PageWidthUnits() { return View.PageWidth; }
double PageHeightUnits() { return View.PageHeight; }

// cairo writes the SVG's size in user units; the page's real size goes in its place.
void SetSvgRealSize(std::string& svg) {
    auto replace = [&svg](const std::string& attribute, uint16_t units) {
        const std::string from = attribute + "=\"" + std::to_string(units) + "\"";
        const std::size_t at = svg.find(from, svg.find("<svg"));
        if (at == std::string::npos) return;
        char mm[32];
        std::snprintf(mm, sizeof mm, "%g", units / kUnitsPerMm);
        svg.replace(at, from.size(), attribute + "=\"" + mm + "mm\"");
    };
    replace("width", View.PageWidth);
    replace("height", View.PageHeight);
}

bool RenderSvg(const Options& options, const files::LayerVisibility& layers, std::string& bytes, std::string& error) {
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(AppendBytes, &bytes, PageWidthUnits(), PageHeightUnits());
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
    cairo_t* cr = cairo_create(surface);
    DrawPage(cr, layers, options);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    ReleaseSources();
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return error = CairoError(status), false;
    SetSvgRealSize(bytes);
    return true;
}

bool RenderPng(const Options& options, const files::LayerVisibility& layers, std::string& bytes, std::string& error) {
    const double scale = options.pixelsPerMm / kUnitsPerMm;
    const int width = std::max(1, static_cast<int>(std::lround(PageWidthUnits() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(PageHeightUnits() * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        DrawPage(cr, layers, options);
        status = cairo_status(cr);
        cairo_destroy(cr);
    }
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
    ReleaseSources();
    if (status != CAIRO_STATUS_SUCCESS) return error = CairoError(status), false;
    return true;
}

}  // namespace

bool FormatOfPath(const std::string& path, Format& format) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".svg") return format = Format::Svg, true;
    if (ext == ".pdf") return format = Format::Pdf, true;
    if (ext == ".png") return format = Format::Png, true;
    return false;
}

// ---- the drawing -------------------------------------------------------------------------

namespace {

// The vector fonts for the texts, as the program finds them in its start
// directory: the home's (C:, mapped here to the default home unless a tool
// has mapped its drives), else the bundled ones.
void LoadExportFonts() {
    if (platform::DriveHostDir('C').empty()) {
        std::error_code ec;
        const std::string home = platform::HomeDirectory(platform::PlatformOptions{});
        bool homeFonts = false;
        for (const auto& entry : fs::directory_iterator(home, ec)) {
            std::string ext = entry.path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            homeFonts = homeFonts || ext == ".SFT";
        }
        platform::MapDrive('C', homeFonts ? home : platform::BundledFilesDir());
    }
    text::LoadFonts("C:\\", text::kFontSlots, false);
}

}  // namespace

void StartEngine(std::size_t heapBytes) {
    files::FileErrors = {};
    files::RedrawDrawingHook = nullptr;
    StartEngineForTool(heapBytes);
    LoadExportFonts();
}

std::string LoadDrawingBytes(const uint8_t* bytes, std::size_t size, files::LayerVisibility& layers) {
    layers.fill(true);
    const int result = files::LoadDrawingImage(bytes, size, "", &layers);
    return result == platform::kDosOk ? "" : files::LoadFailureText(result);
}

std::string LoadHostDrawing(const std::string& hostPath, files::LayerVisibility& layers) {
    std::string bytes, error;
    if (!ReadFileWhole(hostPath, bytes, error)) return error;
    // the program's default heap holds every drawing it wrote; a larger file gets room for its records
    constexpr std::size_t kProgramHeap = 4096 * 1024;
    StartEngine(std::max(kProgramHeap, 2 * bytes.size() + kProgramHeap));
    return LoadDrawingBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layers);
}

// ---- drawing with cairo ------------------------------------------------------------------

void DrawPage(cairo_t* cr, const files::LayerVisibility& layers, const Options& options) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_rectangle(cr, 0, 0, PageWidthUnits(), PageHeightUnits());
    SetColour(cr, kPageColour);
    cairo_fill(cr);
    Painter painter{cr, cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE};
    auto shown = [&](int layer) {
        return options.layers == LayerChoice::Every || layers[static_cast<std::size_t>(layer)];
    };
    // the screen's order: every other layer upwards, the current one on top
    for (int layer = 1; layer <= kLayerCount; ++layer)
        if (layer != CurrentLayer && shown(layer)) painter.Layer(layer);
    if (CurrentLayer >= 1 && CurrentLayer <= kLayerCount && shown(CurrentLayer)) painter.Layer(CurrentLayer);
    cairo_restore(cr);
}

bool RenderToBytes(Format format, const Options& options, const files::LayerVisibility& layers, std::string& bytes,
                   std::string& error) {
    bytes.clear();
    switch (format) {
    case Format::Svg: return RenderSvg(options, layers, bytes, error);
    case Format::Png: return RenderPng(options, layers, bytes, error);
    case Format::Pdf: {
        PdfBook book;
        BeginPdf(book);
        AddPdfPage(book, layers, options);
        if (!EndPdf(book, error)) return false;
        bytes = std::move(book.bytes);
        return true;
    }
    }
    return false;
}

void BeginPdf(PdfBook& book) {
    book.bytes.clear();
    book.pages = 0;
    book.surface = cairo_pdf_surface_create_for_stream(AppendBytes, &book.bytes, PageWidthUnits() * kPointsPerUnit,
                                                       PageHeightUnits() * kPointsPerUnit);
    cairo_pdf_surface_set_metadata(book.surface, CAIRO_PDF_METADATA_CREATOR, "MERODA");
}

void AddPdfPage(PdfBook& book, const files::LayerVisibility& layers, const Options& options) {
    cairo_pdf_surface_set_size(book.surface, PageWidthUnits() * kPointsPerUnit, PageHeightUnits() * kPointsPerUnit);
    cairo_t* cr = cairo_create(book.surface);
    cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
    DrawPage(cr, layers, options);
    cairo_show_page(cr);
    cairo_destroy(cr);
    ++book.pages;
}

bool EndPdf(PdfBook& book, std::string& error) {
    cairo_surface_finish(book.surface);
    const cairo_status_t status = cairo_surface_status(book.surface);
    cairo_surface_destroy(book.surface);
    ReleaseSources();
    book.surface = nullptr;
    if (status != CAIRO_STATUS_SUCCESS) return error = CairoError(status), false;
    return true;
}

// ---- files -----------------------------------------------------------------------------

bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& error) {
    if (platform::WriteHostFileWhole(path, bytes)) return true;
    error = "cannot write " + path;
    return false;
}

bool ReadFileWhole(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = fs::exists(path, ec) ? "not a file" : "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace exporter
