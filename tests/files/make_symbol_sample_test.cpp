// The bundled sample SYMBOLE.DRW: symbols of the bundled libraries placed through the symbol reader and ScaleElement, and the test card, written by the program's own writer.
//
// To write it anew (after the libraries):  MERODA_LIBRARY_OUT=assets/home meroda_tests --gtest_filter='SymbolSample.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/patterns.h"
#include "document/view.h"
#include "edit/scale.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/pcx_file.h"
#include "files/symbol_file.h"
#include "fixture_builder.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace files {
namespace {

using namespace document;
using testsupport::ReadFile;

// Builds a drawing in memory, saves it with SaveDrawing and returns the bytes of the saved file.
// SetUp first copies three libraries and the test card into a temporary directory that serves as
// drive C. WriteSample then fills the global drawing layer by layer through Place, Wire and
// PlaceTestCard, so the order of its calls is the order of the elements. One test stores the bytes
// in the directory an environment variable names, the other compares them with the committed file
// and loads the result again.
const std::string kAssets = std::string(MERODA_TEST_DATA) + "/../assets/home/";
constexpr const char* kSample = "SYMBOLE.DRW";

struct SymbolSample : ::testing::Test {
    testsupport::TempDir tmp;
    void SetUp() override {
        for (const char* name : {"MOEBEL.SYM", "ELEKTRO.SYM", "ABLAUF.SYM", "TESTBILD.PCX"})
            testsupport::WriteFile(tmp.File(name), ReadFile(kAssets + name));
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, 1024 * 1024));
        Display.MarkNewElements = false;
        ResetSymbolFile();  // its directory is the start directory
    }

    // Symbol name of library placed with its top-left at (x, y), scale
    // times its stored size.
    static void Place(const char* library, const char* name, int x, int y, double scale = 1.0) {
        // Calls for the same library in a row reuse the open one, which is why WriteSample groups
        // its symbols by library.
        if (SymbolFile.name != library) {
            ASSERT_TRUE(OpenSymbolFileAt(std::string("C:\\") + library));
        }
        int slot = 0;
        // Slots count from 1, so 0 can stand for "not found". The names are compared in code page
        // 437, because the UTF-8 bytes of "Tür 90 links" would not match. Of two symbols with one
        // name the later slot is taken.
        for (int k = 1; k <= SymbolFile.count; ++k)
            if (SymbolFile.slots[static_cast<std::size_t>(k)].name == platform::Utf8ToCp437(name)) slot = k;
        ASSERT_NE(slot, 0) << name;
        SymbolBox box;
        ElementRef first = kNull;
        ASSERT_EQ(LoadSymbol(slot, box, first), platform::kDosOk) << name;
        // Each element is scaled against the box of the whole symbol, not its own, so the parts
        // keep their places relative to each other.
        const edit::ScaleBox reference{box.left, box.top, box.right, box.bottom};
        // Fractions are cut off: a symbol 401 wide at scale 0.5 becomes 200 wide.
        const auto width = static_cast<int32_t>((box.right - box.left) * scale);
        const auto height = static_cast<int32_t>((box.bottom - box.top) * scale);
        // Runs to the end of the element list, so the symbol's elements must be the last ones in
        // it.
        for (ElementRef e = first; e != kNull; e = Next(e))
            edit::ScaleElement(edit::kHandleBottomRight, e, x, y, x + width, y + height, true, &reference);
    }
    static void Wire(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) { fixture::AddLine({x1, y1}, {x2, y2}); }

    static void PlaceTestCard(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
        uint8_t header[kPcxHeaderBytes];
        uint32_t size = 0;
        ASSERT_EQ(ReadPcxHeader("C:\\TESTBILD.PCX", header, size), platform::kDosOk);
        // The element's size depends on the image size found with the header, so the header is
        // read before anything is allocated.
        ElementRef e = AllocateElement(PixelElementSize(size));
        ASSERT_NE(e, kNull);
        LinkAfterLast(e, kKindImage);
        SetWord(e, kBoxLeft, left);
        SetWord(e, kBoxTop, top);
        SetWord(e, kBoxRight, right);
        SetWord(e, kBoxBottom, bottom);
        SetImageFields(e, header, size);
        ASSERT_EQ(ReadPcxData("C:\\TESTBILD.PCX", e, size), platform::kDosOk);
    }

    // A room with furniture (1:50), a circuit and a flow chart on an A4 page, the test card below.
    std::string WriteSample() {
        NewDrawing();
        ResetView();  // A4 upright in centimetres
        // The patterns are saved with the drawing; a fixed table keeps the bytes independent of
        // what was loaded before.
        PatternTable = DefaultPatternTable();
        // layer 1: the walls, hatched
        Drawing.CurrentLayer = 1;
        fixture::AddRectangle(kKindRectangle, {2000, 3000, 14000, 12000}, {0, 0, 1, {0, 0, 255, 0}, 15, 6, 0});
        // Lies 480 units inside the first rectangle on every side (2000 + 480 = 2480, 14000 - 480
        // = 13520), leaving a band of that width as the wall.
        fixture::AddRectangle(kKindRectangle, {2480, 3480, 13520, 11520}, {0, 0, 0, {0, 0, 255, 0}, 15, 1, 0});
        // layer 2: the furniture
        Drawing.CurrentLayer = 2;
        Place("MOEBEL.SYM", "Tür 90 links", 4120, 9720);
        Place("MOEBEL.SYM", "Fenster 150", 8000, 3000);
        Place("MOEBEL.SYM", "Bett 90 x 200", 11400, 3700);
        Place("MOEBEL.SYM", "Sofa 3-sitzig", 2700, 3700);
        Place("MOEBEL.SYM", "Tisch rund 100", 7500, 6200);
        Place("MOEBEL.SYM", "Stuhl", 8050, 5100);
        Place("MOEBEL.SYM", "Küchenzeile 240", 8600, 10300);
        // layer 3: the circuit, wired
        Drawing.CurrentLayer = 3;
        // The tops of the symbols differ because Place goes by their corner, while the wires
        // between them all run at y 14500.
        Place("ELEKTRO.SYM", "Batterie", 2000, 14000);
        Place("ELEKTRO.SYM", "Widerstand", 5000, 14300);
        Place("ELEKTRO.SYM", "Schalter", 8000, 14000);
        Place("ELEKTRO.SYM", "Lampe", 11000, 14100);
        Place("ELEKTRO.SYM", "Masse", 12500, 16500);
        Wire(4000, 14500, 5000, 14500), Wire(7000, 14500, 8000, 14500), Wire(10000, 14500, 11000, 14500);
        Wire(2000, 14500, 2000, 16500), Wire(2000, 16500, 13000, 16500), Wire(13000, 14500, 13000, 16500);
        // layer 4: the flow chart
        Drawing.CurrentLayer = 4;
        // The boxes follow every 3500 units (3000, 6500, 10000, 13500, 17000), and each half-size
        // arrow starts 2000 below the top of the box before it (5000, 8500, 12000, 15500).
        Place("ABLAUF.SYM", "Start/Ende", 15500, 3000, 1.0);
        Place("ABLAUF.SYM", "Pfeil unten", 17300, 5000, 0.5);
        Place("ABLAUF.SYM", "Ein-/Ausgabe", 15500, 6500);
        Place("ABLAUF.SYM", "Pfeil unten", 17300, 8500, 0.5);
        Place("ABLAUF.SYM", "Verarbeitung", 15500, 10000);
        Place("ABLAUF.SYM", "Pfeil unten", 17300, 12000, 0.5);
        Place("ABLAUF.SYM", "Verzweigung", 15500, 13500);
        Place("ABLAUF.SYM", "Pfeil unten", 17300, 15500, 0.5);
        Place("ABLAUF.SYM", "Start/Ende", 15500, 17000);
        // layer 5: the test card
        Drawing.CurrentLayer = 5;
        PlaceTestCard(2000, 19000, 10000, 24000);
        Drawing.CurrentLayer = kLayerCount;
        DrawingFile = {kSample, "C:\\", "*.DRW"};
        // EXPECT and not ASSERT, since ASSERT macros need a function that returns void.
        EXPECT_EQ(SaveDrawing(), platform::kDosOk);
        return ReadFile(tmp.File(kSample));
    }
};

TEST_F(SymbolSample, WrittenWhereMerodaLibraryOutSays) {
    const char* out = std::getenv("MERODA_LIBRARY_OUT");
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "MERODA_LIBRARY_OUT is not set";
    testsupport::WriteFile(std::string(out) + "/" + kSample, WriteSample());
}

TEST_F(SymbolSample, TheCommittedSampleIsWhatTheWriterMakes) {
    const std::string committed = ReadFile(kAssets + kSample);
    ASSERT_FALSE(committed.empty()) << kSample;
    EXPECT_EQ(committed, WriteSample()) << "write it anew with MERODA_LIBRARY_OUT";
    // Empties the drawing, so that what CheckDrawing sees comes from the file WriteSample has just
    // put on drive C.
    NewDrawing();
    ASSERT_EQ(LoadDrawing(std::string("C:\\") + kSample), platform::kDosOk);
    std::string why;
    EXPECT_TRUE(CheckDrawing(&why)) << why;
}

}  // namespace
}  // namespace files
