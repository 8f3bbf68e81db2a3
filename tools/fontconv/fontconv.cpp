// One-off generator of the program's two bitmap font tables from Linux console fonts (PSF1/PSF2).
//
// Build and use (see assets/fonts/README.md):
//   g++ -std=c++20 -O2 -I. tools/fontconv/fontconv.cpp platform/cp437.cpp -lz -o fontconv
//   ./fontconv font8x8 PRIMARY.psf.gz [FALLBACK.psf.gz ...] > platform/font8x8.cpp
//   ./fontconv interface PRIMARY.psf.gz [FALLBACK.psf.gz ...] > ui/interface_font.cpp
//   ./fontconv coverage FONT.psf.gz        (code page 437 characters the font lacks)
//   ./fontconv show FONT.psf.gz CODE...    (glyphs of code page 437 bytes as text)
//
// Both tables start from an 8x8 VGA console font. Every code page 437 byte is looked up by
// its Unicode code point in the sources, first font first; glyphs the sources lack or get
// wrong are drawn here, and the box drawing and block characters are generated for each
// table's geometry so that lines meet. Regenerating reproduces the committed tables.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using Rows = std::vector<uint8_t>;  // one byte per pixel row, bit 7 leftmost

// ---- PSF reading ---------------------------------------------------------------------

struct PsfFont {
    std::string name;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // bytesPerRow * height bytes each
    std::map<char32_t, int> glyphOf;           // code point -> glyph index
};

