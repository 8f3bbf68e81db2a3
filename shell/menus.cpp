// The menu titles and the menu commands: each opens its pull-down and carries out the entry picked.
#include "shell/menus.h"

#include <array>
#include <string_view>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "document/view.h"
#include "files/symbol_file.h"
#include "shell/commands.h"
#include "shell/state.h"
#include "text/font_table.h"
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
constexpr auto kTitles = std::to_array<TitleEntry>({
    {"Datei", 0x20},     // D
    {"Element", 0x12},   // E
    {"Lage", 0x26},      // L
    {"Zeichen", 0x2C},   // Z
    {"Stil", 0x1F},      // S
    {"Muster", 0x32},    // M
    {"Linien", 0x17},    // I
    {"Optionen", 0x18},  // O
    {"MERODA", 0x13},    // R
});
static_assert(kTitles.size() == 9);

constexpr int kClockRow = 1, kClockColumn = 20;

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
    s.selection = document::Drawing.SelectionFlag;
    s.toolBoxShown = document::Display.toolBox;
    s.drawingUnnamed = document::DrawingUnnamed();
    s.tool = document::Tool;
    s.unitSystem = document::View.UnitSystem;
    s.textStyle = document::TextSettings.textStyle;
    s.textSize = document::TextSettings.pointSize;
    s.fillPattern = document::FillSettings.fillPattern;
    s.lineStyle = document::LineSettings.lineStyle;
    s.lineWidth = document::LineSettings.lineWidth;
    s.symbolFileOpen = files::SymbolFile.open;
    for (int slot = 1; slot <= text::FontCount(); ++slot)
        s.fontNames.push_back(text::FontTable.slots[static_cast<std::size_t>(slot)].name);
    s.currentFont = text::FontSlotOf(document::TextSettings.fontId);
    s.mouse = ui::InputState.mouseInUse;
    return s;
}

void RunMenuCommand(int title) {
    if (title < 1 || title > kMenuTitleCount) return;
    if (CoversClock(title)) ui::ClockOff();
    const int count = BuildMenu(title, CurrentMenuSettings());
    int pick = 0;
    ui::ShowPullDown(1, PullDownColumn(title), count, pick);
    RunMenuEntry(title, pick);
    if (CoversClock(title)) ui::SetClock(kClockRow, kClockColumn);
    ui::InputState.buttons = 0;
}

}  // namespace shell
