// The fuzz entries of the small readers: pattern files, the print list, the command line, DOS paths, UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// As in fuzz_entries.h: each takes one input, feeds it to a reader as the
// program does and returns "" when the reader's contract holds, else what
// broke.
namespace fuzz {

// A pattern file: files::ReadPatternFile into a table that must come back
// whole (the first 256 bytes in file order) or untouched; a table read is
// written and read back unchanged.
std::string FuzzPattern(const uint8_t* data, size_t size);

// The print list "TALPORT.LST": files::ReadPrintList gives lines of at most
// 80 characters without line ends; files::LastListedPath offers nothing or
// a full DOS path of a file; files::AddToPrintList keeps every line and
// adds a new drawing once, however often it is added.
std::string FuzzPrintlist(const uint8_t* data, size_t size);

// The command line: the input split at NUL and line feed bytes into
// arguments for platform::ParseCommandLine (an error has a message, a success
// none and values in their ranges, the same arguments give the same
// result), and its mode argument through ui::ModeFromArgument.
std::string FuzzCmdline(const uint8_t* data, size_t size);

// DOS paths and host names over a small tree whose links lead out of the
// drive, to its parent, in circles and to absolute host paths: the input is
// a DOS path for platform::CanonicalDosPath, the look-up, DosOpen, DosCreate
// and FindFirst/FindNext (nothing reached, created or listed lies outside
// the drive's root; the file outside is never changed), and a host name for
// the DOS name conversion and DriveForHostPath.
std::string FuzzDospath(const uint8_t* data, size_t size);

// UTF-8 to code page 437: platform::Utf8ToCp437 never grows the text and
// keeps no NUL it was not given; every code page 437 text comes back from
// its own UTF-8 form.
std::string FuzzUtf8(const uint8_t* data, size_t size);

}  // namespace fuzz
