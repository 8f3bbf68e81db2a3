// Dialogs declared as data: the text lines, the item table, the control records and the loop that runs them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A dialog is up to 25 text lines (line 1 the title, lines 2.. labels at
// column 2) and up to 30 controls. Each control is a record owned by the
// caller, usually static with preset row, column, label and hot key; the
// dialog reads and writes its value fields in place. Rows and columns in
// records are cells of the dialog window (row 1 is the title row). Texts
// are code page 437, at most 80 characters.
//
// Every control has a hot key: the character ReadInput returns for its key
// (for Alt+letter the scan code, e.g. 24 for Alt+O, 36 for Alt+J; 13 and 27
// for the two standard buttons). A click on a control becomes its hot key.
namespace ui {

// ---- the text lines ---------------------------------------------------------------------

constexpr int kDialogLineCount = 25;
// Lines 1..25 (index 0 unused); line 1 is the title.
extern std::array<std::string, kDialogLineCount + 1> DialogLines;
void ClearDialogLines();

// ---- the control records ------------------------------------------------------------------

// One option of a radio group (kind 1), or one button of a choice box.
struct OptionRecord {
    uint8_t row = 0;
    uint8_t column = 0;                // column of the marker "( )"
    uint8_t selected = 0;              // first record of a chain: number (from 1) of the option that is on
    OptionRecord* next = nullptr;      // null at the end of the chain
    OptionRecord* previous = nullptr;  // set by some callers; not used here
    std::string label;
    uint8_t enabled = 1;
    uint8_t hotKey = 0;
};
// A button of a choice box at (row, column) with its label and hot key,
// not chained and not selected (the caller links the buttons).
OptionRecord ChoiceButton(uint8_t row, uint8_t column, std::string_view label, uint8_t hotKey);

// A check box (kind 2): "[X]" or "[ ]", a space and the label.
struct CheckBoxRecord {
    uint8_t row = 0;
    uint8_t column = 0;
    std::string label;
    uint8_t checked = 0;
    uint8_t enabled = 1;
    uint8_t hotKey = 0;
};

// A text field (kind 4), drawn sunken from column + 1 on.
struct TextFieldRecord {
    uint8_t row = 0;
    uint8_t column = 0;       // the cell before the field
    uint8_t length = 0;       // field length in characters
    uint8_t cursorStart = 1;  // from 1
    std::string text;
    uint8_t enabled = 1;
    uint8_t hotKey = 0;
};

// One icon of an icon group (kind 7): an icon program in a block of cells.
struct IconRecord {
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t height = 0;
    uint8_t width = 0;
    uint8_t selected = 0;  // first record of a chain: number of the icon that is on
    IconRecord* next = nullptr;
    void* reserved = nullptr;          // not used here
    const uint8_t* program = nullptr;  // icon program (ui/icons.h)
    uint8_t enabled = 1;
    uint8_t hotKey = 0;
    uint8_t programLength = 0;
};

// A push button (kind 8). Row 0 places it automatically at the dialog's
// bottom (" F10=OK " left at column 5, others right-aligned); the place is
// then stored in the record.
struct ButtonRecord {
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t always1 = 1;  // always 1
    std::string label;
    uint8_t key = 0;  // 13 ends the dialog with F10, 27 with Esc
};

// ---- the item table ------------------------------------------------------------------------

constexpr uint8_t kItemEnd = 0;  // the first slot of kind 0 ends the table
constexpr uint8_t kItemRadioGroup = 1;
constexpr uint8_t kItemCheckBox = 2;
constexpr uint8_t kItemTextField = 4;
constexpr uint8_t kItemIconGroup = 7;
constexpr uint8_t kItemButton = 8;
// Kinds 3, 5 and 6 (numeric field, list box, file-name field) are reserved.

struct DialogItem {
    uint8_t kind = kItemEnd;
    void* record = nullptr;  // the record (the first of a chain) of that kind
};

constexpr int kDialogSlotCount = 30;
// Slots 1..30 (index 0 unused). Slots 29 (icons) and 30 (buttons) serve the
// message boxes (ui/boxes.h).
extern std::array<DialogItem, kDialogSlotCount + 1> DialogItemTable;
void ClearDialogItems();

void AddRadioGroup(int slot, OptionRecord& first);
void AddCheckBox(int slot, CheckBoxRecord& record);
void AddTextField(int slot, TextFieldRecord& record);
void AddIconGroup(int slot, IconRecord& first);
void AddButton(int slot, ButtonRecord& record);

// The standard buttons " F10=OK " (key 13) and " ESC=Abbruch " (key 27),
// both placed automatically, into the first empty slot from 2 on and the
// slot after it.
void AddStandardButtons();
extern ButtonRecord OkButton;
extern ButtonRecord CancelButton;

// The frame of a button label drawn at the placed cell (row, column) shown
// pressed until the mouse button is released, then raised again.
void ShowButtonPressed(int row, int column, std::string_view label);

// ---- running a dialog --------------------------------------------------------------------

// Draws the lines and all controls into the current window of that size
// (also after a move); places automatic buttons; pads text fields.
void BuildDialog(int height, int width);

// Runs the dialog in a window with a title line (top = left = 0 centres it)
// until F10 (OK) or Esc; the caller reads InputState.keyCode (kKeyF10 or
// kKeyEsc) and the records. The focus starts on the first text field; Enter
// and Up/Down move it between text fields.
void RunDialog(int top, int left, int height, int width);

// Offers key to the control in slot; true when the control took it. A
// control that takes no key sets the key code to 0. A text field runs the
// line editor; the key that ended it comes back in key.
bool Activate(int slot, uint8_t& key);

}  // namespace ui
