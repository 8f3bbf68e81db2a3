// The creation tools on scripted presses: records of every kind at several grids, clicks, squares, circles, angles, polylines, memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing_window_test_util.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "edit/creation.h"
#include "edit/creation_expect.h"
#include "edit/kept_fields.h"
#include "edit/pointer_press.h"
#include "edit/rubber_band.h"
#include "edit/tool_dispatch.h"
#include "files/fixture_builder.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "ui/boxes.h"

namespace edit {
namespace {

using creation_expect::Corners;
using creation_expect::DragCorners;
using creation_expect::Point;
using creation_expect::View;
using document::ElementRef;

// PressWith runs a tool on a scripted press; Count, Last and BodyOf then read what it stored, and
// the result is compared with a record computed independently by creation_expect. Many tests also
// compare the screen with a fresh PaintAll, to show that the tool cleaned up its band.
class CreationTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        screen::InstallMainScreenRepaint();  // a box closed without its save-under repaints the main screen
        PaintAll();
    }

    // The view the fixture's window and zoom give, with the current grid.
    static View CurrentView() {
        // A snapshot: take it again after changing zoom, scroll, grid or cross-hair. The window
        // corner keeps the defaults of creation_expect::View, as nothing is copied into left and
        // top.
        View v;
        v.z = document::ZoomFactor(document::View.ZoomLevel);
        v.qx = static_cast<int>(document::HorizontalFactor());
        v.orgX = document::View.ScrollOrigin.x;
        v.orgY = document::View.ScrollOrigin.y;
        v.grid = document::View.GridStep;
        v.roundUp = document::Display.crossHair;
        return v;
    }

    // A press of the script handed to the tool as the main loop does it:
    // read first, then the tool runs with the button state of the press.
    static void PressWith(uint8_t tool, const std::string& script) {
        int buttons = 0;
        // The trailing wait keeps the script running while the tool works. The wrapper stops here
        // if reading the press failed fatally, since buttons would then mean nothing.
        ASSERT_NO_FATAL_FAILURE(ReadScriptedPress(script + "wait 3000\n", buttons));
        // The mark is drawn once under the old tool and once under the new, with the change
        // between the two calls. Otherwise the tool box would differ from a fresh painting and the
        // screen comparisons would fail.
        if (document::Tool != tool) {  // as the tool box chooses it
            screen::DrawToolMark();
            document::Tool = tool;
            screen::DrawToolMark();
        }
        HandleDrawingAreaPress(buttons);
        // Lets the button come up before returning, so the next scripted press is not taken for a
        // continuation of this one.
        ui::WaitForRelease();
    }
    // Coordinates are screen pixels, not page units; expected values are derived from the same
    // pixels through CurrentView.
    static std::string Drag(int x1, int y1, int x2, int y2, const char* button = "left") {
        return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
               std::to_string(y2) + " " + button + "\n";
    }
    // The wait keeps successive clicks apart, so that a polyline tool can take each as a press of
    // its own. Repeating the same click gives the double click that ends a polyline.
    static std::string Click(int x, int y, const char* button = "left") {
        return "click " + std::to_string(x) + " " + std::to_string(y) + " " + button + "\nwait 30\n";
    }

