// Interface drawing primitives: cell fills, frames, bevels, buttons, highlights, text and icons.
#include "ui/draw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "ui/icons.h"
#include "ui/interface_font.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace ui {
namespace {

// The pointer stays hidden while a primitive draws.
struct PointerHidden {
    PointerHidden() { platform::MouseHide(); }
    ~PointerHidden() { platform::MouseShow(); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// The fast text and fill paths wrote display memory, which knows no
// viewport: while they draw, the viewport is the whole screen (and the
// current position is kept across the change).
struct WholeScreen {
    platform::ViewPort saved = platform::GetViewSettings();
    int savedX = platform::GetX(), savedY = platform::GetY();
    bool changed = saved.x1 != 0 || saved.y1 != 0 || saved.x2 != platform::GetMaxX() || saved.y2 != platform::GetMaxY();
    WholeScreen() {
        if (changed) platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    }
    ~WholeScreen() {
        if (!changed) return;
        platform::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
        platform::MoveTo(savedX, savedY);
    }
    WholeScreen(const WholeScreen&) = delete;
    WholeScreen& operator=(const WholeScreen&) = delete;
};

struct FillKind {
    uint8_t pattern[8];   // rows of the device's user fill pattern
    uint8_t hercules[2];  // Hercules pixel rows: even y, odd y
};
// Indexed by kind - 1.
constexpr auto kFillKinds = std::to_array<FillKind>({
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0x55, 0xAA}},  // 1 50 % dots
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF}},  // 2 solid
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00}},  // 3 empty
    {{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, {0x77, 0xDD}},  // 4 sparse dots
});
static_assert(kFillKinds.size() == 4);

// A lit pixel of a two-colour screen: colour resolution leaves 15 for white.
constexpr int kLit = 15;
constexpr uint8_t kBlack = 16;
constexpr uint8_t kDarkGrey = 24;
constexpr uint8_t kWhite = 31;
constexpr std::size_t kMaxText = 80;

// Eight pixels from bit 7 (leftmost) down; clear bits get offColour, or
// stay as they are when offColour is negative.
void PutByte(int x, int y, uint8_t bits, int onColour, int offColour) {
    for (int bit = 0; bit < 8; ++bit) {
        bool set = (bits & (0x80 >> bit)) != 0;
        if (set)
            platform::PutPixel(x + bit, y, onColour);
        else if (offColour >= 0)
            platform::PutPixel(x + bit, y, offColour);
    }
}

// Top and left edges in one colour, bottom and right edges in another.
void Edges(int x1, int y1, int x2, int y2, uint8_t topLeft, uint8_t bottomRight) {
    UseLineColour(topLeft);
    platform::Line(x1, y1, x2, y1);
    platform::Line(x1, y1, x1, y2);
    UseLineColour(bottomRight);
    platform::Line(x1, y2, x2, y2);
    platform::Line(x2, y1, x2, y2);
}

void FillHercules(const FillKind& kind, const PixelRect& r, int width) {
    WholeScreen whole;
    for (int y = r.y1 + 1; y <= r.y2; ++y)
        for (int i = 0; i < width; ++i) PutByte(r.x1 + 8 * i, y, kind.hercules[y & 1], kLit, 0);
}

void FillSolidRows(uint8_t colour, const PixelRect& r) {
    WholeScreen whole;
    UseColours(colour, 1);
    platform::Bar(r.x1, r.y1 + 1, r.x2 - 1, r.y2);
}

void FillPolygon(const FillKind& kind, uint8_t colour, const PixelRect& r) {
    platform::SetLineStyle(0, 0, 1);
    UseColoursWithPattern(colour, kind.pattern);
    const int corners[8] = {r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2};
    platform::FillPoly(4, corners);
}

// Hercules glyphs: rows inverted (lit pixels are background), halftoned
// when disabled, glyph row i at y1 + i.
void GlyphsHercules(const PixelRect& r, std::string_view text, uint8_t style) {
    WholeScreen whole;
    for (std::size_t k = 0; k < text.size(); ++k) {
        auto glyph = static_cast<uint8_t>(text[k]);
        int x = r.x1 + 8 * static_cast<int>(k);
        for (int i = 1; i <= 12; ++i) {
            auto bits = static_cast<uint8_t>(~kInterfaceFont[i - 1][glyph]);
            if (style & kStyleDisabled) bits |= (i & 1) ? 0xAA : 0x55;
            PutByte(x, r.y1 + i, bits, kLit, 0);
        }
    }
}

