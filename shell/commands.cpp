// The command table: one row per command with its operation and enable rule, and the menu entries and keys bound to it.
#include "shell/commands.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "edit/attributes.h"
#include "edit/pixel_image.h"
#include "edit/point_edit.h"
#include "edit/selection.h"
#include "edit/symbols.h"
#include "edit/text_commands.h"
#include "edit/transform.h"
#include "files/file_commands.h"
#include "files/symbol_file.h"
#include "files/undo.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs.h"
#include "shell/help.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/preferences.h"
#include "shell/session_files.h"
#include "shell/state.h"
#include "shell/tool_cursors.h"
#include "ui/boxes.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace shell {
namespace {

// ---- operations that need a few words around the call --------------------------------------

// Adapts an operation without arguments to a row.
template <auto Operation>
void Plain(int) {
    static_cast<void>(Operation());
}

// "Symboldatei öffnen": the file is chosen in the selector.
// The frame of a pixel image is dragged with the symbol tool's cursor.
void ImportPixelImageCommand(int) { edit::ImportPixelImage(CursorForTool(document::kToolSymbol)); }

void OpenSymbolFileCommand(int) { static_cast<void>(files::OpenSymbolFile(true)); }

// ^Q: the unsaved-changes question, then whether to end at all.
void Quit(int) {
    if (files::AskUnsavedChanges() && ui::QuitQuestion()) State.quitFlag = true;
}

// "Zeichnen": the tool submenu at row 2, one column right of the "Element" title.
void RunToolMenu(int) {
    const int count = BuildToolMenu(document::Tool);
    // the symbol tool's frame is dragged with the mouse
    if (!ui::InputState.mouseInUse) ui::DisableMenuEntry(document::kToolSymbol);
    int pick = 0;
    ui::ShowPullDown(2, ui::MenuTitleTable[kMenuElement].column + 1, count, pick);
    // mended: leaving the point tool here ends point-edit mode as the tool box does
    if (document::Tool == document::kToolPoints && pick != 0) edit::EndPointEditing();
    if (pick >= document::kToolArc && pick <= document::kToolRoundedRectangle)
        document::Tool = static_cast<uint8_t>(pick);
    if (pick == 12) document::Tool = document::kToolPointer;
    SetToolCursor();
}

// A help submenu, centred; the topic picked opens in the help viewer.
void RunHelpMenu(int submenu) {
    const int count = BuildHelpMenu(submenu + 1);
    int pick = 0;
    ui::ShowPullDown(0, 0, count, pick);
    if (pick >= 1) ShowHelpTopic(HelpTopicOf(submenu + 1, pick));
}

void Nudge(int direction) {
    constexpr auto kSteps = std::to_array<std::array<int32_t, 2>>({{-1, 0}, {1, 0}, {0, -1}, {0, 1}});
    static_assert(kSteps.size() == 4);
    const auto& step = kSteps[static_cast<std::size_t>(direction & 3)];
    edit::NudgeSelected(step[0], step[1]);
}

template <uint8_t Mode>
void Transform(int) {
    edit::TransformSelected(Mode);
}

template <uint8_t Mode>
void Align(int) {
    edit::AlignSelected(Mode);
}

// "Wählen" and ^W: the pattern chosen goes to the selected elements, by
// the same variable as the pattern box's.
void ChoosePatternCommand(int) {
    if (ChoosePattern(PatternEditor.ChosenPattern)) edit::ApplyPattern(PatternEditor.ChosenPattern);
}

// "Seitenformat": redrawn whether confirmed or not.
void PageSize(int) {
    screen::PageSizeDialog();
    screen::RedrawWholeWindow();
}

void ToggleDimensions(int) { document::Display.dimensions = !document::Display.dimensions; }

void ToggleGrid(int) {
    document::Display.grid = !document::Display.grid;
    screen::RedrawWholeWindow();
}

// ---- "Zeichen" and "Stil": the selected texts, or the TextSettings without a selection ------

void PlainText(int) { edit::FontMenuPick(edit::kPlainEntry); }

void ToggleTextStyle(int bit) { edit::FontMenuPick(edit::kPlainEntry + 1 + bit); }

void ChooseFont(int place) { edit::FontMenuPick(edit::kFirstFontEntry + place); }

void TextSize(int entry) {
    const int points = TextSizeOfEntry(entry + 1);
    if (points != 0) edit::SizeMenuPick(static_cast<uint8_t>(points));
}

void LineStyle(int style) { edit::ChooseLineStyle(static_cast<uint8_t>(style)); }

void LineWidth(int width) { edit::ChooseLineWidth(static_cast<uint8_t>(width)); }

// ---- the table ------------------------------------------------------------------------------

using Operation = void (*)(int argument);

struct CommandRow {
    CommandId id;
    Operation run;        // nullptr: not built yet (shown, does nothing)
    EnableRule enable;    // when its menu entries are enabled
    bool restoresCursor;  // it opens a window: a key shows the tool cursor again afterwards
};

using enum CommandId;
using enum EnableRule;
constexpr Operation kNotBuilt = nullptr;

// Order: the order of CommandId.
constexpr auto kCommands = std::to_array<CommandRow>({
    {kNewDrawing, Plain<files::NewDrawingCommand>, kAlways, true},
    {kOpenDrawing, Plain<files::OpenDrawing>, kAlways, true},
    {kOverlayDrawing, Plain<files::OverlayDrawing>, kAlways, false},
    {kOpenSymbolFile, OpenSymbolFileCommand, kAlways, true},
    {kImportPixelImage, ImportPixelImageCommand, kAlways, true},
    {kSaveAs, Plain<files::SaveAs>, kAlways, true},
    {kSave, Plain<files::SaveCommand>, kDrawingNamed, false},
    {kPrintHandOff, Plain<PrintHandOff>, kAlways, false},
    {kEndSession, Plain<EndSession>, kAlways, false},
    {kQuit, Quit, kAlways, false},
    {kToolMenu, RunToolMenu, kToolBoxHidden, false},
    {kDeleteSelected, Plain<edit::DeleteSelected>, kSelection, false},
    {kSaveSelectionAsSymbol, Plain<edit::SaveSelectionAsSymbol>, kSymbolFileAndSelection, true},
    {kCopySelected, Plain<edit::CopySelected>, kSelection, false},
    {kSelectAll, Plain<edit::SelectAll>, kAlways, false},
    {kDeselectAll, Plain<edit::DeselectAll>, kAlways, false},
    {kRotate, Transform<edit::kTransformRotate>, kSelection, false},
    {kMirrorHorizontal, Transform<edit::kTransformMirrorHorizontal>, kSelection, false},
    {kMirrorVertical, Transform<edit::kTransformMirrorVertical>, kSelection, false},
    {kLayerDialog, Plain<screen::LayerDialog>, kAlways, false},
    {kBringToFront, Plain<edit::BringToFront>, kSelection, false},
    {kSendToBack, Plain<edit::SendToBack>, kSelection, false},
    {kGroupSelected, Plain<edit::GroupSelected>, kSelection, false},
    {kDissolveGroup, Plain<edit::DissolveGroup>, kSelection, false},
    {kAlignLeft, Align<edit::kArrangeLeft>, kSelection, false},
    {kAlignRight, Align<edit::kArrangeRight>, kSelection, false},
    {kAlignCentre, Align<edit::kArrangeCentre>, kSelection, false},
    {kAlignTop, Align<edit::kArrangeTop>, kSelection, false},
    {kAlignMiddle, Align<edit::kArrangeMiddle>, kSelection, false},
    {kAlignBottom, Align<edit::kArrangeBottom>, kSelection, false},
    {kCentreBoth, Plain<edit::CentreSelectedBoth>, kSelection, false},
    {kPageCentre, Align<edit::kArrangePageCentre>, kSelection, false},
    {kNudge, Nudge, kSelection, false},
    {kPlainText, PlainText, kAlways, false},
    {kToggleTextStyle, ToggleTextStyle, kAlways, false},
    {kChooseFont, ChooseFont, kAlways, false},
    {kTextSize, TextSize, kAlways, false},
    {kAskTextSize, Plain<edit::AskTextSize>, kAlways, true},
    {kChoosePattern, ChoosePatternCommand, kAlways, true},
    {kEditPattern, Plain<EditPattern>, kEditablePattern, false},
    {kLoadPatternFile, Plain<LoadPatternFile>, kAlways, false},
    {kSavePatternFileAs, Plain<SavePatternFileAs>, kAlways, false},
    {kSavePatternFile, Plain<SavePatternFile>, kAlways, false},
    {kShadow, Plain<edit::ToggleShadow>, kAlways, false},
    {kFillColour, Plain<edit::ChooseFillColour>, kAlways, true},
    {kLineStyle, LineStyle, kAlways, false},
    {kLineColour, Plain<edit::ChooseLineColour>, kAlways, true},
    {kLineWidth, LineWidth, kAlways, false},
    {kDisplayDialog, Plain<screen::DisplayDialog>, kAlways, false},
    {kSurfaceDialog, Plain<screen::SurfaceDialog>, kAlways, false},
    {kGridDialog, Plain<screen::GridDialog>, kAlways, false},
    {kPageSizeDialog, PageSize, kAlways, false},
    {kZoomDialog, Plain<screen::ZoomDialog>, kAlways, false},
    {kWritePreferences, Plain<WritePreferences>, kAlways, false},
    {kToggleDimensions, ToggleDimensions, kAlways, false},
    {kToggleGrid, ToggleGrid, kAlways, false},
    {kInformation, Plain<ShowInformationBox>, kAlways, false},
    {kHelpMenu, RunHelpMenu, kAlways, false},
    {kUndo, Plain<files::Undo>, kAlways, false},
    {kRedo, Plain<files::Redo>, kAlways, false},
});
static_assert(kCommands.size() == static_cast<std::size_t>(kCount));

constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
    return true;
}
static_assert(RowsInIdOrder(), "kCommands must list the commands in the order of CommandId");

