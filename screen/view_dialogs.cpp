// The view dialogs: "Raster...", "Abbildung...", "Ebenen..." and "Seitengröße einstellen".
#include "screen/view_dialogs.h"

#include <array>
#include <cstdio>
#include <string>

#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "platform/cp437.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs_internal.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace screen {

using namespace document;

using namespace platform::literals;

namespace dialog_detail {

// The records and rows run in step and the shorter span ends the loop, but the end of the chain is
// judged by the records alone, so both spans should have the same length. Only the fields named
// here are written; a selection kept from an earlier opening therefore survives.
void ChainOptions(std::span<ui::OptionRecord> records, std::span<const OptionRow> rows) {
    for (std::size_t i = 0; i < records.size() && i < rows.size(); ++i) {
        ui::OptionRecord& r = records[i];
        r.row = rows[i].row;
        r.column = rows[i].column;
        r.label = std::string(rows[i].label);
        r.hotKey = rows[i].hotKey;
        r.enabled = 1;
        // The link points into the caller's own array, so that array must stay in place for as
        // long as the dialog uses the chain.
        r.next = i + 1 < records.size() ? &records[i + 1] : nullptr;
    }
}

// Call this before anything else is put into the dialog: lines or items set earlier are wiped
// here.
void StartDialog(std::string_view title) {
    ui::ClearDialogLines();
    ui::ClearDialogItems();
    ui::DialogLines[1] = std::string(title);
}

// Call this last, when the caller's lines and controls are in place. The result is read from the
// shared input state, so it must be taken straight after the dialog ends, before another key can
// replace it.
bool RunCentred(int height, int width) {
    ui::AddStandardButtons();
    ui::RunDialog(0, 0, height, width);
    return ui::InputState.keyCode == ui::kKeyF10;
}

}  // namespace dialog_detail

