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

}  // namespace files
