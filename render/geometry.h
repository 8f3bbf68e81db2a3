// Pure point construction of the shape renderers: rounded corners, Bezier curves, pixel-image rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Nothing here touches the device or the drawing: the renderers map page
// units to pixels first (or afterwards, for curves) and hand the numbers in.
namespace render {

struct ScreenPoint {
    int x = 0, y = 0;
};
struct PagePoint {
    int32_t x = 0, y = 0;
};

// ---- rounded rectangle -------------------------------------------------------------------

constexpr uint16_t kCornerRadius = 400;    // page units, at every zoom level
constexpr uint16_t kStraightInset = 440;   // where the straight edges end
constexpr uint16_t kRoundedMinimum = 800;  // both sides must exceed it
// Height of a quarter circle of radius 400 at x = 0, 40, ..., 400, as the program stores it.
constexpr auto kCornerTable = std::to_array<uint16_t>({400, 397, 390, 380, 365, 346, 320, 285, 240, 174, 0});
static_assert(kCornerTable.size() == 11);
constexpr std::size_t kRoundedPointCount = 50;

// True when both sides of the box exceed 800 units (unsigned differences).
bool HasRoundedCorners(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);

// The mapped edges a rounded rectangle is built from (window pixels):
struct RoundedFrame {
    int insetLeft = 0;     // sx(boxLeft + 440)
    int insetRight = 0;    // sx(boxRight - 440)
    int top = 0;           // sy(boxTop)
    int cornerBottom = 0;  // sy(boxBottom - 400)
    int32_t qx = 1;        // horizontal page units per pixel
    int z = 1;             // vertical page units per pixel
};
// The closed outline of 50 points, clockwise from the top edge's left end
// (the last point repeats the first).
std::array<ScreenPoint, kRoundedPointCount> RoundedRectanglePoints(const RoundedFrame& frame);

// ---- Bezier curve ---------------------------------------------------------------------------

constexpr uint8_t kAnchorPoint = 2;   // the curve passes through it
constexpr uint8_t kControlPoint = 1;  // pulls the curve between anchors

// The curve through stored points and their types as a polyline in page
// units: anchors as they are, each run of control points with the anchors
// around it as steps * K points of the Bernstein polynomial (K points in
// the control list). At most capacity points are produced; the rest of a
// curve that would need more is cut off.
std::vector<PagePoint> BezierPoints(std::span<const PagePoint> points, std::span<const uint8_t> types, unsigned steps,
                                    std::size_t capacity);
// count points of one segment over its control list, t from 0 to 1, appended to out.
void BezierSegment(std::span<const PagePoint> control, unsigned count, std::vector<PagePoint>& out,
                   std::size_t capacity);

// ---- pixel image -----------------------------------------------------------------------------

constexpr std::size_t kImageRowBytes = 90;  // line buffer: bytes per plane row
constexpr std::size_t kImagePlaneRows = 4;  // rows decoded per step
using ImageRow = std::array<uint8_t, kImageRowBytes>;

// The run-length coded image data of an element and the read offset in it.
// limit is the number of bytes that may be read (the data and the record's
// spare byte behind it); a row that needs more stops there.
struct ImageReader {
    const uint8_t* data = nullptr;
    std::size_t limit = 0;
    std::size_t offset = 0;
    bool exhausted = false;  // a row ran past the limit
};
// Decodes one row of bytesPerLine bytes (PCX run-length code) into row:
// positions beyond 90 are dropped; a row cut short by the data's end keeps
// 0xFF (no ink) in the positions it did not reach.
void DecodeImageRow(ImageReader& reader, unsigned bytesPerLine, ImageRow& row);

// What an image element says about its pixels (its words, as stored).
struct ImageLayout {
    const uint8_t* data = nullptr;  // imageData
    uint16_t dataLength = 0;
    uint16_t bytesPerLine = 0;
    uint16_t imageRight = 0;   // the width in pixels, as the drawing takes it
    uint16_t imageBottom = 0;  // the number of scan lines drawn
    uint8_t planeCount = 0;
};
// The bytes of a row that are drawn: the low byte of the width, as far as the line buffer holds it.
inline unsigned DrawnImageBytes(const ImageLayout& image) {
    return std::min<unsigned>(image.bytesPerLine & 0xFF, kImageRowBytes);
}
// True when pixel column (from 0) of a decoded row is ink: its bit is clear
// and it lies left of the last column the width names.
inline bool ImageInk(const ImageRow& row, unsigned column, uint16_t imageRight) {
    return ((row[column / 8] >> (7 - column % 8)) & 1) == 0 && column + 1 < imageRight;
}
// The scan lines of an image as the screen draws them: four rows decoded
// per step (one per plane), all four drawn when planeCount is 1, else the
// first; drawRow(row, line) for each, line counted from 1; until the line
// passes imageBottom or the data is used up. The record's spare byte
// behind the data may be read, nothing beyond it.
template <typename DrawRow>
void WalkImageRows(const ImageLayout& image, DrawRow drawRow) {
    const unsigned drawnRows = image.planeCount == 1 ? kImagePlaneRows : 1;
    ImageReader reader{image.data, std::size_t{image.dataLength} + 1, 0, false};
    std::array<ImageRow, kImagePlaneRows> rows{};
    for (ImageRow& row : rows) row.fill(0xFF);
    unsigned line = 1;
    do {
        for (ImageRow& row : rows) DecodeImageRow(reader, image.bytesPerLine, row);
        for (unsigned r = 0; r < drawnRows; ++r, ++line) drawRow(rows[r], line);
    } while (line <= image.imageBottom && reader.offset <= image.dataLength);
}

// Pascal's Round: halves away from zero.
int RoundHalfAway(double v);

}  // namespace render
