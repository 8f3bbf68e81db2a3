// Creating and replacing host files so that no link is ever written through (inside platform/ only).
#pragma once

#include <string>

namespace platform::detail {

// Creates a new regular file in the host directory dir under a fresh name
// (prefix, a few hex digits, suffix), exclusively: an entry already there,
// a link or a dangling link included, is never opened but passed over.
// Returns the descriptor (opened for reading and writing) with path set to
// the new file, or -1 with errno set.
int CreateFreshFile(const std::string& dir, const std::string& prefix, const std::string& suffix,
                    std::string& path);

// The directory part of a host path ("." for a bare name).
std::string HostDirectoryOf(const std::string& path);

// Puts a complete file written under a fresh name in its place: with
// replace, over whatever entry has the name (a link there is replaced,
// not followed), else only when the name is free. Both lie in one
// directory. False with errno set; the fresh file is then removed.
bool MoveIntoPlace(const std::string& fresh, const std::string& target, bool replace);

}  // namespace platform::detail
