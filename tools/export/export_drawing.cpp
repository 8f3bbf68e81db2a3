// The page picture through cairo (PDF, PNG) and through the SVG writer, the drawing's loading, the files.
#include "tools/export/export_drawing.h"

#include <cairo-pdf.h>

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
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "document/drawing.h"
#include "document/element.h"
#include "document/engine.h"
#include "document/patterns.h"
#include "document/view.h"
#include "files/file_errors.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/host_output.h"
#include "platform/system.h"
#include "render/page_picture.h"
#include "render/render.h"
#include "render/svg_writer.h"
#include "text/font_table.h"

// The sanitizer build's leak check: cairo 1.16's vector surfaces keep a
// reference to a pattern's recording surface that they never drop, and
// fontconfig keeps the pattern cache it builds when cairo first looks up a
// face (the PDF's text) to the process's end; neither is ours to free.
// Only the leak check reads this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:cairo_recording_surface_create\nleak:libfontconfig.so\n";
}
// The tools' standard error carries their messages only.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace exporter {
namespace {

namespace fs = std::filesystem;
using namespace document;

constexpr double kUnitsPerMm = 100;
constexpr double kPointsPerUnit = 72.0 / 2540.0;  // PDF points per 1/100 mm
constexpr uint8_t kPageColour = 15;               // "Weiss"
constexpr double kMiterLimit = 10;                // cairo's default: a miter reaches at most 10 line widths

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
};
Sources sources;

void Release(cairo_pattern_t* pattern) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS) cairo_surface_finish(surface);
    cairo_pattern_destroy(pattern);
}

void ReleaseSources() {
    for (auto& [key, pattern] : sources.patterns) Release(pattern);
    sources = Sources{};
}

struct Painter {
    cairo_t* cr;
    bool pixelPicture = false;                         // a PNG, not vectors
    std::map<PatternKey, cairo_pattern_t*>& patterns;  // fill patterns made so far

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

    // An 8x8 pattern cell repeating from the page's corner: the set bits as
    // vector squares in a PDF (the ground is painted under it), pixels in a PNG.
    cairo_pattern_t* PatternSource(const render::FillPatternBytes& rows, uint8_t colour) {
        const PatternKey key{rows, colour};
        if (auto found = patterns.find(key); found != patterns.end()) return found->second;
        cairo_surface_t* surface = pixelPicture ? PixelCell(rows, colour) : VectorCell(rows, colour);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_surface_destroy(surface);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1 / render::kPatternBitUnits, 1 / render::kPatternBitUnits);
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

    // Fills the current path (kept). A pattern's ground is one solid fill
    // under its cells: viewers that draw each cell on its own leave
    // hairline seams between them, and what lies under the shape (its
    // shadow) must not show through them.
    void FillPreserve(const render::PathFill& fill) {
        if (!fill.patterned) {
            SetColour(cr, fill.colour);
        } else if (pixelPicture) {
            cairo_set_source(cr, PatternSource(fill.pattern, fill.colour));
        } else {
            SetColour(cr, kPageColour);
            cairo_fill_preserve(cr);
            cairo_set_source(cr, PatternSource(fill.pattern, fill.colour));
        }
        cairo_fill_preserve(cr);
    }

    void UseStroke(const render::PathStroke& stroke) {
        SetColour(cr, stroke.colour);
        cairo_set_line_width(cr, stroke.width);
        cairo_set_dash(cr, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), 0);
        cairo_set_line_join(cr, stroke.roundJoins ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    }

