// Message boxes and confirmations: choice, information and warning boxes, the quit question, the list choice.
#include "ui/boxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/input.h"
#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/scrollbar.h"
#include "ui/windows.h"

namespace ui {

// Runs modal boxes that hold the caller until Enter or Esc turns up in InputState.keyCode. Callers
// fill DialogLines and hang button and icon chains in two slots of DialogItemTable; ChoiceBox
// draws from these, reads input and returns a button number. InfoBox supplies a single OK button,
// and WarningBox builds on it after splitting WarningText into lines. Clicks on buttons end a box
// by writing a key code, so mouse and keyboard share one exit test. The list box keeps its page
// and highlight in a ListBox record instead and answers an entry number, or 0 when nothing was
// picked.
std::string WarningText;

namespace {

constexpr uint8_t kBoxColour = 4;
constexpr uint8_t kTitleColour = 2;
constexpr char kBell = 7;

IconRecord MakeWarningIcon() {
    IconProgram program = WarningIconProgram();
    IconRecord icon;
    icon.height = 3;
    icon.width = 7;
    icon.program = program.data();
    icon.programLength = static_cast<uint8_t>(program.size());
    return icon;
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// ---- the choice box ---------------------------------------------------------------------

OptionRecord* Buttons() {
    // Null when the slot holds no radio group. The loops over the chain then run zero times, so a
    // box without buttons still draws and ends by Enter or Esc.
    const DialogItem& item = DialogItemTable[kButtonSlot];
    return item.kind == kItemRadioGroup ? static_cast<OptionRecord*>(item.record) : nullptr;
}

IconRecord* Icons() {
    const DialogItem& item = DialogItemTable[kIconSlot];
    return item.kind == kItemIconGroup ? static_cast<IconRecord*>(item.record) : nullptr;
}

void DrawChoiceBox(int width, int chosen) {
    const std::string& title = DialogLines[1];
    DrawCellText(1, (width - Length(title)) / 2 + 1, title, kTitleColour, kStylePlain);
    for (std::size_t i = 2; i <= kDialogLineCount; ++i) DrawLabel(static_cast<int>(i), 2, DialogLines[i], kBoxColour);
    for (const IconRecord* i = Icons(); i != nullptr; i = i->next)
        DrawIcon(i->row, i->column, i->height, i->width, std::span<const uint8_t>(i->program, i->programLength));
    int number = 1;
    for (const OptionRecord* o = Buttons(); o != nullptr; o = o->next, ++number)
        DrawCellText(o->row, o->column + 1, o->label, kBoxColour, number == chosen ? kStyleDefault : kStyleButton);
}

void Choose(int number, int& chosen) {
    chosen = number;
    // Either code ends ChoiceBox's loop; the answer itself travels in chosen. With three buttons,
    // 2 and 3 both end with Esc, so the key code alone cannot tell them apart.
    InputState.keyCode = number == 1 ? kKeyEnter : kKeyEsc;
}

void ClickInChoiceBox(int width, int& chosen) {
    int number = 1;
    for (const OptionRecord* o = Buttons(); o != nullptr; o = o->next, ++number)
        if (MouseInWindow(o->row - 1, o->column, 1, Length(o->label))) {
            ShowButtonPressed(o->row, o->column + 1, o->label);
            Choose(number, chosen);
            return;
        }
    if (InTitleBar()) {
        // kept: the box comes back without its shadow, which was turned off after opening.
        MoveWindowByMouse();
        // Needed after a move because the contents are drawn here, with chosen passed on so that
        // the same button keeps the default style.
        DrawChoiceBox(width, chosen);
    }
}

uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// The first letter of a label: every label of the program starts with
// blanks, so they are skipped and "j" answers "  Ja  ".
uint8_t FirstLetter(std::string_view label) {
    std::size_t at = label.find_first_not_of(' ');
    // A label of blanks gives 0. ChooseByKey is called only with a nonzero character, so such a
    // label cannot match by its letter.
    return at == std::string_view::npos ? 0 : UpperCase(static_cast<uint8_t>(label[at]));
}

void ChooseByKey(uint8_t c, int& chosen) {
    int number = 1;
    // Buttons are tested in chain order and the first match wins, so of two labels with the same
    // first letter the later one needs its hot key.
    for (const OptionRecord* o = Buttons(); o != nullptr; o = o->next, ++number)
        if (o->hotKey == c || FirstLetter(o->label) == UpperCase(c)) {
            Choose(number, chosen);
            return;
        }
}

// ---- the warning box ---------------------------------------------------------------------

constexpr int kFirstWarningLine = 3;
constexpr int kLastWarningLine = 7;
constexpr std::size_t kWarningIndent = 17;
constexpr std::size_t kMaxWarningText = 255;
constexpr std::size_t kMaxLine = 80;

void SplitWarningText() {
    int line = kFirstWarningLine;
    std::string current;
    for (char c : std::string_view(WarningText).substr(0, kMaxWarningText)) {
        if (c != '\\') {
            current += c;
            continue;
        }
        DialogLines[static_cast<std::size_t>(line)] = current;
        current.clear();
        if (++line > kLastWarningLine) break;
    }
    if (line <= kLastWarningLine) DialogLines[static_cast<std::size_t>(line)] = current;
    for (int i = kFirstWarningLine; i <= kLastWarningLine; ++i) {
        std::string& text = DialogLines[static_cast<std::size_t>(i)];
        // The indent counts towards the limit, leaving 80 - 17 = 63 characters of text on a line.
        text = (std::string(kWarningIndent, ' ') + text).substr(0, kMaxLine);
    }
}

OptionRecord infoOk;
// Kept at namespace scope because the two records point at each other through next and previous;
// locals would leave those pointers dangling once QuitQuestion returned.
OptionRecord quitYes;
OptionRecord quitNo;

// ---- the list choice box -------------------------------------------------------------------

struct ListBox {
    std::span<const std::string> list;
    int count = 0;
    int itemWidth = 0;
    std::string_view title;
    int visible = 0;           // rows of the page plus 2
    int first = 1;             // entry shown in the first row
    int current = 1;           // row of the highlight within the page (from 1)
    bool held = false;         // the left button was down at the last look
    int lastPressEntry = 0;    // the entry the last press on a row went to
    uint32_t lastPressMs = 0;  // and when
};

// Beyond the original: two presses on the same entry within this time are a
// double click, which takes the entry as OK does (a desktop's usual time;
// the " Doppelclick" setting tells a press from a drag, not this).
constexpr uint32_t kListDoubleClickMs = 500;

constexpr int kListTextOffset = 3;

int PageRows(const ListBox& b) { return b.visible - 2; }
// Both parts count from 1, hence the - 1: with first 5 and current 3 the highlight is on entry 7.
// The same entry stands in window row current + 1, since the page begins at row 2.
int CurrentEntry(const ListBox& b) { return b.first + b.current - 1; }
int ScrollColumn(const ListBox& b) { return b.itemWidth + 3; }
int ButtonRow(const ListBox& b) { return b.visible + 2; }
int CancelColumn(const ListBox& b) { return b.itemWidth - 9; }

double ListPosition(const ListBox& b) { return b.count == 0 ? 0.0 : static_cast<double>(CurrentEntry(b)) / b.count; }

void ToggleHighlight(const ListBox& b) {
    Primitives.textOffset = kListTextOffset;
    InvertCells(b.current + 1, 2, 1, b.itemWidth);
    Primitives.textOffset = 0;
}

void DrawEntries(const ListBox& b) {
    Primitives.textOffset = kListTextOffset;
    for (int row = 2; row <= b.visible - 1; ++row) {
        int entry = b.first + row - 2;
        std::string_view name = entry <= b.count ? std::string_view(b.list[static_cast<std::size_t>(entry - 1)]) : "";
        // kept: an entry shows only itemWidth - 5 characters, so the symbol chooser
        // (item width 29) shows 24 of a name's 25
        std::string shown = PadText(name.substr(0, static_cast<std::size_t>(std::max(0, b.itemWidth - 5))),
                                    b.itemWidth);
        DrawCellText(row, 2, shown, kBoxColour, kStylePlain);
    }
    Primitives.textOffset = 0;
}

void DrawListScrollBar(const ListBox& b) {
    DrawVerticalScrollBar(2, ScrollColumn(b), b.visible + 2, ListPosition(b), 0.0);
}

// Entries, highlight and scroll bar again after the page or the highlight changed.
void RedrawList(const ListBox& b) {
    DrawEntries(b);
    ToggleHighlight(b);
    DrawListScrollBar(b);
}

void DrawListBox(const ListBox& b) {
    const CurrentWindowPlacement& w = CurrentWindow;
    int cw = ScreenGrid.cellWidth, ch = ScreenGrid.cellHeight;
    DrawButtonFrame(kStylePressed, w.left * cw + 3, (w.top + 1) * ch + 2, (w.left + w.width - 3) * cw,
                    (w.top + b.visible) * ch);
    DrawCellText(ButtonRow(b), 4, " OK ", kBoxColour, kStyleDefault);
    DrawCellText(ButtonRow(b), CancelColumn(b), " Abbruch ", kBoxColour, kStyleButton);
    // kept: the title is centred on 25 columns, whatever the box's width.
    DrawCellText(1, (25 - Length(b.title)) / 2 + 2, b.title, kTitleColour, kStylePlain);
    RedrawList(b);
}

// first kept inside the list: the original's order of the two limits could
// leave it at 0 or below for short lists.
void ClampFirst(ListBox& b) { b.first = std::max(1, std::min(b.first, b.count - b.visible + 3)); }

void ScrollByBar(ListBox& b) {
    double p = ListPosition(b);
    TrackVerticalScrollBar(2, ScrollColumn(b), b.visible + 2, p, 0.0);
    ToggleHighlight(b);
    // CurrentEntry solved for first, with the highlight's row kept: 20 entries, p = 0.5 and
    // current 3 give 10 - 3 + 1 = 8, and entry 8 + 3 - 1 is 10 again. Near the ends ClampFirst may
    // shift the page, so the highlighted entry can differ from the one the bar named.
    b.first = static_cast<int>(std::trunc(p * b.count)) - b.current + 1;
    ClampFirst(b);
    RedrawList(b);
}

void ClickOnListRow(ListBox& b, bool pressed) {
    int row = InputState.mouseRow - (CurrentWindow.top - 1);
    int entry = b.first + row - 2;
    if (pressed && entry <= b.count) {
        const uint32_t now = platform::Milliseconds();
        if (entry == b.lastPressEntry && now - b.lastPressMs <= kListDoubleClickMs) {
            b.lastPressEntry = 0;
            if (row - 1 == b.current) InputState.keyCode = kKeyEnter;
        } else {
            b.lastPressEntry = entry;
            b.lastPressMs = now;
        }
    }
    if (entry > b.count || row - 1 == b.current) return;
    ToggleHighlight(b);
    b.current = row - 1;
    ToggleHighlight(b);
    DrawListScrollBar(b);
}

// pressed: the button has just gone down (not held from the last look).
void ClickInListBox(ListBox& b, bool pressed) {
    if (InVerticalScrollColumn()) {
        ScrollByBar(b);
    } else if (MouseInWindow(2, 2, PageRows(b) - 1, b.itemWidth - 1)) {
        ClickOnListRow(b, pressed);
    } else if (MouseInWindow(ButtonRow(b), 4, 1, 5)) {
        ShowButtonPressed(ButtonRow(b), 4, " OK ");
        InputState.keyCode = kKeyEnter;
    } else if (MouseInWindow(ButtonRow(b), CancelColumn(b), 1, 7)) {
        ShowButtonPressed(ButtonRow(b), CancelColumn(b), " Abbruch ");
        InputState.keyCode = kKeyEsc;
    } else if (InCloseBox()) {
        InputState.keyCode = kKeyEsc;
    } else if (InTitleBar()) {
        MoveWindowByMouse();
        DrawListBox(b);
    }
}

// Moves the highlight by one row, or scrolls the page by one entry at its ends.
void StepUp(ListBox& b) {
    // Taken off even when neither branch below moves anything; RedrawList inverts the row again,
    // which keeps the calls paired.
    ToggleHighlight(b);
    if (b.current > 1)
        --b.current;
    else if (b.first > 1)
        --b.first;
    RedrawList(b);
}

void StepDown(ListBox& b) {
    ToggleHighlight(b);
    // mended: the highlight never moves onto a row without an entry, which
    // would have answered a number beyond the list.
    if (b.current < PageRows(b)) {
        // With 3 entries the page has 5 rows, and the highlight stops at row 3. On a full page of
        // 10 rows out of 20 entries, a step from row 10 raises first to 2 and so highlights entry
        // 11.
        if (CurrentEntry(b) < b.count) ++b.current;
    } else if (CurrentEntry(b) < b.count) {
        ++b.first;
    }
    RedrawList(b);
}

// The wheel scrolls the page by one entry a notch; the highlight keeps its
// row while an entry is there.
void ScrollByWheel(ListBox& b) {
    const int last = std::max(1, b.count - PageRows(b) + 1);
    const int first = std::clamp(b.first + InputState.wheelRows, 1, last);
    // Leaves before the first toggle, so a notch at either end of the list redraws nothing.
    if (first == b.first) return;
    ToggleHighlight(b);
    b.first = first;
    b.current = std::clamp(b.current, 1, std::max(1, b.count - b.first + 1));
    RedrawList(b);
}

void TurnPage(ListBox& b, int direction) {
    int first = b.first;
    if (direction < 0 && b.first > b.visible) first = b.first - b.visible;
    // Turns only if the new page is full, and otherwise leaves the list alone. With 30 entries and
    // visible 12, first goes from 1 to 13 because 1 + 24 < 30; a second turn is refused as 13 + 24
    // is not below 30.
    if (direction > 0 && b.first + 2 * b.visible < b.count) first = b.first + b.visible;
    if (first == b.first) return;
    ToggleHighlight(b);
    b.first = first;
    RedrawList(b);
}

// Beyond the original: Home and End show and highlight the first and the last entry.
void JumpTo(ListBox& b, bool last) {
    ToggleHighlight(b);
    b.first = last ? std::max(1, b.count - PageRows(b) + 1) : 1;
    b.current = last ? std::max(1, b.count - b.first + 1) : 1;
    RedrawList(b);
}

void ListKey(ListBox& b) {
    switch (InputState.keyCode) {
    case kKeyUp: StepUp(b); break;
    case kKeyDown: StepDown(b); break;
    case kKeyHome: JumpTo(b, false); break;
    case kKeyEnd: JumpTo(b, true); break;
    case kKeyPgUp: TurnPage(b, -1); break;
    case kKeyPgDn: TurnPage(b, 1); break;
    default: break;
    }
}

void Bell() {
    std::fputc(kBell, stdout);
    // The bell character comes without a newline, so a buffered stdout could hold it back until
    // later output.
    std::fflush(stdout);
}

}  // namespace

// One record shared by WarningBox and QuitQuestion, each of which sets row and column before use.
IconRecord WarningIcon = MakeWarningIcon();

namespace {
// The help place the next ChoiceBox selects: InfoBox and WarningBox name theirs.
HelpPlace nextBoxPlace = HelpPlace::QuestionBox;
bool leftWithEsc = false;  // the last ChoiceBox ended on the Esc key itself
}  // namespace

bool ChoiceBoxLeftWithEsc() { return leftWithEsc; }

int ChoiceBox(int top, int left, int height, int width) {
    const HelpPlace previousPlace = SelectHelpPlace(nextBoxPlace);
    nextBoxPlace = HelpPlace::QuestionBox;
    InputState.keyCode = 0;
    Look.FramesOn = Look.ShadowOn = true;
    OpenWindow(top, left, height, width, kBoxColour, false, false, true, false, false);
    Look.ShadowOn = false;
    OptionRecord* buttons = Buttons();
    int chosen = buttons != nullptr ? buttons->selected : 0;
    DrawChoiceBox(width, chosen);
    if (Look.BeepOn) Bell();
    do {
        uint8_t c = ReadInput(kReadAny, false);
        // read before a button's choice, which ends the loop with the same key code
        leftWithEsc = InputState.keyCode == kKeyEsc;
        if (InputState.buttons == 1) ClickInChoiceBox(width, chosen);
        if (c != 0) ChooseByKey(c, chosen);
    } while (InputState.keyCode != kKeyEnter && InputState.keyCode != kKeyEsc);
    Look.FramesOn = Look.ShadowOn = true;
    CloseWindow();
    WaitForRelease();
    if (buttons != nullptr) buttons->selected = static_cast<uint8_t>(chosen);
    RestoreHelpPlace(previousPlace);
    return chosen;
}

void InfoBox(int top, int left, int height, int width, int buttonRow, int buttonColumn, IconRecord& icons) {
    AddIconGroup(kIconSlot, icons);
    infoOk = OptionRecord{};
    infoOk.row = static_cast<uint8_t>(buttonRow);
    infoOk.column = static_cast<uint8_t>(buttonColumn);
    infoOk.selected = 1;
    infoOk.label = "  OK  ";
    infoOk.hotKey = 24;  // Alt+O
    AddRadioGroup(kButtonSlot, infoOk);
    // WarningBox has already named its own place before calling, and this test keeps it from being
    // overwritten.
    if (nextBoxPlace == HelpPlace::QuestionBox) nextBoxPlace = HelpPlace::InfoBox;
    ChoiceBox(top, left, height, width);
}

void WarningBox() {
    ClearDialogLines();
    DialogLines[1] = "ACHTUNG!";
    SplitWarningText();
    Look.BeepOn = true;
    WarningIcon.row = 4;
    WarningIcon.column = 4;
    nextBoxPlace = HelpPlace::WarningBox;
    InfoBox(0, 0, 9, 50, 7, 25, WarningIcon);
    Look.BeepOn = false;
}

bool QuitQuestion() {
    quitYes = OptionRecord{};
    quitYes.row = 3;
    quitYes.column = 39;
    quitYes.label = "  Ja  ";
    quitYes.hotKey = 36;  // Alt+J
    quitNo = OptionRecord{};
    quitNo.row = 6;
    quitNo.column = 39;
    quitNo.label = " Nein ";
    quitNo.hotKey = 49;  // Alt+N
    // Only the head of the chain is registered, so the link makes Nein reachable. Chain order sets
    // the numbers: Ja is 1, Nein is 2.
    quitYes.next = &quitNo;
    quitNo.previous = &quitYes;
    AddRadioGroup(kButtonSlot, quitYes);
    ClearDialogLines();
    DialogLines[3] = "             Achtung! wollen Sie ";
    DialogLines[4] = "             wirklich die laufende";
    DialogLines[5] = "             Sitzung mit diesem ";
    DialogLines[6] = "             Programm abbrechen ?";
    WarningIcon.row = 3;
    WarningIcon.column = 4;
    AddIconGroup(kIconSlot, WarningIcon);
    quitYes.selected = 1;
    return ChoiceBox(0, 0, 8, 50) == 1;
}

void ListChoiceBox(std::span<const std::string> list, int itemWidth, std::string_view title, int& choice) {
    ListBox b;
    b.list = list;
    b.count = static_cast<int>(list.size());
    b.itemWidth = itemWidth;
    b.title = title;
    b.visible = b.count < 8 ? b.count + 4 : 12;
    const HelpPlace previousPlace = SelectHelpPlace(HelpPlace::Dialog);
    OpenWindow(5, 40, b.visible + 3, itemWidth + 5, kBoxColour, true, false, true, false, false);
    DrawListBox(b);
    do {
        ReadInput(kReadAny, false);
        if (InputState.buttons == 1) ClickInListBox(b, !b.held);
        b.held = InputState.buttons == 1;
        if (InputState.wheelRows != 0) ScrollByWheel(b);
        ListKey(b);
    } while (InputState.keyCode != kKeyEnter && InputState.keyCode != kKeyEsc);
    bool picked = InputState.keyCode == kKeyEnter && CurrentEntry(b) <= b.count;
    choice = picked ? CurrentEntry(b) : 0;
    CloseWindow();
    RestoreHelpPlace(previousPlace);
}

}  // namespace ui
