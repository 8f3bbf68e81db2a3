// sftgen: turns a TrueType font into a vector font file ".SFT" of code page 437, run by the build.
//
//   sftgen SOURCE.ttf OUT.SFT ID "NAME"
//
// Every code page 437 character the source has becomes a glyph of closed
// contours. The renderer fills each contour on its own, so each hole is
// joined to the contour around it by a cut (a pair of coinciding edges)
// and the pair becomes one contour without holes. Curves are flattened as
// finely as the 64 KB a font file may hold allows; the tolerance reached is
// printed. Glyph units: the source's ascender line is y = 0 and its
// descender line the base line y = 32640, so a text of n points is n
// points from the bottom of its descenders to the top of its ascenders
// and both size factors are 1.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/real6.h"
#include "text/font_file.h"

namespace {

struct Point {
    double x, y;
};
using Contour = std::vector<Point>;

// ---- outline decomposition with flattening ---------------------------------------------------

struct Flattener {
    double tolerance;  // largest distance of a chord from its curve, in source units
    std::vector<Contour> contours;
    Point last{};

    void Line(Point p) {
        contours.back().push_back(p);
        last = p;
    }
    // A quadratic curve in n chords, n from the curve's bend: the chord
    // error of n uniform steps is |p0 - 2 p1 + p2| / (4 n^2).
    void Conic(Point c, Point to) {
        const double bend = std::hypot(last.x - 2 * c.x + to.x, last.y - 2 * c.y + to.y);
        const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(bend / (4 * tolerance)))));
        const Point from = last;
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            Line({u * u * from.x + 2 * u * t * c.x + t * t * to.x, u * u * from.y + 2 * u * t * c.y + t * t * to.y});
        }
    }
    void Cubic(Point c1, Point c2, Point to) {
        const double bend = std::max(std::hypot(last.x - 2 * c1.x + c2.x, last.y - 2 * c1.y + c2.y),
                                     std::hypot(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y));
        const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(0.75 * bend / tolerance))));
        const Point from = last;
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
            Line({a * from.x + b * c1.x + d * c2.x + e * to.x, a * from.y + b * c1.y + d * c2.y + e * to.y});
        }
    }
};

Point ToPoint(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }
Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }

int MoveTo(const FT_Vector* to, void* user) {
    Of(user).contours.emplace_back();
    Of(user).Line(ToPoint(to));
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    Of(user).Line(ToPoint(to));
    return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    Of(user).Conic(ToPoint(c), ToPoint(to));
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Of(user).Cubic(ToPoint(c1), ToPoint(c2), ToPoint(to));
    return 0;
}

// ---- holes joined to their outer contours ------------------------------------------------------

double SignedArea(const Contour& c) {
    double a = 0;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) a += (c[j].x - c[i].x) * (c[j].y + c[i].y);
    return a / 2;
}

