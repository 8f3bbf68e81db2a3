// The pattern chooser, the bit editor "Muster ändern" and the pattern file commands of "Muster".
#include "shell/pattern_editor.h"

#include <string>

#include "dialogs/file_selector.h"
#include "document/drawing.h"
#include "document/element_settings.h"
#include "edit/attributes.h"
#include "files/file_errors.h"
#include "files/pattern_file.h"
#include "files/pattern_table.h"
#include "platform/graph.h"
#include "screen/pattern_box.h"
#include "shell/mouse_tracking.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {

PatternEditorState PatternEditor;

namespace {

constexpr uint8_t kWindowColour = 4;  // the dialogs' colours
constexpr uint8_t kOutlineColour = 16;
constexpr int kFirstEditable = 3;  // 0 "Glas", 1 solid and 2 are fixed

void FillAndOutline(int x1, int y1, int x2, int y2) {
    platform::SetLineStyle(0, 0, 1);
    ui::UseLineColour(kOutlineColour);
    platform::Bar(x1, y1, x2, y2);
    platform::Rectangle(x1, y1, x2, y2);
}

// The window row and column under the pointer.
int PointerRow() { return ui::InputState.mouseRow - ui::CurrentWindow.top + 1; }
int PointerColumn() { return ui::InputState.mouseColumn - ui::CurrentWindow.left + 1; }

// ---- the chooser --------------------------------------------------------------------------

constexpr int kChooserRows = 13, kChooserColumns = 49;

// Pattern 4j + i in column j, row i; each bar lies one pixel inside its 2 x 5 cells.
void DrawChooserPatterns() {
    ui::HidePointer();
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 4; ++i) {
            const int pattern = 4 * j + i;
            if (pattern == 0) {
                screen::DrawGlassLabel(2, 3, kWindowColour);
                continue;
            }
            const ui::PixelRect r = ui::PlacedCellRect(2 + 3 * i, 2 + 6 * j, 2, 5);
            screen::SelectPatternForDrawing(static_cast<uint8_t>(pattern), document::FillSettings.fillColour);
            FillAndOutline(r.x1 + 1, r.y1 + 1, r.x2 - 2, r.y2 - 2);
        }
    }
    ui::ShowPointer();
}

// Waits for a press; true with the pattern under it when it is one of the window's.
// mended: Esc ends the wait too, choosing nothing, so that without a mouse
// the chooser cannot hold the program for ever.
bool WaitForChoice(uint8_t& pattern) {
    ui::WaitForRelease();
    for (;;) {
        ui::ReadInput(ui::kReadAny, false);
        if (ui::InputState.keyCode == ui::kKeyEsc) return false;
        if (ui::InputState.buttons != 0) break;
    }
    const bool inside = ui::MouseInWindow(1, 1, kChooserRows - 2, kChooserColumns - 2);
    if (inside) {
        // divisions truncate toward zero: window row 1 belongs to the first row of patterns
        const int choice = (PointerRow() - 2) / 3 + ((PointerColumn() - 1) / 6) * 4;
        pattern = static_cast<uint8_t>(choice > 31 ? 31 : choice);
    }
    ui::WaitForRelease();
    return inside;
}

// ---- the bit editor -----------------------------------------------------------------------

constexpr int kEditorRows = 11, kEditorColumns = 40;
constexpr int kOkRow = 7, kCancelRow = 9, kButtonColumn = 5, kButtonWidth = 9;
constexpr int kGridColumn = 20;        // the blank before bit 1; bit b's glyph is at 19 + 2b
constexpr uint8_t kSetGlyph = 0xB0;    // light shade
constexpr uint8_t kClearGlyph = 0xDB;  // full block

void DrawPreview(uint8_t pattern) {
    ui::HidePointer();
    const ui::PixelRect origin = ui::PlacedCellRect(1, 1, 1, 1);  // the window's top left cell
    screen::SelectPatternForDrawing(pattern, document::FillSettings.fillColour);
    platform::SetLineStyle(0, 0, 1);
    ui::UseLineColour(kOutlineColour);
    platform::Rectangle(origin.x1 + 23, origin.y1 + 13, origin.x1 + 105, origin.y1 + 71);
    platform::Bar(origin.x1 + 24, origin.y1 + 14, origin.x1 + 104, origin.y1 + 70);
    ui::ShowPointer();
}

// Byte k (1..8) of the pattern at window row k + 1.
void DrawGridRow(const document::Pattern& bytes, int k) {
    std::string text;
    const uint8_t row = bytes[static_cast<std::size_t>(k - 1)];
    for (int b = 1; b <= 8; ++b) {
        text += ' ';
        text += static_cast<char>((row & (0x80 >> (b - 1))) != 0 ? kSetGlyph : kClearGlyph);
    }
    ui::DrawCellText(k + 1, kGridColumn, text, kWindowColour, ui::kStylePlain);
}

void DrawEditor(uint8_t pattern) {
    DrawPreview(pattern);
    ui::DrawCellText(kOkRow, kButtonColumn, "   OK    ", kWindowColour, ui::kStyleDefault);
    ui::DrawCellText(kCancelRow, kButtonColumn, " Abbruch ", kWindowColour, ui::kStyleButton);
    const document::Pattern& bytes = document::PatternTable[pattern];
    for (int k = 1; k <= 8; ++k) DrawGridRow(bytes, k);
}

