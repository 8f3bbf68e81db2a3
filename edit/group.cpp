// Grouping the selection into one group element and dissolving a group back into its members.
#include <algorithm>

#include "document/drawing.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "edit/creation.h"
#include "render/render.h"

namespace edit {
namespace {

using document::ElementRef;

constexpr uint8_t kSelectedGroup = document::kKindGroup | document::kSelectedBit;  // kindByte 139

// The members' union as the screen shows them (shadows included, the
// repaint margin of italic texts left out); empty while no member joined.
struct MemberUnion {
    render::ScreenExtent extent{1, 1, 0, 0};
    void Add(ElementRef m) {
        const render::ScreenExtent x = render::ShownExtent(m);
        if (extent.left > extent.right) {
            extent = x;
            return;
        }
        extent.left = std::min(extent.left, x.left);
        extent.top = std::min(extent.top, x.top);
        extent.right = std::max(extent.right, x.right);
        extent.bottom = std::max(extent.bottom, x.bottom);
    }
};

// Member m goes to the end of the member chain after last; returns the new last.
ElementRef AppendMember(ElementRef last, ElementRef m, MemberUnion& box) {
    render::AddDamage(m);
    box.Add(m);
    render::DrawSelectionMarks(m);
    document::SetFlag(m, document::kSelectedBit, false);
    document::SetFlag(m, document::kPointsShownBit, false);
    document::UnlinkElement(m);
    document::InsertAfterAnchor(last, m);
    return m;
}

// The group's box: the members' union in page units; no members: a point at 0, 0.
void SetGroupBox(ElementRef group, const MemberUnion& box) {
    const render::ScreenExtent& d = box.extent;
    if (d.left > d.right || d.top > d.bottom) return;  // the record came zero-filled
    const bool inside = document::View.WindowRelative;
    document::View.WindowRelative = false;
    document::SetWord(group, document::kBoxLeft, document::ScreenToPageX(d.left));
    document::SetWord(group, document::kBoxTop, document::ScreenToPageY(d.top));
    document::SetWord(group, document::kBoxRight, document::ScreenToPageX(d.right));
    document::SetWord(group, document::kBoxBottom, document::ScreenToPageY(d.bottom));
    document::View.WindowRelative = inside;
}

ElementRef FirstSelectedGroup() {
    for (ElementRef e = document::FirstElement(document::Drawing.CurrentLayer); e != document::kNull;
         e = document::Next(e))
        if (document::Byte(e, document::kKindByte) == kSelectedGroup) return e;
    return document::kNull;
}

}  // namespace

void GroupSelected() {
    if (document::LayerEmpty(document::Drawing.CurrentLayer) || !document::Drawing.SelectionFlag) return;
    render::ResetDamage();
    const ElementRef group = AppendElement(document::kKindGroup, document::kSizeGroup);
    if (group == document::kNull) return;
    document::SetChildCount(group, 0);
    ElementRef last = document::ChildAnchor(group);
    uint16_t count = 0;
    MemberUnion box;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (e == group || !document::IsSelected(e) || document::Kind(e) == document::kKindGroup) return;
        last = AppendMember(last, e, box);
        ++count;
    });
    document::SetLink(last, document::kNext, document::kNull);
    document::SetChildCount(group, count);
    SetGroupBox(group, box);
    render::MarkSelected(group);
    render::DrawSelectionMarks(group);
}

void DissolveGroup() { DissolveGroupAt(FirstSelectedGroup()); }

void DissolveGroupAt(ElementRef group) {
    if (group == document::kNull) return;
    render::DrawSelectionMarks(group);
    document::Layer& layer = document::CurrentLayerRecord();
    const ElementRef first = document::FirstMember(group);
    if (first != document::kNull) {
        document::SetLink(layer.last, document::kNext, first);
        document::SetLink(first, document::kPrev, layer.last);
        ElementRef m = first;
        for (unsigned i = 1, n = document::ChildCount(group); i < n && document::Next(m) != document::kNull; ++i)
            m = document::Next(m);
        // A chain longer than childCount ends at the last member counted.
        document::SetLink(m, document::kNext, document::kNull);
        layer.last = m;
        for (ElementRef e = first; e != document::kNull; e = document::Next(e)) {
            render::MarkSelected(e);
            render::DrawSelectionMarks(e);
        }
    }
    document::SetLink(group, document::kChildAnchor + document::kNext, document::kNull);
    document::UnlinkElement(group);
    document::FreeElement(group);
    document::Drawing.ModifiedFlag = true;  // mended: dissolving is a change
}

}  // namespace edit
