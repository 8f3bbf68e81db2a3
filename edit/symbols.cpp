// Storing the selection as a symbol: the checks, the name dialog, the write.
#include "edit/symbols.h"

#include <string_view>

#include "document/drawing.h"
#include "edit/kept_fields.h"
#include "files/symbol_file.h"
#include "platform/cp437.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"

namespace edit {

namespace {

using namespace platform::literals;

// The messages of the store ("\\" breaks the line).
constexpr std::string_view kSymbolsFullText = "Die maximal zulässige\\Anzahl an Symbolen pro\\Datei ist erreicht!"_cp;
constexpr std::string_view kNothingSelectedText =
    "Es sind keine Elemente\\markiert! Speicherung\\als Symbol nicht möglich!"_cp;

constexpr int kNameDialogHeight = 7, kNameDialogWidth = 38;
constexpr int kNameRow = 3, kNameColumn = 9;
constexpr uint8_t kAltN = 0x31;  // the field's hot key

void Warn(std::string_view text) {
    ui::WarningText = std::string(text);
    ui::WarningBox();
}

// "Sichern als Symbol...": one field of 25 characters; its text is kept.
std::string AskSymbolName() {
    static ui::TextFieldRecord nameField;
    nameField = ui::TextFieldRecord{kNameRow, kNameColumn, files::kSymbolNameCapacity, 1, KeptFields.symbolName,
                                    1,        kAltN};
    ui::ClearDialogLines();
    ui::DialogLines[1] = "Sichern als Symbol...";
    ui::DialogLines[kNameRow] = " Name :";
    ui::ClearDialogItems();
    ui::AddTextField(1, nameField);
    ui::AddStandardButtons();
    ui::RunDialog(0, 0, kNameDialogHeight, kNameDialogWidth);
    KeptFields.symbolName = SymbolNameFromField(nameField.text);
    return KeptFields.symbolName;
}

}  // namespace

std::string SymbolNameFromField(const std::string& text) {
    // the field comes back padded with blanks to its length; the name is what was typed
    std::string name = text.substr(0, files::kSymbolNameCapacity);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

void SaveSelectionAsSymbol() {
    if (!files::SymbolFile.open) return;
    const int slot = files::FreeSymbolSlot();
    if (slot == 0) return Warn(kSymbolsFullText);
    if (document::LayerEmpty(document::Drawing.CurrentLayer)) return;
    const files::SelectionSummary selection = files::SummariseSelection();
    if (selection.bytes == 0) return Warn(kNothingSelectedText);
    // kept: a cancelled dialog stores the symbol too, under the text it had
    const std::string name = AskSymbolName();
    static_cast<void>(files::StoreSymbol(slot, name, selection));
}

}  // namespace edit
