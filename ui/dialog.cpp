// Dialogs declared as data: drawing the controls, turning clicks into hot keys, and the dialog loop.
#include "ui/dialog.h"

#include <algorithm>
#include <span>

#include "ui/draw.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

// Runs modal dialogs from two shared tables: lines of text, and numbered slots that point to the
// callers' control records. Callers fill the tables, then RunDialog opens the window, draws it
// with BuildDialog and loops until F10 or Esc. A click becomes the hot key of the control it hits,
// so mouse and keyboard take the same path: the key is offered to the slots in order until one
// accepts it. Controls write their results straight into the records and steer the loop through
// InputState.keyCode, while focus sends it back into a text field.
std::array<std::string, kDialogLineCount + 1> DialogLines;
std::array<DialogItem, kDialogSlotCount + 1> DialogItemTable;
ButtonRecord OkButton;
ButtonRecord CancelButton;

namespace {

constexpr uint8_t kDialogColour = 4;
constexpr uint8_t kTitleColour = 2;
constexpr char kBullet = 7;
constexpr uint8_t kOkKey = 13;
constexpr uint8_t kCancelKey = 27;
constexpr int kMarkerWidth = 4;  // "( ) " and "[X] " are hit over columns column .. column + 4

// The slot that has the focus (a text field), 0 for none.
int focus = 0;

// The cast is unchecked, so the slot's kind must be tested first; the loop may use focus here
// because it holds only 0 or the slot of a text field.
template <typename Record>
Record* RecordOf(int slot) {
    return static_cast<Record*>(DialogItemTable[static_cast<std::size_t>(slot)].record);
}

uint8_t KindOf(int slot) { return DialogItemTable[static_cast<std::size_t>(slot)].kind; }

// Slots in use: 1 .. the last before the first of kind 0.
int UsedSlots() {
    // A gap hides whatever follows it: with slots 1, 2 and 4 filled the answer is 2, and slot 4 is
    // neither drawn nor offered a key.
    int n = 0;
    while (n < kDialogSlotCount && KindOf(n + 1) != kItemEnd) ++n;
    return n;
}

// A slot outside 1 .. kDialogSlotCount is ignored without a message.
void SetItem(int slot, uint8_t kind, void* record) {
    if (slot < 1 || slot > kDialogSlotCount) return;
    DialogItemTable[static_cast<std::size_t>(slot)] = DialogItem{kind, record};
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

bool IsOkLabel(std::string_view label) { return label.find("F10") != std::string_view::npos; }

// ---- drawing --------------------------------------------------------------------------

void DrawLines(int width) {
    const std::string& title = DialogLines[1];
    // Centres the title: 8 characters in a width of 50 start at column (50 - 8) / 2 + 1 = 22.
    DrawCellText(1, (width - Length(title)) / 2 + 1, title, kTitleColour, kStylePlain);
    for (int i = 2; i <= kDialogLineCount; ++i)
        DrawLabel(i, 2, DialogLines[static_cast<std::size_t>(i)], kDialogColour);
}

void DrawRadioGroup(const OptionRecord* first) {
    int number = 1;
    for (const OptionRecord* o = first; o != nullptr; o = o->next, ++number) {
        // The head of the chain holds the selection for the whole group, counted from 1; with 0 no
        // option gets the bullet.
        std::string marker = number == first->selected ? std::string{'(', kBullet, ')', ' '} : std::string("( ) ");
        DrawLabel(o->row, o->column, marker + o->label, kDialogColour);
    }
}

std::string CheckMark(const CheckBoxRecord& box) { return box.checked != 0 ? "[X]" : "[ ]"; }

void DrawCheckBox(const CheckBoxRecord& box) {
    DrawLabel(box.row, box.column, CheckMark(box) + " " + box.label, kDialogColour);
}

void DrawTextField(TextFieldRecord& field) {
    // The padded text goes back into the record, so the caller's string changes as soon as the
    // dialog is drawn.
    field.text = PadText(field.text, field.length);
    DrawCellText(field.row, field.column + 1, field.text, kDialogColour, kStylePressed);
}

void DrawIconBevels(const IconRecord* first) {
    int number = 1;
    for (const IconRecord* i = first; i != nullptr; i = i->next, ++number)
        DrawBevel(i->row, i->column, i->height, i->width, number != first->selected);
}

void DrawIconGroup(const IconRecord* first) {
    for (const IconRecord* i = first; i != nullptr; i = i->next)
        DrawIcon(i->row, i->column, i->height, i->width, std::span<const uint8_t>(i->program, i->programLength));
    DrawIconBevels(first);
}

void DrawButton(ButtonRecord& button, int height, int width) {
    bool ok = IsOkLabel(button.label);
    // Row 0 means not placed yet. The position is stored in the record because the hit test reads
    // it there, and a redraw then keeps it. In a dialog 10 high and 50 wide, OK lands at row 8,
    // column 5, and the 13 characters of " ESC=Abbruch " at column 50 - 13 - 3 = 34.
    if (button.row == 0) {
        button.row = static_cast<uint8_t>(height - 2);
        button.column = static_cast<uint8_t>(ok ? 5 : width - Length(button.label) - 3);
    }
    DrawCellText(button.row, button.column, button.label, kDialogColour, ok ? kStyleDefault : kStyleButton);
}

// ---- finding the control under the pointer ------------------------------------------------

// Beyond the original: the label after "( ) " or "[X] " answers a click as
// the marker does; trailing blanks of the label do not.
int MarkerAndLabelWidth(std::string_view label) {
    const std::size_t end = label.find_last_not_of(' ');
    const int shown = end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
    // The result is the distance to the last column, not a count: "Ja  " shows 2 characters and
    // gives 4 + 2 - 1 = 5, which covers the six columns of "( ) Ja".
    return shown == 0 ? kMarkerWidth : kMarkerWidth + shown - 1;
}

bool HotKeyOfOptionUnderPointer(const OptionRecord* first, uint8_t& key) {
    for (const OptionRecord* o = first; o != nullptr; o = o->next)
        if (MouseInWindow(o->row, o->column, 0, MarkerAndLabelWidth(o->label))) {
            // The enabled field is not looked at here; a disabled option still yields its key, and
            // SelectOption turns it down later.
            key = o->hotKey;
            return true;
        }
    return false;
}

bool HotKeyOfIconUnderPointer(const IconRecord* first, uint8_t& key) {
    for (const IconRecord* i = first; i != nullptr; i = i->next)
        if (MouseInWindow(i->row, i->column, i->height - 1, i->width - 1)) {
            key = i->hotKey;
            return true;
        }
    return false;
}

bool HotKeyInSlot(int slot, uint8_t& key) {
    switch (KindOf(slot)) {
    case kItemRadioGroup: return HotKeyOfOptionUnderPointer(RecordOf<OptionRecord>(slot), key);
    case kItemCheckBox: {
        const CheckBoxRecord& box = *RecordOf<CheckBoxRecord>(slot);
        if (!MouseInWindow(box.row, box.column, 0, MarkerAndLabelWidth(box.label))) return false;
        key = box.hotKey;
        return true;
    }
    case kItemTextField: {
        const TextFieldRecord& field = *RecordOf<TextFieldRecord>(slot);
        if (!MouseInWindow(field.row, field.column, 0, field.length)) return false;
        key = field.hotKey;
        return true;
    }
    case kItemIconGroup: return HotKeyOfIconUnderPointer(RecordOf<IconRecord>(slot), key);
    case kItemButton: {
        const ButtonRecord& button = *RecordOf<ButtonRecord>(slot);
        // The hit area takes in the row above and the row below the label.
        if (!MouseInWindow(button.row - 1, button.column, 2, Length(button.label))) return false;
        // This waits until the mouse button is up, so the key takes effect on release, not on the
        // press.
        ShowButtonPressed(button.row, button.column, button.label);
        key = button.key;
        return true;
    }
    default: return false;
    }
}

// The hot key of the first control under the pointer among slots 1..29.
bool HotKeyUnderPointer(uint8_t& key) {
    int used = std::min(UsedSlots(), kDialogSlotCount - 1);
    for (int slot = 1; slot <= used; ++slot)
        if (HotKeyInSlot(slot, key)) return true;
    return false;
}

// ---- activating ---------------------------------------------------------------------------

bool SelectOption(OptionRecord* first, uint8_t key) {
    OptionRecord* chosen = first;
    int number = 1;
    // Disabled options are passed over but still counted, so the number stays the place in the
    // chain: with the second of three disabled, the third is still 3.
    while (chosen != nullptr && (chosen->enabled == 0 || chosen->hotKey != key)) {
        chosen = chosen->next;
        ++number;
    }
    if (chosen == nullptr) return false;
    // Only the cell between the parentheses is cleared in each option, then the bullet is drawn in
    // the chosen one; the labels stay as they are.
    for (OptionRecord* o = first; o != nullptr; o = o->next)
        FillCells(kFillSolid, kDialogColour, o->row, o->column + 1, 1, 1);
    const char bullet = kBullet;
    DrawCellText(chosen->row, chosen->column + 1, std::string_view(&bullet, 1), kDialogColour, kStylePlain);
    first->selected = static_cast<uint8_t>(number);
    // Marks the key as used up. If kKeyOtherExtended stayed here, RunDialog would offer the same
    // key again without reading a new one.
    InputState.keyCode = 0;
    return true;
}

bool ToggleCheckBox(CheckBoxRecord& box, uint8_t key) {
    if (box.enabled == 0 || box.hotKey != key) return false;
    // The new state goes straight into the caller's record, and only the marker is redrawn.
    box.checked = box.checked != 0 ? 0 : 1;
    DrawLabel(box.row, box.column, CheckMark(box), kDialogColour);
    InputState.keyCode = 0;
    return true;
}

bool SelectIcon(IconRecord* first, uint8_t key) {
    int number = 1;
    for (IconRecord* i = first; i != nullptr; i = i->next, ++number)
        if (i->enabled != 0 && i->hotKey == key) {
            first->selected = static_cast<uint8_t>(number);
            DrawIconBevels(first);
            InputState.keyCode = 0;
            return true;
        }
    return false;
}

// The next (step = 1) or previous (step = -1) text field after slot, cyclically.
int NeighbourTextField(int slot, int step) {
    int used = UsedSlots();
    for (int n = 1; n <= used; ++n) {
        // Adding used * n keeps the remainder from going negative: from slot 1 of 5 with step -1
        // the first candidate is (0 - 1 + 5) % 5 + 1 = 5. The last n comes back to slot itself, so
        // a lone text field is its own neighbour.
        int candidate = (slot - 1 + step * n + used * n) % used + 1;
        if (KindOf(candidate) == kItemTextField) return candidate;
    }
    return slot;
}

bool EditTextField(int slot, TextFieldRecord& field, uint8_t& key) {
    if (field.enabled == 0 || field.hotKey != key) return false;
    // mended: a key handed back by the field before has already become the
    // dialog's key; left pending it would be typed into this field.
    InputState.pendingKeys.clear();
    // The stored text may be longer than the field or padded with blanks, so the editor gets at
    // most length characters.
    std::string text = field.text.substr(0, field.length);
    uint8_t ending = LineEdit(field.row, field.column + 1, field.cursorStart, field.length, text, "", kStylePlain);
    // What LineEdit leaves in text is stored whichever key ended the entry, Esc included.
    field.text = text;
    // A field reached by click or hot key takes the focus too, so the loop returns to it after
    // another control was used.
    focus = slot;
    uint8_t code = InputState.keyCode;
    if (code != 0) {
        key = ending;
        // Only focus moves here. RunDialog sees a code that is neither an ending nor
        // kKeyOtherExtended and enters the new field on its next pass. For other codes focus
        // stays, and a hot key typed in the field is offered to the controls first.
        if (code == kKeyUp) focus = NeighbourTextField(slot, -1);
        if (code == kKeyDown || code == kKeyEnter) focus = NeighbourTextField(slot, 1);
    }
    return true;
}

bool PressButton(const ButtonRecord& button, uint8_t key) {
    if (button.key != key) return false;
    // mended: a button with another key ends nothing and takes the key
    // code with it, so the loop reads the next key instead of repeating.
    InputState.keyCode = key == kOkKey ? kKeyF10 : key == kCancelKey ? kKeyEsc : 0;
    // With focus still set, a button that ends nothing would be followed at once by a return to
    // the text field.
    focus = 0;
    return true;
}

// True means the slot took the key and has left in InputState.keyCode what the loop does next.
bool Offer(int slot, uint8_t& key) {
    switch (KindOf(slot)) {
    case kItemRadioGroup: return SelectOption(RecordOf<OptionRecord>(slot), key);
    case kItemCheckBox: return ToggleCheckBox(*RecordOf<CheckBoxRecord>(slot), key);
    case kItemTextField: return EditTextField(slot, *RecordOf<TextFieldRecord>(slot), key);
    case kItemIconGroup: return SelectIcon(RecordOf<IconRecord>(slot), key);
    case kItemButton: return PressButton(*RecordOf<ButtonRecord>(slot), key);
    default: return false;
    }
}

// ---- the loop -----------------------------------------------------------------------------

int FirstTextField() {
    int used = UsedSlots();
    for (int slot = 1; slot <= used; ++slot)
        if (KindOf(slot) == kItemTextField) return slot;
    return 0;
}

void HandleClick(int height, int width, uint8_t& key) {
    if (InTitleBar()) {
        // kept: the window comes back without its shadow, which BuildDialog turned off.
        MoveWindowByMouse();
        BuildDialog(height, width);
    } else if (MouseInWindow(2, 1, height - 2, width - 1)) {
        uint8_t hot = 0;
        if (HotKeyUnderPointer(hot)) {
            // From here a click looks like a typed hot key, and RunDialog offers it in the same
            // pass. A click on OK gives key 13, which PressButton turns into kKeyF10. A press that
            // hits no control leaves key and keyCode as they were.
            key = hot;
            InputState.keyCode = kKeyOtherExtended;
        }
    }
    // mended: also after a press outside the dialog, so that a text field
    // is not entered and left again on every poll while the button is held.
    WaitForRelease();
}

void OfferKey(uint8_t& key) {
    int used = UsedSlots();
    // The lowest slot that accepts wins, so when two enabled controls share a hot key the second
    // is never reached. If none accepts, Activate has set the key code to 0 and the key is
    // dropped.
    for (int slot = 1; slot <= used; ++slot)
        if (Activate(slot, key)) return;
}

bool Ends(uint8_t code) { return code == kKeyF10 || code == kKeyEsc; }

}  // namespace

// ---- the tables -------------------------------------------------------------------------------

void ClearDialogLines() {
    for (std::string& line : DialogLines) line.clear();
}

void ClearDialogItems() {
    // Only the table forgets the records; the records themselves keep their values.
    for (DialogItem& item : DialogItemTable) item = DialogItem{};
}

// The link fields keep their defaults, so the caller chains several buttons through next and
// previous.
OptionRecord ChoiceButton(uint8_t row, uint8_t column, std::string_view label, uint8_t hotKey) {
    OptionRecord button;
    button.row = row;
    button.column = column;
    button.label = std::string(label);
    button.hotKey = hotKey;
    return button;
}

// The table keeps the record's address, not a copy, so the record and its whole chain must live
// until the dialog has ended. The same holds for the other Add functions, and each replaces what
// the slot held.
void AddRadioGroup(int slot, OptionRecord& first) { SetItem(slot, kItemRadioGroup, &first); }
void AddCheckBox(int slot, CheckBoxRecord& record) { SetItem(slot, kItemCheckBox, &record); }
void AddTextField(int slot, TextFieldRecord& record) { SetItem(slot, kItemTextField, &record); }
void AddIconGroup(int slot, IconRecord& first) { SetItem(slot, kItemIconGroup, &first); }
void AddButton(int slot, ButtonRecord& record) { SetItem(slot, kItemButton, &record); }

// Call this after the other controls are added, as it takes the first free slot and the one after
// it. Both records are shared, and resetting them to row 0 makes DrawButton place them anew for
// each dialog's size.
void AddStandardButtons() {
    OkButton = ButtonRecord{0, 0, 1, " F10=OK ", kOkKey};
    CancelButton = ButtonRecord{0, 0, 1, " ESC=Abbruch ", kCancelKey};
    // The search starts at 2, so slot 1 must already hold a control; if it were empty, UsedSlots
    // would give 0 and the buttons would not be drawn.
    int slot = 2;
    while (slot < kDialogSlotCount && KindOf(slot) != kItemEnd) ++slot;
    AddButton(slot, OkButton);
    AddButton(slot + 1, CancelButton);
}

// ---- drawing and running ------------------------------------------------------------------------

void ShowButtonPressed(int row, int column, std::string_view label) {
    PixelRect r = PlacedCellRect(row, column, 1, Length(label));
    DrawButtonFrame(kStylePressed, r.x1 - 4, r.y1 - 3, r.x2 + 3, r.y2 + 3);
    WaitForRelease();
    DrawButtonFrame(kStyleButton, r.x1 - 4, r.y1 - 3, r.x2 + 3, r.y2 + 3);
}

// Draws from the records' present values, so it can be repeated after a move without losing a
// choice. The lines come first, so the controls are drawn over them.
void BuildDialog(int height, int width) {
    Look.ShadowOn = false;
    DrawLines(width);
    int used = UsedSlots();
    for (int slot = 1; slot <= used; ++slot) {
        switch (KindOf(slot)) {
        case kItemRadioGroup: DrawRadioGroup(RecordOf<OptionRecord>(slot)); break;
        case kItemCheckBox: DrawCheckBox(*RecordOf<CheckBoxRecord>(slot)); break;
        case kItemTextField: DrawTextField(*RecordOf<TextFieldRecord>(slot)); break;
        case kItemIconGroup: DrawIconGroup(RecordOf<IconRecord>(slot)); break;
        case kItemButton: DrawButton(*RecordOf<ButtonRecord>(slot), height, width); break;
        default: break;
        }
    }
}

bool Activate(int slot, uint8_t& key) {
    bool accepted = Offer(slot, key);
    // Clearing the code after a refusal keeps RunDialog from offering the same unclaimed key
    // forever.
    if (!accepted) InputState.keyCode = 0;
    return accepted;
}

// Choices are written to the records as the user makes them and are not taken back on Esc, so a
// caller that needs the old values must keep its own copies.
void RunDialog(int top, int left, int height, int width) {
    const HelpPlace previousPlace = SelectHelpPlace(HelpPlace::Dialog);
    ClearOnFirstKey = true;
    Look.ShadowOn = true;
    OpenWindow(top, left, height, width, kDialogColour, false, false, true, false, false);
    BuildDialog(height, width);
    focus = FirstTextField();
    uint8_t key = 0;
    InputState.keyCode = 0;
    do {
        // A key handed back by a control is handled before the next one is
        // read (a hot key 0 is never handed back, so it cannot stall the loop).
        if (InputState.keyCode != kKeyOtherExtended || key == 0) key = ReadInput(kReadAny, false);
        // Tested even on a pass that read nothing, so a press still standing in InputState when a
        // control returns is handled too.
        if (InputState.buttons == 1) HandleClick(height, width, key);
        if (key != 0 && InputState.keyCode == kKeyOtherExtended) OfferKey(key);
        uint8_t code = InputState.keyCode;
        // Sends the loop back into the focused field by making its hot key the next key. After
        // Enter in one field, focus already names the next one, and its key is offered without a
        // read. A handed-back hot key is left alone so that its control gets it first.
        if (focus > 0 && !Ends(code) && code != kKeyOtherExtended) {
            key = RecordOf<TextFieldRecord>(focus)->hotKey;
            InputState.keyCode = kKeyOtherExtended;
            InputState.pendingKeys.clear();
        }
    } while (!Ends(InputState.keyCode));
    CloseWindow();
    // Puts back the help place that was selected before this dialog.
    RestoreHelpPlace(previousPlace);
}

}  // namespace ui
