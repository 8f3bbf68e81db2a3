// Loading and saving a large drawing with the program's file code, against reading and writing its bytes once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "stress_drawing.h"
#include "ui/screen.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// About 5 MB of drawing file.
constexpr uint64_t kLargeSeed = 5;
constexpr int kLargeElements = 85000;
constexpr std::size_t kLargeHeap = 64u * 1024 * 1024;

// A temporary directory as drive C:, removed at the end of the run.
struct BenchHome {
    fs::path dir;
    BenchHome() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("meroda-bench-" + std::to_string(seed()));
        fs::create_directories(dir);
    }
    ~BenchHome() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const BenchHome& Home() {
    static BenchHome home;
    platform::UnmapAllDrives();
    platform::MapDrive('C', home.dir.string());
    ui::Machine.StartDirectory = "C:\\";
    files::FileErrors = {};
    document::ToolCursorHook = nullptr;
    return home;
}

// The large drawing, saved once by the program as C:\LARGE.DRW; its size in bytes.
uintmax_t PrepareLargeFile() {
    const BenchHome& home = Home();
    BuildStressDrawing(kLargeSeed, kLargeElements, kLargeHeap);
    document::DrawingFile = {"LARGE.DRW", "C:\\", "*.DRW"};
    if (files::SaveDrawing() != platform::kDosOk) return 0;
    document::DrawingFile = {"OUT.DRW", "C:\\", "*.DRW"};
    return fs::file_size(home.dir / "LARGE.DRW");
}

// What the last pass wrote: both sides must write the large file's bytes back.
Result WrittenBytes() {
    std::ifstream in(Home().dir / "OUT.DRW", std::ios::binary);
    return Result(std::istreambuf_iterator<char>(in), {});
}

void LoadSaveOurs(benchmark::State& state) {
    const uintmax_t bytes = PrepareLargeFile();
    if (bytes == 0) return state.SkipWithError("the large drawing could not be saved");
    for (auto _ : state) {
        document::NewDrawing();
        if (files::LoadDrawing("C:\\LARGE.DRW") != platform::kDosOk) return state.SkipWithError("load failed");
        if (files::SaveDrawing() != platform::kDosOk) return state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes * 2));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    KeepResult("BM_LoadSave_Ours", WrittenBytes());
}

// The same bytes read in one call and written in one call, through the same DOS services.
void LoadSaveRawCopy(benchmark::State& state) {
    const uintmax_t bytes = PrepareLargeFile();
    if (bytes == 0) return state.SkipWithError("the large drawing could not be saved");
    std::vector<uint8_t> buffer(bytes);
    const auto count = static_cast<uint32_t>(bytes);
    for (auto _ : state) {
        int in = -1, out = -1;
        uint32_t done = 0;
        platform::DosOpen("C:\\LARGE.DRW", platform::kOpenRead, in);
        platform::DosRead(in, buffer.data(), count, done);
        platform::DosClose(in);
        platform::DosCreate("C:\\OUT.DRW", out);
        platform::DosWrite(out, buffer.data(), done, done);
        platform::DosClose(out);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes * 2));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    KeepResult("BM_LoadSave_RawCopy", WrittenBytes());
}

bool RegisterFiles() {
    benchmark::RegisterBenchmark("BM_LoadSave_Ours", LoadSaveOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadSave_RawCopy", LoadSaveRawCopy)->Unit(benchmark::kMillisecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterFiles();

}  // namespace
}  // namespace bench
