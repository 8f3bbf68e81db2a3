// Tests of the screen start-up: cell grid, mode argument, drive table, palette file, colours, desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/real6.h"
#include "support/test_support.h"
#include "ui/input.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

// ---- the cell grid ----------------------------------------------------------------------------

TEST(ScreenGrid, FollowsTheAdapterTable) {
    struct Case {
        const char* name;
        int adapter, mode, maxX, maxY;
        uint16_t rows, cellHeight, columns;
        bool hercules, planar16;
    };
    // Columns are the pixel width divided by 8: 640 gives 80, 720 gives 90. Rows do not always
    // follow from the height. 480 / 14 gives 34, but VGA with 350 lines also has 34 rows, using
    // 340 lines at height 10, and Hercules has 25 rows of 14, which is 350, on 348 lines. A
    // formula in place of the table would have to keep these two cases.
    const Case cases[] = {
        {"VGA 640x480", 9, 2, 639, 479, 34, 14, 80, false, true},
        {"VGA 640x350", 9, 1, 639, 349, 34, 10, 80, false, true},
        {"EGA", 3, 1, 639, 349, 25, 14, 80, false, true},
        {"EGA 64K", 4, 1, 639, 349, 25, 14, 80, false, true},
        {"EGA mono", 5, 3, 639, 349, 25, 14, 80, false, true},
        {"Hercules", 7, 0, 719, 347, 25, 14, 90, true, false},
        {"CGA", 1, 4, 639, 199, 25, 8, 80, false, false},
        {"MCGA", 2, 5, 639, 479, 34, 14, 80, false, false},
        {"AT&T", 8, 5, 639, 399, 28, 14, 80, false, false},
    };
    for (const Case& c : cases) {
        ui::ScreenGridRecord grid = ui::ComputeScreenGrid(c.adapter, c.mode, c.maxX, c.maxY);
        EXPECT_EQ(grid.adapter, c.adapter) << c.name;
        EXPECT_EQ(grid.mode, c.mode) << c.name;
        EXPECT_EQ(grid.rows, c.rows) << c.name;
        EXPECT_EQ(grid.cellHeight, c.cellHeight) << c.name;
        EXPECT_EQ(grid.cellWidth, 8) << c.name;
        EXPECT_EQ(grid.columns, c.columns) << c.name;
        EXPECT_EQ(grid.hercules, c.hercules) << c.name;
        EXPECT_EQ(grid.planar16, c.planar16) << c.name;
    }
}

TEST(ScreenGrid, DefaultModes) {
    // Indexed by adapter number, so element 0 is a filler that the loop skips. The modes agree
    // with the grid cases above: adapter 9 starts in mode 2, adapter 7 in mode 0.
    const int expected[11] = {0, 4, 5, 1, 1, 3, 1, 0, 5, 2, 0};
    for (int adapter = 1; adapter <= 10; ++adapter) EXPECT_EQ(ui::DefaultMode(adapter), expected[adapter]) << adapter;
}

// ---- the mode argument ---------------------------------------------------------------------------

TEST(ModeArgument, NumberOrZeroOrDefault) {
    // The default, 2 here, is used for an empty argument alone; text that is no number gives 0.
    // Leading blanks are accepted and trailing ones are not, and "$" introduces hexadecimal
    // digits. The result has 16 bits with a sign: decimal 32768 is out of range and gives 0, while
    // "$FFFF" is taken as a bit pattern and gives -1.
    struct Case {
        const char* argument;
        int mode;
    };
    // clang-format off
    const Case cases[] = {
        {"1", 1},   {"0", 0},    {"x", 0},    {"", 2},     {"12x", 0}, {"1 ", 0},  {" 3", 3},
        {"+1", 1},  {"-1", -1},  {"$A", 10},  {"$", 0},    {"-", 0},   {"1.0", 0}, {"99999", 0},
        {"32767", 32767}, {"-32768", -32768}, {"32768", 0}, {"$FFFF", -1},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ui::ModeFromArgument(c.argument, 2), c.mode) << '"' << c.argument << '"';
}

// ---- start directory and drives -------------------------------------------------------------

