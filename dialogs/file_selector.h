// The file selector: the one modal window in which every file name is chosen, in its open and save forms.
#pragma once

#include <string>

// A window of 16 rows by 62 columns, centred: the directory as its title,
// the list of the directory's sub-directories and matching files (four a
// row, eight rows, a scroll bar), the name field "Dateiname     :", the
// editable mask "Maske   :", a button for each drive of the DriveTable (A:
// to F: at most) and "  OK  " / "  Abbruch  ". Typing a letter starts the
// name field (in upper case; the first key replaces the name); a name
// without a point gets the mask's extension. Enter on a directory opens it,
// on a file chooses it; Alt+D edits the name, Alt+M the mask, Alt+O and
// Alt+A are the buttons.
//
// directory (a DOS path ending in a backslash) and mask ("*.DRW") are the
// caller's variables and are updated in place; the name is a bare file name.
// A typed name that holds a path ("..\PLAN.DRW", "D:\PLAN.DRW") is resolved
// against the directory on return: the directory part moves into directory.
// A path that would leave its drive stays as it was typed, so it names no
// file. The outcome is also left in InputState.keyCode: Enter for OK, Esc
// for cancel.
namespace dialogs {

// The core selector: name comes in as the name field's first content
// (callers pass it empty) and goes out as the chosen name. True for OK;
// the name means something only then.
bool SelectFile(std::string& directory, std::string& mask, std::string& name);

// Open mode: repeats the selector until directory + name exists; for a
// name that does not, "Achtung! ... existiert nicht!" offers " Neuer Name "
// (the selector again, with an empty name) and " Abbruch ". True with the
// name of an existing file; false when cancelled.
bool SelectExistingFile(std::string& directory, std::string& mask, std::string& name);

// Save mode: repeats the selector until directory + name does not exist;
// for one that does, "Achtung! ... existiert bereits!" offers " Neuer Name ",
// " Löschen " (the old file is deleted now; a failed deletion is not
// reported) and " Abbruch ". True with the name; false and an empty name
// when cancelled.
bool SelectNewFile(std::string& directory, std::string& mask, std::string& name);

// True when a directory search for path with any attribute finds it; a
// path with wildcards names no file.
bool FileExists(const std::string& path);

}  // namespace dialogs
