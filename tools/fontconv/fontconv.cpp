// One-off generator of the program's bitmap font tables from a Linux console font (PSF1/PSF2).
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// ---- PSF reading ---------------------------------------------------------------------

struct PsfFont {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // glyph bitmaps, bytesPerRow * height each
    std::map<char32_t, int> glyphOf;           // code point -> glyph index
};

bool ReadAll(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");
    if (!f) return false;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0;
}

uint32_t Le32(const std::vector<uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}

// One UTF-8 sequence of a PSF2 Unicode table; advances at.
char32_t NextUtf8(const std::vector<uint8_t>& d, std::size_t& at) {
    uint8_t b = d[at++];
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    while (extra-- > 0 && at < d.size()) c = (c << 6) | (d[at++] & 0x3F);
    return c;
}

void ReadPsf2Table(const std::vector<uint8_t>& d, std::size_t at, PsfFont& font) {
    int glyph = 0;
    bool inSequence = false;  // after 0xFE: a combining sequence, not a single code point
    while (at < d.size() && glyph < static_cast<int>(font.glyphs.size())) {
        uint8_t b = d[at];
        if (b == 0xFF) {
            ++glyph;
            ++at;
            inSequence = false;
        } else if (b == 0xFE) {
            inSequence = true;
            ++at;
        } else {
            char32_t c = NextUtf8(d, at);
            if (!inSequence && !font.glyphOf.count(c)) font.glyphOf[c] = glyph;
        }
    }
}