bool ReadAll(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");  // reads plain files as they are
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

char32_t NextUtf8(const std::vector<uint8_t>& d, std::size_t& at) {
    uint8_t b = d[at++];
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    while (extra-- > 0 && at < d.size()) c = (c << 6) | (d[at++] & 0x3Fu);
    return c;
}

// The Unicode table after the glyphs: per glyph a list of code points, then combining
// sequences (after 0xFE / 0xFFFE, skipped), ended by 0xFF / 0xFFFF.
void ReadUnicodeTable(const std::vector<uint8_t>& d, std::size_t at, bool psf2, PsfFont& font) {
    int glyph = 0;
    bool inSequence = false;
    while (at < d.size() && glyph < static_cast<int>(font.glyphs.size())) {
        char32_t c;
        if (psf2) {
            if (d[at] == 0xFF || d[at] == 0xFE) {
                c = 0xFFFF - (0xFF - d[at]);
                ++at;
            } else {
                c = NextUtf8(d, at);
            }
        } else {
            if (at + 1 >= d.size()) break;
            c = d[at] | (d[at + 1] << 8);
            at += 2;
        }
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
    bool table, psf2 = false;
    if (d[0] == 0x36 && d[1] == 0x04) {
        font.width = 8;
        font.height = d[3];
        count = (d[2] & 1) ? 512 : 256;
        table = (d[2] & 6) != 0;
        offset = 4;
        size = d[3];
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
        psf2 = true;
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
    for (std::size_t g = 0; g < count; ++g) {
        auto begin = d.begin() + static_cast<long>(offset + g * size);
        font.glyphs.emplace_back(begin, begin + static_cast<long>(size));
    }
    if (table) {
        ReadUnicodeTable(d, offset + count * size, psf2, font);
    } else {
        for (std::size_t g = 0; g < count; ++g) font.glyphOf[static_cast<char32_t>(g)] = static_cast<int>(g);
    }
    std::string p = path;
    font.name = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
    return true;
}

// Leftmost eight pixels of each row of the glyph for u; empty when the font lacks it.
Rows GlyphRows(const PsfFont& font, char32_t u) {
    auto it = font.glyphOf.find(u);
    if (it == font.glyphOf.end()) return {};
    const auto& g = font.glyphs[static_cast<std::size_t>(it->second)];
    Rows rows;
    for (int r = 0; r < font.height; ++r) rows.push_back(g[static_cast<std::size_t>(r * font.bytesPerRow)]);
    return rows;
}

// ---- hand-drawn glyphs -------------------------------------------------------------------

// One string per row, '#' a set pixel.
struct Drawn {
    uint8_t code;
    std::vector<const char*> rows;
};

Rows FromPicture(const Drawn& d) {
    Rows rows;
    for (const char* r : d.rows) {
        uint8_t b = 0;
        for (int x = 0; x < 8 && r[x]; ++x)
            if (r[x] == '#') b = static_cast<uint8_t>(b | (0x80 >> x));
        rows.push_back(b);
    }
    return rows;
}

// 8x8 shapes for both tables. The VGA 8x8 console fonts file the wrong bitmaps under most
// Greek letters (pi shows as the identity sign, sigma as less-or-equal) and lack the rest.
// clang-format off
const std::vector<Drawn> kDrawn8 = {
    {0x10,  // triangle right
     {"#.......",
      "###.....",
      "#####...",
      "#######.",
      "#####...",
      "###.....",
      "#.......",
      "........"}},
    {0x11,  // triangle left
     {"......#.",
      "....###.",
      "..#####.",
      "#######.",
      "..#####.",
      "....###.",
      "......#.",
      "........"}},
    {0x9E,  // peseta
     {"###.....",
      "#..#....",
      "#..#.#..",
      "###.###.",
      "#....#..",
      "#....#.#",
      "#.....#.",
      "........"}},
    {0xA9,  // reversed not
     {"........",
      "........",
      "#######.",
      "##......",
      "##......",
      "........",
      "........",
      "........"}},
    {0xE0,  // alpha
     {"........",
      "........",
      ".###.##.",
      "##.###..",
      "##..#...",
      "##.###..",
      ".###.##.",
      "........"}},
    {0xE2,  // Gamma
     {"#######.",
      "##...##.",
      "##......",
      "##......",
      "##......",
      "##......",
      "##......",
      "........"}},
    {0xE3,  // pi
     {"........",
      "#######.",
      ".##.##..",
      ".##.##..",
      ".##.##..",
      ".##.##..",
      ".##.##..",
      "........"}},
    {0xE4,  // Sigma
     {"#######.",
      "##...##.",
      ".##.....",
      "..##....",
      ".##.....",
      "##...##.",
      "#######.",
      "........"}},
    {0xE5,  // sigma
     {"........",
      "........",
      ".######.",
      "##.##...",
      "##.##...",
      "##.##...",
      ".###....",
      "........"}},
    {0xE7,  // tau
     {"........",
      ".###.##.",
      "##.###..",
      "...##...",
      "...##...",
      "...##...",
      "...##...",
      "........"}},
    {0xE8,  // Phi
     {"######..",
      "..##....",
      ".####...",
      "##..##..",
      "##..##..",
      ".####...",
      "..##....",
      "######.."}},
    {0xE9,  // Theta
     {"..###...",
      ".##.##..",
      "##...##.",
      "#######.",
      "##...##.",
      ".##.##..",
      "..###...",
      "........"}},
    {0xEA,  // Omega
     {"..###...",
      ".##.##..",
      "##...##.",
      "##...##.",
      ".##.##..",
      ".##.##..",
      "###.###.",
      "........"}},
    {0xEB,  // delta
     {"..####..",
      ".##.....",
      "..##....",
      ".#####..",
      "##..##..",
      "##..##..",
      ".####...",
      "........"}},
    {0xEC,  // infinity
     {"........",
      "........",
      ".##.##..",
      "#..#..#.",
      "#..#..#.",
      ".##.##..",
      "........",
      "........"}},
    {0xED,  // phi
     {"......#.",
      ".....##.",
      ".######.",
      "##.##.##",
      "##.##.##",
      ".######.",
      ".##.....",
      "##......"}},
    {0xEE,  // epsilon
     {"..###...",
      ".##.....",
      "##......",
      "#####...",
      "##......",
      ".##.....",
      "..###...",
      "........"}},
    {0xEF,  // intersection
     {"..###...",
      ".##.##..",
      "##...##.",
      "##...##.",
      "##...##.",
      "##...##.",
      "##...##.",
      "........"}},
    {0xF0,  // identical to
     {"........",
      "#######.",
      "........",
      "#######.",
      "........",
      "#######.",
      "........",
      "........"}},
};

// 8x12 shapes of the interface font: letters whose descenders the 8x8 source squeezes
// into one row, and the check mark the program shows for glyph 251.
const std::vector<Drawn> kDrawn12 = {
    {0x67,  // g
     {"........",
      "........",
      "........",
      ".###.##.",
      "##..##..",
      "##..##..",
      "##..##..",
      ".#####..",
      "....##..",
      "....##..",
      "#####...",
      "........"}},
    {0x6A,  // j
     {"........",
      ".....##.",
      "........",
      "....###.",
      ".....##.",
      ".....##.",
      ".....##.",
      ".....##.",
      ".....##.",
      ".##..##.",
      "..####..",
      "........"}},
    {0x70,  // p
     {"........",
      "........",
      "........",
      "##.###..",
      ".##..##.",
      ".##..##.",
      ".##..##.",
      ".#####..",
      ".##.....",
      ".##.....",
      "####....",
      "........"}},
    {0x71,  // q
     {"........",
      "........",
      "........",
      ".###.##.",
      "##..##..",
      "##..##..",
      "##..##..",
      ".#####..",
      "....##..",
      "....##..",
      "...####.",
      "........"}},
    {0x79,  // y
     {"........",
      "........",
      "........",
      "##...##.",
      "##...##.",
      "##...##.",
      "##...##.",
      ".######.",
      ".....##.",
      "....##..",
      "#####...",
      "........"}},
    {0x98,  // y diaeresis
     {"........",
      "##...##.",
      "........",
      "##...##.",
      "##...##.",
      "##...##.",
      "##...##.",
      ".######.",
      ".....##.",
      "....##..",
      "#####...",
      "........"}},
    {0x80,  // C cedilla
     {"........",
      "..####..",
      ".##..##.",
      "##......",
      "##......",
      "##......",
      ".##..##.",
      "..####..",
      "...##...",
      ".##.....",
      "........",
      "........"}},
    {0x87,  // c cedilla
     {"........",
      "........",
      "........",
      ".#####..",
      "##...##.",
      "##......",
      "##...##.",
      ".#####..",
      "...##...",
      ".##.....",
      "........",
      "........"}},
    {0xFB,  // check mark
     {"........",
      ".......#",
      "......##",
      ".....##.",
      "#...##..",
      "##.##...",
      ".###....",
      "..#.....",
      "........",
      "........",
      "........",
      "........"}},
};
// clang-format on

// ---- box drawing and blocks --------------------------------------------------------------

// Line kinds of the four arms of a box drawing character.
enum : uint8_t { kNone = 0, kSingle = 1, kDouble = 2 };
struct BoxArms {
    uint8_t up, down, left, right;
};

// Code page 437 bytes B3..DA in order.
constexpr auto kBoxArms = std::to_array<BoxArms>({
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // B3 B4 B5 B6 B7
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // B8 B9 BA BB BC
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // BD BE BF C0 C1
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // C2 C3 C4 C5 C6
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // C7 C8 C9 CA CB
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // CC CD CE CF D0
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // D1 D2 D3 D4 D5
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D6 D7 D8 D9 DA
});
static_assert(kBoxArms.size() == 0xDA - 0xB3 + 1);

// Where the lines lie in a glyph. Vertical lines are two pixels wide, horizontal ones one
// pixel high; a double line is two such lines one pixel apart.
struct BoxGeometry {
    int height;
    int singleCol;  // left column of the single vertical line
    int doubleCol;  // left column of the left line of a double vertical
    int singleRow;  // row of the single horizontal line
    int doubleRow;  // upper row of a double horizontal
};
constexpr int kLineWidth = 2;

struct Pixels {
    int height;
    std::vector<std::array<bool, 8>> px;
    explicit Pixels(int h) : height(h), px(static_cast<std::size_t>(h)) {}
    void Set(int x, int y) {
        if (x >= 0 && x < 8 && y >= 0 && y < height)
            px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
    }
    Rows ToRows() const {
        Rows rows;
        for (const auto& r : px) {
            uint8_t b = 0;
            for (int x = 0; x < 8; ++x)
                if (r[static_cast<std::size_t>(x)]) b = static_cast<uint8_t>(b | (0x80 >> x));
            rows.push_back(b);
        }
        return rows;
    }
};

// A double line is drawn as the outline of the channel its two lines enclose: the channels
// of all double arms are united (an arm runs across the crossing to the far side of what it
// meets) and every channel pixel whose neighbourhood lies wholly inside is cleared.
// Single arms run from the edge to the nearest line they meet, or straight through when
// the opposite arm is single too.
Rows BoxGlyph(const BoxArms& a, const BoxGeometry& g) {
    const int vs0 = g.singleCol, vs1 = g.singleCol + kLineWidth - 1;
    const int vd0 = g.doubleCol, vd1 = g.doubleCol + 2 * kLineWidth;
    const int hs = g.singleRow, hd0 = g.doubleRow, hd1 = g.doubleRow + 2;
    const bool vDouble = a.up == kDouble || a.down == kDouble;
    const bool hDouble = a.left == kDouble || a.right == kDouble;
    const bool hAny = a.left != kNone || a.right != kNone;
    const bool vAny = a.up != kNone || a.down != kNone;
    constexpr int kFar = 100;  // beyond the glyph: arms continue outside it
    auto inChannel = [&](int x, int y) {
        if (vDouble && x >= vd0 && x <= vd1) {
            int top = a.up == kDouble ? -kFar : hDouble ? hd0 : hs;
            int bottom = a.down == kDouble ? kFar : hDouble ? hd1 : hs;
            if (y >= top && y <= bottom) return true;
        }
        if (hDouble && y >= hd0 && y <= hd1) {
            int left = a.left == kDouble ? -kFar : vDouble ? vd0 : vs0;
            int right = a.right == kDouble ? kFar : vDouble ? vd1 : vs1;
            if (x >= left && x <= right) return true;
        }
        return false;
    };
    Pixels p(g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < 8; ++x) {
            if (!inChannel(x, y)) continue;
            bool inside = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -kLineWidth; dx <= kLineWidth; ++dx) inside = inside && inChannel(x + dx, y + dy);
            if (!inside) p.Set(x, y);
        }
    if (a.up == kSingle || a.down == kSingle) {
        int top = a.up == kSingle ? 0 : !hAny ? 0 : hDouble ? hd1 : hs;
        int bottom = a.down == kSingle ? g.height - 1 : !hAny ? g.height - 1 : hDouble ? hd0 : hs;
        for (int y = top; y <= bottom; ++y)
            for (int x = vs0; x <= vs1; ++x) p.Set(x, y);
    }
    if (a.left == kSingle || a.right == kSingle) {
        int left = a.left == kSingle ? 0 : !vAny ? 0 : vDouble ? vd1 - kLineWidth + 1 : vs0;
        int right = a.right == kSingle ? 7 : !vAny ? 7 : vDouble ? vd0 + kLineWidth - 1 : vs1;
        for (int x = left; x <= right; ++x) p.Set(x, hs);
    }
    return p.ToRows();
}

// Block elements and shades over the full height; the shades repeat their 8x8 rows.
Rows BlockGlyph(uint8_t code, int height, const Rows& shade8) {
    Rows rows(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        auto& r = rows[static_cast<std::size_t>(y)];
        switch (code) {
        case 0xDB: r = 0xFF; break;
        case 0xDC: r = y >= height / 2 ? 0xFF : 0x00; break;
        case 0xDD: r = 0xF0; break;
        case 0xDE: r = 0x0F; break;
        case 0xDF: r = y < height / 2 ? 0xFF : 0x00; break;
        default: r = shade8[static_cast<std::size_t>(y % 8)]; break;  // B0 B1 B2
        }
    }
    return rows;
}

bool IsBlock(int c) { return (c >= 0xB0 && c <= 0xB2) || (c >= 0xDB && c <= 0xDF); }
bool IsBox(int c) { return c >= 0xB3 && c <= 0xDA; }

// ---- the two tables ----------------------------------------------------------------------

// Code page 437 shapes that console fonts file under a neighbouring code point.
constexpr auto kAlternates = std::to_array<std::pair<char32_t, char32_t>>({
    {0x2219, 0x00B7},  // bullet operator -> middle dot
    {0x00A0, 0x0020},  // no-break space -> space
});
static_assert(kAlternates.size() == 2);

struct Table {
    std::array<Rows, 256> glyphs;
    std::map<std::string, int> fromFont;  // glyph counts per source font
    std::string drawn, generated;         // codes drawn here / generated here
};

const Drawn* FindDrawn(const std::vector<Drawn>& list, int c) {
    for (const auto& d : list)
        if (d.code == c) return &d;
    return nullptr;
}

std::string Hex(int c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, " %02X", c);
    return buf;
}

// The 8x8 glyph of c: drawn here or the first source font's; empty when neither has it.
Rows Glyph8(const std::vector<PsfFont>& fonts, int c, Table& t) {
    if (const Drawn* d = FindDrawn(kDrawn8, c)) {
        t.drawn += Hex(c);
        return FromPicture(*d);
    }
    if (c == 0) return Rows(8, 0);
    char32_t u = platform::kCp437ToUnicode[static_cast<std::size_t>(c)];
    std::vector<char32_t> wanted{u};
    for (auto [code, alt] : kAlternates)
        if (code == u) wanted.push_back(alt);
    for (char32_t w : wanted)
        for (const auto& f : fonts) {
            Rows r = GlyphRows(f, w);
            if (r.size() == 8) {
                ++t.fromFont[f.name];
                return r;
            }
        }
    return {};
}

constexpr BoxGeometry kBox8{8, 3, 2, 4, 2};

bool BuildFont8x8(const std::vector<PsfFont>& fonts, Table& t) {
    bool ok = true;
    for (int c = 0; c < 256; ++c) {
        auto& g = t.glyphs[static_cast<std::size_t>(c)];
        if (IsBox(c)) {
            g = BoxGlyph(kBoxArms[static_cast<std::size_t>(c - 0xB3)], kBox8);
            t.generated += Hex(c);
            continue;
        }
        g = Glyph8(fonts, c, t);
        if (g.empty()) {
            std::fprintf(stderr, "fontconv: no glyph for %02X\n", c);
            ok = false;
        }
    }
    return ok;
}

// The interface font puts the 8x8 glyph one row down: capitals on rows 1..7, the base line
// on row 7, descenders on rows 8..10. The underline of underlined interface text is drawn
// on glyph row 7, so it runs along the base line and the descenders cross it. The box
// drawing lines cross at row 5, the height of the menu separator lines.
constexpr BoxGeometry kBox12{12, 3, 2, 5, 4};

bool BuildInterfaceFont(const std::vector<PsfFont>& fonts, Table& t) {
    bool ok = true;
    for (int c = 0; c < 256; ++c) {
        auto& g = t.glyphs[static_cast<std::size_t>(c)];
        if (const Drawn* d = FindDrawn(kDrawn12, c)) {
            g = FromPicture(*d);
            t.drawn += Hex(c);
            continue;
        }
        if (IsBox(c)) {
            g = BoxGlyph(kBoxArms[static_cast<std::size_t>(c - 0xB3)], kBox12);
            t.generated += Hex(c);
            continue;
        }
        Rows src = Glyph8(fonts, c, t);
        if (src.empty()) {
            std::fprintf(stderr, "fontconv: no glyph for %02X\n", c);
            ok = false;
            continue;
        }
        if (IsBlock(c)) {
            g = BlockGlyph(static_cast<uint8_t>(c), 12, src);
            t.generated += Hex(c);
            continue;
        }
        // Inverse glyphs (bullet and circle on a lit cell) fill the whole cell.
        uint8_t pad = (c == 0x08 || c == 0x0A) ? 0xFF : 0x00;
        g.assign(12, pad);
        for (std::size_t r = 0; r < 8; ++r) g[r + 1] = src[r];
    }
    for (const auto& d : kDrawn12)
        if (t.glyphs[d.code].size() != 12) {
            std::fprintf(stderr, "fontconv: drawn glyph %02X is not 12 rows high\n", d.code);
            ok = false;
        }
    return ok;
}

// ---- output ------------------------------------------------------------------------------

// Prints text as comment lines of at most 92 characters.
void PrintComment(const std::string& text) {
    std::string line = "//";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        std::string word = text.substr(at, space - at);
        at = space + 1;
        if (line.size() + 1 + word.size() > 92) {
            std::printf("%s\n", line.c_str());
            line = "//";
        }
        line += " " + word;
    }
    std::printf("%s\n", line.c_str());
}