// A press on the grid flips its bit; true when it was on the grid.
bool FlipBitUnderPointer(uint8_t pattern) {
    if (!ui::MouseInWindow(2, 21, 7, 15)) return false;
    const int k = PointerRow() - 1;
    const int b = (PointerColumn() - 21) / 2 + 1;
    document::Pattern& bytes = document::PatternTable[pattern];
    bytes[static_cast<std::size_t>(k - 1)] ^= static_cast<uint8_t>(0x80 >> (b - 1));
    DrawGridRow(bytes, k);
    DrawPreview(pattern);
    ui::WaitForRelease();
    return true;
}

// The editor's loop: true for OK, false for cancel.
bool RunEditor(uint8_t pattern) {
    ui::WaitForRelease();
    for (;;) {
        ui::ReadInput(ui::kReadAny, false);
        const uint8_t key = ui::InputState.keyCode;
        if (key == ui::kKeyEnter) return true;
        if (key == ui::kKeyEsc) return false;
        if (ui::InputState.buttons == 0 || FlipBitUnderPointer(pattern)) continue;
        const bool ok = ui::MouseInWindow(kOkRow, kButtonColumn, 1, kButtonWidth - 1);
        const bool cancel = ui::MouseInWindow(kCancelRow, kButtonColumn, 1, kButtonWidth - 1);
        if (ok || cancel) {
            ui::WaitForRelease();
            return ok;
        }
    }
}

// ---- pattern files ------------------------------------------------------------------------

constexpr std::string_view kPatternMask = "*.PAT";

// The pattern file path as a path to open: a bare name lies in StartDirectory.
std::string PatternFileLocation(const std::string& path) {
    if (path.find(':') != std::string::npos || (!path.empty() && path[0] == '\\')) return path;
    return ui::Machine.StartDirectory + path;
}

// mended: a failed write warns (the old file stays whole, see WritePatternFile)
bool WriteTableTo(const std::string& path) {
    const int error = files::WritePatternFile(path, document::PatternTable);
    if (error != 0) files::ReportFileError("Muster nicht gesichert:", path, error);
    return error == 0;
}

}  // namespace

bool ChoosePattern(uint8_t& chosen) {
    ui::OpenWindow(0, 0, kChooserRows, kChooserColumns, kWindowColour, false, false, false, false, false);
    DrawChooserPatterns();
    ui::SetArrowPointer();
    const uint8_t old = document::FillSettings.fillPattern;
    uint8_t choice = old;
    const bool picked = WaitForChoice(choice);
    ui::CloseWindow();
    if (!document::Drawing.SelectionFlag) {
        document::FillSettings.fillPattern = choice;
        screen::DrawPatternBox();
        return picked;
    }
    // mended: a press outside the patterns (or Esc) hands nothing over, so
    // closing the chooser that way does not give the selection the current pattern.
    if (picked) chosen = choice;
    return picked;
}

void PatternBoxClick(int buttons) {
    if (buttons == 1) {
        const bool picked = ChoosePattern(PatternEditor.ChosenPattern);
        ForgetDrawingAreaCursor();  // the chooser's window had the arrow
        if (!picked) return;
    }
    // either button: the pattern handed over last goes to the selection
    edit::ApplyPattern(PatternEditor.ChosenPattern);
}

void EditPattern() {
    const uint8_t pattern = document::FillSettings.fillPattern;
    if (pattern < kFirstEditable || pattern >= document::kPatternCount) return;
    ui::OpenWindow(0, 0, kEditorRows, kEditorColumns, kWindowColour, false, false, false, false, false);
    const document::Pattern saved = document::PatternTable[pattern];
    DrawEditor(pattern);
    ui::SetArrowPointer();
    const bool ok = RunEditor(pattern);
    ui::CloseWindow();
    if (!ok) {
        document::PatternTable[pattern] = saved;
        return;
    }
    screen::DrawPatternBox();
}

void LoadStartupPatterns() {
    document::PatternTable = document::DefaultPatternTable();
    const std::string path = ui::Machine.StartDirectory + "DRAW.PAT";
    // a damaged file leaves the defaults (ReadPatternFile changes nothing then)
    if (dialogs::FileExists(path)) static_cast<void>(files::ReadPatternFile(path, document::PatternTable));
}

void LoadPatternFile() {
    std::string directory = ui::Machine.StartDirectory, mask(kPatternMask), name;
    if (!dialogs::SelectExistingFile(directory, mask, name)) return;
    const std::string path = directory + name;
    if (!dialogs::FileExists(path)) return;
    // mended: a failed or short read warns and leaves the table as it was
    if (int error = files::ReadPatternFile(path, document::PatternTable); error != 0) {
        files::ReportFileError("Muster nicht geladen:", path, error);
        return;
    }
    PatternEditor.PatternFilePath = path;
    screen::DrawPatternBox();  // the box shows the new table's pattern
}

void SavePatternFileAs() {
    std::string directory = ui::Machine.StartDirectory, mask(kPatternMask), name;
    if (!dialogs::SelectNewFile(directory, mask, name)) return;
    const std::string path = directory + name;
    // a file that could not be written does not become the pattern file
    if (WriteTableTo(path)) PatternEditor.PatternFilePath = path;
}

void SavePatternFile() {
    if (PatternEditor.PatternFilePath.empty()) return;
    static_cast<void>(WriteTableTo(PatternFileLocation(PatternEditor.PatternFilePath)));
}

}  // namespace shell
