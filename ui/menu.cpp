// The menu bar and the pull-down menus: title table, layout, activation, title choice and the pull-down loop.
#include "ui/menu.h"

#include <algorithm>

#include "platform/graph.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/windows.h"

namespace ui {

std::array<MenuTitle, kMaxMenuTitles + 2> MenuTitleTable;
std::array<MenuEntry, kMaxMenuEntries + 1> MenuEntryTable;

namespace {

constexpr uint8_t kMenuColour = 5;      // menu bar and pull-downs
constexpr uint8_t kDisabledColour = 6;  // disabled entries
constexpr uint8_t kSeparatorColour = 16;

// The title opened last: its pull-down stays open while the pointer is on
// row 0 within these columns.
int spanColumn = 0;
int spanWidth = 0;
// The last pull-down was closed with Esc: touching its title again does not
// reopen it until the pointer has left the title or a button is pressed.
bool closedByEsc = false;
// Beyond the original: the pull-down about to open was asked for from the
// keyboard (a title's hot key, Left/Right, Enter on an entry that opens a
// submenu), so it starts with its first enabled entry highlighted.
bool keyboardOpen = false;
// Left (-1) or Right (+1) closed the last pull-down: the neighbouring title opens next.
int neighbourStep = 0;

int TitleLength(int index) { return static_cast<int>(MenuTitleTable[static_cast<std::size_t>(index)].title.size()); }

// The registered title under the pointer on row 0 (its columns and the one
// after), 0 for none.
int TitleUnderPointer() {
    for (int i = 1; i <= kMaxMenuTitles && MenuTitleTable[static_cast<std::size_t>(i)].hotKey != 0; ++i)
        if (MouseIn(0, MenuTitleTable[static_cast<std::size_t>(i)].column, 0, TitleLength(i))) return i;
    return 0;
}

// The registered title opened by this hot key, 0 for none.
int TitleWithHotKey(uint8_t character) {
    for (int i = 1; i <= kMaxMenuTitles && MenuTitleTable[static_cast<std::size_t>(i)].hotKey != 0; ++i)
        if (MenuTitleTable[static_cast<std::size_t>(i)].hotKey == character) return i;
    return 0;
}

bool InTitleSpan() {
    const int column = InputState.mouseColumn;
    return column >= spanColumn && column < spanColumn + spanWidth;
}

const std::string& EntryText(int index) { return MenuEntryTable[static_cast<std::size_t>(index)].text; }

bool Selectable(int index) {
    const std::string& text = EntryText(index);
    return !IsMenuSeparator(text) && !IsMenuEntryDisabled(text);
}

// A separator: a solid line across the window at the middle of row i.
void DrawSeparator(int i, int width) {
    const int cellWidth = ScreenGrid.cellWidth, cellHeight = ScreenGrid.cellHeight;
    const int y = (CurrentWindow.top + i - 1) * cellHeight + cellHeight / 2;
    HidePointer();
    platform::SetLineStyle(0, 0, 1);
    UseLineColour(kSeparatorColour);
    platform::Line(CurrentWindow.left * cellWidth, y, (CurrentWindow.left + width + 2) * cellWidth, y);
    ShowPointer();
}

void DrawEntries(int count, int width) {
    for (int i = 1; i <= count; ++i) {
        const std::string& text = EntryText(i);
        if (IsMenuSeparator(text))
            DrawSeparator(i, width);
        else if (IsMenuEntryDisabled(text))
            DrawCellText(i, 2, std::string_view(text).substr(1), kDisabledColour, kStyleDisabled);
        else
            DrawCellText(i, 2, text, kMenuColour, kStylePlain);
    }
}

// kept: the "=" of a disabled entry counts for the width
int LongestEntry(int count) {
    int width = 0;
    for (int i = 1; i <= count; ++i) width = std::max(width, static_cast<int>(EntryText(i).size()));
    return width;
}

// The entry row under the pointer (rows and columns of the open pull-down,
// kept: its last column excepted), 0 for none.
int EntryUnderPointer(int count, int width) {
    if (!MouseIn(CurrentWindow.top, CurrentWindow.left, count - 1, width)) return 0;
    return InputState.mouseRow - CurrentWindow.top + 1;
}

void Highlight(int entry, int width) {
    if (entry >= 1 && Selectable(entry)) InvertCells(entry, 1, 1, width + 2);
}

// The next enabled entry from entry on in direction step (1 down, -1 up),
// round the ends; entry itself when there is no other.
int NextSelectable(int entry, int step, int count) {
    int next = entry;
    for (int n = 0; n < count; ++n) {
        next += step;
        if (next < 1) next = count;
        if (next > count) next = 1;
        if (Selectable(next)) return next;
    }
    return entry;
}

void MoveHighlight(int& hover, int entry, int width) {
    if (entry == hover) return;
    Highlight(hover, width);
    Highlight(entry, width);
    hover = entry;
}

enum class PullDownEnd {
    Press,  // the left button went down: the entry under the pointer
    Leave,  // the pointer went to another part of the menu bar
    Enter,  // the highlighted entry
    Esc,
    Neighbour,  // Left or Right
};

// Follows the pointer until the left button goes down, the pointer leaves
// for another part of the menu bar, or a key ends it. The pointer is
// followed when it moves, so the arrow keys can move the highlight (hover)
// while it rests. Opened from the keyboard, the first enabled entry is
// highlighted and a resting pointer on the menu bar closes nothing.
PullDownEnd TrackPullDown(int count, int width, bool byKey, int& hover) {
    hover = 0;
    int row = -1, column = -1;  // the pointer's cell at the last look (-1: none yet)
    if (byKey) {
        MoveHighlight(hover, NextSelectable(0, 1, count), width);
        row = InputState.mouseRow;
        column = InputState.mouseColumn;
    }
    for (;;) {
        ReadInput(kReadAny, false);
        if (InputState.mouseInUse && (InputState.mouseRow != row || InputState.mouseColumn != column)) {
            row = InputState.mouseRow;
            column = InputState.mouseColumn;
            MoveHighlight(hover, EntryUnderPointer(count, width), width);
            byKey = false;
        }
        if (InputState.buttons == 1) return PullDownEnd::Press;
        if (!byKey && InputState.mouseInUse && InputState.mouseRow == 0 && !InTitleSpan()) return PullDownEnd::Leave;
        switch (InputState.keyCode) {
        // mended: without a mouse nothing could close the menu; Esc does
        case kKeyEsc: return PullDownEnd::Esc;
        case kKeyEnter:
            if (hover >= 1 && Selectable(hover)) return PullDownEnd::Enter;
            break;
        case kKeyDown: MoveHighlight(hover, NextSelectable(hover, 1, count), width); break;
        case kKeyUp: MoveHighlight(hover, NextSelectable(hover, -1, count), width); break;
        case kKeyLeft: neighbourStep = -1; return PullDownEnd::Neighbour;
        case kKeyRight: neighbourStep = 1; return PullDownEnd::Neighbour;
        default: break;
        }
    }
}

}  // namespace

void ClearMenuTables() {
    MenuTitleTable.fill(MenuTitle{});
    MenuEntryTable.fill(MenuEntry{});
    spanColumn = spanWidth = 0;
    closedByEsc = false;
    keyboardOpen = false;
    neighbourStep = 0;
}

void SetMenuTitle(int index, std::string_view title, uint8_t hotKey) {
    if (index < 1 || index > kMaxMenuTitles) return;
    MenuTitle& entry = MenuTitleTable[static_cast<std::size_t>(index)];
    entry.title = std::string(title.substr(0, kMaxMenuTitleLength));
    entry.hotKey = hotKey;
    entry.column = 0;
    MenuTitleTable[static_cast<std::size_t>(index + 1)].hotKey = 0;
}

void LayoutMenuBar(int count) {
    const bool placed = Primitives.PlaceOnScreen;
    Primitives.PlaceOnScreen = true;
    int column = 2;
    for (int i = 1; i <= count && i <= kMaxMenuTitles; ++i) {
        MenuTitle& title = MenuTitleTable[static_cast<std::size_t>(i)];
        const int length = static_cast<int>(title.title.size());
        if (i == count) column = ScreenGrid.columns - length - 1;
        title.column = column;
        DrawLabel(0, column, title.title, kMenuColour);
        column += length + 2;
    }
    Primitives.PlaceOnScreen = placed;
}

bool MenuBarWanted(uint8_t character) {
    if (InputState.keyCode != 0 && TitleWithHotKey(character) != 0) return true;
    if (closedByEsc && (InputState.buttons != 0 || InputState.mouseRow != 0 || !InTitleSpan())) closedByEsc = false;
    if (TitleUnderPointer() == 0) return false;
    // mended: a pull-down that dropped on touch and was closed with Esc would
    // drop again at once under the resting pointer and swallow the next click
    if (closedByEsc) return false;
    if (InputState.buttons != 1 && !Surface.MenuDropOnTouch) return false;
    InputState.buttons = 1;
    return true;
}

void SelectMenuTitle(int count, uint8_t character, int& pick) {
    const HelpPlace previous = SelectHelpPlace(HelpPlace::MenuBar);
    if (InputState.buttons == 1) {
        pick = TitleUnderPointer();
        WaitForRelease();
    }
    const int byKey = TitleWithHotKey(character);
    if (byKey != 0) pick = byKey;
    keyboardOpen = byKey != 0 && InputState.keyCode != 0;
    if (InputState.keyCode == kKeyEsc) pick = pick == 0 ? 1 : 0;  // kept: Esc with no title means the first
    pick = std::clamp(pick, 0, count);
    if (pick > 0) {
        spanColumn = MenuTitleTable[static_cast<std::size_t>(pick)].column;
        spanWidth = TitleLength(pick) + 2;
        InvertMenuTitle(pick);
    }
    RestoreHelpPlace(previous);
}

void OpenMenuTitleByKey(int index) {
    if (index < 1 || index > kMaxMenuTitles) return;
    spanColumn = MenuTitleTable[static_cast<std::size_t>(index)].column;
    spanWidth = TitleLength(index) + 2;
    InvertMenuTitle(index);
    keyboardOpen = true;
}

int TakeNeighbourTitle(int current, int count) {
    const int step = neighbourStep;
    neighbourStep = 0;
    if (step == 0 || count < 1 || current < 1) return 0;
    return (current - 1 + step + count) % count + 1;
}

void InvertMenuTitle(int index) {
    if (index < 1 || index > kMaxMenuTitles) return;
    InvertCells(0, MenuTitleTable[static_cast<std::size_t>(index)].column, 1, TitleLength(index));
}

void SetMenuEntry(int index, std::string_view text, uint8_t key) {
    if (index < 1 || index > kMaxMenuEntries) return;
    MenuEntry& entry = MenuEntryTable[static_cast<std::size_t>(index)];
    entry.text = std::string(text.substr(0, kMaxMenuEntryLength));
    entry.key = key;
}

void DisableMenuEntry(int index) {
    if (index < 1 || index > kMaxMenuEntries) return;
    MenuEntryTable[static_cast<std::size_t>(index)].text.insert(0, 1, '=');
}

void MarkMenuEntry(int index) {
    if (index < 1 || index > kMaxMenuEntries) return;
    std::string& text = MenuEntryTable[static_cast<std::size_t>(index)].text;
    if (text.starts_with("( )")) text[1] = kMenuMark;
}

bool IsMenuSeparator(std::string_view text) { return text.starts_with("=="); }

bool IsMenuEntryDisabled(std::string_view text) { return text.starts_with('=') && !text.starts_with("=="); }

void ShowPullDown(int row, int column, int count, int& pick) {
    count = std::clamp(count, 0, kMaxMenuEntries);
    const HelpPlace previous = SelectHelpPlace(HelpPlace::PullDown);
    Look.BevelOn = false;
    const int width = LongestEntry(count);
    pick = 0;
    InputState.buttons = 0;
    Look.FramesOn = Look.ShadowOn = true;
    OpenWindow(row, column, count, width + 2, kMenuColour, false, false, false, false, false);
    DrawEntries(count, width);
    const bool byKey = keyboardOpen;
    keyboardOpen = false;
    neighbourStep = 0;
    int hover = 0;
    const PullDownEnd end = TrackPullDown(count, width, byKey, hover);
    closedByEsc = end == PullDownEnd::Esc;
    if (end == PullDownEnd::Press || end == PullDownEnd::Leave) {
        const int entry = EntryUnderPointer(count, width);
        if (entry >= 1 && Selectable(entry)) pick = entry;
    } else if (end == PullDownEnd::Enter) {
        pick = hover;
        keyboardOpen = true;  // a submenu the entry opens starts highlighted too
    }
    WaitForRelease();
    CloseWindow();
    InputState.buttons = 0;
    Look.BevelOn = true;
    RestoreHelpPlace(previous);
}

}  // namespace ui
