// The drawing in memory: layer anchors, linking and unlinking, element sizes, a new drawing, the checker.
#include "document/drawing.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <set>

#include "document/display_settings.h"
#include "platform/heap.h"

namespace document {

DrawingRecord Drawing;
AngleTablesRecord AngleTables;
void (*NewDrawingHook)() = nullptr;

namespace {

// The DrawingArena begins here: everything above belongs to the drawing.
platform::HeapOffset arenaMark = platform::kNullOffset;

// The 20-degree step as the program's six-byte constant.
constexpr double kTwentyDegrees = 0.34906585;

void FillAngleTables() {
    const double step = platform::AsReal6(kTwentyDegrees);
    double angle = 0.0;
    for (std::size_t k = 0; k < AngleTables.sine.size(); ++k) {
        AngleTables.sine[k] = platform::ToReal6(std::sin(angle));
        AngleTables.cosine[k] = platform::ToReal6(std::cos(angle));
        // kept: the angle advances by addition, so its small error grows from entry to entry
        angle = platform::AsReal6(angle + step);
    }
}

void EmptyLayer(Layer& layer) {
    SetByte(layer.anchor, kKindByte, kAnchorMarker);
    SetLink(layer.anchor, kNext, kNull);
    SetLink(layer.anchor, kPrev, kNull);
    layer.last = layer.anchor;
    layer.visible = true;
}

// ---- CheckDrawing ---------------------------------------------------------------------

struct Checker {
    std::set<ElementRef> seen;  // every element met so far: chains must not share or loop
    std::string problem;

    bool Fail(const std::string& text) {
        if (problem.empty()) problem = text;
        return false;
    }

    bool CheckRecord(ElementRef e, const std::string& where) {
        uint8_t kind = Kind(e);
        if (!IsKnownKind(kind)) return Fail(where + ": unknown kind " + std::to_string(kind));
        if (Word(e, kBoxLeft) > Word(e, kBoxRight) || Word(e, kBoxTop) > Word(e, kBoxBottom))
            return Fail(where + ": box corners out of order");
        if (kind == kKindPolygon && Word(e, kPointCount) > kMaxPolygonPoints)
            return Fail(where + ": polygon of more than 500 points");
        if (kind == kKindBezier && Word(e, kPointCount) > kMaxBezierPoints)
            return Fail(where + ": Bezier curve of more than 50 points");
        return true;
    }

    // Walks a chain from anchor; on success *last is its last element (or the anchor).
    bool CheckChain(ElementRef anchor, const std::string& where, bool members, unsigned* count, ElementRef* last) {
        ElementRef prev = anchor;
        unsigned n = 0;
        for (ElementRef e = Next(anchor); e != kNull; prev = e, e = Next(e), ++n) {
            std::string at = where + " element " + std::to_string(n + 1);
            if (!seen.insert(e).second) return Fail(at + ": met twice (chains share or loop)");
            if (Prev(e) != prev) return Fail(at + ": prev does not point at its predecessor");
            if (!CheckRecord(e, at)) return false;
            if (Kind(e) == kKindGroup) {
                if (members) return Fail(at + ": a group inside a group");
                if (!CheckGroup(e, at)) return false;
            }
        }
        *count = n;
        *last = prev;
        return true;
    }

    bool CheckGroup(ElementRef group, const std::string& where) {
        unsigned n = 0;
        ElementRef last = kNull;
        if (!CheckChain(ChildAnchor(group), where + " member", true, &n, &last)) return false;
        if (n != ChildCount(group))
            return Fail(where + ": childCount " + std::to_string(ChildCount(group)) + " but " + std::to_string(n) +
                        " members");
        return true;
    }

