// The menu bar and the pull-down menus: title table, layout, activation, title choice and the pull-down loop.
#include "ui/menu.h"

#include <algorithm>

#include "platform/graph.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

std::array<MenuTitle, kMaxMenuTitles + 2> MenuTitleTable;
std::array<MenuEntry, kMaxMenuEntries + 1> MenuEntryTable;
bool MenuDropOnTouch = true;  // the preferences' default, "Drop down"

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

int TitleLength(int index) {
    return static_cast<int>(MenuTitleTable[static_cast<std::size_t>(index)].title.size());
}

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

// Follows the pointer until the left button goes down, the pointer leaves
// for another part of the menu bar, or Esc is typed (then false).
bool TrackPullDown(int count, int width) {
    int hover = 0;
    for (;;) {
        ReadInput(kReadAny, false);
        const int entry = EntryUnderPointer(count, width);
        if (entry != hover) {
            Highlight(hover, width);
            Highlight(entry, width);
            hover = entry;
        }
        if (InputState.buttons == 1) return true;
        if (InputState.mouseInUse && InputState.mouseRow == 0 && !InTitleSpan()) return true;
        // mended: without a mouse nothing could close the menu; Esc does
        if (InputState.keyCode == kKeyEsc) return false;
    }
}

}  // namespace

void ClearMenuTables() {
    MenuTitleTable.fill(MenuTitle{});
    MenuEntryTable.fill(MenuEntry{});
    spanColumn = spanWidth = 0;
    closedByEsc = false;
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
    const bool placed = PlaceOnScreen;
    PlaceOnScreen = true;
    int column = 2;
    for (int i = 1; i <= count && i <= kMaxMenuTitles; ++i) {
        MenuTitle& title = MenuTitleTable[static_cast<std::size_t>(i)];
        const int length = static_cast<int>(title.title.size());
        if (i == count) column = ScreenGrid.columns - length - 1;
        title.column = column;
        DrawLabel(0, column, title.title, kMenuColour);
        column += length + 2;
    }
    PlaceOnScreen = placed;
}

bool MenuBarWanted(uint8_t character) {
    if (InputState.keyCode != 0 && TitleWithHotKey(character) != 0) return true;
    if (closedByEsc && (InputState.buttons != 0 || InputState.mouseRow != 0 || !InTitleSpan())) closedByEsc = false;
    if (TitleUnderPointer() == 0) return false;
    // mended: a pull-down that dropped on touch and was closed with Esc would
    // drop again at once under the resting pointer and swallow the next click
    if (closedByEsc) return false;
    if (InputState.buttons != 1 && !MenuDropOnTouch) return false;
    InputState.buttons = 1;
    return true;
}

void SelectMenuTitle(int count, uint8_t character, int& pick) {
    const HelpPlace previous = SelectHelpPlace(HelpPlace::MenuBar);
    if (InputState.buttons == 1) {
        pick = TitleUnderPointer();
        WaitForRelease();
    }
    if (const int byKey = TitleWithHotKey(character); byKey != 0) pick = byKey;
    if (InputState.keyCode == kKeyEsc) pick = pick == 0 ? 1 : 0;  // kept: Esc with no title means the first
    pick = std::clamp(pick, 0, count);
    if (pick > 0) {
        spanColumn = MenuTitleTable[static_cast<std::size_t>(pick)].column;
        spanWidth = TitleLength(pick) + 2;
        InvertMenuTitle(pick);
    }
    RestoreHelpPlace(previous);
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
    BevelOn = false;
    const int width = LongestEntry(count);
    pick = 0;
    InputState.buttons = 0;
    FramesOn = ShadowOn = true;
    OpenWindow(row, column, count, width + 2, kMenuColour, false, false, false, false, false);
    DrawEntries(count, width);
    closedByEsc = !TrackPullDown(count, width);
    if (!closedByEsc) {
        const int entry = EntryUnderPointer(count, width);
        if (entry >= 1 && Selectable(entry)) pick = entry;
    }
    WaitForRelease();
    CloseWindow();
    InputState.buttons = 0;
    BevelOn = true;
    RestoreHelpPlace(previous);
}

}  // namespace ui
