// The text commands: "Zeichen" and "Stil" on the selected texts or the TextSettings, and the size dialog.
#include "edit/text_commands.h"

#include <algorithm>

#include "document/drawing.h"
#include "document/element_settings.h"
#include "edit/creation.h"
#include "edit/kept_fields.h"
#include "platform/cp437.h"
#include "render/render.h"
#include "text/font_table.h"
#include "text/text_render.h"
#include "ui/dialog.h"
#include "ui/input.h"

namespace edit {

using document::ElementRef;
using namespace platform::literals;

namespace {

// Applies a style, font or size pick either to the selected texts of the CurrentLayer or, while
// SelectionFlag is clear, to the TextSettings. FontMenuPick and SizeMenuPick make that choice;
// SetTextStyle and SetTextSize hand a change for one text to ChangeSelectedTexts, which gathers
// the damage and redraws. AskTextSize checks a typed size and passes it on to SizeMenuPick. A new
// font or size is selected as text state before the element's box is measured in it.
constexpr auto kStyleBits = std::to_array<uint8_t>({1, 2, 4});  // "Fett", "Kursiv", "Unterstrichen"
static_assert(kStyleBits.size() == 3);
constexpr int kSizeDialogHeight = 9, kSizeDialogWidth = 40;
constexpr int kSizeRow = 3, kSizeFieldColumn = 22, kSizeFieldLength = 3;
constexpr uint8_t kAltT = 0x14;         // the field's hot key
constexpr int kPageUnitsPerPoint = 35;  // the size command's box height per point

std::string_view TextOf(ElementRef e) {
    // The first byte holds the length, the characters follow it; the view points into the
    // element's own bytes.
    const uint8_t* text = document::Bytes(e) + document::kText;
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

// Calls change(e) for each selected text of the CurrentLayer; change says
// whether it changed anything. The changed ones are redrawn at once.
template <class Change>
void ChangeSelectedTexts(Change change) {
    render::ResetDamage();
    bool changed = false;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e) || document::Kind(e) != document::kKindText) return;
        // The old box has to be added before change moves it; the second AddDamage covers the new
        // one.
        render::AddDamage(e);
        if (!change(e)) return;
        render::AddDamage(e);
        changed = true;
    });
    if (!changed) return;
    document::Drawing.ModifiedFlag = true;  // mended: a changed text is a change to the drawing
    render::RedrawDamage();
}

// Stops at the edge of a page word: 70000 becomes 65535, where a plain cast would wrap to 4464.
uint16_t ClampedWord(long v) { return static_cast<uint16_t>(std::clamp(v, 0L, 0xFFFFL)); }

// Entry n stands for kStyleBits[n - 2] and is only ever added: style 1 with entry 3 gives 1 | 2 =
// 3, and the same pick again reports no change. The plain entry clears them all.
bool SetStyleBits(ElementRef e, int n) {
    const uint8_t old = document::Byte(e, document::kTextStyle);
    const uint8_t style = n == kPlainEntry ? 0
                                           : static_cast<uint8_t>(old | kStyleBits[static_cast<std::size_t>(n - 2)]);
    document::SetByte(e, document::kTextStyle, style);
    return style != old;
}

// The text state for e with another font or size.
void MeasureWith(ElementRef e, uint8_t fontId, uint8_t size) {
    render::SelectTextAtZoom(fontId, document::Byte(e, document::kTextDirection),
                             document::Byte(e, document::kTextStyle), size);
}

bool SetFont(ElementRef e, uint8_t fontId) {
    // Texts with a direction other than 0 keep their font and box.
    if (document::Byte(e, document::kTextDirection) != 0) return false;
    document::SetByte(e, document::kFontId, fontId);
    // Must come before TextHeight and TextWidth, which measure in the text state selected last.
    MeasureWith(e, fontId, document::Byte(e, document::kPointSize));
    const long left = document::Word(e, document::kBoxLeft), top = document::Word(e, document::kBoxTop);
    // The top-left corner stays; bottom and right follow the new font.
    document::SetWord(e, document::kBoxBottom, ClampedWord(top + text::TextHeight()));
    document::SetWord(e, document::kBoxRight, ClampedWord(left + text::TextWidth(TextOf(e))));
    return true;
}

