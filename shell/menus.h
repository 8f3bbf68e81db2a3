// The nine menus of the menu bar: their titles, their entries as they show now, and what each pick does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/help_topics.h"

namespace shell {

// Titles in the order of the menu bar.
constexpr int kMenuFile = 1;     // "Datei"
constexpr int kMenuElement = 2;  // "Element"
constexpr int kMenuArrange = 3;  // "Lage"
constexpr int kMenuFont = 4;     // "Zeichen"
constexpr int kMenuSize = 5;     // "Stil"
constexpr int kMenuPattern = 6;  // "Muster"
constexpr int kMenuLines = 7;    // "Linien"
constexpr int kMenuOptions = 8;  // "Optionen"
constexpr int kMenuMeroda = 9;   // "MERODA"
constexpr int kMenuTitleCount = 9;
constexpr int kHelpMenuCount = 5;  // the help submenus of "MERODA"

// Start-up: the nine titles with their Alt hot keys (drawn by LayoutMenuBar(9)).
void RegisterMenuTitles();

// The menu command of a title, called by the main loop once the title is
// picked: builds the menu, shows it under its title, carries out the entry
// picked and leaves the mouse button state at 0. "Datei", "Element",
// "Lage" and "Zeichen" switch the clock off while they are open.
void RunMenuCommand(int title);

// ---- what the menus show ---------------------------------------------------------------

// Everything the entries depend on: marks, disabled entries, the font list
// and the width texts are derived from it each time a menu opens.
struct MenuSettings {
    bool selection = false;              // SelectionFlag: something is selected
    bool toolBoxShown = true;            // "Werkzeug": the tool box is on
    bool drawingUnnamed = true;          // the drawing file name contains "NONAME"
    bool symbolFileOpen = false;         // a symbol file is open
    uint8_t tool = 11;                   // the current tool
    uint8_t textStyle = 0;               // style bits: 1 "Fett", 2 "Kursiv", 4 "Unterstrichen"
    int textSize = 14;                   // current text size in points
    std::vector<std::string> fontNames;  // names of the loaded fonts, in font-table order
    int currentFont = 0;                 // 1-based place of the current font in fontNames (0: none)
    uint8_t fillPattern = 0;             // current fill pattern 0..31
    uint8_t lineStyle = 0;               // current line style 0..3
    uint8_t lineWidth = 0;               // current line width index 0..7
    uint8_t unitSystem = 1;              // 1 centimetres, 2 inches
    bool mouse = true;                   // a mouse driver answered (not --no-mouse)
};
// The settings as the program holds them now.
MenuSettings CurrentMenuSettings();

// Fills ui::MenuEntryTable with title's menu for these settings and
// returns the number of entries.
int BuildMenu(int title, const MenuSettings& settings);
// The size in points of entry 1..10 of "Stil", 0 for the other entries.
int TextSizeOfEntry(int entry);
// The "Zeichnen" submenu with the entry of tool marked.
int BuildToolMenu(uint8_t tool);
// Help submenu 1..5 of "MERODA".
int BuildHelpMenu(int submenu);

// Topic entry of help submenu 1..5 (entry from 1); {0, 0} outside the tables.
dialogs::HelpTopic HelpTopicOf(int submenu, int entry);

// ---- the information box (shell/info_box.cpp) ------------------------------------------

// "Information" in the menu "MERODA": the logo, the program's name, version
// and date, and the free memory; closed with "  OK  ".
void ShowInformationBox();
// Current free heap above the 16000-byte reserve as a percentage of the
// same amount at start-up (0 when there was none then).
double FreeMemoryPercent();
// The percentage as the box writes it: five decimals, at least two
// characters, cut to the first five characters (87.654321 -> "87.65").
std::string FreeMemoryPercentText(double percent);

}  // namespace shell
