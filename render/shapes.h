// The shape renderers of the element kinds and the helpers they share (inside render/ only).
#pragma once

#include <cstdint>

#include "document/element.h"

// Every renderer runs in window-relative mode, maps page units with the
// view's PageToScreenX/Y, sets the attributes with SetDrawingAttributes
// and ends with MarkSelected when the element is selected.
namespace render {

void DrawLineElement(document::ElementRef e);              // kind 3
void DrawRectangleElement(document::ElementRef e);         // kind 8 (and small kind 9)
void DrawRoundedRectangleElement(document::ElementRef e);  // kind 9
void DrawEllipseElement(document::ElementRef e);           // kinds 6, 7
void DrawArcElement(document::ElementRef e);               // kinds 1, 4
void DrawPolygonElement(document::ElementRef e);           // kind 10
void DrawBezierElement(document::ElementRef e);            // kind 2
void DrawImageElement(document::ElementRef e);             // kind 32
void DrawTextElement(document::ElementRef e);              // kind 5
void DrawTextBoxElement(document::ElementRef e);           // kind 5 while text display is off

// ---- shared helpers ---------------------------------------------------------------------

// Page word of e at off, mapped to a window pixel.
int Sx(document::ElementRef e, unsigned off);
int Sy(document::ElementRef e, unsigned off);
// Shadow offset in pixels: 200 div qx, 200 div z.
int ShadowDx();
int ShadowDy();
bool Filled(document::ElementRef e);    // fillPattern not 0 and area filling on
bool Shadowed(document::ElementRef e);  // shadow byte set
// The solid black fill of shadows (the outline keeps the colour in force).
void UseShadowFill();
// Points 1..n of PointBuffer to the device.
void DrawBufferPoly(unsigned n);
void FillBufferPoly(unsigned n);
// The shadow of the n buffer points (only with area filling on).
void DrawShadow(unsigned n);
// The element's box as the five points of a closed outline in the buffer.
void BoxToBuffer(document::ElementRef e);
// Shadow (when set), attributes, fill (when filled), outline and mark of the n buffer points.
void FinishPolygon(document::ElementRef e, unsigned n);

}  // namespace render
