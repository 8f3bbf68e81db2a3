// The option dialogs: "Oberfläche..." (mouse, menus, autosave, double-click, curves) and "Parameter einstellen...".
#include <array>
#include <cstdio>
#include <string>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "document/view.h"
#include "platform/cp437.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs.h"
#include "screen/view_dialogs_internal.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"

namespace screen {

using namespace document;

namespace {

using namespace platform::literals;
using dialog_detail::ChainOptions;
using dialog_detail::OptionRow;
using dialog_detail::RunCentred;
using dialog_detail::StartDialog;

// ---- "Oberfläche..." ---------------------------------------------------------------------

// Order: the rows of the mouse speed table.
constexpr auto kMouseRows = std::to_array<OptionRow>({
    {3, 17, "schnell", 31},
    {3, 29, "1", 120},
    {3, 35, "2", 121},
    {3, 41, "3", 122},
    {3, 47, "langsam", 38},
});
// A row's position plus one is the stored speed step, so the table needs exactly one row for each
// speed.
static_assert(kMouseRows.size() == ui::kMouseSpeedTable.size());
constexpr auto kMenuRows = std::to_array<OptionRow>({
    {5, 17, "Drop down", 17},
    {5, 32, "click to drop down", 24},
});
static_assert(kMenuRows.size() == 2);
constexpr auto kAutosaveRows = std::to_array<OptionRow>({
    {7, 17, "ein", 18},
    {7, 26, "aus", 30},
});
static_assert(kAutosaveRows.size() == 2);
// Order: 100, 200 and 300 ms.
constexpr auto kDoubleClickRows = std::to_array<OptionRow>({
    {9, 17, "schnell", 49},
    {9, 29, "mittel", 50},
    {9, 40, "langsam", 34},
});
static_assert(kDoubleClickRows.size() == 3);
// Order: render::kCurveFast, kCurveExact, kCurveAuto.
constexpr auto kCurveRows = std::to_array<OptionRow>({
    {11, 17, "schnell", 123},
    {11, 29, "exakt", 124},
    {11, 39, "Auto", 125},
});
static_assert(kCurveRows.size() == 3);

// An autosave switched on with no usable number in the field.
constexpr uint16_t kDefaultAutosaveMinutes = 5;

// Kept outside the dialog function because the choice is read back from these records after the
// dialog has closed. In each radio group the first record's selected field holds the choice for
// the whole group, counted from 1.
struct SurfaceControls {
    std::array<ui::OptionRecord, 5> mouse{};
    std::array<ui::OptionRecord, 2> menus{};
    std::array<ui::OptionRecord, 2> autosave{};
    ui::TextFieldRecord minutes{7, 40, 2, 1, "", 1, 47};
    std::array<ui::OptionRecord, 3> doubleClick{};
    std::array<ui::OptionRecord, 3> curves{};
};
SurfaceControls surface;

// Limits the value while it is still an int, so the narrowing cannot wrap: 300 with limits 1 and 3
// gives 3, not the 44 a plain cast would leave. Both limits must themselves fit in a byte.
uint8_t Clamped(int value, int low, int high) {
    return static_cast<uint8_t>(value < low ? low : (value > high ? high : value));
}

// Runs at each opening and loads every control from the current settings, so choices left over
// from a cancelled dialog do not come back.
void SetUpSurfaceControls() {
    SurfaceControls& s = surface;
    ChainOptions(s.mouse, kMouseRows);
    ChainOptions(s.menus, kMenuRows);
    ChainOptions(s.autosave, kAutosaveRows);
    ChainOptions(s.doubleClick, kDoubleClickRows);
    ChainOptions(s.curves, kCurveRows);
    s.mouse[0].selected = Clamped(ui::Surface.mouseSpeedStep, 1, 5);
    s.menus[0].selected = ui::Surface.MenuDropOnTouch ? 1 : 2;
    // An interval of 0 is how "aus" is stored; there is no separate switch. The minutes field then
    // shows 0.
    s.autosave[0].selected = ui::Surface.autosaveInterval != 0 ? 1 : 2;
    s.minutes.text = std::to_string(ui::Surface.autosaveInterval);
    s.minutes.cursorStart = 1;
    // The division drops the remainder and the limits catch the rest: 250 ms selects row 2, 50 ms
    // gives 0 and so row 1, 900 ms gives 9 and so row 3. Confirming the dialog stores the row's
    // round value, so 250 becomes 200.
    s.doubleClick[0].selected = Clamped(ui::Surface.doubleClickTime / 100, 1, 3);
    s.curves[0].selected = Clamped(document::Display.curveMode, 1, 3);
    ui::AddRadioGroup(1, s.mouse[0]);
    ui::AddRadioGroup(2, s.menus[0]);
    ui::AddRadioGroup(3, s.autosave[0]);
    ui::AddTextField(4, s.minutes);
    ui::AddRadioGroup(5, s.doubleClick[0]);
    ui::AddRadioGroup(6, s.curves[0]);
}

// The reverse of SetUpSurfaceControls, called only after the dialog was confirmed. The limits are
// applied again so that a stored setting stays within its table.
void ApplySurfaceChoice() {
    const SurfaceControls& s = surface;
    ui::Surface.mouseSpeedStep = Clamped(s.mouse[0].selected, 1, 5);
    ui::Surface.MenuDropOnTouch = s.menus[0].selected == 1;
    ui::Surface.doubleClickTime = static_cast<uint16_t>(Clamped(s.doubleClick[0].selected, 1, 3) * 100);
    document::Display.curveMode = Clamped(s.curves[0].selected, 1, 3);
    // Stays 0 for "aus", whatever number the field still holds. With "ein" a 0 from the field must
    // be replaced, since storing it would switch autosave off again.
    uint16_t minutes = 0;
    if (s.autosave[0].selected == 1) {
        minutes = FieldNumber(s.minutes.text);
        if (minutes == 0) minutes = kDefaultAutosaveMinutes;
    }
    ui::Surface.autosaveInterval = minutes;
    ApplyMouseSettings();
}

// ---- "Parameter einstellen..." -----------------------------------------------------------

struct DisplaySwitch {
    uint8_t row;
    uint8_t column;
    std::string_view label;
    uint8_t hotKey;
    // Points at the live setting, so one table serves both for filling the check boxes and for
    // writing them back.
    bool* setting;
};
// Order: the slots 1..10 of the dialog.
constexpr auto kDisplaySwitches = std::to_array<DisplaySwitch>({
    {3, 20, "Koordinaten", 37, &Display.coordinates},
    {3, 38, "Abmessungen", 30, &Display.dimensions},
    {4, 20, "Fadenkreuz", 33, &Display.crossHair},  // also the direction of grid snapping
    {4, 38, "Gitter", 34, &Display.grid},
    {5, 20, "Lineal", 38, &Display.rulers},
    {5, 38, "Werkzeug", 17, &Display.toolBox},
    {7, 20, "Flächen füllen"_cp, 22, &document::Display.areaFilling},
    {9, 20, "Texte ausschreiben", 20, &document::Display.textDisplay},
    {11, 20, "Bitmap ausgeben", 46, &document::Display.bitmapDisplay},
    {13, 20, "Neue Elemente markieren", 49, &Display.MarkNewElements},
});
// The count must match the check box array in DisplayControls, which is indexed in step with this
// table; the steps field takes the slot after it, 11.
static_assert(kDisplaySwitches.size() == 10);

struct DisplayControls {
    std::array<ui::CheckBoxRecord, 10> switches{};
    ui::TextFieldRecord steps{15, 20, 2, 1, "", 1, 23};
};
DisplayControls display;

void SetUpDisplayControls() {
    for (std::size_t i = 0; i < kDisplaySwitches.size(); ++i) {
        const DisplaySwitch& d = kDisplaySwitches[i];
        // The record gets its own copy of the label and the setting as 0 or 1. The setting itself
        // does not change until ApplyDisplayChoice.
        display.switches[i] = ui::CheckBoxRecord{
            d.row, d.column, std::string(d.label), static_cast<uint8_t>(*d.setting ? 1 : 0), 1, d.hotKey};
        ui::AddCheckBox(static_cast<int>(i) + 1, display.switches[i]);
    }
    char steps[8];
    // Padded to the field's two places: 5 becomes a blank and the digit.
    std::snprintf(steps, sizeof steps, "%2u", static_cast<unsigned>(document::Display.interpolationSteps));
    display.steps.text = steps;
    display.steps.cursorStart = 1;
    ui::AddTextField(11, display.steps);
}

// The cross-hair after the dialog: drawn afresh at the pointer when on,
// erased when off; then the tool's pointer again.
void RenewCrossHair() {
    int x = 0, y = 0;
    ui::ReadMousePosition(x, y);
    const WindowRect& w = View.DrawingWindow;
    // The edges themselves count as outside: with left at 96, x = 96 fails and x = 97 passes.
    const bool inside = w.left < x && x < w.right && w.top < y && y < w.bottom;
    // mended: a pointer outside the window (over the menu bar, say) gets no cross-hair there
    if (Display.crossHair && inside)
        ShowCrossHair(x, y);
    else if (CrossHair.x > 0)
        ShowCrossHair(0, 0);
    document::ApplyToolCursor();
}

// Moves the window's left and top edges to make room for rulers and tool box, or to take the room
// back. The ruler step is relative, so it may run only when the switch has really changed;
// otherwise the window would creep with every confirmed dialog.
void ApplyWindowGeometry(const DisplaySettings& before) {
    const auto cellWidth = static_cast<int16_t>(ui::ScreenGrid.cellWidth);
    const auto cellHeight = static_cast<int16_t>(ui::ScreenGrid.cellHeight);
    if (Display.rulers != before.rulers) {
        const int16_t sign = Display.rulers ? 1 : -1;
        View.DrawingWindow.left = static_cast<int16_t>(View.DrawingWindow.left + sign * 2 * cellWidth);
        View.DrawingWindow.top = static_cast<int16_t>(View.DrawingWindow.top + sign * cellHeight);
    }
    if (Display.toolBox != before.toolBox) {
        // Sets the left edge afresh and so replaces the ruler shift made above, which is why the
        // two ruler columns are added again on the next line. With cells 8 wide, the tool box puts
        // the edge at 96, or 112 with rulers; without it the edge is at 1 or 17. The top edge
        // keeps its shift.
        View.DrawingWindow.left = static_cast<int16_t>(Display.toolBox ? 12 * cellWidth : 1);
        if (Display.rulers) View.DrawingWindow.left = static_cast<int16_t>(View.DrawingWindow.left + 2 * cellWidth);
        // The whole screen is needed here: the tool box columns change hands between panel and
        // drawing.
        PaintMainScreen(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    }
}

void ApplyDisplayChoice() {
    // The old values must be copied before the loop below, which writes straight into the live
    // settings; the comparisons further down depend on them.
    const DisplaySettings before = Display;
    const bool areaFillingBefore = document::Display.areaFilling, textDisplayBefore = document::Display.textDisplay;
    for (std::size_t i = 0; i < kDisplaySwitches.size(); ++i)
        *kDisplaySwitches[i].setting = display.switches[i].checked != 0;
    RenewCrossHair();
    ApplyWindowGeometry(before);
    // A changed tool box is not tested here, as ApplyWindowGeometry has already repainted the
    // screen for it. The geometry must be settled before this redraw, which uses the new window
    // edges.
    if (document::Display.areaFilling != areaFillingBefore || document::Display.textDisplay != textDisplayBefore ||
        Display.grid != before.grid || Display.rulers != before.rulers)
        RedrawWholeWindow();
    // kept: the new steps count only from the next drawing on, not for the redraw above
    document::Display.interpolationSteps = FieldNumber(display.steps.text);
}

}  // namespace

void SurfaceDialog() {
    StartDialog("Oberfläche..."_cp);
    // The index is the dialog row, the same number the option tables give for their rows, so a
    // caption and its buttons have to be moved together.
    ui::DialogLines[3] = "        Maus :";
    ui::DialogLines[5] = "       Menus :";
    ui::DialogLines[7] = "    AutoSave :                                [min]";
    ui::DialogLines[9] = " Doppelclick :";
    ui::DialogLines[11] = "    Zeichnen :";
    SetUpSurfaceControls();
    // Unless the dialog is confirmed, the settings stay untouched, because the controls work on
    // their own records.
    if (RunCentred(15, 59)) ApplySurfaceChoice();
}

void DisplayDialog() {
    StartDialog("Parameter einstellen...");
    ui::DialogLines[3] = " Anzeige von...";
    ui::DialogLines[7] = " Zeichnen...";
    // The blanks before "Schritte" leave room for the steps field, which sits in row 15 from
    // column 20.
    ui::DialogLines[15] = " Interpolation :                  Schritte";
    SetUpDisplayControls();
    if (RunCentred(19, 55)) ApplyDisplayChoice();
}

// Storing a new step in Surface is not enough by itself; this call passes it on to the mouse
// input.
void ApplyMouseSettings() {
    // The menu opening mode is read by the menu bar itself.
    ui::SetMouseSpeedStep(ui::Surface.mouseSpeedStep);
}

}  // namespace screen