    void Arc(const render::PathPoint& centre, const render::PathPoint& radii, double start, double end) {
        constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
        cairo_save(cr);
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, radii.x, radii.y);
        cairo_arc_negative(cr, 0, 0, 1, -start * kRadiansPerDegree, -end * kRadiansPerDegree);
        cairo_restore(cr);
    }

    // The steps of path from step first to the next contour's start (or the end); the step after them.
    std::size_t AddPath(const render::PagePath& path, std::size_t first, std::size_t& point, bool oneContour) {
        std::size_t i = first;
        for (; i < path.steps.size(); ++i) {
            const render::PathPoint* p = path.points.data() + point;
            switch (path.steps[i]) {
            case render::PathStep::Move:
                if (oneContour && i != first) return i;
                cairo_move_to(cr, p->x, p->y), ++point;
                break;
            case render::PathStep::Line: cairo_line_to(cr, p->x, p->y), ++point; break;
            case render::PathStep::Curve:
                cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y), point += 3;
                break;
            case render::PathStep::Arc: Arc(p[0], p[1], p[2].x, p[2].y), point += 3; break;
            case render::PathStep::Close: cairo_close_path(cr); break;
            }
        }
        return i;
    }

    void Shape(const render::PictureShape& shape) {
        if (!shape.contoursOnTheirOwn) {
            std::size_t point = 0;
            cairo_new_path(cr);
            AddPath(shape.path, 0, point, false);
            if (shape.fill.on) FillPreserve(shape.fill);
            if (shape.stroke.on) UseStroke(shape.stroke), cairo_stroke_preserve(cr);
            cairo_new_path(cr);
            return;
        }
        // each contour filled on its own, then outlined, as the screen draws glyphs
        std::size_t point = 0;
        for (std::size_t step = 0; step < shape.path.steps.size();) {
            cairo_new_path(cr);
            step = AddPath(shape.path, step, point, true);
            if (shape.fill.on) FillPreserve(shape.fill);
            if (shape.stroke.on) UseStroke(shape.stroke), cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }

    void Bitmap(const render::PictureBitmap& b) {
        cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(b.columns),
                                                             static_cast<int>(b.rows));
        if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(pixels);
        cairo_surface_flush(pixels);
        const Rgb c = ColourOf(b.colour);
        const uint32_t ink = 0xFF000000u | (static_cast<uint32_t>(c.r * 255) << 16) |
                             (static_cast<uint32_t>(c.g * 255) << 8) | static_cast<uint32_t>(c.b * 255);
        unsigned char* data = cairo_image_surface_get_data(pixels);
        const int stride = cairo_image_surface_get_stride(pixels);
        for (unsigned y = 0; y < b.rows; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (unsigned x = 0; x < b.columns; ++x) row[x] = b.ink[std::size_t{y} * b.columns + x] != 0 ? ink : 0;
        }
        cairo_surface_mark_dirty(pixels);
        cairo_save(cr);
        cairo_translate(cr, b.left, b.top);
        cairo_scale(cr, b.pixelWidth, b.pixelHeight);
        cairo_set_source_surface(cr, pixels, 0, 0);
        // crisp pixels in every picture: no smoothing (the PDF's image says /Interpolate false)
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pixels);
    }

    // The text itself over its glyph outlines, so that a PDF viewer finds
    // and selects it: in the face the vector font was made from, each letter
    // at the place of the screen's glyph, in ink of 1/255 (cairo leaves out
    // text that leaves no ink; this darkens the page by less than a grey level).
    void SearchableText(const render::PictureTextRun& run, const std::string& utf8) {
        if (run.letters.empty() || run.fontName.empty() || utf8.empty()) return;
        cairo_save(cr);
        cairo_select_font_face(cr, run.fontName.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 1);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        const double span = extents.ascent + extents.descent;  // in em: the span the vector font's glyphs cover
        if (span > 0) {
            const double along = run.spanAlong / span, across = run.spanAcross / span;
            // the writing direction's quarter turns; the face's base line lies its descent above the pen
            cairo_matrix_t m;
            double upX = 0, upY = -extents.descent * across;
            switch (run.direction) {
            case 1: cairo_matrix_init(&m, 0, -along, across, 0, 0, 0), upX = upY, upY = 0; break;
            case 2: cairo_matrix_init(&m, -along, 0, 0, -across, 0, 0), upY = -upY; break;
            case 3: cairo_matrix_init(&m, 0, along, -across, 0, 0, 0), upX = -upY, upY = 0; break;
            default: cairo_matrix_init(&m, along, 0, 0, across, 0, 0); break;
            }
            cairo_set_font_matrix(cr, &m);
            ShowLetters(run, utf8, upX, upY);
        }
        cairo_restore(cr);
    }
    void ShowLetters(const render::PictureTextRun& run, const std::string& utf8, double upX, double upY) {
        cairo_glyph_t* glyphs = nullptr;
        cairo_text_cluster_t* clusters = nullptr;
        int glyphCount = 0, clusterCount = 0;
        cairo_text_cluster_flags_t flags{};
        if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.data(),
                                             static_cast<int>(utf8.size()), &glyphs, &glyphCount, &clusters,
                                             &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
            return;
        // each letter's glyphs move to its pen point; a letter is the code points before its cluster's bytes
        std::size_t byte = 0, letter = 0;
        int glyph = 0;
        for (int c = 0; c < clusterCount && glyph < glyphCount; ++c) {
            const std::size_t at = std::min(letter, run.letters.size() - 1);
            const double dx = run.letters[at].x + upX - glyphs[glyph].x, dy = run.letters[at].y + upY - glyphs[glyph].y;
            for (int k = 0; k < clusters[c].num_glyphs && glyph < glyphCount; ++k, ++glyph)
                glyphs[glyph].x += dx, glyphs[glyph].y += dy;
            for (int b = 0; b < clusters[c].num_bytes; ++b, ++byte)
                if ((static_cast<unsigned char>(utf8[byte]) & 0xC0) != 0x80) ++letter;
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0 / 255);
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters,
                               clusterCount, flags);
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
    }

    void Element(const render::PictureElement& e) {
        for (const render::PictureShape& shape : e.shapes) Shape(shape);
        if (!pixelPicture)
            for (const render::PictureTextRun& run : e.textRuns) SearchableText(run, e.text);
        for (const render::PictureBitmap& bitmap : e.bitmaps) Bitmap(bitmap);
        for (const render::PictureElement& member : e.members) Element(member);
    }
};

