// The main loop: one input event per pass, dispatched in a fixed order.
#include "shell/main_loop.h"

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/view_dialogs.h"
#include "edit/arrange.h"
#include "edit/selection.h"
#include "edit/tool_dispatch.h"
#include "files/file_commands.h"
#include "platform/input.h"
#include "shell/menus.h"
#include "shell/pattern_editor.h"
#include "shell/regions.h"
#include "shell/scroll_bar_clicks.h"
#include "shell/state.h"
#include "shell/tools.h"
#include "shell/zoom_box.h"
#include "ui/boxes.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shell {
namespace {

// Control-key codes of step 6.
constexpr uint8_t kCtrlA = 1;
constexpr uint8_t kCtrlB = 2;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlF = 6;
constexpr uint8_t kCtrlG = 7;
constexpr uint8_t kCtrlH = 8;   // also Backspace
constexpr uint8_t kCtrlL = 12;
constexpr uint8_t kCtrlM = 13;  // also Enter
constexpr uint8_t kCtrlN = 14;
constexpr uint8_t kCtrlO = 15;
constexpr uint8_t kCtrlP = 16;
constexpr uint8_t kCtrlQ = 17;
constexpr uint8_t kCtrlR = 18;
constexpr uint8_t kCtrlS = 19;
constexpr uint8_t kCtrlT = 20;
constexpr uint8_t kCtrlU = 21;
constexpr uint8_t kCtrlV = 22;
constexpr uint8_t kCtrlW = 23;
constexpr uint8_t kCtrlX = 24;
constexpr uint8_t kCtrlY = 25;
constexpr uint8_t kCtrlZ = 26;

// Step 1: the event of the pass. A request to close the window is taken as ^Q.
uint8_t ReadEvent() {
    uint8_t event = ui::ReadInput(ui::kReadAny, false);
    if (platform::TakeCloseRequest()) {
        event = kCtrlQ;
        ui::InputState.keyCode = 0;
    }
    return event;
}

// Step 2: the title the event asks for, 0 when the menu bar is not wanted.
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

// Step 3: the menu command of the title picked.
void RunPickedMenu(int pick) {
    ui::SetArrowPointer();
    RunMenuCommand(pick);
    ForgetDrawingAreaCursor();
    SetToolCursor();
    ui::InvertMenuTitle(pick);
}

// Step 4.2 for the tool box: the pair's left tool, or the right one from column 7 on.
void ChooseToolFromBox(int row, int column) {
    document::DrawToolMark();
    int tool = (row / 2) * 2 - 1;
    if (column >= 7) tool += 1;  // kept: column 6 still picks the left tool of the pair
    State.tool = static_cast<uint8_t>(tool);
    document::DrawToolMark();
    SetToolCursor();
}

// Step 4: a press somewhere on the screen. A press in the drawing area goes
// to the tool (4.1); then the pointer is sampled and classified again (4.2).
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
        case kRegionToolBox:
            ChooseToolFromBox(row, column);
            break;
        case kRegionGridBox:
            document::GridDialog();
            break;
        case kRegionLayerBox:
            document::LayerDialog();
            break;
        case kRegionHorizontalScroll:
            HorizontalScrollBarClick();
            break;
        case kRegionVerticalScroll:
            VerticalScrollBarClick();
            break;
        case kRegionZoomBox:
            ZoomBoxClick(row, column);
            break;
        case kRegionPatternBox:
            // The left button chooses first; the pattern would then go to the
            // selected elements with either button (SetElementAttribute(8,
            // ChosenPattern)), which is not in the program yet.
            if (buttons == 1) {
                ChoosePattern(ChosenPattern);
                ForgetDrawingAreaCursor();  // the chooser's window had the arrow
            }
            break;
        default:
            break;
    }
    ui::WaitForRelease();
}

