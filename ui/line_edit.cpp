// The line editor: a field of cells with an inverted cursor, masked input, insert and overwrite.
#include "ui/line_edit.h"

#include <algorithm>

#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"

namespace ui {

bool ClearOnFirstKey = false;

namespace {

constexpr uint8_t kFieldColour = 4;
constexpr int kMaxField = 80;

struct Field {
    int row = 0, column = 0, length = 0;
    std::string text;  // exactly length characters
    std::string mask;  // exactly length characters
    uint8_t style = 0;
    int cursor = 1;  // 1 .. length + 1 (behind the last character after typing it)
    bool insert = true;
    bool clearPending = false;  // the next character typed blanks the field first
};

bool Fixed(const Field& f, int pos) {
    return pos >= 1 && pos <= f.length && f.mask[static_cast<std::size_t>(pos - 1)] == kMaskFixed;
}

// The cursor is an inverted cell: toggling twice restores the cell.
void ToggleCursor(const Field& f) { InvertCells(f.row, f.column + f.cursor - 1, 1, 1); }

void DrawField(const Field& f) {
    FillCells(kFillSolid, kFieldColour, f.row, f.column, 1, f.length);
    DrawCellText(f.row, f.column, f.text, kFieldColour, f.style);
}

void RedrawWithCursor(const Field& f) {
    DrawField(f);
    ToggleCursor(f);
}

// The position after pos, skipping fixed positions (at most length + 1).
int NextPosition(const Field& f, int pos) {
    ++pos;
    while (Fixed(f, pos)) ++pos;
    return std::min(pos, f.length + 1);
}

// The position before pos, skipping fixed positions; pos itself when there is none.
int PreviousPosition(const Field& f, int pos) {
    int p = pos - 1;
    while (p >= 1 && Fixed(f, p)) --p;
    return p >= 1 ? p : pos;
}

int FirstFixed(const Field& f) {
    std::size_t at = f.mask.find(kMaskFixed);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Removes the character under the cursor; the rest up to the end or the
// next fixed position moves left and a blank fills the gap.
void DeleteAtCursor(Field& f) {
    if (f.cursor > f.length || Fixed(f, f.cursor)) return;
    int end = f.cursor;
    while (end < f.length && !Fixed(f, end + 1)) ++end;
    for (int i = f.cursor; i < end; ++i) f.text[static_cast<std::size_t>(i - 1)] = f.text[static_cast<std::size_t>(i)];
    f.text[static_cast<std::size_t>(end - 1)] = ' ';
}

void BlankField(Field& f) {
    // Fixed characters belong to the mask, not to what was typed: they stay.
    for (int pos = 1; pos <= f.length; ++pos)
        if (!Fixed(f, pos)) f.text[static_cast<std::size_t>(pos - 1)] = ' ';
}

void TypeCharacter(Field& f, uint8_t c) {
    if (f.cursor > f.length) return;
    if (f.clearPending) BlankField(f);
    f.clearPending = false;
    int fixed = FirstFixed(f);
    if (fixed != 0 && c == static_cast<uint8_t>(f.text[static_cast<std::size_t>(fixed - 1)])) {
        f.cursor = NextPosition(f, fixed);
        return;
    }
    auto at = static_cast<std::size_t>(f.cursor - 1);
    if (f.insert) {
        f.text.insert(at, 1, static_cast<char>(c));
        f.text.resize(static_cast<std::size_t>(f.length));
    } else {
        f.text[at] = static_cast<char>(c);
    }
    f.cursor = NextPosition(f, f.cursor);
}

// kept: End starts from the last-but-one position, so in a full field it
// stops before the last character.
int EndPosition(const Field& f) {
    int pos = std::max(1, f.length - 1);
    while (pos > 1 && f.text[static_cast<std::size_t>(pos - 2)] == ' ') --pos;
    return pos;
}

void Backspace(Field& f) {
    bool onLast = f.cursor == f.length && f.text[static_cast<std::size_t>(f.cursor - 1)] != ' ';
    if (!onLast) {
        if (f.cursor == 1) return;  // nothing before the cursor
        f.cursor = PreviousPosition(f, f.cursor);
    }
    DeleteAtCursor(f);
}

bool EndsEditing(uint8_t keyCode) {
    switch (keyCode) {
    case kKeyEnter:
    case kKeyEsc:
    case kKeyF4:
    case kKeyF10:
    case kKeyUp:
    case kKeyDown:
    case kKeyPgUp:
    case kKeyPgDn:
    case kKeyOtherExtended: return true;
    default: return false;
    }
}

// A special key that edits or moves; the cursor is off meanwhile.
void EditKey(Field& f, uint8_t keyCode) {
    switch (keyCode) {
    case kKeyF5:
    case kKeyIns: f.insert = !f.insert; break;
    case kKeyHome:
        f.cursor = 1;
        f.clearPending = false;
        break;
    case kKeyEnd:
        f.cursor = EndPosition(f);
        f.clearPending = false;
        break;
    case kKeyLeft: f.cursor = PreviousPosition(f, f.cursor); break;
    case kKeyRight:
        if (f.cursor < f.length) {
            int p = NextPosition(f, f.cursor);
            if (p <= f.length) f.cursor = p;
        }
        f.clearPending = false;
        break;
    case kKeyDel: DeleteAtCursor(f); break;
    case kKeyBackspace: Backspace(f); break;
    default: break;
    }
}

bool PointerInField(const Field& f) { return MouseIn(ScreenRow(f.row), ScreenColumn(f.column), 0, f.length - 1); }

Field MakeField(int row, int column, int cursorStart, int length, const std::string& text, std::string_view mask,
                uint8_t style) {
    Field f;
    f.row = row;
    f.column = column;
    f.length = std::clamp(length == 0 ? static_cast<int>(text.size()) : length, 0, kMaxField);
    f.text = PadText(text, f.length);
    f.mask = std::string(mask.substr(0, static_cast<std::size_t>(f.length)));
    f.mask.resize(static_cast<std::size_t>(f.length), kMaskAny);
    f.style = style;
    f.cursor = std::clamp(cursorStart, 1, f.length + 1);
    f.insert = f.mask.find(kMaskFixed) == std::string::npos;
    f.clearPending = ClearOnFirstKey;
    return f;
}

}  // namespace

int MaskReadMode(char maskCharacter) {
    switch (maskCharacter) {
    case kMaskLetters: return kReadLetters;
    case kMaskNumeric: return kReadNumeric;
    case kMaskAlphanumeric: return kReadAlphanumeric;
    case kMaskSymbols: return kReadSymbols;
    default: return kReadAny;
    }
}

uint8_t LineEdit(int row, int column, int cursorStart, int length, std::string& text, std::string_view mask,
                 uint8_t style) {
    Field f = MakeField(row, column, cursorStart, length, text, mask, style);
    RedrawWithCursor(f);
    uint8_t c = 0;
    for (;;) {
        char maskHere = f.cursor <= f.length ? f.mask[static_cast<std::size_t>(f.cursor - 1)] : kMaskAny;
        c = ReadInput(MaskReadMode(maskHere), true);
        uint8_t code = InputState.keyCode;
        if (EndsEditing(code)) break;
        if (code == 0 && c != 0) {
            ToggleCursor(f);
            TypeCharacter(f, c);
            RedrawWithCursor(f);
        } else if (code != 0) {
            ToggleCursor(f);
            EditKey(f, code);
            RedrawWithCursor(f);
        }
        if (InputState.buttons == 1) {
            if (!PointerInField(f)) break;
            ToggleCursor(f);
            f.cursor = InputState.mouseColumn - ScreenColumn(f.column) + 1;
            ToggleCursor(f);
        }
    }
    ToggleCursor(f);
    DrawField(f);
    text = TrimText(f.text);
    if (InputState.keyCode == kKeyOtherExtended) PushBackKey(c);
    return c;
}

}  // namespace ui