// A run of entries of one menu bound to one command; the argument is the
// entry's place in the run, from 0.
struct MenuBinding {
    int title;
    int firstEntry;
    int lastEntry;
    CommandId command;
};
constexpr auto kMenuBindings = std::to_array<MenuBinding>({
    {kMenuFile, 1, 1, kNewDrawing},                    // "Neu anlegen     ^N"
    {kMenuFile, 2, 2, kOpenDrawing},                   // "Öffnen          ^O"
    {kMenuFile, 3, 3, kOverlayDrawing},                // "Überlagern"
    {kMenuFile, 4, 4, kOpenSymbolFile},                // "Symboldatei öffnen"
    {kMenuFile, 5, 5, kImportPixelImage},              // "Pixelgrafik einbinden"
    {kMenuFile, 7, 7, kSaveAs},                        // "Sichern als     ^A"
    {kMenuFile, 8, 8, kSave},                          // "Sichern         ^S"
    {kMenuFile, 10, 10, kPrintHandOff},                // "Bild(er) drucken"
    {kMenuFile, 11, 11, kEndSession},                  // "Sitzung beenden ^Q"
    {kMenuElement, 1, 1, kToolMenu},                   // "Zeichnen"
    {kMenuElement, 2, 2, kDeleteSelected},             // "Löschen        DEL"
    {kMenuElement, 3, 3, kSaveSelectionAsSymbol},      // "sichern als Symbol"
    {kMenuElement, 5, 5, kCopySelected},               // "Kopieren       INS"
    {kMenuElement, 6, 6, kSelectAll},                  // "Alle wählen     ^X"
    {kMenuElement, 7, 7, kDeselectAll},                // "Alle loslassen"
    {kMenuElement, 9, 9, kRotate},                     // "Rotieren"
    {kMenuElement, 10, 10, kMirrorHorizontal},         // "Horizontal klappen"
    {kMenuElement, 11, 11, kMirrorVertical},           // "Vertikal klappen"
    {kMenuArrange, 1, 1, kLayerDialog},                // "Ebenen setzen"
    {kMenuArrange, 2, 2, kBringToFront},               // "Vordergrund       ^V"
    {kMenuArrange, 3, 3, kSendToBack},                 // "Hintergrund       ^H"
    {kMenuArrange, 5, 5, kGroupSelected},              // "Zusammenfassen"
    {kMenuArrange, 6, 6, kDissolveGroup},              // "Auflösen"
    {kMenuArrange, 8, 8, kAlignLeft},                  // "Linksbündig       ^L"
    {kMenuArrange, 9, 9, kAlignRight},                 // "Rechtsbündig      ^R"
    {kMenuArrange, 10, 10, kAlignCentre},              // "Zentriert         ^Z"
    {kMenuArrange, 12, 12, kAlignTop},                 // "Oben              ^T"
    {kMenuArrange, 13, 13, kAlignMiddle},              // "Mitte             ^M"
    {kMenuArrange, 14, 14, kAlignBottom},              // "Unten             ^U"
    {kMenuArrange, 16, 16, kCentreBoth},               // "Zentriert + Mitte ^Y"
    {kMenuArrange, 17, 17, kPageCentre},               // "Seitenmitte  ^P"
    {kMenuFont, 1, 1, kPlainText},                     // "( ) Normal"
    {kMenuFont, 2, 4, kToggleTextStyle},               // "( ) Fett", "( ) Kursiv", "( ) Unterstrichen"
    {kMenuFont, 6, ui::kMaxMenuEntries, kChooseFont},  // one entry per loaded font
    {kMenuSize, 1, 10, kTextSize},                     // "( )  7 Punkt" .. "( ) 72 Punkt"
    {kMenuSize, 12, 12, kAskTextSize},                 // "Variabel (...)"
    {kMenuPattern, 1, 1, kChoosePattern},              // "Wählen        ^W"
    {kMenuPattern, 3, 3, kEditPattern},                // "Muster ändern"
    {kMenuPattern, 5, 5, kLoadPatternFile},            // "Muster laden"
    {kMenuPattern, 6, 6, kSavePatternFileAs},          // "Muster sichern als"
    {kMenuPattern, 7, 7, kSavePatternFile},            // "Muster sichern"
    {kMenuPattern, 9, 9, kShadow},                     // "Schatten"
    {kMenuPattern, 10, 10, kFillColour},               // "Musterfarbe"
    {kMenuLines, 1, 4, kLineStyle},                    // "( ) Durchgezogen" .. "( ) Gestrichelt"
    {kMenuLines, 6, 6, kLineColour},                   // "Linienfarbe"
    {kMenuLines, 8, 15, kLineWidth},                   // "( ) Haarlinie" .. "( ) 2,8 mm"
    {kMenuOptions, 1, 1, kDisplayDialog},              // "Parameter einstellen..."
    {kMenuOptions, 3, 3, kSurfaceDialog},              // "Oberfläche"
    {kMenuOptions, 4, 4, kGridDialog},                 // "Rastereinteilung  ^G"
    {kMenuOptions, 5, 5, kPageSizeDialog},             // "Seitenformat"
    {kMenuOptions, 6, 6, kZoomDialog},                 // "Abbildung         ^B"
    {kMenuOptions, 7, 7, kWritePreferences},           // "Präferenzen sichern"
    {kMenuMeroda, 1, 1, kInformation},                 // "Information"
    {kMenuMeroda, 4, 8, kHelpMenu},                    // "- Oberfläche" .. "- Bearbeiten"
    // "Hilfe zu..." (MERODA 3) is a heading and has no command.
});
static_assert(kMenuBindings.size() == 54);