TEST(StartDirectory, EndsInABackslash) {
    // A path that already ends in a backslash, such as a root, must come back unchanged, so that
    // file names can be appended without doubling it.
    EXPECT_EQ(ui::StartDirectoryFrom("C:\\"), "C:\\");
    EXPECT_EQ(ui::StartDirectoryFrom("C:\\WORK"), "C:\\WORK\\");
    EXPECT_EQ(ui::StartDirectoryFrom("D:\\A\\B\\"), "D:\\A\\B\\");
}

// Puts a temporary directory behind C:, so that the free space query has a drive to answer for.
// The directories are members and live as long as the test that uses them.
class DriveTableTest : public ::testing::Test {
protected:
    testsupport::TempDir driveC, driveE;
    void SetUp() override { ASSERT_TRUE(platform::MapDrive('C', driveC.path)); }
};

TEST_F(DriveTableTest, FloppiesFirstThenDrivesThatAnswerTheFreeSpaceQuery) {
    ASSERT_TRUE(platform::MapDrive('E', driveE.path));
    struct Case {
        int floppies;
        // Indexed by drive number with A: as 1. The values are 0 for no drive, 1 for a floppy and
        // 2 for a drive that answers the free space query.
        uint8_t expected[11];  // drives 0 (unused) .. 10 (J:)
    };
    // C: and E: are mapped and so are 2 in all rows. With four floppies the numbers 1 to 4 would
    // be floppies, but 3 answers the query and stays 2, which leaves 1, 2 and 4. A count of 0 is
    // raised to 1, so A: is there in any case.
    const Case cases[] = {
        {1, {0, 1, 0, 2, 0, 2, 0, 0, 0, 0, 0}},  // one floppy: A: only
        {2, {0, 1, 1, 2, 0, 2, 0, 0, 0, 0, 0}},
        {0, {0, 1, 0, 2, 0, 2, 0, 0, 0, 0, 0}},  // at least one
        {4, {0, 1, 1, 2, 1, 2, 0, 0, 0, 0, 0}},  // C: answers, so it is no floppy
    };
    for (const Case& c : cases) {
        // 9 is none of the values the table uses, so an entry that BuildDriveTable does not write
        // shows up, as would one left from the previous case.
        std::fill(std::begin(ui::Machine.DriveTable), std::end(ui::Machine.DriveTable), uint8_t{9});
        ui::BuildDriveTable(c.floppies);
        for (int drive = 0; drive <= 10; ++drive)
            EXPECT_EQ(ui::Machine.DriveTable[drive], c.expected[drive]) << c.floppies << " floppies, drive " << drive;
        for (int drive = 11; drive <= 26; ++drive) EXPECT_EQ(ui::Machine.DriveTable[drive], 0) << drive;
    }
    // Without an argument the count comes from the platform, so the expectation for B: has to ask
    // the platform as well.
    ui::BuildDriveTable();
    EXPECT_EQ(ui::Machine.DriveTable[1], 1);
    EXPECT_EQ(ui::Machine.DriveTable[2], platform::FloppyDriveCount() >= 2 ? 1 : 0);
}

TEST_F(DriveTableTest, ToolkitStartUpSetsStartDirectoryAndPlacement) {
    // Each of these globals gets a value that differs from the one expected after the start-up;
    // otherwise a reset that does not happen would go unnoticed.
    ui::Primitives.PlaceOnScreen = false;
    ui::CurrentWindow = {4, 5, 6, 7};
    ui::Primitives.textOffset = 3;
    ui::InputState.pendingKeys = "abc";
    ui::InputState.keyCode = 12;
    ui::InputState.buttons = 1;
    ui::InputState.clockShown = true;
    ui::DesktopRepaintHook = nullptr;
    ui::ToolkitStartUp();
    EXPECT_EQ(ui::Machine.StartDirectory, "C:\\");
    EXPECT_TRUE(ui::Primitives.PlaceOnScreen);
    EXPECT_EQ(ui::CurrentWindow.top, 1);
    EXPECT_EQ(ui::CurrentWindow.left, 1);
    EXPECT_EQ(ui::Primitives.textOffset, 0);
    EXPECT_TRUE(ui::InputState.pendingKeys.empty());
    EXPECT_EQ(ui::InputState.keyCode, 0);
    EXPECT_EQ(ui::InputState.buttons, 0);
    EXPECT_FALSE(ui::InputState.clockShown);
    EXPECT_EQ(ui::DesktopRepaintHook, &ui::PaintDesktop);
    EXPECT_EQ(ui::Machine.DriveTable[3], 2);
}