// Set glyph bits in the line colour, glyph row i at y1 + i + 1.
void GlyphBits(const PixelRect& r, std::string_view text, int lineColour) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        auto glyph = static_cast<uint8_t>(text[k]);
        int x = r.x1 + 8 * static_cast<int>(k);
        for (int i = 1; i <= 12; ++i) PutByte(x, r.y1 + i + 1, kInterfaceFont[i - 1][glyph], lineColour, -1);
    }
}

void DrawGlyphs(const PixelRect& r, std::string_view text, uint8_t colour, uint8_t style) {
    if (ScreenGrid.hercules) {
        GlyphsHercules(r, text, style);
    } else if (ScreenGrid.planar16) {
        WholeScreen whole;
        GlyphBits(r, text, ResolveColour(colour).line);
    } else if (ScreenGrid.cellHeight == 8) {
        UseLineColour(colour);
        platform::SetTextStyle(0, 0, 1);
        std::string copy(text);
        std::replace(copy.begin(), copy.end(), '\0', ' ');  // glyph 0 is blank too; a NUL would end the text
        platform::OutTextXY(r.x1, r.y1 + ScreenGrid.cellHeight / 4 - 1, copy.c_str());
    } else {
        GlyphBits(r, text, ResolveColour(colour).line);
    }
}

// Inverts a pixel block through a small buffer of its own, a row (or a
// part of one) at a time: the same picture as one GetImage/PutImage pair.
void InvertInPieces(int x1, int y1, int x2, int y2) {
    constexpr int kPiece = 256;
    std::array<uint8_t, 2 * kPiece> buffer{};
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; x += kPiece) {
            int right = std::min(x + kPiece - 1, x2);
            if (platform::ImageSize(x, y, right, y) > buffer.size()) return;
            platform::GetImage(x, y, right, y, buffer.data());
            platform::PutImage(x, y, buffer.data(), 4);
        }
}

void XorRectangle(int x1, int y1, int x2, int y2) {
    PointerHidden hidden;
    platform::SetWriteMode(1);
    platform::SetLineStyle(0, 0, 1);
    if (TwoColourDevice())
        platform::SetColor(kLit);
    else
        UseLineColour(kBlack);
    platform::Rectangle(x1, y1, x2, y2);
    platform::SetWriteMode(0);
}

// ---- icon programs ----------------------------------------------------------

// Scaling of the 255 x 255 unit square onto a block.
struct IconBlock {
    double xUnit, yUnit;
    int left, top;  // top includes textOffset
    int X(uint8_t u) const { return static_cast<int>(xUnit * u) + left; }
    int Y(uint8_t u) const { return static_cast<int>(yUnit * u) + top; }
    int RadiusX(uint8_t u) const { return static_cast<int>(xUnit * u); }
    int RadiusY(uint8_t u) const { return static_cast<int>(yUnit * u); }
};

// Colour bytes are device colours 0..15 (colour numbers 16..31); a
// two-colour screen shows light grey as white.
uint8_t IconColour(uint8_t value) {
    value &= 0x0F;
    if (value == 7 && TwoColourDevice()) value = 15;
    return static_cast<uint8_t>(value + 16);
}

void IconLine(uint8_t colour, uint8_t lineStyle) {
    platform::SetLineStyle(lineStyle <= 3 ? lineStyle : 0, 0, 1);
    UseLineColour(IconColour(colour));
}

// Fill first, then the line colour, so each keeps its own colour number.
void IconFill(uint8_t colour, uint8_t lineStyle, uint8_t pattern, uint8_t fillColour) {
    constexpr uint8_t kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    if (pattern == 12)
        UseColoursWithPattern(IconColour(fillColour), kHalftone);
    else
        UseColours(IconColour(fillColour), pattern <= 11 ? pattern : 1);
    IconLine(colour, lineStyle);
}

void RunPolygon(const IconBlock& b, const uint8_t* c) {
    IconFill(c[1], c[2], c[3], c[4]);
    int count = c[5];
    std::array<int, 2 * 128> points{};
    for (int i = 0; i < count; ++i) {
        points[static_cast<std::size_t>(2 * i)] = b.X(c[6 + 2 * i]);
        points[static_cast<std::size_t>(2 * i + 1)] = b.Y(c[7 + 2 * i]);
    }
    platform::FillPoly(count, points.data());
    platform::DrawPoly(count, points.data());
}