struct ControlKey {
    uint8_t code;  // 1..26: ^A .. ^Z; Enter is 13 (^M), Backspace 8 (^H)
    CommandId command;
};
// Codes 3, 5, 9, 10 and 11 have no command.
constexpr auto kControlKeys = std::to_array<ControlKey>({
    {1, kSaveAs},            // ^A
    {2, kZoomDialog},        // ^B
    {4, kToggleDimensions},  // ^D
    {6, kToggleGrid},        // ^F
    {7, kGridDialog},        // ^G
    {8, kSendToBack},        // ^H
    {12, kAlignLeft},        // ^L
    {13, kAlignMiddle},      // ^M
    {14, kNewDrawing},       // ^N
    {15, kOpenDrawing},      // ^O
    {16, kPageCentre},       // ^P
    {17, kQuit},             // ^Q
    {18, kAlignRight},       // ^R
    {19, kSave},             // ^S
    {20, kAlignTop},         // ^T
    {21, kAlignBottom},      // ^U
    {22, kBringToFront},     // ^V
    {23, kChoosePattern},    // ^W
    {24, kSelectAll},        // ^X
    {25, kCentreBoth},       // ^Y
    {26, kAlignCentre},      // ^Z
});
static_assert(kControlKeys.size() == 21);

struct SpecialKey {
    uint8_t keyCode;  // ui/input.h
    CommandId command;
    int argument;
};
constexpr auto kSpecialKeys = std::to_array<SpecialKey>({
    {ui::kKeyDel, kDeleteSelected, 0},
    {ui::kKeyIns, kCopySelected, 0},
    {ui::kKeyLeft, kNudge, 0},
    {ui::kKeyRight, kNudge, 1},
    {ui::kKeyUp, kNudge, 2},
    {ui::kKeyDown, kNudge, 3},
    {ui::kKeyAltBackspace, kUndo, 0},
    {ui::kKeyShiftAltBackspace, kRedo, 0},
});
static_assert(kSpecialKeys.size() == 8);

