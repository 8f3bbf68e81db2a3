// The DOS heap stand-in: one fixed block, a top pointer, a free list of holes, mark and release.
#include "platform/heap.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

namespace platform {

namespace heap_detail {
uint8_t* base = nullptr;
uint32_t limit = 0;
}  // namespace heap_detail
namespace {

// Blocks are handed out in units of 8 bytes, as the classic heap did; the
// first unit is never used, so offset 0 stays the null pointer.
constexpr uint32_t kGranule = 8;
constexpr uint32_t kFirstOffset = kGranule;
constexpr std::size_t kMaxBudget = 0xFFFFFFFFu - 2 * kGranule;

struct FreeBlock {
    uint32_t offset;  // start of the hole
    uint32_t size;    // bytes, a multiple of kGranule
};

struct Heap {
    std::unique_ptr<uint8_t[]> memory;  // the block itself; never moves after HeapInit
    uint32_t limit = 0;                 // end of the heap (offset one past the last byte)
    uint32_t top = kFirstOffset;        // everything from here to limit is free
    std::vector<FreeBlock> holes;       // free blocks below top, by offset, never adjacent
    unsigned failCountdown = 0;         // fault injection: 1 = the next allocation fails
};

Heap heap;

uint32_t Rounded(std::size_t size) {
    if (size == 0) size = 1;  // every block is distinct, also an empty one
    return static_cast<uint32_t>((size + kGranule - 1) / kGranule * kGranule);
}

bool InjectedFailure() {
    if (heap.failCountdown == 0) return false;
    return --heap.failCountdown == 0;
}

HeapOffset TakeFromHoles(uint32_t size) {
    for (auto it = heap.holes.begin(); it != heap.holes.end(); ++it) {
        if (it->size < size) continue;
        HeapOffset block = it->offset;
        it->offset += size;
        it->size -= size;
        if (it->size == 0) heap.holes.erase(it);
        return block;
    }
    return kNullOffset;
}

// A hole that reaches the top is no hole: the top comes down to it.
void LowerTopOverLastHole() {
    if (!heap.holes.empty() && heap.holes.back().offset + heap.holes.back().size == heap.top) {
        heap.top = heap.holes.back().offset;
        heap.holes.pop_back();
    }
}

bool OverlapsHole(uint32_t offset, uint32_t size) {
    for (const FreeBlock& h : heap.holes)
        if (offset < h.offset + h.size && h.offset < offset + size) return true;
    return false;
}

}  // namespace

void HeapInit(std::size_t budgetBytes) {
    std::size_t budget = std::min(budgetBytes, kMaxBudget) / kGranule * kGranule;
    heap.limit = static_cast<uint32_t>(kFirstOffset + budget);
    heap.memory = std::make_unique<uint8_t[]>(heap.limit);
    heap_detail::base = heap.memory.get();
    heap_detail::limit = heap.limit;
    heap.top = kFirstOffset;
    heap.holes.clear();
    heap.failCountdown = 0;
}

std::size_t MemAvail() {
    std::size_t total = heap.limit > heap.top ? heap.limit - heap.top : 0;
    for (const FreeBlock& h : heap.holes) total += h.size;
    return total;
}

std::size_t MaxAvail() {
    std::size_t largest = heap.limit > heap.top ? heap.limit - heap.top : 0;
    for (const FreeBlock& h : heap.holes) largest = std::max<std::size_t>(largest, h.size);
    return largest;
}

HeapOffset HeapAlloc(std::size_t size) {
    if (InjectedFailure() || size > heap.limit) return kNullOffset;
    uint32_t rounded = Rounded(size);
    HeapOffset block = TakeFromHoles(rounded);
    if (block != kNullOffset) return block;
    if (heap.limit - heap.top < rounded) return kNullOffset;
    block = heap.top;
    heap.top += rounded;
    return block;
}

void HeapFree(HeapOffset block, std::size_t size) {
    if (block == kNullOffset || size > heap.limit) return;
    uint32_t rounded = Rounded(size);
    bool valid = block % kGranule == 0 && block >= kFirstOffset && block <= heap.top &&
                 rounded <= heap.top - block && !OverlapsHole(block, rounded);
    assert(valid && "HeapFree of a block that is not allocated");
    if (!valid) return;
    auto at = std::lower_bound(heap.holes.begin(), heap.holes.end(), block,
                               [](const FreeBlock& h, uint32_t off) { return h.offset < off; });
    at = heap.holes.insert(at, FreeBlock{block, rounded});
    if (auto next = at + 1; next != heap.holes.end() && at->offset + at->size == next->offset) {
        at->size += next->size;
        heap.holes.erase(next);
    }
    if (at != heap.holes.begin()) {
        auto prev = at - 1;
        if (prev->offset + prev->size == at->offset) {
            prev->size += at->size;
            heap.holes.erase(at);
        }
    }
    LowerTopOverLastHole();
}

HeapOffset HeapMark() { return heap.top; }

// Everything from the mark up becomes free again: the top comes down to the
// mark, holes above it are dropped and one reaching across it is cut at it.
// A mark above the current top changes nothing (the space is free already).
void HeapRelease(HeapOffset mark) {
    if (mark < kFirstOffset) mark = kFirstOffset;
    if (mark >= heap.top) return;
    heap.top = mark;
    while (!heap.holes.empty() && heap.holes.back().offset >= mark) heap.holes.pop_back();
    if (!heap.holes.empty() && heap.holes.back().offset + heap.holes.back().size > mark)
        heap.holes.back().size = mark - heap.holes.back().offset;
    LowerTopOverLastHole();
}

void HeapFailAfter(unsigned n) { heap.failCountdown = n; }

}  // namespace platform
