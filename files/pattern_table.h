// The PatternTable's 256-byte form in drawing and pattern files.
#pragma once

#include <cstdint>

#include "document/patterns.h"

namespace files {

// The 256 bytes of the table in file order (pattern 0 first), and back.
void PatternTableToBytes(const document::PatternTableRecord& table, uint8_t* bytes);
void PatternTableFromBytes(const uint8_t* bytes, document::PatternTableRecord& table);

}  // namespace files