    bool CheckLayer(int number) {
        const Layer& layer = LayerRecord(number);
        std::string where = "layer " + std::to_string(number);
        if (layer.anchor == kNull) return Fail(where + ": no anchor");
        if (Byte(layer.anchor, kKindByte) != kAnchorMarker) return Fail(where + ": anchor marker is not 255");
        if (Prev(layer.anchor) != kNull) return Fail(where + ": anchor prev is not null");
        unsigned n = 0;
        ElementRef last = kNull;
        if (!CheckChain(layer.anchor, where, false, &n, &last)) return false;
        if (layer.last != last)
            return Fail(where + (n == 0 ? ": empty but last is not its anchor" : ": last is not the chain's end"));
        return true;
    }
};

}  // namespace

// ---- start-up and a new drawing -----------------------------------------------------

void StartDrawingEngine() {
    FillAngleTables();
    for (int n = 1; n <= kLayerCount; ++n) {
        Layer& layer = LayerRecord(n);
        layer.anchor = platform::HeapAlloc(kAnchorSize);
        assert(layer.anchor != kNull && "no heap for the layer anchors");
        EmptyLayer(layer);
    }
    Drawing.CurrentLayer = kLayerCount;
}

void StartDrawingArena() { arenaMark = platform::HeapMark(); }

void NewDrawing() {
    platform::HeapRelease(arenaMark);
    arenaMark = platform::HeapMark();
    if (NewDrawingHook) NewDrawingHook();
    Drawing.ModifiedFlag = false;
    for (int n = 1; n <= kLayerCount; ++n) EmptyLayer(LayerRecord(n));
    Drawing.CurrentLayer = kLayerCount;
}

void ReleaseDrawingArena() { platform::HeapRelease(arenaMark); }

// ---- elements -----------------------------------------------------------------------

unsigned ElementSize(ElementRef e) {
    // Computed without the 16-bit wrap: an image of a large PCX file must
    // never be freed or copied with a short length.
    switch (Kind(e)) {
    case kKindArc: return kSizeArc;
    case kKindBezier: return kSizeBezier;
    case kKindLine: return kSizeLine;
    case kKindPie: return kSizeArc;
    case kKindText: return kSizeTextBase + Byte(e, kText);
    case kKindEllipse:
    case kKindCircle: return kSizeEllipse;
    case kKindRectangle:
    case kKindRoundedRectangle: return kSizeRectangle;
    case kKindPolygon: return kSizePolygonBase + 4u * Word(e, kPointCount);
    case kKindGroup: return kSizeGroup;
    case kKindImage: return kSizeImageBase + Word(e, kDataLength);
    default: return 0;
    }
}

bool ElementMemoryAvailable(unsigned size) {
    return platform::MemAvail() > static_cast<std::size_t>(size) + kMemoryReserve;
}

ElementRef AllocateElement(unsigned size) {
    if (!ElementMemoryAvailable(size)) return kNull;
    ElementRef e = platform::HeapAlloc(size);
    if (e != kNull) std::memset(Bytes(e), 0, size);
    return e;
}

void FreeElement(ElementRef e) {
    if (e != kNull) platform::HeapFree(e, ElementSize(e));
}

// ---- chains -------------------------------------------------------------------------

void LinkAfterLast(ElementRef e, uint8_t kind) {
    Layer& layer = CurrentLayerRecord();
    ElementRef last = layer.last;  // an element, or the anchor of an empty layer
    SetLink(e, kNext, kNull);
    SetLink(e, kPrev, last);
    SetLink(last, kNext, e);  // through the anchor this is also the first-element pointer
    layer.last = e;
    SetByte(e, kKindByte, Display.MarkNewElements ? static_cast<uint8_t>(kind | kSelectedBit) : kind);
    Drawing.ModifiedFlag = true;
}

void UnlinkElement(ElementRef e) {
    Layer& layer = CurrentLayerRecord();
    ElementRef prev = Prev(e);
    ElementRef next = Next(e);
    if (layer.last == e) layer.last = prev;
    SetLink(prev, kNext, next);
    if (next != kNull) SetLink(next, kPrev, prev);
    // mended: the emptied layer's last returns to its anchor, but ModifiedFlag
    // stays as it was; clearing it here let deleting the last element lose the
    // unsaved-changes question and the autosave.
    if (FirstElement(Drawing.CurrentLayer) == kNull) layer.last = layer.anchor;
}

void InsertAfterAnchor(ElementRef anchor, ElementRef e) {
    ElementRef first = Next(anchor);
    SetLink(e, kNext, first);
    if (first != kNull) SetLink(first, kPrev, e);
    SetLink(e, kPrev, anchor);
    SetLink(anchor, kNext, e);
}

ElementRef LastMember(ElementRef group) {
    ElementRef last = ChildAnchor(group);
    for (ElementRef e = FirstMember(group); e != kNull; e = Next(e)) last = e;
    return last;
}

// ---- checking -----------------------------------------------------------------------

bool CheckDrawing(std::string* why) {
    Checker checker;
    bool ok = Drawing.CurrentLayer >= 1 && Drawing.CurrentLayer <= kLayerCount;
    if (!ok) checker.Fail("CurrentLayer " + std::to_string(Drawing.CurrentLayer) + " is not 1..16");
    for (int n = 1; ok && n <= kLayerCount; ++n) ok = checker.CheckLayer(n);
    if (!ok && why) *why = checker.problem;
    return ok;
}

}  // namespace document
