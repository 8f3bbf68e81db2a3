// The file commands on a real screen: the file name in the status row, and opening a drawing given at start.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "fixture_builder.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/draw.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using namespace document;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Default interface colours of a colour screen after start-up (0 and 15 exchanged).
constexpr uint8_t kColourTable[22] = {15, 4, 1, 15, 13, 15, 15, 3, 15, 7, 8, 7, 15, 2, 0, 4, 15, 7, 15, 3, 15, 9};

// Runs the file commands against a VGA frame buffer and real host directories: drive C: is mapped
// to home, while plans lies beside it on no drive. The opening tests save the reference drawing
// through C:, move it to the host path under test, empty the drawing and then call
// OpenDrawingFromHost. They check the error text, the parts of DrawingFile and which drive letters
// are mapped afterwards. All of these are global state, so the order of mapping, saving and
// resetting decides what a check proves.
class FileCommandsTest : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp.File("home"), plans = tmp.File("plans");

    void SetUp() override {
        fs::create_directories(home + "/SUB");
        fs::create_directories(plans);
        // A failed assertion inside the start function returns only from that function; the
        // wrapper makes it end the set-up as well.
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(home, 1024 * 1024));

        platform::InitGraph(platform::kAdapterVga, 2, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        // The grid is computed from the pixel limits of the mode just opened, so InitGraph has to
        // come first; the window below then takes its rows and columns from the grid.
        ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
        std::memcpy(ui::InterfaceColourTable, kColourTable, 22);
        ui::Primitives.PlaceOnScreen = true;
        ui::CurrentWindow = {1, 1, ui::ScreenGrid.rows, ui::ScreenGrid.columns};
        ui::Primitives.textOffset = 0;
    }
    void TearDown() override { platform::CloseGraph(); }

    // The reference drawing written by the program into a host file.
    void WriteReference(const std::string& hostPath) {
        // SaveDrawing writes to the directory and name held in DrawingFile, here C:\, which is
        // home on the host. The copy then puts the bytes wherever the test wants them.
        fixture::BuildReferenceDrawing();
        document::DrawingFile = {"REF.DRW", "C:\\", "*.DRW"};
        ASSERT_EQ(SaveDrawing(), platform::kDosOk);
        fs::copy_file(home + "/REF.DRW", hostPath, fs::copy_options::overwrite_existing);
        // The original is removed and both the drawing and its name are reset, so a later check
        // cannot pass on something this helper left behind.
        fs::remove(home + "/REF.DRW");
        NewDrawing();
        document::ResetDrawingFile();
    }
};

TEST_F(FileCommandsTest, ShowFileNamePadsTheNameToThirteenCells) {
    // Neighbouring pixels in a row differ by 7 modulo 16, so sixteen of them show sixteen
    // different colours and a stray one-colour fill is bound to change some.
    for (int y = 0; y <= platform::GetMaxY(); ++y)
        for (int x = 0; x <= platform::GetMaxX(); ++x) platform::PutPixel(x, y, (x * 7 + y * 3) % 16);
    const std::vector<uint8_t> before(platform::FrameBuffer(),
                                      platform::FrameBuffer() + platform::FrameWidth() * platform::FrameHeight());
    // The 12-character name goes first so that the 5-character one has a tail to wipe out: A.DRW
    // takes cells 1 to 5, and cells 6 to 13 must end up blank.
    document::DrawingFile.name = "LONGNAME.DRW";
    document::ShowFileName();
    document::DrawingFile.name = "A.DRW";
    document::ShowFileName();
    const ui::DeviceColours status = ui::ResolveColour(5);
    const ui::PixelRect names = ui::CellRect(1, 1, 1, 13);
    const ui::PixelRect blanks = ui::CellRect(1, 6, 1, 8);  // after "A.DRW"
    int glyphPixels = 0;
    for (int y = names.y1 + 1; y < names.y2; ++y)
        for (int x = names.x1; x < names.x2; ++x) {
            int pixel = platform::GetPixel(x, y);
            if (x >= blanks.x1) {
                EXPECT_EQ(pixel, status.fill) << x << "," << y;  // the old name's tail is blanked
            } else {
                glyphPixels += pixel == status.line;
                EXPECT_TRUE(pixel == status.fill || pixel == status.line) << x << "," << y;
            }
        }
    // A row of plain fill would pass the loop above; this lower bound makes sure that letters were
    // drawn.
    EXPECT_GT(glyphPixels, 20);
    // Cell 14 is the first one past the thirteen of the name and must still show the test pattern.
    const ui::PixelRect beyond = ui::CellRect(1, 14, 1, 1);
    for (int y = beyond.y1 + 1; y < beyond.y2; ++y)
        for (int x = beyond.x1 + 1; x < beyond.x2; ++x) {  // the fill reaches x2 of the name's block inclusive
            std::size_t i = static_cast<std::size_t>(y * platform::FrameWidth() + x);
            EXPECT_EQ(platform::GetPixel(x, y), before[i]) << x << "," << y;
        }
}

