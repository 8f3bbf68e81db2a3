// The drawing in memory: layers, chains, the element size and memory rules, a new drawing, angle tables.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/element.h"
#include "platform/real6.h"

// Elements are byte records in the heap (element.h). A chain starts at a
// ChainAnchor, 9 bytes shaped like an element header:
//
//   0       1..4                  5..8
//   marker  next = first element  prev = null
//
// so that a predecessor that is an anchor and one that is an element are
// linked alike. The 16 layer anchors are heap blocks of their own taken at
// start-up, below the DrawingArena mark; a group's member chain starts at
// the anchor inside the group record (bytes 19..27, element.h kChildAnchor).
//
// Start-up order: platform::HeapInit, StartDrawingEngine (anchors, angle
// tables), ..., StartDrawingArena (the mark), NewDrawing. A tool, a
// benchmark or a test does all of it in one call (document/engine.h).
namespace document {

constexpr int kLayerCount = 16;
constexpr uint8_t kAnchorMarker = 255;
constexpr unsigned kAnchorSize = 9;
// A new element needs this much free heap beyond its own size (and one byte more).
constexpr unsigned kMemoryReserve = 16000;

// One layer of the LayerTable.
struct Layer {
    ElementRef anchor = kNull;  // its ChainAnchor; the anchor's next is the first element (null: empty)
    ElementRef last = kNull;    // the last element, or anchor itself when the layer is empty
    bool visible = true;        // false: its elements are not drawn
};

// The drawing being edited: its layers, the current one, and the two flags
// commands look at. (Its page size is in View, its patterns in PatternTable,
// its file name in DrawingFile.)
struct DrawingRecord {
    // Layers 1..16 at their own numbers; entry 0 is not used.
    std::array<Layer, kLayerCount + 1> LayerTable{};
    // 1..16: the layer new elements go to and that selection and arrangement work on.
    uint8_t CurrentLayer = kLayerCount;
    // The drawing changed since it was created, loaded or saved.
    bool ModifiedFlag = false;
    // Some element of the current layer is marked selected.
    bool SelectionFlag = false;
};
extern DrawingRecord Drawing;

// Sine and cosine of k * 20 degrees at index k (0..19), as the drawing
// engine computed them at start-up.
struct AngleTablesRecord {
    std::array<platform::Real6, 20> sine{};
    std::array<platform::Real6, 20> cosine{};
};
extern AngleTablesRecord AngleTables;

// Called by NewDrawing after the arena is released (the shell resets the
// tool cursor, clears AutosaveInProgress and starts a fresh undo history
// there); may stay null. A hook, because what a new drawing resets beyond
// the model lives in the shell and in files/.
extern void (*NewDrawingHook)();

// ---- start-up and a new drawing -----------------------------------------------------

// The drawing engine's start (right after the toolkit's): fills AngleTables and takes the 16
// layer anchors from the heap. platform::HeapInit must have run.
void StartDrawingEngine();
// At start-up, after the preferences: marks the heap; everything allocated later is the DrawingArena.
void StartDrawingArena();
// Empties the drawing: arena released and marked again, NewDrawingHook,
// ModifiedFlag cleared, every layer empty and visible, CurrentLayer 16.
// The view (page, zoom, units) is left alone.
void NewDrawing();
// End of the program: the arena back to its start-up mark.
void ReleaseDrawingArena();

// ---- elements -----------------------------------------------------------------------

// Byte length of e by its kind (text, polygon and image by their length
// fields); 0 for a kind that does not exist.
unsigned ElementSize(ElementRef e);
// The count bytes of e from offset off, for readers that walk a field of
// e's own length (an image's data): debug builds check that they lie inside
// e's record, so a length read wrongly cannot send a reader past it.
inline const uint8_t* ElementBytes(ElementRef e, unsigned off, [[maybe_unused]] std::size_t count) {
    assert(off + count <= ElementSize(e));
    return Bytes(e) + off;
}
// The memory rule: true when the free heap exceeds size + kMemoryReserve.
bool ElementMemoryAvailable(unsigned size);
// A zero-filled record of size bytes from the arena, or kNull when the
// memory rule refuses or the heap has no block that large. Not linked.
ElementRef AllocateElement(unsigned size);
// Returns e's ElementSize bytes to the heap (e must be unlinked).
void FreeElement(ElementRef e);

// ---- chains -------------------------------------------------------------------------

// The model side of AppendElement: links e after the current layer's last
// (element or anchor), makes it last, kindByte = kind (+ 128 when
// MarkNewElements), sets ModifiedFlag.
void LinkAfterLast(ElementRef e, uint8_t kind);
// Takes e out of its chain (a layer chain or a group's member chain); the
// current layer's last follows when e was it, and an emptied current
// layer's last returns to its anchor. e's own links are left as they were.
void UnlinkElement(ElementRef e);
// Links e directly after anchor (a ChainAnchor or an element) of e's new chain.
// Does not touch any layer's last: the caller keeps it right.
void InsertAfterAnchor(ElementRef anchor, ElementRef e);

// ---- traversal ----------------------------------------------------------------------

inline Layer& LayerRecord(int layer) { return Drawing.LayerTable[static_cast<std::size_t>(layer)]; }
inline Layer& CurrentLayerRecord() { return LayerRecord(Drawing.CurrentLayer); }
// First element of a layer (null when empty) and its last (the anchor when empty).
inline ElementRef FirstElement(int layer) { return Next(LayerRecord(layer).anchor); }
inline ElementRef LastElement(int layer) { return LayerRecord(layer).last; }
inline bool LayerEmpty(int layer) { return FirstElement(layer) == kNull; }

// Visits the elements of a layer in chain order (bottom to top). The next
// element is read before f runs, so f may unlink (not free others of) its element.
template <typename F>
void ForEachElement(int layer, F f) {
    for (ElementRef e = FirstElement(layer); e != kNull;) {
        ElementRef next = Next(e);
        f(e);
        e = next;
    }
}

// Group members: the chain starts at the anchor inside the group record.
inline ElementRef ChildAnchor(ElementRef group) { return group + kChildAnchor; }
inline ElementRef FirstMember(ElementRef group) { return Link(group, kChildAnchor + kNext); }
inline uint16_t ChildCount(ElementRef group) { return Word(group, kChildCount); }
inline void SetChildCount(ElementRef group, uint16_t n) { SetWord(group, kChildCount, n); }
// The last member, or the group's childAnchor when it has none.
ElementRef LastMember(ElementRef group);

// Visits childCount members in chain order (fewer if the chain ends early).
template <typename F>
void ForEachMember(ElementRef group, F f) {
    ElementRef e = FirstMember(group);
    for (unsigned i = 0, n = ChildCount(group); i < n && e != kNull; ++i) {
        ElementRef next = Next(e);
        f(e);
        e = next;
    }
}

// ---- checking -----------------------------------------------------------------------

// Debug check of the whole drawing: anchors, chains and prev links, each
// layer's last, known kinds, sizes, boxes, groups (true childCount, no
// nested groups). False with a description in *why (when why is not null).
bool CheckDrawing(std::string* why);

}  // namespace document
