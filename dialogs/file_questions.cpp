// The file selector's open and save forms: the name must exist, or must not, or the user is asked.
#include <string_view>

#include "dialogs/file_selector.h"
#include "platform/cp437.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"

namespace dialogs {
namespace {

using namespace platform::literals;

enum class Answer { NewName, Delete, Cancel };

ui::OptionRecord newNameButton, deleteButton, cancelButton;

// "Achtung! Eine Datei mit dem von Ihnen eingegebenen Namen existiert ..."
// with " Neuer Name " (the default), " Löschen " when offered, and " Abbruch ".
Answer AskAboutName(std::string_view lastLine, bool offerDelete) {
    newNameButton = ui::ChoiceButton(9, 2, " Neuer Name ", 49);  // N
    deleteButton = ui::ChoiceButton(9, 19, " Löschen "_cp, 38);  // L
    cancelButton = ui::ChoiceButton(9, 33, " Abbruch ", 30);     // A
    newNameButton.next = offerDelete ? &deleteButton : &cancelButton;
    deleteButton.next = &cancelButton;
    newNameButton.selected = 1;
    ui::AddRadioGroup(ui::kButtonSlot, newNameButton);
    ui::ClearDialogLines();
    ui::DialogLines[1] = "Achtung!";
    ui::DialogLines[3] = "            Eine Datei mit dem von Ihnen";
    ui::DialogLines[4] = "            eingegebenen Namen existiert";
    ui::DialogLines[5] = std::string(lastLine);
    ui::WarningIcon.row = 3;
    ui::WarningIcon.column = 3;
    ui::AddIconGroup(ui::kIconSlot, ui::WarningIcon);
    const int choice = ui::ChoiceBox(0, 0, 10, 46);
    if (choice == 1) return Answer::NewName;
    return offerDelete && choice == 2 ? Answer::Delete : Answer::Cancel;
}

bool Chosen(std::string& name, bool ok) {
    if (!ok) name.clear();
    ui::InputState.keyCode = ok ? ui::kKeyEnter : ui::kKeyEsc;
    return ok;
}

}  // namespace

bool SelectExistingFile(std::string& directory, std::string& mask, std::string& name) {
    for (;;) {
        name.clear();
        if (!SelectFile(directory, mask, name)) return Chosen(name, false);
        if (FileExists(directory + name)) return Chosen(name, true);
        if (AskAboutName("            nicht! Bitte wählen :"_cp, false) != Answer::NewName) return Chosen(name, false);
    }
}

bool SelectNewFile(std::string& directory, std::string& mask, std::string& name) {
    for (;;) {
        name.clear();
        if (!SelectFile(directory, mask, name)) return Chosen(name, false);
        if (!FileExists(directory + name)) return Chosen(name, true);
        switch (AskAboutName("            bereits! Bitte wählen :"_cp, true)) {
        case Answer::NewName: break;
        case Answer::Delete:
            // mended: the answer means "replace": the save that follows
            // renames its complete new file over the old one, so a save
            // that fails (disk full) still leaves the old file
            return Chosen(name, true);
        case Answer::Cancel: return Chosen(name, false);
        }
    }
}

}  // namespace dialogs
