// The drawing model: empty layers, linking and unlinking, groups, sizes, the memory rule, a new drawing, the checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "platform/heap.h"

namespace document {
namespace {

// Exercises the drawing model on real heap blocks: tests allocate elements, link them into the
// current layer and then read the links, sizes and free memory back. A layer is a two-way chain
// that hangs off an anchor block, and its record keeps the last link, so appending, unlinking and
// group building all come down to where that link stands. CheckDrawing walks the whole structure
// and acts as the second opinion after most changes, until the final test breaks the structure on
// purpose to see that it notices. Drawing, Display and the heap are globals, so tests that loop
// over cases start again with SetUp or NewDrawing.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartEngineForTool(64 * 1024);
        // With marking on, LinkAfterLast would add the selected bit to the kind byte, and
        // comparisons with a plain kind such as kKindRectangle would fail.
        Display.MarkNewElements = false;
    }

    // A rectangle (or any kind) appended to the current layer, box (0,0)-(10,10).
    static ElementRef Append(uint8_t kind = kKindRectangle, unsigned size = kSizeRectangle) {
        ElementRef e = AllocateElement(size);
        EXPECT_NE(e, kNull);
        LinkAfterLast(e, kind);
        // Left and top need no store: AllocateElement hands out a zero-filled block, so setting
        // right and bottom completes the box.
        SetWord(e, kBoxRight, 10);
        SetWord(e, kBoxBottom, 10);
        return e;
    }
    // Collects the layer's elements in chain order. The anchor is not among them, and neither are
    // the members of a group, which hang off the group itself.
    static std::vector<ElementRef> Chain(int layer) {
        std::vector<ElementRef> v;
        ForEachElement(layer, [&](ElementRef e) { v.push_back(e); });
        return v;
    }
    static void ExpectConsistent() {
        std::string why;
        EXPECT_TRUE(CheckDrawing(&why)) << why;
    }
};

// An empty layer is not symmetric: its first element is kNull, but last is the anchor. Because
// last refers to a real block even then, appending can write the new link there without a special
// case.
TEST_F(DrawingTest, EveryLayerStartsEmptyWithLastAtItsAnchor) {
    for (int n = 1; n <= kLayerCount; ++n) {
        const Layer& layer = LayerRecord(n);
        EXPECT_NE(layer.anchor, kNull);
        EXPECT_EQ(Byte(layer.anchor, kKindByte), kAnchorMarker);
        EXPECT_EQ(Prev(layer.anchor), kNull);
        EXPECT_EQ(FirstElement(n), kNull);
        EXPECT_EQ(layer.last, layer.anchor);
        EXPECT_TRUE(layer.visible);
    }
    // Tests that append without choosing a layer rely on this default and then look at layer 16.
    EXPECT_EQ(Drawing.CurrentLayer, 16);
    ExpectConsistent();
}

TEST_F(DrawingTest, AppendingToAnEmptyLayerMakesTheElementFirstAndLast) {
    Drawing.CurrentLayer = 4;
    ElementRef e = Append();
    // A reference to the record, so the later checks of layer.last see what the second Append
    // changed.
    const Layer& layer = LayerRecord(4);
    EXPECT_EQ(FirstElement(4), e);
    EXPECT_EQ(layer.last, e);
    EXPECT_EQ(Prev(e), layer.anchor);
    EXPECT_EQ(Next(e), kNull);
    EXPECT_EQ(Byte(e, kKindByte), kKindRectangle);
    EXPECT_TRUE(Drawing.ModifiedFlag);
    ElementRef f = Append();
    EXPECT_EQ(Next(e), f);
    EXPECT_EQ(Prev(f), e);
    EXPECT_EQ(layer.last, f);
    EXPECT_EQ(FirstElement(4), e);
    EXPECT_TRUE(LayerEmpty(16));
    ExpectConsistent();
}

TEST_F(DrawingTest, NewElementsStartSelectedWhenMarkNewElementsIsOn) {
    Display.MarkNewElements = true;
    ElementRef e = Append(kKindPolygon, kSizePolygonBase);
    // The selected flag is the top bit of the same byte that holds the kind. Kind() masks it off,
    // so code that compares the raw byte with a kind misses selected elements.
    EXPECT_EQ(Byte(e, kKindByte), kKindPolygon + 128);
    EXPECT_TRUE(IsSelected(e));
    EXPECT_EQ(Kind(e), kKindPolygon);
}

