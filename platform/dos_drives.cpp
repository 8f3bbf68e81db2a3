// Drives A: to J: over host directories, and the look-up of DOS paths that never leaves them.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {
namespace {

// Keeps one table of resolved host directories, indexed by drive, and turns DOS paths into host
// paths against it. ResolveDosPath parses a path, fetches the drive's root, walks the directories
// one component at a time and then settles the last name; each step returns a DOS error that ends
// the look-up. Names are found by listing the host directory, since the host spelling may differ
// in case. DriveForHostPath goes the other way and checks its answer with the forward look-up.
// MapDrive has to fill a slot first: an empty one answers kDosDriveNotReady.
constexpr int kDriveCount = detail::kLastDrive - detail::kFirstDrive + 1;
// Counted from 1 as DOS does (C: is 3), while DriveIndex and driveRoots count from 0 (C: is 2).
constexpr int kDefaultDrive = 3;  // C:, the home

// Resolved host directory of each drive A: to J: ("" = unmapped).
std::array<std::string, kDriveCount> driveRoots;

int DriveIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < detail::kFirstDrive || letter > detail::kLastDrive) return -1;
    return letter - detail::kFirstDrive;
}

// realpath needs an existing path, so a missing file or dangling link gives false and leaves real
// untouched.
bool RealPath(const std::string& path, std::string& real) {
    char* r = ::realpath(path.c_str(), nullptr);
    if (r == nullptr) return false;
    real = r;
    std::free(r);
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Both paths must come from RealPath, as the test is purely textual. The slash after the prefix
// matters: with root "/home/a", "/home/ab" shares all 7 characters but has 'b' at index 7 and is
// outside. Root "/" already ends in its slash and would fail that test, hence the early return.
bool UnderRoot(const std::string& root, const std::string& real) {
    if (root == "/") return true;
    return real == root ||
           (real.size() > root.size() && real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
}

// Of two host names for the same DOS name, the one spelt exactly as DOS spells it wins.
bool Preferred(const std::string& dosName, const std::string& candidate, const std::string& held) {
    bool candidateExact = candidate == Cp437ToUtf8(dosName);
    bool heldExact = held == Cp437ToUtf8(dosName);
    if (candidateExact != heldExact) return candidateExact;
    // Byte order breaks the tie, so the winner does not depend on the order readdir delivers:
    // "Bild.drw" beats "bild.drw".
    return candidate < held;
}

int ResolveDirectories(const detail::DosPathParts& parts, const std::string& root, std::string& dir) {
    dir = root;
    for (const std::string& d : parts.dirs) {
        std::string hostName;
        if (!detail::LookUpHostName(dir, d, hostName)) return kDosPathNotFound;
        std::string real;
        if (!RealPath(dir + "/" + hostName, real)) return kDosPathNotFound;
        // Tested at each level before going deeper, so the next listing starts from a resolved
        // directory inside the root.
        if (!UnderRoot(root, real)) return kDosAccessDenied;  // a link leading out of the drive
        if (!IsDirectory(real)) return kDosPathNotFound;
        dir = real;
    }
    return kDosOk;
}

// Fills two paths: entry is the directory entry itself, which DosDelete and DosReplace act on, and
// host is what a link there leads to, which is opened and examined.
int ResolveLastComponent(detail::ResolvedPath& out) {
    std::string hostName;
    if (!detail::LookUpHostName(out.dirHost, out.name, hostName)) {
        // A missing name is no error here: exists stays false, so DosCreate can make the file
        // while DosOpen answers kDosFileNotFound.
        out.host = out.dirHost + "/" + Cp437ToUtf8(out.name);
        out.entry = out.host;
        return kDosOk;
    }
    out.exists = true;
    out.host = out.dirHost + "/" + hostName;
    out.entry = out.host;
    struct stat st = {};
    if (::lstat(out.host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kDosOk;
    // A link is followed only when its target is known and inside the drive.
    std::string real;
    if (!RealPath(out.host, real) || !UnderRoot(out.root, real)) return kDosAccessDenied;
    out.host = real;
    return kDosOk;
}

}  // namespace

// ---- drive table ---------------------------------------------------------------------

bool MapDrive(char letter, const std::string& hostDir) {
    int index = DriveIndex(letter);
    std::string real;
    // A failed call leaves the drive's previous mapping in place.
    if (index < 0 || !RealPath(hostDir, real) || !IsDirectory(real)) return false;
    driveRoots[static_cast<std::size_t>(index)] = real;
    return true;
}

void UnmapAllDrives() {
    for (std::string& root : driveRoots) root.clear();
}

void UnmapDrive(char letter) {
    int index = DriveIndex(letter);
    if (index >= 0) driveRoots[static_cast<std::size_t>(index)].clear();
}

std::string DriveHostDir(char letter) {
    int index = DriveIndex(letter);
    return index < 0 ? std::string() : driveRoots[static_cast<std::size_t>(index)];
}

// Both floppy entries are always there (unmapped ones answer "not ready"):
// the file selector offers drives only up to the first gap in the table, so
// a single floppy would hide C: and D: behind an absent B:.
int FloppyDriveCount() { return 2; }

int CurrentDrive() { return kDefaultDrive; }

std::string CurrentDirectory(int drive) {
    if (drive == 0) drive = CurrentDrive();
    if (drive < 1 || drive > kDriveCount) return "";
    return std::string{static_cast<char>('A' + drive - 1), ':', '\\'};
}

int64_t DiskFree(int drive) {
    if (drive == 0) drive = CurrentDrive();
    std::string root;
    if (drive < 1 || drive > kDriveCount) return -1;
    if (detail::DriveRoot(static_cast<char>('A' + drive - 1), root) != kDosOk) return -1;
    struct statvfs vfs = {};
    if (::statvfs(root.c_str(), &vfs) != 0) return -1;
    // f_bavail counts blocks of f_frsize bytes open to ordinary users: 1000 blocks of 4096 give
    // 4096000.
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

char DriveForHostPath(const std::string& hostPath, std::string& dosPath) {
    std::string real;
    if (!RealPath(hostPath, real)) return '\0';
    int best = -1;
    for (int i = 0; i < kDriveCount; ++i) {
        const std::string& root = driveRoots[static_cast<std::size_t>(i)];
        if (root.empty() || !UnderRoot(root, real)) continue;
        // The longest root wins when mapped directories are nested: with C: on "/home/a" and D: on
        // "/home/a/pics", a file in pics belongs to D:. For equal roots the lower letter stays.
        if (best < 0 || root.size() > driveRoots[static_cast<std::size_t>(best)].size()) best = i;
    }
    if (best < 0) return '\0';
    const std::string& root = driveRoots[static_cast<std::size_t>(best)];
    char letter = static_cast<char>(detail::kFirstDrive + best);
    std::string dos{letter, ':', '\\'};
    // Skips the root and its slash: 8 for "/home/a", but 1 for "/", which is its own slash.
    std::size_t start = root == "/" ? 1 : root.size() + 1;
    while (start < real.size()) {
        std::size_t end = real.find('/', start);
        if (end == std::string::npos) end = real.size();
        std::string part;
        if (!detail::HostNameToDos(real.substr(start, end - start), part)) return '\0';
        if (dos.back() != '\\') dos += '\\';
        dos += part;
        start = end + 1;
    }
    // Of entries differing only in case the program sees one: it must be this one.
    detail::ResolvedPath check;
    if (detail::ResolveDosPath(dos, false, check) != kDosOk || !check.exists || check.host != real) return '\0';
    dosPath = dos;
    return letter;
}

// ---- look-up inside the drives ---------------------------------------------------------

namespace detail {

int DriveRoot(char drive, std::string& root) {
    int index = DriveIndex(drive);
    if (index < 0) return kDosInvalidDrive;
    root = driveRoots[static_cast<std::size_t>(index)];
    // The directory is checked on every call, so one removed after mapping answers "not ready".
    if (root.empty() || !IsDirectory(root)) return kDosDriveNotReady;
    return kDosOk;
}

bool InsideRoot(const std::string& root, const std::string& hostPath, std::string& real) {
    return RealPath(hostPath, real) && UnderRoot(root, real);
}

// The map leaves one entry per DOS name, sorted by that name. A directory that cannot be opened
// looks like an empty one.
std::vector<HostEntry> ListHostDir(const std::string& hostDir) {
    std::map<std::string, std::string> byDosName;
    DIR* dir = ::opendir(hostDir.c_str());
    if (dir == nullptr) return {};
    while (const dirent* e = ::readdir(dir)) {
        std::string hostName = e->d_name, dosName;
        if (!HostNameToDos(hostName, dosName)) continue;
        auto [it, added] = byDosName.emplace(dosName, hostName);
        if (!added && Preferred(dosName, hostName, it->second)) it->second = hostName;
    }
    ::closedir(dir);
    std::vector<HostEntry> entries;
    entries.reserve(byDosName.size());
    for (auto& [dosName, hostName] : byDosName) entries.push_back(HostEntry{dosName, hostName});
    return entries;
}

// Compares exactly, so dosName must already have the form HostNameToDos produces.
bool LookUpHostName(const std::string& hostDir, const std::string& dosName, std::string& hostName) {
    for (const HostEntry& e : ListHostDir(hostDir))
        if (e.dosName == dosName) {
            hostName = e.hostName;
            return true;
        }
    return false;
}

int ResolveDosPath(std::string_view path, bool wildcards, ResolvedPath& out) {
    out = ResolvedPath{};
    DosPathParts parts;
    if (int error = ParseDosPath(path, wildcards, parts); error != kDosOk) return error;
    out.drive = parts.drive;
    out.name = parts.name;
    if (int error = DriveRoot(parts.drive, out.root); error != kDosOk) return error;
    if (int error = ResolveDirectories(parts, out.root, out.dirHost); error != kDosOk) return error;
    // No last name means the path denotes a directory, which ResolveDirectories has just found.
    if (out.name.empty()) {
        out.exists = true;
        out.host = out.entry = out.dirHost;
        return kDosOk;
    }
    // A mask names no single entry: exists stays false, host and entry stay empty, and dirHost is
    // the directory to search.
    if (wildcards) return kDosOk;
    return ResolveLastComponent(out);
}

bool HostReadOnly(const std::string& host, unsigned mode) {
    // The mode bits come first because access() grants root writing even where no write bit is
    // set.
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(host.c_str(), W_OK) != 0;
}

// Errors without a DOS counterpart here take the caller's fallback: EIO from DosWrite becomes
// kDosWriteFault.
int DosErrorFromErrno(int error, int fallback) {
    switch (error) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ELOOP:
    case ETXTBSY:
    case EBUSY:
    case ENOTEMPTY:
    case EINVAL:
    case EXDEV: return kDosAccessDenied;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return kDosDiskFull;
    default: return fallback;
    }
}

}  // namespace detail
}  // namespace platform
