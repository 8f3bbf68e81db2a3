// Pixel images: PCX run-length rows decoded into the line buffer and drawn scaled, or their box with diagonals.
#include <algorithm>
#include <array>

#include "document/drawing.h"
#include "document/view.h"
#include "platform/graph.h"
#include "render/geometry.h"
#include "render/render.h"
#include "render/shapes.h"
#include "ui/screen.h"

namespace render {

namespace {

struct ImageScale {
    double fx = 0, fy = 0;  // screen pixels per image pixel (both over z)
};

ImageScale ScaleOf(document::ElementRef e) {
    const double z = document::VerticalFactor();
    const auto width = static_cast<uint16_t>(document::Word(e, document::kBoxRight) -
                                             document::Word(e, document::kBoxLeft));
    const auto height = static_cast<uint16_t>(document::Word(e, document::kBoxBottom) -
                                              document::Word(e, document::kBoxTop));
    const uint16_t imageRight = document::Word(e, document::kImageRight);
    const uint16_t imageBottom = document::Word(e, document::kImageBottom);
    // an image without width or height (a damaged header) has no pixels to spread
    ImageScale s;
    if (imageRight != 0) s.fx = width / (z * imageRight);
    if (imageBottom != 0) s.fy = height / (z * imageBottom);
    return s;
}

// Overwrites points 1..5 of PointBuffer; the fifth repeats the first corner to close the outline.
void DrawBoxWithDiagonals(document::ElementRef e) {
    BoxToBuffer(e);
    DrawBufferPoly(5);
    const int left = Sx(e, document::kBoxLeft), top = Sy(e, document::kBoxTop);
    const int right = Sx(e, document::kBoxRight), bottom = Sy(e, document::kBoxBottom);
    platform::Line(left, top, right, bottom);
    platform::Line(right, top, left, bottom);
}

// One decoded plane row as one scan line: clear bits are the ink.
void DrawScanLine(const ImageRow& row, const ImageLayout& image, int x0, int y, const ImageScale& s,
                  const std::array<int, 9>& xk, int colour) {
    const unsigned bytes = DrawnImageBytes(image);
    for (unsigned i = 1; i <= bytes; ++i) {
        // Each byte's start is rounded from the exact product, not added up from the previous
        // byte, so rounding errors do not grow along the row. With fx = 1.3, byte 2 starts at x0 +
        // 10 (10.4) and its k = 3 pixel lies 4 (3.9) further right.
        const int xi = x0 + RoundHalfAway((i - 1) * 8.0 * s.fx);
        // i and k count from 1 but the bit index handed to ImageInk counts from 0: i = 2, k = 1 is
        // bit 8.
        for (unsigned k = 1; k <= 8; ++k)
            if (ImageInk(row, 8 * (i - 1) + k - 1, image.imageRight)) platform::PutPixel(xi + xk[k], y, colour);
    }
}

void DrawPixels(document::ElementRef e, const ImageScale& s) {
    const int x0 = Sx(e, document::kBoxLeft), y0 = Sy(e, document::kBoxTop);
    const ImageLayout image = ImageLayoutOf(e);
    const int colour = ui::ResolveColour(static_cast<uint8_t>((document::Byte(e, document::kLineColour) & 0x0F) + 16))
                           .line;
    std::array<int, 9> xk{};
    for (unsigned k = 1; k <= 8; ++k) xk[k] = RoundHalfAway(k * s.fx);
    WalkImageRows(image, [&](const ImageRow& row, unsigned line) {
        DrawScanLine(row, image, x0, y0 + RoundHalfAway(line * s.fy), s, xk, colour);
    });
}

}  // namespace

ImageLayout ImageLayoutOf(document::ElementRef e) {
    ImageLayout image;
    image.dataLength = document::Word(e, document::kDataLength);
    // the walk may read the record's spare byte behind the data
    image.data = document::ElementBytes(e, document::kImageData, std::size_t{image.dataLength} + 1);
    image.bytesPerLine = document::Word(e, document::kBytesPerLine);
    image.imageRight = document::Word(e, document::kImageRight);
    image.imageBottom = document::Word(e, document::kImageBottom);
    image.planeCount = document::Byte(e, document::kPlaneCount);
    return image;
}

void DrawImageElement(document::ElementRef e) {
    const ImageScale s = ScaleOf(e);
    SetDrawingAttributes(e);
    if (document::Display.bitmapDisplay)
        DrawPixels(e, s);
    else
        DrawBoxWithDiagonals(e);
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
