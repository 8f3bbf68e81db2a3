// The benchmark program: runs everything registered, then prints each comparison's ratio against its goal.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

// One comparison: a run whose name starts with prefix and holds oursTag
// is set against the run named with referenceTag in its place.
struct Goal {
    const char* prefix;
    const char* oursTag;
    const char* referenceTag;
    double maxRatio;  // ours / reference at most
};
constexpr std::array<Goal, 4> kGoals{{
    {"BM_Prim_", "_Ours", "_Cairo", 0.5},
    {"BM_RenderStress", "_Ours", "_Cairo", 0.5},
    {"BM_FullScreenBar", "BM_FullScreenBar", "BM_Memset", 1.5},
    {"BM_LoadSave", "_Ours", "_RawCopy", 2.0},
}};
static_assert(kGoals.size() == 4);

// The console table as usual, and each run's real time kept for the ratios.
// (Google Benchmark takes its reporters as subclasses: its interface, not ours.)
struct RatioReporter : benchmark::ConsoleReporter {
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text: the table goes to logs as often as to terminals
    std::map<std::string, double> realTime;  // ns per iteration, by run name
    std::vector<std::string> order;          // run names as they came
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.benchmark_name();
            if (realTime.emplace(name, run.GetAdjustedRealTime()).second) order.push_back(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatios(const RatioReporter& r) {
    std::printf("\n%-44s %10s %8s  %s\n", "comparison (ours / reference)", "ratio", "goal", "");
    int missed = 0;
    for (const std::string& name : r.order) {
        for (const Goal& g : kGoals) {
            std::size_t tag = name.find(g.oursTag);
            if (name.rfind(g.prefix, 0) != 0 || tag == std::string::npos) continue;
            std::string reference = name;
            reference.replace(tag, std::string(g.oursTag).size(), g.referenceTag);
            auto found = r.realTime.find(reference);
            if (found == r.realTime.end() || found->second <= 0) continue;
            double ratio = r.realTime.at(name) / found->second;
            bool met = ratio <= g.maxRatio;
            missed += met ? 0 : 1;
            std::printf("%-44s %10.3f %8.2f  %s\n", name.c_str(), ratio, g.maxRatio, met ? "met" : "MISSED");
        }
    }
    std::printf("%d comparison(s) missed their goal\n", missed);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
