// The stress drawing exported to SVG and PDF by meroda-export's code, against the program's own load and render of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_support.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "render/render.h"
#include "stress_drawing.h"
#include "tools/export/export_drawing.h"
#include "ui/screen.h"

// Both sides start from the drawing's file: the program loads it and draws
// the whole page into the drawing window (VGA, "Vollbild"); the export
// reads it as meroda-export does and writes the SVG or PDF into memory.
// Before a ratio counts, both must have drawn the same picture: the screen's
// drawing window and the export's page drawn at the same pixel a millimetre
// agree within the stated share of their set pixels (the export's edges and
// patterns are the page's, not the screen's pixels); the SVG holds a path
// for each element.
namespace bench {
namespace {

namespace fs = std::filesystem;

const StressDrawingFile& Stress() {
    static StressDrawingFile stress("meroda-bench-", kStressSeed, kStressElements, kStressHeap);
    platform::UnmapAllDrives();
    platform::MapDrive('C', stress.dir.string());
    return stress;
}

// The page's first 320 x 320 millimetres (the stress area) at one pixel a
// millimetre, in blocks of 4 x 4 pixels, 1 where something is drawn in the
// block: what both sides of the pair are compared by. The blocks take up
// what differs by nature: the screen lays its fill patterns from its own
// corner, the export from the page's, and edges fall a pixel apart.
constexpr int kMaskSide = 320;
constexpr int kBlock = 4;

Result Blocks(const Result& pixels) {
    constexpr int side = kMaskSide / kBlock;
    Result blocks(static_cast<std::size_t>(side * side));
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x)
            if (pixels[static_cast<std::size_t>(y * kMaskSide + x)] != 0)
                blocks[static_cast<std::size_t>((y / kBlock) * side + x / kBlock)] = 1;
    return blocks;
}

Result ScreenMask() {
    const document::WindowRect& w = document::View.DrawingWindow;
    const uint8_t* frame = platform::FrameBuffer();
    const int width = platform::FrameWidth();
    Result mask(static_cast<std::size_t>(kMaskSide * kMaskSide));
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x)
            mask[static_cast<std::size_t>(y * kMaskSide + x)] = frame[(w.top + y) * width + w.left + x] != 0 ? 1 : 0;
    return Blocks(mask);
}

Result ExportMask(const files::LayerVisibility& layers) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMaskSide, kMaskSide);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_scale(cr, 0.01, 0.01);  // one pixel a millimetre
    exporter::DrawPage(cr, layers, exporter::Options{});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Result mask(static_cast<std::size_t>(kMaskSide * kMaskSide));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kMaskSide; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < kMaskSide; ++x)
            mask[static_cast<std::size_t>(y * kMaskSide + x)] = (row[x] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    cairo_surface_destroy(surface);
    return Blocks(mask);
}

void LoadRenderOurs(benchmark::State& state) {
    const StressDrawingFile& stress = Stress();
    if (stress.file.empty()) return state.SkipWithError("the stress drawing could not be saved");
    StartProgramScreen();
    const document::WindowRect& w = document::View.DrawingWindow;
    const uint64_t empty = OurChecksum();
    for (auto _ : state) {
        document::NewDrawing();
        if (files::LoadDrawing("C:\\STRESS.DRW") != platform::kDosOk) return state.SkipWithError("load failed");
        render::RenderLayers(document::ScreenToPageX(w.left), document::ScreenToPageY(w.top),
                             document::ScreenToPageX(w.right), document::ScreenToPageY(w.bottom));
    }
    if (OurChecksum() == empty) return state.SkipWithError("the render drew nothing");
    KeepResult("BM_Export_LoadRenderOurs", ScreenMask());
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(stress.file));
}

void Export(benchmark::State& state, exporter::Format format, const char* runName) {
    const StressDrawingFile& stress = Stress();
    if (stress.file.empty()) return state.SkipWithError("the stress drawing could not be saved");
    std::string bytes, error;
    files::LayerVisibility layers{};
    for (auto _ : state) {
        if (!exporter::LoadHostDrawing(stress.file.string(), layers).empty()) return state.SkipWithError("load failed");
        if (!exporter::RenderToBytes(format, exporter::Options{}, layers, bytes, error))
            return state.SkipWithError(error.c_str());
    }
    if (format == exporter::Format::Svg) {
        std::size_t paths = 0;
        for (std::size_t at = bytes.find("<path"); at != std::string::npos; at = bytes.find("<path", at + 1)) ++paths;
        if (paths < static_cast<std::size_t>(kStressElements)) return state.SkipWithError("the SVG lacks elements");
        state.counters["paths"] = static_cast<double>(paths);
    }
    state.counters["output_bytes"] = static_cast<double>(bytes.size());
    state.counters["bytes_per_element"] = static_cast<double>(bytes.size()) / kStressElements;
    KeepResult(runName, ExportMask(layers));
}

void ExportSvg(benchmark::State& state) { Export(state, exporter::Format::Svg, "BM_Export_Svg"); }
void ExportPdf(benchmark::State& state) { Export(state, exporter::Format::Pdf, "BM_Export_Pdf"); }

bool RegisterExport() {
    benchmark::RegisterBenchmark("BM_Export_LoadRenderOurs", LoadRenderOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Export_Svg", ExportSvg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Export_Pdf", ExportPdf)->Unit(benchmark::kMillisecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterExport();

}  // namespace
}  // namespace bench
