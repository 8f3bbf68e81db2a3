// The drawing's file name, directory and mask: where "Sichern" writes, where the file selector starts, what the status row shows.
#pragma once

#include <string>

namespace document {

// All three texts hold at most 80 characters.
struct DrawingFileState {
    std::string name = "NONAME.DRW";  // drawing file name: name and extension only
    std::string directory;            // drawing directory, ending in a backslash (StartDirectory by default)
    std::string mask = "*.DRW";       // the mask the file selector starts with
};
extern DrawingFileState DrawingFile;

constexpr const char* kUnnamedDrawing = "NONAME.DRW";

// A name that contains "NONAME" counts as unnamed (the menu's "Sichern" is off then).
bool DrawingUnnamed();
// Drawing directory + drawing file name: the path "Sichern" writes.
std::string DrawingPath();
// Start-up and "Neu anlegen": "NONAME.DRW" in StartDirectory with mask "*.DRW".
void ResetDrawingFile();
// Splits a full DOS path the way a reloaded or opened drawing takes it:
// directory (up to and with the last backslash), name + extension, and the
// mask "*" + extension (its point included).
void SetDrawingFileFromPath(const std::string& path);

// The drawing file name, padded with blanks to 13 characters, at row 1,
// column 1 of the status row in the status colours.
void ShowFileName();

}  // namespace document