// One command whose bytes IconCommandLength has checked.
void RunIconCommand(const IconBlock& b, const uint8_t* c) {
    switch (c[0]) {
    case kIconLine:
        IconLine(c[1], c[2]);
        platform::Line(b.X(c[3]), b.Y(c[4]), b.X(c[5]), b.Y(c[6]));
        break;
    case kIconEllipse:
        IconFill(c[1], c[2], c[3], c[4]);
        platform::FillEllipse(b.X(c[5]), b.Y(c[6]), b.RadiusX(c[7]), b.RadiusY(c[8]));
        break;
    case kIconRectangle:
        IconFill(c[1], c[2], c[3], c[4]);
        platform::Bar(b.X(c[5]), b.Y(c[6]), b.X(c[7]), b.Y(c[8]));
        platform::Rectangle(b.X(c[5]), b.Y(c[6]), b.X(c[7]), b.Y(c[8]));
        break;
    case kIconPolygon: RunPolygon(b, c); break;
    case kIconArc:
        IconLine(c[1], c[2]);
        platform::Arc(b.X(c[3]), b.Y(c[4]), c[5], c[6], b.RadiusX(c[7]));
        break;
    case kIconPie:
        IconFill(c[1], c[2], c[3], c[4]);
        platform::PieSlice(b.X(c[5]), b.Y(c[6]), c[7] * 10, c[8] * 10, b.RadiusX(c[9]));
        break;
    default: break;
    }
}

}  // namespace

PixelRect CellRect(int row, int column, int height, int width) {
    int w = ScreenGrid.cellWidth, h = ScreenGrid.cellHeight;
    return {column * w, row * h + Primitives.textOffset, (column + width) * w,
            (row + height) * h + Primitives.textOffset};
}

PixelRect PlacedCellRect(int row, int column, int height, int width) {
    return CellRect(ScreenRow(row), ScreenColumn(column), height, width);
}

void FillCells(int kind, uint8_t colour, int row, int column, int height, int width) {
    if (width <= 0 || height <= 0 || kind < 1 || kind > 4) return;
    PointerHidden hidden;
    const FillKind& k = kFillKinds[static_cast<std::size_t>(kind - 1)];
    PixelRect r = PlacedCellRect(row, column, height, width);
    if (ScreenGrid.hercules)
        FillHercules(k, r, width);
    else if (ScreenGrid.planar16 && (kind == kFillSolid || kind == kFillEmpty))
        FillSolidRows(colour, r);
    else
        FillPolygon(k, colour, r);
}

void DrawCellText(int row, int column, std::string_view text, uint8_t colour, uint8_t style) {
    if (text.empty()) return;
    text = text.substr(0, kMaxText);
    PointerHidden hidden;
    if (style & kStyleTitle) colour = 2;
    PixelRect r = PlacedCellRect(row, column, 1, static_cast<int>(text.size()));
    UseColours(colour, 1);
    // kept: the background reaches one pixel into the cell after the text.
    platform::Bar(r.x1, r.y1 + 1, r.x2, r.y2 - 1);
    DrawGlyphs(r, text, colour, style);
    if (style & kStyleUnderline) {
        platform::SetLineStyle(0, 0, 1);
        UseLineColour(colour);
        platform::Line(r.x1 - 1, r.y1 + 9, r.x2, r.y1 + 9);
    }
    if (style & (kStyleButton | kStyleDefault | kStylePressed))
        DrawButtonFrame(style, r.x1 - 4, r.y1 - 3, r.x2 + 3, r.y2 + 3);
}

void DrawLabel(int row, int column, std::string_view text, uint8_t colour) {
    DrawCellText(row, column, text, colour, kStylePlain);
}

void DrawFrame(uint8_t style, uint8_t colour, int row, int column, int height, int width) {
    if (!Look.FramesOn) return;
    PointerHidden hidden;
    FillCells(kFillSolid, colour, row, column, height, width);
    PixelRect r = PlacedCellRect(row, column, height, width);
    UseLineColour(kBlack);
    platform::SetLineStyle(0, 0, style == kStyleButton ? 1 : 3);
    platform::Rectangle(r.x1, r.y1, r.x2, r.y2);
    if (Look.ShadowOn) {
        int w = ScreenGrid.cellWidth, h = ScreenGrid.cellHeight;
        platform::SetLineStyle(0, 0, 3);
        platform::Line(r.x1 + w, r.y2 + 2, r.x2 + 3, r.y2 + 2);
        platform::Line(r.x2 + 1, r.y1 + h, r.x2 + 1, r.y2 + 3);
        platform::Line(r.x2 + 3, r.y1 + h, r.x2 + 3, r.y2 + 3);
    }
    platform::SetLineStyle(0, 0, 1);
}

