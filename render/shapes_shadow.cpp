// The helpers the shape renderers share: mapping, the point buffer to the device, and shadows.
#include <vector>

#include "document/view.h"
#include "platform/graph.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "render/shapes.h"
#include "ui/screen.h"

namespace render {

namespace {

// Maps stored page words to pixels and paints the outlines held in the shared PointBuffer, whose
// points count from 1. A renderer loads the buffer, through BoxToBuffer for a plain box, and
// FinishPolygon then paints shadow, fill, outline and marks from it. The buffer must stay
// unchanged between those two steps.
constexpr uint8_t kBlack = 16;  // colour number of shadows
constexpr int kSolidStyle = 1;

// Points 1..n of the buffer as the (x, y) pairs the device takes.
const int* BufferPairs(unsigned n) {
    // Static so that the returned pointer outlives the call; it holds only until the next call,
    // which overwrites or moves the pairs.
    static std::vector<int> pairs;
    pairs.resize(2 * static_cast<std::size_t>(n));
    for (unsigned i = 1; i <= n; ++i) {
        pairs[2 * (i - 1)] = PointBuffer[i].x;
        pairs[2 * (i - 1) + 1] = PointBuffer[i].y;
    }
    return pairs.data();
}

void ShiftBuffer(unsigned n, int dx, int dy) {
    for (unsigned i = 1; i <= n; ++i) {
        // The sum wraps at 16 bits, so the opposite shift restores even an overflowing point:
        // 32760 + 20 gives -32756, and 20 less gives 32760 again.
        PointBuffer[i].x = static_cast<int16_t>(PointBuffer[i].x + dx);
        PointBuffer[i].y = static_cast<int16_t>(PointBuffer[i].y + dy);
    }
}

}  // namespace

int Sx(document::ElementRef e, unsigned off) { return document::PageToScreenX(document::Word(e, off)); }
int Sy(document::ElementRef e, unsigned off) { return document::PageToScreenY(document::Word(e, off)); }

// The fraction is cut off: a factor of 30 gives 200 / 30 = 6 pixels, and one above 200 gives no
// offset.
int ShadowDx() { return static_cast<int>(kShadowOffset / document::HorizontalFactor()); }
int ShadowDy() { return kShadowOffset / document::VerticalFactor(); }

bool Filled(document::ElementRef e) {
    return document::Display.areaFilling && document::Byte(e, document::kFillPattern) != 0;
}
bool Shadowed(document::ElementRef e) { return document::Byte(e, document::kShadow) != 0; }

void UseShadowFill() { platform::SetFillStyle(kSolidStyle, ui::ResolveColour(kBlack).fill); }

void DrawBufferPoly(unsigned n) { platform::DrawPoly(static_cast<int>(n), BufferPairs(n)); }
void FillBufferPoly(unsigned n) { platform::FillPoly(static_cast<int>(n), BufferPairs(n)); }

void DrawShadow(unsigned n) {
    if (!document::Display.areaFilling) return;
    const int dx = ShadowDx(), dy = ShadowDy();
    ShiftBuffer(n, dx, dy);
    UseShadowFill();
    FillBufferPoly(n);
    // Moved back because FinishPolygon draws the fill and outline from these same points.
    ShiftBuffer(n, -dx, -dy);
}

void BoxToBuffer(document::ElementRef e) {
    const int left = Sx(e, document::kBoxLeft), top = Sy(e, document::kBoxTop);
    const int right = Sx(e, document::kBoxRight), bottom = Sy(e, document::kBoxBottom);
    const int xy[5][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (unsigned i = 1; i <= 5; ++i) {
        PointBuffer[i].x = static_cast<int16_t>(xy[i - 1][0]);
        PointBuffer[i].y = static_cast<int16_t>(xy[i - 1][1]);
    }
}

void FinishPolygon(document::ElementRef e, unsigned n) {
    if (Shadowed(e)) DrawShadow(n);
    // Must follow the shadow, which leaves its own solid fill set on the device.
    SetDrawingAttributes(e);
    if (Filled(e)) FillBufferPoly(n);
    DrawBufferPoly(n);
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
