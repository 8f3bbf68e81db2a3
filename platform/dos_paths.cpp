// DOS names and paths: code page 437 upper case, 8.3 names cut as DOS cuts them, path parsing.
#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {
namespace {

struct UpperPair {
    uint8_t lower;  // code page 437 byte
    uint8_t upper;  // what the country information's upper-case table makes of it
};
// The upper-case table of the country information for code page 437:
// letters with a capital in the code page get it, the others lose the accent.
constexpr auto kUpperHigh = std::to_array<UpperPair>({
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x83, 'A'},   // â
    {0x84, 0x8E},  // ä Ä
    {0x85, 'A'},   // à
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x88, 'E'},   // ê
    {0x89, 'E'},   // ë
    {0x8A, 'E'},   // è
    {0x8B, 'I'},   // ï
    {0x8C, 'I'},   // î
    {0x8D, 'I'},   // ì
    {0x91, 0x92},  // æ Æ
    {0x93, 'O'},   // ô
    {0x94, 0x99},  // ö Ö
    {0x95, 'O'},   // ò
    {0x96, 'U'},   // û
    {0x97, 'U'},   // ù
    {0x98, 'Y'},   // ÿ
    {0xA0, 'A'},   // á
    {0xA1, 'I'},   // í
    {0xA2, 'O'},   // ó
    {0xA3, 'U'},   // ú
});
static_assert(kUpperHigh.size() == 24);

char UpperChar(char ch) {
    auto c = static_cast<uint8_t>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c == 0xA4) return static_cast<char>(0xA5);  // ñ Ñ
    for (const UpperPair& p : kUpperHigh)
        if (p.lower == c) return static_cast<char>(p.upper);
    return ch;
}

// Characters DOS refuses in a name; '*' and '?' only mean something in masks.
bool ForbiddenChar(char ch, bool wildcards) {
    auto c = static_cast<uint8_t>(ch);
    if (c < 0x20) return true;
    if (ch == '*' || ch == '?') return !wildcards;
    return std::string_view("\"+,/:;<=>[\\]|").find(ch) != std::string_view::npos;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void SplitComponents(std::string_view rest, std::vector<std::string_view>& parts) {
    std::size_t start = 0;
    for (;;) {
        std::size_t end = rest.find('\\', start);
        parts.push_back(rest.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The drive of a path ("X:" at its start) or the current one.
int TakeDrive(std::string_view& path, char& drive) {
    drive = static_cast<char>('A' + CurrentDrive() - 1);
    if (path.size() < 2 || path[1] != ':') return kDosOk;
    char letter = UpperChar(path[0]);
    if (letter < 'A' || letter > detail::kLastDrive) return kDosInvalidDrive;
    drive = letter;
    path.remove_prefix(2);
    return kDosOk;
}

}  // namespace

std::string DosUpperCase(std::string_view cp437) {
    std::string out(cp437);
    for (char& c : out) c = UpperChar(c);
    return out;
}

namespace detail {

bool NormaliseComponent(std::string_view part, bool wildcards, std::string& out) {
    for (char c : part)
        if (ForbiddenChar(c, wildcards)) return false;
    std::size_t dot = part.find('.');
    std::string_view name = TrimTrailingBlanks(part.substr(0, dot));
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
    ext = TrimTrailingBlanks(ext);
    if (name.empty() || name.find(' ') != std::string_view::npos) return false;
    if (ext.find_first_of(". ") != std::string_view::npos) return false;
    // DOS cuts over-long names silently: "VERYLONGNAME.DRAWING" is "VERYLONG.DRA".
    out = DosUpperCase(name.substr(0, 8));
    if (!ext.empty()) out += "." + DosUpperCase(ext.substr(0, 3));
    return true;
}

bool HostNameToDos(const std::string& hostName, std::string& dosName) {
    std::string cp = Utf8ToCp437(hostName);
    if (cp.empty() || cp[0] == '.' || cp.find(' ') != std::string::npos) return false;
    if (Cp437ToUtf8(cp) != hostName) return false;
    std::string normal;
    if (!NormaliseComponent(cp, false, normal) || normal != DosUpperCase(cp)) return false;
    dosName = normal;
    return true;
}

int ParseDosPath(std::string_view path, bool wildcards, DosPathParts& parts) {
    parts = DosPathParts{};
    if (path.size() > 255 || path.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return kDosPathNotFound;
    if (int error = TakeDrive(path, parts.drive); error != kDosOk) return error;
    if (!path.empty() && path[0] == '\\') path.remove_prefix(1);  // every current directory is the root
    std::vector<std::string_view> raw;
    if (!path.empty()) SplitComponents(path, raw);
    bool lastIsName = !raw.empty() && raw.back() != "" && raw.back() != "." && raw.back() != "..";
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::string_view c = raw[i];
        bool last = i + 1 == raw.size();
        if (c == ".") continue;
        if (c == "..") {
            if (parts.dirs.empty()) return kDosPathNotFound;  // nothing lies above a drive's root
            parts.dirs.pop_back();
            continue;
        }
        if (c.empty() && last) break;  // a trailing backslash: a directory path
        std::string normal;
        if (!NormaliseComponent(c, wildcards && last, normal)) return kDosPathNotFound;
        if (last && lastIsName)
            parts.name = normal;
        else
            parts.dirs.push_back(normal);
    }
    if (JoinDosPath(parts).size() > kMaxDosPath) return kDosPathNotFound;
    return kDosOk;
}

std::string JoinDosPath(const DosPathParts& parts) {
    std::string out{parts.drive, ':', '\\'};
    for (const std::string& d : parts.dirs) out += d + "\\";
    return out + parts.name;
}

}  // namespace detail

bool CanonicalDosPath(const std::string& path, std::string& canonical) {
    detail::DosPathParts parts;
    if (detail::ParseDosPath(path, true, parts) != kDosOk) return false;
    canonical = detail::JoinDosPath(parts);
    return true;
}

}  // namespace platform
