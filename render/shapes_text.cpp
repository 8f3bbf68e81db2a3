// The text element renderer: its font, style and scale at the current zoom, the glyphs, the underline, the hidden box.
#include <cmath>

#include "document/drawing.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/render.h"
#include "render/shapes.h"
#include "text/text_render.h"

namespace render {
namespace {

// The text's anchor (first character's origin) and the end of its
// underline, as box offsets, by direction.
struct Corners {
    unsigned anchorX, anchorY, endX, endY;
};
// Both ends of an entry lie on the same side of the box, so the line between them runs along the
// baseline: direction 1 goes from right/bottom to right/top.
constexpr auto kCornersByDirection = std::to_array<Corners>({
    {document::kBoxLeft, document::kBoxBottom, document::kBoxRight, document::kBoxBottom},  // 0 to the right
    {document::kBoxRight, document::kBoxBottom, document::kBoxRight, document::kBoxTop},    // 1 upwards
    {document::kBoxRight, document::kBoxTop, document::kBoxLeft, document::kBoxTop},        // 2 to the left
    {document::kBoxLeft, document::kBoxTop, document::kBoxLeft, document::kBoxBottom},      // 3 downwards
});
static_assert(kCornersByDirection.size() == 4);

// The text is stored with its length in the first byte and the letters after it, so it holds at
// most 255. The view points into the element itself and is good only while the element stays where
// it is.
std::string_view TextOf(document::ElementRef e) {
    const uint8_t* text = document::Bytes(e) + document::kText;
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

}  // namespace

void SelectTextAtZoom(uint8_t fontId, uint8_t direction, uint8_t style, uint8_t pointSize) {
    SelectTextScaled(fontId, direction, style, pointSize, platform::FromReal6(document::View.AspectRatio),
                     text::TextZoomFactor(document::View.ZoomLevel));
}

void SelectTextScaled(uint8_t fontId, uint8_t direction, uint8_t style, uint8_t pointSize, double aspect,
                      int zoomFactor) {
    text::SelectFont(fontId, direction);
    text::SetBold((style & text::kBoldBit) != 0);
    text::SetItalic((style & text::kItalicBit) != 0);
    text::TextState.aspectRatio = aspect;
    // Only the horizontal factor carries the aspect ratio, cut towards zero: a zoom factor of 100
    // at aspect 0.75 gives 75 across and 100 down.
    text::SetTextScale(pointSize, static_cast<int>(std::trunc(zoomFactor * aspect)), zoomFactor);
}

// Works from the stored box alone, in document units, so no font has to be selected first.
TextLine TextLineOf(document::ElementRef e) {
    const uint8_t direction = document::Byte(e, document::kTextDirection);
    const Corners& c = kCornersByDirection[direction > 3 ? 0 : direction];  // as SelectFont takes it
    return {document::Word(e, c.anchorX), document::Word(e, c.anchorY), document::Word(e, c.endX),
            document::Word(e, c.endY)};
}

void DrawTextElement(document::ElementRef e) {
    if (!document::Display.textDisplay) {
        DrawTextBoxElement(e);
        return;
    }
    const uint8_t direction = document::Byte(e, document::kTextDirection);
    const uint8_t style = document::Byte(e, document::kTextStyle);
    // Has to come before the corners are looked up below, which use the direction that the font
    // selection leaves in TextState instead of the raw byte.
    SelectTextAtZoom(document::Byte(e, document::kFontId), direction, style, document::Byte(e, document::kPointSize));
    SetDrawingAttributes(e);
    // Glyphs are filled only when the display switch is on and the element has a pattern other
    // than 0.
    const bool fill = document::Display.areaFilling && document::Byte(e, document::kFillPattern) != 0;
    const Corners& c = kCornersByDirection[text::TextState.direction];
    const int ax = Sx(e, c.anchorX), ay = Sy(e, c.anchorY);
    text::DrawText(ax, ay, TextOf(e), fill);
    if ((style & text::kUnderlineBit) != 0) platform::Line(ax, ay, Sx(e, c.endX), Sy(e, c.endY));
    // The mark comes last, on top of glyphs and underline.
    if (document::IsSelected(e)) MarkSelected(e);
}

}  // namespace render
