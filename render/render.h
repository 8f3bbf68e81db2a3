// The render pass: layers and elements onto the drawing window, attributes, damage redraw, selection marks.
#pragma once

#include <cstdint>

#include "document/element.h"

namespace render {

// Screen pixels of the area editing commands have touched; empty when left > right.
struct DamageRectRecord {
    int16_t left = 0, top = 0, right = -1, bottom = -1;
};
extern DamageRectRecord DamageRect;

// Display switches of the "Oberfläche..." settings that the renderers obey.
extern bool AreaFilling;    // "Flächen füllen": filled kinds are filled
extern bool BitmapDisplay;  // "Bitmap ausgeben": pixel images drawn (else box with diagonals)
extern bool TextDisplay;    // text elements drawn as text (else box with diagonals)

// Draws every visible layer over the page rectangle (page units, inclusive),
// the current layer last, then the selection marks.
void RenderLayers(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Draws one element in window-relative mode.
void DrawElement(document::ElementRef e);
// Colour, line style, thickness and fill pattern for element e.
void SetDrawingAttributes(document::ElementRef e);

void ResetDamage();
// Enlarges DamageRect by e's screen extent, shadow included.
void AddDamage(document::ElementRef e);
// Repaints the area of DamageRect (filled elements of the current layer reach further).
void RedrawDamage();

// XOR highlight mode for all transient feedback, and back to copy mode.
void EnterHighlightMode();
void LeaveHighlightMode();
// Draws (or, drawn again, removes) e's selection marks.
void DrawSelectionMarks(document::ElementRef e);
// Selects e on screen and in the model.
void MarkSelected(document::ElementRef e);

}  // namespace render
