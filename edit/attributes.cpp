// The attribute commands on the selection and the entries of "Linien" and "Muster" that reach them.
#include "edit/attributes.h"

#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "edit/arrange.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "screen/pattern_box.h"

namespace edit {
namespace {

using document::ElementRef;

// The fill kinds that take a pattern and a shadow: every filled kind but the elliptic arc.
constexpr bool TakesPattern(uint8_t kind) { return kind != document::kKindArc && document::HasFillBlock(kind); }

// The byte what changes, 0 for a what that changes nothing.
unsigned FieldOf(uint8_t what) {
    if (what >= kAttributeStyleFirst && what <= kAttributeStyleLast) return document::kLineStyle;
    switch (what) {
    case kAttributeWidth: return document::kLineWidth;
    case kAttributePattern: return document::kFillPattern;
    case kAttributeFillColour: return document::kFillColour;
    case kAttributeLineColour: return document::kLineColour;
    case kAttributeShadow: return document::kShadow;
    default: return 0;
    }
}

// The byte what stores in an element holding old in that field.
uint8_t NewValue(uint8_t what, uint8_t value, uint8_t old) {
    if (what >= kAttributeStyleFirst && what <= kAttributeStyleLast) return static_cast<uint8_t>(what - 1);
    if (what == kAttributeWidth) return document::LineSettings.lineWidth;
    if (what == kAttributeShadow) return old != 0 ? 0 : 1;
    return value;
}

bool Selection() { return document::Drawing.SelectionFlag; }

}  // namespace

bool AttributeAdmits(uint8_t what, uint8_t kind) {
    if (FieldOf(what) == 0 || kind == document::kKindGroup || !document::IsKnownKind(kind)) return false;
    switch (what) {
    case kAttributePattern:
    case kAttributeShadow: return TakesPattern(kind);
    case kAttributeFillColour: return document::HasFillBlock(kind);
    default: return true;  // the line block: every kind but the group
    }
}

bool SetElementAttribute(uint8_t what, uint8_t value) {
    render::ResetDamage();
    if (document::LayerEmpty(document::Drawing.CurrentLayer)) return false;
    const unsigned field = FieldOf(what);
    bool changed = false;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (!document::IsSelected(e) || !AttributeAdmits(what, document::Kind(e))) return;
        const uint8_t old = document::Byte(e, field);
        const uint8_t next = NewValue(what, value, old);
        if (next == old) return;
        // the old extent first: a shadow taken away leaves its place to repaint
        render::AddDamage(e);
        document::SetByte(e, field, next);
        render::AddDamage(e);
        changed = true;
    });
    if (!changed) return false;
    // mended: an attribute change is a change to the drawing, so the
    // unsaved-changes question and the autosave see it.
    document::Drawing.ModifiedFlag = true;
    RepaintDamage();
    return true;
}

void ChooseLineStyle(uint8_t style) {
    if (Selection())
        SetElementAttribute(static_cast<uint8_t>(kAttributeStyleFirst + style), 0);
    else
        document::LineSettings.lineStyle = style;
}

void ChooseLineWidth(uint8_t width) {
    document::LineSettings.lineWidth = width;
    if (Selection()) SetElementAttribute(kAttributeWidth, 0);
}

void ChooseLineColour() {
    const int colour = ChooseColour();
    if (colour == kNoColour) return;
    if (Selection())
        SetElementAttribute(kAttributeLineColour, static_cast<uint8_t>(colour));
    else
        document::LineSettings.lineColour = static_cast<uint8_t>(colour);
}

void ChooseFillColour() {
    const int colour = ChooseColour();
    if (colour == kNoColour) return;
    if (Selection()) {
        SetElementAttribute(kAttributeFillColour, static_cast<uint8_t>(colour));
        return;
    }
    document::FillSettings.fillColour = static_cast<uint8_t>(colour);
    screen::DrawPatternBox();
}

void ToggleShadow() {
    if (Selection()) SetElementAttribute(kAttributeShadow, 0);
}

void ApplyPattern(uint8_t pattern) {
    if (Selection()) SetElementAttribute(kAttributePattern, pattern);
}

}  // namespace edit
