// Directory search as DOS functions 4Eh/4Fh do it: 8.3 masks, attributes, "." and "..", times.
#include <sys/stat.h>

#include <array>
#include <climits>
#include <ctime>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {
namespace {

// A search's results are gathered at its start and kept in one of a few
// slots; the oldest slot is reused, so a search never ended (a bare
// existence test) costs nothing for long. A search overtaken that way ends
// with "no more files".
constexpr std::size_t kSearchSlots = 16;

struct Found {
    uint8_t attr;
    uint32_t time;
    uint32_t size;
    std::string name;
};

struct Search {
    int handle = -1;           // the SearchRec handle owning the slot, -1 = free
    std::vector<Found> found;  // every match, in the order handed out
    std::size_t next = 0;      // index of the next one
};

std::array<Search, kSearchSlots> searches;
int lastHandle = -1;

// The 11 characters of a name as the directory holds it: name blank-padded
// to 8, extension to 3; in a mask "*" fills the rest of its part with "?".
std::array<char, 11> FcbForm(const std::string& name) {
    std::array<char, 11> fcb;
    fcb.fill(' ');
    bool dots = name == "." || name == "..";
    std::size_t dot = dots ? std::string::npos : name.find('.');
    auto fill = [&](std::size_t from, std::size_t to, std::size_t at, std::size_t width) {
        for (std::size_t i = from, j = 0; i < to && j < width; ++i, ++j) {
            if (name[i] == '*') {
                for (; j < width; ++j) fcb[at + j] = '?';
                return;
            }
            fcb[at + j] = name[i];
        }
    };
    fill(0, dot == std::string::npos ? name.size() : dot, 0, 8);
    if (dot != std::string::npos) fill(dot + 1, name.size(), 8, 3);
    return fcb;
}

bool Matches(const std::array<char, 11>& mask, const std::string& name) {
    std::array<char, 11> fcb = FcbForm(name);
    for (std::size_t i = 0; i < fcb.size(); ++i)
        if (mask[i] != '?' && mask[i] != fcb[i]) return false;
    return true;
}

// Date in the high word (year since 1980, month, day), time in the low word
// (hours, minutes, two-second steps); clamped to the years DOS can hold.
uint32_t PackedDosTime(time_t when) {
    std::tm t{};
    if (localtime_r(&when, &t) == nullptr || t.tm_year < 80) return (1u << 5 | 1u) << 16;
    if (t.tm_year > 207) return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
    auto date = static_cast<uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    auto clock = static_cast<uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    return date << 16 | clock;
}

uint32_t ClampedSize(off_t size) { return size > off_t{0xFFFFFFFF} ? 0xFFFFFFFFu : static_cast<uint32_t>(size); }

// The entry as the search shows it; false when the search must skip it.
bool Describe(const detail::ResolvedPath& dir, const detail::HostEntry& e, uint8_t attr, Found& out) {
    std::string path = dir.dirHost + "/" + e.hostName, real;
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode) && (!detail::InsideRoot(dir.root, path, real) || ::stat(real.c_str(), &st) != 0))
        return false;
    if (S_ISDIR(st.st_mode)) {
        if ((attr & kAttrDirectory) == 0) return false;
        out = Found{kAttrDirectory, PackedDosTime(st.st_mtime), 0, e.dosName};
        return true;
    }
    if (!S_ISREG(st.st_mode)) return false;
    auto fileAttr = static_cast<uint8_t>(kAttrArchive | (detail::HostReadOnly(path, st.st_mode) ? kAttrReadOnly : 0));
    out = Found{fileAttr, PackedDosTime(st.st_mtime), ClampedSize(st.st_size), e.dosName};
    return true;
}

void AddDotEntries(const detail::ResolvedPath& dir, const std::array<char, 11>& mask, std::vector<Found>& found) {
    struct stat st = {};
    uint32_t time = ::stat(dir.dirHost.c_str(), &st) == 0 ? PackedDosTime(st.st_mtime) : 0;
    for (const char* name : {".", ".."})
        if (Matches(mask, name)) found.push_back(Found{kAttrDirectory, time, 0, name});
}

int Gather(const std::string& maskPath, uint8_t attr, std::vector<Found>& found) {
    detail::ResolvedPath dir;
    if (int error = detail::ResolveDosPath(maskPath, true, dir); error != kDosOk) return error;
    if (dir.name.empty()) return kDosPathNotFound;
    if (attr == kAttrVolume) return kDosNoMoreFiles;  // the drives carry no volume label
    std::array<char, 11> mask = FcbForm(dir.name);
    if ((attr & kAttrDirectory) != 0 && dir.dirHost != dir.root) AddDotEntries(dir, mask, found);
    for (const detail::HostEntry& e : detail::ListHostDir(dir.dirHost)) {
        Found f;
        if (Matches(mask, e.dosName) && Describe(dir, e, attr, f)) found.push_back(f);
    }
    return found.empty() ? kDosNoMoreFiles : kDosOk;
}

Search* SearchOf(const SearchRec& rec) {
    if (rec.handle < 0) return nullptr;
    Search& s = searches[static_cast<std::size_t>(rec.handle) % kSearchSlots];
    return s.handle == rec.handle ? &s : nullptr;
}

void Deliver(Search& s, SearchRec& rec) {
    const Found& f = s.found[s.next++];
    rec.attr = f.attr;
    rec.time = f.time;
    rec.size = f.size;
    rec.name = f.name;
}

}  // namespace

int FindFirst(const std::string& mask, uint8_t attr, SearchRec& rec) {
    FindClose(rec);
    rec = SearchRec{};
    std::vector<Found> found;
    if (int error = Gather(mask, attr, found); error != kDosOk) return error;
    lastHandle = lastHandle == INT_MAX ? 0 : lastHandle + 1;
    Search& s = searches[static_cast<std::size_t>(lastHandle) % kSearchSlots];
    s = Search{lastHandle, std::move(found), 0};
    rec.handle = lastHandle;
    Deliver(s, rec);
    return kDosOk;
}

int FindNext(SearchRec& rec) {
    Search* s = SearchOf(rec);
    if (s == nullptr || s->next >= s->found.size()) {
        FindClose(rec);
        return kDosNoMoreFiles;
    }
    Deliver(*s, rec);
    return kDosOk;
}

void FindClose(SearchRec& rec) {
    if (Search* s = SearchOf(rec)) *s = Search{};
    rec.handle = -1;
}

}  // namespace platform