namespace {

using dialog_detail::ChainOptions;
using dialog_detail::OptionRow;
using dialog_detail::RunCentred;
using dialog_detail::StartDialog;

// ---- "Raster..." -------------------------------------------------------------------------

constexpr auto kGridSwitchRows = std::to_array<OptionRow>({
    {3, 19, "ein", 18},
    {3, 34, "aus", 30},
});
static_assert(kGridSwitchRows.size() == 2);
// Labels come from the unit system's grid steps at each opening.
constexpr auto kGridStepRows = std::to_array<OptionRow>({
    {5, 19, "", 1},
    {5, 34, "", 2},
    {6, 19, "", 3},
    {6, 34, "", 4},
    {7, 19, "", 5},
});
static_assert(kGridStepRows.size() == 5);

// The switch lives for the session: it is not derived from GridStep.
std::array<ui::OptionRecord, 2> gridSwitch = [] {
    // The first record of a group carries the choice for the whole group, counted from 1; here 1
    // is "ein".
    std::array<ui::OptionRecord, 2> records{};
    records[0].selected = 1;
    return records;
}();
std::array<ui::OptionRecord, 5> gridSteps{};

const std::array<GridChoice, 5>& CurrentGridChoices() { return kGridChoices[View.UnitSystem == kUnitInches ? 1 : 0]; }

// ---- "Abbildung..." ----------------------------------------------------------------------

constexpr auto kZoomRows = std::to_array<OptionRow>({
    {3, 15, kZoomNames[0].dialog, 1},
    {3, 32, kZoomNames[1].dialog, 2},
    {4, 15, kZoomNames[2].dialog, 3},
    {4, 32, kZoomNames[3].dialog, 4},
    {5, 15, kZoomNames[4].dialog, 5},
    {5, 32, kZoomNames[5].dialog, 6},
});
static_assert(kZoomRows.size() == kZoomLevels);
std::array<ui::OptionRecord, kZoomLevels> zoomOptions{};

// ---- "Ebenen..." -------------------------------------------------------------------------

std::array<ui::OptionRecord, kLayerCount> activeLayer{};
std::array<ui::CheckBoxRecord, kLayerCount> visibleLayers{};

// " Ebene 1  :" .. " Ebene 16 :".
std::string LayerLabel(int layer) {
    // The number is padded on the right to three places so that the colons line up: 1 gives "1  :"
    // and 16 gives "16 :".
    char text[16];
    std::snprintf(text, sizeof text, " Ebene %-3d:", layer);
    return text;
}

// kept: two hot keys leave the plain numbering (13 is Enter, 27 Esc).
uint8_t ActiveHotKey(int layer) { return static_cast<uint8_t>(layer == 13 ? 113 : layer); }
// Layer 1 gives 17 and layer 10 gives 26, which keeps these keys clear of the plain layer numbers
// used for the active column.
uint8_t VisibleHotKey(int layer) { return static_cast<uint8_t>(layer == 11 ? 127 : 16 + layer); }

// Both columns are rebuilt from the document at each opening, so changes left behind by a
// cancelled dialog are not shown again. Layer n stands in line n + 2, with its label, option and
// check box in the same row.
void SetUpLayerControls() {
    for (int n = 1; n <= kLayerCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        ui::DialogLines[static_cast<std::size_t>(n + 2)] = LayerLabel(n);
        ui::OptionRecord& option = activeLayer[i];
        option = ui::OptionRecord{};
        option.row = static_cast<uint8_t>(n + 2);
        option.column = 18;
        option.hotKey = ActiveHotKey(n);
        option.next = n < kLayerCount ? &activeLayer[i + 1] : nullptr;
        visibleLayers[i] = ui::CheckBoxRecord{static_cast<uint8_t>(n + 2),
                                              31,
                                              "",
                                              static_cast<uint8_t>(LayerRecord(n).visible ? 1 : 0),
                                              1,
                                              VisibleHotKey(n)};
    }
    // This has to follow the loop, which resets the first record along with the others.
    activeLayer[0].selected = Drawing.CurrentLayer;
}

void ApplyLayerChoice() {
    render::DeselectAll();
    const int chosen = activeLayer[0].selected;
    // A choice outside the layer range leaves the current layer as it was.
    if (chosen >= 1 && chosen <= kLayerCount) Drawing.CurrentLayer = static_cast<uint8_t>(chosen);
    for (int n = 1; n <= kLayerCount; ++n)
        LayerRecord(n).visible = visibleLayers[static_cast<std::size_t>(n - 1)].checked != 0;
    // The current layer stays visible even if its box was cleared: with layer 3 active and box 3
    // empty, the loop hides layer 3 and this line shows it again. It must come after both the new
    // current layer and the loop.
    CurrentLayerRecord().visible = true;
    RedrawWholeWindow();
}

// ---- "Seitengröße einstellen" ------------------------------------------------------------

constexpr auto kUnitRows = std::to_array<OptionRow>({
    {5, 2, "cm", 46},
    {8, 2, "Zoll", 38},
});
static_assert(kUnitRows.size() == 2);
// Order: the paper format table (choices 1..8), not the places on screen.
constexpr auto kFormatRows = std::to_array<OptionRow>({
    {8, 11, kPaperFormats[0].name, 20},
    {8, 33, kPaperFormats[1].name, 34},
    {9, 11, kPaperFormats[2].name, 33},
    {9, 33, kPaperFormats[3].name, 32},
    {10, 11, kPaperFormats[4].name, 17},
    {5, 11, kPaperFormats[5].name, 122},
    {5, 33, kPaperFormats[6].name, 123},
    {6, 11, kPaperFormats[7].name, 124},
});
static_assert(kFormatRows.size() == kPaperFormats.size());
constexpr auto kOrientationRows = std::to_array<OptionRow>({
    {3, 11, "Hochformat", 24},
    {3, 33, "Querformat", 16},
});
static_assert(kOrientationRows.size() == 2);

std::array<ui::OptionRecord, 2> unitOptions{};
// A page of no listed size keeps the format chosen last (A4 before any choice).
std::array<ui::OptionRecord, 8> formatOptions = [] {
    std::array<ui::OptionRecord, 8> records{};
    records[0].selected = 6;
    return records;
}();
std::array<ui::OptionRecord, 2> orientationOptions{};

}  // namespace

// A number too large gives 0 and is not cut down to the limit: " 42 " is 42, "65535" is 65535,
// "65536" is 0. A blank between digits or a sign also gives 0, so callers cannot tell bad input
// from a typed 0.
uint16_t FieldNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = text.find_last_not_of(' ');
    unsigned value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Testing after each digit keeps the value at 65535 or less before the next
        // multiplication, so a long row of digits cannot overflow it.
        if (value > 65535) return 0;
    }
    return static_cast<uint16_t>(value);
}

