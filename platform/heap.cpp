// The DOS heap stand-in: one fixed block, a top pointer, holes in an ordered tree, mark and release.
#include "platform/heap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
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

// ---- the holes: a treap ordered by offset, each node knowing its subtree's largest hole ----

// First fit, neighbours, the last hole and a cut at a mark are each one walk
// from the root: O(log n) expected for n holes, where a list scan made
// freeing a large drawing's elements quadratic.
using NodeIndex = uint32_t;
constexpr NodeIndex kNil = 0;

struct Node {
    uint32_t offset = 0;    // start of the hole
    uint32_t size = 0;      // bytes, a multiple of kGranule
    uint32_t largest = 0;   // the largest size in this subtree
    uint32_t priority = 0;  // heap order of the treap (random)
    NodeIndex left = kNil, right = kNil;
};

struct Holes {
    std::vector<Node> nodes{Node{}};  // nodes[0] is the nil node (largest 0)
    std::vector<NodeIndex> unused;    // freed slots of nodes
    NodeIndex root = kNil;
    std::size_t total = 0;        // bytes in all holes
    uint32_t seed = 2463534242u;  // xorshift state for priorities
};

struct Heap {
    uint8_t* memory = nullptr;    // the block itself (zero pages from the system, touched only when used)
    std::size_t mapped = 0;       // bytes mapped at memory
    uint32_t limit = 0;           // end of the heap (offset one past the last byte)
    uint32_t top = kFirstOffset;  // everything from here to limit is free
    Holes holes;                  // free blocks below top, never adjacent
    unsigned failCountdown = 0;   // fault injection: 1 = the next allocation fails
};

Heap heap;

Node& At(NodeIndex n) { return heap.holes.nodes[n]; }

void Update(NodeIndex n) {
    Node& node = At(n);
    node.largest = std::max({node.size, At(node.left).largest, At(node.right).largest});
}

NodeIndex NewNode(uint32_t offset, uint32_t size) {
    Holes& h = heap.holes;
    h.seed ^= h.seed << 13;
    h.seed ^= h.seed >> 17;
    h.seed ^= h.seed << 5;
    Node node{offset, size, size, h.seed, kNil, kNil};
    if (!h.unused.empty()) {
        NodeIndex n = h.unused.back();
        h.unused.pop_back();
        At(n) = node;
        return n;
    }
    h.nodes.push_back(node);
    return static_cast<NodeIndex>(h.nodes.size() - 1);
}

// Splits t into the holes below offset (left) and the rest (right).
void Split(NodeIndex t, uint32_t offset, NodeIndex& left, NodeIndex& right) {
    if (t == kNil) {
        left = right = kNil;
        return;
    }
    if (At(t).offset < offset) {
        Split(At(t).right, offset, At(t).right, right);
        left = t;
    } else {
        Split(At(t).left, offset, left, At(t).left);
        right = t;
    }
    Update(t);
}

// Joins two treaps whose holes all lie in order (every hole of a before b's).
NodeIndex Merge(NodeIndex a, NodeIndex b) {
    if (a == kNil) return b;
    if (b == kNil) return a;
    if (At(a).priority > At(b).priority) {
        At(a).right = Merge(At(a).right, b);
        Update(a);
        return a;
    }
    At(b).left = Merge(a, At(b).left);
    Update(b);
    return b;
}

void InsertHole(uint32_t offset, uint32_t size) {
    Holes& h = heap.holes;
    NodeIndex left, right;
    Split(h.root, offset, left, right);
    h.root = Merge(Merge(left, NewNode(offset, size)), right);
    h.total += size;
}

// Takes the hole that starts at offset out of the tree.
void EraseHole(uint32_t offset) {
    Holes& h = heap.holes;
    NodeIndex left, middle, right;
    Split(h.root, offset, left, right);
    Split(right, offset + 1, middle, right);
    if (middle != kNil) {
        h.total -= At(middle).size;
        h.unused.push_back(middle);
    }
    h.root = Merge(left, right);
}

// The hole of lowest offset with at least size bytes; kNil when none.
NodeIndex FirstFit(uint32_t size) {
    NodeIndex t = heap.holes.root;
    if (At(t).largest < size) return kNil;
    for (;;) {
        const Node& node = At(t);
        if (At(node.left).largest >= size)
            t = node.left;
        else if (node.size >= size)
            return t;
        else
            t = node.right;
    }
}

// The last hole starting below offset, and the first one starting at or after it (kNil when none).
NodeIndex Before(uint32_t offset) {
    NodeIndex found = kNil;
    for (NodeIndex t = heap.holes.root; t != kNil;) {
        if (At(t).offset < offset) {
            found = t;
            t = At(t).right;
        } else {
            t = At(t).left;
        }
    }
    return found;
}