// ---- the palette file ------------------------------------------------------------------------

class PaletteFileTest : public ::testing::Test {
protected:
    testsupport::TempDir home;
    uint8_t record[ui::kPaletteRecordSize] = {};
    uint8_t defaults[ui::kPaletteRecordSize] = {};
    void SetUp() override {
        ASSERT_TRUE(platform::MapDrive('C', home.path));
        // FindPaletteFile looks in this directory first, and the global may still hold the value
        // of an earlier test, so it is set for each test.
        ui::Machine.StartDirectory = "C:\\";
        ui::DefaultPaletteRecord(defaults, false);
    }
    // Builds file contents from the leading bytes and fills the rest with zeros. The size must be
    // at least the number of values, since the loop writes without checking it.
    static std::string Bytes(std::initializer_list<int> values, std::size_t size) {
        std::string bytes(size, '\0');
        std::size_t i = 0;
        for (int v : values) bytes[i++] = static_cast<char>(v);
        return bytes;
    }
};

TEST_F(PaletteFileTest, DefaultsFollowTheColourAndMonochromeColumns) {
    const uint8_t colour[22] = {0, 4, 1, 0, 13, 0, 0, 3, 0, 7, 8, 7, 0, 2, 15, 4, 0, 7, 0, 3, 0, 9};
    const uint8_t mono[22] = {15, 0, 7, 0, 15, 0, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7};
    uint8_t monoRecord[ui::kPaletteRecordSize];
    ui::DefaultPaletteRecord(monoRecord, true);
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(defaults[i], colour[i]) << i;
        EXPECT_EQ(monoRecord[i], mono[i]) << i;
    }
    EXPECT_EQ(defaults[24], 3);
    EXPECT_EQ(defaults[25], 1);
    EXPECT_EQ(defaults[26], 1);
    EXPECT_EQ(defaults[27], 0);
    EXPECT_EQ(defaults[108], 0);
    // Joined by OR, the five bytes give 0 only if each of them is 0.
    EXPECT_EQ(defaults[189] | defaults[190] | defaults[191] | defaults[192] | defaults[193], 0);
}

TEST_F(PaletteFileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(ui::FindPaletteFile(), "");
    // Fills the record with a foreign value first, so that a byte the loader leaves alone makes
    // the comparison fail.
    std::memset(record, 0xEE, sizeof record);
    ui::LoadPaletteFile(record, false);
    EXPECT_EQ(0, std::memcmp(record, defaults, sizeof record));
}

TEST_F(PaletteFileTest, FileInTheStartDirectoryIsReadWhole) {
    std::string bytes(ui::kPaletteRecordSize, '\0');
    // The first 22 bytes are colours and must stay within 0 to 15, because the loader replaces
    // higher values by defaults; index 4 gives 20 % 16 = 4. The rest varies with the position, so
    // shifted or missing bytes are noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i < 22 ? (i * 5) % 16 : i % 251);
    // Written in lower case but found under the upper case name, so the lookup must not depend on
    // the case in the host directory.
    testsupport::WriteFile(home.File("grf.pal"), bytes);
    EXPECT_EQ(ui::FindPaletteFile(), "C:\\GRF.PAL");
    ui::LoadPaletteFile(record, false);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record), sizeof record), bytes);
}

TEST_F(PaletteFileTest, RootIsTheSecondPlace) {
    std::filesystem::create_directory(home.File("SUB"));
    ui::Machine.StartDirectory = "C:\\SUB\\";
    testsupport::WriteFile(home.File("GRF.PAL"), Bytes({1, 2}, ui::kPaletteRecordSize));
    EXPECT_EQ(ui::FindPaletteFile(), "\\GRF.PAL");
    // The file in the root still exists here, so finding the one in SUB proves the order of the
    // two places and not merely that both are searched.
    testsupport::WriteFile(home.File("SUB/GRF.PAL"), Bytes({3, 4}, ui::kPaletteRecordSize));
    EXPECT_EQ(ui::FindPaletteFile(), "C:\\SUB\\GRF.PAL");
    ui::LoadPaletteFile(record, false);
    EXPECT_EQ(record[0], 3);
    EXPECT_EQ(record[1], 4);
}

