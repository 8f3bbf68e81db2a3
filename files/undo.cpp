// Undo and redo: the drawing's states as file images, each step the difference to its neighbour.
#include "files/undo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <vector>

#include "document/drawing.h"
#include "files/drawing_file.h"
#include "files/file_image.h"
#include "platform/dos.h"

namespace files {
namespace {

using namespace document;

using Bytes = std::vector<uint8_t>;

// The flags of an element that are not in its file record.
constexpr uint8_t kStateBits = kSelectedBit | kPointsShownBit;

// ---- states and the differences between them ------------------------------------------

// What the history knows of the drawing at one moment.
struct DrawingState {
    Bytes image;                   // the file image, as a save would write it
    std::vector<uint32_t> marked;  // elements with state bits: index in record order * 4 + bits / 64
    uint16_t visible = 0xFFFF;     // bit n - 1: layer n is visible (empty layers have no marker)
    uint8_t currentLayer = kLayerCount;
    bool selectionFlag = false;
};

// The bytes that turn one sequence into another: the other's first start
// bytes are given whole (head), then prefix bytes are common, then the
// middle differs, then suffix bytes are common at the end.
struct Delta {
    uint32_t prefix = 0, suffix = 0;
    Bytes middle;
};

// One step of the history: how to turn the state on one side of it into
// the state on the other. The selection is kept whole: it changes between
// steps, so a difference to it would not stay true.
struct Step {
    std::array<uint8_t, kHeaderBytes> header{};  // the header whole: its extents change with nearly anything
    Delta image;                                 // the rest of the image after the header
    std::vector<uint32_t> marked;
    uint16_t visible = 0xFFFF;
    uint8_t currentLayer = kLayerCount;
    bool selectionFlag = false;
    std::size_t Size() const { return sizeof(Step) + image.middle.size() + marked.size() * sizeof(uint32_t); }
};

Delta MakeDelta(const Bytes& from, const Bytes& to, std::size_t start) {
    Delta d;
    const std::size_t n = std::min(from.size(), to.size());
    std::size_t p = start;
    while (p < n && from[p] == to[p]) ++p;
    std::size_t s = 0;
    while (s < n - p && from[from.size() - 1 - s] == to[to.size() - 1 - s]) ++s;
    d.prefix = static_cast<uint32_t>(p - start);
    d.suffix = static_cast<uint32_t>(s);
    d.middle.assign(to.begin() + static_cast<std::ptrdiff_t>(p), to.end() - static_cast<std::ptrdiff_t>(s));
    return d;
}

// head: the first bytes of the result (start of them).
Bytes ApplyDelta(const Bytes& from, const Delta& d, const uint8_t* head, std::size_t start) {
    Bytes to;
    to.reserve(start + d.prefix + d.middle.size() + d.suffix);
    to.insert(to.end(), head, head + start);
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(start),
              from.begin() + static_cast<std::ptrdiff_t>(start + d.prefix));
    to.insert(to.end(), d.middle.begin(), d.middle.end());
    to.insert(to.end(), from.end() - static_cast<std::ptrdiff_t>(d.suffix), from.end());
    return to;
}

// The step that turns from into to.
Step MakeStep(const DrawingState& from, const DrawingState& to) {
    Step s;
    std::copy_n(to.image.begin(), kHeaderBytes, s.header.begin());
    s.image = MakeDelta(from.image, to.image, kHeaderBytes);
    s.marked = to.marked;
    s.visible = to.visible;
    s.currentLayer = to.currentLayer;
    s.selectionFlag = to.selectionFlag;
    return s;
}

DrawingState ApplyStep(const DrawingState& from, const Step& s) {
    DrawingState to;
    to.image = ApplyDelta(from.image, s.image, s.header.data(), kHeaderBytes);
    to.marked = s.marked;
    to.visible = s.visible;
    to.currentLayer = s.currentLayer;
    to.selectionFlag = s.selectionFlag;
    return to;
}

// ---- the drawing's side ---------------------------------------------------------------

// Visits every element in the order of the file's records: layers 1..16,
// each chain from the bottom, a group followed by its members.
template <typename F>
void ForEachRecordedElement(F f) {
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        ForEachElement(layer, [&](ElementRef e) {
            f(e);
            if (Kind(e) == kKindGroup) ForEachMember(e, f);
        });
    }
}

void ReadSelection(DrawingState& state) {
    state.marked.clear();
    uint32_t index = 0;
    ForEachRecordedElement([&](ElementRef e) {
        if (const uint8_t bits = Byte(e, kKindByte) & kStateBits; bits != 0)
            state.marked.push_back(index * 4 + bits / 64u);
        ++index;
    });
    state.visible = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer)
        if (LayerRecord(layer).visible) state.visible |= static_cast<uint16_t>(1u << (layer - 1));
    state.currentLayer = Drawing.CurrentLayer;
    state.selectionFlag = Drawing.SelectionFlag;
}

