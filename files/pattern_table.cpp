// The PatternTable's 256-byte file form.
#include "files/pattern_table.h"

namespace files {

using document::kPatternBytes;
using document::kPatternCount;

// Copies the pattern table to and from a flat run of bytes, one pattern's rows after another: row
// 3 of pattern 2 is byte 2 * 8 + 3 = 19.
void PatternTableToBytes(const document::PatternTableRecord& table, uint8_t* bytes) {
    for (int p = 0; p < kPatternCount; ++p)
        for (int row = 0; row < kPatternBytes; ++row)
            bytes[p * kPatternBytes + row] = table[static_cast<std::size_t>(p)][static_cast<std::size_t>(row)];
}

// Same index as in PatternTableToBytes; change both together, or files already written load
// scrambled.
void PatternTableFromBytes(const uint8_t* bytes, document::PatternTableRecord& table) {
    for (int p = 0; p < kPatternCount; ++p)
        for (int row = 0; row < kPatternBytes; ++row)
            table[static_cast<std::size_t>(p)][static_cast<std::size_t>(row)] = bytes[p * kPatternBytes + row];
}

}  // namespace files
