// meroda-print: the drawings of the print list as one PDF, one page each, to the printer or beside the list.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/process.h"
#include "platform/system.h"
#include "tools/cli/tool_cli.h"
#include "tools/export/export_drawing.h"
#include "tools/print/print_list.h"

namespace {

namespace fs = std::filesystem;

const cli::ToolText kTool{
    "meroda-print",
    "Usage: meroda-print [--printer NAME] [--pdf OUT.pdf] [--layers all|stored] [--home DIR] [--drive X=DIR]... [LIST]\n"
    "Prints every drawing named in the print list LIST (default: TALPORT.LST in\n"
    "the program's home), one page each in its page format, each drawing once:\n"
    "to the printer with lp when CUPS has the named or a default printer, else\n"
    "as a PDF beside the list. The list's DOS paths are read through the\n"
    "program's drives. Every layer is printed, as the program shows a drawing\n"
    "after opening it; --layers stored prints only the layers the file marks as\n"
    "shown (--layers visible is the older name).\n"
    "  --help     show this text\n"
    "  --version  show the version\n"};
const std::string kDefaultList = "C:\\TALPORT.LST";

void Say(const std::string& message) { cli::Fail(kTool, message); }

// A file's bytes through the program's drives: the path cannot leave them.
bool ReadDosFile(const std::string& dosPath, std::string& bytes, std::string& error) {
    // The handle stays -1 until the open succeeds, which is how the close below knows whether
    // there is anything to close.
    int handle = -1;
    uint32_t size = 0, done = 0;
    int result = platform::DosOpen(dosPath, platform::kOpenRead, handle);
    // Each step runs only while result is still kDosOk, so the first failure is the one reported
    // and the handle is closed on every path.
    if (result == platform::kDosOk) result = platform::DosFileSize(handle, size);
    if (result == platform::kDosOk) {
        bytes.resize(size);
        result = platform::DosRead(handle, bytes.data(), size, done);
        // A read that succeeds but delivers fewer bytes than the file size becomes a read fault,
        // so a truncated list or drawing is never handed on as whole.
        if (result == platform::kDosOk && done != size) result = platform::kDosReadFault;
    }
    if (handle >= 0) platform::DosClose(handle);
    if (result == platform::kDosOk) return true;
    switch (result) {
    case platform::kDosFileNotFound: error = "no such file"; break;
    case platform::kDosPathNotFound: error = "no such path (or it leaves the program's drives)"; break;
    case platform::kDosAccessDenied: error = "access denied"; break;
    case platform::kDosInvalidDrive:
    case platform::kDosDriveNotReady: error = "the drive is not mapped"; break;
    default: error = "DOS error " + std::to_string(result); break;
    }
    return false;
}

// The printer to send to: the one named, else CUPS's default ("" when none).
std::string ChoosePrinter(const std::string& named) {
    // A named printer is returned without asking lpstat; a name that lp refuses shows up only as a
    // failed run in SendToPrinter.
    if (!named.empty()) return named;
    std::string answer;
    if (platform::FindProgram("lpstat").empty() || platform::RunProgram({"lpstat", "-d"}, &answer) != 0) return "";
    // The name is whatever follows this marker up to the line end: "system default destination:
    // office" gives "office". An answer without the marker means no default, and the empty result
    // sends main to the PDF file instead.
    const std::string marker = "system default destination: ";
    const std::size_t at = answer.find(marker);
    if (at == std::string::npos) return "";
    std::string printer = answer.substr(at + marker.size());
    printer = printer.substr(0, printer.find_first_of("\r\n"));
    return printer;
}

// Sends the PDF to the printer through lp; false with a reason.
bool SendToPrinter(const std::string& lp, const std::string& printer, const std::string& pdf, std::string& error) {
    std::random_device seed;
    // The random number keeps the temporary files of runs at the same time apart.
    const fs::path file = fs::temp_directory_path() / ("meroda-print-" + std::to_string(seed()) + ".pdf");
    if (!exporter::WriteFileWhole(file.string(), pdf, error)) return false;
    const int code = platform::RunProgram({lp, "-d", printer, "-t", "MERODA", file.string()});
    std::error_code ec;
    // The file is removed whether or not lp succeeded; the error_code overload keeps a failed
    // removal from throwing and from changing the result.
    fs::remove(file, ec);
    if (code == 0) return true;
    // A negative code means the program did not start at all; other nonzero codes are lp's own
    // exit code.
    error = code < 0 ? "lp could not be started" : "lp ended with exit code " + std::to_string(code);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered = cli::AnswerHelpOrVersion(kTool, args)) return *answered;
    printing::PrintRequest a;
    if (std::string why = printing::ParsePrintArguments(args, a); !why.empty()) return cli::FailArguments(kTool, why);
    std::string error;
    // The drives must be started before ReadDosFile and DriveHostDir are used below.
    if (!platform::StartDrives(a.platform, error)) return Say(error), 1;

