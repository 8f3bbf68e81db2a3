// The file commands built on the drawing file: "Neu anlegen", "Öffnen", "Überlagern", "Sichern", "Sichern als", the autosave, --open.
#pragma once

#include <string>

namespace files {

// "Sichern" (^S): SaveDrawing under the current name. An unnamed drawing
// is saved as well, as "NONAME.DRW" in the drawing directory (the menu
// entry is disabled then; the key is not). Returns a DOS error.
int SaveCommand();

// The main loop's autosave step, once the interval has passed and the
// counter has been reset: a modified drawing is written as "AUTOSAVE.DRW"
// in the drawing directory. ModifiedFlag stays set, and the same state of
// the drawing is not written twice. Returns a DOS error (0 also when
// nothing needed writing).
int AutosaveDrawing();

// The question before the drawing is discarded: true when the caller may
// discard it (nothing changed, " Verwerfen ", or saved by " Speichern ";
// an unnamed drawing is saved through "Sichern als", and a cancelled or
// failed save answers false).
bool AskUnsavedChanges();

// ---- the commands that choose a file (files/open_save_commands.cpp) -----------------------

// "Neu anlegen" (^N): after AskUnsavedChanges, an empty drawing named
// "NONAME.DRW" in StartDirectory with the mask "*.DRW".
void NewDrawingCommand();
// "Öffnen" (^O): after AskUnsavedChanges, the file selector in open mode
// from the drawing directory and mask; the file chosen is loaded into a new
// drawing and names it. A file that does not load (not a drawing, damaged)
// is reported and leaves the drawing empty and unnamed, so ^S cannot
// overwrite it. The directory and mask change only when a file was chosen.
void OpenDrawing();
// "Überlagern": the file selector in open mode from the drawing directory
// (which stays as it is); the file chosen is loaded on top of the current
// drawing, whose name does not change. The drawing counts as modified.
void OverlayDrawing();
// "Sichern als" (^A): the file selector in save mode; the name chosen (and
// its directory and mask) becomes the drawing's and the drawing is saved.
// True when it was saved; false when cancelled, and false with the old
// name, directory and mask back when the save failed.
bool SaveAs();

// --open FILE at start-up: opens the drawing at hostPath as "Öffnen" would
// (NewDrawing, name shown, LoadDrawing). Its host directory is mapped as the
// first free drive of D: to J: unless a mapped drive holds it already; the
// drawing directory, name and mask come from the file's DOS path. False with
// error (English, for the command line) when the file cannot be reached or
// does not load; a file that does not load leaves the drawing unnamed.
bool OpenDrawingFromHost(const std::string& hostPath, std::string& error);
// A drawing file dropped on the window: after AskUnsavedChanges, opened as
// --open does (its directory mapped as a free drive when no drive holds
// it). A file that cannot be reached is reported in a warning box and
// leaves the drawing as it is; one that does not load is reported by the
// load and leaves the drawing empty and unnamed.
void OpenDroppedDrawing(const std::string& hostPath);

}  // namespace files
