// Selection and hit testing: the pick point, the three hit tests, "Alle wählen", "Alle loslassen", the pointer tool.
#include "edit/selection.h"

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/arrange.h"
#include "edit/rubber_band.h"
#include "edit/scale.h"
#include "platform/input.h"
#include "render/render.h"
#include "ui/input.h"
#include "ui/surface_settings.h"

namespace edit {

PickPointRecord PickPoint;

namespace {

using document::ElementRef;

constexpr unsigned kElementTolerance = 3;  // pixels around an element's box
constexpr unsigned kHandleTolerance = 5;   // pixels around a selected element's corners
constexpr uint16_t kBandGridStep = 6;      // page units: the band follows the pointer almost freely

struct Box {
    uint16_t left, top, right, bottom;
};

Box BoxOf(ElementRef e) {
    return {document::Word(e, document::kBoxLeft), document::Word(e, document::kBoxTop),
            document::Word(e, document::kBoxRight), document::Word(e, document::kBoxBottom)};
}

// A tolerance of pixels in page units.
unsigned Tolerance(unsigned pixels) { return pixels * document::VerticalFactor(); }

// v within [low - t, high + t]; a lower bound that would fall below 0 is low itself.
bool WithinWidened(uint16_t v, uint16_t low, uint16_t high, unsigned t) {
    const unsigned lowest = low < t ? low : low - t;
    return v >= lowest && unsigned{v} <= high + t;
}

bool PickInBox(const Box& b, unsigned t) {
    return WithinWidened(PickPoint.x, b.left, b.right, t) && WithinWidened(PickPoint.y, b.top, b.bottom, t);
}

bool PickAtPoint(uint16_t x, uint16_t y, unsigned h) { return PickInBox({x, y, x, y}, h); }

bool AnySelected(int layer) {
    for (ElementRef e = document::FirstElement(layer); e != document::kNull; e = document::Next(e))
        if (document::IsSelected(e)) return true;
    return false;
}

void Select(ElementRef e) {
    render::MarkSelected(e);
    render::DrawSelectionMarks(e);
}

// Polls the mouse for the double-click time, then reads it once more: the
// buttons still held then (0 for a click).
int ButtonsAfterDoubleClickTime() {
    int buttons = 0, x = 0, y = 0;
    const uint32_t start = platform::Milliseconds();
    while (platform::Milliseconds() - start < ui::Surface.doubleClickTime) ui::ReadMousePixels(buttons, x, y);
    ui::ReadMousePixels(buttons, x, y);
    return buttons;
}

void Click(int pressButtons) {
    if (pressButtons == kLeftButton) DeselectAll();
    const ElementRef e = TopmostHit();
    if (e == document::kNull || document::IsSelected(e)) return;
    render::MarkSelected(e);
    const Box b = BoxOf(e);
    document::ShowDimensions(b.left, b.top, b.right, b.bottom);
    render::DrawSelectionMarks(e);
}

// A left drag from empty space: the elements strictly inside a dotted band.
void BandSelection() {
    DeselectAll();
    ClearCreationCorners();
    const uint16_t gridStep = document::View.GridStep;
    document::View.GridStep = kBandGridStep;
    TrackCreationCorners(kLeftButton);
    document::View.GridStep = gridStep;
    const CreationCornersRecord& c = CreationCorners;
    document::ForEachElement(document::Drawing.CurrentLayer, [&](ElementRef e) {
        if (InsideBand(static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1), static_cast<uint16_t>(c.x2),
                       static_cast<uint16_t>(c.y2), e))
            Select(e);
    });
}

void Drag(int buttons) {
    ElementRef found = document::kNull;
    const uint8_t hit = HitSelectionHandle(found);
    const bool left = buttons == kLeftButton;
    if (hit == kHitNothing) {
        if (left) BandSelection();
    } else if (hit == kHitBody && !left) {
        render::MarkDeselected(found);
        if (!AnySelected(document::Drawing.CurrentLayer)) document::Drawing.SelectionFlag = false;
    } else if (hit == kHitBody) {
        DragSelection(found);
    } else if (left) {
        ScaleByHandle(hit, found);  // a corner handle; with another button nothing happens
    }
}

}  // namespace

void SetPickPoint(int x, int y) {
    PickPoint.x = document::ScreenToPageX(x);
    PickPoint.y = document::ScreenToPageY(y);
}

bool HitElement(ElementRef e) { return PickInBox(BoxOf(e), Tolerance(kElementTolerance)); }

ElementRef TopmostHit() {
    const document::Layer& layer = document::CurrentLayerRecord();
    for (ElementRef e = layer.last; e != layer.anchor; e = document::Prev(e))
        if (HitElement(e)) return e;
    return document::kNull;
}

uint8_t HitSelectionHandle(ElementRef& found) {
    ElementRef e = document::FirstElement(document::Drawing.CurrentLayer);
    while (e != document::kNull && !(document::IsSelected(e) && HitElement(e))) e = document::Next(e);
    if (e == document::kNull) return kHitNothing;
    found = e;
    const unsigned h = Tolerance(kHandleTolerance);
    const Box b = BoxOf(e);
    uint8_t hit = PickInBox(b, h) ? kHitBody : kHitNothing;
    // Order matters: a later corner replaces an earlier one where they overlap.
    if (PickAtPoint(b.left, b.top, h)) hit = kHitTopLeft;
    if (PickAtPoint(b.right, b.top, h)) hit = kHitTopRight;
    if (PickAtPoint(b.right, b.bottom, h)) hit = kHitBottomRight;
    if (PickAtPoint(b.left, b.bottom, h)) hit = kHitBottomLeft;
    return hit;
}

bool InsideBand(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, ElementRef e) {
    const Box b = BoxOf(e);
    return x1 < b.left && y1 < b.top && b.right < x2 && b.bottom < y2;
}

void SelectAll() {
    DeselectAll();
    document::ForEachElement(document::Drawing.CurrentLayer, Select);
}

void PointerTool(int buttons) {
    int now = 0, x = 0, y = 0;
    ui::ReadMousePixels(now, x, y);
    SetPickPoint(x, y);
    now = ButtonsAfterDoubleClickTime();
    if (now == 0)
        Click(buttons);
    else
        Drag(now);
    document::ApplyToolCursor();
}

}  // namespace edit
