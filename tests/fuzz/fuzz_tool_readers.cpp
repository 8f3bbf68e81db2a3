// The fuzz entries of the tools' command lines and of the print tool's list reader, each with its contract.
#include "fuzz/fuzz_tool_readers.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/command_line.h"
#include "platform/dos.h"
#include "tools/export/export_arguments.h"
#include "tools/print/print_list.h"
#include "tools/session/session_arguments.h"
#include "tools/thumbnailer/thumbnail_arguments.h"

namespace fuzz {
namespace {

// Turns the raw input into the argument list that the export, print, session and thumbnail entries
// hand to their parsers; the print tool's list entry takes the input as text instead. The list
// starts with one empty argument and each separator opens another, so "a\n" gives "a" and "", and
// the parsers also meet empty arguments.
std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    return args;
}

// True when part is what is left of whole after leaving some of it out.
bool Subsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    // Counts the words of part found so far in order. For part {a, c} and whole {a, b, c} it goes
    // 1, 1, 2 and matches; {c, a} stops at 1. Taking the earliest match is enough, as it leaves
    // the most words for the rest.
    std::size_t at = 0;
    for (const std::string& word : whole)
        if (at < part.size() && part[at] == word) ++at;
    return at == part.size();
}

// Needs a non-empty outputDir because of back(); FuzzExportargs checks that before the call.
std::string CheckBatch(const exporter::ExportRequest& r) {
    const std::vector<exporter::BatchItem> items = exporter::PlanBatch(r);
    if (items.size() != r.inputs.size()) return "a batch item lost or added";
    std::set<std::string> pictures;
    // The closing slash makes the prefix test below exact: "out/" does not match "output/a.png".
    const std::string dir = r.outputDir.back() == '/' ? r.outputDir : r.outputDir + "/";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const exporter::BatchItem& item = items[i];
        if (item.input != r.inputs[i]) return "batch items out of order";
        if (item.skipped.empty() && item.output.rfind(dir, 0) != 0) return "a picture outside the directory";
        if (item.skipped.empty() && !pictures.insert(item.output).second) return "two pictures of one name";
        // The set holds the pictures of earlier items only, so a skipped item that names an output
        // must name one already taken. An item skipped for another reason may leave its output
        // empty.
        if (!item.skipped.empty() && !item.output.empty() && pictures.count(item.output) == 0)
            return "a picture skipped for a name nobody took";
    }
    return "";
}

}  // namespace

std::string FuzzExportargs(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    exporter::ExportRequest r, again;
    const std::string why = exporter::ParseExportArguments(args, r);
    if (why != exporter::ParseExportArguments(args, again)) return "the same arguments parse differently";
    if (!why.empty()) return why.find('\n') == std::string::npos ? "" : "a message of more than one line";
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(r.pixelsPerMm >= 0.1 && r.pixelsPerMm <= 32)) return "a scale out of range";
    if (r.inputs.empty()) return "a request without a drawing";
    for (const std::string& input : r.inputs)
        if (input.empty()) return "an empty drawing name";
    if (!r.batch) {
        exporter::Format format{};
        if (r.inputs.size() != 1 || r.output.empty()) return "a single export without its two files";
        // The format is derived again from the output's name and must agree with the parsed one;
        // it is read only when FormatOfPath succeeds.
        if (!exporter::FormatOfPath(r.output, format) || format != r.format) return "a format the output does not name";
        return "";
    }
    if (r.outputDir.empty()) return "a batch without its directory";
    return CheckBatch(r);
}

std::string FuzzPrintargs(const uint8_t* data, size_t size) {
    printing::PrintRequest r;
    const std::string why = printing::ParsePrintArguments(Arguments(data, size), r);
    // A non-empty message means a refusal, which leaves no request to check.
    if (!why.empty()) return "";
    for (const auto& [letter, dir] : r.platform.drives)
        if (letter < 'A' || letter > 'J' || letter == 'C') return "a drive letter that cannot be mapped";
    return "";
}

