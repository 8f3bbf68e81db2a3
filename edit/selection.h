// Selection and hit testing: the pick point, the hit tests, selecting and deselecting, the pointer tool.
#pragma once

#include <cstdint>

#include "document/element.h"
#include "render/render.h"

// Only the CurrentLayer takes part: elements of other layers are never hit,
// selected or deselected here. Selection lives in the elements' kindByte
// (selected 0x80, pointsShown 0x40) and never sets ModifiedFlag. Hit
// tolerances are pixels times z, the page units per pixel (vertical) of the
// current ZoomLevel, in both directions; all box comparisons are unsigned.
namespace edit {

// The pointer position in page units, not snapped, as the pointer tool took it.
struct PickPointRecord {
    uint16_t x = 0, y = 0;
};
extern PickPointRecord PickPoint;

// What HitSelectionHandle found under the pick point.
constexpr uint8_t kHitNothing = 0;
constexpr uint8_t kHitBody = 1;  // the element, away from its corners
constexpr uint8_t kHitTopLeft = 2;
constexpr uint8_t kHitTopRight = 3;
constexpr uint8_t kHitBottomRight = 4;
constexpr uint8_t kHitBottomLeft = 5;

// PickPoint from a screen pixel (ScreenToPageX, ScreenToPageY).
void SetPickPoint(int x, int y);

// True when PickPoint lies in e's box widened by 3 z on every side; the
// tolerance falls away on a side where it would reach below page unit 0.
bool HitElement(document::ElementRef e);
// The topmost element of the CurrentLayer (searched from its last element
// back) that HitElement accepts, or kNull.
document::ElementRef TopmostHit();
// The first selected element of the CurrentLayer from the bottom that
// HitElement accepts, in found, and which part of it lies under PickPoint
// (a corner square of tolerance 5 z, or the box so widened): kHitNothing
// (found untouched) when no selected element is hit.
uint8_t HitSelectionHandle(document::ElementRef& found);
// True when e's box lies strictly inside the band x1 < left, y1 < top,
// right < x2, bottom < y2. The band is not normalised: one dragged up or to
// the left holds nothing.
bool InsideBand(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, document::ElementRef e);

// "Alle loslassen": lives with the selection marks (render/render.h), so
// the layer dialog below this layer reaches it too.
using render::DeselectAll;
// "Alle wählen" (^X): DeselectAll, then every element of the CurrentLayer in
// chain order is marked selected and gets its marks (a group as one element).
void SelectAll();

// Tool 11 ("Zeiger"), called when a button goes down in the drawing area
// with the button state of the press. Still down after the double-click time it is
// a drag: from empty space a left drag selects with a dotted band, a press
// held on a selected element with another button deselects it. Otherwise a
// click selects the topmost element hit, the left button clearing the
// selection first, the right one adding to it. Ends with the tool's cursor.
void PointerTool(int buttons);

}  // namespace edit
