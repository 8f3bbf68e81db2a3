// Tests of the preferences file: the 649-byte layout, the defaults, the round trip, values out of range, short files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/selection.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
#include "files/symbol_file.h"
#include "platform/dos.h"
#include "platform/input.h"
#include "render/render.h"
#include "screen/view_dialogs.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "support/test_support.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/toolkit_fixture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// The record as the layout's tables give it, built byte by byte here.
struct Image {
    // Offsets in the tests are zero-based positions in this record. It starts as 649 zero bytes,
    // so a field that no call fills is expected to be 0.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(649, 0);
    void Byte(std::size_t at, uint8_t v) { bytes[at] = v; }
    // Words are stored low byte first: 500 at offset 508 becomes 0xF4 at 508 and 0x01 at 509.
    // Negative numbers go in as their 16-bit pattern, so 0xFFFF stands for -1.
    void Word(std::size_t at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    // A text field takes 81 bytes: one length byte and 80 for the characters, which is why
    // neighbouring texts start at 0, 81, 162 and so on. The text may have at most 80 characters,
    // since nothing here stops a longer one from running into the next field.
    void Text(std::size_t at, const std::string& s) {
        bytes[at] = static_cast<uint8_t>(s.size());
        for (std::size_t i = 0; i < 80; ++i) bytes[at + 1 + i] = 0;  // the bytes after the text are written as 0
        for (std::size_t i = 0; i < s.size(); ++i) bytes[at + 1 + i] = static_cast<uint8_t>(s[i]);
    }
};

// A start without the file on VGA 640 x 480 (cells 8 x 14, 34 rows), StartDirectory "C:\".
Image DefaultImage() {
    // Only the values that are not zero are set. The symbol file's name at 243, its open flag at
    // 486 and its count at 487 stay 0, as do the scroll origin at 510 and the pointer words from
    // 639.
    Image m;
    m.Text(0, "NONAME.DRW");
    m.Text(81, "*.DRW");
    m.Text(162, "C:\\");
    m.Text(324, "*.SYM");
    m.Text(405, "C:\\");
    m.Byte(489, 11);
    m.Byte(490, 1);  // tool box
    m.Byte(491, 1);  // rulers
    m.Byte(493, 1);  // areas filled
    // The drawing window is stored as left, top, right, bottom. In pixels these four words come to
    // 112, 42, 623 and 460, which fits the 640 x 480 screen.
    m.Word(495, 14 * 8);
    m.Word(497, 3 * 14);
    m.Word(499, 639 - 2 * 8);
    m.Word(501, 33 * 14 - 2);
    m.Byte(503, 1);
    m.Word(504, 10);
    m.Byte(506, 3);
    m.Byte(507, 1);
    m.Word(508, 500);
    m.Text(515, "DRAW.PAT");
    m.Word(600, 200);
    m.Byte(602, 1);
    m.Byte(603, 1);
    m.Byte(604, 1);
    m.Word(605, 3);
    m.Byte(611, 1);
    m.Byte(612, 1);
    m.Word(618, 255);  // the further line-setting bytes: 0, 0, then the word 255
    m.Byte(620, 15);
    m.Byte(624, 14);
    // Each real takes six bytes with its exponent first, biased by 129. 0x81 is 129, so the
    // exponent is 0, and the five zero bytes after it leave the value at exactly 1.0. The two
    // reals fill 627 to 638.
    m.Byte(627, 0x81);  // Real6 1.0
    m.Byte(633, 0x81);
    return m;
}

// Lists the differing bytes for a failure message, in decimal, as offset, value in a, value in b:
// " @506:5/3" means a holds 5 and b holds 3 at offset 506.
std::string Hex(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::string out;
    // Only the common length is walked, so records of different size show no entry for the
    // surplus. The vector comparison beside each call is what catches that.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) out += " @" + std::to_string(i) + ":" + std::to_string(a[i]) + "/" + std::to_string(b[i]);
    return out;
}

class PreferencesTest : public toolkit_test::HomeScreen {
protected:
    // Builds the record anew from the live settings on each call, so the result depends on when it
    // is called. Copying it into a vector lets it be compared directly with Image::bytes.
    std::vector<uint8_t> Assembled() {
        const PreferencesImage image = AssemblePreferences();
        return {image.begin(), image.end()};
    }
};

TEST_F(PreferencesTest, AStartWithoutTheFileGivesTheDefaultsOfTheTablesByteForByte) {
    ReadPreferences();
    EXPECT_EQ(Assembled(), DefaultImage().bytes) << Hex(Assembled(), DefaultImage().bytes);
    EXPECT_EQ(WritePreferences(), 0);
    const std::vector<uint8_t> defaults = DefaultImage().bytes;
    // The expected string is built from an iterator range because the record is full of zero
    // bytes, at which a C string would end.
    EXPECT_EQ(testsupport::ReadFile(home + "/MERODA.INF"), std::string(defaults.begin(), defaults.end()));
    EXPECT_FALSE(fs::exists(home + "/MERODA.$$$")) << "the temporary file is renamed into place";
}

// Every setting changed away from its default, and where it lies in the record.
struct Changed {
    // A row is one byte or one word, chosen by size, and has to agree with the value
    // ChangeEverySetting assigns. Texts, the tool and the drawing window are not in the table; the
    // test sets them separately.
    std::size_t offset;
    int size;
    uint16_t value;
};
// clang-format off
const std::vector<Changed> kChanged = {
    {490, 1, 0},    {491, 1, 0},    {492, 1, 1},  {493, 1, 0},    {494, 1, 1},   {503, 1, 0},
    {504, 2, 25},   {506, 1, 5},    {507, 1, 2},  {508, 2, 1250}, {510, 2, 3000}, {512, 2, 4500},
    {598, 2, 7},    {600, 2, 300},  {602, 1, 0},  {603, 1, 0},    {604, 1, 0},    {605, 2, 5},
    {611, 1, 0},    {612, 1, 3},    {613, 1, 4},  {614, 1, 2},    {615, 1, 6},    {620, 1, 9},
    {621, 1, 17},   {622, 1, 1},    {623, 1, 2},  {624, 1, 36},   {625, 1, 1},    {626, 1, 5},
    {647, 1, 1},    {648, 1, 1},
};
// clang-format on

void ChangeEverySetting() {
    // This assigns the whole structure and so resets its other members too. The single assignments
    // to document::Display further down must therefore come after it.
    document::Display = {true, true,  true,
                         true, false, false};  // coordinates, dimensions, cross-hair, grid; no rulers, no tool box
    document::Display.areaFilling = false;
    document::Display.textDisplay = false;
    document::Display.bitmapDisplay = false;
    document::Display.curveMode = render::kCurveAuto;
    document::Display.interpolationSteps = 25;
    document::View.PageUpright = false;
    document::View.ZoomLevel = 5;
    document::View.UnitSystem = document::kUnitInches;
    document::View.GridStep = 1250;
    document::View.ScrollOrigin = {3000, 4500};
    // The changed values also have to pass the checks made on reading, or they would not come
    // back. This window lies inside 640 x 480 with left below right and top below bottom.
    document::View.DrawingWindow = {9, 14, 600, 400};
    ui::Surface.autosaveInterval = 7;
    ui::Surface.doubleClickTime = 300;
    ui::Surface.MenuDropOnTouch = false;
    ui::Surface.mouseSpeedStep = 5;
    document::Display.MarkNewElements = false;
    document::LineSettings.lineColour = 4;
    document::LineSettings.lineStyle = 2;
    document::LineSettings.lineWidth = 6;
    document::FillSettings = {9, 17, 1};
    // The initialiser order is not the order in the file: 2 lands at 623, 5 at 626, 1 at 625 and
    // 36 at 624.
    document::TextSettings = {2, 5, 1, 36};
    document::DrawingFile.mask = "*.PLN";
    // The trailing backslash is needed, as a directory without one is refused on reading.
    document::DrawingFile.directory = "D:\\PLAENE\\";
    document::DrawingFile.name = "HAUS.PLN";
    files::SymbolFile.name = "MOEBEL.SYM";
    files::SymbolFile.mask = "*.SYM";
    files::SymbolFile.directory = "C:\\SYMBOLE\\";
    PatternEditor.PatternFilePath = "C:\\EIGENE.PAT";
    document::Tool = document::kToolRectangle;
}

TEST_F(PreferencesTest, EverySettingLiesWhereTheLayoutSaysAndComesBackOnTheNextStart) {
    ReadPreferences();
    ChangeEverySetting();
    std::vector<uint8_t> bytes = Assembled();
    Image expected = DefaultImage();
    // Starts from the defaults and overlays the table, so a byte that changes without being listed
    // shows up as a difference too.
    for (const Changed& c : kChanged)
        c.size == 1 ? expected.Byte(c.offset, static_cast<uint8_t>(c.value)) : expected.Word(c.offset, c.value);
    expected.Text(0, "HAUS.PLN");
    expected.Text(81, "*.PLN");
    expected.Text(162, "D:\\PLAENE\\");
    expected.Text(243, "MOEBEL.SYM");
    expected.Text(405, "C:\\SYMBOLE\\");
    expected.Text(515, "C:\\EIGENE.PAT");
    expected.Byte(489, document::kToolRectangle);
    expected.Word(495, 9);
    expected.Word(497, 14);
    expected.Word(499, 600);
    expected.Word(501, 400);
    EXPECT_EQ(bytes, expected.bytes) << Hex(bytes, expected.bytes);

    ASSERT_EQ(WritePreferences(), 0);
    // Clears the changed settings from memory first. Without this the next check could pass on
    // values left over from above, even if nothing were read from the file.
    SetDefaultPreferences();
    ReadPreferences();
    // the next start: every setting back, but unnamed, the pointer tool, nothing selected
    expected.Text(0, "NONAME.DRW");
    // The file itself still holds the rectangle tool and HAUS.PLN; these two fields are expected
    // to differ from it because a start does not take them over.
    expected.Byte(489, document::kToolPointer);
    EXPECT_EQ(Assembled(), expected.bytes) << Hex(Assembled(), expected.bytes);
    EXPECT_EQ(document::DrawingFile.name, "NONAME.DRW");
    EXPECT_EQ(document::Tool, document::kToolPointer);
    EXPECT_FALSE(document::Drawing.SelectionFlag);
    EXPECT_FALSE(document::Drawing.ModifiedFlag);
}

// A byte (or word) the program cannot show, and the setting that keeps its default.
struct OutOfRange {
    // Printed when a case fails, since all cases run in one loop and share the same check.
    const char* what;
    std::size_t offset;
    int size;
    uint16_t value;
};
// clang-format off
const std::vector<OutOfRange> kOutOfRange = {
    {"zoom level 0", 506, 1, 0},        {"zoom level 7", 506, 1, 7},
    {"unit system 3", 507, 1, 3},       {"grid step 0", 508, 2, 0},
    {"line colour 16", 613, 1, 16},     {"line style 4", 614, 1, 4},
    {"line width 8", 615, 1, 8},        {"fill colour 200", 620, 1, 200},
    {"pattern 32", 621, 1, 32},         {"shadow 2", 622, 1, 2},
    {"text size 0", 624, 1, 0},         {"direction 4", 625, 1, 4},
    {"style bit 8", 626, 1, 8},         {"double-click 150", 600, 2, 150},
    {"double-click 400", 600, 2, 400},  {"mouse speed 0", 605, 2, 0},
    {"mouse speed 6", 605, 2, 6},       {"curve drawing 4", 612, 1, 4},
    {"curve steps 100", 504, 2, 100},   {"tool box 2", 490, 1, 2},
    {"origin beyond the page", 510, 2, 21001},
    {"window right beyond the screen", 499, 2, 640},
    {"window bottom beyond the screen", 501, 2, 480},
    {"window left right of its right edge", 495, 2, 630},
    {"window top negative", 497, 2, 0xFFFF},
};
// clang-format on

// The four pointer words: where the tracking saw the pointer last, then
// where it stands now; a start takes neither from the file.
TEST_F(PreferencesTest, ThePointerAsTrackedAndAsItStandsIsWrittenAndNotTakenBack) {
    ReadPreferences();
    ui::InputState.mouseInUse = platform::MouseReset();
    ASSERT_TRUE(ui::InputState.mouseInUse);
    platform::MouseSetPosition(200, 150);
    // Records 200, 150 as the position last seen. The move after it is deliberately not tracked,
    // so the two pairs of words differ and a mix-up between them would show.
    TrackMouse();
    platform::MouseSetPosition(312, 254);
    const std::vector<uint8_t> bytes = Assembled();
    // Joins low and high byte again: 312 is stored as 56 and 1, and 56 + 1 * 256 gives 312.
    const auto word = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(word(639), 200);
    EXPECT_EQ(word(641), 150);
    EXPECT_EQ(word(643), 312);
    EXPECT_EQ(word(645), 254);
    ASSERT_EQ(WritePreferences(), 0);
    // Moves the pointer away from both stored positions, so that a start restoring either of them
    // would be noticed.
    platform::MouseSetPosition(20, 30);
    ReadPreferences();
    int x = 0, y = 0;
    platform::MousePosition(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
}

TEST_F(PreferencesTest, AValueOutOfItsRangeKeepsItsDefaultAndNothingElseChanges) {
    const std::vector<uint8_t> defaults = DefaultImage().bytes;
    for (const OutOfRange& c : kOutOfRange) {
        Image file;
        // Each case starts again from the defaults, so exactly one bad value is tested at a time.
        // Some are bad only in relation to others: a left edge of 630 is on the screen but lies
        // beyond the right edge of 623.
        file.bytes = defaults;
        file.Byte(492, 1);  // one good change beside the bad one, which must still come through
        c.size == 1 ? file.Byte(c.offset, static_cast<uint8_t>(c.value)) : file.Word(c.offset, c.value);
        testsupport::WriteFile(home + "/MERODA.INF", std::string(file.bytes.begin(), file.bytes.end()));
        ReadPreferences();
        // The bad value is left out of the expected record, while the grid byte at 492 is kept.
        // This shows that one refused value does not cause the rest of the file to be dropped.
        std::vector<uint8_t> expected = defaults;
        expected[492] = 1;
        EXPECT_EQ(Assembled(), expected) << c.what << Hex(Assembled(), expected);
    }
}

TEST_F(PreferencesTest, TextsTooLongOrWithoutTheirFormKeepTheirDefaults) {
    Image file = DefaultImage();
    // Changes the length byte alone and leaves the characters "*.DRW" in place. Text() cannot be
    // used for this, as an 81st character would fall on the length byte of the next field at 162.
    file.bytes[81] = 81;           // a mask longer than its capacity
    file.Text(162, "C:\\PLAENE");  // a directory without its backslash
    file.Text(324, "");            // an empty mask
    file.Text(243, "MOEBEL.SYM");  // the symbol name may be anything, and is taken
    testsupport::WriteFile(home + "/MERODA.INF", std::string(file.bytes.begin(), file.bytes.end()));
    ReadPreferences();
    EXPECT_EQ(document::DrawingFile.mask, "*.DRW");
    EXPECT_EQ(document::DrawingFile.directory, "C:\\");
    EXPECT_EQ(files::SymbolFile.mask, "*.SYM");
    EXPECT_EQ(files::SymbolFile.name, "MOEBEL.SYM");
    EXPECT_FALSE(files::SymbolFile.open) << "a symbol file that is not there is not opened";
}

TEST_F(PreferencesTest, TheSymbolFileNamedIsOpenedWhenItExists) {
    // one symbol: its 40-byte header with the end offset 40 + 27, a rectangle's record
    std::string symbol("\x43\0\0\0\x05Tisch", 10);
    // The header is 10 bytes above, 20 zeros here and 10 bytes below, 40 in all. The string pieces
    // are given explicit lengths because they contain zero bytes.
    symbol.append(20, '\0');
    symbol += std::string("\x0a\0\x0a\0\x14\0\x14\0\x01\0", 10);
    symbol += std::string("\x08\x12\0", 3) + std::string("\x0a\0\x0a\0\x14\0\x14\0", 8) + std::string(10, '\0');
    testsupport::WriteFile(home + "/MOEBEL.SYM", symbol);
    Image file = DefaultImage();
    file.Text(243, "MOEBEL.SYM");
    // The count of 7 contradicts the single symbol in the file on purpose: the 1 expected below
    // can only come from reading the symbol file itself.
    file.Byte(486, 1);  // the file's open flag and count are not taken
    file.Word(487, 7);
    testsupport::WriteFile(home + "/MERODA.INF", std::string(file.bytes.begin(), file.bytes.end()));
    ReadPreferences();
    EXPECT_TRUE(files::SymbolFile.open);
    EXPECT_EQ(files::SymbolFile.count, 1);
    // Slots are counted from 1, so the first symbol is in slots[1].
    EXPECT_EQ(files::SymbolFile.slots[1].name, "Tisch");
    EXPECT_EQ(files::SymbolFile.lastSymbol, 0);
}

TEST_F(PreferencesTest, AShortFileGivesWhatItHoldsAndTheDefaultsForTheRest) {
    Image file = DefaultImage();
    file.Byte(492, 1);     // grid on: inside the short file
    file.Byte(506, 6);     // zoom level 6: the file ends before it
    file.Word(508, 1000);  // and before the grid step
    // The sizes cover an empty file, a cut inside the first text, one inside the third, one
    // directly before the zoom level, and one a single byte short of the full 649.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200}, std::size_t{506}, std::size_t{648}}) {
        testsupport::WriteFile(home + "/MERODA.INF",
                               std::string(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        ReadPreferences();
        EXPECT_EQ(document::Display.grid, size > 492) << size;
        EXPECT_EQ(document::View.ZoomLevel, size > 506 ? 6 : 3) << size;
        // A word counts only when both its bytes are there. The grid step occupies 508 and 509, so
        // the file needs at least 510 bytes, whereas the zoom byte at 506 needs 507.
        EXPECT_EQ(document::View.GridStep, size >= 510 ? 1000 : 500) << size;
        EXPECT_EQ(document::Display.dimensions, false) << size;
    }
}

TEST_F(PreferencesTest, TwoColourScreensStartWithFillColourZeroWhateverTheFileSays) {
    ReadPreferences();
    document::FillSettings.fillColour = 12;
    ASSERT_EQ(WritePreferences(), 0);
    platform::InitGraph(platform::kAdapterCga, 4, "");
    // The grid has to be computed again after the change of mode and before the preferences are
    // read, so that the window is judged against the new screen and not the VGA one.
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterCga, 4, platform::GetMaxX(), platform::GetMaxY());
    ReadPreferences();
    EXPECT_EQ(document::FillSettings.fillColour, 0);
    EXPECT_EQ(document::View.DrawingWindow.bottom, document::DefaultDrawingWindow().bottom)
        << "a VGA window does not fit the CGA screen";
}

TEST_F(PreferencesTest, TheOpenSymbolFileIsWrittenAsItStandsAndTheNextStartBeginsWithNone) {
    ReadPreferences();
    // The state is set by hand with no symbol file behind it, as only the copying into the record
    // matters here.
    files::SymbolFile.open = true;
    files::SymbolFile.count = 7;
    files::SymbolFile.lastSymbol = 3;
    const std::vector<uint8_t> bytes = Assembled();
    EXPECT_EQ(bytes[486], 1);
    EXPECT_EQ(bytes[487] | bytes[488] << 8, 7);
    EXPECT_EQ(bytes[609] | bytes[610] << 8, 3);
    // Applies the record straight from memory, without a file in between. The values 7 and 3 are
    // in these bytes, yet both must end up as 0.
    ApplyPreferences(bytes.data(), bytes.size());
    EXPECT_EQ(files::SymbolFile.lastSymbol, 0) << "the symbol placed last is not taken from the file";
    EXPECT_EQ(files::SymbolFile.count, 0);
}

TEST_F(PreferencesTest, AFailedWriteWarnsAndLeavesTheOldFileWhole) {
    ReadPreferences();
    ASSERT_EQ(WritePreferences(), 0);
    const std::string before = testsupport::ReadFile(home + "/MERODA.INF");
    // Empties the list of errors so that the count of one below refers to this write alone.
    files::FileErrors = {};
    // Makes the new record differ from the one on disk. Otherwise an overwritten file would look
    // the same as an untouched one.
    document::View.ZoomLevel = 6;
    platform::DosFailWriteAfter(1);
    EXPECT_NE(WritePreferences(), 0);
    // Stops the test if there is no warning, because back() on an empty list is undefined.
    ASSERT_EQ(files::FileErrors.held.size(), 1u);
    const std::string& warned = files::FileErrors.held.back();
    EXPECT_NE(warned.find("MERODA.INF"), std::string::npos) << warned;
    EXPECT_EQ(testsupport::ReadFile(home + "/MERODA.INF"), before);
    EXPECT_FALSE(fs::exists(home + "/MERODA.$$$"));
}

}  // namespace
}  // namespace shell
