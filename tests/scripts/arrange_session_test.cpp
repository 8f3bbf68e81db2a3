// Arranging in the real program: cursor keys, Del, Ins, the control keys, Enter and Backspace, the Element and Lage menus, dragging; read back from the saved drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/fixture_builder.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"

namespace {

using document::ElementRef;
using document::Word;
using testsupport::RunSession;
using testsupport::TempDir;

// The drawing window of a fresh VGA start: corner (112, 42), 40 units a pixel both ways.
int Sx(int x) { return (x + 2) / 40 + 112; }
// Integer division drops the remainder, so a position lands on the pixel that covers it: Sy(3000)
// = 3002 / 40 + 42 = 117. A test that needs exact units has to allow for this 40-unit coarseness.
int Sy(int y) { return (y + 2) / 40 + 42; }

// On VGA the cells are 8 x 14 pixels.
std::string ClickCell(int row, int column) {
    // Aims at the middle of the cell, 4 pixels right and 7 down from its corner: row 5, column 21
    // gives "click 172 77". The wait keeps the next command from arriving before the click has
    // been handled.
    return "click " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) + "\nwait 300\n";
}
// Entry n of a menu lies on row n under its title: "Element" at column 9, "Lage" at 18.
std::string ElementMenu(int entry) { return ClickCell(0, 10) + ClickCell(entry, 12); }
// The first click opens the menu and the second picks the row, so the two must stay in this order.
// The entry number is a screen row; inserting a row into the menu shifts the numbers of the
// entries below it.
std::string LageMenu(int entry) { return ClickCell(0, 19) + ClickCell(entry, 21); }
// Takes drawing units, unlike ClickCell: Click(4000, 8000) becomes pixel (212, 242), the centre of
// the circle.
std::string Click(int x, int y) {
    return "click " + std::to_string(Sx(x)) + " " + std::to_string(Sy(y)) + "\nwait 400\n";
}

// Besides real boxes, this also carries two points as (x1, y1, x2, y2) in Saved::detail, so the
// field names do not fit there.
struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};
// Lets a failed EXPECT_EQ print coordinates instead of raw bytes. It has to stay in the namespace
// of Box to be found.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

// ARR.DRW: a rectangle, a polygon and a circle on layer 16, a rectangle on layer 3.
//   R 3000 x 2000, P 2000 x 3000 (the reference of the align modes), C 2000 x 2000.
constexpr fixture::Box kR{2000, 2000, 5000, 4000};
// Lies beyond the layer-16 elements, which reach no further than 8000 across and 9000 down, and on
// another layer; a command that ignores the layer shows up as a change here.
constexpr fixture::Box kOther{12000, 12000, 14000, 14000};
// The extremes of the three points give the box (6000, 2000, 8000, 5000), which is kPBox below.
// The order counts too, because DetailOf reads the first two points.
const std::vector<fixture::Point> kP{{6000, 2000}, {8000, 2500}, {7000, 5000}};
constexpr fixture::Point kCCentre{4000, 8000};

// Runs the model inside the test process, for writing and for reading back. Old drive mappings go
// first, so that C: means this test's directory. A failed ASSERT leaves only this function, and
// the caller carries on.
void StartModel(const TempDir& dir) {
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', dir.path));
    document::StartEngineForTool(1024 * 1024);
}

// The order of the Add calls is the order in the chain, so on layer 16 the tests find the
// rectangle at index 0, the polygon at 1 and the circle at 2.
void WriteDrawing(const TempDir& dir) {
    StartModel(dir);
    // SaveDrawing takes no path, so the name and folder must be set before it is called. With C:
    // mapped to the directory, the file is the ARR.DRW that Session opens.
    document::DrawingFile = {"ARR.DRW", "C:\\", "*.DRW"};
    document::Drawing.CurrentLayer = 3;
    fixture::AddRectangle(document::kKindRectangle, kOther);
    document::Drawing.CurrentLayer = 16;
    fixture::AddRectangle(document::kKindRectangle, kR);
    fixture::AddPolygon(kP);
    fixture::AddEllipse(document::kKindCircle, kCCentre, 1000, 1000);
    EXPECT_EQ(files::SaveDrawing(), platform::kDosOk);
    platform::UnmapAllDrives();
}

