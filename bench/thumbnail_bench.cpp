// A file manager's preview of the 10,000-element stress drawing, as meroda-thumbnailer makes it: read the file, draw the PNG.
#include <benchmark/benchmark.h>

#include <string>

#include "document/view.h"
#include "platform/dos.h"
#include "stress_drawing.h"
#include "tools/export/export_drawing.h"
#include "tools/thumbnailer/thumbnail_arguments.h"

// The time of one preview without the process start: the drawing read from
// its file with the program's reader and its page drawn as a PNG whose
// longer side is the size the file managers ask for ("large": 256 pixels).
// What counts is that a preview comes in well under a tenth of a second.
namespace bench {
namespace {

void Thumbnail(benchmark::State& state) {
    // the tool maps the drive its fonts lie on itself
    static StressDrawingFile source("meroda-bench-thumb-", kStressSeed, kStressElements, kStressHeap);
    platform::UnmapAllDrives();
    if (source.file.empty()) return state.SkipWithError("the stress drawing could not be saved");
    const int size = static_cast<int>(state.range(0));
    std::string bytes, error;
    for (auto _ : state) {
        files::LayerVisibility layers{};
        if (!exporter::LoadHostDrawing(source.file.string(), layers).empty()) return state.SkipWithError("load failed");
        exporter::Options options;
        options.pixelsPerMm = thumbnail::PixelsPerMmFor(size, document::View.PageWidth, document::View.PageHeight);
        if (!exporter::RenderToBytes(exporter::Format::Png, options, layers, bytes, error))
            return state.SkipWithError(error.c_str());
    }
    if (bytes.rfind("\x89PNG", 0) != 0) return state.SkipWithError("no PNG");
    state.counters["png_bytes"] = static_cast<double>(bytes.size());
}

bool RegisterThumbnail() {
    benchmark::RegisterBenchmark("BM_Thumbnail_Stress", Thumbnail)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
    return true;
}
[[maybe_unused]] const bool registered = RegisterThumbnail();

}  // namespace
}  // namespace bench
