// The point tool in the real program: a vertex dragged to the snapped point with the box following, ending the mode, the angles of a pie segment; read back from the saved drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/fixture_builder.h"
#include "platform/bytes.h"
#include "scripts/drawing_session.h"

namespace {

using drawing_session::At;
using drawing_session::Record;
using drawing_session::Sx;
using drawing_session::Sy;
using testsupport::TempDir;

// POINTS.DRW: a closed polygon of five points, a Bezier curve and a pie segment.
void BuildPoints() {
    fixture::AddPolygon({{2000, 2000}, {6000, 2000}, {7000, 5000}, {4000, 7000}, {2000, 2000}});
    fixture::AddBezier({{{2000, 10000}, 2}, {{4000, 8000}, 1}, {{6000, 10000}, 2}}, 10);
    fixture::AddArc(document::kKindPie, {12000, 4000}, 30, 60, 1500, 1500, {.fillPattern = 1});
}

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

uint16_t WordAt(const Record& r, unsigned offset) {
    return platform::GetU16(r.bytes.data() + offset - document::kHeaderSize);
}
Box BoxOf(const Record& r) {
    return {WordAt(r, document::kBoxLeft), WordAt(r, document::kBoxTop), WordAt(r, document::kBoxRight),
            WordAt(r, document::kBoxBottom)};
}
std::pair<int, int> PointOf(const Record& r, unsigned i) {
    return {WordAt(r, document::PointOffset(i)), WordAt(r, document::PointOffset(i) + 2)};
}

std::vector<Record> RunPointTool(const std::string& script, bool* sound = nullptr) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "POINTS.DRW", BuildPoints);
    return drawing_session::Session(dir, "POINTS.DRW", drawing_session::Tool(12) + script, sound);
}

std::string Click(int x, int y) { return "click " + At(x, y) + "\nwait 300\n"; }
std::string DragPixels(int x, int y, int px, int py) {
    return "drag " + At(x, y) + " " + std::to_string(px) + " " + std::to_string(py) + "\nwait 300\n";
}

TEST(PointEditSession, ADraggedVertexLandsOnTheSnappedPointAndTheBoxFollows) {
    // vertex 3 (7000, 5000) to pixel (400, 350): page (11520, 12320), on the 500 grid (11500, 12000)
    const int px = 400, py = 350;
    ASSERT_EQ(drawing_session::PageX(px), 11520);
    ASSERT_EQ(drawing_session::PageY(py), 12320);
    bool sound = false;
    const std::vector<Record> after = RunPointTool(Click(6000, 2000) + DragPixels(7000, 5000, px, py), &sound);
    EXPECT_TRUE(sound);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(PointOf(after[0], 3), std::make_pair(11500, 12000));
    EXPECT_EQ(PointOf(after[0], 2), std::make_pair(6000, 2000)) << "only the dragged point moves";
    EXPECT_EQ(BoxOf(after[0]), (Box{2000, 2000, 11500, 12000}));
}

TEST(PointEditSession, TheClosedStartOpensAndABezierControlPointCarriesItsBox) {
    const std::vector<Record> after = RunPointTool(Click(2000, 2000) + DragPixels(2000, 2000, Sx(1000), Sy(1000)) +
                                                   Click(4000, 8000) + DragPixels(4000, 8000, Sx(4000), Sy(6000)));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(PointOf(after[0], 1), std::make_pair(1000, 1000));
    EXPECT_EQ(PointOf(after[0], 5), std::make_pair(2000, 2000)) << "the figure opens";
    EXPECT_EQ(BoxOf(after[0]), (Box{1000, 1000, 7000, 7000}));
    EXPECT_EQ(PointOf(after[1], 2), std::make_pair(4000, 6000));
    EXPECT_EQ(BoxOf(after[1]), (Box{2000, 6000, 6000, 10000}));
}

TEST(PointEditSession, APressAwayFromEveryPointAndOtherKindsChangeNothing) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "POINTS.DRW", BuildPoints);
    const std::vector<Record> before = drawing_session::ReadBack(dir, "POINTS.DRW");
    const std::vector<Record> after = drawing_session::Session(
        dir, "POINTS.DRW",
        drawing_session::Tool(12) + Click(6000, 2000) + DragPixels(4500, 4500, Sx(9000), Sy(9000)) +
            "screenshot editing.png\n" + drawing_session::Tool(11));
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].bytes, before[i].bytes) << i;
    // the top left corner of the handle on (6000, 2000): shown in the mode,
    // gone once the pointer tool is chosen in the tool box
    testsupport::Image editing, left;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("editing.png"), editing));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), left));
    EXPECT_EQ(editing.At(Sx(6000) - 3, Sy(2000) - 3), 0x000000u);
    EXPECT_EQ(left.At(Sx(6000) - 3, Sy(2000) - 3), 0xFFFFFFu);
}

// The magnifier of the zoom box is another tool too: choosing it takes the
// handles off (the screen is not redrawn), and the zoom that follows, back
// on the pointer tool, shows the polygon without them.
TEST(PointEditSession, ChoosingTheMagnifierEndsPointEditMode) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "POINTS.DRW", BuildPoints);
    const std::string magnifier = drawing_session::ClickCell(17, 2);
    const std::vector<Record> after = drawing_session::Session(dir, "POINTS.DRW",
                                                               drawing_session::Tool(12) + Click(6000, 2000) +
                                                                   "screenshot editing.png\n" + magnifier +
                                                                   "screenshot magnifier.png\n");
    ASSERT_EQ(after.size(), 3u);
    testsupport::Image editing, magnified;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("editing.png"), editing));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("magnifier.png"), magnified));
    EXPECT_EQ(editing.At(Sx(6000) - 3, Sy(2000) - 3), 0x000000u);
    EXPECT_EQ(magnified.At(Sx(6000) - 3, Sy(2000) - 3), 0xFFFFFFu) << "the handle is gone with the point tool";
}

TEST(PointEditSession, AClickOnAPieSegmentAsksForItsAnglesAgain) {
    struct Case {
        std::string keys;
        int start, end;
    };
    const std::vector<Case> cases{
        {"type 45\nkey Enter\ntype 270\nkey F10\n", 45, 270},
        {"key Esc\n", 0, 90},  // cancelled: 0 to 90, as for a new segment
    };
    for (const Case& c : cases) {
        const std::vector<Record> after = RunPointTool(Click(12000, 4000) + c.keys + "wait 300\n");
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(WordAt(after[2], document::kStartAngle), c.start) << c.keys;
        EXPECT_EQ(WordAt(after[2], document::kEndAngle), c.end) << c.keys;
    }
}

// A moved point is a change to the drawing: ^N asks about it (" Abbruch   "
// keeps the drawing, so the ^S after it saves the move); unasked, the
// drawing would be gone and ^S would save nothing under the old name.
TEST(PointEditSession, AMovedPointIsAChangeThatNewDrawingAsksAbout) {
    const std::vector<Record> after = RunPointTool(Click(6000, 2000) + DragPixels(6000, 2000, Sx(8000), Sy(2000)) +
                                                   "key ctrl+n\nwait 300\nkey alt+a\nkey Enter\nwait 300\n");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(PointOf(after[0], 2), std::make_pair(8000, 2000));
}

}  // namespace
