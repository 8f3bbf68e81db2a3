// The text tool: the press, taking over a text, the entry window and its keys, the new text element.
#include "edit/text_tool.h"

#include <algorithm>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/view.h"
#include "edit/creation.h"
#include "edit/rubber_band.h"
#include "edit/selection.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "render/render.h"
#include "text/text_render.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/windows.h"

namespace edit {

using document::ElementRef;
using document::kNull;
using namespace platform::literals;

EntryWindowPlace EntryWindowPosition;

namespace {

constexpr uint8_t kNewTextPattern = 2;
constexpr int kWindowHeight = 6, kWindowWidth = 42;
constexpr int kTitleColumn = 10, kFirstTextRow = 2, kFirstTextColumn = 2;
constexpr uint8_t kWindowColour = 4, kTitleColour = 2;
constexpr std::size_t kShownCharacters = kEntryRows * kEntryColumns;

// ---- the entry window ---------------------------------------------------------------------

struct Entry {
    std::string& text;
    std::size_t p = 1;  // cursor, 1 .. length + 1
};

// The cell of character k (from 1); false beyond the 200 shown.
bool CellOf(std::size_t k, int& row, int& column) {
    if (k < 1 || k > kShownCharacters) return false;
    row = static_cast<int>((k - 1) / kEntryColumns) + kFirstTextRow;
    column = static_cast<int>((k - 1) % kEntryColumns) + kFirstTextColumn;
    return true;
}

// The cursor is an inverted cell: toggled twice it is gone.
void ToggleCursor(const Entry& e) {
    int row = 0, column = 0;
    if (CellOf(e.p, row, column)) ui::InvertCells(row, column, 1, 1);
}

// The five rows, each slice followed by blanks, so a vacated cell is cleared.
void DrawRows(const Entry& e) {
    for (int r = 0; r < kEntryRows; ++r) {
        const std::size_t from = static_cast<std::size_t>(r) * kEntryColumns;
        const std::string slice = from < e.text.size() ? e.text.substr(from, kEntryColumns) : std::string();
        ui::DrawCellText(kFirstTextRow + r, kFirstTextColumn, ui::PadText(slice, kEntryColumns), kWindowColour, 0);
    }
}

void DrawWindowContent(const Entry& e) {
    ui::DrawCellText(1, kTitleColumn, "Textelement erzeugen..."_cp, kTitleColour, 0);
    DrawRows(e);
}

void Insert(Entry& e, uint8_t character) {
    e.text.insert(e.p - 1, 1, static_cast<char>(character));
    if (e.text.size() > kMaxTextLength) e.text.resize(kMaxTextLength);
    e.p = std::min(e.p + 1, e.text.size() + 1);
}

void RemoveAt(Entry& e, std::size_t position) {
    if (position < 1 || position > e.text.size()) return;
    e.text.erase(position - 1, 1);
}

// A typed character is inserted; the other keys move the cursor or remove.
void HandleKey(Entry& e, uint8_t character, uint8_t keyCode) {
    const std::size_t length = e.text.size();
    switch (keyCode) {
    case ui::kKeyLeft:
        if (e.p > 1) --e.p;
        break;
    case ui::kKeyRight:
        if (e.p <= length) ++e.p;
        break;
    case ui::kKeyUp:
        if (e.p > kEntryColumns) e.p -= kEntryColumns;
        break;
    case ui::kKeyDown:
        if (e.p + kEntryColumns <= length) e.p += kEntryColumns;
        break;
    case ui::kKeyHome: e.p = 1; break;
    case ui::kKeyEnd: e.p = length + 1; break;
    case ui::kKeyDel:
        RemoveAt(e, e.p);
        DrawRows(e);
        break;
    case ui::kKeyBackspace:
        if (e.p > 1) {
            --e.p;
            RemoveAt(e, e.p);
        }
        DrawRows(e);
        break;
    case 0:
        if (character != 0) {
            Insert(e, character);
            DrawRows(e);
        }
        break;
    default: break;  // any other key does nothing
    }
}

void MoveEntryWindow(Entry& e) {
    ui::MoveWindowByMouse();
    const ui::WindowRecord& w = ui::TopWindow();
    EntryWindowPosition = {w.top, w.left};
    e.p = 1;
    DrawWindowContent(e);
}

// ---- the element -------------------------------------------------------------------------------

uint16_t ClampedWord(long v) { return static_cast<uint16_t>(std::clamp(v, 0L, 0xFFFFL)); }

// Takes e out of the drawing, its area redrawn (with what the damage
// rectangle holds already unless fresh).
void RemoveText(ElementRef e, bool fresh = true) {
    if (fresh) render::ResetDamage();
    render::AddDamage(e);
    document::UnlinkElement(e);
    document::FreeElement(e);
    document::Drawing.ModifiedFlag = true;  // mended: removing a text is a change like any other
    render::RedrawDamage();
}

void ShowText(ElementRef e) {
    ui::HidePointer();
    document::RemoveCrossHair();
    document::EnterWindow();
    render::DrawElement(e);
    if (document::Display.MarkNewElements) render::DrawSelectionMarks(e);
    document::LeaveWindow();
    document::RestoreCrossHair();
    ui::ShowPointer();
}

// The new text element at the end of the CurrentLayer, or kNull when memory refused it.
ElementRef MakeTextElement(const std::string& buffer, bool takenOver) {
    const ElementRef e = AppendElement(document::kKindText,
                                       static_cast<uint16_t>(document::kSizeTextBase + buffer.size()));
    if (e == kNull) return kNull;
    platform::PutCounted(document::Bytes(e) + document::kText, kMaxTextLength, buffer);
    CopyLineSettings();
    CopyFillSettings();
    const TextBox box = ComputeTextBox(CreationCorners.x2, CreationCorners.y2, buffer);
    document::SetWord(e, document::kBoxLeft, box.left);
    document::SetWord(e, document::kBoxTop, box.top);
    document::SetWord(e, document::kBoxRight, box.right);
    document::SetWord(e, document::kBoxBottom, box.bottom);
    document::SetByte(e, document::kFontId, document::TextSettings.fontId);
    document::SetByte(e, document::kTextStyle, document::TextSettings.textStyle);
    document::SetByte(e, document::kTextDirection, document::TextSettings.textDirection);
    document::SetByte(e, document::kPointSize, document::TextSettings.pointSize);
    document::SetByte(e, document::kLineWidth, 0);
    if (!takenOver) document::SetByte(e, document::kFillPattern, kNewTextPattern);
    return e;
}

}  // namespace

TextBox ComputeTextBox(int16_t x, int16_t y, const std::string& text) {
    const document::TextSettingsRecord& s = document::TextSettings;
    render::SelectTextAtZoom(s.fontId, s.textDirection, s.textStyle, s.pointSize);
    const long left = static_cast<uint16_t>(x), bottom = static_cast<uint16_t>(y);
    // mended: the box stays within page units (a text at the page's top edge
    // has its top at 0, not below it), so its corners stay in order.
    return {ClampedWord(left), ClampedWord(bottom - text::TextHeight()), ClampedWord(left + text::TextWidth(text)),
            ClampedWord(bottom)};
}

bool PickTextElement(std::string& buffer, ElementRef& taken) {
    buffer.clear();
    taken = kNull;
    for (ElementRef e = document::FirstElement(document::Drawing.CurrentLayer); e != kNull; e = document::Next(e))
        if (document::Kind(e) == document::kKindText && HitElement(e)) {
            taken = e;
            break;
        }
    if (taken == kNull) return false;
    const uint8_t* text = document::Bytes(taken) + document::kText;
    buffer.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    DeselectAll();
    document::TextSettings = {document::Byte(taken, document::kFontId), document::Byte(taken, document::kTextStyle),
                              document::Byte(taken, document::kTextDirection),
                              document::Byte(taken, document::kPointSize)};
    document::FillSettings.fillColour = document::Byte(taken, document::kFillColour);
    document::FillSettings.fillPattern = document::Byte(taken, document::kFillPattern);
    document::EnterWindow();
    render::MarkSelected(taken);
    document::LeaveWindow();
    CreationCorners = {static_cast<int16_t>(document::Word(taken, document::kBoxRight)),
                       static_cast<int16_t>(document::Word(taken, document::kBoxTop)),
                       static_cast<int16_t>(document::Word(taken, document::kBoxLeft)),
                       static_cast<int16_t>(document::Word(taken, document::kBoxBottom))};
    return true;
}

void EditText(std::string& buffer) {
    if (buffer.size() > kMaxTextLength) buffer.resize(kMaxTextLength);
    Entry e{buffer};
    // F1 and Shift+F1 open no help here: they are simply not typed.
    const ui::HelpPlace previousPlace = ui::SelectHelpPlace(ui::HelpPlace::None);
    ui::OpenWindow(EntryWindowPosition.row, EntryWindowPosition.column, kWindowHeight, kWindowWidth, kWindowColour,
                   false, false, true, false, false);
    DrawWindowContent(e);
    ToggleCursor(e);
    for (;;) {
        const uint8_t character = ui::ReadInput(ui::kReadAny, false);
        const uint8_t keyCode = ui::InputState.keyCode;
        if (keyCode == ui::kKeyEsc || keyCode == ui::kKeyEnter) break;
        const bool moving = ui::InTitleBar();
        if (character == 0 && keyCode == 0 && !moving) continue;
        ToggleCursor(e);
        if (moving)
            MoveEntryWindow(e);
        else
            HandleKey(e, character, keyCode);
        ToggleCursor(e);
    }
    ToggleCursor(e);
    ui::CloseWindow();
    ui::RestoreHelpPlace(previousPlace);
}

void TextTool() {
    const document::TextSettingsRecord& s = document::TextSettings;
    render::SelectTextAtZoom(s.fontId, s.textDirection, s.textStyle, s.pointSize);
    ClearCreationCorners();
    TrackCreationCorners(kLeftButton);
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    SetPickPoint(x, y);
    std::string buffer;
    ElementRef taken = kNull;
    PickTextElement(buffer, taken);
    EditText(buffer);
    buffer = ui::TrimText(buffer);
    if (buffer.empty()) {
        if (taken != kNull) {
            DeselectAll();
            RemoveText(taken);
        }
        return;
    }
    DeselectAll();
    // mended: the text taken over goes only once its successor is made, so
    // a successor that memory refuses leaves the old text as it was.
    const ElementRef e = MakeTextElement(buffer, taken != kNull);
    if (e == kNull) return;
    if (taken == kNull) {
        ShowText(e);
        return;
    }
    // The redraw of the old text's place draws its successor there with
    // its marks; drawing it once more would take the marks off again.
    render::ResetDamage();
    render::AddDamage(e);
    RemoveText(taken, false);
}

}  // namespace edit
