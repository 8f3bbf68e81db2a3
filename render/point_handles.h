// The shared point buffer and the XOR handles on the points of polygons and Bezier curves.
#pragma once

#include <array>
#include <cstdint>

#include "document/element.h"

namespace render {

// One point of the buffer: page units while points are entered or edited,
// window pixels while a renderer assembles a polygon.
struct BufferPoint {
    int16_t x = 0, y = 0;
};
// Room for the largest curve polygon: 99 interpolation steps over the 73
// control-list points 50 stored points can give, plus the anchors.
constexpr unsigned kPointBufferCapacity = 7500;
// The PointBuffer, numbered from 1 (entry 0 is not used).
extern std::array<BufferPoint, kPointBufferCapacity + 1> PointBuffer;

// Copies the stored points of a polygon or Bezier curve into PointBuffer
// (page units) and returns their number (0 for other kinds).
unsigned CopyStoredPoints(document::ElementRef e);
// The number of handles the stored points of e show: point n is left out
// when it equals point 1 (a closed figure has one handle at its start).
unsigned HandleCount(document::ElementRef e);

// Draws or, drawn again, removes the handle of PointBuffer point i: a 7 x 7
// square in highlight mode centred on the point; pageCoordinates tells
// whether the buffer holds page units (mapped first) or window pixels.
void DrawPointHandle(unsigned i, bool pageCoordinates);
// The handles of e's stored points, drawn or removed (they are XOR).
void DrawPointHandles(document::ElementRef e);

}  // namespace render