TEST_F(PaletteFileTest, ShortOrDamagedFileKeepsDefaultsForWhatIsMissing) {
    // Covers both kinds of damage. 200 and 16 are no device colours, 16 being the first value out
    // of range, so these bytes keep their defaults; the 10 bytes end inside the colour table, so
    // the rest of the record is default too.
    testsupport::WriteFile(home.File("GRF.PAL"), Bytes({5, 200, 6, 16}, 10));
    ui::LoadPaletteFile(record, false);
    EXPECT_EQ(record[0], 5);
    EXPECT_EQ(record[1], defaults[1]) << "colour 200 is no device colour";
    EXPECT_EQ(record[2], 6);
    EXPECT_EQ(record[3], defaults[3]);
    // The default here is 13, so 0 can only come from the file: a zero within the file's length is
    // a valid colour, not a missing one.
    EXPECT_EQ(record[4], 0) << "read from the file";
    for (std::size_t i = 10; i < ui::kPaletteRecordSize; ++i) EXPECT_EQ(record[i], defaults[i]) << i;

    testsupport::WriteFile(home.File("GRF.PAL"), "");
    ui::LoadPaletteFile(record, false);
    EXPECT_EQ(0, std::memcmp(record, defaults, sizeof record));
}

// ---- graphics start-up -------------------------------------------------------------------------

class GraphicsTest : public PaletteFileTest {
protected:
    void SetUp() override {
        PaletteFileTest::SetUp();
        platform::SetDetectedAdapter(platform::kAdapterVga);
    }
    // Some tests may end without open graphics, hence the check before closing. The detected
    // adapter is global and one test changes it to CGA, so it is put back for whatever runs next.
    void TearDown() override {
        if (platform::GraphActive()) platform::CloseGraph();
        platform::SetDetectedAdapter(platform::kAdapterVga);
        PaletteFileTest::TearDown();
    }
};

TEST_F(GraphicsTest, VgaStartsInItsDefaultModeWithWhiteBackground) {
    testsupport::WriteFile(home.File("GRF.PAL"),
                           Bytes({0, 15, 15, 0, 7, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
                                 ui::kPaletteRecordSize));
    ui::GraphicsStartUp("");
    EXPECT_EQ(ui::ScreenGrid.adapter, 9);
    EXPECT_EQ(ui::ScreenGrid.mode, 2);
    EXPECT_EQ(ui::ScreenGrid.rows, 34);
    EXPECT_EQ(ui::ScreenGrid.cellHeight, 14);
    EXPECT_EQ(ui::ScreenGrid.columns, 80);
    EXPECT_TRUE(ui::Look.FramesOn && ui::Look.ShadowOn && ui::Look.BevelOn);
    EXPECT_FALSE(ui::Look.BeepOn);
    // On a 16-colour device 0 and 15 change places on the way from the file to the table, and
    // other colours stay: 0, 15, 15, 0, 7, 15 becomes 15, 0, 0, 15, 7, 0. The palette is exchanged
    // to match, index 0 showing white and 15 black, so a 0 in the file still appears black.
    const uint8_t exchanged[6] = {15, 0, 0, 15, 7, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ui::InterfaceColourTable[i], exchanged[i]) << i;
    EXPECT_EQ(ui::PaletteFileRecord[1], 15) << "the record keeps the file's bytes";
    EXPECT_EQ(platform::PaletteRgb(0), 0xFFFFFFu);
    EXPECT_EQ(platform::PaletteRgb(15), 0x000000u);
    EXPECT_EQ(platform::FromReal6(ui::Machine.DeviceAspectRatio), 1.0);
}

TEST_F(GraphicsTest, FirstArgumentSelectsTheMode) {
    ui::GraphicsStartUp("1");
    EXPECT_EQ(ui::ScreenGrid.mode, 1);
    EXPECT_EQ(platform::GetMaxY(), 349);
    int xAspect = 0, yAspect = 0;
    platform::GetAspectRatio(xAspect, yAspect);
    // The ratio is stored as a six-byte real, which is less precise than a double. The expected
    // value goes through the same rounding, or the comparison could fail in the last digits.
    EXPECT_DOUBLE_EQ(platform::FromReal6(ui::Machine.DeviceAspectRatio),
                     platform::AsReal6(static_cast<double>(yAspect) / xAspect));
    platform::CloseGraph();
    ui::GraphicsStartUp("x");
    // Text that is no number selects mode 0, not the adapter's default mode 2.
    EXPECT_EQ(ui::ScreenGrid.mode, 0);
}

TEST_F(GraphicsTest, TwoColourDeviceKeepsTheMonochromeDefaults) {
    platform::SetDetectedAdapter(platform::kAdapterCga);
    ui::GraphicsStartUp("");
    ASSERT_EQ(platform::GetMaxColor(), 1);
    EXPECT_EQ(ui::ScreenGrid.cellHeight, 8);
    uint8_t mono[ui::kPaletteRecordSize];
    ui::DefaultPaletteRecord(mono, true);
    EXPECT_EQ(0, std::memcmp(ui::InterfaceColourTable, mono, 22)) << "no 0/15 exchange on two colours";
}

// The statement runs in a child process, so neither the exit nor the redirected output reaches the
// test program. The pattern is anchored at both ends, so further output would fail the test as
// well.
TEST_F(GraphicsTest, ModeTheAdapterLacksIsAGraphicsError) {
    // Standard output goes to the death test's standard error, where the message is matched.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ui::GraphicsStartUp("7");
        },
        ::testing::ExitedWithCode(1), "^Graphics error: Invalid graphics mode for selected driver\n$");
}