// What the saved drawing holds: its layer-16 chain (kinds, boxes, and the
// first point or centre) and layer 3's boxes.
struct Saved {
    // kinds, boxes, detail and memberKinds run in parallel: index i is the same element in all
    // four, counted from the back of the layer.
    std::vector<uint8_t> kinds;
    std::vector<Box> boxes;
    std::vector<Box> detail;  // polygon: first two points; circle: centre twice; group: first member's box
    std::vector<std::vector<uint8_t>> memberKinds;
    std::vector<Box> layer3;
    // Stays false until CheckDrawing has passed the loaded drawing.
    bool sound = false;
};

// Reads the box as stored in the element and does not work it out from the points. A move that
// shifts the box but forgets the points is therefore caught by comparing DetailOf as well.
Box BoxOf(ElementRef e) {
    return {Word(e, document::kBoxLeft), Word(e, document::kBoxTop), Word(e, document::kBoxRight),
            Word(e, document::kBoxBottom)};
}

Box DetailOf(ElementRef e) {
    using namespace document;
    switch (Kind(e)) {
    case kKindPolygon:
        // Points count from 1, and y lies two bytes after x. For the untouched polygon this gives
        // (6000, 2000, 8000, 2500).
        return {Word(e, PointOffset(1)), Word(e, PointOffset(1) + 2), Word(e, PointOffset(2)),
                Word(e, PointOffset(2) + 2)};
    case kKindCircle: return {Word(e, kCentreX), Word(e, kCentreY), Word(e, kCentreX), Word(e, kCentreY)};
    // A group without members gives a zero box, so that no element is read through kNull.
    case kKindGroup: return FirstMember(e) == kNull ? Box{} : BoxOf(FirstMember(e));
    default: return BoxOf(e);
    }
}

// Starts the model afresh before loading, so the results come from the file the program saved and
// not from what WriteDrawing left in memory.
Saved ReadBack(const TempDir& dir) {
    StartModel(dir);
    Saved s;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. If
    // loading fails, the tests still get a Saved to compare.
    EXPECT_EQ(files::LoadDrawing("C:\\ARR.DRW"), platform::kDosOk);
    document::ForEachElement(16, [&s](ElementRef e) {
        s.kinds.push_back(document::Kind(e));
        s.boxes.push_back(BoxOf(e));
        s.detail.push_back(DetailOf(e));
        std::vector<uint8_t> members;
        if (document::Kind(e) == document::kKindGroup)
            document::ForEachMember(e, [&members](ElementRef m) { members.push_back(document::Kind(m)); });
        // Pushed for every element, empty when it is no group, to keep the indexes in step with
        // kinds.
        s.memberKinds.push_back(members);
    });
    document::ForEachElement(3, [&s](ElementRef e) { s.layer3.push_back(BoxOf(e)); });
    s.sound = document::CheckDrawing(nullptr);
    platform::UnmapAllDrives();
    return s;
}

// Opens ARR.DRW, runs the keys, saves with ^S and reads the drawing back.
Saved Session(const std::string& keys) {
    // Each session has its own directory and drawing, so no command builds on an earlier one. The
    // directory must outlive ReadBack, which still loads the file from it.
    TempDir dir;
    WriteDrawing(dir);
    // The pointer is parked at (630, 470), past the far corner of the layer-3 rectangle at pixel
    // (462, 392), so it rests on no element while the keys run. Saving comes last; whatever is not
    // in the file by then goes unseen.
    auto run = RunSession(dir, "wait 100\nmove 630 470\n" + keys + "wait 200\nkey ctrl+s\nwait 200\n",
                          {"--open", dir.File("ARR.DRW")});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return ReadBack(dir);
}

constexpr uint8_t kRect = document::kKindRectangle, kPoly = document::kKindPolygon, kCircle = document::kKindCircle;
// The circle's box is its centre plus and minus the radius of 1000: 4000 gives 3000 to 5000, and
// 8000 gives 7000 to 9000.
const Box kRBox{2000, 2000, 5000, 4000}, kPBox{6000, 2000, 8000, 5000}, kCBox{3000, 7000, 5000, 9000};
const Box kOtherBox{12000, 12000, 14000, 14000};

