// Undo and redo on the drawing model: every kind of change given back byte for byte, the selection, the limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_image.h"
#include "files/fixture_builder.h"
#include "files/pattern_table.h"
#include "files/undo.h"
#include "platform/heap.h"

namespace {

using namespace document;

// Builds the image the save code would write and returns it as bytes, so that two states can be
// compared whole. A build error is reported but does not stop the test.
std::vector<uint8_t> ImageNow() {
    files::ByteWriter w;
    EXPECT_EQ(files::BuildDrawingImage(w), 0);
    // Only the first w.length bytes belong to the image; the buffer itself may be longer.
    return std::vector<uint8_t>(w.buffer.begin(), w.buffer.begin() + static_cast<std::ptrdiff_t>(w.length));
}

// Each element's kind byte in the order of the file's records (selection and handle bits included).
std::vector<uint8_t> KindBytes() {
    std::vector<uint8_t> bytes;
    for (int layer = 1; layer <= kLayerCount; ++layer)
        ForEachElement(layer, [&](ElementRef e) {
            bytes.push_back(Byte(e, kKindByte));
            // A group's own byte comes first, then its members', so a changed bit inside a group
            // shows up too.
            if (Kind(e) == kKindGroup) ForEachMember(e, [&](ElementRef m) { bytes.push_back(Byte(m, kKindByte)); });
        });
    return bytes;
}

// Collects the refs before the caller does anything with them, so elements can be unlinked or
// grouped without disturbing a running walk. After an Undo the tests call this again instead of
// reusing earlier refs.
std::vector<ElementRef> Chain(int layer) {
    std::vector<ElementRef> chain;
    ForEachElement(layer, [&](ElementRef e) { chain.push_back(e); });
    return chain;
}

class Undo : public ::testing::Test {
protected:
    // The history is reset last, so the finished reference drawing is the state the first
    // RecordUndoStep compares with, and building it does not count as a step.
    void SetUp() override {
        document::StartEngineForTool(1024 * 1024);
        document::NewDrawingHook = files::MarkDrawingReplaced;
        fixture::BuildReferenceDrawing();
        files::ResetUndoHistory();
    }
};

// One row of the table: apply alters the drawing but records nothing, which is left to the test;
// name labels a failure.
struct Change {
    std::string name;
    std::function<void()> apply;
};

// Changes of every sort a command makes, on the reference drawing.
const std::vector<Change>& Changes() {
    // clang-format off
    static const std::vector<Change> changes{
        {"append", [] { fixture::AddRectangle(kKindRectangle, {100, 100, 900, 900}); }},
        {"delete", [] {
             ElementRef e = Chain(2).front();
             // Taken out of the chain first, so that nothing in the layer still leads to the
             // record when it is freed.
             UnlinkElement(e);
             files::FreeElementRecord(e);
         }},
        {"move", [] {
             ElementRef e = Chain(1).back();
             // Both edges shift by the same 500, so the width stays as it was.
             SetWord(e, kBoxLeft, static_cast<uint16_t>(Word(e, kBoxLeft) + 500));
             SetWord(e, kBoxRight, static_cast<uint16_t>(Word(e, kBoxRight) + 500));
         }},
        {"attribute", [] { SetByte(Chain(1).front(), kLineWidth, 3); }},
        {"group", [] {
             Drawing.CurrentLayer = 1;
             std::vector<ElementRef> members = Chain(1);
             fixture::Group(members);
         }},
        {"re-order", [] {
             Drawing.CurrentLayer = 2;
             ElementRef e = Chain(2).front();
             // The same record is linked in again, not a copy. The row works only if the element
             // lands in another place, since the test requires a different image.
             UnlinkElement(e);
             LinkAfterLast(e, Kind(e));
         }},
        {"hide a layer", [] { LayerRecord(2).visible = false; }},
        {"page", [] { View.PageWidth = 29700; View.PageHeight = 21000; View.PageUpright = false; }},
        {"pattern", [] { document::PatternTable[20].fill(0x5A); }},
    };
    // clang-format on
    return changes;
}

TEST_F(Undo, EveryChangeIsOneStepUndoneAndRedoneByteForByte) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        // Each row starts from a fresh drawing and an empty history, so no change builds on the
        // one before.
        fixture::BuildReferenceDrawing();
        files::ResetUndoHistory();
        const std::vector<uint8_t> before = ImageNow(), kindsBefore = KindBytes();
        change.apply();
        const std::vector<uint8_t> after = ImageNow();
        // A row that changes nothing would make the checks below meaningless, so it ends the test
        // here.
        ASSERT_NE(after, before);
        // Cleared so that the check after Undo proves that Undo itself sets the flag.
        Drawing.ModifiedFlag = false;
        EXPECT_TRUE(files::RecordUndoStep());
        EXPECT_FALSE(files::RecordUndoStep());  // nothing further changed
        EXPECT_EQ(files::UndoStepCount(), 1u);
        ASSERT_TRUE(files::Undo());
        EXPECT_EQ(ImageNow(), before);
        EXPECT_EQ(KindBytes(), kindsBefore);
        EXPECT_TRUE(Drawing.ModifiedFlag);
        EXPECT_TRUE(CheckDrawing(nullptr));
        EXPECT_FALSE(files::RecordUndoStep());  // the undo is not itself a change
        EXPECT_FALSE(files::Undo());
        ASSERT_TRUE(files::Redo());
        EXPECT_EQ(ImageNow(), after);
        EXPECT_FALSE(files::Redo());
        // Redo puts the step back on the undo side, so the count is 1 again.
        EXPECT_EQ(files::UndoStepCount(), 1u);
    }
}

