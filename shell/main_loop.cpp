// The main loop: one input event per pass, dispatched in a fixed order.
#include "shell/main_loop.h"

#include <string>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "edit/point_edit.h"
#include "edit/tool_dispatch.h"
#include "files/file_commands.h"
#include "files/undo.h"
#include "platform/input.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/regions.h"
#include "shell/scroll_bar_clicks.h"
#include "shell/state.h"
#include "shell/zoom_box.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"

namespace shell {
namespace {

constexpr uint8_t kCtrlQ = 17;  // a request to close the window is taken as this key

// The event of the pass. A request to close the window is taken as ^Q.
uint8_t ReadEvent() {
    uint8_t event = ui::ReadInput(ui::kReadAny, false);
    if (platform::TakeCloseRequest()) {
        event = kCtrlQ;
        ui::InputState.keyCode = 0;
    }
    return event;
}

// The title the event asks for, 0 when the menu bar is not wanted.
// The repeat polls the mouse again, so it cannot wait on a pointer that does not move.
int ChooseMenuTitle(uint8_t event) {
    if (!ui::MenuBarWanted(event)) return 0;
    int pick = 0;
    for (;;) {
        ui::SelectMenuTitle(kMenuTitleCount, event, pick);
        if (pick >= 1 || ui::InputState.keyCode == ui::kKeyEsc || ui::InputState.mouseRow >= 1) return pick;
        ui::PollMouse();
        ui::MenuBarWanted(0);
        event = 0;
    }
}

// The menu command of the title picked; Left or Right in its pull-down
// goes on with the neighbouring title's.
void RunPickedMenu(int pick) {
    bool first = true;
    for (int title = pick; title != 0; title = ui::TakeNeighbourTitle(title, kMenuTitleCount), first = false) {
        if (!first) ui::OpenMenuTitleByKey(title);
        ui::SetArrowPointer();
        RunMenuCommand(title);
        ForgetDrawingAreaCursor();
        SetToolCursor();
        ui::InvertMenuTitle(title);
    }
}

// A press in the tool box: the pair's left tool, or the right one from column 7 on.
void ChooseToolFromBox(int row, int column) {
    screen::DrawToolMark();
    if (document::Tool == document::kToolPoints) edit::EndPointEditing();
    int tool = (row / 2) * 2 - 1;
    if (column >= 7) tool += 1;  // kept: column 6 still picks the left tool of the pair
    document::Tool = static_cast<uint8_t>(tool);
    screen::DrawToolMark();
    SetToolCursor();
}

// A press somewhere on the screen. A press in the drawing area goes to the
// tool first; then the pointer is sampled and classified again.
void HandleMouse() {
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    int row = y / ui::ScreenGrid.cellHeight, column = x / ui::ScreenGrid.cellWidth;
    int region = ScreenRegion(x, y, row, column);
    if (region == kRegionDrawingArea) {
        // mended: a click released before this second read still reaches the
        // tool with the button of the event, not as "no button" (which the
        // pointer tool would take for a right click).
        if (buttons == 0) buttons = ui::InputState.buttons;
        edit::HandleDrawingAreaPress(buttons);
        ui::ReadMousePixels(buttons, x, y);
        row = y / ui::ScreenGrid.cellHeight;
        column = x / ui::ScreenGrid.cellWidth;
        region = ScreenRegion(x, y, row, column);
    }
    switch (region) {
    case kRegionToolBox: ChooseToolFromBox(row, column); break;
    case kRegionGridBox: screen::GridDialog(); break;
    case kRegionLayerBox: screen::LayerDialog(); break;
    case kRegionHorizontalScroll: HorizontalScrollBarClick(); break;
    case kRegionVerticalScroll: VerticalScrollBarClick(); break;
    case kRegionZoomBox: ZoomBoxClick(row, column); break;
    case kRegionPatternBox: PatternBoxClick(buttons); break;
    default: break;
    }
    ui::WaitForRelease();
}

// A drawing file dropped on the window opens as "Öffnen" would, after the question.
bool HandleDroppedFile() {
    std::string hostPath;
    if (!platform::TakeDroppedFile(hostPath)) return false;
    files::OpenDroppedDrawing(hostPath);
    ForgetDrawingAreaCursor();  // the question's window had the arrow
    SetToolCursor();
    return true;
}

// The autosave, once the interval has passed.
void CheckAutosave() {
    if (ui::Surface.autosaveInterval == 0 || ui::InputState.AutosaveMinutes <= ui::Surface.autosaveInterval) return;
    ui::InputState.AutosaveMinutes = 0;
    State.autosaveInProgress = true;
    // mended: the autosave keeps ModifiedFlag, so quitting still asks to save the real drawing.
    if (document::Drawing.ModifiedFlag) files::AutosaveDrawing();
    State.autosaveInProgress = false;
}

}  // namespace

void MainLoopPass() {
    uint8_t event = ReadEvent();
    // Only a pass that took a key or a press can have changed the drawing.
    bool acted = event != 0 || ui::InputState.keyCode != 0 || ui::InputState.buttons != 0;
    if (const int pick = ChooseMenuTitle(event); pick >= 1) {
        RunPickedMenu(pick);
        event = 0;  // the hot key is used up: Alt+E (18) is not ^R
        acted = true;
    }
    if (ui::InputState.buttons != 0) HandleMouse();
    if (HandleDroppedFile()) acted = true;
    if (ui::InputState.wheelRows != 0 || ui::InputState.wheelColumns != 0)
        ScrollByWheel(ui::InputState.wheelRows, ui::InputState.wheelColumns);
    RunSpecialKey(ui::InputState.keyCode);
    if (event >= 1 && event <= 26 && ui::InputState.keyCode != ui::kKeyOtherExtended &&
        ui::InputState.keyCode != ui::kKeyAltBackspace)
        RunControlKey(event);
    TrackMouse();
    CheckAutosave();
    // Whatever the pass changed becomes one undo step.
    if (acted) files::RecordUndoStep();
}

void RunMainLoop() {
    do {
        MainLoopPass();
    } while (!State.quitFlag);
}

}  // namespace shell
