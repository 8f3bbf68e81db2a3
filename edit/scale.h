// ScaleElement: one element fitted into a new box, by a corner-handle drag of the pointer tool or with a box given.
#pragma once

#include <cstdint>

#include "document/element.h"

// The old box (the element's own, or a reference box) is mapped onto the
// new one with the factors SX = new width / old width and SY = new height /
// old height (0 where the old extent is 0, which stays 0), computed as
// six-byte reals; every coordinate becomes
//
//   x' = nL + trunc((x - oL) * SX)      y' = nT + trunc((y - oT) * SY)
//
// offsets taken against the old box. Line ends are mapped from the corner
// they lie nearer to (start from the top-left, end from the bottom-right);
// texts keep their size and move with their bottom-left corner; ellipses,
// arcs and pie segments take their radii and centre from the new box, and
// circles and pie segments stay round, as wide as the new box; a group's
// box is mapped, then each member against the same old box. Values that
// would leave page units 0..65535 stop at the edge, so a box never turns
// inside out.
namespace edit {

// The handles of a selected element's corners (as HitSelectionHandle names them).
constexpr uint8_t kHandleTopLeft = 2;
constexpr uint8_t kHandleTopRight = 3;
constexpr uint8_t kHandleBottomRight = 4;
constexpr uint8_t kHandleBottomLeft = 5;

// A box in page units (0..65535).
struct ScaleBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Scales e. With boxGiven false the user drags the handle's corner from the
// opposite one (snapped, dotted feedback of the pointer tool) and x1..y2 are
// ignored; with boxGiven true the box x1, y1, x2, y2 (any two opposite
// corners) is the target and handle is ignored. reference, when not null,
// is the old box instead of e's own: e keeps its place within it (symbol
// placement maps the symbol's box onto the frame the user drew, and each
// element of the symbol through it).
// Damage: resets DamageRect, then adds e's old and new boxes (a group's
// with its members'); the caller repaints (edit::RepaintDamage or its own
// rectangle). Sets ModifiedFlag.
void ScaleElement(uint8_t handle, document::ElementRef e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool boxGiven,
                  const ScaleBox* reference = nullptr);

// The pointer tool's drag of handle 2..5 of e: ScaleElement by the drag,
// then the repaint; the arrow cursor again.
void ScaleByHandle(uint8_t handle, document::ElementRef e);

}  // namespace edit
