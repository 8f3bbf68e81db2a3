// Text drawing and measuring: scales from point size and zoom, glyph contours to the device, string widths.
#include "text/text_render.h"

#include <vector>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/graph.h"
#include "platform/real6.h"
#include "text/font_file.h"
#include "text/font_table.h"

namespace text {

// Draws and measures strings with the outlines of the loaded font. SelectFont stores the direction
// and loads the font, and SetTextScale then derives the scales from both, so it has to be called
// after SelectFont and again after each change of font, direction or aspect ratio. DrawText moves
// the pen in TextState through the string while DrawGlyph sends each contour through Transform to
// the device in whole pixels. ForEachTextContour and ForEachTextPen walk the same path unrounded
// and leave that pen alone. TextHeight and TextWidth work from the point size and the font's
// factors, not from the scales.
TextStateRecord TextState;

namespace {

constexpr auto kTextZoomFactors = std::to_array<int>({25, 36, 63, 125, 250, 500});  // by zoom level 1..6
static_assert(kTextZoomFactors.size() == 6);

constexpr uint8_t kWidthCharacter = 99;
// Screen coordinates are kept inside what the device's arithmetic takes,
// whatever a font's outline or a scale makes of them.
constexpr double kCoordinateLimit = 32767.0;

using platform::AsReal6;

double Clamp(double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }
// Clamping comes first so that lround gets a value that fits; halves go away from zero.
int Round(double v) { return static_cast<int>(std::lround(Clamp(v))); }
int Trunc(double v) { return static_cast<int>(Clamp(std::trunc(v))); }

// The loaded font's factors; 1 while no font is loaded.
double FontVertical() {
    const FontBytes f = LoadedFontBytes();
    return f.empty() ? 1.0 : AsReal6(VerticalFactor(f));
}
double FontHorizontal() {
    const FontBytes f = LoadedFontBytes();
    return f.empty() ? 1.0 : AsReal6(HorizontalFactor(f));
}

// Takes the raw byte without AdvanceWidth's rule for the blank, because LoadFontFile has already
// replaced a blank's 0 in the buffer by 100.
unsigned Advance(FontBytes f, uint8_t c) { return f.empty() ? 0 : f[kAdvanceOffset + c]; }

// One glyph point on the screen, by direction; d < 0 above the base line.
struct Transform {
    // Device units per glyph unit, along and across the writing direction.
    double sx, sy;
    bool italic;
    int penX, penY;
    uint8_t direction;