// The page's white under its elements, and the settings they are all painted with (saved; the caller restores).
void BeginPage(cairo_t* cr, const render::PagePicture& picture) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_miter_limit(cr, kMiterLimit);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    SetColour(cr, kPageColour);
    cairo_fill(cr);
}

render::LayerSet LayersDrawn(const files::LayerVisibility& layers, const Options& options) {
    render::LayerSet shown{};
    for (int layer = 1; layer <= kLayerCount; ++layer)
        shown[static_cast<std::size_t>(layer)] = options.layers == LayerChoice::Every ||
                                                 layers[static_cast<std::size_t>(layer)];
    return shown;
}

// ---- cairo's output into memory ---------------------------------------------------------

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string CairoError(cairo_status_t status) { return std::string("cairo: ") + cairo_status_to_string(status); }

double PageWidthUnits() { return View.PageWidth; }
double PageHeightUnits() { return View.PageHeight; }

// ---- a picture of pixels in bands -----------------------------------------------------

// The page's rows (device pixels) an element's paint can reach, from the
// points of its paths with room for its lines' miters (cairo's default
// limit of 10 line widths) and a pixel on each side; its bitmaps' boxes.
struct RowSpan {
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    void Add(double y0, double y1) { top = std::min(top, y0), bottom = std::max(bottom, y1); }
};
void AddRows(const render::PictureShape& shape, double scale, RowSpan& span) {
    const double reach = shape.stroke.on ? shape.stroke.width * kMiterLimit : 0;
    std::size_t point = 0;
    for (render::PathStep step : shape.path.steps) {
        const render::PathPoint* p = shape.path.points.data() + point;
        switch (step) {
        case render::PathStep::Move:
        case render::PathStep::Line: span.Add((p->y - reach) * scale, (p->y + reach) * scale), ++point; break;
        case render::PathStep::Curve:
            for (int k = 0; k < 3; ++k) span.Add((p[k].y - reach) * scale, (p[k].y + reach) * scale);
            point += 3;
            break;
        case render::PathStep::Arc:  // within the whole ellipse
            span.Add((p[0].y - std::abs(p[1].y) - reach) * scale, (p[0].y + std::abs(p[1].y) + reach) * scale);
            point += 3;
            break;
        case render::PathStep::Close: break;
        }
    }
}
void AddRows(const render::PictureElement& e, double scale, RowSpan& span) {
    for (const render::PictureShape& shape : e.shapes) AddRows(shape, scale, span);
    for (const render::PictureBitmap& b : e.bitmaps) span.Add(b.top * scale, (b.top + b.rows * b.pixelHeight) * scale);
    for (const render::PictureElement& member : e.members) AddRows(member, scale, span);
}

// The elements, in painting order, with the rows each can reach.
struct PlacedElement {
    const render::PictureElement* element;
    RowSpan rows;
};
std::vector<PlacedElement> PlaceElements(const render::PagePicture& picture, double scale) {
    std::vector<PlacedElement> placed;
    for (const render::PictureLayer& layer : picture.layers)
        for (const render::PictureElement& e : layer.elements) {
            PlacedElement p{&e, {}};
            AddRows(e, scale, p.rows);
            p.rows.top -= 1, p.rows.bottom += 1;
            placed.push_back(p);
        }
    return placed;
}

