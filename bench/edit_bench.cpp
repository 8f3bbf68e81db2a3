// Editing many elements at once: deleting a selection of many groups among other elements must grow linearly.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element.h"
#include "document/engine.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/real6.h"
#include "ui/screen.h"

namespace bench {
namespace {

using namespace document;

constexpr int kUnselectedBetween = 4;  // unselected rectangles before each group

// After the engine's start (which puts the view at its defaults): the VGA screen and its drawing window.
void StartMainScreen() {
    StartOurDevice();
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    View.AspectRatio = platform::ToReal6(1.0);
    SetZoomForDriver(platform::kAdapterVga);
    View.ZoomLevel = 1;
    View.DrawingWindow = DefaultDrawingWindow();
}

ElementRef AddRectangle(uint16_t at, bool selected) {
    ElementRef e = AllocateElement(kSizeRectangle);
    if (e == kNull) return kNull;
    LinkAfterLast(e, kKindRectangle);
    SetByte(e, kKindByte, static_cast<uint8_t>(kKindRectangle | (selected ? kSelectedBit : 0)));
    SetWord(e, kBoxLeft, at);
    SetWord(e, kBoxTop, at);
    SetWord(e, kBoxRight, static_cast<uint16_t>(at + 50));
    SetWord(e, kBoxBottom, static_cast<uint16_t>(at + 50));
    return e;
}

// count groups of two rectangles, each after a few unselected rectangles,
// every group selected; false when the heap refused.
bool BuildGroups(int count) {
    StartEngineForTool(64u << 20);
    StartMainScreen();
    View.PageWidth = View.PageHeight = 32000;
    for (int g = 0; g < count; ++g) {
        const auto at = static_cast<uint16_t>(g % 300 * 100);
        for (int i = 0; i < kUnselectedBetween; ++i)
            if (AddRectangle(at, false) == kNull) return false;
        if (AddRectangle(at, true) == kNull || AddRectangle(static_cast<uint16_t>(at + 20), true) == kNull)
            return false;
        Drawing.SelectionFlag = true;
        edit::GroupSelected();  // the two new ones; the groups before stay selected and are not nested
    }
    return true;
}

// "Löschen" of the selection: every group is dissolved and its members go.
void DissolveGroups(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const bool built = BuildGroups(count);
        state.ResumeTiming();
        if (!built) return state.SkipWithError("the heap refused the groups");
        edit::DeleteSelected();
    }
    int left = 0;
    ForEachElement(Drawing.CurrentLayer, [&](ElementRef) { ++left; });
    if (left != count * kUnselectedBetween) state.SkipWithError("the deletion left other elements than the unselected");
    state.SetComplexityN(state.range(0));
}

bool RegisterEdit() {
    benchmark::RegisterBenchmark("BM_DissolveGroups", DissolveGroups)
        ->Arg(2000)
        ->Arg(10000)
        ->Arg(40000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    return true;
}

[[maybe_unused]] const bool registered = RegisterEdit();

}  // namespace
}  // namespace bench