    // The point along and across the writing direction, unrounded.
    void AlongAcross(GlyphPoint p, double slant, double& along, double& across) const {
        const double d = p.y - kBaseLine;
        along = p.x * sx, across = d * sy;
        // The slant is applied to unscaled glyph units, so it is in device units per glyph unit.
        // Points on the base line stay put, and those above and below it shift in opposite
        // directions.
        if (italic) along += (kBaseLine - p.y) * slant;
    }
    void Apply(GlyphPoint p, int& x, int& y) const {
        double along = 0, across = 0;
        // kept: the slant is a fixed number of pixels, whatever the size.
        AlongAcross(p, kItalicSlant, along, across);
        // Italic text truncates towards zero where other text rounds: 2.7 becomes 2 in italic and
        // 3 otherwise.
        const int a = italic ? Trunc(along) : Round(along);
        const int b = italic ? Trunc(across) : Round(across);
        Turn(a, b, penX, penY, x, y);
    }
    template <typename T>
    void Turn(T a, T b, T originX, T originY, T& x, T& y) const {
        // Screen y grows downwards, so direction 1 runs up the screen. With the origin at (100,
        // 100), a = 10 and b = -4 (above the base line), it gives (96, 90), while direction 0
        // gives (110, 96).
        switch (direction) {
        case 1: x = originX + b, y = originY - a; break;
        case 2: x = originX - a, y = originY - b; break;
        case 3: x = originX - b, y = originY + a; break;
        default: x = originX + a, y = originY + b; break;
        }
    }
};

// The pen's step after character c, in the writing direction (unrounded).
double PenStep(FontBytes font, uint8_t c) {
    const double a = Advance(font, c) + kCharacterSpacing;
    const bool upright = TextState.direction == 1 || TextState.direction == 3;
    // For directions 1 and 3 SetTextScale has multiplied yScale by the aspect ratio; the division
    // takes that out again.
    return upright ? a * TextState.yScale / TextState.aspectRatio : a * TextState.xScale;
}

void DrawContour(std::span<const GlyphPoint> contour, const Transform& t, bool fill) {
    // Room for 499 points, the most ForEachContour hands over; the loop below relies on that limit
    // and does not check it.
    std::array<int, 2 * kMaxContourPoints> points;
    int n = 0;
    for (const GlyphPoint p : contour) {
        int x = 0, y = 0;
        t.Apply(p, x, y);
        // Neighbouring points that fall on the same pixel are merged. The comparison is with the
        // last point kept, so an end point equal to the first one stays.
        if (n > 0 && points[static_cast<std::size_t>(2 * n - 2)] == x &&
            points[static_cast<std::size_t>(2 * n - 1)] == y)
            continue;
        points[static_cast<std::size_t>(2 * n)] = x;
        points[static_cast<std::size_t>(2 * n + 1)] = y;
        ++n;
    }
    if (fill) platform::FillPoly(n, points.data());
    // FillPoly outlines the contour as DrawPoly does; in copy mode drawing
    // that outline once more would change no pixel.
    if (!fill || platform::GetWriteMode() != 0) platform::DrawPoly(n, points.data());
}

}  // namespace

void ResetTextState() { TextState = TextStateRecord{}; }

int TextZoomFactor(int zoomLevel) {
    // Levels outside 1 to 6 take the nearest end: 0 gives 25 and 9 gives 500.
    return kTextZoomFactors[static_cast<std::size_t>(std::clamp(zoomLevel, 1, 6) - 1)];
}

// An unknown identifier selects slot 1. If the file cannot be loaded, no font is loaded and
// DrawGlyph draws nothing.
void SelectFont(uint8_t fontId, uint8_t direction) {
    // mended: a direction the file format has no meaning for draws as 0.
    TextState.direction = direction > 3 ? 0 : direction;
    LoadFontFile(FontSlotOf(fontId));
}

void SetTextScale(uint16_t pointSize, int xFactor, int yFactor) {
    const auto xProduct = static_cast<int32_t>(xFactor) * pointSize;
    const auto yProduct = static_cast<int32_t>(yFactor) * pointSize;
    // Each intermediate result passes through AsReal6 on its own; merging the steps could change
    // the last digits and with them the pixels.
    double xScale = AsReal6(xProduct / kScaleDivisor);
    double yScale = AsReal6(yProduct / kScaleDivisor);
    TextState.size = pointSize;
    const double vertical = FontVertical(), horizontal = FontHorizontal();
    const double aspect = TextState.aspectRatio;
    if (TextState.direction == 0 || TextState.direction == 2) {
        xScale = AsReal6(xScale * horizontal);
        yScale = AsReal6(yScale * vertical);
    } else {
        // The text runs vertically here, so the two font factors change axes and the aspect ratio
        // corrects each scale.
        xScale = AsReal6(AsReal6(xScale * vertical) / aspect);
        yScale = AsReal6(AsReal6(yScale * horizontal) * aspect);
    }
    TextState.xScale = xScale;
    TextState.yScale = yScale;
}

void SetBold(bool on) { TextState.bold = on; }
void SetItalic(bool on) { TextState.italic = on; }

void DrawGlyph(uint8_t c, bool fill) {
    const FontBytes font = LoadedFontBytes();
    if (font.empty() || GlyphPosition(font, c) == 0) return;
    const Transform t{AsReal6(TextState.xScale / kAdvanceUnit),
                      AsReal6(TextState.yScale / kAdvanceUnit),
                      TextState.italic,
                      TextState.penX,
                      TextState.penY,
                      TextState.direction};
    // Without bold, the contours use whatever line style the device has at the moment.
    if (TextState.bold) platform::SetLineStyle(0, 0, kBoldThickness);
    ForEachContour(font, c, [&t, fill](std::span<const GlyphPoint> contour) { DrawContour(contour, t, fill); });
}

void DrawText(int x, int y, std::string_view text, bool fill) {
    const FontBytes font = LoadedFontBytes();
    TextState.penX = x;
    TextState.penY = y;
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        DrawGlyph(c, fill);
        // A character without a glyph still moves the pen.
        const double a = Advance(font, c) + kCharacterSpacing;
        const double aspect = TextState.aspectRatio;
        switch (TextState.direction) {
        // Each step is rounded before it is added, so the pen stays on whole pixels and the
        // differences add up: ten steps of 7.4 move it 70, where ForEachTextContour arrives at 74.
        case 1: TextState.penY = Round(TextState.penY - std::round(a * TextState.yScale / aspect)); break;
        case 2: TextState.penX = Round(TextState.penX - std::round(a * TextState.xScale)); break;
        case 3: TextState.penY = Round(TextState.penY + std::round(a * TextState.yScale / aspect)); break;
        default: TextState.penX = Round(TextState.penX + std::round(a * TextState.xScale)); break;
        }
    }
}

