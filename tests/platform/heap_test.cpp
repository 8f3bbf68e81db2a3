// The DOS heap stand-in: byte accounting, first fit, merging, mark and release, fault injection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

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
    const Case cases[] = {{1, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}, {0, 8}, {1000, 1000}};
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

// A plain model of the contract (a sorted list of holes, first fit by
// address, merging, the top lowered over a last hole, mark and release)
// against the heap over long random runs: every offset handed out and every
// MemAvail and MaxAvail answer must agree.
struct HeapModel {
    struct Hole {
        uint32_t offset, size;
    };
    uint32_t limit = 0, top = 8;
    std::vector<Hole> holes;
    static uint32_t Rounded(std::size_t size) {
        return static_cast<uint32_t>((std::max<std::size_t>(size, 1) + 7) / 8 * 8);
    }
    void LowerTop() {
        if (!holes.empty() && holes.back().offset + holes.back().size == top) {
            top = holes.back().offset;
            holes.pop_back();
        }
    }
    uint32_t Alloc(std::size_t size) {
        uint32_t r = Rounded(size);
        for (std::size_t i = 0; i < holes.size(); ++i) {
            if (holes[i].size < r) continue;
            uint32_t at = holes[i].offset;
            holes[i].offset += r;
            holes[i].size -= r;
            if (holes[i].size == 0) holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(i));
            return at;
        }
        if (limit - top < r) return 0;
        top += r;
        return top - r;
    }
    void Free(uint32_t block, std::size_t size) {
        uint32_t r = Rounded(size);
        auto at = std::lower_bound(holes.begin(), holes.end(), block,
                                   [](const Hole& h, uint32_t o) { return h.offset < o; });
        at = holes.insert(at, Hole{block, r});
        if (at + 1 != holes.end() && at->offset + at->size == (at + 1)->offset) {
            at->size += (at + 1)->size;
            holes.erase(at + 1);
        }
        if (at != holes.begin() && (at - 1)->offset + (at - 1)->size == at->offset) {
            (at - 1)->size += at->size;
            holes.erase(at);
        }
        LowerTop();
    }
    void Release(uint32_t mark) {
        if (mark >= top) return;
        top = mark;
        while (!holes.empty() && holes.back().offset >= mark) holes.pop_back();
        if (!holes.empty() && holes.back().offset + holes.back().size > mark)
            holes.back().size = mark - holes.back().offset;
        LowerTop();
    }
    std::size_t Avail() const {
        std::size_t total = limit - top;
        for (const Hole& h : holes) total += h.size;
        return total;
    }
    std::size_t Largest() const {
        std::size_t largest = limit - top;
        for (const Hole& h : holes) largest = std::max<std::size_t>(largest, h.size);
        return largest;
    }
};

TEST(Heap, LongRandomRunsAgreeWithAPlainModel) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const std::size_t budget = 8 * (200 + random() % 4000);
        platform::HeapInit(budget);
        HeapModel model;
        model.limit = static_cast<uint32_t>(8 + budget);
        struct Block {
            HeapOffset offset;
            std::size_t size;
        };
        std::vector<Block> live;
        std::vector<HeapOffset> marks;
        for (int step = 0; step < 4000; ++step) {
            const auto what = random() % 100;
            if (what < 55) {
                std::size_t size = random() % 4 == 0 ? random() % 400 : random() % 48;
                HeapOffset got = HeapAlloc(size);
                ASSERT_EQ(got, model.Alloc(size)) << "seed " << seed << " step " << step;
                if (got != platform::kNullOffset) live.push_back({got, size});
            } else if (what < 95 && !live.empty()) {
                std::size_t i = random() % live.size();
                HeapFree(live[i].offset, live[i].size);
                model.Free(live[i].offset, live[i].size);
                live[i] = live.back();
                live.pop_back();
            } else if (what < 97) {
                marks.push_back(platform::HeapMark());
                ASSERT_EQ(marks.back(), model.top);
            } else if (!marks.empty()) {
                HeapOffset mark = marks[random() % marks.size()];
                platform::HeapRelease(mark);
                model.Release(mark);
                // what reaches above the mark is free now (a block across it keeps its part below)
                std::erase_if(live, [&](const Block& b) { return b.offset + HeapModel::Rounded(b.size) > mark; });
                std::erase_if(marks, [&](HeapOffset m) { return m > mark; });
            }
            // a mark above the top (the top came down below it) no longer marks anything
            std::erase_if(marks, [&](HeapOffset m) { return m > platform::HeapMark(); });
            ASSERT_EQ(MemAvail(), model.Avail()) << "seed " << seed << " step " << step;
            ASSERT_EQ(MaxAvail(), model.Largest()) << "seed " << seed << " step " << step;
        }
    }
}

}  // namespace
