// The file commands that choose a file in the file selector: "Neu anlegen", "Öffnen", "Überlagern", "Sichern als".
#include <string>

#include "dialogs/file_selector.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "platform/dos.h"

namespace files {

void NewDrawingCommand() {
    if (!AskUnsavedChanges()) return;
    document::NewDrawing();
    document::SelectionFlag = false;
    if (RedrawDrawingHook) RedrawDrawingHook();
    document::ResetDrawingFile();
    document::ShowFileName();
}

void OpenDrawing() {
    if (!AskUnsavedChanges()) return;
    // mended: the selector works on copies, so that leaving it without a
    // file leaves the drawing where it is saved (^S would otherwise write
    // it into whatever directory was looked at)
    std::string directory = document::DrawingFile.directory, mask = document::DrawingFile.mask, name;
    if (!dialogs::SelectExistingFile(directory, mask, name) || name.empty()) return;
    document::NewDrawing();
    document::SelectionFlag = false;
    document::DrawingFile = document::DrawingFileState{name, directory, mask};
    document::ShowFileName();
    if (LoadDrawing(document::DrawingPath()) != platform::kDosOk) {
        // mended: what did not load is not the drawing's file: a later ^S
        // writes "NONAME.DRW" instead of overwriting it
        document::DrawingFile.name = document::kUnnamedDrawing;
        document::ShowFileName();
    }
}

void OverlayDrawing() {
    std::string directory = document::DrawingFile.directory, name;
    if (!dialogs::SelectExistingFile(directory, document::DrawingFile.mask, name) || name.empty()) return;
    // mended: the overlaid elements are a change to the drawing, which the
    // load alone would report as unmodified
    if (LoadDrawing(directory + name) == platform::kDosOk) document::ModifiedFlag = true;
}

bool SaveAs() {
    std::string directory = document::DrawingFile.directory, mask = document::DrawingFile.mask, name;
    if (!dialogs::SelectNewFile(directory, mask, name) || name.empty()) return false;
    const document::DrawingFileState before = document::DrawingFile;
    document::DrawingFile = document::DrawingFileState{name, directory, mask};
    document::ShowFileName();
    if (SaveDrawing(SaveTarget::DrawingName) == platform::kDosOk) return true;
    // mended: a name under which nothing could be written does not become
    // the drawing's (the warning has told why)
    document::DrawingFile = before;
    document::ShowFileName();
    return false;
}

}  // namespace files