TEST_F(FileCommandsTest, OpeningAFileOutsideTheDrivesMapsItsDirectory) {
    WriteReference(plans + "/PLAN.DRW");
    ASSERT_TRUE(platform::MapDrive('D', tmp.path));  // D: taken, and it holds plans/ too
    std::string error;
    ASSERT_TRUE(OpenDrawingFromHost(plans + "/PLAN.DRW", error)) << error;
    EXPECT_EQ(document::DrawingFile.directory, "D:\\PLANS\\");
    EXPECT_EQ(document::DrawingFile.name, "PLAN.DRW");
    EXPECT_EQ(document::DrawingFile.mask, "*.DRW");
    EXPECT_TRUE(platform::DriveHostDir('E').empty());  // D: held it already

    // C: and D: now reach home and its SUB but not plans. The next free letter, E:, is therefore
    // mapped to plans itself, and the directory is the root of that drive.
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', home));
    ASSERT_TRUE(platform::MapDrive('D', home + "/SUB"));
    ASSERT_TRUE(OpenDrawingFromHost(plans + "/PLAN.DRW", error)) << error;
    EXPECT_EQ(document::DrawingFile.directory, "E:\\");
    // Both sides are made canonical so that a symbolic link or another spelling of the temporary
    // path does not make one directory look like two.
    EXPECT_EQ(fs::canonical(platform::DriveHostDir('E')), fs::canonical(plans));
    EXPECT_FALSE(Drawing.ModifiedFlag);
    // The reference drawing has 15 elements outside its group (2, 4, 3, 2, 2 and 2 on the six
    // layers it uses), so the limit of 10 leaves room without accepting a mostly empty load.
    EXPECT_GT(fixture::ElementCount(), 10u);
    EXPECT_EQ(document::PatternTable, fixture::ReferencePatterns());
    std::string why;
    EXPECT_TRUE(CheckDrawing(&why)) << why;
}

TEST_F(FileCommandsTest, OpeningAFileOnADriveNeedsNoNewDrive) {
    WriteReference(home + "/SUB/HAUS.PLN");
    std::string error;
    ASSERT_TRUE(OpenDrawingFromHost(home + "/SUB/HAUS.PLN", error)) << error;
    EXPECT_EQ(document::DrawingFile.directory, "C:\\SUB\\");
    EXPECT_EQ(document::DrawingFile.name, "HAUS.PLN");
    // The mask follows the extension of the opened file, not the usual DRW.
    EXPECT_EQ(document::DrawingFile.mask, "*.PLN");
    for (char d = 'D'; d <= 'J'; ++d) EXPECT_TRUE(platform::DriveHostDir(d).empty()) << d;
}

TEST_F(FileCommandsTest, AFileThatDoesNotLoadLeavesAnUnnamedEmptyDrawing) {
    WriteFile(plans + "/NOTES.DRW", std::string(500, 'n'));
    // Starting from an empty report state makes the count below cover this one open; shown is a
    // reference, so it sees reports added later.
    FileErrors = {};
    const std::vector<std::string>& shown = FileErrors.held;
    std::string error;
    EXPECT_FALSE(OpenDrawingFromHost(plans + "/NOTES.DRW", error));
    EXPECT_NE(error.find("not a MERODA drawing"), std::string::npos) << error;
    EXPECT_EQ(document::DrawingFile.name, document::kUnnamedDrawing);  // a later ^S cannot overwrite the foreign file
    // nor write into its directory: the drive mapped for it alone is gone
    EXPECT_EQ(document::DrawingFile.directory, "C:\\");
    for (char d = 'D'; d <= 'J'; ++d) EXPECT_TRUE(platform::DriveHostDir(d).empty()) << d;
    EXPECT_EQ(fixture::ElementCount(), 0u);
    EXPECT_EQ(shown.size(), 1u);

    // a drive that was there before stays, and the drawing is not in it
    ASSERT_TRUE(platform::MapDrive('D', plans));
    // The open did not create this mapping, so its failure must not remove it, though the
    // directory still goes back to C:\.
    EXPECT_FALSE(OpenDrawingFromHost(plans + "/NOTES.DRW", error));
    EXPECT_EQ(document::DrawingFile.directory, "C:\\");
    EXPECT_EQ(document::DrawingFile.name, document::kUnnamedDrawing);
    EXPECT_FALSE(platform::DriveHostDir('D').empty());

    EXPECT_FALSE(OpenDrawingFromHost(plans + "/MISSING.DRW", error));
    EXPECT_NE(error.find("MISSING.DRW"), std::string::npos);
    EXPECT_FALSE(OpenDrawingFromHost(plans, error));  // a directory is no drawing
}

}  // namespace
}  // namespace files
