// Host files: fresh files and replacing them without following a link (platform/ only), and the host path questions of the layers above.
#pragma once

#include <string>

namespace platform::detail {

// Creates a new regular file in the host directory dir under a fresh name
// (prefix, a few hex digits, suffix), exclusively: an entry already there,
// a link or a dangling link included, is never opened but passed over.
// Returns the descriptor (opened for reading and writing) with path set to
// the new file, or -1 with errno set.
int CreateFreshFile(const std::string& dir, const std::string& prefix, const std::string& suffix, std::string& path);

// Renames from to to only when no entry has the name to (EEXIST otherwise),
// atomically on Linux. The browser's file system has no such rename; the
// page's program is its only writer, so a look first is as good there.
int RenameNoReplace(const std::string& from, const std::string& to);

// Every change the program makes to a host file or directory counts once
// here, so the browser build knows when to copy its home into lasting storage.
void NoteHostWrite();
unsigned HostWriteCount();

// The directory part of a host path ("." for a bare name).
std::string HostDirectoryOf(const std::string& path);

// Puts a complete file written under a fresh name in its place: with
// replace, over whatever entry has the name (a link there is replaced,
// not followed), else only when the name is free. Both lie in one
// directory. False with errno set; the fresh file is then removed.
bool MoveIntoPlace(const std::string& fresh, const std::string& target, bool replace);

// Before a fresh file replaces target: gives it target's permission bits,
// and its owner and group where the process may, so that a replace never
// widens who may read the file. Nothing when target is no regular file (a
// link is replaced, never followed, and takes nothing from what it names).
void TakeOverAttributes(const std::string& fresh, const std::string& target);

}  // namespace platform::detail

// ---- host paths for the layers above ------------------------------------------------
// What the program and its tools ask about host paths, so that no layer above
// platform/ reaches the host's file system itself.
namespace platform {

// True when path names a regular file (a link to one counts).
bool IsHostFile(const std::string& path);
// True when something (a file, a directory, a link) has the name path.
bool HostPathExists(const std::string& path);
// True when path names a directory (a link to one counts).
bool IsHostDirectory(const std::string& path);
// The last part of a host path ("" for a path ending in a slash).
std::string HostFileName(const std::string& path);
// The last part without its extension: "a/B.DRW" -> "B".
std::string HostFileStem(const std::string& path);
// Makes the directory and the missing ones above it; true when it is there afterwards.
bool MakeHostDirectories(const std::string& path);
// The system's directory for temporary files ($TMPDIR, else /tmp).
std::string HostTempDirectory();
// Removes a host file (not a directory); true when it is gone afterwards.
bool RemoveHostFile(const std::string& path);
// True when standard error is a terminal (a progress display makes sense there).
bool StderrIsTerminal();

}  // namespace platform
