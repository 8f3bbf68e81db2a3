// Failed file operations: the outcome numbers beyond DOS's and the warning that tells the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every file operation returns a DOS error number (platform/dos.h; 0 = ok)
// or one of the numbers below, which DOS uses for the same meaning. The
// operation leaves the drawing as it was and reports through
// ReportFileError, so no file error ends the program or loses data.
namespace files {

constexpr int kFileNoMemory = 8;      // an element could not be allocated (the memory reserve)
constexpr int kFileNotADrawing = 11;  // "invalid format": the file does not begin like a drawing
constexpr int kFileDamaged = 13;      // "invalid data": the file breaks the format or ends inside it

// The warning box's text for a failed operation on the file at dosPath:
// what (code page 437, one short line naming the operation), the file's
// name and a line with the reason. Backslashes start new lines in a warning
// box, so the directory is left out, and every line fits the box. For
// kFileNoMemory it is the memory refusal alone.
std::string FileErrorText(const std::string& what, const std::string& dosPath, int dosError);
// What a report does with its message. The program shows it; a tool or a
// test keeps the default and reads what was held, if it cares.
enum class FileErrorMode : uint8_t {
    Hold,   // kept in FileErrors.held; nothing is shown
    Show,   // a warning box on the program's screen
    Print,  // a line "meroda: <message>" on stderr: the program is ending and nobody is there to answer a box
};
struct FileErrorReports {
    FileErrorMode mode = FileErrorMode::Hold;
    std::vector<std::string> held;  // the messages reported while holding, oldest first (the last kHeldFileErrors)
};
constexpr std::size_t kHeldFileErrors = 32;
extern FileErrorReports FileErrors;
// Reports FileErrorText as FileErrors.mode says; callers have the error
// number returned as well.
void ReportFileError(const std::string& what, const std::string& dosPath, int dosError);
// Why a drawing did not load, in English for a command line ("the file is damaged").
std::string LoadFailureText(int result);

}  // namespace files
