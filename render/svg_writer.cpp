// The SVG writer: integer path data, shared patterns, layers, groups, labelled texts and pixel images as squares.
#include "render/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/graph.h"

namespace render {
namespace {

constexpr int kPatternCell = static_cast<int>(8 * kPatternBitUnits);
constexpr double kPi = 3.14159265358979323846;
// What the root gives every element unless it says otherwise: no fill, the
// hair line's width (the most used).
constexpr long kRootStrokeWidth = 18;

long Round(double v) { return std::lround(v); }

void AppendNumber(std::string& out, long v) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, result.ptr);
}

// "#rrggbb" of element colour 0..15, as the standard 16 colours.
std::string ColourText(uint8_t colour) {
    const uint32_t rgb = platform::EgaRgb(platform::DefaultPaletteValue(colour & 0x0F));
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    char text[8];
    if (r % 17 == 0 && g % 17 == 0 && b % 17 == 0)  // the short form where it says the same
        std::snprintf(text, sizeof text, "#%x%x%x", r / 17, g / 17, b / 17);
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

// Text for XML: the five special characters as entities, no control
// characters (XML 1.0 has none but tab, line feed and return).
void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
}

// ---- path data ------------------------------------------------------------------------------

// Integer path data, relative after each contour's start, a command
// letter only where it changes: the shortest plain form viewers read.
struct PathData {
    std::string& out;
    char last = 0;
    bool numberBefore = false;
    long x = 0, y = 0, startX = 0, startY = 0;

    void Command(char c) {
        if (c == last && c != 'm' && c != 'z') return;  // numbers after a move are lines: a move is always written
        out += c;
        last = c;
        numberBefore = false;
    }
    void Number(long v) {
        if (numberBefore && v >= 0) out += ' ';
        AppendNumber(out, v);
        numberBefore = true;
    }
    // The first contour starts at its absolute point, every further one relative to where the last ended.
    void Move(long nx, long ny) {
        const bool first = last == 0;
        Command(first ? 'M' : 'm');
        Number(first ? nx : nx - x), Number(first ? ny : ny - y);
        x = startX = nx, y = startY = ny;
    }
    void Line(long nx, long ny) {
        if (nx == x && ny == y) return;  // no length: nothing to fill or stroke
        if (ny == y) {
            Command('h');
            Number(nx - x);
        } else if (nx == x) {
            Command('v');
            Number(ny - y);
        } else {
            Command('l');
            Number(nx - x), Number(ny - y);
        }
        x = nx, y = ny;
    }
    void Curve(long x1, long y1, long x2, long y2, long nx, long ny) {
        Command('c');
        Number(x1 - x), Number(y1 - y), Number(x2 - x), Number(y2 - y), Number(nx - x), Number(ny - y);
        x = nx, y = ny;
    }
    // An arc as SVG arcs of at most half a turn each (no large-arc flag
    // needed), counter-clockwise on the page: sweep flag 0.
    void Arc(const PathPoint& centre, const PathPoint& radii, double start, double end) {
        const int pieces = end - start > 180 ? 2 : 1;
        const long rx = std::max(1L, Round(radii.x)), ry = std::max(1L, Round(radii.y));
        for (int i = 1; i <= pieces; ++i) {
            const double a = (start + (end - start) * i / pieces) * kPi / 180;
            const long nx = Round(centre.x + radii.x * std::cos(a)), ny = Round(centre.y - radii.y * std::sin(a));
            Command('a');
            Number(rx), Number(ry), Number(0), Number(0), Number(0), Number(nx - x), Number(ny - y);
            x = nx, y = ny;
        }
    }
    void Close() {
        Command('z');
        x = startX, y = startY;
    }
};