void ApplySelection(const DrawingState& state) {
    uint32_t index = 0;
    std::size_t next = 0;
    ForEachRecordedElement([&](ElementRef e) {
        uint8_t bits = 0;
        if (next < state.marked.size() && state.marked[next] / 4 == index)
            bits = static_cast<uint8_t>(state.marked[next++] % 4 * 64);
        ++index;
        SetByte(e, kKindByte, static_cast<uint8_t>((Byte(e, kKindByte) & ~kStateBits) | bits));
    });
    for (int layer = 1; layer <= kLayerCount; ++layer)
        LayerRecord(layer).visible = (state.visible >> (layer - 1) & 1u) != 0;
    Drawing.CurrentLayer = state.currentLayer;
    Drawing.SelectionFlag = state.selectionFlag;
}

// ---- the history ----------------------------------------------------------------------

struct History {
    DrawingState current;       // the drawing as the history last saw it
    bool started = false;       // current holds a state
    bool replaced = false;      // the drawing was replaced since: start afresh
    bool rebuilding = false;    // undo or redo is rebuilding the drawing
    std::deque<Step> undo;      // newest last: turns current into the state before it
    std::vector<Step> redo;     // newest undone last: turns current into the state after it
    std::size_t stepBytes = 0;  // what the steps of both lists take
    ByteWriter scratch;         // the image of the drawing now, kept for the run
};

History history;

void ForgetSteps() {
    history.undo.clear();
    history.redo.clear();
    history.stepBytes = 0;
}

void DropRedo() {
    for (const Step& s : history.redo) history.stepBytes -= s.Size();
    history.redo.clear();
}

// Undo past what memory allows drops the oldest steps, never the drawing.
void TrimOldest() {
    while (!history.undo.empty() && (history.undo.size() > kUndoMaxSteps || history.stepBytes > kUndoMaxBytes)) {
        history.stepBytes -= history.undo.front().Size();
        history.undo.pop_front();
    }
}

// The drawing's image into the scratch writer; false when an element cannot be stored.
bool ImageNow() {
    history.scratch.length = 0;
    return BuildDrawingImage(history.scratch) == platform::kDosOk;
}

bool ScratchEquals(const Bytes& image) {
    const ByteWriter& w = history.scratch;
    return w.length == image.size() && std::memcmp(w.buffer.data(), image.data(), w.length) == 0;
}

Bytes ScratchBytes() {
    const ByteWriter& w = history.scratch;
    return Bytes(w.buffer.begin(), w.buffer.begin() + static_cast<std::ptrdiff_t>(w.length));
}

// The drawing as state describes it, in place of the one there now.
bool Rebuild(const DrawingState& state) {
    history.rebuilding = true;
    NewDrawing();
    const int error = ReadDrawingImage(state.image.data(), state.image.size());
    history.rebuilding = false;
    ApplySelection(state);
    Drawing.ModifiedFlag = true;
    return error == platform::kDosOk;
}

// Moves one step from the list from to the list to, rebuilding the drawing.
template <typename From, typename To>
bool Travel(From& from, To& to) {
    if (!history.started || from.empty()) return false;
    RecordUndoStep();
    if (from.empty()) return false;
    try {
        DrawingState next = ApplyStep(history.current, from.back());
        Step back = MakeStep(next, history.current);
        if (!Rebuild(next)) {
            // the heap refused what it held a moment ago: the drawing as it was
            Rebuild(history.current);
            RedrawDrawing();
            return false;
        }
        history.stepBytes += back.Size();
        history.stepBytes -= from.back().Size();
        from.pop_back();
        to.push_back(std::move(back));
        history.current = std::move(next);
    } catch (const std::bad_alloc&) {
        ForgetSteps();
        return false;
    }
    RedrawDrawing();
    return true;
}

}  // namespace

void ResetUndoHistory() {
    ForgetSteps();
    history.replaced = false;
    history.started = false;
    try {
        if (!ImageNow()) return;
        history.current.image = ScratchBytes();
        ReadSelection(history.current);
        history.started = true;
    } catch (const std::bad_alloc&) {
        history.current = DrawingState{};
    }
}

void MarkDrawingReplaced() {
    if (!history.rebuilding) history.replaced = true;
}

bool RecordUndoStep() {
    if (history.replaced || !history.started) {
        ResetUndoHistory();
        return false;
    }
    try {
        if (!ImageNow()) return false;  // kept as it was: a step could not give this drawing back
        if (ScratchEquals(history.current.image)) {
            ReadSelection(history.current);
            return false;
        }
        DrawingState now;
        now.image = ScratchBytes();
        ReadSelection(now);
        Step back = MakeStep(now, history.current);
        DropRedo();
        history.stepBytes += back.Size();
        history.undo.push_back(std::move(back));
        history.current = std::move(now);
        TrimOldest();
    } catch (const std::bad_alloc&) {
        ResetUndoHistory();
        return false;
    }
    return true;
}

bool Undo() { return Travel(history.undo, history.redo); }

bool Redo() { return Travel(history.redo, history.undo); }

std::size_t UndoStepCount() { return history.undo.size(); }

std::size_t RedoStepCount() { return history.redo.size(); }

std::size_t UndoMemoryBytes() {
    return history.stepBytes + history.current.image.capacity() + history.current.marked.capacity() * sizeof(uint32_t) +
           history.scratch.buffer.capacity();
}

}  // namespace files
