// The menu titles and the menu commands: each opens its pull-down and carries out the entry picked.
#include "shell/menus.h"

#include <array>
#include <string_view>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "document/view_dialogs.h"
#include "edit/arrange.h"
#include "edit/selection.h"
#include "edit/settings.h"
#include "files/drawing_state.h"
#include "files/file_commands.h"
#include "shell/pattern_editor.h"
#include "shell/state.h"
#include "shell/tools.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shell {
namespace {

struct TitleEntry {
    std::string_view title;
    uint8_t hotKey;  // scan code of the letter pressed with Alt
};
// Order: the menu bar from the left; the last one stands at the right edge.
constexpr std::array<TitleEntry, kMenuTitleCount> kTitles{{
    {"Datei", 0x20},     // D
    {"Element", 0x12},   // E
    {"Lage", 0x26},      // L
    {"Zeichen", 0x2C},   // Z
    {"Stil", 0x1F},      // S
    {"Muster", 0x32},    // M
    {"Linien", 0x17},    // I
    {"Optionen", 0x18},  // O
    {"MERODA", 0x13},    // R
}};
static_assert(kTitles.size() == 9);

constexpr int kClockRow = 1, kClockColumn = 20;

// ---- the commands the entries reach ----------------------------------------------------------

void SaveUnderItsName() { static_cast<void>(files::SaveCommand()); }

// "Zeichnen": the tool submenu at row 2, one column right of the "Element" title.
void RunToolMenu() {
    const int count = BuildToolMenu(State.tool);
    int pick = 0;
    ui::ShowPullDown(2, ui::MenuTitleTable[kMenuElement].column + 1, count, pick);
    if (pick >= kToolArc && pick <= kToolRoundedRectangle) State.tool = static_cast<uint8_t>(pick);
    if (pick == 12) State.tool = kToolPointer;
    SetToolCursor();
}

// A help submenu, centred. The help viewer that would show the topic
// picked (HelpTopicOf) is not in the program yet: a pick does nothing.
void RunHelpMenu(int submenu) {
    const int count = BuildHelpMenu(submenu);
    int pick = 0;
    ui::ShowPullDown(0, 0, count, pick);
}

// "Wählen": the chosen pattern would go to the selected elements
// (SetElementAttribute(8, ChosenPattern)), which is not in the program yet.
void ChooseForSelection() { ChoosePattern(ChosenPattern); }

using Command = void (*)();

struct WiredEntry {
    int title;
    int entry;
    Command command;
};
// The entries whose commands are in the program. Every other entry is
// shown with its marks and disabling rules, and picking it does nothing.
constexpr std::array<WiredEntry, 39> kWiredEntries{{
    {kMenuFile, 1, files::NewDrawingCommand},  // "Neu anlegen     ^N"
    {kMenuFile, 2, files::OpenDrawing},        // "Öffnen          ^O"
    {kMenuFile, 3, files::OverlayDrawing},     // "Überlagern"
    {kMenuFile, 7, [] { static_cast<void>(files::SaveAs()); }},  // "Sichern als     ^A"
    {kMenuFile, 8, SaveUnderItsName},        // "Sichern         ^S"
    {kMenuElement, 1, RunToolMenu},          // "Zeichnen"
    {kMenuElement, 2, edit::DeleteSelected},  // "Löschen        DEL"
    {kMenuElement, 5, edit::CopySelected},    // "Kopieren       INS"
    {kMenuElement, 6, edit::SelectAll},      // "Alle wählen     ^X"
    {kMenuElement, 7, edit::DeselectAll},    // "Alle loslassen"
    {kMenuArrange, 1, document::LayerDialog},  // "Ebenen setzen"
    {kMenuArrange, 2, edit::BringToFront},   // "Vordergrund       ^V"
    {kMenuArrange, 3, edit::SendToBack},     // "Hintergrund       ^H"
    {kMenuArrange, 5, edit::GroupSelected},  // "Zusammenfassen"
    {kMenuArrange, 6, edit::DissolveGroup},  // "Auflösen"
    {kMenuArrange, 8, [] { edit::AlignSelected(edit::kArrangeLeft); }},     // "Linksbündig       ^L"
    {kMenuArrange, 9, [] { edit::AlignSelected(edit::kArrangeRight); }},    // "Rechtsbündig      ^R"
    {kMenuArrange, 10, [] { edit::AlignSelected(edit::kArrangeCentre); }},  // "Zentriert         ^Z"
    {kMenuArrange, 12, [] { edit::AlignSelected(edit::kArrangeTop); }},     // "Oben              ^T"
    {kMenuArrange, 13, [] { edit::AlignSelected(edit::kArrangeMiddle); }},  // "Mitte             ^M"
    {kMenuArrange, 14, [] { edit::AlignSelected(edit::kArrangeBottom); }},  // "Unten             ^U"
    {kMenuArrange, 16, edit::CentreSelectedBoth},  // "Zentriert + Mitte ^Y"
    {kMenuArrange, 17, [] { edit::AlignSelected(edit::kArrangePageCentre); }},  // "Seitenmitte  ^P"
    {kMenuPattern, 1, ChooseForSelection},   // "Wählen        ^W"
    {kMenuPattern, 3, EditPattern},          // "Muster ändern"
    {kMenuPattern, 5, LoadPatternFile},      // "Muster laden"
    {kMenuPattern, 6, SavePatternFileAs},    // "Muster sichern als"
    {kMenuPattern, 7, SavePatternFile},      // "Muster sichern"
    {kMenuOptions, 1, document::DisplayDialog},  // "Parameter einstellen..."
    {kMenuOptions, 3, document::SurfaceDialog},  // "Oberfläche"
    {kMenuOptions, 4, document::GridDialog},     // "Rastereinteilung  ^G"
    {kMenuOptions, 5, [] {                       // "Seitenformat": redrawn whether confirmed or not
         document::PageSizeDialog();
         document::RedrawWindowCells(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
     }},
    {kMenuOptions, 6, document::ZoomDialog},     // "Abbildung         ^B"
    {kMenuMeroda, 1, ShowInformationBox},    // "Information"
    {kMenuMeroda, 4, [] { RunHelpMenu(1); }},  // "- Oberfläche"
    {kMenuMeroda, 5, [] { RunHelpMenu(2); }},  // "- Menupunkte"
    {kMenuMeroda, 6, [] { RunHelpMenu(3); }},  // "- Befehle"
    {kMenuMeroda, 7, [] { RunHelpMenu(4); }},  // "- Elemente"
    {kMenuMeroda, 8, [] { RunHelpMenu(5); }},  // "- Bearbeiten"
}};
static_assert(kWiredEntries.size() == 39);

// ---- picks that change the current settings -------------------------------------------------
// With a selection these picks go to the selected elements instead; the
// commands for that (SetTextStyle, SetTextSize, SetElementAttribute) are
// not in the program yet, so then only what applies to the current
// settings as well happens.

// "Zeichen": "( ) Normal" clears the style bits, the next three flip bits
// 1, 2 and 4. The font entries need the font table, which is not there yet.
void FontPick(int pick) {
    if (document::SelectionFlag) return;
    if (pick == 1) edit::TextSettings.textStyle = 0;
    if (pick >= 2 && pick <= 4) edit::TextSettings.textStyle ^= static_cast<uint8_t>(1 << (pick - 2));
}

// "Stil": a fixed size becomes the current size. "Variabel" opens the size
// dialog, which is not in the program yet.
void SizePick(int pick) {
    if (document::SelectionFlag) return;
    const int points = TextSizeOfEntry(pick);
    if (points != 0) edit::TextSettings.pointSize = static_cast<uint8_t>(points);
}

// "Linien": a style becomes current only without a selection, a width always.
void LinePick(int pick) {
    if (pick >= 1 && pick <= 4 && !document::SelectionFlag)
        edit::LineSettings.lineStyle = static_cast<uint8_t>(pick - 1);
    if (pick >= 8 && pick <= 15) edit::LineSettings.lineWidth = static_cast<uint8_t>(pick - 8);
}

struct PickHandler {
    int title;
    void (*handle)(int pick);
};
constexpr std::array<PickHandler, 3> kPickHandlers{{
    {kMenuFont, FontPick},
    {kMenuSize, SizePick},
    {kMenuLines, LinePick},
}};
static_assert(kPickHandlers.size() == 3);

void CarryOut(int title, int pick) {
    if (pick == 0) return;
    for (const WiredEntry& wired : kWiredEntries)
        if (wired.title == title && wired.entry == pick) wired.command();
    for (const PickHandler& handler : kPickHandlers)
        if (handler.title == title) handler.handle(pick);
}

// Where a title's pull-down opens: under its title, "MERODA" near the right edge.
int PullDownColumn(int title) {
    if (title == kMenuMeroda) return ui::ScreenGrid.columns - 22;
    return ui::MenuTitleTable[static_cast<std::size_t>(title)].column;
}

// These pull-downs reach over the clock at (1, 20).
bool CoversClock(int title) { return title <= kMenuFont; }

}  // namespace

void RegisterMenuTitles() {
    for (std::size_t i = 0; i < kTitles.size(); ++i)
        ui::SetMenuTitle(static_cast<int>(i) + 1, kTitles[i].title, kTitles[i].hotKey);
}

MenuSettings CurrentMenuSettings() {
    MenuSettings s;
    s.selection = document::SelectionFlag;
    s.toolBoxShown = document::Display.toolBox;
    s.drawingUnnamed = files::DrawingUnnamed();
    s.tool = State.tool;
    s.unitSystem = document::UnitSystem;
    s.textStyle = edit::TextSettings.textStyle;
    s.textSize = edit::TextSettings.pointSize;
    s.fillPattern = edit::FillSettings.fillPattern;
    s.lineStyle = edit::LineSettings.lineStyle;
    s.lineWidth = edit::LineSettings.lineWidth;
    // Not in the program yet, so at their start-up state: the symbol file
    // (none open) and the font table (no font entries).
    return s;
}

void RunMenuCommand(int title) {
    if (title < 1 || title > kMenuTitleCount) return;
    if (CoversClock(title)) ui::ClockOff();
    const int count = BuildMenu(title, CurrentMenuSettings());
    int pick = 0;
    ui::ShowPullDown(1, PullDownColumn(title), count, pick);
    CarryOut(title, pick);
    if (CoversClock(title)) ui::SetClock(kClockRow, kClockColumn);
    ui::InputState.buttons = 0;
}

}  // namespace shell
