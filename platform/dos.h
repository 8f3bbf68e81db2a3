// DOS file and disk services over host directories mapped as drives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Paths are DOS paths in code page 437: "C:\DIR\NAME.EXT", at most 80
// characters, upper or lower case (matched case-insensitively on the host).
// A path without drive uses the current drive (C:), one without leading
// backslash is relative to the current directory ("\" on every drive: the
// program never changes it). No path, whatever its source, reaches outside
// the directories mapped as drives: "..", symbolic links and absolute host
// paths are refused with error 3 (path not found) or 5 (access denied).
// Names are 8.3 names: longer ones are cut as DOS cuts them ("VERYLONGNAME.
// DRAWING" is "VERYLONG.DRA"); the characters " * + , / : ; < = > ? [ \ ] |,
// blanks inside a name and control characters are refused (error 3);
// forward slashes are no separators. A file the program creates gets the
// name it passed in upper case; an existing host file whose name differs
// only in case is that file.
namespace platform {

// DOS error numbers.
constexpr int kDosOk = 0;
constexpr int kDosInvalidFunction = 1;  // a seek with a bad origin or before the start
constexpr int kDosFileNotFound = 2;
constexpr int kDosPathNotFound = 3;
constexpr int kDosTooManyOpenFiles = 4;
constexpr int kDosAccessDenied = 5;
constexpr int kDosInvalidHandle = 6;
constexpr int kDosInvalidAccess = 12;  // an open mode other than 0..2
constexpr int kDosInvalidDrive = 15;
constexpr int kDosNotSameDevice = 17;  // a rename across drives
constexpr int kDosNoMoreFiles = 18;
constexpr int kDosDriveNotReady = 21;
constexpr int kDosWriteFault = 29;
constexpr int kDosReadFault = 30;
constexpr int kDosDiskFull = 101;  // the run-time library's "disk write error"

// File attributes of directory searches.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;
constexpr uint8_t kAttrAnyFile = 0x3F;

// ---- drives ----------------------------------------------------------------------

// Maps drive letter 'A'..'J' onto a host directory (created when missing only
// for the home). Returns false when the directory does not exist.
bool MapDrive(char letter, const std::string& hostDir);
void UnmapAllDrives();
// Takes one drive out of the table (it answers "not ready" again).
void UnmapDrive(char letter);
// The host directory behind a drive ("" when unmapped).
std::string DriveHostDir(char letter);
// The drive letter whose mapped directory holds hostPath ('\0' when none),
// and the DOS path of it on that drive.
char DriveForHostPath(const std::string& hostPath, std::string& dosPath);
// Sets up the home as C: (creating it and copying every bundled file that
// is missing, never overwriting), then D: as startDir unless it is the home.
bool SetUpHome(const std::string& homeDir, const std::string& bundledDir, const std::string& startDir,
               std::string& error);
// Number of floppy drives as the BIOS equipment word reports it: always 2
// (A: and B:, "not ready" while unmapped).
int FloppyDriveCount();
// Current drive (1 = A:) and current directory of a drive ("C:\").
int CurrentDrive();
std::string CurrentDirectory(int drive = 0);
// Free bytes on drive (0 = current, 1 = A:); -1 when the drive is not ready
// or unmapped (function 36h answering FFFFh).
int64_t DiskFree(int drive);

// ---- files -------------------------------------------------------------------------

// Open modes.
constexpr int kOpenRead = 0;
constexpr int kOpenWrite = 1;
constexpr int kOpenReadWrite = 2;

// At most 15 files are open at once (error 4 beyond). Only regular files
// open; a directory or a read-only file opened for writing gives error 5.
int DosOpen(const std::string& path, int mode, int& handle);
// Creates or truncates; the host file gets the upper-case name.
int DosCreate(const std::string& path, int& handle);
// Creates a new file under a fresh name ("MEROxxxx.TMP") in the directory
// ("C:\SUB\" or "C:"), exclusively: whatever entry is there already, a link
// included, is passed over, never opened. path receives its DOS path. The
// first step of a safe save, finished by DosReplace in the same directory.
int DosCreateTemporary(const std::string& directory, std::string& path, int& handle);
int DosRead(int handle, void* buffer, uint32_t count, uint32_t& done);
// A write that stores fewer bytes than asked answers kDosDiskFull with done
// telling how many got there.
int DosWrite(int handle, const void* buffer, uint32_t count, uint32_t& done);
// whence 0 start, 1 current, 2 end; newPos receives the new position.
int DosSeek(int handle, int32_t offset, int whence, uint32_t& newPos);
int DosFileSize(int handle, uint32_t& size);
int DosClose(int handle);
// Deletes a file (not a directory, not a read-only file: error 5).
int DosDelete(const std::string& path);
// Renames a file or directory on one drive; error 5 when "to" exists.
int DosRename(const std::string& from, const std::string& to);
// Renames the file "from" over the file "to" in one step (the old "to" is
// gone only once "from" has taken its place): the safe end of a save. Both
// lie in one directory (error 17 otherwise); a link named "to" is
// replaced, never written through.
int DosReplace(const std::string& from, const std::string& to);
int DosMakeDir(const std::string& path);
// A whole file in one step: the bytes go to a fresh temporary file beside
// path (DosCreateTemporary) that replaces path only once it is complete, so
// a failing write leaves the old file as it was and no temporary behind.
int DosWriteWholeFile(const std::string& path, const void* bytes, uint32_t size);

// ---- fault injection (tests) --------------------------------------------------------

// The operations a test can make fail: DosCreate and DosCreateTemporary,
// DosWrite, DosClose, DosRename and DosReplace, DosDelete.
enum class DosFault { Create, Write, Close, Rename, Delete };
// Testing aid: the n-th operation of that kind from now (1 = the next; 0 =
// off) fails once with error (kDosDiskFull, kDosAccessDenied, kDosWriteFault,
// ...) and does nothing, except that a failing write stores the first half
// of its bytes (done tells how many), as a disk that fills up does, and a
// failing close still releases its handle. One fault is armed at a time:
// arming one replaces the last.
void DosFailAfter(DosFault operation, unsigned n, int error);
// True while the armed fault has not happened yet.
bool DosFaultPending();
// The n-th write from now fails once with kDosDiskFull, writing nothing.
void DosFailWriteAfter(unsigned n);

// ---- directory search (functions 4Eh/4Fh) -------------------------------------------------

struct SearchRec {
    uint8_t attr = 0;   // attribute of the found entry
    uint32_t time = 0;  // packed DOS date (high word) and time (low word)
    uint32_t size = 0;  // bytes
    std::string name;   // 8.3 name in upper case, code page 437
    // search state (private to the implementation)
    int handle = -1;
};
// mask may hold * and ? in name and extension ("C:\*.DRW", "\GRF.PAL"),
// matched as DOS matches: "*" fills its part with "?", a "?" also matches
// the blank end of a shorter name, so "*.*" finds everything (".", ".."
// included) and "*" (like "*.") only names without extension.
// attr: normal files are always found; directories, hidden and system files
// only when their bit is in attr (the host has no hidden or system files);
// attr 8 alone asks for the volume label, which the drives have none of.
// A sub-directory's search lists "." and ".." first, then the entries in
// name order. Files carry the archive bit, read-only ones bit 0 too;
// directories are exactly 16. Entries whose host names are not 8.3 in code
// page 437, links leading out of the drive and special files are skipped.
// Returns kDosOk or an error: 18 when nothing (more) matches, 3, 5, 15, 21.
int FindFirst(const std::string& mask, uint8_t attr, SearchRec& rec);
int FindNext(SearchRec& rec);
// Ends a search early (releases its state; FindNext's end does it too). A
// search never ended (a bare existence test) needs no FindClose: it is
// dropped once 16 newer searches have begun, and then answers 18.
void FindClose(SearchRec& rec);

// Canonical form of a DOS path: drive letter, absolute, upper case, ".."
// resolved within the drive, names cut to 8.3 (a trailing backslash and
// wildcards in the last component stay); false when it is malformed or
// leaves the drive. Purely lexical: the drive need not be mapped.
bool CanonicalDosPath(const std::string& path, std::string& canonical);
// Upper case of code page 437 text as the country information has it:
// a-z, accented letters to their capitals ("ä" to "Ä", "é" to "É") or,
// where the code page has none, to the plain capital ("â" to "A").
std::string DosUpperCase(std::string_view cp437);

}  // namespace platform
