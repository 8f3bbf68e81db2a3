// The render pass: layers and elements onto the drawing window, attributes, damage redraw, selection marks.
#pragma once

#include <array>
#include <cstdint>

#include "document/display_settings.h"
#include "document/element.h"
#include "render/geometry.h"

namespace render {

// Screen pixels of the area editing commands have touched; empty when left > right.
struct DamageRectRecord {
    int16_t left = 0, top = 0, right = -1, bottom = -1;
};
extern DamageRectRecord DamageRect;

// The display switches the renderers obey (filling, pixel images, texts,
// curve mode and steps) are fields of document::Display.
using document::kCurveAuto;
using document::kCurveExact;
using document::kCurveFast;
// Curve points per control-list point for the current mode (0 draws no curve segments).
unsigned CurveStepsPerPoint();

// The text state for a text of that font, direction, style bits and point
// size at the current zoom level: the font loaded, bold and italic from the
// style, the scales from the size, the zoom and the view's aspect ratio.
void SelectTextAtZoom(uint8_t fontId, uint8_t direction, uint8_t style, uint8_t pointSize);
// The same for a picture of another scale: aspect the y aspect over the x
// aspect of its units, zoomFactor as TextZoomFactor gives it for a zoom
// level (2500 draws in page units, one unit a pixel).
void SelectTextScaled(uint8_t fontId, uint8_t direction, uint8_t style, uint8_t pointSize, double aspect,
                      int zoomFactor);
// The page point of a text element's first character's origin, and the end
// of its underline, by its writing direction.
struct TextLine {
    uint16_t anchorX, anchorY, endX, endY;
};
TextLine TextLineOf(document::ElementRef e);

// The pixel words and data of an image element (kind 32).
ImageLayout ImageLayoutOf(document::ElementRef e);

// Shadow offset in page units, right and down.
constexpr uint16_t kShadowOffset = 200;

// Draws every visible layer over the page rectangle (page units, inclusive),
// the current layer last, then the selection marks.
void RenderLayers(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// True when e's box meets the page rectangle (unsigned, edges inclusive).
bool Intersects(document::ElementRef e, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Draws one element in window-relative mode (entered and left around it
// when the caller is not inside the window already).
void DrawElement(document::ElementRef e);
// Colour, line style, thickness and fill pattern for element e.
void SetDrawingAttributes(document::ElementRef e);

// ---- fill settings ---------------------------------------------------------------------

using FillPatternBytes = std::array<uint8_t, 8>;
// The fill SetDrawingAttributes hands to the device: pattern bytes and device colour.
struct FillChoice {
    FillPatternBytes pattern{};
    int deviceColour = 0;
};
// The pattern-table rewrite of entries 1 and 2 for a fill colour.
void RewriteSolidPatterns(uint8_t fillColour);
// The fill for a fill colour and pattern number (after the rewrite).
FillChoice ChooseFill(uint8_t fillColour, uint8_t fillPattern);
// The fill of a colour screen in colour numbers: the pattern as the rewritten
// PatternTable gives it and the colour number (16..31) of its set bits; clear
// bits show the page's white. Shared by ChooseFill and the exports.
struct ColourFill {
    FillPatternBytes pattern{};
    uint8_t colourNumber = 16;
};
ColourFill ColourScreenFill(uint8_t fillColour, uint8_t fillPattern);
// The two-colour screen's stand-in for the solid pattern, by fill colour 0..15.
const FillPatternBytes& DitherPattern(uint8_t fillColour);

// ---- damage ------------------------------------------------------------------------------

void ResetDamage();
// e's extent as the screen shows it, in screen pixels with the window's
// corner added: its box, the shadow included.
struct ScreenExtent {
    int left = 0, top = 0, right = 0, bottom = 0;
};
ScreenExtent ShownExtent(document::ElementRef e);
// Enlarges DamageRect by e's shown extent and the repaint margin of an
// italic text (its lean).
void AddDamage(document::ElementRef e);
// Repaints the area of DamageRect (filled elements of the current layer reach further).
void RedrawDamage();

// ---- selection marks ---------------------------------------------------------------------

// XOR highlight mode for all transient feedback, and back to copy mode.
void EnterHighlightMode();
void LeaveHighlightMode();
// Draws (or, drawn again, removes) e's selection marks.
void DrawSelectionMarks(document::ElementRef e);
// Selects e on screen and in the model.
void MarkSelected(document::ElementRef e);
// Clears both flags of a selected e and erases its marks.
void MarkDeselected(document::ElementRef e);
// "Alle loslassen" (edit::DeselectAll, here so the layer dialog can reach it):
// every selected element of the CurrentLayer loses selected and pointsShown
// and its marks are erased; SelectionFlag is cleared when the layer holds
// any element (an empty layer leaves it).
void DeselectAll();

}  // namespace render
