// The print hand-off and the session's end: "TALPORT.BAT", "TALPORT.LST" and the offer to reload the last drawing.
#pragma once

#include <string>

// "TALPORT.BAT" in StartDirectory is empty or absent during a session and
// holds the two lines "ZUB MERODA" and "MERODA" after "Bild(er) drucken",
// for the batch procedure around the program (it prints the list, then
// starts the program again). "TALPORT.LST" lists the drawings saved in the
// session (files/print_list.h). A failing operation on either file is shown
// in a warning box; it never ends the program or touches the drawing.
namespace shell {

constexpr const char* kPrintBatchName = "TALPORT.BAT";

// Start-up, after the menu bar is drawn: an existing batch cut to empty.
void EmptyPrintBatch();
// Start-up, once the clock runs: when the list's last line names an
// existing drawing, asks whether to load it (" Laden " loads it and names
// the drawing after it); then the list is created anew, empty. Without
// ask (a drawing named on the command line opens instead) only the list.
void OfferLastSession(bool ask = true);

// The last-session question for the path; true for " Laden ".
bool AskReloadLastSession(const std::string& path);

// "Bild(er) drucken": after the unsaved-changes question, writes the batch
// and ends the session, leaving the list for the print program.
void PrintHandOff();
// "Sitzung beenden": after the unsaved-changes question, ends the session
// with the batch empty and the list cut to empty.
void EndSession();

}  // namespace shell
