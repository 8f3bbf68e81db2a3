// Reading and writing pattern files: 256 bytes in the PatternTable's file order.
#include "files/pattern_file.h"

#include <array>
#include <cstdint>

#include "files/file_errors.h"
#include "platform/dos.h"

namespace files {
namespace {

using PatternBytes = std::array<uint8_t, document::kPatternTableBytes>;

// The directory part of a DOS path, up to and including its last backslash or colon.
std::string DirectoryOf(const std::string& dosPath) {
    const std::size_t cut = dosPath.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : dosPath.substr(0, cut + 1);
}

int WriteAll(const std::string& directory, std::string& path, const PatternBytes& bytes) {
    int handle = -1;
    if (int error = platform::DosCreateTemporary(directory, path, handle); error != platform::kDosOk)
        return error;
    uint32_t done = 0;
    int error = platform::DosWrite(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), done);
    const int closeError = platform::DosClose(handle);
    return error != platform::kDosOk ? error : closeError;
}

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
    std::string temporary;
    int error = WriteAll(DirectoryOf(dosPath), temporary, bytes);
    if (error == platform::kDosOk) error = platform::DosReplace(temporary, dosPath);
    if (error != platform::kDosOk && !temporary.empty()) platform::DosDelete(temporary);
    return error;
}

}  // namespace files
