// Undo on the 10,000-element stress drawing: the memory 100 steps take, the time of one step back and forward.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "document/drawing.h"
#include "files/drawing_file.h"
#include "files/undo.h"
#include "stress_drawing.h"

namespace bench {
namespace {

using namespace document;

constexpr int kSteps = 100;

std::vector<ElementRef> AllElements() {
    std::vector<ElementRef> all;
    for (int layer = 1; layer <= kLayerCount; ++layer) ForEachElement(layer, [&](ElementRef e) { all.push_back(e); });
    return all;
}

// One element moved (its box shifted), as a drag or a nudge of a single element does.
void MoveOne(std::mt19937& random, const std::vector<ElementRef>& all) {
    const ElementRef e = all[random() % all.size()];
    SetWord(e, kBoxLeft, static_cast<uint16_t>(Word(e, kBoxLeft) + 1));
    SetWord(e, kBoxRight, static_cast<uint16_t>(Word(e, kBoxRight) + 1));
}

// Every element's box shifted, as a nudge of everything selected does.
void MoveAll(std::mt19937&, const std::vector<ElementRef>& all) {
    for (ElementRef e : all) SetWord(e, kBoxTop, static_cast<uint16_t>(Word(e, kBoxTop) + 1));
}

size_t ImageBytes() {
    files::ByteWriter w;
    files::BuildDrawingImage(w);
    return w.length;
}

// The history after 100 steps of one kind of change: its bytes, per step and in all.
template <void (*Change)(std::mt19937&, const std::vector<ElementRef>&)>
void BM_Undo_MemoryOf100Steps(benchmark::State& state) {
    document::NewDrawingHook = files::MarkDrawingReplaced;
    std::size_t bytes = 0, image = 0, start = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildStressDrawing(kStressSeed, kStressElements, kStressHeap);
        files::ResetUndoHistory();
        files::RecordUndoStep();  // the scratch image has its size: what the history takes without steps
        start = files::UndoMemoryBytes();
        image = ImageBytes();
        const std::vector<ElementRef> all = AllElements();
        std::mt19937 random(7);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            Change(random, all);
            files::RecordUndoStep();
        }
        bytes = files::UndoMemoryBytes();
    }
    state.counters["steps"] = static_cast<double>(files::UndoStepCount());
    state.counters["image_bytes"] = static_cast<double>(image);
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["history_without_steps"] = static_cast<double>(start);
    state.counters["bytes_per_step"] = static_cast<double>(bytes - start) / kSteps;
}
BENCHMARK(BM_Undo_MemoryOf100Steps<MoveOne>)->Name("BM_Undo_MemoryOf100Steps/MoveOne")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo_MemoryOf100Steps<MoveAll>)->Name("BM_Undo_MemoryOf100Steps/MoveAll")->Unit(benchmark::kMillisecond);

// One undo and the redo after it: each rebuilds the whole drawing from its image.
void BM_Undo_OneStep(benchmark::State& state) {
    document::NewDrawingHook = files::MarkDrawingReplaced;
    BuildStressDrawing(kStressSeed, kStressElements, kStressHeap);
    files::ResetUndoHistory();
    std::mt19937 random(7);
    MoveOne(random, AllElements());
    files::RecordUndoStep();
    for (auto _ : state) {
        benchmark::DoNotOptimize(files::Undo());
        benchmark::DoNotOptimize(files::Redo());
    }
    state.SetItemsProcessed(2 * state.iterations());  // items: steps; the time per step is 1 / items_per_second
    state.counters["elements"] = kStressElements;
}
BENCHMARK(BM_Undo_OneStep)->Unit(benchmark::kMillisecond);

// What each pass of the main loop that took an event costs: the image built and compared.
void BM_Undo_CheckAfterAnEvent(benchmark::State& state) {
    document::NewDrawingHook = files::MarkDrawingReplaced;
    BuildStressDrawing(kStressSeed, kStressElements, kStressHeap);
    files::ResetUndoHistory();
    for (auto _ : state) benchmark::DoNotOptimize(files::RecordUndoStep());
}
BENCHMARK(BM_Undo_CheckAfterAnEvent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
