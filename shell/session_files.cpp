// The print hand-off and the session's end: the batch file, the list at start-up and the last-session question.
#include "shell/session_files.h"

#include <string_view>

#include "dialogs/file_selector.h"
#include "document/drawing_name.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/print_list.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "shell/state.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace shell {
namespace {

using namespace platform::literals;

// The batch after "Bild(er) drucken": the print program, then this program again.
constexpr std::string_view kPrintBatchLines = "ZUB MERODA\r\nMERODA\r\n";

std::string PrintBatchPath() { return ui::Machine.StartDirectory + kPrintBatchName; }

// mended: the batch replaces the old one only once it is complete; written
// in place, a failing write left a cut batch behind
int WriteFile(const std::string& path, std::string_view text) {
    return platform::DosWriteWholeFile(path, text.data(), static_cast<uint32_t>(text.size()));
}

// mended: the batch and list operations warn instead of ending the program.
bool Reported(int error, std::string_view what, const std::string& path) {
    if (error == platform::kDosOk) return false;
    files::ReportFileError(std::string(what), path, error);
    return true;
}

// mended: a line naming a directory was offered as "die Datei" and then
// failed to load; only a file is offered (a search for plain files finds no
// directory)
bool NamesAFile(const std::string& path) {
    platform::SearchRec rec;
    const bool found = platform::FindFirst(path, 0, rec) == platform::kDosOk;
    platform::FindClose(rec);
    return found;
}

// ---- the last-session question ----------------------------------------------------------

constexpr int kQuestionHeight = 12, kQuestionWidth = 49;
constexpr int kShownPath = 34;
constexpr uint8_t kEnterCharacter = 13, kEscCharacter = 27;

ui::OptionRecord loadButton, newFileButton;

// " Laden " loads the drawing and names it after its path; a file that does
// not load is reported by the loader and leaves the drawing unnamed.
void ReloadDrawing(const std::string& path) {
    if (files::LoadDrawing(path) != 0) return;
    document::SetDrawingFileFromPath(path);
    document::ShowFileName();
}

}  // namespace

bool AskReloadLastSession(const std::string& path) {
    loadButton = ui::ChoiceButton(10, 6, " Laden ", kEnterCharacter);
    newFileButton = ui::ChoiceButton(10, 26, " Neue Datei ", kEscCharacter);
    loadButton.next = &newFileButton;
    loadButton.selected = 1;
    ui::AddRadioGroup(ui::kButtonSlot, loadButton);
    ui::ClearDialogLines();
    ui::DialogLines[3] = " Sie haben bei der letzten Sitzung mit MERODA";
    ui::DialogLines[5] = " die Datei " +
                         ui::PadText(std::string_view(path).substr(0, static_cast<std::size_t>(kShownPath)),
                                     kShownPath);
    ui::DialogLines[7] = " bearbeitet. Soll ich diese Datei jetzt laden?";
    return ui::ChoiceBox(0, 0, kQuestionHeight, kQuestionWidth) == 1;
}

void EmptyPrintBatch() {
    const std::string path = PrintBatchPath();
    if (!dialogs::FileExists(path)) return;
    Reported(WriteFile(path, ""), "Druckauftrag nicht geleert:", path);
}

void OfferLastSession(bool ask) {
    std::string last;
    const int error = ask ? files::LastListedPath(last) : platform::kDosOk;
    if (!Reported(error, "Druckliste nicht gelesen:", files::PrintListPath()) && !last.empty() && NamesAFile(last) &&
        AskReloadLastSession(last))
        ReloadDrawing(last);
    Reported(files::RenewPrintList(), "Druckliste nicht angelegt:", files::PrintListPath());
}

void PrintHandOff() {
    if (!files::AskUnsavedChanges()) return;
    // a batch that could not be written would print nothing: the session goes on
    if (Reported(WriteFile(PrintBatchPath(), kPrintBatchLines), "Druckauftrag nicht geschrieben:", PrintBatchPath()))
        return;
    State.quitFlag = true;
}

void EndSession() {
    if (!files::AskUnsavedChanges()) return;
    State.quitFlag = true;
    Reported(WriteFile(PrintBatchPath(), ""), "Druckauftrag nicht geleert:", PrintBatchPath());
    Reported(files::EmptyPrintList(), "Druckliste nicht geleert:", files::PrintListPath());
}

}  // namespace shell
