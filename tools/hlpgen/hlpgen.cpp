// The help compiler: the topic texts of assets/help, one UTF-8 file per topic, into the help file "MERODA.HLP".
//
//   hlpgen SOURCE_DIR OUT.HLP
//
// SOURCE_DIR holds one file per topic of the help submenus, named
// "NN-anything.txt" with NN the topic's place (01..40) in dialogs/help_topics.h.
// Each line of a file is one record: the first line the title, the others
// the text lines. The file must have exactly as many lines as its topic has
// records, each line at most 60 characters of code page 437. The output has
// one 61-byte record per line (length byte, then the text padded with
// zeros), topic after topic, with the records no topic covers left empty.
// Any fault is reported as FILE:LINE and fails with exit code 1.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "dialogs/help_topics.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecordSize = 61;
constexpr std::size_t kLineLength = 60;

int failures = 0;

void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    ++failures;
}

// The code points of a UTF-8 line; false when it is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// One line as its record's text, or a fault.
bool LineToCp437(const std::string& line, const std::string& where, std::string& text) {
    std::u32string codes;
    if (!DecodeUtf8(line, codes)) {
        Fail(where, "not UTF-8");
        return false;
    }
    text.clear();
    for (char32_t code : codes) {
        const uint8_t byte = platform::UnicodeToCp437(code);
        if (code < 0x20 || code == 0x7F || byte == 0) {
            Fail(where,
                 "a character the help file cannot hold (U+" + std::to_string(static_cast<unsigned>(code)) + ")");
            return false;
        }
        text.push_back(static_cast<char>(byte));
    }
    if (text.size() > kLineLength) {
        Fail(where, "line of " + std::to_string(text.size()) + " characters, at most 60 fit");
        return false;
    }
    return true;
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    std::istringstream text(whole.str());
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The topic files by their number.
std::map<int, fs::path> TopicFiles(const fs::path& dir) {
    std::map<int, fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        const bool numbered = name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                              std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-';
        const int number = numbered ? std::stoi(name.substr(0, 2)) : 0;
        if (number < 1 || number > static_cast<int>(dialogs::kHelpTopics.size()))
            Fail(entry.path().string(), "not named after a topic (01-..40-)");
        else if (files.count(number) != 0)
            Fail(entry.path().string(), "a second file for topic " + std::to_string(number));
        else
            files[number] = entry.path();
    }
    return files;
}

void PutRecord(std::string& image, int record, const std::string& text) {
    const std::size_t at = static_cast<std::size_t>(record) * kRecordSize;
    image[at] = static_cast<char>(text.size());
    std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

void CompileTopic(std::string& image, int number, const fs::path& file) {
    const dialogs::HelpTopic topic = dialogs::kHelpTopics[static_cast<std::size_t>(number - 1)].text;
    const std::vector<std::string> lines = ReadLines(file);
    if (static_cast<int>(lines.size()) != topic.records)
        Fail(file.string(), std::to_string(lines.size()) + " lines, the topic has " + std::to_string(topic.records) +
                                " records (title and text)");
    // every line is checked, so one run names every fault of the file
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text;
        if (LineToCp437(lines[i], file.string() + ":" + std::to_string(i + 1), text) &&
            static_cast<int>(i) < topic.records)
            PutRecord(image, topic.firstRecord + static_cast<int>(i), text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hlpgen SOURCE_DIR OUT.HLP\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::string image(static_cast<std::size_t>(dialogs::kHelpFileRecords) * kRecordSize, '\0');
    const std::map<int, fs::path> files = TopicFiles(dir);
    for (int number = 1; number <= static_cast<int>(dialogs::kHelpTopics.size()); ++number) {
        const auto found = files.find(number);
        if (found == files.end())
            Fail(dir.string(),
                 "no file for topic " + std::to_string(number) + " (" +
                     platform::Cp437ToUtf8(dialogs::kHelpTopics[static_cast<std::size_t>(number - 1)].name) + ")");
        else
            CompileTopic(image, number, found->second);
    }
    if (failures > 0) return 1;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
