// A PNG drawn in bands side by side shows the page as one surface drawing the whole page in one go shows it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/export/export_drawing.h"

namespace {

const std::string kHome = std::string(MERODA_TEST_DATA) + "/../assets/home/";

struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reading*>(closure);
    if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The page drawn by one cairo surface, no bands.
cairo_surface_t* WholePage(const files::LayerVisibility& layers, const exporter::Options& options, int width,
                           int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    const double scale = options.pixelsPerMm / 100;
    cairo_scale(cr, scale, scale);
    exporter::DrawPage(cr, layers, options);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Pixels whose colour differs, and the largest difference of a channel.
struct Difference {
    long pixels = 0;
    int most = 0;
};
Difference Compare(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* pa = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a) + 4 * x;
            const unsigned char* pb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b) + 4 * x;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(pa[c] - pb[c]));
            d.pixels += most > 0 ? 1 : 0;
            d.most = std::max(d.most, most);
        }
    return d;
}

// Both bundled drawings at scales that give one band (a thumbnail), and
// several bands whose seams cross patterned fills, pixel images, texts
// and hair lines. Rows where a band begins may differ by a grey level
// where cairo's antialiasing starts an edge afresh; nothing else may.
TEST(ExportBands, TheBandedPngShowsWhatOneSurfaceShows) {
    struct Case {
        const char* file;
        double pixelsPerMm;
    };
    for (const Case c : {Case{"SAMPLE.DRW", 0.3}, Case{"SAMPLE.DRW", 4}, Case{"SAMPLE.DRW", 11.3},
                         Case{"SYMBOLE.DRW", 0.3}, Case{"SYMBOLE.DRW", 4}, Case{"SYMBOLE.DRW", 11.3}}) {
        files::LayerVisibility layers{};
        ASSERT_EQ(exporter::LoadHostDrawing(kHome + c.file, layers), "") << c.file;
        exporter::Options options;
        options.pixelsPerMm = c.pixelsPerMm;
        std::string png, error;
        ASSERT_TRUE(exporter::RenderToBytes(exporter::Format::Png, options, layers, png, error)) << error;
        Reading reading{&png};
        cairo_surface_t* banded = cairo_image_surface_create_from_png_stream(ReadBytes, &reading);
        ASSERT_EQ(cairo_surface_status(banded), CAIRO_STATUS_SUCCESS) << c.file;
        const int width = cairo_image_surface_get_width(banded), height = cairo_image_surface_get_height(banded);
        cairo_surface_t* whole = WholePage(layers, options, width, height);
        const Difference d = Compare(banded, whole);
        EXPECT_LE(d.most, 1) << c.file << " at " << c.pixelsPerMm << " px/mm: " << d.pixels << " pixels differ";
        EXPECT_LE(d.pixels, std::max(1L, long{width} * height / 10000)) << c.file << " at " << c.pixelsPerMm;
        cairo_surface_destroy(whole);
        cairo_surface_destroy(banded);
    }
}

}  // namespace
