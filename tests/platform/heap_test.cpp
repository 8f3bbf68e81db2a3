// The DOS heap stand-in: byte accounting, first fit, merging, mark and release, fault injection.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/heap.h"

namespace {

using platform::HeapAlloc;
using platform::HeapFree;
using platform::HeapOffset;
using platform::MaxAvail;
using platform::MemAvail;

TEST(Heap, BudgetIsWhatMemAvailAnswers) {
    platform::HeapInit(1000);
    EXPECT_EQ(MemAvail(), 1000u);
    EXPECT_EQ(MaxAvail(), 1000u);
    platform::HeapInit(1001);  // rounded down to whole units of 8
    EXPECT_EQ(MemAvail(), 1000u);
}

TEST(Heap, SizesAreTakenInUnitsOfEight) {
    struct Case {
        std::size_t size;
        std::size_t taken;
    };
    const Case cases[] = {{1, 8},   {7, 8},   {8, 8}, {9, 16},
                          {16, 16}, {17, 24}, {0, 8}, {1000, 1000}};
    for (const Case& c : cases) {
        platform::HeapInit(4096);
        HeapOffset block = HeapAlloc(c.size);
        ASSERT_NE(block, platform::kNullOffset) << c.size;
        EXPECT_EQ(4096 - MemAvail(), c.taken) << c.size;
        EXPECT_EQ(platform::HeapMark(), block + c.taken) << c.size;
        HeapFree(block, c.size);
        EXPECT_EQ(MemAvail(), 4096u) << c.size;
    }
}

TEST(Heap, BlocksStartAtEightAndFollowEachOther) {
    platform::HeapInit(256);
    HeapOffset a = HeapAlloc(10), b = HeapAlloc(3), c = HeapAlloc(8);
    EXPECT_EQ(a, 8u);
    EXPECT_EQ(b, 24u);
    EXPECT_EQ(c, 32u);
    std::memset(platform::HeapAt(a), 0xAA, 10);
    std::memset(platform::HeapAt(b), 0xBB, 3);
    std::memset(platform::HeapAt(c), 0xCC, 8);
    EXPECT_EQ(platform::HeapAt(a)[9], 0xAA);
    EXPECT_EQ(platform::HeapAt(b)[2], 0xBB);
    EXPECT_EQ(platform::HeapAt(c)[0], 0xCC);
}

TEST(Heap, MemoryNeverMovesAsTheHeapFills) {
    platform::HeapInit(1 << 16);
    HeapOffset first = HeapAlloc(16);
    uint8_t* before = platform::HeapAt(first);
    while (HeapAlloc(100) != platform::kNullOffset) {
    }
    EXPECT_EQ(platform::HeapAt(first), before);
}

TEST(Heap, HoleBelowTopIsReusedFirstFit) {
    platform::HeapInit(1024);
    HeapOffset a = HeapAlloc(32), b = HeapAlloc(32), c = HeapAlloc(32);
    (void)a;
    (void)c;
    HeapFree(b, 32);
    EXPECT_EQ(MemAvail(), 1024u - 64);
    EXPECT_EQ(platform::HeapMark(), 8u + 96);  // a hole does not lower the top
    HeapOffset big = HeapAlloc(40);            // does not fit the hole: from the top
    EXPECT_EQ(big, 8u + 96);
    HeapOffset small = HeapAlloc(16);  // fits: the start of the hole
    EXPECT_EQ(small, b);
    HeapOffset rest = HeapAlloc(16);
    EXPECT_EQ(rest, b + 16);
}

TEST(Heap, NeighbouringHolesMerge) {
    platform::HeapInit(8 * 40);
    HeapOffset a = HeapAlloc(64), b = HeapAlloc(64), c = HeapAlloc(64), d = HeapAlloc(64);
    (void)d;
    HeapAlloc(8 * 40 - 256);  // the heap is full
    ASSERT_EQ(MemAvail(), 0u);
    HeapFree(a, 64);
    HeapFree(c, 64);
    EXPECT_EQ(MaxAvail(), 64u);
    HeapFree(b, 64);  // joins both neighbours
    EXPECT_EQ(MemAvail(), 192u);
    EXPECT_EQ(MaxAvail(), 192u);
    EXPECT_EQ(HeapAlloc(192), a);
}

TEST(Heap, FreeingTheTopBlockLowersTheTopOverHoles) {
    platform::HeapInit(1024);
    HeapOffset a = HeapAlloc(24), b = HeapAlloc(24), c = HeapAlloc(24);
    HeapFree(b, 24);
    HeapFree(c, 24);  // the hole of b joins the space above the top
    EXPECT_EQ(platform::HeapMark(), b);
    EXPECT_EQ(MaxAvail(), 1024u - 24);
    HeapFree(a, 24);
    EXPECT_EQ(platform::HeapMark(), 8u);
    EXPECT_EQ(MemAvail(), 1024u);
}

TEST(Heap, ReleaseFreesEverythingAboveTheMarkKeepingHolesBelow) {
    platform::HeapInit(1024);
    HeapOffset below = HeapAlloc(16);
    HeapOffset keep = HeapAlloc(16);
    (void)keep;
    HeapFree(below, 16);  // a hole below the mark
    HeapOffset mark = platform::HeapMark();
    std::size_t atMark = MemAvail();
    HeapOffset x = HeapAlloc(48), y = HeapAlloc(48);
    (void)y;
    HeapFree(x, 48);  // a hole above the mark
    HeapAlloc(100);
    platform::HeapRelease(mark);
    EXPECT_EQ(MemAvail(), atMark);
    EXPECT_EQ(platform::HeapMark(), mark);
    EXPECT_EQ(HeapAlloc(16), below);  // the hole below the mark survived
    EXPECT_EQ(HeapAlloc(16), mark);
}

TEST(Heap, ReleaseCutsAHoleReachingAcrossTheMark) {
    platform::HeapInit(1024);
    HeapOffset a = HeapAlloc(16), b = HeapAlloc(16);
    HeapOffset mark = platform::HeapMark();
    HeapOffset c = HeapAlloc(16);
    HeapAlloc(16);
    HeapFree(b, 16);
    HeapFree(c, 16);  // one hole from b across the mark
    platform::HeapRelease(mark);
    // b was freed before the release, so the top comes down to it.
    EXPECT_EQ(platform::HeapMark(), b);
    EXPECT_EQ(MemAvail(), 1024u - 16);
    EXPECT_EQ(MaxAvail(), 1024u - 16);
    (void)a;
}

TEST(Heap, ReleaseToAMarkAboveTheTopChangesNothing) {
    platform::HeapInit(1024);
    HeapOffset a = HeapAlloc(16);
    HeapOffset mark = platform::HeapMark();
    HeapFree(a, 16);
    platform::HeapRelease(mark);
    EXPECT_EQ(MemAvail(), 1024u);
    EXPECT_EQ(platform::HeapMark(), 8u);
}

TEST(Heap, RefusesWhatDoesNotFit) {
    platform::HeapInit(64);
    EXPECT_EQ(HeapAlloc(65), platform::kNullOffset);
    EXPECT_EQ(HeapAlloc(64), 8u);
    EXPECT_EQ(HeapAlloc(1), platform::kNullOffset);
    EXPECT_EQ(MaxAvail(), 0u);

    platform::HeapInit(64);
    HeapOffset a = HeapAlloc(16), b = HeapAlloc(16), c = HeapAlloc(16), d = HeapAlloc(16);
    HeapFree(a, 16);
    HeapFree(c, 16);
    (void)b;
    (void)d;
    EXPECT_EQ(MemAvail(), 32u);
    EXPECT_EQ(HeapAlloc(32), platform::kNullOffset);  // enough in all, no block large enough
    EXPECT_EQ(MemAvail(), 32u);
}

TEST(Heap, InjectedFailureHitsTheNthAllocationOnce) {
    platform::HeapInit(1024);
    platform::HeapFailAfter(2);
    EXPECT_NE(HeapAlloc(8), platform::kNullOffset);
    std::size_t before = MemAvail();
    EXPECT_EQ(HeapAlloc(8), platform::kNullOffset);
    EXPECT_EQ(MemAvail(), before);
    EXPECT_NE(HeapAlloc(8), platform::kNullOffset);

    platform::HeapFailAfter(1);
    platform::HeapFailAfter(0);  // off again
    EXPECT_NE(HeapAlloc(8), platform::kNullOffset);
}

TEST(Heap, ReserveRuleSeesTheExactRoundedSize) {
    // The element store allows an element while free memory exceeds its
    // size by more than 16000 bytes: that needs exact accounting.
    platform::HeapInit(16000 + 64);
    HeapOffset e = HeapAlloc(61);
    EXPECT_EQ(MemAvail(), 16000u);
    EXPECT_FALSE(MemAvail() > 8 + 16000);
    HeapFree(e, 61);
    EXPECT_EQ(MemAvail(), 16064u);
}

}  // namespace