    // The default is the layer the tests work on unless they choose another; Last, by contrast,
    // follows CurrentLayer, so a test that switches layers must pass its number here.
    static unsigned Count(int layer = 16) {
        unsigned n = 0;
        document::ForEachElement(layer, [&](ElementRef) { ++n; });
        return n;
    }
    static ElementRef Last() { return document::LastElement(document::Drawing.CurrentLayer); }
    // Starts at offset 9, the left edge of the box, exactly where the bodies of creation_expect
    // start. Kind and selection bit lie outside it and need their own check.
    static std::vector<uint8_t> BodyOf(ElementRef e) {
        const uint8_t* bytes = document::Bytes(e);
        return {bytes + 9, bytes + document::ElementSize(e)};
    }
    // The failure is already reported here with its reason, so callers may ignore the result or
    // wrap it in an expectation.
    static bool DrawingSound() {
        std::string why;
        const bool ok = document::CheckDrawing(&why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }
};

// ---- the drag tools --------------------------------------------------------------------------

struct DragCase {
    const char* what;
    uint8_t tool;
    // Used twice: as a word of the script, and to decide whether a square or circle is expected.
    const char* button;
    int x1, y1, x2, y2;  // screen pixels of press and release
};

// Every drag tool, left and right, dragged both ways.
const DragCase kDragCases[] = {
    {"line down right", 8, "left", 200, 150, 331, 247},
    {"line up left, right button (never square)", 8, "right", 331, 247, 200, 150},
    {"rectangle", 9, "left", 200, 150, 331, 190},
    {"rectangle, right: square", 9, "right", 200, 150, 331, 190},
    {"rectangle up left, right: square right and down", 9, "right", 331, 247, 260, 150},
    {"rounded rectangle", 10, "left", 331, 247, 200, 150},
    {"rounded rectangle, right: square", 10, "right", 200, 150, 260, 300},
    {"ellipse", 5, "left", 200, 150, 331, 190},
    {"circle, right: square", 5, "right", 331, 247, 200, 150},
    {"elliptic arc", 1, "left", 200, 150, 331, 190},
    {"elliptic arc, right: square", 1, "right", 200, 150, 331, 190},
    {"pie segment, left: still square", 2, "left", 200, 150, 331, 190},
    {"pie segment, right", 2, "right", 331, 247, 200, 150},
};

// Step 1 leaves page units as they are, the others snap them. Pixel 200 is page x (200 - 112) * 40
// = 3520, which becomes 3500 at step 500, 3400 at step 200, and 3750 at step 250, where it is
// rounded up.
struct GridCase {
    uint16_t step;
    bool crossHair;  // snapping rounds up while it is on
};
const GridCase kGrids[] = {{1, false}, {500, false}, {250, true}, {200, false}};

std::vector<uint8_t> Expected(const DragCase& c, const Corners& k, const creation_expect::Settings& s, int start,
                              int end) {
    // The cases are tool numbers, not element kinds. Tools 9 and 10 store the same body, and the
    // default stands for tool 2, the pie. Only arcs and pies use the two angles.
    switch (c.tool) {
    case 8: return creation_expect::LineBody(k, s);
    case 9:
    case 10: return creation_expect::BoxBody(k, s);
    case 5: return creation_expect::EllipseBody(k, s, std::string(c.button) != "left");
    case 1: return creation_expect::ArcBody(k, s, false, start, end);
    default: return creation_expect::ArcBody(k, s, true, start, end);
    }
}

// The only check that tells a rectangle from a rounded one, since their bodies are equal. For tool
// 5 the button decides between ellipse and circle.
uint8_t KindOfTool(const DragCase& c) {
    switch (c.tool) {
    case 8: return document::kKindLine;
    case 9: return document::kKindRectangle;
    case 10: return document::kKindRoundedRectangle;
    case 5: return std::string(c.button) == "left" ? document::kKindEllipse : document::kKindCircle;
    case 1: return document::kKindArc;
    default: return document::kKindPie;
    }
}

TEST_F(CreationTest, EveryDragToolStoresItsRecordAtEveryGrid) {
    // The same values are given to the expectation and to the current settings. The line bytes all
    // differ, so a swapped or skipped byte shows. Pattern 0 is chosen because arcs and pies must
    // store 1 instead while other kinds keep 0.
    creation_expect::Settings settings;
    settings.line = {3, 2, 5, 9, 8, 7, 6};
    settings.fill = {4, 0, 1};
    document::LineSettings = {3, 2, 5, {9, 8, 7, 6}};
    document::FillSettings = {4, 0, 1};
    // The settings above are set once, so each pass also relies on NewDrawing leaving them alone.
    // Grid and cross-hair are set anew after it, then everything is painted to match.
    for (const GridCase& g : kGrids) {
        for (const DragCase& c : kDragCases) {
            SCOPED_TRACE(std::string(c.what) + ", grid " + std::to_string(g.step));
            document::NewDrawing();
            document::View.GridStep = g.step;
            document::Display.crossHair = g.crossHair;
            PaintAll();
            // These two tools open the angle dialog after the drag; without the extra keys it
            // would stay open and the element would not be finished with 30 and 200.
            const bool arc = c.tool == 1 || c.tool == 2;
            // the angle dialog: 30 and 200 degrees
            PressWith(c.tool, Drag(c.x1, c.y1, c.x2, c.y2, c.button) +
                                  (arc ? "wait 100\ntype 30\nkey Enter\ntype 200\nkey F10\n" : ""));
            ASSERT_EQ(Count(), 1u);
            const ElementRef e = Last();
            const bool square = std::string(c.button) == "right" && c.tool != 8;
            // The pie is square with either button. At step 500 the left drag runs from 3500, 4000
            // to 8500, 5500; the larger extent is 5000, so the corner used is 8500, 9000.
            const Corners k = DragCorners(CurrentView(), c.x1, c.y1, c.x2, c.y2, square || c.tool == 2);
            // The selected bit is expected too, because a new element is marked as selected under
            // the settings this test runs with.
            EXPECT_EQ(document::Byte(e, document::kKindByte), KindOfTool(c) | document::kSelectedBit);
            EXPECT_EQ(BodyOf(e), Expected(c, k, settings, 30, 200));
            EXPECT_TRUE(document::Drawing.ModifiedFlag);
            EXPECT_TRUE(DrawingSound());
            if (!g.crossHair) {
                // band gone, element and its marks drawn: what a fresh painting shows
                const auto now = Screen();
                // The screen is saved first, because PaintAll overwrites it with the picture it is
                // compared against.
                PaintAll();
                EXPECT_EQ(Differences(now, Screen()), 0);
            }
        }
    }
    document::Display.crossHair = false;
}

TEST_F(CreationTest, ASquareDraggedUpAndLeftExtendsRightAndDownFromTheAnchor) {
    document::View.GridStep = 1;
    PressWith(9, Drag(400, 300, 300, 250, "right"));
    const ElementRef e = Last();
    const View v = CurrentView();
    // The larger extent decides: 100 pixels at 40 units make 4000, and the 50 pixels of height are
    // ignored. The anchor 11520, 10320 stays the top left corner although the pointer went up and
    // left, so the box ends at 15520, 14320.
    const int x1 = v.PageX(400), y1 = v.PageY(300), d = 100 * 40;  // 100 pixels wide, 50 high
    EXPECT_EQ(document::Word(e, document::kBoxLeft), x1);
    EXPECT_EQ(document::Word(e, document::kBoxTop), y1);
    EXPECT_EQ(document::Word(e, document::kBoxRight), x1 + d);
    EXPECT_EQ(document::Word(e, document::kBoxBottom), y1 + d);
}

TEST_F(CreationTest, ASquarePulledPastPageUnit32767KeepsItsBoxInOrder) {
    // The coarse zoom is what lets a short drag reach so far down: pixel 300 is (300 - 42) * 100 =
    // 25800 units.
    document::View.ZoomLevel = 1;  // 100 units a pixel
    document::View.GridStep = 1;
    PaintAll();
    for (uint8_t tool : {uint8_t{9}, uint8_t{5}, uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(tool));
        document::NewDrawing();
        // 170 pixels across: the square reaches 17000 units below its anchor at 25800
        PressWith(tool, Drag(150, 300, 320, 305, "right") + (tool == 2 ? "wait 100\nkey F10\n" : ""));
        ASSERT_EQ(Count(), 1u);
        const ElementRef e = Last();
        EXPECT_EQ(document::Word(e, document::kBoxTop), 25800);
        // 42800 fits an unsigned 16-bit word but would read as -22736 if signed, and ordering the
        // corners by signed values would then swap top and bottom.
        EXPECT_EQ(document::Word(e, document::kBoxBottom), 25800 + 17000);
        EXPECT_TRUE(DrawingSound());
    }
}

TEST_F(CreationTest, AClickWithoutMovementCreatesNothingAndKeepsTheSelection) {
    const ElementRef old = fixture::AddRectangle(document::kKindRectangle, {1000, 1000, 2000, 2000}, {},
                                                 document::kSelectedBit);
    document::Drawing.ModifiedFlag = false;
    // Only the drag tools are tried; 4 and 6 build their elements from clicks, so a click means
    // something else to them.
    for (int tool : {1, 2, 5, 8, 9, 10}) {
        for (const char* button : {"left", "right"}) {
            SCOPED_TRACE(std::to_string(tool) + " " + button);
            PressWith(static_cast<uint8_t>(tool),
                      "move 250 250\npress " + std::string(button) + "\nwait 300\nrelease " + button + "\n");
            EXPECT_EQ(Count(), 1u);
            // Clearing the selection belongs to creating an element, so a press that creates
            // nothing must leave it alone.
            EXPECT_TRUE(document::IsSelected(old));
            EXPECT_FALSE(document::Drawing.ModifiedFlag);
        }
    }
}

TEST_F(CreationTest, ADragAlongOneAxisGivesAFlatElement) {
    // At step 500 pixel rows 200 and 203 are 6320 and 6440 units and both snap to 6000, while the
    // columns snap to 3500 and 8500. Movement along one axis is enough for an element.
    PressWith(9, Drag(200, 200, 330, 203));  // y stays on one grid line
    const ElementRef e = Last();
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(document::Word(e, document::kBoxTop), document::Word(e, document::kBoxBottom));
    EXPECT_LT(document::Word(e, document::kBoxLeft), document::Word(e, document::kBoxRight));
}

TEST_F(CreationTest, ACircleOverAnOddWidthHasHalfItAsRadiusAndTwiceThatAsHeight) {
    document::View.ZoomLevel = 6;  // 5 units a pixel: a 3-pixel drag is 15 units
    document::View.GridStep = 1;
    PaintAll();
    PressWith(5, Drag(300, 200, 303, 201, "right"));
    const ElementRef e = Last();
    ASSERT_EQ(document::Kind(e), document::kKindCircle);
    // The width keeps its odd 15, the radius is 15 / 2 = 7 and the height twice that, 14. The box
    // is thus one unit wider than high, and deriving the height from the width would be off by
    // that unit.
    EXPECT_EQ(document::Word(e, document::kBoxRight) - document::Word(e, document::kBoxLeft), 15);
    EXPECT_EQ(document::Word(e, document::kEllipseRadiusX), 7);
    EXPECT_EQ(document::Word(e, document::kEllipseRadiusY), 7);
    EXPECT_EQ(document::Word(e, document::kBoxBottom) - document::Word(e, document::kBoxTop), 14);
}

// ---- the angle dialog --------------------------------------------------------------------

TEST(ArcAngles, FieldTextsBecomeAnglesWithTheirFallbacksAndClamping) {
    // Text that is not a number falls back to 0 for the start and 360 for the end; values above
    // 360, and negative ones, become 360. Blanks around a number and a plus sign are accepted, a
    // blank inside or a trailing letter is not.
    struct Case {
        const char* start;
        const char* end;
        uint16_t startAngle, endAngle;
    };
    // clang-format off
    const Case cases[] = {
        {"45", "270", 45, 270},   {"0", "90 ", 0, 90},   // an unedited field is padded
        {"abc", "x", 0, 360},     {"400", "400", 360, 360}, {"-10", "-10", 360, 360},
        {"360", "361", 360, 360}, {"", "", 0, 360},         {" 12", "+7", 12, 7},
        {"1 2", "9a", 0, 360},
    };
    // clang-format on
    for (const Case& c : cases) {
        // 1 is not an expected result of any case, so an output that was left unwritten fails the
        // comparison.
        uint16_t start = 1, end = 1;
        ArcAnglesFromTexts(c.start, c.end, start, end);
        EXPECT_EQ(start, c.startAngle) << c.start;
        EXPECT_EQ(end, c.endAngle) << c.end;
    }
}

TEST_F(CreationTest, TheAngleDialogCancelledGivesZeroToNinetyAndKeepsWhatWasTyped) {
    struct Case {
        const char* keys;
        uint16_t start, end;
    };
    // The order matters, since the dialog keeps its texts from one case to the next. The 45 typed
    // before Esc is not used for that arc, which gets 0 and 90, but it is the start angle of the
    // next two. NewDrawing in the loop does not reset it.
    const Case cases[] = {
        {"key F10\n", 0, 90},                         // the texts as they start
        {"type 45\nkey Esc\n", 0, 90},                // cancel
        {"key F10\n", 45, 90},                        // ... but the 45 typed stays
        {"key Enter\ntype abc\nkey F10\n", 45, 360},  // letters as end angle
        {"type 400\nkey Enter\ntype -10\nkey F10\n", 360, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        document::NewDrawing();
        PressWith(1, Drag(200, 150, 331, 190) + "wait 100\n" + c.keys);
        ASSERT_EQ(Count(), 1u);
        EXPECT_EQ(document::Word(Last(), document::kStartAngle), c.start);
        EXPECT_EQ(document::Word(Last(), document::kEndAngle), c.end);
    }
}

TEST_F(CreationTest, AnArcKeepsAFillPatternAndTurnsGlassIntoPatternOne) {
    for (uint8_t pattern : {uint8_t{0}, uint8_t{1}, uint8_t{7}}) {
        document::NewDrawing();
        // Pattern 0 must be stored as 1 while 1 and 7 are stored unchanged, so the replacement
        // applies to that single value.
        document::FillSettings.fillPattern = pattern;
        PressWith(2, Drag(200, 150, 331, 190) + "wait 100\nkey F10\n");
        EXPECT_EQ(document::Byte(Last(), document::kFillPattern), pattern == 0 ? 1 : pattern);
    }
}

// ---- polygons and Bezier curves ------------------------------------------------------------

struct PolylineCase {
    const char* what;
    std::vector<std::pair<int, int>> clicks;  // grid cells of 20 pixels from (150, 100)
    // Lists positions in clicks rather than points, so the expected record comes from the same
    // pixels that were clicked.
    std::vector<int> kept;                    // indexes of the clicks that make the points
};

// 20 pixels are 800 units, more than the grid step of 500, so different cells cannot snap to one
// point and end a polyline by accident. Cell 5, 4 is pixel 250, 180.
std::pair<int, int> CellPixel(std::pair<int, int> cell) { return {150 + 20 * cell.first, 100 + 20 * cell.second}; }

TEST_F(CreationTest, APolygonEndsOnItsFirstPointOnADoubleClickOrWhenItsSecondRepeatsTheFirst) {
    // A click on the first point closes the polygon and is stored as a point; a repeat of the last
    // point ends it and is not stored. In the final case the second click repeats the first, yet
    // it is kept and drawing goes on until 3, 3 comes twice.
    const PolylineCase cases[] = {
        {"closed on the first point", {{0, 0}, {5, 0}, {5, 4}, {0, 0}}, {0, 1, 2, 3}},
        {"double click", {{0, 0}, {5, 0}, {5, 4}, {5, 4}}, {0, 1, 2}},
        {"double click on the second point", {{0, 0}, {5, 0}, {5, 0}}, {0, 1}},
        {"second point on the first goes on", {{0, 0}, {0, 0}, {3, 3}, {3, 3}}, {0, 1, 2}},
    };
    const View v = CurrentView();
    for (const PolylineCase& c : cases) {
        SCOPED_TRACE(c.what);
        document::NewDrawing();
        PaintAll();
        std::string script;
        for (auto cell : c.clicks) {
            auto [x, y] = CellPixel(cell);
            script += Click(x, y);
        }
        // The first click is the press that starts the tool; it reads the remaining clicks itself
        // before it returns.
        PressWith(6, script);
        ASSERT_EQ(Count(), 1u);
        std::vector<Point> points;
        for (int i : c.kept) {
            auto [x, y] = CellPixel(c.clicks[static_cast<std::size_t>(i)]);
            points.push_back({v.SnappedX(x), v.SnappedY(y)});
        }
        // The default settings of creation_expect stand for the current settings, which this test
        // leaves at their starting values.
        EXPECT_EQ(BodyOf(Last()), creation_expect::PolygonBody(points, {}));
        const auto now = Screen();
        PaintAll();
        EXPECT_EQ(Differences(now, Screen()), 0) << "segments left on the screen";
    }
}

TEST_F(CreationTest, ABezierCurveTakesRightClicksAsAnchorsAndLeftClicksAsControlPoints) {
    const View v = CurrentView();
    // The last two clicks fall on one cell to end the curve, so six clicks make five points.
    const std::vector<std::pair<std::pair<int, int>, const char*>> clicks{{{0, 0}, "left"},  {{3, 5}, "left"},
                                                                          {{6, 0}, "right"}, {{9, 5}, "left"},
                                                                          {{12, 2}, "left"}, {{12, 2}, "left"}};
    std::string script;
    std::vector<Point> points;
    for (auto [cell, button] : clicks) {
        auto [x, y] = CellPixel(cell);
        script += Click(x, y, button);
    }
    // Stops one short of the end, because the closing click adds no point.
    for (std::size_t i = 0; i + 1 < clicks.size(); ++i) {
        auto [x, y] = CellPixel(clicks[i].first);
        points.push_back({v.SnappedX(x), v.SnappedY(y)});
    }
    // An unusual number, so the step count found in the record must have been copied from the
    // display settings.
    document::Display.interpolationSteps = 17;
    PressWith(4, script);
    EXPECT_EQ(document::Tool, document::kToolBezier) << "back from the polygon's band";
    ASSERT_EQ(Count(), 1u);
    // the first is an anchor whatever the button, and so is the last
    EXPECT_EQ(BodyOf(Last()), creation_expect::BezierBody(points, {2, 1, 2, 1, 1}, {}, 17));
    const auto now = Screen();
    PaintAll();
    EXPECT_EQ(Differences(now, Screen()), 0);
}

// ---- selection, layers, memory -----------------------------------------------------------

TEST_F(CreationTest, TheNewElementIsTheCurrentLayersLastAndTheSelectionThereIsCleared) {
    for (bool mark : {true, false}) {
        SCOPED_TRACE(mark);
        document::NewDrawing();
        // Set after NewDrawing and before the painting. Both values are tried because clearing the
        // old selection must not depend on whether the new element gets marked.
        document::Display.MarkNewElements = mark;
        const ElementRef other = fixture::AddRectangle(document::kKindRectangle, {500, 500, 900, 900}, {},
                                                       document::kSelectedBit);
        // The element above went to the layer that was current before this line; the one below and
        // the drawn rectangle go to layer 5.
        document::Drawing.CurrentLayer = 5;
        const ElementRef before = fixture::AddRectangle(document::kKindRectangle, {1000, 1000, 2000, 2000}, {},
                                                        document::kSelectedBit);
        // Puts the selection marks of both old elements on the screen, so the later comparison
        // also shows that the marks of the one on layer 5 were removed.
        PaintAll();
        PressWith(9, Drag(250, 250, 331, 300));
        ASSERT_EQ(Count(5), 2u);
        const ElementRef e = Last();
        EXPECT_EQ(document::Prev(e), before);
        EXPECT_FALSE(document::IsSelected(before));
        EXPECT_EQ(document::IsSelected(e), mark);
        EXPECT_TRUE(document::IsSelected(other)) << "other layers keep their selection";
        const auto now = Screen();
        PaintAll();  // layer 16's marks as before, the new one's only when marked
        EXPECT_EQ(Differences(now, Screen()), 0);
        EXPECT_TRUE(DrawingSound());
    }
}

// Leaves exactly free bytes of heap (the rest taken by one block); the heap
// counts in units of 8 bytes.
void LeaveFree(std::size_t free) {
    // The requested amount has to fit the heap's 8-byte units, or the last check fails: 16024 is
    // 2003 units. The block is not given back here, so elements a test needs beforehand must be
    // added before the call.
    const std::size_t now = platform::MemAvail();
    ASSERT_GT(now, free);
    ASSERT_NE(platform::HeapAlloc(now - free), platform::kNullOffset);
    ASSERT_EQ(platform::MemAvail(), free);
}

TEST_F(CreationTest, ShortMemoryRefusesWithTheMessageAndChangesNothingButTheSelection) {
    const ElementRef old = fixture::AddRectangle(document::kKindRectangle, {1000, 1000, 2000, 2000}, {},
                                                 document::kSelectedBit);
    document::Drawing.ModifiedFlag = false;
    // The free memory must exceed 16000 plus the record's length. For a rectangle that is 16027,
    // and 16024 falls short by a few bytes.
    LeaveFree(16024);  // a rectangle needs more than its 27 bytes beyond the reserve
    const auto oldBody = BodyOf(old);
    // Enter answers the warning box, which would otherwise wait for input.
    PressWith(9, Drag(250, 250, 331, 300) + "wait 200\nkey Enter\n");
    EXPECT_EQ(ui::WarningText, kMemoryShortText);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(BodyOf(old), oldBody);
    EXPECT_FALSE(document::IsSelected(old)) << "the selection was cleared before the refusal";
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
    // Equal to the amount before the press, so the refused attempt holds on to no memory.
    EXPECT_EQ(platform::MemAvail(), 16024u);
    EXPECT_TRUE(DrawingSound());
}

TEST_F(CreationTest, ARefusedPolygonLeavesNoSegmentsBehind) {
    // A polygon takes 33 + 4 * 3 = 45 bytes for three points, so 16045 is the limit and 16040 is
    // below it.
    LeaveFree(16040);  // three points need more than 45 bytes beyond the reserve
    // Chosen before the picture is taken. PressWith would otherwise move the tool mark itself, and
    // the final comparison would count that as a difference.
    document::Tool = 6;
    PaintAll();
    const auto before = Screen();
    PressWith(6, Click(200, 200) + Click(300, 200) + Click(300, 300) + Click(300, 300) + "wait 200\nkey Enter\n");
    EXPECT_EQ(ui::WarningText, kMemoryShortText);
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(Differences(before, Screen()), 0);
}

TEST_F(CreationTest, TheRuleCountsTheRecordsLengthNotTheHeapsUnits) {
    // Counted in heap units the limit would be 16000 + 32 = 16032, which is not exceeded, and the
    // rectangle would be refused. It is created only if the length 27 is what counts.
    LeaveFree(16032);  // 27 bytes take 32 of the heap, yet 16032 is more than 16027
    PressWith(9, Drag(250, 250, 331, 300));
    EXPECT_EQ(Count(), 1u);
}

}  // namespace
}  // namespace edit