void PrintProvenance(const std::vector<PsfFont>& fonts, const Table& t) {
    PrintComment(
        "Generated by tools/fontconv (assets/fonts/README.md); "
        "regenerate rather than edit.");
    std::printf("//\n");
    std::string source = "Source: Debian package console-setup-linux, /usr/share/consolefonts/";
    for (std::size_t i = 0; i < fonts.size(); ++i) source += (i ? " and " : "") + fonts[i].name;
    PrintComment(source + ".");
    PrintComment(
        "Licence: public domain. Debian's /usr/share/doc/console-setup-linux/copyright: "
        "\"All console fonts are public domain by nature\"; copyright.fonts.gz: "
        "the legacy fonts behind the VGA sizes \"were automatically generated from "
        "console fonts. Because of that they are public domain.\"");
    for (const auto& [name, count] : t.fromFont) PrintComment(std::to_string(count) + " glyphs from " + name + ".");
    if (!t.drawn.empty()) PrintComment("Drawn by hand in the generator:" + t.drawn + ".");
    if (!t.generated.empty()) PrintComment("Box drawing and block glyphs generated:" + t.generated + ".");
}

unsigned Byte(const Table& t, int glyph, int row) {
    return t.glyphs[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(row)];
}

void PrintFont8x8(const std::vector<PsfFont>& fonts, const Table& t) {
    std::printf("// The graphics device's built-in 8x8 font in code page 437 order.\n");
    PrintProvenance(fonts, t);
    std::printf("#include \"platform/font8x8.h\"\n\nnamespace platform {\n\n");
    std::printf("const uint8_t kDeviceFont8x8[256][8] = {\n");
    for (int c = 0; c < 256; ++c) {
        std::printf("    {");
        for (int r = 0; r < 8; ++r) std::printf("%s0x%02X", r ? ", " : "", Byte(t, c, r));
        std::printf("},  // %02X\n", c);
    }
    std::printf("};\n\n}  // namespace platform\n");
}