// Rows first..last of the page's pixels, drawn by a cairo surface of its
// own over the page's pixels and clipped to those rows: each pixel gets the
// same paint in the same order and in the same coordinates as from one
// surface drawing the whole page, and no band writes another's rows.
// Elements that reach no row of the band are left out (cairo would clip
// them away).
cairo_status_t PaintBand(cairo_surface_t* page, const render::PagePicture& picture,
                         const std::vector<PlacedElement>& placed, double scale, int first, int last) {
    const int width = cairo_image_surface_get_width(page);
    cairo_surface_t* band = cairo_image_surface_create_for_data(cairo_image_surface_get_data(page), CAIRO_FORMAT_RGB24,
                                                                width, cairo_image_surface_get_height(page),
                                                                cairo_image_surface_get_stride(page));
    cairo_t* cr = cairo_create(band);
    cairo_rectangle(cr, 0, first, width, last - first);
    cairo_clip(cr);
    cairo_scale(cr, scale, scale);
    BeginPage(cr, picture);
    std::map<PatternKey, cairo_pattern_t*> patterns;
    Painter painter{cr, true, patterns};
    for (const PlacedElement& p : placed)
        if (p.rows.bottom >= first && p.rows.top <= last) painter.Element(*p.element);
    cairo_restore(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(band);
    cairo_surface_destroy(band);
    for (auto& [key, pattern] : patterns) Release(pattern);
    return status;
}

// The page's picture into an image surface, in bands drawn side by side:
// cairo spends nearly all of a picture's time antialiasing each element's
// outline and fill, work that no cache shortens. At most kBands threads (a
// file manager asks for several previews at once), none under kBandRows rows.
constexpr unsigned kBands = 4;
constexpr int kBandRows = 32;
cairo_status_t PaintPixels(cairo_surface_t* page, const render::PagePicture& picture, double scale) {
    const int height = cairo_image_surface_get_height(page);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands = std::clamp(height / kBandRows, 1, static_cast<int>(std::min(kBands, cores)));
    const std::vector<PlacedElement> placed = PlaceElements(picture, scale);
    std::vector<cairo_status_t> status(static_cast<std::size_t>(bands), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(page);
    auto paint = [&](int b) {
        status[static_cast<std::size_t>(b)] = PaintBand(page, picture, placed, scale, height * b / bands,
                                                        height * (b + 1) / bands);
    };
    {
        std::vector<std::jthread> workers;
        for (int b = 1; b < bands; ++b) {
            try {
                workers.emplace_back(paint, b);
            } catch (const std::system_error&) {  // no thread to be had: this one draws the band
                paint(b);
            }
        }
        paint(0);
    }
    cairo_surface_mark_dirty(page);
    for (cairo_status_t s : status)
        if (s != CAIRO_STATUS_SUCCESS) return s;
    return CAIRO_STATUS_SUCCESS;
}

bool RenderPng(const Options& options, const files::LayerVisibility& layers, std::string& bytes, std::string& error) {
    const double scale = options.pixelsPerMm / kUnitsPerMm;
    const int width = std::max(1, static_cast<int>(std::lround(PageWidthUnits() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(PageHeightUnits() * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = PaintPixels(surface, render::PictureOfPage(LayersDrawn(layers, options)), scale);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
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
    const render::PagePicture picture = render::PictureOfPage(LayersDrawn(layers, options));
    BeginPage(cr, picture);
    // a picture of pixels is done with its sources when it is painted; a PDF's live until it is finished
    const bool pixels = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    std::map<PatternKey, cairo_pattern_t*> own;
    Painter painter{cr, pixels, pixels ? own : sources.patterns};
    for (const render::PictureLayer& layer : picture.layers)
        for (const render::PictureElement& e : layer.elements) painter.Element(e);
    cairo_restore(cr);
    for (auto& [key, pattern] : own) Release(pattern);
}

std::string SvgOfDrawing(const files::LayerVisibility& layers, const Options& options) {
    return render::SvgOfPicture(render::PictureOfPage(LayersDrawn(layers, options)));
}

bool RenderToBytes(Format format, const Options& options, const files::LayerVisibility& layers, std::string& bytes,
                   std::string& error) {
    bytes.clear();
    switch (format) {
    case Format::Svg: bytes = SvgOfDrawing(layers, options); return true;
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