bool Inside(const Contour& c, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    return in;
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments ab and cd cross or touch anywhere but at a shared end point.
bool Crosses(Point a, Point b, Point c, Point d) {
    auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
    if (same(a, c) || same(a, d) || same(b, c) || same(b, d)) return false;
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Point p, Point q, Point r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

bool CutIsClear(Point a, Point b, const std::vector<const Contour*>& obstacles) {
    for (const Contour* c : obstacles)
        for (std::size_t i = 0, j = c->size() - 1; i < c->size(); j = i++)
            if (Crosses(a, b, (*c)[j], (*c)[i])) return false;
    return true;
}

// Joins hole into outer by the shortest cut that crosses no edge of the
// glyph: outer up to its vertex i, the whole hole from its vertex j round
// to j again, back to outer's vertex i and on.
bool JoinHole(Contour& outer, const Contour& hole, const std::vector<const Contour*>& obstacles) {
    double best = INFINITY;
    std::size_t bi = 0, bj = 0;
    for (std::size_t i = 0; i < outer.size(); ++i)
        for (std::size_t j = 0; j < hole.size(); ++j) {
            const double d = std::hypot(outer[i].x - hole[j].x, outer[i].y - hole[j].y);
            if (d < best && CutIsClear(outer[i], hole[j], obstacles)) best = d, bi = i, bj = j;
        }
    if (best == INFINITY) return false;
    Contour joined(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(bi) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(bj + k) % hole.size()]);
    joined.insert(joined.end(), outer.begin() + static_cast<std::ptrdiff_t>(bi), outer.end());
    outer = std::move(joined);
    return true;
}

// The contours without holes: each hole inside the smallest outer contour around it.
std::vector<Contour> WithoutHoles(std::vector<Contour> contours) {
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    if (contours.empty()) return contours;
    std::vector<double> area(contours.size());
    std::size_t largest = 0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        area[i] = SignedArea(contours[i]);
        if (std::fabs(area[i]) > std::fabs(area[largest])) largest = i;
    }
    const bool outerPositive = area[largest] > 0;
    std::vector<Contour> outers;
    std::vector<double> outerArea;
    std::vector<Contour> holes;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if ((area[i] > 0) == outerPositive) {
            outers.push_back(contours[i]);
            outerArea.push_back(std::fabs(area[i]));
        } else {
            holes.push_back(contours[i]);
        }
    }
    std::vector<const Contour*> obstacles;
    for (const Contour& c : contours) obstacles.push_back(&c);
    // Holes farthest right first, each joined into what the earlier cuts made.
    std::sort(holes.begin(), holes.end(), [](const Contour& a, const Contour& b) {
        auto right = [](const Contour& c) {
            return std::max_element(c.begin(), c.end(), [](Point p, Point q) { return p.x < q.x; })->x;
        };
        return right(a) > right(b);
    });
    for (const Contour& hole : holes) {
        std::size_t around = outers.size();
        for (std::size_t o = 0; o < outers.size(); ++o)
            if (Inside(outers[o], hole[0]) && (around == outers.size() || outerArea[o] < outerArea[around])) around = o;
        if (around == outers.size() || !JoinHole(outers[around], hole, obstacles)) {
            std::fprintf(stderr, "sftgen: a hole without a clear cut is left out\n");
            continue;
        }
        obstacles.push_back(&outers[around]);
    }
    return outers;
}

// ---- glyph units and encoding ---------------------------------------------------------------

struct Units {
    double scale;      // glyph units per source unit
    double descender;  // source y of the base line
};

int16_t GlyphX(const Units& u, double x) {
    return static_cast<int16_t>(std::clamp(std::lround(x * u.scale), -32768L, 32767L));
}
int16_t GlyphY(const Units& u, double y) {
    return static_cast<int16_t>(
        std::clamp(std::lround(text::kBaseLine - (y - u.descender) * u.scale), -32768L, 32767L));
}

