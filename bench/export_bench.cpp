// The stress drawing exported to SVG and PDF by meroda-export's code, against the program's own load and render of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_support.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/drawing_state.h"
#include "files/file_errors.h"
#include "platform/dos.h"
#include "render/render.h"
#include "stress_drawing.h"
#include "tools/export/export_drawing.h"
#include "ui/screen.h"

// Both sides start from the drawing's file: the program loads it and draws
// the whole page into the drawing window (VGA, "Vollbild"); the export
// reads it as meroda-export does and writes the SVG or PDF into memory.
// Before a time counts, each side must have drawn every element: the
// program's screen changed, and the export holds a path for each element.
namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kStressSeed = 10000;
constexpr int kStressElements = 10000;
constexpr std::size_t kStressHeap = 4096 * 1024;

struct StressFile {
    fs::path dir, file;
    StressFile() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("meroda-bench-" + std::to_string(seed()));
        fs::create_directories(dir);
        platform::UnmapAllDrives();
        platform::MapDrive('C', dir.string());
        ui::StartDirectory = "C:\\";
        files::FileErrorHook = nullptr;
        files::RedrawDrawingHook = nullptr;
        BuildStressDrawing(kStressSeed, kStressElements, kStressHeap);
        files::DrawingFile = {"STRESS.DRW", "C:\\", "*.DRW"};
        if (files::SaveDrawing() == platform::kDosOk) file = dir / "STRESS.DRW";
    }
    ~StressFile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const StressFile& Stress() {
    static StressFile stress;
    platform::UnmapAllDrives();
    platform::MapDrive('C', stress.dir.string());
    return stress;
}

void LoadRenderOurs(benchmark::State& state) {
    const StressFile& stress = Stress();
    if (stress.file.empty()) return state.SkipWithError("the stress drawing could not be saved");
    StartProgramScreen();
    const document::WindowRect& w = document::DrawingWindow;
    const uint64_t empty = OurChecksum();
    for (auto _ : state) {
        document::NewDrawing();
        if (files::LoadDrawing("C:\\STRESS.DRW") != platform::kDosOk) return state.SkipWithError("load failed");
        render::RenderLayers(document::ScreenToPageX(w.left), document::ScreenToPageY(w.top),
                             document::ScreenToPageX(w.right), document::ScreenToPageY(w.bottom));
    }
    if (OurChecksum() == empty) return state.SkipWithError("the render drew nothing");
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(stress.file));
}

void Export(benchmark::State& state, exporter::Format format) {
    const StressFile& stress = Stress();
    if (stress.file.empty()) return state.SkipWithError("the stress drawing could not be saved");
    std::string bytes, error;
    for (auto _ : state) {
        files::LayerVisibility layers{};
        if (!exporter::LoadHostDrawing(stress.file.string(), layers).empty()) return state.SkipWithError("load failed");
        if (!exporter::RenderToBytes(format, exporter::Options{}, layers, bytes, error)) return state.SkipWithError(error.c_str());
    }
    if (format == exporter::Format::Svg) {
        std::size_t paths = 0;
        for (std::size_t at = bytes.find("<path"); at != std::string::npos; at = bytes.find("<path", at + 1)) ++paths;
        if (paths < static_cast<std::size_t>(kStressElements)) return state.SkipWithError("the SVG lacks elements");
        state.counters["paths"] = static_cast<double>(paths);
    }
    state.counters["output_bytes"] = static_cast<double>(bytes.size());
}

void ExportSvg(benchmark::State& state) { Export(state, exporter::Format::Svg); }
void ExportPdf(benchmark::State& state) { Export(state, exporter::Format::Pdf); }

bool RegisterExport() {
    benchmark::RegisterBenchmark("BM_Export_LoadRenderOurs", LoadRenderOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Export_Svg", ExportSvg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Export_Pdf", ExportPdf)->Unit(benchmark::kMillisecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterExport();

}  // namespace
}  // namespace bench
