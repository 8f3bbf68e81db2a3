// The menu bar and the pull-down menus: title table, layout, activation, title choice and the pull-down loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The menu bar is screen row 0. Titles are registered once; a pull-down's
// entries are built afresh in MenuEntryTable every time it opens. Texts are
// code page 437. An entry text that begins with "==" is a separator line; one
// that begins with a single "=" is disabled (shown without the "="). A radio
// entry "( ) ..." is marked by a bullet (glyph 7) in its second character.
namespace ui {

// ---- the titles ------------------------------------------------------------------------

constexpr int kMaxMenuTitles = 10;
constexpr std::size_t kMaxMenuTitleLength = 20;

struct MenuTitle {
    std::string title;   // shown in the menu bar (up to 20 characters)
    uint8_t hotKey = 0;  // scan code of the Alt+letter that opens it; 0 ends the table
    int column = 0;      // screen column, set by LayoutMenuBar
};
// Titles 1..10 (index 0 unused; index 11 only ever holds the end mark).
extern std::array<MenuTitle, kMaxMenuTitles + 2> MenuTitleTable;

// ---- the entries of the pull-down being built --------------------------------------------

constexpr int kMaxMenuEntries = 17;
constexpr std::size_t kMaxMenuEntryLength = 35;

struct MenuEntry {
    std::string text;  // up to 35 characters
    uint8_t key = 0;   // kept with the entry; the pull-down does not use it
};
// Entries 1..17 (index 0 unused).
extern std::array<MenuEntry, kMaxMenuEntries + 1> MenuEntryTable;

constexpr char kMenuMark = '\x07';  // the bullet of the current radio entry

// Start-up: every title and entry empty, no current title span.
void ClearMenuTables();

// Stores title index (cut to 20 characters) with its hot key and column 0,
// and ends the table after it.
void SetMenuTitle(int index, std::string_view title, uint8_t hotKey);
// Draws titles 1..count in screen placement: 1..count-1 from column 2 on,
// each 2 blank columns after the previous one; title count right-aligned
// at columns - length - 1. Stores each title's column.
void LayoutMenuBar(int count);

// After each ReadInput of the main loop: true when character is a title's
// hot key and came with a key code (so a typed blank, 32 like Alt+D, opens
// nothing), or when the pointer is on row 0 over a title (its columns plus
// the one after) with the left button held or MenuDropOnTouch set; in the
// second case the button state becomes "left" as if clicked.
bool MenuBarWanted(uint8_t character);

// pick := the title under the pointer when the left button is held (then
// waits for the release), or the title whose hot key is character. Esc
// turns pick 0 into 1 and any other pick into 0; pick stays in 0..count.
// The chosen title becomes the current title span and, for pick > 0, is
// highlighted; the caller removes the highlight after the menu command with
// InvertMenuTitle(pick).
void SelectMenuTitle(int count, uint8_t character, int& pick);
// Beyond the original (keyboard menus): opens title index as its hot key
// would: the current title span, the title highlighted, and its pull-down
// starting with the first enabled entry highlighted.
void OpenMenuTitleByKey(int index);
// After a menu command: the title that Left (-1) or Right (+1) in its
// pull-down, or in a submenu of it, asks for: the neighbour of current among
// 1..count, round the ends; 0 when the pull-down ended otherwise.
int TakeNeighbourTitle(int current, int count);
// Inverts the cells of title index in the menu bar; a second call restores them.
void InvertMenuTitle(int index);

// Stores entry index (text cut to 35 characters).
void SetMenuEntry(int index, std::string_view text, uint8_t key = 0);
// Puts "=" in front of the entry's text: shown disabled, never picked.
void DisableMenuEntry(int index);
// Replaces the blank of a radio entry's "( )" by the bullet.
void MarkMenuEntry(int index);

// What an entry text is.
bool IsMenuSeparator(std::string_view text);
bool IsMenuEntryDisabled(std::string_view text);

// Shows entries 1..count at (row, column) (0, 0: centred) and follows the
// mouse, highlighting the entry under the pointer, until the left button is
// pressed or the pointer moves to row 0 outside the current title span.
// pick := the entry under the pointer then, 0 when it is none, a separator
// or a disabled entry. Esc also closes it with pick 0.
// Beyond the original, the keyboard: Down/Up move the highlight over the
// enabled entries (opened from the keyboard it starts on the first), Enter
// picks the highlighted one, Left/Right close it with pick 0 and ask for
// the neighbouring title (TakeNeighbourTitle).
void ShowPullDown(int row, int column, int count, int& pick);

}  // namespace ui
