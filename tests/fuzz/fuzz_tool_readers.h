// The fuzz entries of the tools beside the program: their command lines and the print tool's list reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// As in fuzz_entries.h: each takes one input, feeds it to a reader as the
// tool does and returns "" when the reader's contract holds, else what
// broke. A command line is the input split at NUL and line feed bytes.
namespace fuzz {

// meroda-export: exporter::ParseExportArguments (the same arguments give
// the same answer; a refusal has a message; a request is complete: one
// input and an output of a known extension, or a batch with its format,
// directory and drawings, a scale within its range), and for a batch
// exporter::PlanBatch (one item per drawing, every picture in the
// directory, no two pictures of one name, a skipped one naming the first).
std::string FuzzExportargs(const uint8_t* data, size_t size);

// meroda-print: printing::ParsePrintArguments (a refusal has a message; a
// request's drives are letters the program maps).
std::string FuzzPrintargs(const uint8_t* data, size_t size);

// meroda-session: the program's command line, then what the session keeps
// of it for the next run (session::WithoutFile: the arguments in order
// without the file the first run opened, never an --open) and for the print
// program (session::DriveOptions: only --home and --drive with their values,
// in order).
std::string FuzzSessionargs(const uint8_t* data, size_t size);

// meroda-thumbnailer: thumbnail::ParseThumbnailArguments (a size within its
// range, a drawing and a picture) and the scale that fits a page of the
// input's first four bytes into that size.
std::string FuzzThumbargs(const uint8_t* data, size_t size);

// meroda-print's list: printing::ListedDrawings gives lines of 1 to 80
// characters without line ends, no drawing twice (by its canonical DOS
// path), every drawing of the list, and the same lines again when read
// from its own output.
std::string FuzzPrinttoollist(const uint8_t* data, size_t size);

}  // namespace fuzz
