// Pure point construction of the shape renderers: rounded corners, Bezier curves, pixel-image rows.
#pragma once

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
constexpr std::array<uint16_t, 11> kCornerTable{400, 397, 390, 380, 365, 346, 320, 285, 240, 174, 0};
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
std::vector<PagePoint> BezierPoints(std::span<const PagePoint> points, std::span<const uint8_t> types,
                                    unsigned steps, std::size_t capacity);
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

// Pascal's Round: halves away from zero.
int RoundHalfAway(double v);

}  // namespace render
