// The heap: freeing many scattered blocks (a large drawing deleted element by element) must grow linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "platform/heap.h"

namespace bench {
namespace {

// Element-sized blocks (a rectangle's record is 40 bytes with its header).
constexpr std::size_t kBlockBytes = 40;

// N blocks allocated one after another, then freed in a shuffled order, so
// that every free meets holes on both sides or none: the free list's worst
// case. The free phase alone is timed; MemAvail is asked after each free,
// as the program does when it checks the reserve.
void HeapFreeScattered(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(1234));
    std::vector<platform::HeapOffset> blocks(count);
    for (auto _ : state) {
        state.PauseTiming();
        platform::HeapInit(count * kBlockBytes + 4096);
        for (std::size_t i = 0; i < count; ++i) blocks[i] = platform::HeapAlloc(kBlockBytes);
        state.ResumeTiming();
        std::size_t avail = 0;
        for (std::size_t i : order) {
            platform::HeapFree(blocks[i], kBlockBytes);
            avail += platform::MemAvail();
        }
        benchmark::DoNotOptimize(avail);
    }
    if (platform::MemAvail() != count * kBlockBytes + 4096) state.SkipWithError("the heap did not come back whole");
    state.SetComplexityN(state.range(0));
}

// Allocations into a heap full of small holes: first fit over many holes.
void HeapAllocIntoHoles(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<platform::HeapOffset> blocks(count);
    for (auto _ : state) {
        state.PauseTiming();
        platform::HeapInit(count * kBlockBytes * 2 + 4096);
        for (std::size_t i = 0; i < count; ++i) blocks[i] = platform::HeapAlloc(kBlockBytes);
        for (std::size_t i = 0; i < count; i += 2) platform::HeapFree(blocks[i], kBlockBytes);
        state.ResumeTiming();
        // each takes the first hole: the hole list's head moves on every time
        for (std::size_t i = 0; i < count; i += 2) benchmark::DoNotOptimize(platform::HeapAlloc(kBlockBytes));
    }
    state.SetComplexityN(state.range(0));
}

// The budget of --heap 65536 set up: the whole start-up cost of a large heap.
void HeapInitLarge(benchmark::State& state) {
    for (auto _ : state) {
        platform::HeapInit(static_cast<std::size_t>(state.range(0)) * 1024);
        benchmark::DoNotOptimize(platform::HeapAlloc(64));
    }
    platform::HeapInit(4096 * 1024);
}

bool RegisterHeap() {
    benchmark::RegisterBenchmark("BM_HeapFreeScattered", HeapFreeScattered)
        ->Arg(10000)
        ->Arg(50000)
        ->Arg(170000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HeapAllocIntoHoles", HeapAllocIntoHoles)
        ->Arg(10000)
        ->Arg(50000)
        ->Arg(170000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HeapInit", HeapInitLarge)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterHeap();

}  // namespace
}  // namespace bench