// Step 5: the special keys that reach the arrangement commands.
void HandleSpecialKey(uint8_t keyCode) {
    switch (keyCode) {
        case ui::kKeyDel: edit::DeleteSelected(); break;
        case ui::kKeyIns: edit::CopySelected(); break;
        case ui::kKeyLeft: edit::NudgeSelected(-1, 0); break;
        case ui::kKeyRight: edit::NudgeSelected(1, 0); break;
        case ui::kKeyUp: edit::NudgeSelected(0, -1); break;
        case ui::kKeyDown: edit::NudgeSelected(0, 1); break;
        default: break;
    }
}

void RedrawWholeWindow() { document::RedrawWindowCells(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns); }

// Step 6: control keys from ordinary keys (Enter and Backspace act as ^M and ^H).
void HandleControlKey(uint8_t code) {
    switch (code) {
        case kCtrlA:
            static_cast<void>(files::SaveAs());
            ForgetDrawingAreaCursor();  // the file selector's window had the arrow
            SetToolCursor();
            break;
        case kCtrlB:
            document::ZoomDialog();
            break;
        case kCtrlD:
            document::Display.dimensions = !document::Display.dimensions;
            break;
        case kCtrlF:
            document::Display.grid = !document::Display.grid;
            RedrawWholeWindow();
            break;
        case kCtrlG:
            document::GridDialog();
            break;
        case kCtrlN:
            files::NewDrawingCommand();
            ForgetDrawingAreaCursor();
            SetToolCursor();
            break;
        case kCtrlO:
            files::OpenDrawing();
            ForgetDrawingAreaCursor();
            SetToolCursor();
            break;
        case kCtrlQ:
            if (files::AskUnsavedChanges() && ui::QuitQuestion()) State.quitFlag = true;
            break;
        case kCtrlS:
            files::SaveCommand();
            break;
        case kCtrlW:
            // then SetElementAttribute(8, ChosenPattern), not in the program yet
            ChoosePattern(ChosenPattern);
            ForgetDrawingAreaCursor();  // the chooser's window had the arrow
            SetToolCursor();
            break;
        case kCtrlX:
            edit::SelectAll();
            break;
        case kCtrlH: edit::SendToBack(); break;
        case kCtrlL: edit::AlignSelected(edit::kArrangeLeft); break;
        case kCtrlM: edit::AlignSelected(edit::kArrangeMiddle); break;
        case kCtrlP: edit::AlignSelected(edit::kArrangePageCentre); break;
        case kCtrlR: edit::AlignSelected(edit::kArrangeRight); break;
        case kCtrlT: edit::AlignSelected(edit::kArrangeTop); break;
        case kCtrlU: edit::AlignSelected(edit::kArrangeBottom); break;
        case kCtrlV: edit::BringToFront(); break;
        case kCtrlY: edit::CentreSelectedBoth(); break;
        case kCtrlZ: edit::AlignSelected(edit::kArrangeCentre); break;
        default:
            break;
    }
}

// Step 8: the autosave, once the interval has passed.
void CheckAutosave() {
    if (State.autosaveInterval == 0 || ui::InputState.AutosaveMinutes <= State.autosaveInterval) return;
    ui::InputState.AutosaveMinutes = 0;
    State.autosaveInProgress = true;
    // mended: the autosave keeps ModifiedFlag, so quitting still asks to save the real drawing.
    if (document::ModifiedFlag) files::AutosaveDrawing();
    State.autosaveInProgress = false;
}

}  // namespace

void MainLoopPass() {
    uint8_t event = ReadEvent();
    if (const int pick = ChooseMenuTitle(event); pick >= 1) {
        RunPickedMenu(pick);
        event = 0;  // the hot key is used up: Alt+E (18) is not ^R
    }
    if (ui::InputState.buttons != 0) HandleMouse();
    HandleSpecialKey(ui::InputState.keyCode);
    if (event >= 1 && event <= 26 && ui::InputState.keyCode != ui::kKeyOtherExtended)
        HandleControlKey(event);
    TrackMouse();
    CheckAutosave();
}

void RunMainLoop() {
    do {
        MainLoopPass();
    } while (!State.quitFlag);
}

}  // namespace shell