void PrintInterfaceFont(const std::vector<PsfFont>& fonts, const Table& t) {
    std::printf("// The interface font: 256 glyphs of 8x12 pixels in code page 437 order.\n");
    PrintProvenance(fonts, t);
    std::printf("//\n");
    PrintComment(
        "Layout: capitals and ascenders on rows 1..7, the base line on row 7, descenders "
        "on rows 8..10; rows 0 and 11 are left to box drawing, block and inverse glyphs. "
        "The underline of underlined text (glyph row 7) thus runs along the base line. "
        "Box drawing lines cross at row 5, the height of the menu separator lines.");
    std::printf("#include \"ui/interface_font.h\"\n\nnamespace ui {\n\n");
    std::printf("const uint8_t kInterfaceFont[12][256] = {\n");
    for (int r = 0; r < 12; ++r) {
        std::printf("    {\n        // row %d\n", r);
        for (int c = 0; c < 256; c += 8) {
            std::printf("       ");
            for (int k = c; k < c + 8; ++k) std::printf(" 0x%02X,", Byte(t, k, r));
            std::printf("  // %02X\n", c);
        }
        std::printf("    },\n");
    }
    std::printf("};\n\n}  // namespace ui\n");
}

void Show(const PsfFont& font, int argc, char** argv) {
    for (int a = 3; a < argc; ++a) {
        int c = static_cast<int>(std::strtol(argv[a], nullptr, 0)) & 0xFF;
        Rows rows = GlyphRows(font, platform::kCp437ToUnicode[static_cast<std::size_t>(c)]);
        std::printf("%02X\n", c);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::printf("%2zu ", r);
            for (int x = 0; x < 8; ++x) std::putchar(rows[r] & (0x80 >> x) ? '#' : '.');
            std::printf("\n");
        }
    }
}

