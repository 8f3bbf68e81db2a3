// meroda-icons: the desktop icons (PNG 16 to 256 pixels and SVG) drawn from the program's logo, at build time.
#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/graph.h"
#include "ui/icons.h"

// The logo is the icon program of the information box, a block of 10 x 4
// cells of the VGA screen (8 x 14 pixels each): its commands are drawn
// here as vectors in the icon's square, the block's shape kept and centred.
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockWidth = 10 * 8, kBlockHeight = 4 * 14;  // pixels of the VGA screen
constexpr auto kPngSizes = std::to_array<int>({16, 22, 24, 32, 48, 64, 128, 256});
static_assert(kPngSizes.size() == 8);
constexpr uint8_t kHalftone = 12;

// The small icons are drawn for their pixels, not scaled down (where the
// logo's outlines would run together): the ground in grey, the set square
// in light green with its opening, the T-square in light red, outlines in
// black. '.' is transparent.
constexpr auto kIcon16 = std::to_array<std::string_view>({
    "................",
    "................",
    "gggggggggggggggg",
    "ggkkkkkkkkkkkkgg",
    "ggkRRRRRRRRRRkgg",
    "ggkkkkkRRkkkkkkg",
    "ggggggkRRkggkkkg",
    "ggggggkRRkkkGGkg",
    "ggggggkRRkGGGGkg",
    "ggggggkRRkGggGkg",
    "ggggkkkRRkgggGkg",
    "ggkkGGkRRkGGGGkg",
    "gkkkkkkRRkkkkkkg",
    "ggggggkkkkgggggg",
    "................",
    "................",
});
static_assert(kIcon16.size() == 16);
// clang-format off
constexpr auto kIcon24 = std::to_array<std::string_view>({
    "........................",
    "........................",
    "........................",
    "gggggggggggggggggggggggg",
    "ggggkkkkkkkkkkkkkkkkgggg",
    "ggggkRRRRRRRRRRRRRRkgggg",
    "ggggkRRRRRRRRRRRRRRkgggg",
    "ggggkkkkkkkRRkkkkkkkkkgg",
    "ggggggggggkRRkggggkkGkgg",
    "ggggggggggkRRkggkkGGGkgg",
    "ggggggggggkRRkkkGGkGGkgg",
    "ggggggggggkRRkGGkkkGGkgg",
    "ggggggggggkRRkkkggkGGkgg",
    "ggggggggkkkRRkggggkGGkgg",
    "ggggggkkGGkRRkggggkGGkgg",
    "ggggkkGGkkkRRkkkkkkGGkgg",
    "ggkkGGGGGGkRRkGGGGGGGkgg",
    "gkkkkkkkkkkRRkkkkkkkkkgg",
    "ggggggggggkRRkgggggggggg",
    "ggggggggggkkkkgggggggggg",
    "gggggggggggggggggggggggg",
    "........................",
    "........................",
    "........................",
});
// clang-format on
static_assert(kIcon24.size() == 24);

struct PixelColour {
    char key;
    uint8_t colour;  // of the standard palette
};
constexpr auto kPixelColours = std::to_array<PixelColour>({{'g', 7}, {'k', 0}, {'G', 10}, {'R', 12}});
static_assert(kPixelColours.size() == 4);

void Colour(cairo_t* cr, uint8_t colour) {
    const uint32_t rgb = platform::EgaRgb(platform::DefaultPaletteValue(colour & 0x0F));
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The fill of a command: none for the empty style, the 50 % halftone for
// style 12 (as a pattern of the icon's own pixels), else solid (the logo's).
bool UseFill(cairo_t* cr, uint8_t style, uint8_t colour, double pixel) {
    if (style == 0) return false;
    if (style != kHalftone) return Colour(cr, colour), true;
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_t* c = cairo_create(cell);
    Colour(c, colour);
    cairo_rectangle(c, 0, 0, 1, 1);
    cairo_rectangle(c, 1, 1, 1, 1);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(cell);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1 / pixel, 1 / pixel);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(cell);
    return true;
}

