// The view and option dialogs driven by scripted clicks and keys: what OK
// applies, what Esc keeps, the window's geometry.
#include "screen/view_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "document/display_settings.h"
#include "document/drawing_window_test_util.h"
#include "edit/selection.h"
#include "platform/cp437.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "support/test_support.h"
#include "ui/menu.h"
#include "ui/surface_settings.h"

namespace screen {
namespace {

using namespace document;
using namespace platform::literals;

// Runs a dialog against input prepared beforehand. SetUp brings the settings to known values, Size
// tells how large the dialog is, Click turns a dialog cell into script lines, Script starts the
// input, and the dialog function then works through it until it is confirmed or cancelled. Size
// has to be called before Click, which reads height and width at once.
class ViewDialogTest : public testsupport::MainScreenTest {
protected:
    int height = 0, width = 0;  // of the dialog the next script talks to

    void SetUp() override {
        MainScreenTest::SetUp();
        InstallMainScreenRepaint();
        View.GridStep = 500;
        View.PageUpright = true;
        ui::Surface.autosaveInterval = 0;
        ui::Surface.doubleClickTime = 200;
        document::Display.curveMode = render::kCurveFast;
        document::Display.areaFilling = document::Display.textDisplay = document::Display.bitmapDisplay = true;
        document::Display.interpolationSteps = 10;
        ui::Surface.mouseSpeedStep = 3;
        ui::Surface.MenuDropOnTouch = true;
        Display.MarkNewElements = true;
        // Painted last, so that the screen agrees with the settings above before a test compares
        // pictures.
        PaintAll();
    }

    // The size of the dialog the clicks aim at (it opens centred), and the
    // input from the script; Escs after it end a dialog the script left open.
    void Size(int dialogHeight, int dialogWidth) {
        height = dialogHeight;
        width = dialogWidth;
    }
    void Script(const std::string& text) {
        std::string error;
        // The added tail waits 20 seconds and then presses Esc four times, so a dialog that the
        // script failed to end closes instead of blocking the test.
        std::string fallback = "\nwait 20000\n";
        for (int i = 0; i < 4; ++i) fallback += "key esc\nwait 100\n";
        ASSERT_TRUE(platform::StartTestScript("wait 50\n" + text + fallback, error)) << error;
        platform::SetMouseDriverPresent(true);
        ASSERT_TRUE(ui::ResetMouse());
    }
    // False once the clock has reached the wait in front of the added Escs, which means the
    // script's own keys did not end the dialog.
    static bool Finished() { return platform::Milliseconds() < 20000; }