bool SetSize(ElementRef e, uint8_t s) {
    if (document::Byte(e, document::kTextDirection) != 0) return false;
    document::SetByte(e, document::kPointSize, s);
    MeasureWith(e, document::Byte(e, document::kFontId), s);
    const long left = document::Word(e, document::kBoxLeft), bottom = document::Word(e, document::kBoxBottom);
    // Here the bottom-left corner stays and the text grows upwards: size 12 with bottom 1000 puts
    // the top at 1000 - 420 = 580, with bottom 300 at 0.
    document::SetWord(e, document::kBoxTop, ClampedWord(std::max(bottom - s * kPageUnitsPerPoint, 0L)));
    document::SetWord(e, document::kBoxRight, ClampedWord(left + text::TextWidth(TextOf(e))));
    return true;
}

uint8_t FontIdOfEntry(int n) {
    // Font slots count from 1, so entry 7 is slot 2; the clamp keeps the index within the table.
    return text::FontTable.slots[static_cast<std::size_t>(std::clamp(n - 5, 1, text::kFontSlots))].fontId;
}

void SetCurrentTextState() {
    const document::TextSettingsRecord& s = document::TextSettings;
    render::SelectTextAtZoom(s.fontId, s.textDirection, s.textStyle, s.pointSize);
}

}  // namespace

void SetTextStyle(int n) {
    if (n < kPlainEntry) return;
    if (n < kFirstFontEntry - 1) {
        ChangeSelectedTexts([n](ElementRef e) { return SetStyleBits(e, n); });
    } else if (n - 5 <= text::FontCount()) {
        const uint8_t fontId = FontIdOfEntry(n);
        ChangeSelectedTexts([fontId](ElementRef e) { return SetFont(e, fontId); });
    }
}

void SetTextSize(uint8_t s) {
    ChangeSelectedTexts([s](ElementRef e) { return SetSize(e, s); });
}

void FontMenuPick(int n) {
    if (document::Drawing.SelectionFlag) {
        SetTextStyle(n);
        return;
    }
    if (n == kPlainEntry)
        document::TextSettings.textStyle = 0;
    else if (n < kFirstFontEntry - 1)
        document::TextSettings.textStyle ^= kStyleBits[static_cast<std::size_t>(n - 2)];
    else if (n >= kFirstFontEntry && n - 5 <= text::FontCount()) {
        document::TextSettings.fontId = FontIdOfEntry(n);
        SetCurrentTextState();
    }
}

void SizeMenuPick(uint8_t size) {
    if (document::Drawing.SelectionFlag) {
        SetTextSize(size);
        return;
    }
    document::TextSettings.pointSize = size;
    // The tool 3 cursor takes its height from the text state, so it follows the new size.
    SetCurrentTextState();
}

void AskTextSize() {
    static ui::TextFieldRecord field;
    field = ui::TextFieldRecord{kSizeRow, kSizeFieldColumn, kSizeFieldLength, 1, KeptFields.textSize, 1, kAltT};
    ui::ClearDialogLines();
    ui::DialogLines[1] = "Variable Textgröße..."_cp;
    ui::DialogLines[kSizeRow] = " Textgröße in Punkt :"_cp;
    ui::DialogLines[kSizeRow + 2] = " (1 bis 255)";
    ui::DialogLines[kSizeRow + 3] = " (1 Punkt entspricht 1/72 Zoll)";
    ui::ClearDialogItems();
    ui::AddTextField(1, field);
    ui::AddStandardButtons();
    ui::RunDialog(0, 0, kSizeDialogHeight, kSizeDialogWidth);
    // Kept before the key is looked at, so a cancelled dialog also shows this text next time.
    KeptFields.textSize = field.text;
    if (ui::InputState.keyCode != ui::kKeyF10) return;
    std::string typed = field.text;
    // Takes off the blanks at the end; a field of blanks only becomes empty, as npos + 1 is 0.
    typed.erase(typed.find_last_not_of(' ') + 1);
    int value = 0;
    // The range is checked before the cast, which would turn 256 into 0.
    if (!ReadInteger(typed, value) || value < 1 || value > 255) return;
    SizeMenuPick(static_cast<uint8_t>(value));
}

}  // namespace edit
