// The DOS heap stand-in: one fixed budget with Turbo-Pascal-style mark/release and single frees.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

// The heap is one block of memory of the budget's size (--heap KB, default
// 4096). Allocations are addressed by 32-bit offsets into it; offset 0 is
// never handed out, so 0 serves as the null pointer of element chains.
// Blocks are taken in units of 8 bytes (a size is rounded up to a multiple
// of 8, and 0 counts as 8): MemAvail drops by exactly that rounded size on
// an allocation and rises by it on the free. Holes below the top are found
// first fit; neighbouring holes merge; a hole reaching the top lowers it.
// Allocating and freeing take O(log n) for n holes; MemAvail and MaxAvail
// answer at once. A fresh budget reads as zeros (mapped untouched, so a
// large --heap costs nothing until used); memory given back and taken
// again is not cleared.
namespace platform {

using HeapOffset = uint32_t;
constexpr HeapOffset kNullOffset = 0;

// Called once at start (before anything allocates) with the budget in bytes
// (rounded down to a multiple of 8): MemAvail then answers the budget.
void HeapInit(std::size_t budgetBytes);
// Total free bytes (the free list plus the space above the top), like MemAvail.
std::size_t MemAvail();
// Largest free block, like MaxAvail.
std::size_t MaxAvail();
// Allocates size bytes; kNullOffset when no block is large enough.
HeapOffset HeapAlloc(std::size_t size);
// Frees a block of the size it was allocated with (the caller knows it).
void HeapFree(HeapOffset block, std::size_t size);
// Mark: the current top of the heap. Release: frees everything allocated
// above the mark, free-list holes included.
HeapOffset HeapMark();
void HeapRelease(HeapOffset mark);
// The bytes of the heap: valid from HeapAt(offset) for the block's size.
// Inline: every field access of an element goes through it.
namespace heap_detail {
extern uint8_t* base;   // the heap's first byte (null before HeapInit)
extern uint32_t limit;  // one past its last offset
}  // namespace heap_detail
inline uint8_t* HeapAt(HeapOffset offset) {
    assert(heap_detail::base && offset < heap_detail::limit);
    return heap_detail::base + offset;
}
// Testing aid: the n-th allocation from now fails, once (1 = the next; 0 = off).
void HeapFailAfter(unsigned n);

}  // namespace platform