NodeIndex AtOrAfter(uint32_t offset) {
    NodeIndex found = kNil;
    for (NodeIndex t = heap.holes.root; t != kNil;) {
        if (At(t).offset >= offset) {
            found = t;
            t = At(t).left;
        } else {
            t = At(t).right;
        }
    }
    return found;
}

NodeIndex LastHole() {
    NodeIndex t = heap.holes.root;
    if (t == kNil) return kNil;
    while (At(t).right != kNil) t = At(t).right;
    return t;
}

// Drops a whole subtree (holes above a released mark).
void DropTree(NodeIndex t) {
    std::vector<NodeIndex> pending;
    if (t != kNil) pending.push_back(t);
    while (!pending.empty()) {
        NodeIndex n = pending.back();
        pending.pop_back();
        heap.holes.total -= At(n).size;
        heap.holes.unused.push_back(n);
        if (At(n).left != kNil) pending.push_back(At(n).left);
        if (At(n).right != kNil) pending.push_back(At(n).right);
    }
}

void ClearHoles() { heap.holes = Holes{}; }

// ---- the rest -------------------------------------------------------------------------------

uint32_t Rounded(std::size_t size) {
    if (size == 0) size = 1;  // every block is distinct, also an empty one
    return static_cast<uint32_t>((size + kGranule - 1) / kGranule * kGranule);
}

bool InjectedFailure() {
    if (heap.failCountdown == 0) return false;
    return --heap.failCountdown == 0;
}

HeapOffset TakeFromHoles(uint32_t size) {
    NodeIndex n = FirstFit(size);
    if (n == kNil) return kNullOffset;
    const uint32_t offset = At(n).offset, rest = At(n).size - size;
    EraseHole(offset);
    if (rest != 0) InsertHole(offset + size, rest);
    return offset;
}

// A hole that reaches the top is no hole: the top comes down to it.
void LowerTopOverLastHole() {
    NodeIndex last = LastHole();
    if (last != kNil && At(last).offset + At(last).size == heap.top) {
        heap.top = At(last).offset;
        EraseHole(At(last).offset);
    }
}

bool OverlapsHole(uint32_t offset, uint32_t size) {
    NodeIndex before = Before(offset + size);
    return before != kNil && At(before).offset + At(before).size > offset;
}

void Unmap() {
    if (heap.memory != nullptr) ::munmap(heap.memory, heap.mapped);
    heap.memory = nullptr;
    heap.mapped = 0;
}

}  // namespace

// The budget is mapped as untouched zero pages: a large --heap costs
// nothing until the program uses it, and the counts above stay exact.
void HeapInit(std::size_t budgetBytes) {
    std::size_t budget = std::min(budgetBytes, kMaxBudget) / kGranule * kGranule;
    Unmap();
    heap.limit = static_cast<uint32_t>(kFirstOffset + budget);
    void* memory = ::mmap(nullptr, heap.limit, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
                          0);
    assert(memory != MAP_FAILED && "the heap budget cannot be mapped");
    if (memory == MAP_FAILED) {
        heap.limit = kFirstOffset;  // an empty heap: every allocation fails
        memory = nullptr;
    } else {
        heap.mapped = heap.limit;
    }
    heap.memory = static_cast<uint8_t*>(memory);
    heap_detail::base = heap.memory;
    heap_detail::limit = heap.memory != nullptr ? heap.limit : 0;
    heap.top = kFirstOffset;
    ClearHoles();
    heap.failCountdown = 0;
}

std::size_t MemAvail() {
    std::size_t above = heap.limit > heap.top ? heap.limit - heap.top : 0;
    return above + heap.holes.total;
}

std::size_t MaxAvail() {
    std::size_t largest = heap.limit > heap.top ? heap.limit - heap.top : 0;
    return std::max<std::size_t>(largest, At(heap.holes.root).largest);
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
    bool valid = block % kGranule == 0 && block >= kFirstOffset && block <= heap.top && rounded <= heap.top - block &&
                 !OverlapsHole(block, rounded);
    assert(valid && "HeapFree of a block that is not allocated");
    if (!valid) return;
    uint32_t start = block, end = block + rounded;
    if (NodeIndex before = Before(block); before != kNil && At(before).offset + At(before).size == block) {
        start = At(before).offset;
        EraseHole(start);
    }
    if (NodeIndex after = AtOrAfter(end); after != kNil && At(after).offset == end) {
        end += At(after).size;
        EraseHole(At(after).offset);
    }
    InsertHole(start, end - start);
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
    NodeIndex below, above;
    Split(heap.holes.root, mark, below, above);
    heap.holes.root = below;
    DropTree(above);
    if (NodeIndex last = LastHole(); last != kNil && At(last).offset + At(last).size > mark) {
        const uint32_t offset = At(last).offset;
        EraseHole(offset);
        InsertHole(offset, mark - offset);
    }
    LowerTopOverLastHole();
}

void HeapFailAfter(unsigned n) { heap.failCountdown = n; }

}  // namespace platform