// The glyph's bytes: contours closed (first point again at the end), a closing header.
std::vector<uint8_t> EncodeGlyph(const std::vector<Contour>& contours, const Units& u) {
    std::vector<uint8_t> out;
    for (const Contour& c : contours) {
        std::vector<text::GlyphPoint> points;
        for (const Point& p : c) {
            const text::GlyphPoint g{GlyphX(u, p.x), GlyphY(u, p.y)};
            if (points.empty() || points.back().x != g.x || points.back().y != g.y) points.push_back(g);
        }
        if (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
            points.pop_back();
        if (points.size() < 3) continue;
        points.push_back(points.front());
        const std::size_t at = out.size();
        out.resize(at + text::kContourHeaderSize + points.size() * text::kPointSize);
        platform::PutU16(&out[at], static_cast<uint16_t>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            uint8_t* p = &out[at + text::kContourHeaderSize + i * text::kPointSize];
            platform::PutU16(p, static_cast<uint16_t>(points[i].x));
            platform::PutU16(p + 2, static_cast<uint16_t>(points[i].y));
        }
    }
    out.resize(out.size() + text::kContourHeaderSize, 0);
    return out;
}

struct Source {
    FT_Face face;
    Units units;
};

// The glyph of a code page 437 byte at the tolerance, coarser where it would pass 2000 bytes.
std::vector<uint8_t> GlyphBytes(const Source& s, FT_UInt index, double tolerance) {
    static const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    if (FT_Load_Glyph(s.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    if (s.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || s.face->glyph->outline.n_contours == 0) return {};
    for (double t = tolerance;; t *= 1.25) {
        Flattener f{t, {}, {}};
        FT_Outline_Decompose(&s.face->glyph->outline, &funcs, &f);
        std::vector<uint8_t> bytes = EncodeGlyph(WithoutHoles(std::move(f.contours)), s.units);
        if (bytes.size() <= text::kMaxGlyphBytes) return bytes;
    }
}

struct Built {
    std::vector<uint8_t> file;
    int glyphs = 0;
};

Built BuildFont(const Source& s, uint8_t id, const std::string& name, const std::string& note, double tolerance) {
    Built b;
    b.file.assign(text::kGlyphDataOffset, 0);
    platform::PutCounted(&b.file[text::kNameOffset], text::kNameCapacity, name);
    for (std::size_t i = 0; i < note.size() && i < 80; ++i)
        b.file[text::kNameOffset + 39 + i] = static_cast<uint8_t>(note[i]);
    b.file[text::kIdentifierOffset] = id;
    const platform::Real6 one = platform::ToReal6(1.0);
    std::copy(one.begin(), one.end(), b.file.begin() + text::kVerticalFactorOffset);
    std::copy(one.begin(), one.end(), b.file.begin() + text::kHorizontalFactorOffset);
    for (int c = 1; c < 256; ++c) {
        const FT_UInt index = FT_Get_Char_Index(s.face, platform::kCp437ToUnicode[static_cast<std::size_t>(c)]);
        if (index == 0) continue;
        if (FT_Load_Glyph(s.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        // The renderer adds the character spacing to every advance.
        const double advance = static_cast<double>(s.face->glyph->metrics.horiAdvance) * s.units.scale /
                               text::kAdvanceUnit;
        b.file[text::kAdvanceOffset + static_cast<std::size_t>(c)] = static_cast<uint8_t>(
            std::clamp(std::lround(advance) - text::kCharacterSpacing, 0L, 255L));
        ++b.glyphs;
        const std::vector<uint8_t> bytes = GlyphBytes(s, index, tolerance);
        if (bytes.size() <= text::kContourHeaderSize) continue;  // no outline: advance only
        platform::PutU16(&b.file[text::kPositionOffset + 2 * static_cast<std::size_t>(c)],
                         static_cast<uint16_t>(std::min<std::size_t>(b.file.size() + 1, 0xFFFF)));
        b.file.insert(b.file.end(), bytes.begin(), bytes.end());
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: sftgen SOURCE.ttf OUT.SFT ID NAME\n");
        return 2;
    }
    const std::string sourcePath = argv[1], outPath = argv[2], name = argv[4];
    const int id = std::atoi(argv[3]);
    if (id < 1 || id > 255 || name.size() > text::kNameCapacity) {
        std::fprintf(stderr, "sftgen: ID must be 1..255 and NAME at most 37 characters\n");
        return 2;
    }
    FT_Library library;
    Source s{};
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, sourcePath.c_str(), 0, &s.face) != 0) {
        std::fprintf(stderr, "sftgen: cannot read %s\n", sourcePath.c_str());
        return 1;
    }
    const double ascender = s.face->ascender, descender = s.face->descender;
    s.units = {text::kBaseLine / (ascender - descender), descender};
    const std::string base = sourcePath.substr(sourcePath.find_last_of('/') + 1);
    const std::string note = "made by sftgen from " + base + " (" + s.face->family_name + ")";
    // The finest tolerance whose file fits, from 4 glyph units (a sixteenth
    // of a pixel of a 72-point text at the closest zoom level) up in steps.
    Built built;
    double tolerance = 4.0 / s.units.scale;
    for (;; tolerance *= 1.1) {
        built = BuildFont(s, static_cast<uint8_t>(id), name, note, tolerance);
        if (built.file.size() <= text::kMaxFontFileSize) break;
    }
    std::string fault;
    if (!text::CheckFontFile(built.file, fault)) {
        std::fprintf(stderr, "sftgen: the font made is not usable: %s\n", fault.c_str());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.file.data()), static_cast<std::streamsize>(built.file.size()));
    if (!out) {
        std::fprintf(stderr, "sftgen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("sftgen: %s: \"%s\" id %d, %d glyphs, %zu bytes, curves within %.1f glyph units\n", outPath.c_str(),
                name.c_str(), id, built.glyphs, built.file.size(), tolerance * s.units.scale);
    FT_Done_Face(s.face);
    FT_Done_FreeType(library);
    return 0;
}
