// Message boxes and confirmations: the choice box, the information and warning boxes, the quit question, the list choice.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/dialog.h"

// The boxes are built from DialogLines and the item table (ui/dialog.h):
// slot 29 may hold an icon group drawn in the box, slot 30 holds the option
// chain of the buttons. A button's label is drawn one column right of its
// (row, column); the chain head's selected field is the default button
// before the box runs and the button chosen afterwards.
namespace ui {

// The item-table slots of a box: its icons and its buttons.
constexpr int kIconSlot = 29;
constexpr int kButtonSlot = 30;

// The message of the next warning box, up to 255 characters; "\" starts a new line.
extern std::string WarningText;
// The warning triangle, 3 rows x 7 columns; callers set its row and column.
extern IconRecord WarningIcon;

// Runs the box (top or left 0 centres it) with the lines, the icons of
// slot 29 and the buttons of slot 30; returns the number of the chosen
// button. A click on a button or its hot key (or the first letter of its
// label) chooses it; Enter and Esc typed keep the default.
int ChoiceBox(int top, int left, int height, int width);
// True when the last ChoiceBox was left with the Esc key itself, not by a
// button (a button other than the first also ends the box as Esc does).
bool ChoiceBoxLeftWithEsc();

// A choice box with the single button "  OK  " (Alt+O) at (buttonRow,
// buttonColumn) and the icon chain icons in slot 29.
void InfoBox(int top, int left, int height, int width, int buttonRow, int buttonColumn, IconRecord& icons);

// The box titled "ACHTUNG!" with the warning triangle, WarningText split at
// "\" into at most five lines, a beep and "  OK  ".
void WarningBox();

// "Achtung! wollen Sie wirklich die laufende Sitzung mit diesem Programm
// abbrechen ?" with "  Ja  " (the default) and " Nein "; true for "  Ja  ".
bool QuitQuestion();

// A scrolling list of the names in list, each shown in a field of itemWidth
// characters, titled title, with " OK " and " Abbruch ". choice := the
// 1-based number of the entry picked, 0 when cancelled (or the list is empty).
void ListChoiceBox(std::span<const std::string> list, int itemWidth, std::string_view title, int& choice);

}  // namespace ui