void Coverage(const PsfFont& font) {
    std::printf("%dx%d, %zu glyphs; missing:", font.width, font.height, font.glyphs.size());
    for (std::size_t c = 1; c < 256; ++c)
        if (!font.glyphOf.count(platform::kCp437ToUnicode[c]))
            std::printf(" %02zX(U+%04X)", c, unsigned(platform::kCp437ToUnicode[c]));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: fontconv font8x8|interface FONT.psf[.gz]...\n"
                     "       fontconv coverage FONT | show FONT CODE...\n");
        return 2;
    }
    std::string mode = argv[1];
    std::vector<PsfFont> fonts;
    for (int a = 2; a < argc && (a == 2 || mode == "font8x8" || mode == "interface"); ++a) {
        PsfFont f;
        if (!LoadPsf(argv[a], f) || f.width != 8) {
            std::fprintf(stderr, "fontconv: %s is not an 8-pixel-wide PSF font\n", argv[a]);
            return 1;
        }
        fonts.push_back(std::move(f));
    }
    Table t;
    if (mode == "font8x8") {
        if (!BuildFont8x8(fonts, t)) return 1;
        PrintFont8x8(fonts, t);
    } else if (mode == "interface") {
        if (!BuildInterfaceFont(fonts, t)) return 1;
        PrintInterfaceFont(fonts, t);
    } else if (mode == "coverage") {
        Coverage(fonts[0]);
    } else if (mode == "show") {
        Show(fonts[0], argc, argv);
    } else {
        std::fprintf(stderr, "fontconv: unknown mode %s\n", mode.c_str());
        return 2;
    }
    return 0;
}