TEST(ArrangeSession, TheDrawingReadsBackUnchangedWithoutCommands) {
    // The baseline: selecting everything and saving must alter nothing, so a difference in the
    // tests below comes from their command and not from the round trip.
    const Saved s = Session("key ctrl+x\nwait 100\n");
    EXPECT_EQ(s.kinds, (std::vector<uint8_t>{kRect, kPoly, kCircle}));
    EXPECT_EQ(s.boxes, (std::vector<Box>{kRBox, kPBox, kCBox}));
    EXPECT_EQ(s.layer3, std::vector<Box>{kOtherBox});
    EXPECT_TRUE(s.sound);
}

TEST(ArrangeSession, CursorKeysNudgeEverySelectedElementByTheGridStep) {
    const Saved s = Session(
        "key ctrl+x\nkey Right\nwait 50\nkey Right\nwait 50\nkey Down\nwait 50\nkey Left\n"
        "wait 50\nkey Down\nwait 50\nkey Up\nwait 50\n");
    // +500 right, +500 down
    EXPECT_EQ(s.boxes,
              (std::vector<Box>{{2500, 2500, 5500, 4500}, {6500, 2500, 8500, 5500}, {3500, 7500, 5500, 9500}}));
    EXPECT_EQ(s.detail[1], (Box{6500, 2500, 8500, 3000}));  // the points went along
    EXPECT_EQ(s.detail[2], (Box{4500, 8500, 4500, 8500}));  // and the centre
    // ^X selects on the current layer only, so the layer-3 rectangle must not follow.
    EXPECT_EQ(s.layer3, std::vector<Box>{kOtherBox});
    EXPECT_TRUE(s.sound);
}

TEST(ArrangeSession, DelAndLoeschenDeleteTheSelectionOfTheCurrentLayerOnly) {
    for (const std::string& command : {std::string("key Del\n"), ElementMenu(2)}) {
        const Saved s = Session("key ctrl+x\nwait 50\n" + command);
        EXPECT_TRUE(s.kinds.empty()) << command;
        // Also guards the check above: a file that failed to load would have no layer-16 elements
        // either, but it would lack this rectangle too.
        EXPECT_EQ(s.layer3, std::vector<Box>{kOtherBox}) << command;
        EXPECT_TRUE(s.sound) << command;
    }
}

TEST(ArrangeSession, InsAndKopierenAddCopiesOneStepOn) {
    for (const std::string& command : {std::string("key Ins\n"), ElementMenu(5)}) {
        const Saved s = Session("key ctrl+x\nwait 50\n" + command);
        // The copies go behind the originals in the chain, in the same order, which makes index 4
        // the copied polygon.
        EXPECT_EQ(s.kinds, (std::vector<uint8_t>{kRect, kPoly, kCircle, kRect, kPoly, kCircle})) << command;
        EXPECT_EQ(
            s.boxes,
            (std::vector<Box>{
                kRBox, kPBox, kCBox, {2500, 2500, 5500, 4500}, {6500, 2500, 8500, 5500}, {3500, 7500, 5500, 9500}}))
            << command;
        EXPECT_EQ(s.detail[4], (Box{6500, 2500, 8500, 3000})) << command;
        EXPECT_TRUE(s.sound) << command;
    }
}