TEST_F(DrawingTest, UnlinkingTheOnlyElementEmptiesTheLayerAndKeepsModifiedFlag) {
    // Both values are needed: with one alone, an UnlinkElement that simply set or cleared the flag
    // could still pass.
    for (bool modified : {true, false}) {
        NewDrawing();
        Drawing.CurrentLayer = 2;
        Append();  // another layer keeps an element
        Drawing.CurrentLayer = 16;
        ElementRef e = Append();
        // Must follow the Append calls, since linking an element sets ModifiedFlag to true.
        Drawing.ModifiedFlag = modified;
        UnlinkElement(e);
        EXPECT_EQ(FirstElement(16), kNull);
        EXPECT_EQ(LastElement(16), LayerRecord(16).anchor);
        EXPECT_EQ(Drawing.ModifiedFlag, modified) << "unlinking must not change ModifiedFlag";
        EXPECT_EQ(Chain(2).size(), 1u);
        // Unlinking leaves the block allocated, so it is freed separately, and after it has left
        // the chain; otherwise the layer would link to released memory.
        FreeElement(e);
        ExpectConsistent();
    }
}

// Each position touches a different link. Without element 0, element 1 must point back to the
// anchor; without element 1, its neighbours must join; without element 2, the layer's last must
// step back to element 1.
TEST_F(DrawingTest, UnlinkingFirstMiddleOrLastKeepsTheChainAndLast) {
    for (std::size_t victim = 0; victim < 3; ++victim) {
        NewDrawing();
        // Braced initialisers are evaluated from left to right, so the vector's order is the chain
        // order.
        std::vector<ElementRef> es{Append(), Append(), Append()};
        UnlinkElement(es[victim]);
        std::vector<ElementRef> expected = es;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(victim));
        EXPECT_EQ(Chain(16), expected) << "victim " << victim;
        EXPECT_EQ(LastElement(16), expected.back());
        EXPECT_EQ(Prev(expected.front()), LayerRecord(16).anchor);
        FreeElement(es[victim]);
        ExpectConsistent();
    }
}

// Traced: a, b, c becomes a, b with last at b once c is unlinked, then c, a, b. Inserting at the
// front leaves last alone because other elements still follow.
TEST_F(DrawingTest, InsertAfterAnchorSendsAnElementToTheBack) {
    ElementRef a = Append(), b = Append(), c = Append();
    UnlinkElement(c);
    InsertAfterAnchor(LayerRecord(16).anchor, c);
    EXPECT_EQ(Chain(16), (std::vector<ElementRef>{c, a, b}));
    EXPECT_EQ(Prev(c), LayerRecord(16).anchor);
    EXPECT_EQ(Prev(a), c);
    EXPECT_EQ(LastElement(16), b);
    ExpectConsistent();
    // after an element it works alike
    UnlinkElement(b);
    // Any chain member can stand in for the anchor here. Unlinking b, the last element, moves last
    // to a, and putting b behind c gives c, b, a with last still at a.
    InsertAfterAnchor(c, b);
    EXPECT_EQ(Chain(16), (std::vector<ElementRef>{c, b, a}));
    EXPECT_EQ(LastElement(16), a);
    ExpectConsistent();
}

// Builds a group of n rectangles the way the file reader does: last pointed
// at the childAnchor, members appended, last back at the group.
ElementRef AppendGroup(int n, std::vector<ElementRef>* members) {
    // The group is linked like any other element first, so that it already has its place in the
    // layer when last is borrowed for its members.
    ElementRef g = AllocateElement(kSizeGroup);
    LinkAfterLast(g, kKindGroup);
    SetWord(g, kBoxRight, 100);
    SetWord(g, kBoxBottom, 100);
    // The count is stored by hand and has to equal the number of members linked below, since
    // CheckDrawing compares the two.
    SetChildCount(g, static_cast<uint16_t>(n));
    // LinkAfterLast appends wherever last points. Aimed at the anchor inside the group block, it
    // builds the member chain instead of extending the layer.
    CurrentLayerRecord().last = ChildAnchor(g);
    for (int i = 0; i < n; ++i) {
        ElementRef m = AllocateElement(kSizeRectangle);
        LinkAfterLast(m, kKindRectangle);
        members->push_back(m);
    }
    // Without this step the next element appended to the layer would join the group's members.
    // With n = 0 the loop does nothing and this simply undoes the detour.
    CurrentLayerRecord().last = g;
    return g;
}

