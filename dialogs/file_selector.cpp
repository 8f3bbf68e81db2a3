// The core file selector: its window, the list with highlight and scrolling, the name and mask fields, the drives.
#include "dialogs/file_selector.h"

#include <algorithm>
#include <string_view>

#include "dialogs/file_list.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/scrollbar.h"
#include "ui/windows.h"

namespace dialogs {
namespace {

// The window and its parts, in cells of the window (row 1 is the title bar).
constexpr int kWindowHeight = 16, kWindowWidth = 62;
constexpr uint8_t kColour = 4;
constexpr uint8_t kTitleColour = 2;
constexpr uint8_t kRuleColour = 16;
constexpr uint8_t kFieldStyle = ui::kStyleDisabled;  // how the line editor is asked to draw both fields
// The list: eight rows of four entries from row 2, entry k of a row at column 2 + 15k.
constexpr int kListRow = 2, kListRows = 8, kPerRow = 4, kListColumn = 2, kColumnStep = 15;
constexpr int kEntryCells = 12, kListWidth = 58;
constexpr int kVisible = kListRows * kPerRow;
constexpr int kScrollRow = 2, kScrollColumn = 60, kScrollLength = 9;
constexpr int kRuleRow = 10;
constexpr int kFieldRow = 11, kNameLabelColumn = 4, kNameColumn = 21, kNameLength = 13;
constexpr int kMaskLabelColumn = 37, kMaskColumn = 48, kMaskTextColumn = 50, kMaskTextLength = 3;
constexpr int kMaskShown = kScrollColumn - kMaskColumn;  // the cells the mask may take up to the window's edge
constexpr int kDriveIconRow = 12, kDriveLetterRow = 13, kMaxDriveButtons = 6;
constexpr int kButtonRow = 15, kOkColumn = 4, kCancelColumn = 15;
constexpr std::size_t kMaxPath = 80;

constexpr std::string_view kOkLabel = "  OK  ";
constexpr std::string_view kCancelLabel = "  Abbruch  ";

// Scan codes of the Alt keys the selector knows.
constexpr uint8_t kAltD = 32, kAltM = 50, kAltO = 24, kAltA = 30;

// A key as the selector acts on it: the character and its key code.
struct Key {
    uint8_t c = 0;
    uint8_t code = 0;
};

enum class Outcome { Open, Ok, Cancelled };

struct Selector {
    std::string directory, mask, name;
    FileList list;
    int current = 1;  // the highlighted entry
    int top = 1;      // the entry shown first: 1 plus a multiple of 4
    Outcome outcome = Outcome::Open;
    Key carried;  // a key handed back by the mask editor, acted on next
};

// ---- drawing --------------------------------------------------------------------------------

void DrawTitle(const Selector& s) {
    ui::DrawCellText(1, 1, std::string(kWindowWidth, ' '), kTitleColour, ui::kStylePlain);
    // mended: a directory as long as the title bar or longer is shown from
    // column 1 with its end, inside the window
    std::string_view shown = s.directory;
    if (shown.size() > kWindowWidth) shown.remove_prefix(shown.size() - kWindowWidth);
    const int column = std::max(1, (kWindowWidth - static_cast<int>(shown.size())) / 2);
    ui::DrawCellText(1, column, shown, kTitleColour, ui::kStylePlain);
}

bool Visible(const Selector& s, int k) { return k >= s.top && k < s.top + kVisible; }
int EntryRow(const Selector& s, int k) { return kListRow + (k - s.top) / kPerRow; }
int EntryColumn(const Selector& s, int k) { return kListColumn + kColumnStep * ((k - s.top) % kPerRow); }

// Inverting twice restores: the same call highlights and un-highlights.
void ToggleHighlight(const Selector& s, int k) {
    if (Visible(s, k)) ui::InvertCells(EntryRow(s, k), EntryColumn(s, k), 1, kEntryCells);
}

void DrawEntry(const Selector& s, int k) {
    const std::string name = FileListEntry(s.list, k).name;
    ui::DrawLabel(EntryRow(s, k), EntryColumn(s, k), std::string_view(name).substr(0, kEntryCells), kColour);
}

// The line at the top of the row below the list, across the window.
void DrawRule() {
    const ui::PixelRect r = ui::PlacedCellRect(kRuleRow, 1, 1, kWindowWidth);
    ui::HidePointer();
    platform::SetLineStyle(0, 0, 1);
    ui::UseLineColour(kRuleColour);
    platform::Line(r.x1, r.y1, r.x2, r.y1);
    ui::ShowPointer();
}

void DrawScrollBar(const Selector& s) {
    if (s.list.count == 0) {
        ui::DrawVerticalScrollBar(kScrollRow, kScrollColumn, kScrollLength, 0.0, 1.0);
        return;
    }
    const double count = s.list.count;
    ui::DrawVerticalScrollBar(kScrollRow, kScrollColumn, kScrollLength, s.current / count, kVisible / count);
}

void DrawList(const Selector& s) {
    ui::FillCells(ui::kFillSolid, kColour, kListRow, kListColumn, kListRows, kListWidth);
    DrawRule();
    for (int k = s.top; k < s.top + kVisible && k <= s.list.count; ++k) DrawEntry(s, k);
    DrawScrollBar(s);
}

void DrawNameField(const Selector& s) {
    ui::FillCells(ui::kFillSolid, kColour, kFieldRow, kNameColumn, 1, kNameLength);
    ui::DrawCellText(kFieldRow, kNameColumn, ui::PadText(s.name, kNameLength), kColour, kFieldStyle);
}

void DrawMask(const Selector& s) {
    ui::DrawCellText(kFieldRow, kMaskColumn, ui::PadText(s.mask, kMaskShown), kColour, kFieldStyle);
}

// The drives A:, B:, ... of the DriveTable up to the first one missing, at most six.
int DriveButtonCount() {
    int n = 0;
    while (n < kMaxDriveButtons && ui::Machine.DriveTable[n + 1] != 0) ++n;
    return n;
}

void DrawDriveButtons() {
    for (int i = 1; i <= DriveButtonCount(); ++i) {
        const ui::IconProgram icon = ui::Machine.DriveTable[i] == 1 ? ui::DisketteIconProgram()
                                                                    : ui::HardDiskIconProgram();
        ui::DrawIcon(kDriveIconRow, 9 * i - 6, 1, 7, icon);
        ui::DrawLabel(kDriveLetterRow, 9 * i - 3, std::string(1, static_cast<char>(64 + i)), kColour);
    }
}

void DrawControls(const Selector& s) {
    ui::DrawLabel(kFieldRow, kNameLabelColumn, "Dateiname     :", kColour);
    DrawNameField(s);
    ui::DrawLabel(kFieldRow, kMaskLabelColumn, "Maske   :", kColour);
    DrawDriveButtons();
    ui::DrawCellText(kButtonRow, kOkColumn, kOkLabel, kColour, ui::kStyleDefault);
    ui::DrawCellText(kButtonRow, kCancelColumn, kCancelLabel, kColour, ui::kStyleButton);
    DrawMask(s);
}

// ---- the list ---------------------------------------------------------------------------------

// Highlights entry k and shows its name in the name field; a directory
// leaves the name as it stands.
void SelectEntry(Selector& s, int k) {
    ToggleHighlight(s, k);
    const FileEntry entry = FileListEntry(s.list, k);
    if (!IsDirectoryEntry(entry)) s.name = entry.name;
    DrawNameField(s);
}

// After a directory, drive or mask change.
void ReadAgain(Selector& s) {
    ReadFileList(s.list, s.directory, s.mask);
    s.current = 1;
    s.top = 1;
    DrawTitle(s);
    DrawList(s);
    SelectEntry(s, 1);
}

// The highlight moves by step; scroll (a row of four) moves the list first.
void MoveHighlight(Selector& s, int step, int scroll) {
    ToggleHighlight(s, s.current);
    if (scroll != 0) {
        s.top += scroll;
        // kept: the list, and with it the scroll bar, is drawn before current moves on
        DrawList(s);
    }
    s.current += step;
    SelectEntry(s, s.current);
}

// The wheel scrolls the list by a row of four a notch; the highlight keeps
// its place in the window while an entry is there.
void ScrollByWheel(Selector& s) {
    for (int n = ui::InputState.wheelRows; n > 0; --n)
        if (s.top + kVisible <= s.list.count) MoveHighlight(s, std::min(kPerRow, s.list.count - s.current), kPerRow);
    for (int n = ui::InputState.wheelRows; n < 0; ++n)
        if (s.top > 1) MoveHighlight(s, -kPerRow, -kPerRow);
}

// "..\" leads to the text up to and with the backslash before the last one.
std::string ParentDirectory(const std::string& directory) {
    if (directory.size() < 2) return directory;
    const std::size_t at = directory.find_last_of('\\', directory.size() - 2);
    return at == std::string::npos ? directory : directory.substr(0, at + 1);
}

// Enter: a directory is opened, a file (or the empty entry) chosen.
void EnterCurrent(Selector& s) {
    const FileEntry entry = FileListEntry(s.list, s.current);
    if (!IsDirectoryEntry(entry)) {
        s.name = entry.name;
        s.outcome = Outcome::Ok;
        return;
    }
    std::string next = entry.name == "..\\" ? ParentDirectory(s.directory) : s.directory + entry.name;
    // mended: a directory path beyond the 80 characters DOS holds is not entered (it would be cut)
    if (next.size() > kMaxPath) return;
    s.directory = std::move(next);
    ReadAgain(s);
}

void Navigate(Selector& s, Key key) {
    const int count = s.list.count;
    switch (key.code) {
    case ui::kKeyLeft:
        if (s.current >= 2) MoveHighlight(s, -1, s.current == s.top ? -kPerRow : 0);
        break;
    case ui::kKeyRight:
        if (s.current < count) MoveHighlight(s, 1, s.current == s.top + kVisible - 1 ? kPerRow : 0);
        break;
    case ui::kKeyUp:
        if (s.current >= kPerRow + 1) MoveHighlight(s, -kPerRow, s.current < s.top + kPerRow ? -kPerRow : 0);
        break;
    case ui::kKeyDown:
        if (s.current + kPerRow <= count)
            MoveHighlight(s, kPerRow, s.current > s.top + kVisible - kPerRow - 1 ? kPerRow : 0);
        break;
    case ui::kKeyEnter: EnterCurrent(s); break;
    case ui::kKeyEsc: s.outcome = Outcome::Cancelled; break;
    default: break;
    }
}

// ---- the mouse ----------------------------------------------------------------------------------

int PointerRow() { return ui::InputState.mouseRow - ui::CurrentWindow.top + 1; }
int PointerColumn() { return ui::InputState.mouseColumn - ui::CurrentWindow.left + 1; }

// A click on an entry selects it; a directory, or the entry that was
// highlighted already, is entered at once.
Key ClickList(Selector& s, Key key) {
    ToggleHighlight(s, s.current);
    int m = (PointerRow() - kListRow) * kPerRow + (PointerColumn() - 1) / kColumnStep + s.top;
    m = std::min(m, std::max(s.list.count, 1));
    SelectEntry(s, m);
    ui::WaitForRelease();
    if (IsDirectoryEntry(FileListEntry(s.list, m)) || m == s.current) key = Key{13, ui::kKeyEnter};
    s.current = m;
    return key;
}

// Beyond the original: a drive button answers over its whole face, the
// icon (window columns 9d - 6 to 9d) and the letter under it; 0 for none.
int DriveFaceUnderPointer() {
    if (!ui::MouseInWindow(kDriveIconRow, 3, kDriveLetterRow - kDriveIconRow, 9 * kMaxDriveButtons - 3)) return 0;
    const int column = PointerColumn(), d = (column + 6) / 9;
    return d >= 1 && d <= DriveButtonCount() && column <= 9 * d ? d : 0;
}

// A drive that answers a search (or has no files at all) becomes the
// directory; an unready or missing one is ignored.
void ClickDrive(Selector& s, int d) {
    if (d < 1 || d > DriveButtonCount()) return;
    const std::string root{static_cast<char>('A' + d - 1), ':', '\\'};
    platform::SearchRec rec;
    const int result = platform::FindFirst(root + "*.*", platform::kAttrAnyFile, rec);
    platform::FindClose(rec);
    if (result != platform::kDosOk && result != platform::kDosNoMoreFiles) return;
    s.directory = root;
    ReadAgain(s);
}

// What a click does, as the key it stands for. Every click is one step:
// the selector waits for the release (a held button would repeat it at
// the speed of the loop).
Key Click(Selector& s, Key key) {
    auto in = [](int row, int column, int height, int width) { return ui::MouseInWindow(row, column, height, width); };
    if (in(kListRow, kListColumn, kListRows - 1, kListWidth - 2)) return ClickList(s, key);
    Key clicked{};
    if (in(kFieldRow, 6, 0, 27)) {
        clicked = Key{kAltD, ui::kKeyOtherExtended};
    } else if (in(kFieldRow, kMaskLabelColumn, 0, 15)) {
        clicked = Key{kAltM, ui::kKeyOtherExtended};
    } else if (in(kButtonRow, kOkColumn, 0, 6)) {
        return Key{kAltO, ui::kKeyOtherExtended};  // the pressed button waits for the release
    } else if (in(kButtonRow, kCancelColumn, 0, 11)) {
        return Key{kAltA, ui::kKeyOtherExtended};
    } else if (in(kScrollRow, kScrollColumn, 1, 1)) {
        clicked = Key{0, ui::kKeyUp};
    } else if (in(kScrollRow + kScrollLength - 2, kScrollColumn, 1, 1)) {
        clicked = Key{0, ui::kKeyDown};
    } else if (const int face = DriveFaceUnderPointer(); face != 0) {
        ClickDrive(s, face);
    } else if (in(kDriveLetterRow, 3, 0, 60)) {
        // kept: on the row of the letters the columns between two buttons count too
        ClickDrive(s, (PointerColumn() + 5) / 9);
    } else {
        clicked = key;
    }
    ui::WaitForRelease();
    return clicked;
}

// ---- the name and the mask ----------------------------------------------------------------------

uint8_t UpperLetter(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// The Alt key that ended a line editor: taken out of the pending keys.
Key TakeHandedBackKey() {
    Key key{};
    if (ui::InputState.keyCode != ui::kKeyOtherExtended) return key;
    if (!ui::InputState.pendingKeys.empty())
        key = Key{static_cast<uint8_t>(ui::InputState.pendingKeys[0]), ui::kKeyOtherExtended};
    ui::InputState.pendingKeys.clear();
    return key;
}

// Typing a character or Alt+D edits the name: in upper case, the first key
// replacing the old name; a name without a point gets the mask's extension.
// Returns the Alt key that ended the editor, or no key.
Key EditName(Selector& s, Key key) {
    ui::InputState.upperCase = true;
    ui::ClearOnFirstKey = true;
    if (key.code == 0) ui::PushBackKey(UpperLetter(key.c));
    ui::LineEdit(kFieldRow, kNameColumn, 1, kNameLength, s.name, "", kFieldStyle);
    if (s.name.find('.') == std::string::npos && s.mask != "*.*") {
        const std::size_t point = s.mask.find('.');
        if (point != std::string::npos) s.name += s.mask.substr(point, 4);
    }
    DrawNameField(s);
    const Key next = TakeHandedBackKey();
    if (next.code == 0) ui::InputState.keyCode = 0;
    return next;
}

// Alt+M: the extension of the mask is edited and the list read again.
// Returns the Alt key that ended the editor, or no key.
Key EditMask(Selector& s) {
    ui::InputState.pendingKeys.clear();
    std::string text = s.mask.size() > 2 ? s.mask.substr(2, kMaskTextLength) : std::string();
    ui::LineEdit(kFieldRow, kMaskTextColumn, 1, kMaskTextLength, text, "", kFieldStyle);
    s.mask = s.mask.substr(0, 2) + text;
    // mended: an Alt key that ends the mask editor is acted on as that key,
    // not left among the pending keys to become the first letter of a name
    const Key next = TakeHandedBackKey();
    DrawMask(s);
    ReadAgain(s);
    return next;
}

void AltKey(Selector& s, Key key) {
    switch (key.c) {
    case kAltM: s.carried = EditMask(s); break;
    case kAltO:
        ui::ShowButtonPressed(kButtonRow, kOkColumn, kOkLabel);
        s.outcome = Outcome::Ok;
        break;
    case kAltA:
        ui::ShowButtonPressed(kButtonRow, kCancelColumn, kCancelLabel);
        s.outcome = Outcome::Cancelled;
        break;
    default: break;
    }
    ui::InputState.upperCase = false;
    ui::ClearOnFirstKey = false;
}

// ---- the loop -----------------------------------------------------------------------------------

Key NextKey(Selector& s) {
    if (s.carried.code != 0) {
        const Key key = s.carried;
        s.carried = Key{};
        ui::InputState.buttons = 0;
        return key;
    }
    Key key;
    key.c = ui::ReadInput(ui::kReadAny, false);
    key.code = ui::InputState.keyCode;
    return key;
}

void Step(Selector& s) {
    Key key = NextKey(s);
    if (ui::InputState.buttons == 1) key = Click(s, key);
    if (ui::InputState.wheelRows != 0) ScrollByWheel(s);
    Navigate(s, key);
    if (s.outcome != Outcome::Open) return;
    if ((key.code == 0 && key.c != 0) || (key.code == ui::kKeyOtherExtended && key.c == kAltD)) key = EditName(s, key);
    if (key.code == ui::kKeyOtherExtended) AltKey(s, key);
}

void Open(Selector& s) {
    ui::OpenWindow(0, 0, kWindowHeight, kWindowWidth, kColour, false, false, true, false, false);
    ui::DrawVerticalScrollBar(kScrollRow, kScrollColumn, kScrollLength, 0.0, 0.0);
    ReadFileList(s.list, s.directory, s.mask);
    s.current = 1;
    s.top = 1;
    DrawTitle(s);
    DrawList(s);
    SelectEntry(s, s.current);
    DrawControls(s);
}

// A typed name that holds a path is resolved against the directory; one
// that leaves its drive (or is no DOS path) stays as typed and names no file.
void ResolveTypedPath(std::string& directory, std::string& name) {
    if (name.find_first_of("\\:") == std::string::npos) return;
    std::string full = directory + name;
    if (name.size() >= 2 && name[1] == ':')
        full = name;
    else if (name[0] == '\\')
        full = directory.substr(0, 2) + name;
    std::string canonical;
    if (!platform::CanonicalDosPath(full, canonical)) return;
    const std::size_t slash = canonical.find_last_of('\\');
    directory = canonical.substr(0, slash + 1);
    name = canonical.substr(slash + 1);
}

}  // namespace

bool SelectFile(std::string& directory, std::string& mask, std::string& name) {
    const ui::HelpPlace previousPlace = ui::SelectHelpPlace(ui::HelpPlace::FileSelector);
    Selector s;
    s.directory = directory;
    s.mask = mask;
    s.name = name;
    Open(s);
    while (s.outcome == Outcome::Open) Step(s);
    ReleaseFileList(s.list);
    ui::CloseWindow();
    ui::InputState.upperCase = false;
    ui::ClearOnFirstKey = false;
    ui::RestoreHelpPlace(previousPlace);
    const bool ok = s.outcome == Outcome::Ok;
    ui::InputState.keyCode = ok ? ui::kKeyEnter : ui::kKeyEsc;
    directory = s.directory;
    mask = s.mask;
    name = s.name;
    if (ok) ResolveTypedPath(directory, name);
    return ok;
}

bool FileExists(const std::string& path) {
    // mended: a name with wildcards is no file, though a search for it finds one
    if (path.find_first_of("*?") != std::string::npos) return false;
    platform::SearchRec rec;
    const bool found = platform::FindFirst(path, platform::kAttrAnyFile, rec) == platform::kDosOk;
    platform::FindClose(rec);
    return found;
}

}  // namespace dialogs
