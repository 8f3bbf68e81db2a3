// The one question asked before anything discards the drawing.
#include "files/file_commands.h"

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "files/drawing_file.h"
#include "platform/cp437.h"
#include "ui/boxes.h"
#include "ui/input.h"

namespace files {
namespace {

using namespace platform::literals;

constexpr int kDiscard = 1;
constexpr int kSave = 2;
constexpr int kCancel = 3;

// The button chosen at the previous question is the next one's default.
uint8_t lastChoice = kDiscard;

ui::OptionRecord discardButton, saveButton, cancelButton;

int AskDiscardSaveCancel() {
    discardButton = ui::ChoiceButton(3, 38, " Verwerfen "_cp, 47);  // V
    saveButton = ui::ChoiceButton(5, 38, " Speichern "_cp, 31);     // S
    cancelButton = ui::ChoiceButton(7, 38, " Abbruch   "_cp, 30);   // A
    discardButton.next = &saveButton;
    saveButton.next = &cancelButton;
    discardButton.selected = lastChoice;
    ui::AddRadioGroup(ui::kButtonSlot, discardButton);
    ui::ClearDialogLines();
    ui::DialogLines[1] = std::string("Zeichnung neu anlegen..."_cp);
    ui::DialogLines[4] = std::string("            Achtung! Am aktuellen"_cp);
    ui::DialogLines[5] = std::string("            Bild wurden Änderungen"_cp);
    ui::DialogLines[6] = std::string("            vorgenommen!"_cp);
    ui::WarningIcon.row = 3;
    ui::WarningIcon.column = 3;
    ui::AddIconGroup(ui::kIconSlot, ui::WarningIcon);
    int choice = ui::ChoiceBox(0, 0, 9, 54);
    const bool escaped = ui::ChoiceBoxLeftWithEsc();
    ui::WaitForRelease();
    // mended: Esc answers " Abbruch   " whatever button is lit, so that two
    // presses of Esc (here and in the quit question) never discard the
    // drawing; being no choice, it leaves the next question's default alone
    if (escaped) return kCancel;
    if (choice >= kDiscard && choice <= kCancel) lastChoice = static_cast<uint8_t>(choice);
    return choice;
}

}  // namespace

bool AskUnsavedChanges() {
    if (!document::Drawing.ModifiedFlag) return true;
    switch (AskDiscardSaveCancel()) {
    case kDiscard: return true;
    case kSave:
        // mended: the drawing may be discarded only when it was really
        // saved; an unnamed drawing goes through "Sichern als", and
        // leaving that without a name (or a failed save) keeps it.
        if (document::DrawingUnnamed()) return SaveAs();
        return SaveDrawing(SaveTarget::DrawingName) == 0;
    default: return false;
    }
}

}  // namespace files