const CommandRow& Row(CommandId command) { return kCommands[static_cast<std::size_t>(command)]; }

// The binding of entry in title's menu, or nullptr.
const MenuBinding* BindingOf(int title, int entry) {
    for (const MenuBinding& binding : kMenuBindings)
        if (binding.title == title && entry >= binding.firstEntry && entry <= binding.lastEntry) return &binding;
    return nullptr;
}

// Beyond the original: what waits for a press of the mouse (the frame of a
// pixel image dragged, the pattern and colour choosers, the pattern editor's
// bits) is off without one, instead of waiting for a press that cannot come.
constexpr auto kPointerCommands = std::to_array<CommandId>({
    kImportPixelImage,
    kChoosePattern,
    kEditPattern,
    kFillColour,
    kLineColour,
});
static_assert(kPointerCommands.size() == 5);

bool NeedsPointer(CommandId command) {
    return std::find(kPointerCommands.begin(), kPointerCommands.end(), command) != kPointerCommands.end();
}

void Run(CommandId command, int argument, bool fromKey) {
    const CommandRow& row = Row(command);
    if (row.run == kNotBuilt) return;
    // ^W without a mouse: the chooser would wait for a press that cannot come
    if (fromKey && !ui::InputState.mouseInUse && NeedsPointer(command)) return;
    row.run(argument);
    if (fromKey && row.restoresCursor) {
        ForgetDrawingAreaCursor();  // the window had the arrow
        SetToolCursor();
    }
}

}  // namespace