void ReadPsf1Table(const std::vector<uint8_t>& d, std::size_t at, PsfFont& font) {
    int glyph = 0;
    bool inSequence = false;
    while (at + 1 < d.size() && glyph < static_cast<int>(font.glyphs.size())) {
        char32_t c = d[at] | (d[at + 1] << 8);
        at += 2;
        if (c == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (c == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence && !font.glyphOf.count(c)) {
            font.glyphOf[c] = glyph;
        }
    }
}

bool LoadPsf(const char* path, PsfFont& font) {
    std::vector<uint8_t> d;
    if (!ReadAll(path, d) || d.size() < 4) return false;
    std::size_t offset, count, size;
    bool table;
    if (d[0] == 0x36 && d[1] == 0x04) {
        font.width = 8;
        font.height = d[3];
        count = (d[2] & 1) ? 512 : 256;
        table = (d[2] & 6) != 0;
        offset = 4;
        size = font.height;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
        offset = Le32(d, 8);
        table = Le32(d, 12) & 1;
        count = Le32(d, 16);
        size = Le32(d, 20);
        font.height = static_cast<int>(Le32(d, 24));
        font.width = static_cast<int>(Le32(d, 28));
    } else {
        return false;
    }
    font.bytesPerRow = (font.width + 7) / 8;
    if (d.size() < offset + count * size) return false;
    for (std::size_t g = 0; g < count; ++g)
        font.glyphs.emplace_back(d.begin() + static_cast<long>(offset + g * size),
                                 d.begin() + static_cast<long>(offset + (g + 1) * size));
    std::size_t tableAt = offset + count * size;
    if (!table) {
        for (std::size_t g = 0; g < count; ++g) font.glyphOf[static_cast<char32_t>(g)] = static_cast<int>(g);
    } else if (d[0] == 0x36) {
        ReadPsf1Table(d, tableAt, font);
    } else {
        ReadPsf2Table(d, tableAt, font);
    }
    return true;
}

// ---- glyph choice ----------------------------------------------------------------------

// Code page 437 shapes that console fonts often file under a neighbouring code point.
constexpr std::array<std::pair<char32_t, char32_t>, 4> kAlternates{{
    {0x25BA, 0x25B6},  // black right-pointing pointer -> triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer -> triangle
    {0x2219, 0x00B7},  // bullet operator -> middle dot
    {0x00A0, 0x0020},  // no-break space -> space
}};

// A glyph drawn by hand: one string per row, '#' set, anything else clear.
struct Override {
    uint8_t code;
    std::vector<const char*> rows;
};

struct Sources {
    std::vector<PsfFont> fonts;
    std::vector<std::string> names;
};

// Rows (leftmost 8 pixels) of the first source glyph for code point u; empty if none has it.
std::vector<uint8_t> FindGlyph(const Sources& src, char32_t u, std::string* from) {
    std::vector<char32_t> wanted{u};
    for (auto [code, alt] : kAlternates)
        if (code == u) wanted.push_back(alt);
    for (char32_t w : wanted)
        for (std::size_t f = 0; f < src.fonts.size(); ++f) {
            const PsfFont& font = src.fonts[f];
            auto it = font.glyphOf.find(w);
            if (it == font.glyphOf.end()) continue;
            const auto& g = font.glyphs[static_cast<std::size_t>(it->second)];
            std::vector<uint8_t> rows;
            for (int r = 0; r < font.height; ++r) rows.push_back(g[static_cast<std::size_t>(r * font.bytesPerRow)]);
            if (from) *from = src.names[f];
            return rows;
        }
    return {};
}

std::vector<uint8_t> OverrideRows(const Override& o) {
    std::vector<uint8_t> rows;
    for (const char* r : o.rows) {
        uint8_t b = 0;
        for (int x = 0; x < 8 && r[x]; ++x)
            if (r[x] == '#') b = static_cast<uint8_t>(b | (0x80 >> x));
        rows.push_back(b);
    }
    return rows;
}

struct Table {
    std::array<std::vector<uint8_t>, 256> glyphs;  // height rows each
    std::vector<std::string> notes;                // where the glyphs came from
};

// Every code: blank for 0, the override when there is one, else the first source that has it,
// passed through fit (which turns source rows into the table's height).
bool BuildTable(const Sources& src, const std::vector<Override>& overrides, int height,
                std::vector<uint8_t> (*fit)(uint8_t code, const std::vector<uint8_t>&, int srcHeight),
                Table& table) {
    std::map<std::string, int> fromCount;
    std::string drawn;
    bool ok = true;
    for (int c = 0; c < 256; ++c) {
        auto& g = table.glyphs[static_cast<std::size_t>(c)];
        const Override* o = nullptr;
        for (const auto& ov : overrides)
            if (ov.code == c) o = &ov;
        if (o) {
            g = OverrideRows(*o);
            char hex[8];
            std::snprintf(hex, sizeof hex, " %02X", c);
            drawn += hex;
        } else if (c == 0) {
            g.assign(static_cast<std::size_t>(height), 0);
        } else {
            std::string from;
            auto rows = FindGlyph(src, platform::kCp437ToUnicode[static_cast<std::size_t>(c)], &from);
            if (rows.empty()) {
                std::fprintf(stderr, "fontconv: no glyph for %02X\n", c);
                ok = false;
                rows.assign(static_cast<std::size_t>(height), 0);
                g = rows;
                continue;
            }
            ++fromCount[from];
            g = fit(static_cast<uint8_t>(c), rows, static_cast<int>(rows.size()));
        }
        if (static_cast<int>(g.size()) != height) {
            std::fprintf(stderr, "fontconv: glyph %02X has %zu rows, not %d\n", c, g.size(), height);
            ok = false;
        }
    }
    for (const auto& [name, count] : fromCount)
        table.notes.push_back(std::to_string(count) + " glyphs from " + name);
    if (!drawn.empty()) table.notes.push_back("drawn by hand:" + drawn);
    return ok;
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- the device's 8x8 font -------------------------------------------------------------

// Code page 437 shapes missing from the VGA 8x8 console font.
const std::vector<Override> kOverrides8x8 = {
    {0x10, {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"}},
    {0x11, {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"}},
    {0x9E, {"###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.", "........"}},
    {0xA9, {"........", "........", "#######.", "##......", "##......", "........", "........", "........"}},
    {0xEC, {"........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"}},
    {0xEF, {"..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "........"}},
    {0xF0, {"........", "#######.", "........", "#######.", "........", "#######.", "........", "........"}},
};

std::vector<uint8_t> Fit8x8(uint8_t, const std::vector<uint8_t>& rows, int srcHeight) {
    return srcHeight == 8 ? rows : std::vector<uint8_t>{};
}

void PrintHeader(const Sources& src, const Table& table, const char* what) {
    std::printf("%s", what);
    std::printf("// Generated by tools/fontconv (see assets/fonts/README.md); regenerate, do not edit.\n//\n");
    std::printf("// Source: Debian package console-setup-linux, /usr/share/consolefonts/");
    for (std::size_t i = 0; i < src.names.size(); ++i)
        std::printf("%s%s", i ? ", " : "", src.names[i].c_str());
    std::printf(".\n// Licence: public domain (\"All console fonts are public domain by nature\",\n"
                "// /usr/share/doc/console-setup-linux/copyright and copyright.fonts.gz).\n");
    for (const auto& n : table.notes) std::printf("// %s\n", n.c_str());
}

void PrintFont8x8(const Sources& src, const Table& table) {
    PrintHeader(src, table, "// The graphics device's built-in 8x8 font in code page 437 order.\n");
    std::printf("#include \"platform/font8x8.h\"\n\nnamespace platform {\n\n");
    std::printf("// Glyph c, row r (0 top): bit 7 is the leftmost pixel.\n");
    std::printf("const uint8_t kDeviceFont8x8[256][8] = {\n");
    for (int c = 0; c < 256; ++c) {
        std::printf("    {");
        for (int r = 0; r < 8; ++r)
            std::printf("%s0x%02X", r ? ", " : "", table.glyphs[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
        std::printf("},  // %02X\n", c);
    }
    std::printf("};\n\n}  // namespace platform\n");
}

bool LoadSources(int argc, char** argv, int first, Sources& src) {
    for (int a = first; a < argc; ++a) {
        PsfFont font;
        if (!LoadPsf(argv[a], font) || font.width != 8) {
            std::fprintf(stderr, "fontconv: cannot read %s as an 8-pixel-wide PSF font\n", argv[a]);
            return false;
        }
        src.fonts.push_back(std::move(font));
        src.names.push_back(BaseName(argv[a]));
    }
    return !src.fonts.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fontconv dump|coverage FONT.psf[.gz]\n");
        return 2;
    }
    std::string mode0 = argv[1];
    PsfFont font;
    if (mode0 != "font8x8" && mode0 != "interface" && !LoadPsf(argv[2], font)) {
        std::fprintf(stderr, "fontconv: cannot read %s\n", argv[2]);
        return 1;
    }
    std::string mode = argv[1];
    if (mode == "font8x8") {
        Sources src;
        Table table;
        if (!LoadSources(argc, argv, 2, src)) return 1;
        if (!BuildTable(src, kOverrides8x8, 8, Fit8x8, table)) return 1;
        PrintFont8x8(src, table);
        return 0;
    }
    if (mode == "show") {
        for (int a = 3; a < argc; ++a) {
            int c = static_cast<int>(std::strtol(argv[a], nullptr, 0));
            auto it = font.glyphOf.find(platform::kCp437ToUnicode[static_cast<std::size_t>(c)]);
            std::printf("%02X\n", c);
            if (it == font.glyphOf.end()) continue;
            const auto& g = font.glyphs[static_cast<std::size_t>(it->second)];
            for (int r = 0; r < font.height; ++r) {
                std::printf("%2d ", r);
                for (int x = 0; x < font.width; ++x)
                    std::putchar(g[static_cast<std::size_t>(r * font.bytesPerRow + x / 8)] & (0x80 >> (x % 8)) ? '#' : '.');
                std::printf("\n");
            }
        }
    }
    if (mode == "coverage") {
        std::printf("%dx%d, %zu glyphs; missing:", font.width, font.height, font.glyphs.size());
        for (int c = 1; c < 256; ++c)
            if (!font.glyphOf.count(platform::kCp437ToUnicode[static_cast<std::size_t>(c)]))
                std::printf(" %02X(U+%04X)", c, unsigned(platform::kCp437ToUnicode[static_cast<std::size_t>(c)]));
        std::printf("\n");
    }
    return 0;
}