std::string FuzzSessionargs(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    platform::CommandLine line;
    std::string error;
    if (!platform::ParseCommandLine(args, line, error)) return error.empty() ? "a refusal without a message" : "";
    const std::vector<std::string> next = session::WithoutFile(args, line.openFile);
    if (!Subsequence(next, args)) return "the next run's arguments are not the first run's";
    for (const std::string& word : next) {
        // Covers both spellings, the option with its value in the next argument and the one joined
        // by "=". Matching at position 0 leaves alone a word that merely contains the text.
        if (word == "--open" || word.rfind("--open=", 0) == 0) return "the next run opens a file again";
        // Without the first condition an empty openFile would match the empty arguments that the
        // splitting produces.
        if (!line.openFile.empty() && word == line.openFile) return "the next run names the opened file";
    }
    const std::vector<std::string> drives = session::DriveOptions(args);
    if (!Subsequence(drives, args)) return "the print program's options are not the program's";
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::string& word = drives[i];
        if (word == "--home" || word == "--drive") {
            // Steps over the value, so that it is not itself judged as an option: in {"--home",
            // "x", "--drive=y"} the loop goes from index 0 to 2.
            if (++i >= drives.size()) return "an option without its value for the print program";
        } else if (word.rfind("--home=", 0) != 0 && word.rfind("--drive=", 0) != 0) {
            return "the print program gets " + word;
        }
    }
    return "";
}

std::string FuzzThumbargs(const uint8_t* data, size_t size) {
    thumbnail::ThumbnailRequest r;
    const std::vector<std::string> args = Arguments(data, size);
    if (!thumbnail::ParseThumbnailArguments(args, r).empty()) return "";
    if (r.size < thumbnail::kMinSize || r.size > thumbnail::kMaxSize) return "a size out of range";
    if (r.input.empty() || r.output.empty()) return "a request without its files";
    // The page size comes from the same bytes that already served as argument text. An input too
    // short for a side gives 0, so empty pages are tried as well.
    const uint16_t width = size >= 2 ? platform::GetU16(data) : 0;
    const uint16_t height = size >= 4 ? platform::GetU16(data + 2) : 0;
    const double perMm = thumbnail::PixelsPerMmFor(r.size, width, height);
    // Holds for a page of size 0 too, where a plain division by the longer side would give
    // infinity.
    if (!(perMm > 0) || !std::isfinite(perMm)) return "no scale for the page";
    // The division by 100 means the sides are in hundredths of a millimetre: for 29700 and a size
    // of 128 the scale is 128 / 297, about 0.431, and the product comes back to 128. Rounding
    // absorbs the floating-point error.
    const double longer = std::max(width, height) * perMm / 100;
    if (std::max(width, height) >= 1 && std::lround(longer) != r.size) return "the longer side is not the size";
    return "";
}

std::string FuzzPrinttoollist(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> drawings = printing::ListedDrawings(text);
    std::set<std::string> keys;
    for (const std::string& line : drawings) {
        if (line.empty() || line.size() > printing::kMaxListLine)
            return "a line of " + std::to_string(line.size()) + " characters";
        // A carriage return is refused only at the end of a line, a line feed anywhere in it.
        if (line.find('\n') != std::string::npos || line.back() == '\r') return "a line with its line end";
        std::string key;
        // Two spellings of one DOS path share a key and count as a duplicate; a line that is no
        // DOS path stands for itself.
        if (!platform::CanonicalDosPath(line, key)) key = line;
        if (!keys.insert(key).second) return "a drawing listed twice: " + line;
    }
    std::string again;
    for (const std::string& line : drawings) again += line + "\r\n";
    // Compares the order as well as the lines.
    if (printing::ListedDrawings(again) != drawings) return "the list read from its own lines differs";
    return "";
}

}  // namespace fuzz