TEST_F(Undo, ManyStepsGoBackInOrderAndForwardAgain) {
    // states[0] is the reference drawing and states[i] the image after the i-th line, 121 entries
    // in all. The step limit must be at least 120, or the way back ends early.
    std::vector<std::vector<uint8_t>> states{ImageNow()};
    for (int i = 0; i < 120; ++i) {
        const auto n = static_cast<uint16_t>(100 * i);
        fixture::AddLine({n, 0}, {static_cast<uint16_t>(n + 50), 5000});
        ASSERT_TRUE(files::RecordUndoStep());
        states.push_back(ImageNow());
    }
    // Undoing step i must give states[i - 1]: the first pass goes from states[120] to states[119],
    // the last one to states[0].
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(files::Undo());
        ASSERT_EQ(ImageNow(), states[i - 1]) << i;
    }
    EXPECT_FALSE(files::Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(files::Redo());
        ASSERT_EQ(ImageNow(), states[i]) << i;
    }
    EXPECT_TRUE(CheckDrawing(nullptr));
}

TEST_F(Undo, SelectionAloneIsNoStepButUndoGivesItBackAsItWasBeforeTheChange) {
    Drawing.CurrentLayer = 2;
    // Starts from a layer with nothing selected, so that exactly one element carries the bit
    // afterwards.
    for (ElementRef e : Chain(2)) SetFlag(e, kSelectedBit, false);
    ElementRef first = Chain(2).front();
    SetFlag(first, kSelectedBit, true);
    Drawing.SelectionFlag = true;
    EXPECT_FALSE(files::RecordUndoStep());
    const std::vector<uint8_t> kindsBefore = KindBytes();
    // the change: the selected element moves; then another is selected
    SetWord(first, kBoxTop, 1);
    EXPECT_TRUE(files::RecordUndoStep());
    SetFlag(first, kSelectedBit, false);
    SetFlag(Chain(2).back(), kSelectedBit, true);
    Drawing.CurrentLayer = 5;
    // Selection and layer now differ from those at the recorded step. Redo is expected to bring
    // back these later ones, layer 5 included.
    EXPECT_FALSE(files::RecordUndoStep());
    const std::vector<uint8_t> kindsAfter = KindBytes();
    ASSERT_TRUE(files::Undo());
    EXPECT_EQ(KindBytes(), kindsBefore);
    EXPECT_EQ(Drawing.CurrentLayer, 2);
    EXPECT_TRUE(Drawing.SelectionFlag);
    ASSERT_TRUE(files::Redo());
    EXPECT_EQ(KindBytes(), kindsAfter);
    EXPECT_EQ(Drawing.CurrentLayer, 5);
}

TEST_F(Undo, AChangeAfterUndoDropsTheRedoSteps) {
    fixture::AddLine({0, 0}, {100, 100});
    files::RecordUndoStep();
    fixture::AddLine({0, 0}, {200, 200});
    files::RecordUndoStep();
    ASSERT_TRUE(files::Undo());
    // Of the two steps one is left to undo and one to redo. The next recorded change drops the
    // latter and adds its own, hence two undo steps at the end.
    EXPECT_EQ(files::RedoStepCount(), 1u);
    fixture::AddLine({0, 0}, {300, 300});
    const std::vector<uint8_t> now = ImageNow();
    EXPECT_TRUE(files::RecordUndoStep());
    EXPECT_EQ(files::RedoStepCount(), 0u);
    EXPECT_FALSE(files::Redo());
    // A refused Redo must leave the drawing untouched.
    EXPECT_EQ(ImageNow(), now);
    EXPECT_EQ(files::UndoStepCount(), 2u);
}

TEST_F(Undo, ANewOrOpenedDrawingStartsTheHistoryAfresh) {
    fixture::AddLine({0, 0}, {100, 100});
    files::RecordUndoStep();
    NewDrawing();                          // what "Neu anlegen" and "Öffnen" begin with
    fixture::AddLine({0, 0}, {500, 500});  // and what the load adds in the same pass
    const std::vector<uint8_t> opened = ImageNow();
    // The drawing differs from the last recorded state, yet this is no step: after NewDrawing,
    // reported through the hook set in SetUp, the call takes the present state as the new starting
    // point and the earlier step is gone.
    EXPECT_FALSE(files::RecordUndoStep());
    EXPECT_EQ(files::UndoStepCount(), 0u);
    EXPECT_FALSE(files::Undo());
    EXPECT_EQ(ImageNow(), opened);
}

TEST_F(Undo, BeyondTheStepLimitTheOldestStepsGo) {
    for (std::size_t i = 0; i < files::kUndoMaxSteps + 5; ++i) {
        // A new value on every pass, 1, 2, 3 and so on, so each pass is a real change and the
        // value tells which state is reached.
        SetWord(Chain(1).front(), kBoxLeft, static_cast<uint16_t>(i + 1));
        ASSERT_TRUE(files::RecordUndoStep());
    }
    EXPECT_EQ(files::UndoStepCount(), files::kUndoMaxSteps);
    // Runs until Undo refuses. With a limit of M the values end at M + 5, and M steps back lead to
    // 5; the reference drawing's own value is out of reach.
    while (files::Undo()) {
    }
    // the oldest state still reachable is the one after the first five changes
    EXPECT_EQ(Word(Chain(1).front(), kBoxLeft), 5);
    EXPECT_TRUE(CheckDrawing(nullptr));
}

}  // namespace