// The program in the unit square of 255 units; pixel is one screen pixel in units.
void DrawLogo(cairo_t* cr, double pixel) {
    const ui::IconProgram program = ui::LogoIconProgram();
    cairo_set_line_width(cr, pixel);
    for (std::size_t pos = 0; pos < program.size();) {
        const std::size_t length = ui::IconCommandLength(program.subspan(pos));
        if (length == 0) break;
        const uint8_t* c = program.data() + pos;
        pos += length;
        cairo_new_path(cr);
        switch (c[0]) {
        case ui::kIconLine:
            cairo_move_to(cr, c[3], c[4]);
            cairo_line_to(cr, c[5], c[6]);
            Colour(cr, c[1]);
            cairo_stroke(cr);
            break;
        case ui::kIconRectangle:
        case ui::kIconPolygon:
        case ui::kIconEllipse: {
            if (c[0] == ui::kIconRectangle) {
                cairo_rectangle(cr, c[5], c[6], c[7] - c[5], c[8] - c[6]);
            } else if (c[0] == ui::kIconPolygon) {
                for (unsigned i = 0; i < c[5]; ++i) cairo_line_to(cr, c[6 + 2 * i], c[7 + 2 * i]);
                cairo_close_path(cr);
            } else {
                cairo_save(cr);
                cairo_translate(cr, c[5], c[6]);
                cairo_scale(cr, std::max<int>(c[7], 1), std::max<int>(c[8], 1));
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
            }
            if (UseFill(cr, c[3], c[4], pixel)) cairo_fill_preserve(cr);
            Colour(cr, c[1]);
            cairo_stroke(cr);
            break;
        }
        case ui::kIconArc:
        case ui::kIconPie: {
            const bool pie = c[0] == ui::kIconPie;
            const double cx = pie ? c[5] : c[3], cy = pie ? c[6] : c[4];
            const double from = pie ? c[7] * 10 : c[5], to = pie ? c[8] * 10 : c[6], r = pie ? c[9] : c[7];
            if (pie) cairo_move_to(cr, cx, cy);
            cairo_arc_negative(cr, cx, cy, r, -from * kPi / 180, -to * kPi / 180);
            if (pie) {
                cairo_close_path(cr);
                if (UseFill(cr, c[3], c[4], pixel)) cairo_fill_preserve(cr);
            }
            Colour(cr, c[1]);
            cairo_stroke(cr);
            break;
        }
        default: break;
        }
    }
}

// The logo into a square of size units, its block shape kept, centred.
void DrawIcon(cairo_t* cr, double size) {
    const double width = size, height = size * kBlockHeight / kBlockWidth;
    cairo_save(cr);
    cairo_translate(cr, 0, (size - height) / 2);
    cairo_scale(cr, width / 255.0, height / 255.0);
    DrawLogo(cr, 255.0 / kBlockWidth * std::max(1.0, kBlockWidth / size));
    cairo_restore(cr);
}

// A pixel icon into the square; false when its rows do not make one.
bool DrawPixels(cairo_t* cr, std::span<const std::string_view> rows) {
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != rows.size()) return false;
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            for (const PixelColour& p : kPixelColours)
                if (p.key == rows[y][x]) {
                    Colour(cr, p.colour);
                    cairo_rectangle(cr, static_cast<double>(x), static_cast<double>(y), 1, 1);
                    cairo_fill(cr);
                }
    }
    return true;
}

bool WritePng(const std::string& path, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    if (size == static_cast<int>(kIcon16.size()))
        DrawPixels(cr, kIcon16);
    else if (size == static_cast<int>(kIcon24.size()))
        DrawPixels(cr, kIcon24);
    else
        DrawIcon(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool WriteSvg(const std::string& path) {
    constexpr double kSize = 256;
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), kSize, kSize);
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr, kSize);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: meroda-icons OUTDIR (writes meroda-N.png for N = 16..256 and meroda.svg)\n");
        return 1;
    }
    const std::string dir = argv[1];
    for (int size : kPngSizes)
        if (!WritePng(dir + "/meroda-" + std::to_string(size) + ".png", size)) {
            std::fprintf(stderr, "meroda-icons: cannot write %s/meroda-%d.png\n", dir.c_str(), size);
            return 1;
        }
    if (!WriteSvg(dir + "/meroda.svg")) {
        std::fprintf(stderr, "meroda-icons: cannot write %s/meroda.svg\n", dir.c_str());
        return 1;
    }
    return 0;
}