TEST(ArrangeSession, AlignCommandsByKeyAndByMenu) {
    struct Case {
        std::string name, command;
        Box r, c;  // where the rectangle and the circle end up; the polygon is the reference
    };
    const Box r = kRBox, c = kCBox;
    // The polygon spans 6000 to 8000 across and 2000 to 5000 down. Aligning the 3000-wide
    // rectangle right gives 8000 - 3000 = 5000, and centring gives 7000 - 1500 = 5500. Its height
    // of 2000 gives 3500 - 1000 = 2500 for the middle. The page commands centre on x = 10500 and
    // leave y alone.
    const std::vector<Case> cases{
        {"^L", "key ctrl+l\n", {6000, 2000, 9000, 4000}, {6000, 7000, 8000, 9000}},
        {"Linksbündig", LageMenu(8), {6000, 2000, 9000, 4000}, {6000, 7000, 8000, 9000}},
        {"^R", "key ctrl+r\n", {5000, 2000, 8000, 4000}, {6000, 7000, 8000, 9000}},
        {"Rechtsbündig", LageMenu(9), {5000, 2000, 8000, 4000}, {6000, 7000, 8000, 9000}},
        {"^Z", "key ctrl+z\n", {5500, 2000, 8500, 4000}, {6000, 7000, 8000, 9000}},
        {"Zentriert", LageMenu(10), {5500, 2000, 8500, 4000}, {6000, 7000, 8000, 9000}},
        {"^T", "key ctrl+t\n", r, {3000, 2000, 5000, 4000}},
        {"Oben", LageMenu(12), r, {3000, 2000, 5000, 4000}},
        {"^M", "key ctrl+m\n", {2000, 2500, 5000, 4500}, {3000, 2500, 5000, 4500}},
        {"Enter", "key Enter\n", {2000, 2500, 5000, 4500}, {3000, 2500, 5000, 4500}},
        {"Mitte", LageMenu(13), {2000, 2500, 5000, 4500}, {3000, 2500, 5000, 4500}},
        {"^U", "key ctrl+u\n", {2000, 3000, 5000, 5000}, {3000, 3000, 5000, 5000}},
        {"Unten", LageMenu(14), {2000, 3000, 5000, 5000}, {3000, 3000, 5000, 5000}},
        {"^Y", "key ctrl+y\n", {5500, 2500, 8500, 4500}, {6000, 2500, 8000, 4500}},
        {"Zentriert + Mitte", LageMenu(16), {5500, 2500, 8500, 4500}, {6000, 2500, 8000, 4500}},
        {"^P", "key ctrl+p\n", {9000, 2000, 12000, 4000}, {9500, 7000, 11500, 9000}},
        {"Seitenmitte", LageMenu(17), {9000, 2000, 12000, 4000}, {9500, 7000, 11500, 9000}},
        {"Alt+E is no ^R", "key alt+e\nwait 300\nkey Esc\n", r, c},
    };
    for (const Case& k : cases) {
        const Saved s = Session("key ctrl+x\nwait 50\n" + k.command);
        // Ends the test before the indexing below could run past a short vector.
        ASSERT_EQ(s.boxes.size(), 3u) << k.name;
        EXPECT_EQ(s.boxes[0], k.r) << k.name;
        EXPECT_EQ(s.boxes[2], k.c) << k.name;
        // The circle stores its centre apart from its box, and both must move. After ^L the box
        // (6000, 7000, 8000, 9000) needs the centre (7000, 8000).
        EXPECT_EQ(s.detail[2], (Box{(k.c.left + k.c.right) / 2, (k.c.top + k.c.bottom) / 2, (k.c.left + k.c.right) / 2,
                                    (k.c.top + k.c.bottom) / 2}))
            << k.name;
        // Only the page commands move the polygon as well: it is 2000 wide, so it runs from 10500
        // - 1000 to 10500 + 1000.
        if (k.name == "^P" || k.name == "Seitenmitte")
            EXPECT_EQ(s.boxes[1], (Box{9500, 2000, 11500, 5000})) << k.name;
        else
            EXPECT_EQ(s.boxes[1], kPBox) << k.name;
        EXPECT_TRUE(s.sound) << k.name;
    }
}

TEST(ArrangeSession, BackspaceAndHintergrundSendToBackCtrlVAndVordergrundBringToFront) {
    struct Case {
        std::string name, command;
        std::vector<uint8_t> kinds;
    };
    // The start of the chain is the back and its end the front. Sending the circle back turns
    // rectangle, polygon, circle into circle, rectangle, polygon; the others keep their order.
    // Each command makes its own selection, by a click on one element except in the last case.
    const std::vector<Case> cases{
        {"Backspace", Click(4000, 8000) + "key Backspace\n", {kCircle, kRect, kPoly}},
        {"^H", Click(4000, 8000) + "key ctrl+h\n", {kCircle, kRect, kPoly}},
        {"Hintergrund", Click(4000, 8000) + LageMenu(3), {kCircle, kRect, kPoly}},
        {"^V", Click(3000, 3000) + "key ctrl+v\n", {kPoly, kCircle, kRect}},
        {"Vordergrund", Click(3000, 3000) + LageMenu(2), {kPoly, kCircle, kRect}},
        // with all three selected only the lowest one moves
        {"^V of all", "key ctrl+x\nwait 50\nkey ctrl+v\n", {kPoly, kCircle, kRect}},
    };
    for (const Case& k : cases) {
        const Saved s = Session(k.command);
        EXPECT_EQ(s.kinds, k.kinds) << k.name;
        EXPECT_TRUE(s.sound) << k.name;
    }
}

