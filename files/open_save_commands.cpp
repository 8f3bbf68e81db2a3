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
    document::Drawing.SelectionFlag = false;
    RedrawDrawing();
    document::ResetDrawingFile();
    document::ShowFileName();
}

void OpenDrawing() {
    if (!AskUnsavedChanges()) return;
    // the selector changes the drawing directory and mask in place, even
    // when it is left without a file
    document::DrawingFileState& file = document::DrawingFile;
    std::string name;
    if (!dialogs::SelectExistingFile(file.directory, file.mask, name) || name.empty()) return;
    document::NewDrawing();
    document::Drawing.SelectionFlag = false;
    file.name = name;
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
    if (LoadDrawing(directory + name) == platform::kDosOk) document::Drawing.ModifiedFlag = true;
}

bool SaveAs() {
    // the selector changes the drawing directory and mask in place, even
    // when it is left without a name
    document::DrawingFileState& file = document::DrawingFile;
    const document::DrawingFileState before = file;
    std::string name;
    if (!dialogs::SelectNewFile(file.directory, file.mask, name) || name.empty()) return false;
    file.name = name;
    document::ShowFileName();
    if (SaveDrawing(SaveTarget::DrawingName) == platform::kDosOk) return true;
    // mended: a name under which nothing could be written does not become
    // the drawing's (the warning has told why)
    document::DrawingFile = before;
    document::ShowFileName();
    return false;
}

}  // namespace files
