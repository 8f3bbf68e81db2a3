// Picture sizes from the headers of the formats the host decoder reads, one small reader per format.
#include "files/picture_size.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace files {

namespace {

using Bytes = std::span<const uint8_t>;

struct Size {
    uint32_t width = 0, height = 0;
};

bool StartsWith(Bytes b, std::string_view magic, std::size_t at = 0) {
    return b.size() >= at + magic.size() && std::memcmp(b.data() + at, magic.data(), magic.size()) == 0;
}
uint32_t Be16(Bytes b, std::size_t at) { return uint32_t{b[at]} << 8 | b[at + 1]; }
uint32_t Be32(Bytes b, std::size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
uint32_t Le16(Bytes b, std::size_t at) { return uint32_t{b[at + 1]} << 8 | b[at]; }
uint32_t Le32(Bytes b, std::size_t at) { return Le16(b, at + 2) << 16 | Le16(b, at); }

bool Png(Bytes b, Size& s) {
    if (!StartsWith(b, "\x89PNG\r\n\x1a\n") || !StartsWith(b, "IHDR", 12) || b.size() < 24) return false;
    s = {Be32(b, 16), Be32(b, 20)};
    return true;
}

// The markers that carry a frame's size: SOF0..SOF15 but DHT, JPG and DAC.
bool FrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

bool Jpeg(Bytes b, Size& s) {
    if (!StartsWith(b, "\xFF\xD8")) return false;
    std::size_t at = 2;
    for (;;) {
        if (at >= b.size() || b[at] != 0xFF) return false;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes before a marker
        if (at >= b.size()) return false;
        const uint8_t marker = b[at++];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || at + 2 > b.size()) return false;
        const uint32_t length = Be16(b, at);
        if (FrameMarker(marker)) {
            if (length < 7 || at + 7 > b.size()) return false;
            s = {Be16(b, at + 5), Be16(b, at + 3)};
            return true;
        }
        if (length < 2) return false;
        at += length;
    }
}

bool Bmp(Bytes b, Size& s) {
    if (!StartsWith(b, "BM") || b.size() < 26) return false;
    if (Le32(b, 14) == 12) {
        s = {Le16(b, 18), Le16(b, 20)};
        return true;
    }
    const auto width = static_cast<int32_t>(Le32(b, 18)), height = static_cast<int32_t>(Le32(b, 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    s = {static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height)};
    return true;
}

bool Gif(Bytes b, Size& s) {
    if ((!StartsWith(b, "GIF87a") && !StartsWith(b, "GIF89a")) || b.size() < 13) return false;
    s = {Le16(b, 6), Le16(b, 8)};
    std::size_t at = 13;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    while (at < b.size()) {
        if (b[at] == 0x2C) {  // the first image
            if (at + 9 > b.size()) return false;
            s.width = std::max(s.width, Le16(b, at + 1) + Le16(b, at + 5));
            s.height = std::max(s.height, Le16(b, at + 3) + Le16(b, at + 7));
            return true;
        }
        if (b[at] != 0x21 || at + 2 > b.size()) return false;
        at += 2;  // an extension: its sub-blocks up to the empty one
        while (at < b.size() && b[at] != 0) at += 1u + b[at];
        ++at;
    }
    return false;
}

// A TIFF's byte order and its first directory, whose entries lie within the bytes.
struct TiffDirectory {
    Bytes b;
    bool little = false;
    std::size_t ifd = 0;
    std::size_t entries = 0;

    uint32_t U16(std::size_t at) const { return little ? Le16(b, at) : Be16(b, at); }
    uint32_t U32(std::size_t at) const { return little ? Le32(b, at) : Be32(b, at); }
    std::size_t Entry(std::size_t i) const { return ifd + 2 + 12 * i; }
    // The first entry of tag (a repeated tag counts where it first stands, as
    // libtiff takes it), or entries when there is none.
    std::size_t Find(uint32_t tag) const {
        for (std::size_t i = 0; i < entries; ++i)
            if (U16(Entry(i)) == tag) return i;
        return entries;
    }
};

bool OpenTiff(Bytes b, TiffDirectory& d) {
    d.b = b;
    d.little = StartsWith(b, std::string_view("II*\0", 4));
    if ((!d.little && !StartsWith(b, std::string_view("MM\0*", 4))) || b.size() < 8) return false;
    d.ifd = d.U32(4);
    if (d.ifd > b.size() || b.size() - d.ifd < 2) return false;
    d.entries = d.U16(d.ifd);
    return (b.size() - d.ifd - 2) / 12 >= d.entries;
}

// The one value of a SHORT or LONG entry; 0 for other types.
uint32_t TiffValue(const TiffDirectory& d, std::size_t i) {
    const std::size_t e = d.Entry(i);
    const uint32_t type = d.U16(e + 2);
    return type == 3 ? d.U16(e + 8) : type == 4 ? d.U32(e + 8) : 0;
}

bool Tiff(Bytes b, Size& s) {
    TiffDirectory d;
    if (!OpenTiff(b, d)) return false;
    const std::size_t width = d.Find(256), height = d.Find(257);
    if (width < d.entries) s.width = TiffValue(d, width);
    if (height < d.entries) s.height = TiffValue(d, height);
    return true;
}

bool Webp(Bytes b, Size& s) {
    if (!StartsWith(b, "RIFF") || !StartsWith(b, "WEBP", 8) || b.size() < 30) return false;
    if (StartsWith(b, "VP8 ", 12)) {
        if (!StartsWith(b, "\x9D\x01\x2A", 23)) return false;
        s = {Le16(b, 26) & 0x3FFF, Le16(b, 28) & 0x3FFF};
        return true;
    }
    if (StartsWith(b, "VP8L", 12)) {
        if (b[20] != 0x2F) return false;
        const uint32_t bits = Le32(b, 21);
        s = {(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
        return true;
    }
    if (StartsWith(b, "VP8X", 12) && b.size() >= 31) {
        s = {(Le32(b, 24) & 0xFFFFFF) + 1, (Le32(b, 27) & 0xFFFFFF) + 1};
        return true;
    }
    return false;
}

// One decimal number of a PNM header, after blanks and # comments.
bool PnmNumber(Bytes b, std::size_t& at, uint32_t& n) {
    for (;;) {
        while (at < b.size() && std::strchr(" \t\r\n\v\f", b[at]) != nullptr && b[at] != 0) ++at;
        if (at < b.size() && b[at] == '#') {
            while (at < b.size() && b[at] != '\n' && b[at] != '\r') ++at;
            continue;
        }
        break;
    }
    if (at >= b.size() || b[at] < '0' || b[at] > '9') return false;
    uint64_t v = 0;
    while (at < b.size() && b[at] >= '0' && b[at] <= '9' && v <= UINT32_MAX) v = v * 10 + (b[at++] - '0');
    if (v > UINT32_MAX) return false;
    n = static_cast<uint32_t>(v);
    return true;
}

bool Pnm(Bytes b, Size& s) {
    if (b.size() < 3 || b[0] != 'P' || b[1] < '1' || b[1] > '6') return false;
    std::size_t at = 2;
    return PnmNumber(b, at, s.width) && PnmNumber(b, at, s.height);
}

bool Qoi(Bytes b, Size& s) {
    if (!StartsWith(b, "qoif") || b.size() < 14) return false;
    s = {Be32(b, 4), Be32(b, 8)};
    return true;
}

// ---- whole pictures ------------------------------------------------------------------------

// The JPEG's segments and scans up to its end marker (EOI): libjpeg makes
// up the rest of a file that is cut short, as grey, without a word.
bool JpegWhole(Bytes b) {
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        at += 2;
        if (marker == 0xD9) return true;
        if (marker == 0xFF) {
            --at;  // a fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > b.size()) return false;
        at += Be16(b, at);
        if (marker != 0xDA) continue;
        // the scan's coded bytes: up to a marker that is neither a stuffed 0 nor a restart
        for (; at + 1 < b.size(); ++at)
            if (b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7) && b[at + 1] != 0xFF)
                break;
    }
    return false;
}

// A GIF's blocks up to the end of its first image's data (the one shown):
// the decoder leaves the rows of a cut image unfilled.
bool GifWhole(Bytes b) {
    std::size_t at = 13;
    if (b.size() < at) return false;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    auto skipBlocks = [&b](std::size_t& p) {
        while (p < b.size() && b[p] != 0) p += 1u + b[p];
        return p++ < b.size();
    };
    while (at < b.size()) {
        if (b[at] == 0x21) {
            at += 2;
            if (!skipBlocks(at)) return false;
            continue;
        }
        if (b[at] != 0x2C || at + 10 > b.size()) return false;
        const uint8_t flags = b[at + 9];
        at += 10 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u) + 1;  // the LZW code size after the table
        return skipBlocks(at);
    }
    return false;
}

// A QOI stream ends with seven 0 bytes and a 1; its decoder repeats the
// last pixel over whatever a cut file lacks.
bool QoiWhole(Bytes b) {
    static constexpr uint8_t kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    return b.size() >= 14 + 8 && std::memcmp(b.data() + b.size() - 8, kEnd, 8) == 0;
}

// Where a SHORT or LONG array entry keeps its values: in the entry itself
// when they fit its four bytes, else at the offset it gives.
struct TiffArray {
    uint64_t at = 0;
    uint64_t width = 0;  // bytes a value
    uint32_t count = 0;
};

// False when the entry is of another type or its values lie past the bytes.
bool FindTiffArray(const TiffDirectory& d, std::size_t i, TiffArray& a) {
    const std::size_t e = d.Entry(i);
    const uint32_t type = d.U16(e + 2);
    if (type != 3 && type != 4) return false;
    a.width = type == 3 ? 2 : 4;
    a.count = d.U32(e + 4);
    const uint64_t bytes = a.width * a.count;
    a.at = bytes <= 4 ? e + 8 : d.U32(e + 8);
    return a.at + bytes <= d.b.size();
}

uint32_t TiffArrayValue(const TiffDirectory& d, const TiffArray& a, uint32_t k) {
    const auto p = static_cast<std::size_t>(a.at + k * a.width);
    return a.width == 2 ? d.U16(p) : d.U32(p);
}

// Every strip (or tile) of a TIFF's first directory within the bytes:
// libtiff fills the strips a cut file lacks and says nothing.
bool TiffWhole(Bytes b) {
    TiffDirectory d;
    if (!OpenTiff(b, d)) return true;
    for (const auto& [offsetsTag, countsTag] : {std::pair{273u, 279u}, std::pair{324u, 325u}}) {
        const std::size_t offsets = d.Find(offsetsTag), counts = d.Find(countsTag);
        if (offsets == d.entries || counts == d.entries) continue;
        TiffArray at, length;
        if (!FindTiffArray(d, offsets, at) || !FindTiffArray(d, counts, length)) return false;
        for (uint32_t k = 0; k < std::min(at.count, length.count); ++k)
            if (uint64_t{TiffArrayValue(d, at, k)} + TiffArrayValue(d, length, k) > b.size()) return false;
    }
    return true;
}

using Reader = bool (*)(Bytes, Size&);
constexpr auto kReaders = std::to_array<Reader>({Png, Jpeg, Bmp, Gif, Tiff, Webp, Pnm, Qoi});
static_assert(kReaders.size() == 8, "PNG, JPEG, BMP, GIF, TIFF, WebP, PNM, QOI");

}  // namespace

bool ReadPictureSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height) {
    for (Reader read : kReaders) {
        Size s;
        if (!read(bytes, s)) continue;
        if (s.width == 0 || s.height == 0) return false;
        width = s.width, height = s.height;
        return true;
    }
    return false;
}

bool PictureDataWhole(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, "\xFF\xD8")) return JpegWhole(bytes);
    if (StartsWith(bytes, "GIF8")) return GifWhole(bytes);
    if (StartsWith(bytes, "qoif")) return QoiWhole(bytes);
    if (StartsWith(bytes, "II") || StartsWith(bytes, "MM")) return TiffWhole(bytes);
    return true;
}

}  // namespace files
