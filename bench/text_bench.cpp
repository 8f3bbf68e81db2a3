// Vector text, our renderer against cairo: a paragraph of 200 characters at 14 and 72 points, horizontal and vertical.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/real6.h"
#include "platform/system.h"
#include "text/font_file.h"
#include "text/font_table.h"
#include "text/text_render.h"

namespace bench {
namespace {

// Both sides draw the same glyph outlines of the bundled sans font with the
// same point transform (the renderer's: rounded products from the scales);
// ours fills each contour with FillPoly (which outlines it), cairo fills
// each contour on its own (even-odd, no antialiasing) and strokes its edges
// thin through the pixel centres. Each side keeps the paragraph it drew
// once for the verdict (bench_main.cpp), whose bound allows for cairo's
// unantialiased stroker: it gives the outlines of a stem two or three
// pixels wide the stem's middle as well.
constexpr double kStrokeWidth = 0.6;
constexpr double kCairoOffset = 0.5;

constexpr int kFillColour = 12, kLineColour = 15;
constexpr int kCharactersPerLine = 25, kLines = 8;
const std::string kParagraph =
    "Vektorschrift im Zeichenprogramm: Grundriss mit Raumnamen, Flussdiagramm, Schaltplan. "
    "Jede Zeile steht auf ihrer Grundlinie, jedes Zeichen aus Konturen gezeichnet und gef\x81llt, "
    "Gr\x81\xE1 Gott! Viel Spa\xE1 dabei.";

struct Case {
    const char* name;
    uint16_t points;
    int zoomFactor;  // the text zoom factor of the zoom level
    uint8_t direction;
};
// 14 points at zoom level 3 and 72 points at zoom level 1: both fit the screen.
constexpr auto kCases = std::to_array<Case>({
    {"14pt_horizontal", 14, 63, 0},
    {"14pt_vertical", 14, 63, 1},
    {"72pt_horizontal", 72, 25, 0},
    {"72pt_vertical", 72, 25, 1},
});
static_assert(kCases.size() == 4);

// The bundled fonts, from the build's home, loaded once.
bool FontsLoaded() {
    static const bool loaded = [] {
        platform::HeapInit(1u << 20);
        platform::MapDrive('C', platform::BundledFilesDir());
        return text::LoadFonts("C:\\", 10, false) > 0;
    }();
    return loaded;
}

// The pen of line k: lines 1.2 text heights apart, across the writing direction.
void LineStart(const Case& c, int k, int& x, int& y) {
    const int pitch = static_cast<int>(c.points * c.zoomFactor * 32640.0 / 18432 / 128 * 1.1);
    if (c.direction == 0) {
        x = 20;
        y = 20 + pitch * (k + 1);
    } else {
        x = 20 + pitch * (k + 1);
        y = 460;
    }
}

void SetUpText(const Case& c) {
    text::SelectFont(1, c.direction);
    text::SetBold(false);
    text::SetItalic(false);
    text::SetTextScale(c.points, c.zoomFactor, c.zoomFactor);
}

std::string Line(int k) {
    return kParagraph.substr(static_cast<std::size_t>(k * kCharactersPerLine), kCharactersPerLine);
}

void DrawOurs(const Case& c) {
    platform::SetColor(kLineColour);
    platform::SetFillStyle(1, kFillColour);
    platform::SetLineStyle(0, 0xFFFF, 1);
    for (int k = 0; k < kLines; ++k) {
        int x = 0, y = 0;
        LineStart(c, k, x, y);
        text::DrawText(x, y, Line(k), true);
    }
}

// cairo's side of the same text: the renderer's transform, the contour
// filled as a path, then its edges stroked each as a line of its own (as
// DrawPoly draws them, without joins between them).
void CairoContour(cairo_t* cr, std::span<const text::GlyphPoint> contour, double sx, double sy, int penX, int penY,
                  uint8_t direction, std::vector<double>& xy) {
    xy.clear();
    for (const text::GlyphPoint p : contour) {
        const int a = static_cast<int>(std::lround(p.x * sx));
        const int b = static_cast<int>(std::lround((p.y - text::kBaseLine) * sy));
        xy.push_back((direction == 0 ? penX + a : penX + b) + kCairoOffset);
        xy.push_back((direction == 0 ? penY + b : penY - a) + kCairoOffset);
    }
    const std::size_t n = xy.size() / 2;
    cairo_move_to(cr, xy[0], xy[1]);
    for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    SetCairoColour(cr, kFillColour);
    cairo_fill(cr);
    for (std::size_t i = 1; i < n; ++i) {
        cairo_move_to(cr, xy[2 * i - 2], xy[2 * i - 1]);
        cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    }
    SetCairoColour(cr, kLineColour);
    cairo_stroke(cr);
}

// The outline: a stroke through the pixel centres as thin as still gives
// every row (or column) of a line one pixel, as our lines have.
void SetUpCairoStroke(cairo_t* cr) {
    cairo_set_line_width(cr, kStrokeWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawCairo(const Case& c, cairo_t* cr) {
    const text::FontBytes font = text::LoadedFontBytes();
    const double sx = platform::AsReal6(text::TextState.xScale / 128),
                 sy = platform::AsReal6(text::TextState.yScale / 128);
    std::vector<double> xy;
    for (int k = 0; k < kLines; ++k) {
        int penX = 0, penY = 0;
        LineStart(c, k, penX, penY);
        for (const char ch : Line(k)) {
            const auto code = static_cast<uint8_t>(ch);
            text::ForEachContour(font, code, [&](std::span<const text::GlyphPoint> contour) {
                CairoContour(cr, contour, sx, sy, penX, penY, c.direction, xy);
            });
            const double a = font[text::kAdvanceOffset + code] + text::kCharacterSpacing;
            if (c.direction == 0)
                penX += static_cast<int>(std::lround(a * text::TextState.xScale));
            else
                penY -= static_cast<int>(std::lround(a * text::TextState.yScale / text::TextState.aspectRatio));
        }
    }
}

bool NoFonts(benchmark::State& state) {
    if (FontsLoaded()) return false;
    state.SkipWithError("the bundled fonts are not in the build's home");
    return true;
}

void TextOurs(benchmark::State& state, const Case& c) {
    if (NoFonts(state)) return;
    StartOurDevice();
    SetUpText(c);
    DrawOurs(c);
    KeepResult(std::string("BM_Text_Ours/") + c.name, OurPicture());
    KeepOurShot((std::string("text_") + c.name).c_str());
    for (auto _ : state) DrawOurs(c);
    benchmark::DoNotOptimize(OurChecksum());
    state.SetItemsProcessed(state.iterations() * kLines * kCharactersPerLine);
}

void TextCairo(benchmark::State& state, const Case& c) {
    if (NoFonts(state)) return;
    ClearCanvas();
    SetUpText(c);
    cairo_t* cr = Canvas().cr;
    SetUpCairoStroke(cr);
    DrawCairo(c, cr);
    KeepResult(std::string("BM_Text_Cairo/") + c.name, CairoPicture());
    KeepCairoShot((std::string("text_") + c.name).c_str());
    for (auto _ : state) DrawCairo(c, cr);
    benchmark::DoNotOptimize(CairoChecksum());
    state.SetItemsProcessed(state.iterations() * kLines * kCharactersPerLine);
}

bool RegisterText() {
    for (const Case& c : kCases) {
        const Case* k = &c;
        benchmark::RegisterBenchmark((std::string("BM_Text_Ours/") + c.name).c_str(),
                                     [k](benchmark::State& s) { TextOurs(s, *k); });
        benchmark::RegisterBenchmark((std::string("BM_Text_Cairo/") + c.name).c_str(),
                                     [k](benchmark::State& s) { TextCairo(s, *k); });
    }
    return true;
}

[[maybe_unused]] const bool registered = RegisterText();

}  // namespace
}  // namespace bench
