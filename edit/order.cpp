// Deleting and copying the selection, and moving an element to the top or the bottom of its layer.
#include "document/drawing.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "edit/creation.h"
#include "render/render.h"

#include <cstring>

namespace edit {
namespace {

using document::ElementRef;

constexpr uint8_t kFreshCopy = 64;  // kindByte bit of a copy made in this pass

ElementRef FirstSelected() {
    for (ElementRef e = document::FirstElement(document::Drawing.CurrentLayer); e != document::kNull;
         e = document::Next(e))
        if (document::IsSelected(e)) return e;
    return document::kNull;
}

bool IsGroup(ElementRef e) { return document::Kind(e) == document::kKindGroup; }

void Deselect(ElementRef e) {
    render::DrawSelectionMarks(e);
    document::SetFlag(e, document::kSelectedBit, false);
    document::SetFlag(e, document::kPointsShownBit, false);
}

// One copy of source at the top of the layer, or false when memory refused it.
bool CopyOne(ElementRef source) {
    const unsigned size = document::ElementSize(source);
    if (size > 0xFFFF) return false;  // more than one allocation can hold
    const ElementRef before = document::LastElement(document::Drawing.CurrentLayer);
    const ElementRef copy = AppendElement(document::Kind(source), static_cast<uint16_t>(size));
    if (copy == document::kNull) return false;
    Deselect(source);
    std::memcpy(document::Bytes(copy), document::Bytes(source), size);
    document::SetLink(copy, document::kNext, document::kNull);
    document::SetLink(copy, document::kPrev, before);
    document::SetByte(copy, document::kKindByte, static_cast<uint8_t>(document::Kind(source) + kFreshCopy));
    return true;
}

}  // namespace

void DeleteSelected() {
    render::ResetDamage();
    bool deleted = false;
    for (ElementRef e = document::FirstElement(document::Drawing.CurrentLayer); e != document::kNull;) {
        ElementRef next = document::Next(e);
        if (document::IsSelected(e) && IsGroup(e)) {
            // mended: the walk goes on from the group's predecessor, so that
            // the members reach it even when the group was the last element.
            // the walk has passed no selected group, so e is the first one:
            // it is dissolved as it is, not looked up from the layer's start again
            const ElementRef before = document::Prev(e);
            DissolveGroupAt(e);
            next = document::Next(before);
        } else if (document::IsSelected(e)) {
            render::AddDamage(e);
            document::UnlinkElement(e);
            document::FreeElement(e);
            deleted = true;
        }
        e = next;
    }
    document::Drawing.SelectionFlag = false;
    if (!deleted) return;
    document::Drawing.ModifiedFlag = true;  // mended: deleting is a change like any other
    RepaintDamage();
}

void CopySelected() {
    bool refused = false;
    document::ForEachElement(document::Drawing.CurrentLayer, [&refused](ElementRef e) {
        if (!document::IsSelected(e) || IsGroup(e)) return;
        // What memory refused to copy is let go, so that the step below moves only copies.
        if (refused || !CopyOne(e)) {
            refused = true;
            Deselect(e);
        }
    });
    document::ForEachElement(document::Drawing.CurrentLayer, [](ElementRef e) {
        if (document::Byte(e, document::kKindByte) > kFreshCopy && !IsGroup(e))
            document::SetByte(e, document::kKindByte, static_cast<uint8_t>(document::Kind(e) + document::kSelectedBit));
    });
    const int32_t s = document::View.GridStep;
    ArrangeSelected(kArrangeMove, s, s);
    RepaintDamage();
}

void BringToFront() {
    const ElementRef e = FirstSelected();
    if (e == document::kNull) return;
    document::Layer& layer = document::CurrentLayerRecord();
    render::ResetDamage();
    render::AddDamage(e);
    if (layer.last != e) {
        document::UnlinkElement(e);
        document::InsertAfterAnchor(layer.last, e);
        layer.last = e;
        document::Drawing.ModifiedFlag = true;  // mended: a new order is a change
    }
    RepaintDamage();
}

void SendToBack() {
    const ElementRef e = FirstSelected();
    if (e == document::kNull) return;
    document::Layer& layer = document::CurrentLayerRecord();
    render::ResetDamage();
    render::AddDamage(e);
    // The first element stays where it is (the only one among them).
    if (document::FirstElement(document::Drawing.CurrentLayer) != e) {
        document::UnlinkElement(e);
        document::InsertAfterAnchor(layer.anchor, e);
        document::Drawing.ModifiedFlag = true;  // mended: a new order is a change
    }
    RepaintDamage();
}

}  // namespace edit
