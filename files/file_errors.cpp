// Failed file operations: the reason texts and the report to the user.
#include "files/file_errors.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "ui/boxes.h"

namespace files {

using namespace platform::literals;

// Turns a failed operation's error number into text and delivers it as FileErrors.mode selects:
// held in a list, shown in a warning box or printed to stderr. ReportFileError gets its message
// from FileErrorText, which takes the reason line from ReasonText and its table. LoadFailureText
// stands apart: it uses neither table nor mode and only returns English text.
FileErrorReports FileErrors;

namespace {

struct ErrorReason {
    int error;
    std::string_view text;  // code page 437
};
// The reasons a user can act on; other numbers are shown as their number.
constexpr auto kReasons = std::to_array<ErrorReason>({
    {platform::kDosFileNotFound, "Datei nicht gefunden"_cp},
    {platform::kDosPathNotFound, "Verzeichnis nicht gefunden"_cp},
    {platform::kDosTooManyOpenFiles, "Zu viele offene Dateien"_cp},
    {platform::kDosAccessDenied, "Zugriff verweigert"_cp},
    {kFileNoMemory, "Speicher reicht nicht aus"_cp},
    {kFileNotADrawing, "Keine MERODA-Zeichnung"_cp},
    {kFileDamaged, "Die Datei ist beschädigt"_cp},
    {platform::kDosInvalidDrive, "Ungültiges Laufwerk"_cp},
    {platform::kDosNotSameDevice, "Anderes Laufwerk"_cp},
    {platform::kDosDriveNotReady, "Laufwerk nicht bereit"_cp},
    {platform::kDosWriteFault, "Schreibfehler"_cp},
    {platform::kDosReadFault, "Lesefehler"_cp},
    {platform::kDosDiskFull, "Der Datenträger ist voll"_cp},
});
// Adding or removing a reason stops the build until this count is changed too.
static_assert(kReasons.size() == 13);

// The message AppendElement shows when the memory reserve refuses an element.
constexpr std::string_view kMemoryRefusal = "Der vorhandene Speicher\\platz reicht nicht mehr\\aus!!!"_cp;

std::string ReasonText(int dosError) {
    for (const ErrorReason& reason : kReasons)
        if (reason.error == dosError) return std::string(reason.text);
    return "DOS-Fehler " + std::to_string(dosError);
}

}  // namespace

std::string FileErrorText(const std::string& what, const std::string& dosPath, int dosError) {
    if (dosError == kFileNoMemory) return std::string(kMemoryRefusal);
    // Cuts after the last backslash or colon, so "C:\BILD\HAUS.DRW" and "C:HAUS.DRW" both give
    // "HAUS.DRW"; a bare name stays whole.
    const std::size_t slash = dosPath.find_last_of("\\:");
    const std::string name = slash == std::string::npos ? dosPath : dosPath.substr(slash + 1);
    return what + "\\" + name + "\\" + ReasonText(dosError);
}

void ReportFileError(const std::string& what, const std::string& dosPath, int dosError) {
    const std::string message = FileErrorText(what, dosPath, dosError);
    switch (FileErrors.mode) {
    case FileErrorMode::Hold:
        // The oldest message goes before the new one is added, so a 33rd report leaves 32 held.
        if (FileErrors.held.size() == kHeldFileErrors) FileErrors.held.erase(FileErrors.held.begin());
        FileErrors.held.push_back(message);
        break;
    // File errors never end the program: they are shown in a warning box.
    case FileErrorMode::Show:
        // WarningBox takes no argument, so the text must be set first.
        ui::WarningText = message;
        ui::WarningBox();
        break;
    // The backslashes stay in the message here, so it prints as one line.
    case FileErrorMode::Print: std::fprintf(stderr, "meroda: %s\n", message.c_str()); break;
    }
}

// The result is a clause that OpenDrawingFromHost puts after "was not loaded: ". Call it for
// failures only: 0 would give "DOS error 0".
std::string LoadFailureText(int result) {
    switch (result) {
    case kFileNotADrawing: return "it is not a MERODA drawing";
    case kFileDamaged: return "the file is damaged";
    case kFileNoMemory: return "not enough memory";
    default: return "DOS error " + std::to_string(result);
    }
}

}  // namespace files
