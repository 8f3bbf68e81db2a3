// The DOS heap stand-in: one fixed budget with Turbo-Pascal-style mark/release and single frees.
#pragma once

#include <cstddef>
#include <cstdint>

// The heap is one block of memory of the budget's size (--heap KB, default
// 4096). Allocations are addressed by 32-bit offsets into it; offset 0 is
// never handed out, so 0 serves as the null pointer of element chains.
// Memory from here is not cleared.
namespace platform {

using HeapOffset = uint32_t;
constexpr HeapOffset kNullOffset = 0;

// Called once at start (before anything allocates) with the budget in bytes.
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
uint8_t* HeapAt(HeapOffset offset);
// Testing aid: makes the next n-th allocation fail (0 = off).
void HeapFailAfter(unsigned n);

}  // namespace platform