// ---- colour numbers --------------------------------------------------------------------------

class ColourTest : public ::testing::Test {
protected:
    // Copies the defaults straight into the table, without the 0/15 exchange of GraphicsStartUp,
    // so the cases can be read against the plain default bytes. A failing ASSERT leaves this
    // helper, not the test that called it.
    void StartDevice(int adapter, int mode) {
        platform::InitGraph(adapter, mode, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        uint8_t defaults[ui::kPaletteRecordSize];
        ui::DefaultPaletteRecord(defaults, false);
        std::memcpy(ui::InterfaceColourTable, defaults, 22);
    }
    void TearDown() override { platform::CloseGraph(); }
};

// Numbers 1 to 11 take a pair from the table, 16 to 31 name one device colour for both line and
// fill: 24 gives 24 - 16 = 8. On a colour device 31 gives 15, which is exchanged to 0.
struct ColourCase {
    uint8_t colour;
    int line, fill;
};

TEST_F(ColourTest, ColourDevice) {
    StartDevice(platform::kAdapterVga, 2);
    // clang-format off
    const ColourCase cases[] = {
        {31, 0, 0},   // white: index 0 shows white
        {16, 15, 15}, // black: index 15 shows black
        {24, 8, 8},   {17, 1, 1}, {30, 14, 14},
        {4, 0, 3},    // interface colour 4: bytes 7 and 8
        {6, 8, 7},    {11, 0, 9}, {1, 0, 4},
    };
    // clang-format on
    for (const ColourCase& c : cases) {
        ui::DeviceColours colours = ui::ResolveColour(c.colour);
        EXPECT_EQ(colours.line, c.line) << int(c.colour);
        EXPECT_EQ(colours.fill, c.fill) << int(c.colour);
    }
}

TEST_F(ColourTest, TwoColourDevice) {
    platform::InitGraph(platform::kAdapterCga, 4, "");
    ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
    ASSERT_TRUE(ui::TwoColourDevice());
    uint8_t defaults[ui::kPaletteRecordSize];
    // Colour defaults are loaded on purpose, so that the reduction to 0 and 15 is tested. Colour 6
    // holds 8 on 7 and becomes 0 on 15; colour 8 holds 15 on 4 and becomes 15 on 0.
    ui::DefaultPaletteRecord(defaults, false);
    std::memcpy(ui::InterfaceColourTable, defaults, 22);
    // clang-format off
    const ColourCase cases[] = {
        {6, 0, 15},    // dark grey on light grey: black on white
        {31, 15, 15},  // no exchange on two colours
        {16, 0, 0},    {24, 0, 0},
        {8, 15, 0},    // interface colour 8: 15 on 4
    };
    // clang-format on
    for (const ColourCase& c : cases) {
        ui::DeviceColours colours = ui::ResolveColour(c.colour);
        EXPECT_EQ(colours.line, c.line) << int(c.colour);
        EXPECT_EQ(colours.fill, c.fill) << int(c.colour);
    }
}

// Every interface colour of the two-colour defaults shows its texts and
// outlines against its fill, on every two-colour adapter; light grey fills
// are white there.
TEST_F(ColourTest, TwoColourInterfaceTextsShowAgainstTheirFills) {
    struct Device {
        int adapter, mode;
    };
    for (const Device d : {Device{platform::kAdapterCga, 4}, Device{platform::kAdapterHercules, 0}}) {
        platform::InitGraph(d.adapter, d.mode, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        ASSERT_TRUE(ui::TwoColourDevice());
        uint8_t defaults[ui::kPaletteRecordSize];
        ui::DefaultPaletteRecord(defaults, true);
        std::memcpy(ui::InterfaceColourTable, defaults, 22);
        for (uint8_t colour = 1; colour <= 11; ++colour) {
            ui::DeviceColours colours = ui::ResolveColour(colour);
            EXPECT_NE(colours.line, colours.fill) << d.adapter << " colour " << int(colour);
            // 2 * colour - 1 is the index of the fill byte, 7 for colour 4. A fill of 7 must turn
            // into 15.
            if (defaults[2 * colour - 1] == 7) {
                EXPECT_EQ(colours.fill, 15) << d.adapter << " colour " << int(colour);
            }
        }
        // Closes the device before the loop opens the next adapter.
        platform::CloseGraph();
    }
}

TEST_F(ColourTest, NumbersWithoutTableEntryStayInTheDevicesRange) {
    StartDevice(platform::kAdapterVga, 2);
    // These numbers lie outside 1 to 11 and 16 to 31. No particular colour is promised for them,
    // merely an index the device has.
    for (int colour : {0, 12, 15, 32, 200, 255}) {
        ui::DeviceColours colours = ui::ResolveColour(static_cast<uint8_t>(colour));
        EXPECT_GE(colours.line, 0);
        EXPECT_LE(colours.line, 15);
        EXPECT_GE(colours.fill, 0);
        EXPECT_LE(colours.fill, 15);
    }
}

TEST_F(ColourTest, UseColoursSetsTheDeviceAndKeepsTheAttribute) {
    StartDevice(platform::kAdapterVga, 2);
    ui::UseColours(4, 1);
    EXPECT_EQ(platform::GetColor(), 0);
    EXPECT_EQ(ui::LastColours.line, 0);
    EXPECT_EQ(ui::LastColours.fill, 3);
    // The attribute packs the pair as fill * 16 + line: colour 4 gives 3 * 16 + 0 = 48. Number 24
    // has 8 for both, thus 136.
    EXPECT_EQ(ui::LastColours.attribute, 3 * 16 + 0);
    ui::UseLineColour(24);
    EXPECT_EQ(platform::GetColor(), 8);
    EXPECT_EQ(ui::LastColours.attribute, 8 * 16 + 8);
}

// ---- the desktop -----------------------------------------------------------------------------

TEST_F(GraphicsTest, DesktopIsDottedInColour11WithAMenuRow) {
    ui::GraphicsStartUp("");
    ui::Primitives.PlaceOnScreen = true;
    ui::Primitives.textOffset = 0;
    ui::PaintDesktop(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    const uint8_t* fb = platform::FrameBuffer();
    int width = platform::FrameWidth();
    auto at = [&](int x, int y) { return fb[y * width + x]; };
    // Menu row: solid fill colour of interface colour 5 (light grey).
    EXPECT_EQ(at(100, 5), 7);
    EXPECT_EQ(at(101, 6), 7);
    // Desktop: 50 % dots of light blue (9) on index 0.
    int y = 200;
    // Neighbours in a row differ and diagonal neighbours agree, which makes a chequered pattern.
    // Which of the two colours falls on an even position is left open, so the last check accepts
    // both arrangements.
    EXPECT_NE(at(300, y), at(301, y));
    EXPECT_EQ(at(300, y), at(301, y + 1));
    EXPECT_TRUE((at(300, y) == 9 && at(301, y) == 0) || (at(300, y) == 0 && at(301, y) == 9));
}

}  // namespace
