// Reading and writing pattern files: 256 bytes in the PatternTable's file order.
#include "files/pattern_file.h"

#include <array>
#include <cstdint>

#include "files/file_errors.h"
#include "platform/dos.h"

namespace files {
namespace {

using PatternBytes = std::array<uint8_t, document::kPatternTableBytes>;

}  // namespace

int ReadPatternFile(const std::string& dosPath, document::PatternTableRecord& table) {
    int handle = -1;
    if (int error = platform::DosOpen(dosPath, platform::kOpenRead, handle); error != platform::kDosOk) return error;
    PatternBytes bytes{};
    uint32_t done = 0;
    int error = platform::DosRead(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), done);
    platform::DosClose(handle);
    if (error != platform::kDosOk) return error;
    // a short file would leave the table half old, half new
    if (done < bytes.size()) return kFileDamaged;
    PatternTableFromBytes(bytes.data(), table);
    return platform::kDosOk;
}

int WritePatternFile(const std::string& dosPath, const document::PatternTableRecord& table) {
    PatternBytes bytes{};
    PatternTableToBytes(table, bytes.data());
    return platform::DosWriteWholeFile(dosPath, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace files