TEST_F(DrawingTest, GroupMembersHangOffTheChildAnchorAndNotTheLayer) {
    ElementRef before = Append();
    std::vector<ElementRef> members;
    ElementRef g = AppendGroup(3, &members);
    ElementRef after = Append();
    EXPECT_EQ(Chain(16), (std::vector<ElementRef>{before, g, after}));
    // Reads the raw bytes instead of calling FirstMember, which pins down where the child anchor's
    // next link lies in the block.
    EXPECT_EQ(platform::GetU32(Bytes(g) + 20), members[0]) << "first member at bytes 20..23";
    EXPECT_EQ(FirstMember(g), members[0]);
    EXPECT_EQ(Prev(members[0]), g + kChildAnchor);
    // The member chain ends in kNull even though another element follows the group in the layer.
    EXPECT_EQ(Next(members[2]), kNull);
    EXPECT_EQ(LastMember(g), members[2]);
    std::vector<ElementRef> visited;
    ForEachMember(g, [&](ElementRef m) { visited.push_back(m); });
    EXPECT_EQ(visited, members);
    ExpectConsistent();
}

TEST_F(DrawingTest, AGroupWithoutMembersEndsAtItsAnchor) {
    std::vector<ElementRef> members;
    ElementRef g = AppendGroup(0, &members);
    EXPECT_EQ(FirstMember(g), kNull);
    // As with an empty layer, the last link of an empty group is its anchor, not kNull.
    EXPECT_EQ(LastMember(g), ChildAnchor(g));
    ExpectConsistent();
}

struct SizeCase {
    uint8_t kindByte;
    unsigned field;  // text length, pointCount or dataLength where the kind has one
    unsigned size;
};

// Three kinds grow with their content: text is 44 bytes plus its length (255 gives 299), a polygon
// 33 plus 4 per point (500 gives 2033), an image 49 plus its data (65535 gives 65584, more than 16
// bits hold). A Bezier element is 281 bytes whatever its point count, and an unknown kind has size
// 0.
TEST_F(DrawingTest, ElementSizeFollowsTheKindTable) {
    // clang-format off
    const SizeCase cases[] = {
        {kKindArc, 0, 39},        {kKindBezier, 3, 281},     {kKindBezier, 50, 281},
        {kKindLine, 0, 32},       {kKindPie, 0, 39},         {kKindText, 0, 44},
        {kKindText, 255, 299},    {kKindEllipse, 0, 35},     {kKindCircle, 0, 35},
        {kKindRectangle, 0, 27},  {kKindRoundedRectangle, 0, 27}, {kKindPolygon, 3, 45},
        {kKindPolygon, 500, 2033}, {kKindGroup, 0, 28},      {kKindImage, 0, 49},
        {kKindImage, 1000, 1049}, {kKindImage, 65535, 65584},
        {kKindText | kSelectedBit | kPointsShownBit, 7, 51},  // flags do not count
        {12, 0, 0},               {0, 0, 0},
    };
    // clang-format on
    ElementRef e = platform::HeapAlloc(300);
    // One block of 300 bytes serves even the 65584-byte case, because the size is worked out from
    // the kind byte and one field and the content is not touched.
    for (const SizeCase& c : cases) {
        std::memset(Bytes(e), 0, 300);
        SetByte(e, kKindByte, c.kindByte);
        // Masked so that the text case with flag bits still gets its length of 7 stored.
        switch (c.kindByte & kKindMask) {
        case kKindText: SetByte(e, kText, static_cast<uint8_t>(c.field)); break;
        case kKindPolygon:
        case kKindBezier: SetWord(e, kPointCount, static_cast<uint16_t>(c.field)); break;
        case kKindImage: SetWord(e, kDataLength, static_cast<uint16_t>(c.field)); break;
        default: break;
        }
        EXPECT_EQ(ElementSize(e), c.size) << "kind byte " << int{c.kindByte} << " field " << c.field;
    }
}

