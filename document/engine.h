// The drawing engine's start for a tool, a benchmark or a test: one call instead of the program's start-up.
#pragma once

#include <cstddef>

// The program's own start (shell StartUp) runs the same steps one by one
// between the toolkit, the graphics and the preferences. Everything else
// that needs a drawing in memory (the export tool, the benchmarks, the
// tests) calls StartEngineForTool once per drawing it builds.
namespace document {

// A fresh engine as the program has it after its start: the heap of
// heapBytes (platform::HeapInit), the document's hooks (NewDrawingHook,
// ToolCursorHook) null, StartDrawingEngine, StartDrawingArena, an empty
// drawing with nothing selected, and the view (ResetView) and the document
// settings (ResetDocumentSettings) at their defaults.
void StartEngineForTool(std::size_t heapBytes);
// The same on the heap as it stands (a test's screen started it and may
// hold fonts there): what it holds stays below the arena.
void StartEngineOnHeap();

// The document's settings as every start has them: the display and surface
// settings, the pointer tool, new elements marked, the built-in pattern
// table, the drawing file "NONAME.DRW" in the start directory.
void ResetDocumentSettings();

}  // namespace document
