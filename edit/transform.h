// "Rotieren", "Horizontal klappen", "Vertikal klappen": a quarter turn or a mirror of every selected element in its own box.
#pragma once

#include <cstdint>

#include "document/element.h"

// Each selected top-level element of the CurrentLayer is turned or mirrored
// within its frame, its own box (L, T, R, B) with centre CX = L + (R - L) / 2,
// CY = T + (B - T) / 2; a group's members are transformed within the group's
// frame, then the group's box:
//
//   rotate (9)             x' = CX + (y - CY), y' = CY - (x - CX)    (counter-clockwise on screen)
//   mirror left-right (10) x' = L + R - x
//   mirror top-bottom (11) y' = T + B - y
//
// A top-level element keeps its box under the mirrors; a member's box is
// mirrored to its place inside the group's box. Arc and pie angles become
// a + 90, 180 - a and 360 - a (signed 16-bit words, not reduced modulo 360),
// rotation exchanges the radii of the ellipse kinds and steps a text's
// direction (d + 1) mod 4; pixel images are left as they are.
namespace edit {

constexpr uint8_t kTransformRotate = 9;
constexpr uint8_t kTransformMirrorHorizontal = 10;
constexpr uint8_t kTransformMirrorVertical = 11;

// The three commands of the menu "Element" (mode 9, 10 or 11): the
// transformation, then one repaint of the damage; sets ModifiedFlag when
// an element changed.
void TransformSelected(uint8_t mode);

// render::AddDamage of e and, for a group, of each member: a member's
// shadow reaches past the group's box, whose own byte does not say so.
void AddDamageWithMembers(document::ElementRef e);

}  // namespace edit
