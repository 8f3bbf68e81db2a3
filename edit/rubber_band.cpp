// The rubber band every drag tool shares: XOR feedback from the anchor corner to the pointer.
#include "edit/rubber_band.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/render.h"
#include "text/text_render.h"
#include "ui/input.h"

namespace edit {

CreationCornersRecord CreationCorners;

namespace {

constexpr int kDottedLine = 1;      // the graphics device's dotted line style
constexpr int kEllipsePoints = 19;  // 0 to 360 degrees in 20-degree steps

// What a tool's band looks like.
enum class Feedback { None, Ellipse, TextCursor, Line, Rectangle, DottedRectangle };

// Feedback by tool, index tool - 1 (order: tools 1 to 13).
constexpr auto kFeedbackOfTool = std::to_array<Feedback>({
    Feedback::Ellipse,          // 1 elliptic arc
    Feedback::Ellipse,          // 2 pie segment
    Feedback::TextCursor,       // 3 text
    Feedback::None,             // 4 Bezier curve (points are clicked)
    Feedback::Ellipse,          // 5 ellipse
    Feedback::Line,             // 6 polygon segment
    Feedback::Rectangle,        // 7 symbol frame
    Feedback::Line,             // 8 line
    Feedback::Rectangle,        // 9 rectangle
    Feedback::Rectangle,        // 10 rounded rectangle
    Feedback::DottedRectangle,  // 11 pointer: selection band
    Feedback::None,             // 12 point editing
    Feedback::Rectangle,        // 13 zoom to a rectangle
});
static_assert(kFeedbackOfTool.size() == document::kToolZoom);

Feedback FeedbackOfTool(uint8_t tool) {
    if (tool < 1 || tool > kFeedbackOfTool.size()) return Feedback::None;
    return kFeedbackOfTool[tool - 1u];
}

struct PixelBox {
    int left, top, right, bottom;
};

PixelBox NormalisedPixels(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int sx1 = document::PageToScreenX(x1), sy1 = document::PageToScreenY(y1);
    const int sx2 = document::PageToScreenX(x2), sy2 = document::PageToScreenY(y2);
    return {std::min(sx1, sx2), std::min(sy1, sy2), std::max(sx1, sx2), std::max(sy1, sy2)};
}

// The ellipse inscribed in the box as 19 points 20 degrees apart, from the
// start-up tables; the last point closes the figure on the first.
void DrawEllipseBand(const PixelBox& b) {
    const int w = (b.right - b.left) / 2, h = (b.bottom - b.top) / 2;
    std::array<int, 2 * kEllipsePoints> points{};
    for (std::size_t i = 0; i < kEllipsePoints; ++i) {
        const double c = platform::FromReal6(document::AngleTables.cosine[i]);
        const double s = platform::FromReal6(document::AngleTables.sine[i]);
        points[2 * i] = b.left + w + static_cast<int>(std::trunc(w * c));
        points[2 * i + 1] = b.top + h + static_cast<int>(std::trunc(h * s));
    }
    platform::DrawPoly(kEllipsePoints, points.data());
}

// As tall as the character "{" of the text state the text tool has set.
void DrawTextCursor(int16_t x2, int16_t y2) {
    const int top = std::max(0, static_cast<uint16_t>(y2) - text::TextHeight());
    const int x = document::PageToScreenX(x2);
    platform::Line(x, document::PageToScreenY(y2), x, document::PageToScreenY(static_cast<uint16_t>(top)));
}

// Draws the current tool's feedback (drawn twice it is gone) in highlight mode.
void DrawFeedback(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    render::EnterHighlightMode();
    switch (FeedbackOfTool(document::Tool)) {
    case Feedback::Ellipse: DrawEllipseBand(NormalisedPixels(x1, y1, x2, y2)); break;
    case Feedback::TextCursor: DrawTextCursor(x2, y2); break;
    case Feedback::Line:
        platform::Line(document::PageToScreenX(x1), document::PageToScreenY(y1), document::PageToScreenX(x2),
                       document::PageToScreenY(y2));
        break;
    case Feedback::DottedRectangle: platform::SetLineStyle(kDottedLine, 0, 1); [[fallthrough]];
    case Feedback::Rectangle:
        platform::Rectangle(document::PageToScreenX(x1), document::PageToScreenY(y1), document::PageToScreenX(x2),
                            document::PageToScreenY(y2));
        platform::SetLineStyle(0, 0, 1);
        break;
    case Feedback::None: break;
    }
}

int16_t SnappedPageX(int x) { return static_cast<int16_t>(document::SnapToGrid(document::ScreenToPageX(x))); }
int16_t SnappedPageY(int y) { return static_cast<int16_t>(document::SnapToGrid(document::ScreenToPageY(y))); }

// The square towards the right and down from the anchor, whatever the drag direction.
void MakeSquare(int16_t x1, int16_t y1, int16_t& x2, int16_t& y2) {
    const int d = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    x2 = static_cast<int16_t>(x1 + d);
    y2 = static_cast<int16_t>(y1 + d);
}

// The cross-hair takes whole-screen pixels, the band is drawn inside the window.
void MoveCrossHairTo(int16_t x, int16_t y) {
    if (!document::Display.crossHair) return;
    const bool inside = document::View.WindowRelative;
    const int sx = document::PageToScreenX(x) + (inside ? document::View.DrawingWindow.left : 0);
    const int sy = document::PageToScreenY(y) + (inside ? document::View.DrawingWindow.top : 0);
    document::ShowCrossHair(sx, sy);
}

bool DragGoesOn(int buttons) {
    if (document::Tool == document::kToolPolygon) return buttons == 0;  // a segment ends on the next press
    return buttons != 0;
}

}  // namespace

void ClearCreationCorners() { CreationCorners = {}; }

void TrackRubberBand(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int buttons) {
    document::EnterWindow();
    int pressed = 0, x = 0, y = 0;
    ui::ReadMousePixels(pressed, x, y);
    if (x1 == 0) x1 = SnappedPageX(x);
    if (x2 == 0) x2 = x1;
    if (y1 == 0) y1 = SnappedPageY(y);
    if (y2 == 0) y2 = y1;
    int16_t lastX = x2, lastY = y2;
    DrawFeedback(x1, y1, x2, y2);
    do {
        ui::ReadMousePixels(pressed, x, y);
        ui::InputState.buttons = static_cast<uint16_t>(pressed);
        x2 = SnappedPageX(x);
        y2 = SnappedPageY(y);
        if (buttons == kRightButton) MakeSquare(x1, y1, x2, y2);
        // The square is compared, not the pointer: an unchanged square is not redrawn.
        if (x2 == lastX && y2 == lastY) continue;
        document::ShowCoordinates();
        document::ShowDimensions(x1, y1, x2, y2);
        // The read-outs leave the window to write the status row; the drag stays confined.
        if (!document::View.WindowRelative) document::EnterWindow();
        DrawFeedback(x1, y1, lastX, lastY);
        DrawFeedback(x1, y1, x2, y2);
        lastX = x2;
        lastY = y2;
        MoveCrossHairTo(x2, y2);
    } while (DragGoesOn(pressed));
    if (document::Tool != document::kToolPolygon) DrawFeedback(x1, y1, x2, y2);
    render::LeaveHighlightMode();
    document::LeaveWindow();
}

void TrackCreationCorners(int buttons) {
    CreationCornersRecord& c = CreationCorners;
    TrackRubberBand(c.x1, c.y1, c.x2, c.y2, buttons);
}

}  // namespace edit
