// The PrintList "TALPORT.LST": reading its lines and adding a saved drawing once.
#include "files/print_list.h"

#include <cstdint>

#include "platform/dos.h"
#include "ui/screen.h"

namespace files {
namespace {

// Splits text into lines as a line-by-line read takes them: CR, LF and
// CR LF end a line; only the first 80 characters of a line are kept.
struct LineReader {
    explicit LineReader(std::vector<std::string>& out) : lines(out) {}
    std::vector<std::string>& lines;
    std::string current;
    bool inLine = false;   // characters seen since the last line end
    bool afterCr = false;  // the last byte was a CR (an LF after it ends nothing more)

    void Take(uint8_t c) {
        if (c == '\n' && afterCr) {
            afterCr = false;
            return;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            inLine = false;
            return;
        }
        if (current.size() < kPrintLineLength) current.push_back(static_cast<char>(c));
        inLine = true;
    }
    void Finish() {
        if (inLine) lines.push_back(current);
    }
};

// Reads the open file from its start; endsInLineBreak tells whether a new
// line may follow directly.
int ReadLines(int handle, std::vector<std::string>& lines, bool& endsInLineBreak) {
    LineReader reader(lines);
    uint8_t buffer[512];
    uint32_t done = 0;
    endsInLineBreak = true;
    do {
        if (int error = platform::DosRead(handle, buffer, sizeof buffer, done); error != platform::kDosOk) return error;
        for (uint32_t i = 0; i < done; ++i) reader.Take(buffer[i]);
        if (done > 0) endsInLineBreak = buffer[done - 1] == '\r' || buffer[done - 1] == '\n';
    } while (done > 0);
    reader.Finish();
    return platform::kDosOk;
}

// A list as the program writes it: every line ends in CR LF and holds at
// most 80 characters, none of them a control character.
bool WellFormed(const std::string& text, std::vector<std::string>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return false;
        std::string line = text.substr(start, end - start);
        if (line.size() > kPrintLineLength) return false;
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return true;
}

// A full path of a file inside the drives, in its canonical form.
bool FullFilePath(const std::string& line, std::string& path) {
    if (line.size() < 4 || line[1] != ':' || line[2] != '\\') return false;
    if (line.find_first_of("*?") != std::string::npos || line.back() == '\\') return false;
    // mended: "C:\X\." or "C:\X\.." name a directory once resolved, so the
    // form is judged again after it
    return platform::CanonicalDosPath(line, path) && path.size() <= kPrintLineLength && path.back() != '\\';
}

int ReadWhole(const std::string& path, std::string& text) {
    text.clear();
    int handle = -1;
    if (int error = platform::DosOpen(path, platform::kOpenRead, handle); error != platform::kDosOk) return error;
    char buffer[512];
    uint32_t done = 0;
    int error = platform::kDosOk;
    do {
        error = platform::DosRead(handle, buffer, sizeof buffer, done);
        text.append(buffer, error == platform::kDosOk ? done : 0);
    } while (error == platform::kDosOk && done > 0);
    const int closeError = platform::DosClose(handle);
    return error != platform::kDosOk ? error : closeError;
}

int CreateEmpty(const std::string& path) {
    int handle = -1;
    if (int error = platform::DosCreate(path, handle); error != platform::kDosOk) return error;
    return platform::DosClose(handle);
}

}  // namespace

std::string PrintListPath() { return ui::Machine.StartDirectory + kPrintListName; }

int ReadPrintList(std::vector<std::string>& lines) {
    lines.clear();
    int handle = -1;
    int error = platform::DosOpen(PrintListPath(), platform::kOpenRead, handle);
    if (error == platform::kDosFileNotFound) return platform::kDosOk;
    if (error != platform::kDosOk) return error;
    bool endsInLineBreak = true;
    error = ReadLines(handle, lines, endsInLineBreak);
    platform::DosClose(handle);
    return error;
}

// mended: the list is written anew as a whole and replaces the old one only
// when complete; appended in place, a write cut short by a full disk left
// half a line that the next start would read as a drawing's path
int AddToPrintList(const std::string& path) {
    std::string text;
    int error = ReadWhole(PrintListPath(), text);
    if (error == platform::kDosFileNotFound)
        text.clear();
    else if (error != platform::kDosOk)
        return error;
    std::vector<std::string> lines;
    LineReader reader(lines);
    for (char c : text) reader.Take(static_cast<uint8_t>(c));
    reader.Finish();
    for (const std::string& line : lines)
        if (line == path) return platform::kDosOk;
    const bool endsInLineBreak = text.empty() || text.back() == '\r' || text.back() == '\n';
    text += (endsInLineBreak ? "" : "\r\n") + path + "\r\n";
    return platform::DosWriteWholeFile(PrintListPath(), text.data(), static_cast<uint32_t>(text.size()));
}

int LastListedPath(std::string& path) {
    path.clear();
    std::string text;
    const int error = ReadWhole(PrintListPath(), text);
    if (error == platform::kDosFileNotFound) return platform::kDosOk;
    if (error != platform::kDosOk) return error;
    std::vector<std::string> lines;
    if (!WellFormed(text, lines) || lines.empty() || lines.back().empty()) return platform::kDosOk;
    if (!FullFilePath(lines.back(), path)) path.clear();
    return platform::kDosOk;
}

int RenewPrintList() { return CreateEmpty(PrintListPath()); }

int EmptyPrintList() {
    int handle = -1;
    const int error = platform::DosOpen(PrintListPath(), platform::kOpenRead, handle);
    if (error == platform::kDosFileNotFound) return platform::kDosOk;
    if (error != platform::kDosOk) return error;
    platform::DosClose(handle);
    return CreateEmpty(PrintListPath());
}

}  // namespace files
