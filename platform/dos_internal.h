// Shared inside the DOS layer: 8.3 names, path parsing, drives and the safe host look-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// ---- names (dos_paths.cpp) ---------------------------------------------------------

constexpr std::size_t kMaxDosPath = 80;
constexpr char kFirstDrive = 'A';
constexpr char kLastDrive = 'J';

// Brings one path component into its 8.3 form, upper case: the name cut to
// 8 and the extension to 3 characters as DOS does, blanks at their ends
// dropped. With wildcards, '*' and '?' are kept (for masks). False when the
// component is no DOS name at all (forbidden characters, empty name, a
// second dot, blanks inside).
bool NormaliseComponent(std::string_view part, bool wildcards, std::string& out);
// The DOS name of a host entry: its UTF-8 name must become code page 437
// without loss and already be a full 8.3 name (no cutting). False otherwise:
// such an entry is invisible to the program.
bool HostNameToDos(const std::string& hostName, std::string& dosName);

// A DOS path taken apart lexically: drive, the directories below the root
// ("." and ".." already applied) and the last component ("" when the path
// ends in a backslash or names the root).
struct DosPathParts {
    char drive = 'C';
    std::vector<std::string> dirs;
    std::string name;
};
// kDosOk, kDosPathNotFound (malformed, too long or above the root) or
// kDosInvalidDrive. Wildcards are allowed in the last component only.
int ParseDosPath(std::string_view path, bool wildcards, DosPathParts& parts);
std::string JoinDosPath(const DosPathParts& parts);

// ---- drives and host look-up (dos_drives.cpp) --------------------------------------

// The resolved host directory of a drive; kDosDriveNotReady when unmapped
// or when the directory has gone, kDosInvalidDrive beyond J:.
int DriveRoot(char drive, std::string& root);
// True when hostPath resolves (links followed) to root or below it; real
// receives the resolved path.
bool InsideRoot(const std::string& root, const std::string& hostPath, std::string& real);

// One visible entry of a host directory.
struct HostEntry {
    std::string dosName;   // upper case, code page 437
    std::string hostName;  // the name on the host (UTF-8)
};
// The visible entries of a host directory, sorted by DOS name; of several
// host names with the same DOS name (other case) only one is kept: the one
// spelt exactly in upper case, else the first in byte order.
std::vector<HostEntry> ListHostDir(const std::string& hostDir);
bool LookUpHostName(const std::string& hostDir, const std::string& dosName, std::string& hostName);

// A DOS path resolved on the host. Every directory on the way exists, lies
// inside the drive (links included) and is a directory.
struct ResolvedPath {
    char drive = 'C';
    std::string root;     // resolved host directory of the drive
    std::string dirHost;  // resolved host directory holding the last component
    std::string name;     // the last component in DOS form ("" for a directory path)
    bool exists = false;  // an entry of that name is there
    std::string host;     // its resolved host path, else the path a new entry gets
    std::string entry;    // the host path of the entry itself (a link not followed)
};
// Parses and resolves; the last component is looked up unless wildcards
// are allowed (a mask: only its directory is resolved). Errors: kDosPathNotFound, kDosInvalidDrive,
// kDosDriveNotReady, kDosAccessDenied (a link leading out of the drive).
int ResolveDosPath(std::string_view path, bool wildcards, ResolvedPath& out);
// The DOS read-only attribute of a host file of that mode: no write
// permission at all, or not writable for us (so it holds for root too).
bool HostReadOnly(const std::string& host, unsigned mode);
// The host descriptor behind an open DOS handle, -1 when it is none (for
// checks of where a handle leads).
int HostDescriptor(int handle);
// Host errno to a DOS error number, fallback for the unexpected ones.
int DosErrorFromErrno(int error, int fallback);

}  // namespace platform::detail