TEST(ArrangeSession, ZusammenfassenThenAufloesenGivesTheElementsBackInOrder) {
    const Saved grouped = Session("key ctrl+x\nwait 50\n" + LageMenu(5));
    ASSERT_EQ(grouped.kinds, std::vector<uint8_t>{document::kKindGroup});
    EXPECT_EQ(grouped.memberKinds[0], (std::vector<uint8_t>{kRect, kPoly, kCircle}));
    // The union of the members: left and top come from the rectangle, the right edge 8000 from the
    // polygon and the bottom 9000 from the circle.
    EXPECT_EQ(grouped.boxes[0], (Box{2000, 2000, 8000, 9000}));
    EXPECT_TRUE(grouped.sound);

    // The group moves with its members, and dissolves back into them.
    const Saved moved = Session("key ctrl+x\nwait 50\n" + LageMenu(5) + "key Right\nwait 50\n");
    EXPECT_EQ(moved.boxes[0], (Box{2500, 2000, 8500, 9000}));
    // This is the first member's own box. It shows that the shift reached the members and not just
    // the group's outline.
    EXPECT_EQ(moved.detail[0], (Box{2500, 2000, 5500, 4000}));

    // Relies on the new group being selected right after it is made, as the Right key did above;
    // nothing selects it again.
    const Saved back = Session("key ctrl+x\nwait 50\n" + LageMenu(5) + LageMenu(6));
    EXPECT_EQ(back.kinds, (std::vector<uint8_t>{kRect, kPoly, kCircle}));
    EXPECT_EQ(back.boxes, (std::vector<Box>{kRBox, kPBox, kCBox}));
    EXPECT_TRUE(back.sound);
}

TEST(ArrangeSession, DraggingTheSelectionPutsItsCornerOnTheGrid) {
    // Take the rectangle at (3500, 3000) and pull about 3000 right and 4000 down.
    const std::string drag = "drag " + std::to_string(Sx(3500)) + " " + std::to_string(Sy(3000)) + " " +
                             std::to_string(Sx(6520)) + " " + std::to_string(Sy(7040)) + "\nwait 300\n";
    const Saved s = Session("key ctrl+x\nwait 50\n" + drag);
    ASSERT_EQ(s.boxes.size(), 3u);
    // The offset is taken from the result, because snapping decides the exact distance. The pull
    // is 76 by 101 pixels, or 3040 by 4040 units, which alone would put the corner at (5040,
    // 6040), off the grid.
    const int dx = s.boxes[0].left - kRBox.left, dy = s.boxes[0].top - kRBox.top;
    EXPECT_EQ(s.boxes[0].left % 500, 0);
    EXPECT_EQ(s.boxes[0].top % 500, 0);
    // Snapping may add or take away up to one grid step of 500.
    EXPECT_NEAR(dx, 3000, 500);
    EXPECT_NEAR(dy, 4000, 500);
    // The other elements must have moved by the rectangle's offset, so that their places relative
    // to each other stay the same.
    EXPECT_EQ(s.boxes[1], (Box{kPBox.left + dx, kPBox.top + dy, kPBox.right + dx, kPBox.bottom + dy}));
    EXPECT_EQ(s.detail[1], (Box{6000 + dx, 2000 + dy, 8000 + dx, 2500 + dy}));
    EXPECT_EQ(s.boxes[2], (Box{kCBox.left + dx, kCBox.top + dy, kCBox.right + dx, kCBox.bottom + dy}));
    EXPECT_TRUE(s.sound);
}

}  // namespace
