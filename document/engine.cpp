// The drawing engine's start for a tool, a benchmark or a test.
#include "document/engine.h"

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/patterns.h"
#include "document/tool.h"
#include "document/view.h"
#include "platform/heap.h"
#include "ui/surface_settings.h"

namespace document {

void StartEngineForTool(std::size_t heapBytes) {
    platform::HeapInit(heapBytes);
    StartEngineOnHeap();
}

void StartEngineOnHeap() {
    // Cleared first, so that a hook left from an earlier start cannot run during the steps below.
    NewDrawingHook = nullptr;
    ToolCursorHook = nullptr;
    StartDrawingEngine();
    StartDrawingArena();
    NewDrawing();
    Drawing.SelectionFlag = false;
    // Replaces the whole View, zoom factors included, so a SetZoomForDriver call takes lasting
    // effect only after this.
    ResetView();
    ResetDocumentSettings();
}

void ResetDocumentSettings() {
    Display = DisplaySettings{};
    ui::Surface = ui::SurfaceSettings{};
    Tool = kToolPointer;
    // Patterns that an earlier drawing put in the table would otherwise carry over into this one.
    PatternTable = DefaultPatternTable();
    ResetDrawingFile();
}

}  // namespace document