void DrawButtonFrame(uint8_t style, int x1, int y1, int x2, int y2) {
    PointerHidden hidden;
    platform::SetLineStyle(0, 0, 1);
    uint8_t light = kWhite, dark = kDarkGrey;
    if (style & kStylePressed) std::swap(light, dark);
    uint8_t topLeft = TwoColourDevice() ? dark : light;
    Edges(x1, y1, x2, y2, topLeft, dark);
    Edges(x1 + 1, y1 + 1, x2 - 1, y2 - 1, topLeft, dark);
    if (style & kStyleDefault) {
        platform::SetLineStyle(1, 0, 1);
        UseLineColour(kBlack);
        platform::Rectangle(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
        platform::SetLineStyle(0, 0, 1);
    }
}

void DrawBevel(int row, int column, int height, int width, bool raised) {
    PointerHidden hidden;
    int w = ScreenGrid.cellWidth, h = ScreenGrid.cellHeight;
    int x = (column + CurrentWindow.left - 1) * w + 1;
    int y = (row + CurrentWindow.top - 1) * h + 1;
    int right = x + width * w - 2, bottom = y + height * h - 2;
    uint8_t topLeft = raised ? kWhite : kDarkGrey;
    uint8_t bottomRight = raised ? kDarkGrey : kWhite;
    platform::SetLineStyle(0, 0, 1);
    if (TwoColourDevice()) {
        Edges(x, y, right, bottom, bottomRight, bottomRight);
        return;
    }
    Edges(x, y, right, bottom, topLeft, bottomRight);
    Edges(x + 1, y + 1, right - 1, bottom - 1, topLeft, bottomRight);
}

void InvertCells(int row, int column, int height, int width) {
    if (width <= 0 || height <= 0) return;
    PointerHidden hidden;
    int w = ScreenGrid.cellWidth, h = ScreenGrid.cellHeight;
    int x1 = (column + CurrentWindow.left - 1) * w;
    int x2 = x1 + width * w - 1;
    int y1 = (row + CurrentWindow.top - 1) * h + Primitives.textOffset + 1;
    int y2 = y1 + height * h - 1;
    unsigned size = platform::ImageSize(x1, y1, x2, y2);
    platform::HeapOffset buffer = size != 0 ? platform::HeapAlloc(size) : platform::kNullOffset;
    if (buffer == platform::kNullOffset) {
        // Without a buffer of that size (short memory, or a block beyond
        // 64 KB) the block is inverted in small pieces: the same picture.
        InvertInPieces(x1, y1, x2, y2);
        return;
    }
    platform::GetImage(x1, y1, x2, y2, platform::HeapAt(buffer));
    platform::PutImage(x1, y1, platform::HeapAt(buffer), 4);
    platform::HeapFree(buffer, size);
}

void XorCellFrame(int row, int column, int height, int width) {
    PixelRect r = CellRect(row, column, height, width);
    XorRectangle(r.x1, r.y1, r.x2, r.y2);
}

void XorPixelFrame(int x1, int y1, int x2, int y2) {
    // kept: the shift is left * cellWidth (not left - 1) but (top - 1) * cellHeight.
    int dx = CurrentWindow.left * ScreenGrid.cellWidth;
    int dy = (CurrentWindow.top - 1) * ScreenGrid.cellHeight;
    XorRectangle(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

void DrawIcon(int row, int column, int height, int width, std::span<const uint8_t> program) {
    if (program.size() > kMaxIconProgram) program = program.first(kMaxIconProgram);
    PointerHidden hidden;
    PixelRect r = PlacedCellRect(row, column, height, width);
    IconBlock block{static_cast<double>(width * ScreenGrid.cellWidth) / 254.0,
                    static_cast<double>(height * ScreenGrid.cellHeight) / 254.0, r.x1, r.y1};
    for (std::size_t pos = 0; pos < program.size();) {
        std::size_t length = IconCommandLength(program.subspan(pos));
        if (length == 0) break;  // unknown or cut-off command: the rest is not run
        RunIconCommand(block, program.data() + pos);
        pos += length;
    }
    platform::SetLineStyle(0, 0, 1);
}

std::string PadText(std::string_view text, int width) {
    auto n = static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(kMaxText)));
    std::string result(text.substr(0, n));
    result.resize(n, ' ');
    return result;
}

std::string TrimText(std::string_view text) {
    std::size_t end = text.find_last_not_of(" _");
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace ui
