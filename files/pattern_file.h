// Pattern files (".PAT"): the PatternTable as 32 records of 8 bytes, pattern 0 first.
#pragma once

#include <string>

#include "files/pattern_table.h"

// A pattern file holds exactly the 256 bytes of the PatternTable part of a
// drawing file. Both functions return a DOS error number (platform/dos.h;
// 0 = ok) or kFileDamaged, and report nothing themselves.
namespace files {

// Reads the first 32 records of the file at dosPath into table. A file of
// fewer than 256 bytes is damaged: table stays as it was (kFileDamaged).
// Longer files are read as far as the 32 records reach.
int ReadPatternFile(const std::string& dosPath, document::PatternTableRecord& table);

// Writes the 32 records of table to dosPath. The bytes go to a temporary
// file beside it first, which then replaces the old file, so a failing
// write leaves the old pattern file whole.
int WritePatternFile(const std::string& dosPath, const document::PatternTableRecord& table);

}  // namespace files
