// The PrintList "TALPORT.LST": the drawings saved in this session, one full path a line.
#pragma once

#include <string>
#include <vector>

// A text file in StartDirectory; each line (ending in CR LF) is a drawing
// directory + drawing file name of at most 80 characters, no path twice,
// in the order of the first save in the session. The print program prints
// them; the next start offers the last one for reloading.
namespace files {

constexpr const char* kPrintListName = "TALPORT.LST";
constexpr unsigned kPrintLineLength = 80;

// StartDirectory + "TALPORT.LST".
std::string PrintListPath();
// The lines of the list, each taken as at most 80 characters. A missing
// list is empty. Returns a DOS error number (0 = ok).
int ReadPrintList(std::vector<std::string>& lines);
// Every save's upkeep: appends path as a new line unless a line equals it
// exactly. A missing list is created. Returns a DOS error number.
int AddToPrintList(const std::string& path);

// The path on the list's last line, for the offer to reload it at start-up:
// empty when the list is missing or empty, and also when it is not a list
// this program writes (a line longer than 80 characters, a line not ended
// by CR LF, a control character, a path that is not a full DOS path of a
// file inside the drives). Returns a DOS error.
int LastListedPath(std::string& path);
// The list created anew, empty (start-up). Returns a DOS error.
int RenewPrintList();
// The list cut to empty when it exists ("Sitzung beenden"). Returns a DOS error.
int EmptyPrintList();

}  // namespace files
