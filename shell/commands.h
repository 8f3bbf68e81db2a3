// The one table of commands: every menu entry and every control or special key reaches its command through it.
#pragma once

#include <cstdint>

#include "shell/menus.h"

namespace shell {

// How to wire a command
// ---------------------
// - Give it an id below (anywhere before kCount) and a row in kCommands in
//   shell/commands.cpp, in the same order as the ids (a compile-time check
//   says so). The row holds the operation, its enable rule and the cursor
//   flag.
// - Point its menu entries (kMenuBindings) and its keys (kControlKeys,
//   kSpecialKeys) at the id; an entry and a key that do the same thing
//   share the row.
// A row whose operation is nullptr is a command not built yet: its entries
// are shown and their picks do nothing, its keys do nothing.
enum class CommandId : uint8_t {
    // "Datei"
    kNewDrawing,
    kOpenDrawing,
    kOverlayDrawing,
    kOpenSymbolFile,
    kImportPixelImage,
    kSaveAs,
    kSave,
    kPrintHandOff,
    kEndSession,
    kQuit,  // ^Q: with the two questions
    // "Element"
    kToolMenu,
    kDeleteSelected,
    kSaveSelectionAsSymbol,
    kCopySelected,
    kSelectAll,
    kDeselectAll,
    kRotate,
    kMirrorHorizontal,
    kMirrorVertical,
    // "Lage" and the cursor keys
    kLayerDialog,
    kBringToFront,
    kSendToBack,
    kGroupSelected,
    kDissolveGroup,
    kAlignLeft,
    kAlignRight,
    kAlignCentre,
    kAlignTop,
    kAlignMiddle,
    kAlignBottom,
    kCentreBoth,
    kPageCentre,
    kNudge,  // argument: 0 left, 1 right, 2 up, 3 down
    // "Zeichen" and "Stil"
    kPlainText,
    kToggleTextStyle,  // argument: 0 bold, 1 italic, 2 underlined
    kChooseFont,       // argument: the font's place in the font table, from 0
    kTextSize,         // argument: the size entry, from 0
    kAskTextSize,
    // "Muster"
    kChoosePattern,
    kEditPattern,
    kLoadPatternFile,
    kSavePatternFileAs,
    kSavePatternFile,
    kShadow,
    kFillColour,
    // "Linien"
    kLineStyle,  // argument: the style 0..3
    kLineColour,
    kLineWidth,  // argument: the width 0..7
    // "Optionen" and the display keys
    kDisplayDialog,
    kSurfaceDialog,
    kGridDialog,
    kPageSizeDialog,
    kZoomDialog,
    kWritePreferences,
    kToggleDimensions,
    kToggleGrid,
    // "MERODA"
    kInformation,
    kHelpMenu,  // argument: the help submenu, from 0
    // beyond the menus: keys only
    kUndo,  // Alt+Backspace
    kRedo,  // Shift+Alt+Backspace
    kCount,
};

// When a command's menu entries are enabled. Keys run their command
// whatever the rule says: the operations check what they need themselves.
enum class EnableRule : uint8_t {
    kAlways,
    kSelection,               // SelectionFlag
    kToolBoxHidden,           // "Werkzeug" is off
    kSymbolFileAndSelection,  // a symbol file is open and SelectionFlag
    kDrawingNamed,            // the drawing file name has no "NONAME"
    kEditablePattern,         // the current fill pattern is 3 or more
};

// True when the command's operation is in the program.
bool CommandBuilt(CommandId command);
// The command's enable rule applied to these settings.
bool CommandEnabled(CommandId command, const MenuSettings& settings);
// Disables the entries 1..count of title's menu whose command's rule fails
// for these settings (BuildMenu calls it once the texts and marks are set).
void DisableMenuEntries(int title, int count, const MenuSettings& settings);

// The command of entry in title's menu; kCount for separators, headings and
// entries outside the menu.
CommandId MenuEntryCommand(int title, int entry);

// The command of control key code 1..26, of a special key; kCount for none.
CommandId ControlKeyCommand(uint8_t code);
CommandId SpecialKeyCommand(uint8_t keyCode);

// A pick of entry in title's menu (0 does nothing); a command not built does nothing.
void RunMenuEntry(int title, int entry);
// The control key of code 1..26 read from an ordinary key.
void RunControlKey(uint8_t code);
// The special key of keyCode (ui/input.h), as it stands after the mouse handling.
void RunSpecialKey(uint8_t keyCode);

}  // namespace shell