void AppendPath(std::string& out, const PagePath& path) {
    PathData d{out};
    std::size_t at = 0;
    for (PathStep step : path.steps) {
        switch (step) {
        case PathStep::Move: d.Move(Round(path.points[at].x), Round(path.points[at].y)), ++at; break;
        case PathStep::Line: d.Line(Round(path.points[at].x), Round(path.points[at].y)), ++at; break;
        case PathStep::Curve:
            d.Curve(Round(path.points[at].x), Round(path.points[at].y), Round(path.points[at + 1].x),
                    Round(path.points[at + 1].y), Round(path.points[at + 2].x), Round(path.points[at + 2].y));
            at += 3;
            break;
        case PathStep::Arc:
            d.Arc(path.points[at], path.points[at + 1], path.points[at + 2].x, path.points[at + 2].y);
            at += 3;
            break;
        case PathStep::Close: d.Close(); break;
        }
    }
}

// ---- the document ---------------------------------------------------------------------------

struct Writer {
    std::string out;
    std::map<std::pair<uint8_t, FillPatternBytes>, std::string> patterns;  // used pairs and their ids

    // "p<n>", numbered in the order of first use (the same for the same drawing).
    std::string PatternId(uint8_t colour, const FillPatternBytes& rows) {
        auto [at, fresh] = patterns.try_emplace({colour, rows});
        if (fresh) at->second = "p" + std::to_string(patterns.size());
        return at->second;
    }

    void Attribute(const char* name, const std::string& value) {
        out += ' ';
        out += name;
        out += "=\"";
        out += value;
        out += '"';
    }
    void NumberAttribute(const char* name, double value) {
        out += ' ';
        out += name;
        out += "=\"";
        AppendNumber(out, Round(value));
        out += '"';
    }

    // Fill and stroke; what the document's root says (no fill, the hair
    // line's width) is left to it.
    void Paint(const PictureShape& shape) {
        if (shape.fill.on && shape.fill.patterned)
            Attribute("fill", "url(#" + PatternId(shape.fill.colour, shape.fill.pattern) + ")");
        else if (shape.fill.on)
            Attribute("fill", ColourText(shape.fill.colour));
        if (shape.contoursOnTheirOwn) Attribute("fill-rule", "nonzero");
        if (!shape.stroke.on) return;
        Attribute("stroke", ColourText(shape.stroke.colour));
        if (Round(shape.stroke.width) != kRootStrokeWidth) NumberAttribute("stroke-width", shape.stroke.width);
        if (shape.stroke.roundJoins) Attribute("stroke-linejoin", "round");
        if (!shape.stroke.dashes.empty()) {
            std::string dashes;
            for (double d : shape.stroke.dashes) {
                if (!dashes.empty()) dashes += ' ';
                AppendNumber(dashes, Round(d));
            }
            Attribute("stroke-dasharray", dashes);
        }
    }
    void Shape(const PictureShape& shape, const std::string* id) {
        out += "<path";
        if (id != nullptr) Attribute("id", *id);
        out += " d=\"";
        AppendPath(out, shape.path);
        out += '"';
        Paint(shape);
        out += "/>\n";
    }
    // The ink pixels as squares, a run of ink in a row as one rectangle,
    // rows with the same runs as one: their edges fall on the same whole
    // page units, so they join without seams.
    void Bitmap(const PictureBitmap& b, const std::string* id) {
        out += "<path";
        if (id != nullptr) Attribute("id", *id);
        out += " d=\"";
        PathData d{out};
        auto edgeX = [&b](unsigned c) { return Round(b.left + c * b.pixelWidth); };
        auto edgeY = [&b](unsigned r) { return Round(b.top + r * b.pixelHeight); };
        auto runsOf = [&b](unsigned r) {
            std::vector<std::pair<unsigned, unsigned>> runs;
            for (unsigned c = 0; c < b.columns;) {
                if (b.ink[std::size_t{r} * b.columns + c] == 0) {
                    ++c;
                    continue;
                }
                unsigned end = c;
                while (end < b.columns && b.ink[std::size_t{r} * b.columns + end] != 0) ++end;
                runs.emplace_back(c, end);
                c = end;
            }
            return runs;
        };
        for (unsigned r = 0; r < b.rows;) {
            const auto runs = runsOf(r);
            unsigned below = r + 1;
            while (below < b.rows && runsOf(below) == runs) ++below;
            for (const auto& [from, to] : runs) {
                d.Move(edgeX(from), edgeY(r));
                d.Line(edgeX(to), edgeY(r));
                d.Line(edgeX(to), edgeY(below));
                d.Line(edgeX(from), edgeY(below));
                d.Close();
            }
            r = below;
        }
        out += '"';
        Attribute("fill", ColourText(b.colour));
        out += "/>\n";
    }