TEST_F(DrawingTest, MemoryRuleNeedsMoreThan16000BytesToSpare) {
    // Blocks are taken in units of 8 bytes, so MemAvail is a multiple of 8
    // and a filler can bring it to an exact value.
    struct Case {
        std::size_t memAvail;
        unsigned size;
        bool allowed;
    };
    // clang-format off
    const Case cases[] = {
        {16032, 32, false},  // exactly 16000 to spare
        {16032, 31, true},   // 16001 to spare
        {16032, 33, false},
        {16040, 32, true},
        {16000, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The filler block of the previous case is not freed, so each case needs a fresh arena.
        SetUp();
        std::size_t avail = platform::MemAvail();
        ASSERT_EQ(avail % 8, 0u);
        // Both figures are multiples of 8, so the filler's size is too, and no rounding disturbs
        // the amount left over.
        ASSERT_NE(platform::HeapAlloc(avail - c.memAvail), kNull);
        ASSERT_EQ(platform::MemAvail(), c.memAvail);
        EXPECT_EQ(ElementMemoryAvailable(c.size), c.allowed) << c.memAvail << " free, size " << c.size;
        ElementRef e = AllocateElement(c.size);
        EXPECT_EQ(e != kNull, c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(platform::MemAvail(), c.memAvail) << "a refusal allocates nothing";
        }
        // Allocating does not link: the layer stays empty whether the element was granted or
        // refused.
        EXPECT_TRUE(LayerEmpty(16));
    }
}

TEST_F(DrawingTest, AllocateElementFailsWhenTheHeapDoesAndZeroFills) {
    // Makes the next allocation fail although memory is free. The failure is spent on that one
    // call, and the allocation after it succeeds.
    platform::HeapFailAfter(1);
    EXPECT_EQ(AllocateElement(kSizeLine), kNull);
    // a reused block comes back cleared
    platform::HeapOffset dirty = platform::HeapAlloc(kSizeLine);
    std::memset(platform::HeapAt(dirty), 0xAB, kSizeLine);
    platform::HeapFree(dirty, kSizeLine);
    ElementRef e = AllocateElement(kSizeLine);
    // The same block has to come back, or finding zeros in it would prove nothing about clearing.
    ASSERT_EQ(e, dirty);
    for (unsigned i = 0; i < kSizeLine; ++i) EXPECT_EQ(Byte(e, i), 0) << "byte " << i;
}

TEST_F(DrawingTest, FreeElementReturnsItsSize) {
    std::size_t before = platform::MemAvail();
    ElementRef e = AllocateElement(kSizeTextBase + 20);
    // FreeElement takes the size from the element itself, so kind and text length must be in place
    // first. 44 + 20 is 64, a multiple of 8, so MemAvail moves by exactly that; with the length
    // left at 0 the size would come out as 44.
    SetByte(e, kKindByte, kKindText);
    SetByte(e, kText, 20);
    EXPECT_EQ(platform::MemAvail(), before - 64);
    FreeElement(e);
    EXPECT_EQ(platform::MemAvail(), before);
}

// Kept outside the test because the hook is a lambda without captures, which can reach only
// variables of static storage.
int hookCalls = 0;
bool modifiedAtHook = false;
std::size_t memAvailAtHook = 0;

TEST_F(DrawingTest, NewDrawingReleasesTheArenaAndResetsLayers) {
    std::size_t emptyArena = platform::MemAvail();
    for (int n : {1, 7, 16}) {
        Drawing.CurrentLayer = static_cast<uint8_t>(n);
        Append();
        Append(kKindText, kSizeTextBase);
    }
    LayerRecord(3).visible = false;
    Drawing.CurrentLayer = 5;
    View.ZoomLevel = 5;
    // The hook's reading of the flag means something only if the flag was set before NewDrawing.
    ASSERT_TRUE(Drawing.ModifiedFlag);
    hookCalls = 0;
    NewDrawingHook = [] {
        ++hookCalls;
        modifiedAtHook = Drawing.ModifiedFlag;
        memAvailAtHook = platform::MemAvail();
    };
    NewDrawing();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(modifiedAtHook) << "the hook runs before ModifiedFlag is cleared";
    EXPECT_EQ(memAvailAtHook, emptyArena) << "the hook runs after the arena is released";
    EXPECT_EQ(platform::MemAvail(), emptyArena);
    EXPECT_FALSE(Drawing.ModifiedFlag);
    EXPECT_EQ(Drawing.CurrentLayer, 16);
    for (int n = 1; n <= kLayerCount; ++n) {
        EXPECT_TRUE(LayerEmpty(n));
        EXPECT_TRUE(LayerRecord(n).visible);
    }
    EXPECT_EQ(View.ZoomLevel, 5) << "the view is not the drawing's";
    // NewDrawing leaves the view alone, so the zoom level is put back by hand.
    View.ZoomLevel = 3;
    ExpectConsistent();
    // the anchors lie below the arena: a new element does not land on one
    ElementRef e = Append();
    for (int n = 1; n <= kLayerCount; ++n) EXPECT_NE(e, LayerRecord(n).anchor);
}

TEST_F(DrawingTest, AngleTablesAdvanceByRepeatedAddition) {
    EXPECT_EQ(platform::FromReal6(AngleTables.sine[0]), 0.0);
    EXPECT_EQ(platform::FromReal6(AngleTables.cosine[0]), 1.0);
    for (std::size_t k = 0; k < 20; ++k) {
        // The step is 20 degrees in radians, cut after eight decimals. 18 steps make a full turn,
        // so the last two of the 20 entries nearly repeat the first two.
        double angle = static_cast<double>(k) * 0.34906585;
        EXPECT_NEAR(platform::FromReal6(AngleTables.sine[k]), std::sin(angle), 1e-9) << k;
        EXPECT_NEAR(platform::FromReal6(AngleTables.cosine[k]), std::cos(angle), 1e-9) << k;
    }
    // 9 steps of 0.34906585 stop short of pi: the sine of "180 degrees" is a little above 0
    double s9 = platform::FromReal6(AngleTables.sine[9]);
    // 9 x 0.34906585 is 3.14159265, about 3.59e-9 below pi, and near pi the sine equals that
    // distance.
    EXPECT_GT(s9, 3e-9);
    EXPECT_LT(s9, 4e-9);
}

// ---- CheckDrawing -------------------------------------------------------------------------

struct Corruption {
    const char* name;
    const char* expectedWords;  // part of the description
    // Receives the layer's plain elements, the group and the group's members. The chain is es[0],
    // es[1], group, es[2], so es.back() is the element behind the group.
    std::function<void(const std::vector<ElementRef>&, ElementRef group, const std::vector<ElementRef>&)> apply;
};

TEST_F(DrawingTest, CheckDrawingFindsBrokenChains) {
    const Corruption corruptions[] = {
        {"wrong prev", "prev", [](auto& es, auto, auto&) { SetLink(es[1], kPrev, es[0] + 8); }},
        {"last not the end", "last", [](auto& es, auto, auto&) { LayerRecord(16).last = es[0]; }},
        {"empty layer last", "empty", [](auto&, auto, auto&) { LayerRecord(3).last = kNull; }},
        {"anchor marker", "marker", [](auto&, auto, auto&) { SetByte(LayerRecord(9).anchor, kKindByte, 0); }},
        {"anchor prev", "anchor prev", [](auto& es, auto, auto&) { SetLink(LayerRecord(16).anchor, kPrev, es[0]); }},
        {"loop", "twice", [](auto& es, auto, auto&) { SetLink(es.back(), kNext, es[0]); }},
        {"shared", "twice",
         [](auto& es, auto, auto&) {
             // Layer 2 is made sound in itself, with next, prev and last all agreeing. What is
             // wrong is that es[2] can also be reached from layer 16.
             SetLink(LayerRecord(2).anchor, kNext, es[2]);
             SetLink(es[2], kPrev, LayerRecord(2).anchor);
             LayerRecord(2).last = es[2];
         }},
        {"unknown kind", "unknown kind", [](auto& es, auto, auto&) { SetByte(es[0], kKindByte, 12); }},
        {"box", "box", [](auto& es, auto, auto&) { SetWord(es[2], kBoxLeft, 11); }},
        {"polygon points", "500",
         [](auto& es, auto, auto&) {
             SetByte(es[0], kKindByte, kKindPolygon);
             // One more than the 500 points a polygon may have.
             SetWord(es[0], kPointCount, 501);
         }},
        {"childCount", "childCount", [](auto&, ElementRef g, auto&) { SetChildCount(g, 2); }},
        {"member prev", "prev", [](auto&, auto, auto& ms) { SetLink(ms[0], kPrev, kNull); }},
        {"nested group", "group inside", [](auto&, auto, auto& ms) { SetByte(ms[1], kKindByte, kKindGroup); }},
        {"member box", "box", [](auto&, auto, auto& ms) { SetWord(ms[2], kBoxTop, 11); }},
        {"current layer", "CurrentLayer", [](auto&, auto, auto&) { Drawing.CurrentLayer = 0; }},
    };
    for (const Corruption& c : corruptions) {
        // Rebuilds everything, since a corruption such as the loop must not reach the next case.
        SetUp();
        std::vector<ElementRef> es{Append(), Append()};
        std::vector<ElementRef> members;
        ElementRef g = AppendGroup(3, &members);
        for (ElementRef m : members) {
            SetWord(m, kBoxRight, 10);
            SetWord(m, kBoxBottom, 10);
        }
        es.push_back(Append());
        std::string why;
        // Shows the drawing to be sound beforehand, so that the failure below can come from the
        // corruption alone.
        ASSERT_TRUE(CheckDrawing(&why)) << why;
        c.apply(es, g, members);
        why.clear();
        EXPECT_FALSE(CheckDrawing(&why)) << c.name;
        EXPECT_NE(why.find(c.expectedWords), std::string::npos) << c.name << ": " << why;
        // The description is optional; a null pointer must give the same verdict.
        EXPECT_FALSE(CheckDrawing(nullptr)) << c.name;
    }
    // The last corruption leaves CurrentLayer at 0, and the global outlives this test.
    Drawing.CurrentLayer = 16;
}

}  // namespace
}  // namespace document
