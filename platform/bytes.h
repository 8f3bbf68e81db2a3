// Little-endian numbers in byte buffers: the one set of helpers every file reader and writer uses.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(GetU16(p)); }
inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// CountedString of capacity cap (cap + 1 bytes): length byte, then the text.
inline std::string GetCounted(const uint8_t* p, unsigned cap) {
    unsigned n = p[0] > cap ? cap : p[0];
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}
// Writes the length byte and the text; the bytes after the text are left as they are.
inline void PutCounted(uint8_t* p, unsigned cap, const std::string& text) {
    unsigned n = text.size() > cap ? cap : static_cast<unsigned>(text.size());
    p[0] = static_cast<uint8_t>(n);
    for (unsigned i = 0; i < n; ++i) p[1 + i] = static_cast<uint8_t>(text[i]);
}

}  // namespace platform