void GridDialog() {
    StartDialog("Raster...");
    ui::DialogLines[3] = "   Raster ist :";
    ui::DialogLines[5] = " Bitte wählen :"_cp;
    ChainOptions(gridSwitch, kGridSwitchRows);
    ChainOptions(gridSteps, kGridStepRows);
    const auto& choices = CurrentGridChoices();
    // The first step is preselected in case the current GridStep matches none of the unit system's
    // choices.
    gridSteps[0].selected = 1;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The labels go in after ChainOptions, which has just written the empty ones from the
        // table.
        gridSteps[i].label = std::string(choices[i].name);
        if (choices[i].step == View.GridStep) gridSteps[0].selected = static_cast<uint8_t>(i + 1);
    }
    ui::AddRadioGroup(1, gridSwitch[0]);
    ui::AddRadioGroup(2, gridSteps[0]);
    if (!RunCentred(13, 50)) return;
    const int step = gridSteps[0].selected;
    if (step >= 1 && step <= static_cast<int>(choices.size()))
        View.GridStep = choices[static_cast<std::size_t>(step - 1)].step;
    // The switch is applied last so that "aus" wins over the step stored just above.
    if (gridSwitch[0].selected == 2) View.GridStep = kNoGrid;
}

void SetZoomFromDialog(uint8_t level) {
    if (level == View.ZoomLevel || level < 1 || level > kZoomLevels) return;
    // The first call needs the old ZoomLevel to take the old mark off; the second, after the
    // change, sets the new one.
    DrawZoomMark();
    View.ScrollOrigin = {};
    View.ZoomLevel = level;
    DrawZoomMark();
    RedrawWholeWindow();
}

void ZoomDialog() {
    StartDialog("Abbildung...");
    ui::DialogLines[3] = " Maßstab :"_cp;
    ChainOptions(zoomOptions, kZoomRows);
    // The level serves directly as the choice because the zoom rows are listed in level order from
    // 1.
    zoomOptions[0].selected = View.ZoomLevel;
    ui::AddRadioGroup(1, zoomOptions[0]);
    if (!RunCentred(10, 45)) return;
    SetZoomFromDialog(zoomOptions[0].selected);
}

void LayerDialog() {
    StartDialog("Ebenen...");
    ui::DialogLines[2] = "                aktiv      sichtbar";
    SetUpLayerControls();
    ui::AddRadioGroup(1, activeLayer[0]);
    // Number 1 belongs to the radio group, so the box of layer n gets n + 1.
    for (int n = 1; n <= kLayerCount; ++n) ui::AddCheckBox(n + 1, visibleLayers[static_cast<std::size_t>(n - 1)]);
    if (RunCentred(19, 52)) ApplyLayerChoice();
}

void PageSizeDialog() {
    StartDialog("Seitengröße einstellen"_cp);
    ui::DialogLines[3] = "Format...";
    ChainOptions(unitOptions, kUnitRows);
    ChainOptions(formatOptions, kFormatRows);
    ChainOptions(orientationOptions, kOrientationRows);
    unitOptions[0].selected = View.UnitSystem == kUnitInches ? 2 : 1;
    // A match of 0 means that no listed format fits; otherwise it is the format's place in the
    // table, counted from 1.
    if (const int match = MatchingPageFormat(); match != 0) formatOptions[0].selected = static_cast<uint8_t>(match);
    orientationOptions[0].selected = View.PageUpright ? 1 : 2;
    ui::AddRadioGroup(1, unitOptions[0]);
    ui::AddRadioGroup(2, formatOptions[0]);
    ui::AddRadioGroup(3, orientationOptions[0]);
    if (!RunCentred(16, 59)) return;
    // Unit, format and orientation are handed over together, and the unit label is drawn only once
    // they are set.
    SetPageFormat(formatOptions[0].selected, orientationOptions[0].selected == 1,
                  unitOptions[0].selected == 2 ? kUnitInches : kUnitCentimetres);
    DrawUnitLabel();
}

}  // namespace screen
