// The benchmark program: runs everything registered, then prints a verdict for every comparison and every growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace bench {
namespace {

// One comparison: a run whose name starts with prefix and holds oursTag is
// set against the run named with referenceTag in its place. The first goal
// whose prefix fits a run is its goal (the specific ones come first).
struct Goal {
    const char* prefix;
    const char* oursTag;
    const char* referenceTag;
    double maxRatio;      // ours / reference (median real time) at most
    double maxDiffering;  // share of the set pixels (or bytes) that may differ between the two results
};
// Order: specific before general.
constexpr auto kGoals = std::to_array<Goal>({
    // memory-bound sizes: the bytes written, against memset and memcpy of the same bytes
    {"BM_Prim_Bar_Ours/256", "_Ours", "_Memset", 1.5, 0.0},
    {"BM_Prim_Bar_Ours/480", "_Ours", "_Memset", 1.5, 0.0},
    {"BM_Prim_PutImage_Ours/200", "_Ours", "_Memcpy", 1.5, 0.0},
    // the rasterisers differ in the edge pixels they pick; the interiors agree
    {"BM_Prim_", "_Ours", "_Cairo", 0.5, 0.25},
    // text: cairo's unantialiased outlines of thin stems take their middles too
    {"BM_Text_", "_Ours", "_Cairo", 0.5, 0.15},
    // the stress scene: edges of 10,000 shapes, and the dash phases of styled lines
    {"BM_RenderStress", "_Ours", "_Cairo", 0.5, 0.12},
    {"BM_FullScreenBar", "BM_FullScreenBar", "BM_Memset", 1.5, 0.0},
    {"BM_LoadSave", "_Ours", "_RawCopy", 2.0, 0.0},
    // export against the program's own load and render: the page's edges and patterns against the screen's pixels
    {"BM_Export_Svg", "BM_Export_Svg", "BM_Export_LoadRenderOurs", 3.0, 0.05},
    {"BM_Export_Pdf", "BM_Export_Pdf", "BM_Export_LoadRenderOurs", 3.0, 0.05},
    // a 1600 x 1200 JPEG to the pixel image's PCX, against its decoding alone: the same decoded pixels
    {"BM_PixelImport", "_Ours", "_SdlDecode", 2.0, 0.0},
});
static_assert(kGoals.size() == 11);

// Runs over several sizes N that must grow linearly: time per N at the
// largest size at most maxPerNGrowth times that at the smallest.
struct Growth {
    const char* name;
    double maxPerNGrowth;
};
constexpr auto kGrowths = std::to_array<Growth>({
    {"BM_HeapFreeScattered", 3.0},
    {"BM_HeapAllocIntoHoles", 3.0},
    {"BM_DissolveGroups", 3.0},
});
static_assert(kGrowths.size() == 3);

struct Times {
    double real = 0, cpu = 0;  // ns per iteration
};

// The console table as usual; each run's median (over repetitions; the
// one run without them) kept for the verdicts.
// (Google Benchmark takes its reporters as subclasses: its interface, not ours.)
struct VerdictReporter : benchmark::ConsoleReporter {
    VerdictReporter() : ConsoleReporter(OO_Tabular) {}  // plain text: the table goes to logs as often as to terminals
    std::map<std::string, Times> single, median;        // by run name (without the aggregate's suffix)
    std::vector<std::string> order;                     // run names as they came
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // in nanoseconds whatever unit the run reports in
            const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times t{run.GetAdjustedRealTime() * toNs, run.GetAdjustedCPUTime() * toNs};
            if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") median[name] = t;
                continue;
            }
            single.emplace(name, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Times* Of(const std::string& name) const {
        if (auto m = median.find(name); m != median.end()) return &m->second;
        if (auto s = single.find(name); s != single.end()) return &s->second;
        return nullptr;
    }
};

const Goal* GoalOf(const std::string& name) {
    for (const Goal& g : kGoals)
        if (name.rfind(g.prefix, 0) == 0 && name.find(g.oursTag) != std::string::npos) return &g;
    return nullptr;
}

// Every comparison: the results' difference against its bound, then the
// ratio of median real times against its goal (CPU times beside them).
int PrintComparisons(const VerdictReporter& r) {
    std::printf("\n%-34s %9s %9s %6s %10s %7s  %s\n", "comparison (ours / reference)", "real", "cpu", "goal",
                "differing", "bound", "verdict");
    int missed = 0;
    for (const std::string& name : r.order) {
        const Goal* g = GoalOf(name);
        if (g == nullptr) continue;
        std::string reference = name;
        reference.replace(name.find(g->oursTag), std::string(g->oursTag).size(), g->referenceTag);
        const Times* ours = r.Of(name);
        const Times* ref = r.Of(reference);
        if (ours == nullptr || ref == nullptr || ref->real <= 0 || ref->cpu <= 0) {
            std::printf("%-34s %9s %9s %6.2f %10s %7s  MISSED (no reference run %s)\n", name.c_str(), "-", "-",
                        g->maxRatio, "-", "-", reference.c_str());
            ++missed;
            continue;
        }
        const double real = ours->real / ref->real, cpu = ours->cpu / ref->cpu;
        const Result* a = KeptResult(name);
        const Result* b = KeptResult(reference);
        const double differing = a != nullptr && b != nullptr ? DifferingShare(*a, *b) : 1.0;
        const bool same = a != nullptr && b != nullptr && differing <= g->maxDiffering;
        const bool fast = real <= g->maxRatio;
        const char* verdict = !same ? "MISSED (results differ: ratio not counted)" : fast ? "met" : "MISSED (slower)";
        missed += same && fast ? 0 : 1;
        std::printf("%-34s %9.3f %9.3f %6.2f %9.2f%% %6.1f%%  %s\n", name.c_str(), real, cpu, g->maxRatio,
                    100 * differing, 100 * g->maxDiffering, verdict);
    }
    return missed;
}

// Every growth: time per N at the largest N against the smallest.
int PrintGrowths(const VerdictReporter& r) {
    std::printf("\n%-34s %12s %12s %8s %6s  %s\n", "growth (per N, largest / smallest)", "smallest", "largest",
                "growth", "goal", "verdict");
    int missed = 0;
    for (const Growth& g : kGrowths) {
        long smallest = 0, largest = 0;
        for (const std::string& name : r.order) {
            if (name.rfind(std::string(g.name) + "/", 0) != 0) continue;
            const long n = std::atol(name.c_str() + std::string(g.name).size() + 1);
            if (smallest == 0 || n < smallest) smallest = n;
            if (n > largest) largest = n;
        }
        if (smallest == 0 || largest == smallest) continue;
        const Times* s = r.Of(std::string(g.name) + "/" + std::to_string(smallest));
        const Times* l = r.Of(std::string(g.name) + "/" + std::to_string(largest));
        if (s == nullptr || l == nullptr) continue;
        const double perSmall = s->real / static_cast<double>(smallest),
                     perLarge = l->real / static_cast<double>(largest);
        const double growth = perLarge / perSmall;
        const bool met = growth <= g.maxPerNGrowth;
        missed += met ? 0 : 1;
        std::printf("%-34s %9.1f ns %9.1f ns %8.2f %6.1f  %s\n", g.name, perSmall, perLarge, growth, g.maxPerNGrowth,
                    met ? "met (linear)" : "MISSED (grows faster than linearly)");
    }
    return missed;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::VerdictReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = bench::PrintComparisons(reporter) + bench::PrintGrowths(reporter);
    std::printf("%d verdict(s) missed\n", missed);
    benchmark::Shutdown();
    return 0;
}
