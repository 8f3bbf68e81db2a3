// Start-up to the first complete main screen, headless and in-process: platform start, then the program's start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_support.h"
#include "platform/system.h"
#include "platform/command_line.h"
#include "shell/startup.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A home filled on the first start, and a script that keeps the run going
// (a day's wait), so that nothing here can end the benchmark's process.
struct StartFiles {
    fs::path dir;
    StartFiles() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("meroda-bench-start-" + std::to_string(seed()));
        fs::create_directories(dir / "home");
        std::ofstream(dir / "wait.txt") << "wait 86400000\n";
    }
    ~StartFiles() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void StartToFirstFrame(benchmark::State& state) {
    static StartFiles files;
    platform::CommandLine line;
    line.platform.headless = true;
    line.platform.home = (files.dir / "home").string();
    line.platform.scriptPath = (files.dir / "wait.txt").string();
    std::string error;
    for (auto _ : state) {
        if (!platform::PlatformStart(line.platform, error)) return state.SkipWithError(error.c_str());
        shell::StartUp(line);  // ends with the main screen and the menu bar painted
    }
    benchmark::DoNotOptimize(OurChecksum());
}

bool RegisterStartup() {
    benchmark::RegisterBenchmark("BM_StartToFirstFrame", StartToFirstFrame)->Unit(benchmark::kMicrosecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterStartup();

}  // namespace
}  // namespace bench