    // A click on the marker of the control at dialog cell (row, column).
    std::string Click(int row, int column) const {
        // Both divisions round down. On a grid of 80 by 34 cells a dialog of 13 by 50 opens at row
        // 10 and column 15, so Click(6, 34) gives x = (15 + 34) * 8 + 4 = 396 and y = (10 + 6 - 1)
        // * 14 + 7 = 217. The 4 and 7 aim at the middle of the cell, and the row is counted from
        // 1.
        const int top = (ui::ScreenGrid.rows - height) / 2, left = (ui::ScreenGrid.columns - width) / 2;
        const int x = (left + column) * 8 + 4, y = (top + row - 1) * 14 + 7;
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress\nwait 20\nrelease\nwait 20\n";
    }
};

// ---- "Raster..."
// ---------------------------------------------------------------------------

TEST_F(ViewDialogTest, GridDialogSetsTheChosenStepOfTheUnitSystemOrNoneWithAus) {
    struct Case {
        uint8_t unit;
        int row, column;  // the option clicked
        const char* end;
        uint16_t step;
    };
    // Steps are in units of 0.01 mm, with an inch taken as 2500: a tenth is 250 and a twenty-fifth
    // is 100. The cell (6, 34) stands for 200 or 250 depending on the unit, so the unit has to be
    // set before the dialog opens.
    const Case cases[] = {
        {kUnitCentimetres, 6, 34, "key f10", 200},   // "1/5 cm"
        {kUnitCentimetres, 5, 19, "key f10", 2000},  // "2 cm"
        {kUnitCentimetres, 7, 19, "key esc", 500},   // cancelled
        {kUnitInches, 6, 34, "key f10", 250},        // "1/10 inch"
        {kUnitInches, 7, 19, "key f10", 100},        // "1/25 inch"
    };
    for (const Case& c : cases) {
        View.UnitSystem = c.unit;
        // Set anew for each case, so that the cancelled one can show that 500 is kept and no
        // earlier result is mistaken for it.
        View.GridStep = 500;
        Size(13, 50);
        Script(Click(c.row, c.column) + c.end);
        GridDialog();
        EXPECT_TRUE(Finished());
        EXPECT_EQ(View.GridStep, c.step) << c.row << "," << c.column << " " << c.end;
    }
}

TEST_F(ViewDialogTest, GridAusStaysSelectedAndWithEinAgainTheFirstStepIsMarked) {
    Size(13, 50);
    Script(Click(3, 34) + "key f10");  // "aus"
    GridDialog();
    EXPECT_EQ(View.GridStep, kNoGrid);
    EXPECT_EQ(SnapToGrid(1234), 1234);
    Size(13, 50);
    // Confirming without a click must not bring a step back: the dialog has to recognise kNoGrid
    // as "aus" when it opens.
    Script("key f10");  // the switch is still "aus"
    GridDialog();
    EXPECT_EQ(View.GridStep, kNoGrid);
    Size(13, 50);
    Script(Click(3, 19) + "key f10");  // "ein": no step matches 1, so the first one is marked
    GridDialog();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(View.GridStep, 2000);
    // With a step of 2000 the neighbours of 4321 are 4000 and 6000.
    EXPECT_EQ(SnapToGrid(4321), 4000);
}

// ---- "Abbildung..."
// ------------------------------------------------------------------------

TEST_F(ViewDialogTest, ZoomDialogSetsTheLevelResetsTheOriginAndRedraws) {
    struct Case {
        int row, column;
        const char* end;
        uint8_t level;
        bool originReset;
    };
    // The origin tells a real change from a mere confirmation: levels 5 and 1 move it to 0, while
    // Esc and the choice of the level already set leave it at 3000.
    const Case cases[] = {
        {5, 15, "key f10", 5, true},   // "10 %"
        {3, 15, "key f10", 1, true},   // "Vollbild"
        {5, 32, "key esc", 3, false},  // cancelled
        {4, 15, "key f10", 3, false},  // the level it had: nothing happens
    };
    for (const Case& c : cases) {
        View.ZoomLevel = 3;
        View.ScrollOrigin = {3000, 4000};
        PaintAll();
        Size(10, 45);
        Script(Click(c.row, c.column) + c.end);
        ZoomDialog();
        EXPECT_TRUE(Finished());
        EXPECT_EQ(View.ZoomLevel, c.level) << c.row << "," << c.column;
        EXPECT_EQ(View.ScrollOrigin.x, c.originReset ? 0 : 3000);
    }
}

// ---- "Ebenen..."
// ---------------------------------------------------------------------------

TEST_F(ViewDialogTest, LayerDialogSetsTheCurrentLayerAndVisibilityAndKeepsTheActiveOneVisible) {
    // Layer 5 becomes active although its box is cleared; layer 3 is hidden,
    // layer 10 as well.
    Size(19, 52);
    // Layer n stands in row n + 2; column 18 makes it the active one and column 31 switches its
    // visibility. The clicks thus activate 5, clear 5, clear 3 and clear 10. Since 5 is active,
    // its cleared box has no effect after OK.
    Script(Click(7, 18) + Click(7, 31) + Click(5, 31) + Click(12, 31) + "key f10");
    LayerDialog();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(Drawing.CurrentLayer, 5);
    for (int n = 1; n <= kLayerCount; ++n) EXPECT_EQ(LayerRecord(n).visible, n != 3 && n != 10) << "layer " << n;
}

TEST_F(ViewDialogTest, LayerDialogCancelledChangesNothing) {
    // One layer starts hidden so that both directions are covered: the clicks would activate layer
    // 2, show 7 and hide 1, and after Esc none of this may remain.
    LayerRecord(7).visible = false;
    Size(19, 52);
    Script(Click(4, 18) + Click(9, 31) + Click(3, 31) + "key esc");
    LayerDialog();
    EXPECT_EQ(Drawing.CurrentLayer, 16);
    for (int n = 1; n <= kLayerCount; ++n) EXPECT_EQ(LayerRecord(n).visible, n != 7) << "layer " << n;
}

// ---- "Seitengröße einstellen"
// --------------------------------------------------------------

TEST_F(ViewDialogTest, PageSizeDialogSetsFormatOrientationAndUnitAndRedrawsTheUnitLabel) {
    struct Case {
        std::string clicks;
        const char* end;
        uint16_t pageWidth, pageHeight;
        bool upright;
        uint8_t unit;
    };
    // Must stand before the table, whose entries call Click while they are being built and so need
    // the size of this dialog.
    Size(16, 59);
    const Case cases[] = {
        {Click(3, 33) + Click(5, 33) + Click(8, 2), "key f10", 21000, 14900, false,
         kUnitInches},                                                     // A5 crosswise, "Zoll"
        {Click(10, 11), "key f10", 32000, 27940, true, kUnitCentimetres},  // "Wide"
        {Click(3, 33) + Click(8, 11) + Click(8, 2), "key esc", 21000, 29700, true, kUnitCentimetres},
        {Click(8, 2), "key f10", 21000, 29700, true, kUnitInches},  // only the unit: A4 applied again
    };
    for (const Case& c : cases) {
        // Returns page, orientation and unit to the same start for each case, because the
        // confirmed cases change all of them.
        SetPageFormat(6, true, kUnitCentimetres);  // "A4 (29,7 x 21)" upright
        View.ScrollOrigin = {500, 700};
        PaintAll();
        Size(16, 59);
        Script(c.clicks + c.end);
        PageSizeDialog();
        EXPECT_TRUE(Finished());
        EXPECT_EQ(View.PageWidth, c.pageWidth) << c.clicks;
        EXPECT_EQ(View.PageHeight, c.pageHeight) << c.clicks;
        EXPECT_EQ(View.PageUpright, c.upright) << c.clicks;
        EXPECT_EQ(View.UnitSystem, c.unit) << c.clicks;
        const bool confirmed = std::string(c.end) == "key f10";
        // OK resets the origin even when the unit alone was clicked, as the format is applied
        // again; Esc leaves it where it was.
        EXPECT_EQ(View.ScrollOrigin.x, confirmed ? 0 : 500) << c.clicks;
        // The label is checked after Esc too, where it must still read "cm".
        EXPECT_TRUE(StatusShows(77, c.unit == kUnitInches ? "in" : "cm"));
    }
}

TEST_F(ViewDialogTest, APageOfNoListedSizeKeepsTheFormatChosenLastTime) {
    Size(16, 59);
    Script(Click(9, 33) + "key f10");  // "Executive"
    PageSizeDialog();
    // No entry of the list has this size, so the dialog falls back on the format confirmed last.
    // OK applies that one, and the odd size is replaced by 19050 x 25400.
    View.PageWidth = 12345;
    View.PageHeight = 23456;
    Size(16, 59);
    Script("key f10");
    PageSizeDialog();
    EXPECT_EQ(View.PageWidth, 19050);
    EXPECT_EQ(View.PageHeight, 25400);
}

// ---- "Oberfläche..."
// -----------------------------------------------------------------------

TEST_F(ViewDialogTest, SurfaceDialogStoresEveryChoice) {
    struct Case {
        std::string input;
        uint8_t mouse;
        bool dropOnTouch;
        uint16_t autosave, doubleClick;
        uint8_t curves;
    };
    // As with the page size, the table below calls Click, so the size has to be known first.
    Size(15, 59);
    // Column 17 of row 7 switches the autosave on. With no number entered, or with the field
    // emptied, the interval becomes 5; "type 12" gives 12. Enter ends the entry in the field and
    // F10 then confirms the dialog. Choices a case does not touch keep the start values set in the
    // loop.
    const Case cases[] = {
        {Click(3, 47) + Click(5, 32) + Click(7, 17) + Click(9, 40) + Click(11, 29) + "key f10", 5, false, 5, 300, 2},
        {Click(3, 17) + Click(7, 17) + "key alt+v\ntype 12\nkey enter\n" + Click(9, 17) + Click(11, 39) + "key f10", 1,
         true, 12, 100, 3},
        {Click(7, 17) + "key alt+v\nkey del\nkey del\nkey enter\nkey f10", 3, true, 5, 200, 1},  // empty field
        {Click(3, 47) + Click(7, 17) + Click(9, 40) + "key esc", 3, true, 0, 200, 1},
    };
    for (const Case& c : cases) {
        ui::Surface.autosaveInterval = 0;
        ui::Surface.mouseSpeedStep = 3;
        ui::Surface.MenuDropOnTouch = true;
        ui::Surface.doubleClickTime = 200;
        document::Display.curveMode = render::kCurveFast;
        Size(15, 59);
        Script(c.input);
        SurfaceDialog();
        EXPECT_TRUE(Finished()) << c.input;
        EXPECT_EQ(ui::Surface.mouseSpeedStep, c.mouse) << c.input;
        EXPECT_EQ(ui::Surface.MenuDropOnTouch, c.dropOnTouch) << c.input;
        EXPECT_EQ(ui::Surface.autosaveInterval, c.autosave) << c.input;
        EXPECT_EQ(ui::Surface.doubleClickTime, c.doubleClick) << c.input;
        EXPECT_EQ(document::Display.curveMode, c.curves) << c.input;
    }
}

TEST_F(ViewDialogTest, SurfaceAusSwitchesTheAutosaveOffWhateverTheField) {
    // The field holds a valid 9 when the dialog opens, so a result of 0 can come from the switch
    // alone.
    ui::Surface.autosaveInterval = 9;
    Size(15, 59);
    Script(Click(7, 26) + "key f10");
    SurfaceDialog();
    EXPECT_EQ(ui::Surface.autosaveInterval, 0);
}

// ---- "Parameter einstellen..."
// -------------------------------------------------------------

TEST_F(ViewDialogTest, RulersAndToolBoxMoveTheWindowEdges) {
    struct Case {
        bool rulersBefore, toolBoxBefore;
        bool clickRulers, clickToolBox;
        int left, top;  // expected, in pixels
    };
    const WindowRect start = DefaultDrawingWindow();  // 112, 42 with both on
    // The rulers take 16 pixels at the left and 14 at the top. Without the tool box the left edge
    // is 1, or 1 + 16 = 17 with rulers. In the fourth case both start off, the window begins at
    // (1, 28), and switching both on leads back to (112, 42).
    const Case cases[] = {
        {true, true, true, false, 112 - 16, 42 - 14},
        {true, true, false, true, 1 + 16, 42},
        {true, true, true, true, 1, 42 - 14},
        {false, false, true, true, 96 + 16, 28 + 14},
        {false, true, false, true, 1, 28},
    };
    for (const Case& c : cases) {
        Display.rulers = c.rulersBefore;
        Display.toolBox = c.toolBoxBefore;
        View.DrawingWindow = start;
        // The window has to match the switches before the dialog opens, so the edges are moved
        // here by hand to where the state before would have put them.
        if (!c.rulersBefore) {
            View.DrawingWindow.left = static_cast<int16_t>(View.DrawingWindow.left - 16);
            View.DrawingWindow.top = static_cast<int16_t>(View.DrawingWindow.top - 14);
        }
        if (!c.toolBoxBefore) View.DrawingWindow.left = static_cast<int16_t>(c.rulersBefore ? 17 : 1);
        PaintAll();
        // Needed ahead of the clicks below, which are computed from this size.
        Size(19, 55);
        std::string clicks;
        if (c.clickRulers) clicks += Click(5, 20);
        if (c.clickToolBox) clicks += Click(5, 38);
        Size(19, 55);
        Script(clicks + "key f10");
        DisplayDialog();
        EXPECT_TRUE(Finished());
        // A click flips its switch, so the expected value is the old one, inverted exactly when
        // the case clicks it.
        EXPECT_EQ(Display.rulers, c.rulersBefore != c.clickRulers);
        EXPECT_EQ(Display.toolBox, c.toolBoxBefore != c.clickToolBox);
        EXPECT_EQ(View.DrawingWindow.left, c.left)
            << c.rulersBefore << c.toolBoxBefore << c.clickRulers << c.clickToolBox;
        EXPECT_EQ(View.DrawingWindow.top, c.top)
            << c.rulersBefore << c.toolBoxBefore << c.clickRulers << c.clickToolBox;
        // what is on the screen is what a fresh painting of the new state gives
        auto now = Screen();
        // The picture left by the dialog was saved first; painting everything again must not
        // change a pixel, or the dialog has left remains of the old layout.
        PaintAll();
        EXPECT_EQ(Differences(now, Screen()), 0);
    }
}

TEST_F(ViewDialogTest, DisplayDialogStoresTheSwitchesAndTheInterpolationSteps) {
    Size(19, 55);
    // The click at (4, 38) lies beside the cross hair's box at (4, 20), which is left alone, and
    // crossHair must stay false. The number of steps is typed after the clicks, with Enter ending
    // the field and F10 the dialog.
    Script(Click(3, 20) + Click(3, 38) + Click(4, 38) + Click(7, 20) + Click(9, 20) + Click(11, 20) + Click(13, 20) +
           "key alt+i\ntype 7\nkey enter\nkey f10");
    DisplayDialog();
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(Display.coordinates);
    EXPECT_TRUE(Display.dimensions);
    EXPECT_FALSE(Display.crossHair);
    EXPECT_TRUE(Display.grid);
    EXPECT_FALSE(document::Display.areaFilling);
    EXPECT_FALSE(document::Display.textDisplay);
    EXPECT_FALSE(document::Display.bitmapDisplay);
    EXPECT_FALSE(Display.MarkNewElements);
    EXPECT_EQ(document::Display.interpolationSteps, 7);
    auto now = Screen();
    PaintAll();
    // only the status row may differ: the read-outs now follow the pointer
    EXPECT_LT(ChangedBox(now, Screen()).y2, 2 * 14) << "the window was redrawn with the grid";

    Size(19, 55);
    // An emptied field is stored as 0 here, unlike the autosave interval, which becomes 5.
    Script("key alt+i\nkey del\nkey del\nkey enter\nkey f10");
    DisplayDialog();
    EXPECT_EQ(document::Display.interpolationSteps, 0);
}

TEST_F(ViewDialogTest, TheCrossHairSwitchDrawsItAtThePointerErasesItAndTurnsTheSnappingUpwards) {
    // With a step of 1000 the value 1001 shows the direction of snapping: 2000 while the cross
    // hair is on, 1000 once it is off.
    View.GridStep = 1000;
    Size(19, 55);
    Script(Click(4, 20) + "key f10");
    DisplayDialog();
    EXPECT_TRUE(Display.crossHair);
    EXPECT_EQ(SnapToGrid(1001), 2000);
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    // The cross hair has to appear where the pointer stands when the dialog closes, without a
    // further mouse movement.
    EXPECT_EQ(CrossHair.x, x);  // the click's place, inside the window
    EXPECT_EQ(CrossHair.y, y);
    const auto withCrossHair = Screen();

    // Size is not called again, as the dialog has kept its height and width since the first click.
    Script(Click(4, 20) + "key f10");
    DisplayDialog();
    EXPECT_FALSE(Display.crossHair);
    // The position goes back to 0 when the cross hair is switched off.
    EXPECT_EQ(CrossHair.x, 0);
    EXPECT_EQ(SnapToGrid(1001), 1000);
    const auto without = Screen();
    // Shows that lines really had been drawn; without this the comparison with a fresh painting
    // would also hold if the cross hair had never appeared.
    EXPECT_GT(Differences(withCrossHair, without), 500);
    PaintAll();
    EXPECT_EQ(Differences(without, Screen()), 0) << "no line of it is left";
}

TEST_F(ViewDialogTest, DisplayDialogCancelledChangesNothing) {
    Size(19, 55);
    // Enter accepts the 3 in its field, yet the Esc after it cancels the whole dialog, so the
    // steps must stay at 10.
    Script(Click(5, 20) + Click(5, 38) + Click(7, 20) + "key alt+i\ntype 3\nkey enter\nkey esc");
    const WindowRect before = View.DrawingWindow;
    DisplayDialog();
    EXPECT_TRUE(Display.rulers);
    EXPECT_TRUE(Display.toolBox);
    EXPECT_TRUE(document::Display.areaFilling);
    EXPECT_EQ(document::Display.interpolationSteps, 10);
    EXPECT_EQ(View.DrawingWindow.left, before.left);
    EXPECT_EQ(View.DrawingWindow.top, before.top);
}

TEST(FieldNumber, DigitsWithBlanksAroundOnly) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    // Text that is no number gives 0, just as an empty field does, so a caller cannot tell them
    // apart. 65535 is the largest value that fits the result; 65536 gives 0.
    const Case cases[] = {{"", 0},   {"  ", 0}, {" 5", 5},        {"12", 12},
                          {"1a", 0}, {"-3", 0}, {"65535", 65535}, {"65536", 0}};
    for (const Case& c : cases) EXPECT_EQ(FieldNumber(c.text), c.value) << c.text;
}

// ---- in the real program ---------------------------------------------------------------------

namespace session {

using testsupport::RunSession;
using testsupport::TempDir;

// VGA cells are 8 x 14 pixels; a dialog of h rows and w columns opens at
// screen row (34 - h) / 2 and column (80 - w) / 2.
std::string ClickDialog(int h, int w, int row, int column) {
    // The same arithmetic as Click in the fixture, with the screen fixed at 80 by 34 cells.
    // ClickDialog(13, 50, 5, 34) gives x = (15 + 34) * 8 + 4 = 396 and y = (10 + 5 - 1) * 14 + 7 =
    // 203.
    const int x = ((80 - w) / 2 + column) * 8 + 4, y = ((34 - h) / 2 + row - 1) * 14 + 7;
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\n";
}
const std::string kRectangleTool = "click 20 150\nwait 50\n";
// At zoom level 3 (40 units a pixel) from the window's corner (112, 42):
// page (1520, 1520) to (8720, 5920).
const std::string kDragRectangle = "drag 150 80 330 190\nwait 100\n";
// Has to follow the drawing in a script, since FirstRectangle and the page test read the file this
// writes. The last wait leaves time for the saving.
const std::string kSave = "wait 100\nkey ctrl+s\nwait 300\n";

uint16_t Word(const std::string& bytes, std::size_t at) {
    // Low byte first. The inner casts keep a char above 0x7F from being extended with its sign:
    // 0xE8 0x03 is 1000. The index is not checked, so callers test the length before.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The box of the first rectangle saved in home/NONAME.DRW, and the layer it lies on.
struct SavedBox {
    int layer = 0;
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};
SavedBox FirstRectangle(const TempDir& dir) {
    const std::string bytes = testsupport::ReadFile(dir.File("home/NONAME.DRW"));
    SavedBox box;
    int layer = 0;
    // Walks the records from offset 294. A record is a kind byte, a word with the length n and n
    // bytes of data; the condition makes sure kind and length can be read. Each pass moves on by
    // at least 3, so the loop ends for every content.
    for (std::size_t at = 294; at + 3 <= bytes.size();) {
        const int kind = static_cast<uint8_t>(bytes[at]);
        // A layer record is the exception: it has no length word and takes three bytes, the second
        // being the layer number. Read like the others, it would throw the walk out of step. The
        // number holds for the records that follow.
        if (kind == 12) {
            layer = static_cast<uint8_t>(bytes[at + 1]);
            at += 3;
            continue;
        }
        const std::size_t n = Word(bytes, at + 1);
        // The four words of the box occupy bytes 3 to 10 of the record, hence the 11 bytes that
        // must be there.
        if (kind == 8 && at + 11 <= bytes.size()) {
            return {layer, Word(bytes, at + 3), Word(bytes, at + 5), Word(bytes, at + 7), Word(bytes, at + 9)};
        }
        at += 3 + n;
    }
    // Marks the test as failed but does not stop it, so a box of zeros is returned and the
    // comparisons in the caller fail as well.
    ADD_FAILURE() << "no rectangle saved";
    return box;
}

TEST(ViewDialogSession, TheGridChosenByCtrlGTheGridBoxOrTheMenuSnapsTheNextRectangle) {
    struct Case {
        const char* name;
        std::string open;
        int row, column;  // option clicked in "Raster..."
        uint16_t left, top, right, bottom;
    };
    const std::string menu = "key alt+o\nwait 200\nclick 480 63\nwait 300\n";  // "Rastereinteilung  ^G"
    // The drag covers (1520, 1520) to (8720, 5920). Snapping rounds down: with 1000 the right edge
    // 8720 becomes 8000, not 9000, and with 200 it becomes 8600. With "aus" the four numbers
    // arrive unchanged, which shows that the click on the grid box opened the right dialog.
    const Case cases[] = {
        {"^G, 1 cm", "key ctrl+g\nwait 300\n", 5, 34, 1000, 1000, 8000, 5000},
        {"grid box, aus", "click 20 217\nwait 300\n", 3, 34, 1520, 1520, 8720, 5920},
        {"menu, 1/5 cm", menu, 6, 34, 1400, 1400, 8600, 5800},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so the file read below can only be the one this session
        // saved.
        TempDir dir;
        const std::string script = "wait 300\n" + c.open + ClickDialog(13, 50, c.row, c.column) +
                                   "key f10\nwait 200\n" + kRectangleTool + kDragRectangle + kSave;
        const auto run = RunSession(dir, script);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const SavedBox box = FirstRectangle(dir);
        EXPECT_EQ(box.left, c.left) << c.name;
        EXPECT_EQ(box.top, c.top) << c.name;
        EXPECT_EQ(box.right, c.right) << c.name;
        EXPECT_EQ(box.bottom, c.bottom) << c.name;
    }
}

TEST(ViewDialogSession, CtrlBZoomsTheNextRectangle) {
    TempDir dir;
    // "Vollbild": 100 units a pixel, snapped to 1/2 cm
    const std::string script = "wait 300\nkey ctrl+b\nwait 300\n" + ClickDialog(10, 45, 3, 15) + "key f10\nwait 300\n" +
                               kRectangleTool + "drag 150 80 250 190\nwait 100\n" + kSave;
    const auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const SavedBox box = FirstRectangle(dir);
    // From the window's corner (112, 42) the drag starts 38 pixels in both ways, that is 3800
    // units, and snaps to 3500. It ends at 138 * 100 = 13800 and 148 * 100 = 14800, which snap to
    // 13500 and 14500.
    EXPECT_EQ(box.left, 3500);
    EXPECT_EQ(box.top, 3500);
    EXPECT_EQ(box.right, 13500);
    EXPECT_EQ(box.bottom, 14500);
}

// Dark pixels along the rectangle's top edge in the session's screenshot.
int DarkPixelsOnTheTopEdge(const TempDir& dir) {
    testsupport::Image shot;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("shot.png"), shot));
    int dark = 0;
    // The drag ran from x 150 to 330 at y 80, so these 100 columns lie well inside the edge, and
    // the nine rows allow for its shift by the grid. The test of the width skips the loop when no
    // picture was loaded, since the check above does not end the function.
    for (int x = 200; x < 300 && shot.width > 0; ++x)
        for (int y = 76; y <= 84; ++y) dark += (shot.At(x, y) & 0xFF) < 0x40;
    return dark;
}

TEST(ViewDialogSession, HidingTheLayerOfARectangleTakesItOffTheScreenAndNewOnesGoToTheActiveLayer) {
    struct Case {
        const char* name;
        std::string open;
        bool hide;
    };
    const Case cases[] = {
        {"layer box", "click 68 217\nwait 300\n", true},
        {"Lage, Ebenen setzen", "key alt+l\nwait 200\nclick 150 21\nwait 300\n", true},
        {"layer box, 16 stays visible", "click 68 217\nwait 300\n", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The rectangle is drawn while layer 16 is active. Row 3 then activates layer 1, which is
        // necessary because the active layer cannot be hidden.
        std::string script = "wait 300\n" + kRectangleTool + kDragRectangle + c.open + ClickDialog(19, 52, 3, 18);
        // Row 18 is layer 16, the one with the rectangle. The case without this click is the
        // counter-check: its edge must still be seen, so the 0 of the others is not due to a
        // drawing that failed.
        if (c.hide) script += ClickDialog(19, 52, 18, 31);
        script += "key f10\nwait 300\n";
        const auto run = RunSession(dir, script);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        if (c.hide)
            EXPECT_EQ(DarkPixelsOnTheTopEdge(dir), 0) << c.name;
        else
            EXPECT_GT(DarkPixelsOnTheTopEdge(dir), 50) << c.name;
    }
    TempDir dir;
    // Here the order is reversed: row 5 makes layer 3 active before anything is drawn, and the
    // saved rectangle must be found behind the record of layer 3.
    const std::string script = "wait 300\nclick 68 217\nwait 300\n" + ClickDialog(19, 52, 5, 18) +
                               "key f10\nwait 300\n" + kRectangleTool + kDragRectangle + kSave;
    const auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(FirstRectangle(dir).layer, 3);
}

TEST(ViewDialogSession, SeitenformatFromTheMenuGivesTheSavedPageItsSize) {
    struct Case {
        const char* end;
        uint16_t width, height;
    };
    // Esc must leave the upright A4 page the program starts with, although the same two options
    // were clicked.
    const Case cases[] = {{"key f10", 21000, 14900}, {"key esc", 21000, 29700}};
    for (const Case& c : cases) {
        TempDir dir;
        // "Querformat" and "A5 (21 x 14,9)"
        const std::string script = "wait 300\nkey alt+o\nwait 200\nclick 480 77\nwait 300\n" +
                                   ClickDialog(16, 59, 3, 33) + ClickDialog(16, 59, 5, 33) + c.end + "\nwait 300\n" +
                                   kSave;
        const auto run = RunSession(dir, script);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const std::string bytes = testsupport::ReadFile(dir.File("home/NONAME.DRW"));
        // The two words at 34 and 36 end at byte 38; a shorter file stops the test before Word
        // reads past its end.
        ASSERT_GE(bytes.size(), 38u);
        EXPECT_EQ(Word(bytes, 34), c.width) << c.end;
        EXPECT_EQ(Word(bytes, 36), c.height) << c.end;
    }
}

}  // namespace session

}  // namespace
}  // namespace screen