    void Element(const PictureElement& e) {
        const bool label = !e.text.empty();
        const std::size_t parts = e.shapes.size() + e.bitmaps.size();
        if (e.kind != document::kKindGroup && parts == 1 && !label) {
            if (!e.shapes.empty()) return Shape(e.shapes[0], &e.id);
            return Bitmap(e.bitmaps[0], &e.id);
        }
        out += "<g";
        Attribute("id", e.id);
        if (label) {
            out += " aria-label=\"";
            AppendEscaped(out, e.text);
            out += "\"><title>";
            AppendEscaped(out, e.text);
            out += "</title>\n";
        } else {
            out += ">\n";
        }
        for (const PictureShape& s : e.shapes) Shape(s, nullptr);
        for (const PictureBitmap& b : e.bitmaps) Bitmap(b, nullptr);
        for (const PictureElement& m : e.members) Element(m);
        out += "</g>\n";
    }

    void Layer(const PictureLayer& layer) {
        const std::string n = std::to_string(layer.number);
        out += "<g id=\"layer" + n + "\" inkscape:groupmode=\"layer\" inkscape:label=\"Ebene " + n + "\">\n";
        for (const PictureElement& e : layer.elements) Element(e);
        out += "</g>\n";
    }

    // One cell of 8 x 8 bits: the white ground, then the set bits' runs.
    std::string PatternDefinitions() const {
        std::string defs = "<defs>\n";
        for (const auto& [key, id] : patterns) {
            const auto& [colour, rows] = key;
            const std::string cell = std::to_string(kPatternCell);
            defs += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + cell + "\" height=\"" +
                    cell + "\"><rect width=\"" + cell + "\" height=\"" + cell + "\" fill=\"" +
                    ColourText(kPictureWhite) + "\"/><path d=\"";
            PathData d{defs};
            const long bit = static_cast<long>(kPatternBitUnits);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8;) {
                    if (((rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1) == 0) {
                        ++x;
                        continue;
                    }
                    int end = x;
                    while (end < 8 && ((rows[static_cast<std::size_t>(y)] >> (7 - end)) & 1) != 0) ++end;
                    d.Move(x * bit, y * bit);
                    d.Line(end * bit, y * bit);
                    d.Line(end * bit, (y + 1) * bit);
                    d.Line(x * bit, (y + 1) * bit);
                    d.Close();
                    x = end;
                }
            defs += "\" fill=\"" + ColourText(colour) + "\"/></pattern>\n";
        }
        return defs + "</defs>\n";
    }
};

std::string Millimetres(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%gmm", units / 100);
    return text;
}

}  // namespace

std::string SvgOfPicture(const PagePicture& picture) {
    Writer w;
    w.out.reserve(4096);
    for (const PictureLayer& layer : picture.layers) w.Layer(layer);
    const long width = Round(picture.width), height = Round(picture.height);
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    head += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
    head += " width=\"" + Millimetres(picture.width) + "\" height=\"" + Millimetres(picture.height) + "\"";
    head += " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"";
    // cairo's (and the PDF's) miter limit and fill rule, as the other pictures draw
    head += " fill-rule=\"evenodd\" stroke-miterlimit=\"10\" fill=\"none\" stroke-width=\"" +
            std::to_string(kRootStrokeWidth) + "\">\n";
    head += w.PatternDefinitions();
    head += "<rect id=\"page\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
            "\" fill=\"" + ColourText(kPictureWhite) + "\"/>\n";
    return head + w.out + "</svg>\n";
}

}  // namespace render
