// The element record: byte offsets of every field and the accessors every subsystem uses.
#pragma once

#include <cstdint>

#include "platform/bytes.h"
#include "platform/heap.h"

// An element is its byte record inside the DrawingArena (the heap):
//
//   0        1..4   5..8   9..16                      17..
//   kindByte next   prev   boxLeft boxTop boxRight boxBottom   kind fields
//
// next and prev are 32-bit heap offsets (0 = null). Bytes 9 onwards are also
// the element's form in drawing and symbol files. A ChainAnchor has the
// shape of bytes 0..8 (marker byte, next = first element, prev = null).
namespace document {

using ElementRef = platform::HeapOffset;  // 0 = null
constexpr ElementRef kNull = platform::kNullOffset;

// ElementKind codes (a file format: plain numbers).
constexpr uint8_t kKindArc = 1;
constexpr uint8_t kKindBezier = 2;
constexpr uint8_t kKindLine = 3;
constexpr uint8_t kKindPie = 4;
constexpr uint8_t kKindText = 5;
constexpr uint8_t kKindEllipse = 6;
constexpr uint8_t kKindCircle = 7;
constexpr uint8_t kKindRectangle = 8;
constexpr uint8_t kKindRoundedRectangle = 9;
constexpr uint8_t kKindPolygon = 10;
constexpr uint8_t kKindGroup = 11;
constexpr uint8_t kKindImage = 32;

constexpr uint8_t kKindMask = 0x3F;
constexpr uint8_t kPointsShownBit = 0x40;
constexpr uint8_t kSelectedBit = 0x80;

// ---- offsets (bytes) ------------------------------------------------------------------
constexpr unsigned kKindByte = 0;
constexpr unsigned kNext = 1;
constexpr unsigned kPrev = 5;
constexpr unsigned kBoxLeft = 9;
constexpr unsigned kBoxTop = 11;
constexpr unsigned kBoxRight = 13;
constexpr unsigned kBoxBottom = 15;
constexpr unsigned kHeaderSize = 9;  // bytes not stored in files
// line attributes (all kinds but the group)
constexpr unsigned kLineColour = 17;
constexpr unsigned kLineStyle = 18;
constexpr unsigned kLineWidth = 19;
constexpr unsigned kLineReserved = 20;
constexpr unsigned kLineBlockSize = 7;
// fill attributes (kinds 1, 2, 4..10)
constexpr unsigned kFillColour = 24;
constexpr unsigned kFillPattern = 25;
constexpr unsigned kShadow = 26;
constexpr unsigned kFillBlockSize = 3;
// line (3)
constexpr unsigned kStartX = 24;
constexpr unsigned kStartY = 26;
constexpr unsigned kEndX = 28;
constexpr unsigned kEndY = 30;
// arc (1), pie (4), ellipse (6), circle (7)
constexpr unsigned kCentreX = 27;
constexpr unsigned kCentreY = 29;
constexpr unsigned kStartAngle = 31;      // arc and pie
constexpr unsigned kEndAngle = 33;        // arc and pie
constexpr unsigned kArcRadiusX = 35;      // arc and pie
constexpr unsigned kArcRadiusY = 37;      // arc and pie
constexpr unsigned kEllipseRadiusX = 31;  // ellipse and circle
constexpr unsigned kEllipseRadiusY = 33;  // ellipse and circle
// text (5)
constexpr unsigned kFontId = 27;
constexpr unsigned kTextStyle = 28;
constexpr unsigned kTextDirection = 29;
constexpr unsigned kPointSize = 30;
constexpr unsigned kTextReserved = 31;
constexpr unsigned kText = 43;  // CountedString, capacity 255
// polygon (10) and Bezier curve (2)
constexpr unsigned kPointCount = 27;
constexpr unsigned kPoints = 29;       // point i (from 1) at 25 + 4 i
constexpr unsigned kPointTypes = 229;  // Bezier: type of point i at 228 + i
constexpr unsigned kCurveSteps = 279;  // Bezier
constexpr unsigned kMaxPolygonPoints = 500;
constexpr unsigned kMaxBezierPoints = 50;
// group (11)
constexpr unsigned kChildCount = 17;
constexpr unsigned kChildAnchor = 19;  // a ChainAnchor: first member at bytes 20..23
// pixel image (32)
constexpr unsigned kImageLeft = 24;
constexpr unsigned kImageTop = 26;
constexpr unsigned kImageRight = 28;
constexpr unsigned kImageBottom = 30;
constexpr unsigned kBytesPerLine = 32;
constexpr unsigned kDataLength = 34;
constexpr unsigned kPlaneCount = 38;
constexpr unsigned kImageData = 48;

// Fixed sizes (ElementSize of the variable kinds adds their length).
constexpr unsigned kSizeArc = 39;
constexpr unsigned kSizeBezier = 281;
constexpr unsigned kSizeLine = 32;
constexpr unsigned kSizeTextBase = 44;
constexpr unsigned kSizeEllipse = 35;
constexpr unsigned kSizeRectangle = 27;
constexpr unsigned kSizePolygonBase = 33;
constexpr unsigned kSizeGroup = 28;
constexpr unsigned kSizeImageBase = 49;

// ---- raw access ---------------------------------------------------------------------------

inline uint8_t* Bytes(ElementRef e) { return platform::HeapAt(e); }
inline uint8_t Byte(ElementRef e, unsigned off) { return Bytes(e)[off]; }
inline void SetByte(ElementRef e, unsigned off, uint8_t v) { Bytes(e)[off] = v; }
inline uint16_t Word(ElementRef e, unsigned off) { return platform::GetU16(Bytes(e) + off); }
inline void SetWord(ElementRef e, unsigned off, uint16_t v) { platform::PutU16(Bytes(e) + off, v); }
inline ElementRef Link(ElementRef e, unsigned off) { return platform::GetU32(Bytes(e) + off); }
inline void SetLink(ElementRef e, unsigned off, ElementRef v) { platform::PutU32(Bytes(e) + off, v); }

inline uint8_t Kind(ElementRef e) { return Byte(e, kKindByte) & kKindMask; }
inline bool IsSelected(ElementRef e) { return (Byte(e, kKindByte) & kSelectedBit) != 0; }
inline bool PointsShown(ElementRef e) { return (Byte(e, kKindByte) & kPointsShownBit) != 0; }
inline void SetFlag(ElementRef e, uint8_t bit, bool on) {
    uint8_t k = Byte(e, kKindByte);
    SetByte(e, kKindByte, on ? static_cast<uint8_t>(k | bit) : static_cast<uint8_t>(k & ~bit));
}
inline ElementRef Next(ElementRef e) { return Link(e, kNext); }
inline ElementRef Prev(ElementRef e) { return Link(e, kPrev); }

// Heap offset of a point's x word (index from 1); y follows at + 2.
constexpr unsigned PointOffset(unsigned i) { return 25 + 4 * i; }

// True for the kinds that carry the fill block (1, 2, 4..10).
constexpr bool HasFillBlock(uint8_t kind) {
    return kind == kKindArc || kind == kKindBezier || (kind >= kKindPie && kind <= kKindPolygon);
}
// True for the kinds that exist.
constexpr bool IsKnownKind(uint8_t kind) { return (kind >= kKindArc && kind <= kKindGroup) || kind == kKindImage; }

}  // namespace document