// The slant counts only while italic is set. Nothing is visited when no font is loaded.
void ForEachTextContour(double x, double y, std::string_view text, double slant,
                        const std::function<void(std::span<const OutlinePoint>)>& visit) {
    const FontBytes font = LoadedFontBytes();
    if (font.empty()) return;
    std::vector<OutlinePoint> points;
    double along = 0;  // the pen's way from (x, y)
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        // The pen stays 0 because Turn is given the origin explicitly below.
        const Transform t{AsReal6(TextState.xScale / kAdvanceUnit),
                          AsReal6(TextState.yScale / kAdvanceUnit),
                          TextState.italic,
                          0,
                          0,
                          TextState.direction};
        double penX = 0, penY = 0;
        t.Turn(along, 0.0, x, y, penX, penY);
        if (GlyphPosition(font, c) != 0)
            ForEachContour(font, c, [&](std::span<const GlyphPoint> contour) {
                // The vector is reused for every contour, so the span passed to visit holds good
                // only during that call.
                points.clear();
                for (const GlyphPoint p : contour) {
                    double a = 0, b = 0;
                    t.AlongAcross(p, slant, a, b);
                    OutlinePoint q{};
                    t.Turn(a, b, penX, penY, q.x, q.y);
                    points.push_back(q);
                }
                visit(points);
            });
        along += PenStep(font, c);
    }
}

// Reports every character's pen position before its own step, including characters without a
// glyph.
void ForEachTextPen(double x, double y, std::string_view text,
                    const std::function<void(uint8_t c, double x, double y)>& visit) {
    const FontBytes font = LoadedFontBytes();
    if (font.empty()) return;
    const Transform t{GlyphUnitsAlong(), GlyphUnitsAcross(), TextState.italic, 0, 0, TextState.direction};
    double along = 0;
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        double penX = 0, penY = 0;
        t.Turn(along, 0.0, x, y, penX, penY);
        visit(c, penX, penY);
        along += PenStep(font, c);
    }
}

double GlyphUnitsAlong() { return AsReal6(TextState.xScale / kAdvanceUnit); }
double GlyphUnitsAcross() { return AsReal6(TextState.yScale / kAdvanceUnit); }

int TextHeight() { return static_cast<int>(std::trunc(TextState.size * kHeightPerPoint * FontVertical())); }

int TextWidth(std::string_view s) {
    const FontBytes font = LoadedFontBytes();
    long units = 0;
    for (const char ch : s) units += Advance(font, static_cast<uint8_t>(ch)) + kCharacterSpacing;
    // The last character's spacing is replaced by the advance of character 99. With advances 50
    // and 60 and 55 for character 99, two characters give 70 + 80 + 55 - 20 = 185 units. The cast
    // keeps the subtraction signed when that advance is below 20.
    units += static_cast<long>(Advance(font, kWidthCharacter)) - kCharacterSpacing;
    return static_cast<int>(
        std::trunc(static_cast<double>(units) * TextState.size * kWidthPerAdvance * FontHorizontal()));
}

}  // namespace text
