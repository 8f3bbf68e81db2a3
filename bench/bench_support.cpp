// What the benchmarks share: the seeded random source, our device started, the cairo canvas, checksums.
#include "bench_support.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cstring>
#include <string>

#include "document/display_settings.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/render.h"
#include "ui/screen.h"

namespace bench {
namespace {

// Puts the benchmarks into a known starting state and gives them the means to check that two sides
// drew the same thing. The device's framebuffer and the cairo surface both hold a byte per pixel,
// so checksums and shots read either one through the same loops, with only the stride differing.
// Cairo access goes through Canvas(), which sets the surface up on first use; reads of its bytes
// flush first, and direct writes are followed by a dirty mark. Results sit in one map by run name
// until DifferingShare compares two of them.
uint64_t Checksum(const uint8_t* bytes, int width, int height, int stride) {
    uint64_t sum = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * stride;
        // Only width bytes of a row count, so padding never changes the sum. The sum wraps on
        // overflow, and order matters: bytes 1, 2 give 33, but 2, 1 give 63.
        for (int x = 0; x < width; ++x) sum = sum * 31 + row[x];
    }
    return sum;
}

}  // namespace

// ---- random numbers -------------------------------------------------------------------

uint64_t Random::Next() {
    // The state only steps by an odd constant, modulo 2^64, so it passes through every 64-bit
    // value before repeating. The mixing below touches the returned value, not the state.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The remainder is taken unsigned, so the result is not negative; n = 0 would divide by zero.
int Random::Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// ---- our device --------------------------------------------------------------------------

void StartOurDevice() {
    // A device already in this mode is kept, so repeated calls skip the initialisation and only
    // reset the drawing state below.
    if (!platform::GraphActive() || platform::GetGraphMode() != 2 ||
        platform::GetGraphDriver() != platform::kAdapterVga)
        platform::InitGraph(platform::kAdapterVga, 2, "");
    platform::SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, true);
    platform::SetWriteMode(0);
    platform::SetLineStyle(0, 0xFFFF, 1);
    platform::ClearDevice();
}

uint64_t OurChecksum() {
    return Checksum(platform::FrameBuffer(), platform::FrameWidth(), platform::FrameHeight(), platform::FrameWidth());
}

// ---- cairo ----------------------------------------------------------------------------------

CairoCanvas& Canvas() {
    static CairoCanvas canvas;
    // The context doubles as the "already set up" mark; the canvas is then shared by all callers
    // and never released here.
    if (canvas.cr == nullptr) {
        canvas.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenWidth, kScreenHeight);
        canvas.cr = cairo_create(canvas.surface);
        cairo_set_antialias(canvas.cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_operator(canvas.cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_fill_rule(canvas.cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    return canvas;
}

void ClearCanvas() {
    CairoCanvas& c = Canvas();
    cairo_surface_flush(c.surface);
    // This writes behind cairo's back: pending drawing must be flushed before it, and cairo told
    // of the change after it. Stride times height clears the row padding too.
    std::memset(cairo_image_surface_get_data(c.surface), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(c.surface)) * kScreenHeight);
    cairo_surface_mark_dirty(c.surface);
}

uint64_t CairoChecksum() {
    CairoCanvas& c = Canvas();
    cairo_surface_flush(c.surface);
    return Checksum(cairo_image_surface_get_data(c.surface), kScreenWidth, kScreenHeight,
                    cairo_image_surface_get_stride(c.surface));
}

void SetCairoColour(cairo_t* cr, int colour) { cairo_set_source_rgba(cr, 0, 0, 0, colour / 255.0); }

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* CairoFillPattern(const uint8_t rows[8], int colour) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    uint8_t* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    // Bit 7 lands at x = 0, so a row of 0x81 sets the pixels at x = 0 and x = 7.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            data[y * stride + x] = ((rows[y] >> (7 - x)) & 1) != 0 ? static_cast<uint8_t>(colour) : 0;
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);  // the pattern holds its own reference
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Nearest sampling keeps the tile's exact byte values; blending neighbours would produce
    // values that are neither colour nor 0.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

namespace {

void WriteGreyPng(const char* name, const char* side, const uint8_t* bytes, int stride) {
    const char* dir = std::getenv("MERODA_BENCH_SHOTS");
    if (dir == nullptr) return;
    cairo_surface_t* grey = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(grey));
    // The stride comes in bytes, but out is indexed in 32-bit pixels.
    const int outStride = cairo_image_surface_get_stride(grey) / 4;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // Only the low four bits show: 15 becomes 255, while 16 would come out black.
            uint32_t v = (bytes[y * stride + x] & 15u) * 17u;
            out[y * outStride + x] = v << 16 | v << 8 | v;
        }
    cairo_surface_mark_dirty(grey);
    cairo_surface_write_to_png(grey, (std::string(dir) + "/" + name + "-" + side + ".png").c_str());
    cairo_surface_destroy(grey);
}

}  // namespace