    // the list: a host file named on the command line, or the home's
    std::string listText;
    const bool ownList = !a.list.empty();
    // A list named by the user is opened as a host path, while the default list goes through the
    // C: drive. The drawings inside either list are DOS paths and are read through the drives.
    if (ownList ? !exporter::ReadFileWhole(a.list, listText, error) : !ReadDosFile(kDefaultList, listText, error))
        return Say((ownList ? a.list : kDefaultList) + ": " + error), 1;
    // Needed only to place the PDF: a list /work/jobs.lst leads to /work/jobs.pdf.
    const fs::path listHost = ownList ? fs::path(a.list) : fs::path(platform::DriveHostDir('C')) / "TALPORT.LST";

    exporter::PdfBook book;
    bool begun = false;
    exporter::Options options;
    options.layers = a.layers == cli::Layers::Stored ? exporter::LayerChoice::Stored : exporter::LayerChoice::Every;
    for (const std::string& dosPath : printing::ListedDrawings(listText)) {
        std::string bytes;
        files::LayerVisibility layers{};
        std::string why;
        if (ReadDosFile(dosPath, bytes, why)) {
            constexpr std::size_t kProgramHeap = 4096 * 1024;
            // The engine is started afresh for each drawing, with a heap that grows with the file:
            // 4 MiB plus twice its size, so a 1 MiB drawing gets 6 MiB.
            exporter::StartEngine(std::max(kProgramHeap, 2 * bytes.size() + kProgramHeap));
            why = exporter::LoadDrawingBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layers);
        }
        // why holds either the read error or the loader's message. A bad drawing costs only its
        // own page; the rest of the list still prints.
        if (!why.empty()) {
            Say(dosPath + ": " + why + "; skipped");
            continue;
        }
        // The book is begun at the first drawing that loads, so begun also tells after the loop
        // whether there is any page at all.
        if (!begun) exporter::BeginPdf(book), begun = true;
        // The page call is given no drawing, only its layers, so it has to follow the load of the
        // same drawing and come before the next engine start.
        exporter::AddPdfPage(book, layers, options);
    }
    if (!begun) return Say("nothing to print"), 1;
    // The book must be ended before its bytes are sent or written.
    if (!exporter::EndPdf(book, error)) return Say(error), 1;

    // With --pdf, lp stays empty, which also leaves printer empty and skips the printing branch; a
    // missing lp program takes the same way.
    const std::string lp = a.pdf.empty() ? platform::FindProgram("lp") : "";
    const std::string printer = lp.empty() ? "" : ChoosePrinter(a.printer);
    if (!lp.empty() && !printer.empty()) {
        if (SendToPrinter(lp, printer, book.bytes, error)) {
            std::printf("%d page%s sent to %s\n", book.pages, book.pages == 1 ? "" : "s", printer.c_str());
            return 0;
        }
        Say("printing failed: " + error + "; the PDF is kept beside the list");
    }
    // Reached with --pdf, without a usable printer, or after a failed print. In the last case the
    // finished book is still in memory and is written beside the list.
    const std::string out = !a.pdf.empty() ? a.pdf
                                           : (listHost.parent_path() / (listHost.stem().string() + ".pdf")).string();
    if (!exporter::WriteFileWhole(out, book.bytes, error)) return Say(error), 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
