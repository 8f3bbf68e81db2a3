// Undo and redo of changes to the drawing: file images of its states in host memory, outside the heap budget.
#pragma once

#include <cstddef>

// The history holds the drawing as it is now (its file image, the
// selection and the layer settings) and, for each step back or forward,
// what turns that state into the neighbouring one: the header whole and the
// middle of the rest that differs. A change is noticed by comparing the
// drawing's image after each event with the last one, so every command
// that changes the drawing gives one step without calling anything here,
// and one that changes nothing (or only the selection) gives none.
namespace files {

// Steps kept at most, and the bytes they may take together; beyond either
// the oldest steps are dropped.
constexpr std::size_t kUndoMaxSteps = 1000;
constexpr std::size_t kUndoMaxBytes = 256u * 1024 * 1024;

// Forgets every step and takes the drawing as it is as the history's start
// (opening or starting a drawing). Called again later when the drawing is
// marked as replaced.
void ResetUndoHistory();
// A new, opened or reloaded drawing replaces the one the history belongs
// to: the next RecordUndoStep starts the history afresh instead of taking a
// step. Ignored while undo or redo itself rebuilds the drawing.
void MarkDrawingReplaced();
// After each event: when the drawing differs from the history's last state
// a step is recorded (and the redo steps dropped); when only the selection
// differs, the last state takes the new selection. True when a step was recorded.
bool RecordUndoStep();

// Undoes the last step (Alt+Backspace) or redoes the last undone one
// (Shift+Alt+Backspace): elements, layers, page, patterns and selection as
// they were, the drawing window redrawn, ModifiedFlag set. False (nothing
// happens) when there is no such step.
bool Undo();
bool Redo();

// For tests and the benchmark.
std::size_t UndoStepCount();
std::size_t RedoStepCount();
std::size_t UndoMemoryBytes();  // what the steps and the current state take

}  // namespace files
