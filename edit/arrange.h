// The arrangement commands: moving, aligning, deleting, copying, stacking order, grouping and dissolving.
#pragma once

#include <cstdint>

#include "document/element.h"

// Every command works on the selected elements of the CurrentLayer and sets
// ModifiedFlag when it changes the drawing. The damage protocol: the commands
// collect the old and new boxes with render::AddDamage; ArrangeSelected
// leaves the RedrawDamage to its caller, the others (but grouping and
// dissolving, which change nothing on the screen) repaint themselves.
namespace edit {

// ArrangeSelected modes.
constexpr uint8_t kArrangeMove = 1;        // by (dx, dy): nudging, dragging, copying
constexpr uint8_t kArrangePageCentre = 2;  // "Seitenmitte": horizontally on the page
constexpr uint8_t kArrangeLeft = 3;        // "Linksbündig"
constexpr uint8_t kArrangeRight = 4;       // "Rechtsbündig"
constexpr uint8_t kArrangeCentre = 5;      // "Zentriert"
constexpr uint8_t kArrangeTop = 6;         // "Oben"
constexpr uint8_t kArrangeMiddle = 7;      // "Mitte"
constexpr uint8_t kArrangeBottom = 8;      // "Unten"

// The element the align modes align to: in chain order, the selected
// element that last raised the running maximum of box width or of box
// height (ties keep the earlier one); kNull when nothing is selected.
document::ElementRef ReferenceElement();

// The shared engine: resets the damage, moves every selected element by
// the offset its mode gives it (mode 1 takes dx and dy, in page units) and
// adds its old and new boxes to the damage. Points, centres, line ends and
// a group's members move with the box; the reference element stays put in
// modes 3 to 8. The caller ends with render::RedrawDamage.
void ArrangeSelected(uint8_t mode, int32_t dx, int32_t dy);

// render::RedrawDamage when some element was added to the damage: an empty
// DamageRect would grow inside out and clear the whole drawing window.
void RepaintDamage();

// Nudge by one GridStep (the cursor keys), then the repaint.
void NudgeSelected(int32_t stepsX, int32_t stepsY);
// ArrangeSelected(mode) followed by RedrawDamage (the menu and control keys).
void AlignSelected(uint8_t mode);
// "Zentriert + Mitte" (^Y): modes 5 and 7, then one repaint.
void CentreSelectedBoth();

// The pointer tool's left drag on selected element e (the pick point in
// it): the union of the selected boxes follows the pointer as a dotted XOR
// box with its top-left corner on the grid; on release the selection moves there.
void DragSelection(document::ElementRef e);

// "Löschen" (Del): frees the selected elements; a selected group goes with its members.
void DeleteSelected();
// "Kopieren" (Ins): a copy of every selected element but groups, one
// GridStep right and down; the copies become the selection (selected
// groups stay selected and move the step as well).
void CopySelected();
// "Vordergrund" (^V): the lowest selected element goes to the top of the layer.
void BringToFront();
// "Hintergrund" (^H): the lowest selected element goes to the bottom of the layer.
void SendToBack();
// "Zusammenfassen": the selected elements but groups become the members of
// a new group at the top of the layer, which is left selected.
void GroupSelected();
// "Auflösen": the lowest selected group gives its members to the top of the
// layer, selected, and is freed.
void DissolveGroup();
// The same for a group the caller has at hand (it must be the current
// layer's first selected group): no walk from the layer's start to find it.
void DissolveGroupAt(document::ElementRef group);

}  // namespace edit