bool CommandBuilt(CommandId command) { return command < kCount && Row(command).run != kNotBuilt; }

bool CommandEnabled(CommandId command, const MenuSettings& s) {
    if (command >= kCount) return false;
    if (!s.mouse && NeedsPointer(command)) return false;
    switch (Row(command).enable) {
    case kAlways: return true;
    case kSelection: return s.selection;
    case kToolBoxHidden: return !s.toolBoxShown;
    case kSymbolFileAndSelection: return s.symbolFileOpen && s.selection;
    case kDrawingNamed: return !s.drawingUnnamed;
    case kEditablePattern: return s.fillPattern >= 3;
    }
    return false;
}

void DisableMenuEntries(int title, int count, const MenuSettings& settings) {
    for (int entry = 1; entry <= count; ++entry)
        if (const MenuBinding* binding = BindingOf(title, entry);
            binding && !CommandEnabled(binding->command, settings))
            ui::DisableMenuEntry(entry);
}

CommandId MenuEntryCommand(int title, int entry) {
    const MenuBinding* binding = BindingOf(title, entry);
    return binding ? binding->command : kCount;
}

CommandId ControlKeyCommand(uint8_t code) {
    for (const ControlKey& key : kControlKeys)
        if (key.code == code) return key.command;
    return kCount;
}

CommandId SpecialKeyCommand(uint8_t keyCode) {
    for (const SpecialKey& key : kSpecialKeys)
        if (key.keyCode == keyCode) return key.command;
    return kCount;
}

void RunMenuEntry(int title, int entry) {
    if (const MenuBinding* binding = BindingOf(title, entry)) Run(binding->command, entry - binding->firstEntry, false);
}

void RunControlKey(uint8_t code) {
    if (const CommandId command = ControlKeyCommand(code); command != kCount) Run(command, 0, true);
}

void RunSpecialKey(uint8_t keyCode) {
    for (const SpecialKey& key : kSpecialKeys)
        if (key.keyCode == keyCode) Run(key.command, key.argument, true);
}

}  // namespace shell