void KeepOurShot(const char* name) { WriteGreyPng(name, "ours", platform::FrameBuffer(), platform::FrameWidth()); }

void KeepCairoShot(const char* name) {
    CairoCanvas& c = Canvas();
    cairo_surface_flush(c.surface);
    WriteGreyPng(name, "cairo", cairo_image_surface_get_data(c.surface), cairo_image_surface_get_stride(c.surface));
}

// ---- results of the pairs ---------------------------------------------------------------------

namespace {
std::map<std::string, Result>& Results() {
    static std::map<std::string, Result> results;
    return results;
}
}  // namespace

// A later result under the same name replaces the earlier one, so a benchmark function called
// several times leaves its last.
void KeepResult(const std::string& runName, Result result) { Results()[runName] = std::move(result); }

const Result* KeptResult(const std::string& runName) {
    // Looking up with find keeps a query from adding an empty entry. The returned pointer stays
    // valid as other names are added, but a new result for this name changes what it points to.
    auto found = Results().find(runName);
    return found == Results().end() ? nullptr : &found->second;
}

Result OurPicture() {
    const uint8_t* frame = platform::FrameBuffer();
    // A copy, so later drawing does not alter the kept result.
    return Result(frame, frame + static_cast<std::size_t>(platform::FrameWidth()) * platform::FrameHeight());
}

Result CairoPicture() {
    CairoCanvas& c = Canvas();
    cairo_surface_flush(c.surface);
    const uint8_t* data = cairo_image_surface_get_data(c.surface);
    const int stride = cairo_image_surface_get_stride(c.surface);
    Result picture;
    picture.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    // Copying row by row drops the padding, which gives the same length and layout as OurPicture.
    for (int y = 0; y < kScreenHeight; ++y)
        picture.insert(picture.end(), data + y * stride, data + y * stride + kScreenWidth);
    return picture;
}

double DifferingShare(const Result& a, const Result& b) {
    if (a.size() != b.size()) return 1.0;
    // Length alone marks a result as a screen picture: 640 x 480 = 307200 bytes.
    const bool picture = a.size() == static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
    std::size_t set = 0, differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Pixels blank in both pictures are left out, so a large empty background cannot hide
        // differences: 50 differing among 1000 set pixels give 0.05, whatever the screen size. For
        // other results every byte counts.
        set += !picture || a[i] != 0 || b[i] != 0;
        differing += a[i] != b[i];
    }
    // Two blank pictures, or two empty results, count as equal instead of dividing by zero.
    return set == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(set);
}

void StartProgramScreen() {
    StartOurDevice();
    platform::SetPalette(0, 63);
    platform::SetPalette(15, 0);
    // The device must already be running, since the grid is computed from its largest coordinates.
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    document::View.AspectRatio = platform::ToReal6(1.0);  // VGA 640x480: square pixels
    document::View.ZoomFactors = document::kDefaultZoomFactors;
    document::SetZoomForDriver(platform::kAdapterVga);
    document::View.ZoomLevel = 1;
    document::View.ScrollOrigin = {};
    document::View.DrawingWindow = document::DefaultDrawingWindow();
    document::View.WindowRelative = false;
    // View and Display are shared by all benchmarks, so settings left by an earlier one are
    // overwritten here.
    document::Display = document::DisplaySettings{};
}

}  // namespace bench
