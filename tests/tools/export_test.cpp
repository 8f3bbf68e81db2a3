// meroda-export: the bundled drawings as SVG, PDF and PNG, checked by other programs and against the program's own screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/patterns.h"
#include "document/element.h"
#include "document/drawing_window.h"
#include "document/view.h"
#include "platform/graph.h"
#include "files/file_errors.h"
#include "files/fixture_builder.h"
#include "platform/heap.h"
#include "text/text_render.h"
#include "tool_run.h"
#include "tools/export/export_drawing.h"
#include "ui/screen.h"

namespace {

namespace fs = std::filesystem;
using namespace tooltest;

// One of the outside programs that check what the export wrote.
RunResult Tool(const std::string& name, const std::vector<std::string>& args) {
    return RunTool("/usr/bin/" + name, args);
}

// Every drawing the program's first start puts into a home.
std::vector<fs::path> BundledDrawings() {
    std::vector<fs::path> drawings;
    for (const auto& entry : fs::directory_iterator(fs::path(MERODA_TEST_DATA) / ".." / "assets" / "home")) {
        std::string ext = entry.path().extension().string();
        // The extension is compared in capitals, so .drw counts as well as .DRW. The unsigned char
        // parameter matters: toupper is undefined for negative values other than EOF.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
        if (ext == ".DRW") drawings.push_back(entry.path());
    }
    // A directory iterator promises no order; sorting makes every run go through the drawings
    // alike.
    std::sort(drawings.begin(), drawings.end());
    return drawings;
}

// The page of a drawing as the program reads it.
struct Page {
    uint16_t width = 0, height = 0;
};
Page PageOf(const fs::path& drawing) {
    files::LayerVisibility layers{};
    EXPECT_EQ(exporter::LoadHostDrawing(drawing.string(), layers), "") << drawing;
    return {document::View.PageWidth, document::View.PageHeight};
}

// "Page size:  595.276 x 841.89 pts" of pdfinfo, in points.
bool PdfPageSize(const std::string& info, double& width, double& height) {
    // A blank in a sscanf format matches any run of white space, so the single one here also
    // accepts the two that pdfinfo prints. Both numbers must convert; on false the outputs may be
    // unset.
    const std::size_t at = info.find("Page size:");
    return at != std::string::npos && std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height) == 2;
}

// ---- the three formats --------------------------------------------------------------------

TEST(Export, EveryBundledDrawingBecomesAnSvgAPdfAndAPngOfItsPage) {
    const std::vector<fs::path> drawings = BundledDrawings();
    ASSERT_FALSE(drawings.empty());
    for (const fs::path& drawing : drawings) {
        SCOPED_TRACE(drawing.filename().string());
        TempDir tmp;
        const Page page = PageOf(drawing);
        for (const char* ext : {"svg", "pdf", "png"}) {
            RunResult r = Export({drawing.string(), tmp.File(std::string("out.") + ext)});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
        }
        // the SVG is XML that librsvg reads and draws, at the page's size in millimetres
        const std::string svg = testsupport::ReadFile(tmp.File("out.svg"));
        char size[64];
        std::snprintf(size, sizeof size, "width=\"%gmm\" height=\"%gmm\"", page.width / 100.0, page.height / 100.0);
        EXPECT_NE(svg.find(size), std::string::npos) << svg.substr(0, 300);
        RunResult rsvg = Tool("rsvg-convert", {"--zoom", "0.1", tmp.File("out.svg"), "-o", tmp.File("rsvg.png")});
        EXPECT_EQ(rsvg.exitCode, 0) << rsvg.err;
        Image drawn;
        EXPECT_TRUE(testsupport::LoadPng(tmp.File("rsvg.png"), drawn));
        // the PDF opens, one page of the drawing's size, and renders
        RunResult info = Tool("pdfinfo", {tmp.File("out.pdf")});
        EXPECT_EQ(info.exitCode, 0) << info.err;
        double width = 0, height = 0;
        ASSERT_TRUE(PdfPageSize(info.out, width, height)) << info.out;
        EXPECT_NEAR(width, page.width * 72.0 / 2540.0, 0.01);
        EXPECT_NEAR(height, page.height * 72.0 / 2540.0, 0.01);
        int pages = 0;
        const std::size_t at = info.out.find("Pages:");
        EXPECT_TRUE(at != std::string::npos && std::sscanf(info.out.c_str() + at, "Pages: %d", &pages) == 1 &&
                    pages == 1)
            << info.out;
        RunResult ppm = Tool("pdftoppm", {"-r", "20", "-png", "-singlefile", tmp.File("out.pdf"), tmp.File("pdf")});
        EXPECT_EQ(ppm.exitCode, 0) << ppm.err;
        EXPECT_TRUE(testsupport::LoadPng(tmp.File("pdf.png"), drawn));
        // the PNG: 4 pixels a millimetre
        Image png;
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), png));
        EXPECT_EQ(png.width, std::lround(page.width * 4 / 100.0));
        EXPECT_EQ(png.height, std::lround(page.height * 4 / 100.0));
    }
}

TEST(Export, TheScaleSetsThePngsPixelsPerMillimetre) {
    TempDir tmp;
    const Page page = PageOf(kSample);
    for (double scale : {1.0, 2.5, 10.0}) {
        char arg[16];
        std::snprintf(arg, sizeof arg, "%g", scale);
        // The option stands before the file names here and after them in other tests; both orders
        // have to work. A fractional scale can need rounding: a height of 29700 at 2.5 is 742.5,
        // which lround takes to 743.
        RunResult r = Export({"--scale", arg, kSample, tmp.File("out.png")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Image png;
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), png));
        EXPECT_EQ(png.width, std::lround(page.width * scale / 100.0)) << scale;
        EXPECT_EQ(png.height, std::lround(page.height * scale / 100.0)) << scale;
    }
}

bool Ink(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 245 || ((rgb >> 8) & 0xFF) < 245 || (rgb & 0xFF) < 245; }

TEST(Export, EveryLayerIsDrawnUnlessTheStoredFlagsAreAsked) {
    // the sample's layer 3 is stored hidden: a dashed construction line across the page at y = 120 mm,
    // left of the house; the program shows it after opening the file, and so does the export
    TempDir tmp;
    auto inkOnRow = [](const Image& image, int y) {
        int n = 0;
        for (int x = 24; x < 76; ++x) n += Ink(image.At(x, y)) ? 1 : 0;  // 12 to 38 mm: left of the house
        return n;
    };
    struct Case {
        std::vector<std::string> layers;
        bool drawn;
    };
    const Case cases[] = {
        {{}, true}, {{"--layers", "all"}, true}, {{"--layers", "stored"}, false}, {{"--layers", "visible"}, false}};
    for (const Case& c : cases) {
        std::vector<std::string> args{kSample, tmp.File("out.png"), "--scale", "2"};
        args.insert(args.end(), c.layers.begin(), c.layers.end());
        ASSERT_EQ(Export(args).exitCode, 0);
        Image png;
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), png));
        if (c.drawn)
            EXPECT_GT(inkOnRow(png, 240), 20) << c.layers.size();
        else
            EXPECT_EQ(inkOnRow(png, 240), 0) << c.layers.back();
    }
    EXPECT_NE(Export({kSample, tmp.File("x.png"), "--layers", "some"}).exitCode, 0);
}

// ---- the look in other viewers ------------------------------------------------------------------

// Near-black pixels (the sample's shadows and outlines) inside the sample's
// brick wall (50 to 150 mm across, 120 to 220 mm down, its black shadow
// under it 2 mm to the right and below), clear of the wall's outline, its
// window and its door: what would show through the seams between pattern
// cells.
int DarkInsideTheWall(const Image& image, double dpi) {
    auto px = [dpi](double mm) { return static_cast<int>(mm * dpi / 25.4); };
    auto inside = [](double lo, double hi, double v) { return v >= lo && v <= hi; };
    int dark = 0;
    for (int y = px(123); y < px(219); ++y)
        for (int x = px(53); x < px(149); ++x) {
            const double mx = x * 25.4 / dpi, my = y * 25.4 / dpi;
            if ((inside(59, 86, mx) && inside(139, 166, my)) || (inside(89, 111, mx) && inside(169, 221, my))) continue;
            const uint32_t rgb = image.At(x, y);
            dark += ((rgb >> 16) & 0xFF) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100 ? 1 : 0;
        }
    return dark;
}

TEST(Export, NothingUnderAPatternedFillShowsThroughItInAnyPdfViewer) {
    TempDir tmp;
    ASSERT_EQ(Export({kSample, tmp.File("out.pdf")}).exitCode, 0);
    for (int dpi : {72, 150, 300}) {
        SCOPED_TRACE(dpi);
        const std::string r = std::to_string(dpi);
        Image poppler, mupdf;
        ASSERT_EQ(Tool("pdftoppm", {"-r", r, "-png", "-singlefile", tmp.File("out.pdf"), tmp.File("poppler")}).exitCode,
                  0);
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("poppler.png"), poppler));
        EXPECT_EQ(DarkInsideTheWall(poppler, dpi), 0) << "poppler";
        RunResult mutool = Tool("mutool",
                                {"draw", "-q", "-c", "rgb", "-r", r, "-o", tmp.File("mupdf.png"), tmp.File("out.pdf")});
        if (mutool.exitCode == 127) GTEST_SKIP() << "mutool is missing";
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("mupdf.png"), mupdf)) << mutool.err;
        EXPECT_EQ(DarkInsideTheWall(mupdf, dpi), 0) << "mupdf";
    }
}

// The screen opens at "40 %": one device pixel is 0.4 mm, and so is one
// bit of a fill pattern and of a line style on the page. The brick wall's
// pattern repeats every 8 bits (3.2 mm, 32 pixels at 10 a millimetre).
TEST(Export, PatternsRepeatAtTheScreensPitch) {
    TempDir tmp;
    ASSERT_EQ(Export({kSample, tmp.File("out.png"), "--scale", "10"}).exitCode, 0);
    Image png;
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), png));
    auto agreeing = [&png](int shift) {
        int same = 0, all = 0;
        for (int y = 1300; y < 1400; y += 3)
            for (int x = 1100; x < 1400; ++x, ++all) same += Ink(png.At(x, y)) == Ink(png.At(x + shift, y)) ? 1 : 0;
        return static_cast<double>(same) / all;
    };
    EXPECT_GT(agreeing(32), 0.97);
    EXPECT_LT(agreeing(16), 0.9);  // half a repeat: the bricks' joints fall elsewhere
    EXPECT_LT(agreeing(80), 0.9);  // the old pitch of 1 mm a bit
}

TEST(Export, AGroupIsOneSvgGroupHoldingItsMembers) {
    TempDir tmp;
    ASSERT_EQ(Export({kSample, tmp.File("out.svg")}).exitCode, 0);
    const std::string svg = testsupport::ReadFile(tmp.File("out.svg"));
    // the window of the sample's house: its pane and both bars inside one <g>
    const std::size_t bar = svg.find("M7250 14000v2500");
    ASSERT_NE(bar, std::string::npos);
    const std::size_t open = svg.rfind("<g", bar), close = svg.find("</g>", bar);
    ASSERT_NE(open, std::string::npos);
    const std::string group = svg.substr(open, close - open);
    EXPECT_NE(group.find("M6000 14000h2500v2500h-2500v-2500z"), std::string::npos) << group;
    EXPECT_NE(group.find("M6000 15250h2500"), std::string::npos) << group;
    // vector patterns, not pictures of them
    EXPECT_NE(svg.find("<pattern"), std::string::npos);
}

// ---- failures ---------------------------------------------------------------------------------

TEST(Export, FailuresSayWhyOnOneLineExitOneAndLeaveNoFile) {
    TempDir tmp;
    testsupport::WriteFile(tmp.File("foreign.drw"), "This is not a drawing at all, just some text.\n");
    const std::string sample = testsupport::ReadFile(kSample);
    testsupport::WriteFile(tmp.File("cut.drw"), sample.substr(0, sample.size() - 7));
    fs::create_directory(tmp.File("out"));
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{tmp.File("missing.drw"), tmp.File("out/a.svg")}, "no such file"},
        {{tmp.File("out"), tmp.File("out/a.svg")}, "not a file"},
        {{tmp.File("foreign.drw"), tmp.File("out/a.pdf")}, "not a MERODA drawing"},
        {{tmp.File("cut.drw"), tmp.File("out/a.png")}, "damaged"},
        {{kSample, tmp.File("out/a.jpg")}, "unknown extension"},
        {{kSample, tmp.File("out/a")}, "unknown extension"},
        {{kSample, tmp.File("no/such/dir/a.svg")}, "cannot write"},
        {{kSample, tmp.File("out/a.svg"), "--scale", "0"}, "--scale"},
        {{kSample}, "expects"},
    };
    for (const Case& c : cases) {
        RunResult r = Export(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.rfind("meroda-export: ", 0), 0u) << r.err;
        EXPECT_EQ(Names(tmp.File("out")), std::vector<std::string>{}) << c.says;
    }
    for (const Case& c : cases) {
        const std::string err = Export(c.args).err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(Export, AFailedWriteLeavesTheOldFileAsItWas) {
    TempDir tmp;
    testsupport::WriteFile(tmp.File("old.svg"), "old");
    testsupport::WriteFile(tmp.File("foreign.drw"), "not a drawing");
    EXPECT_EQ(Export({tmp.File("foreign.drw"), tmp.File("old.svg")}).exitCode, 1);
    EXPECT_EQ(testsupport::ReadFile(tmp.File("old.svg")), "old");
    EXPECT_EQ(Names(tmp.path), (std::vector<std::string>{"foreign.drw", "old.svg"}));
    EXPECT_EQ(Export({kSample, tmp.File("old.svg")}).exitCode, 0);
    EXPECT_NE(testsupport::ReadFile(tmp.File("old.svg")), "old");
}

// A link planted at the output's name, or at any temporary name beside it,
// is replaced or passed over, never written through.
TEST(Export, ALinkAtTheOutputIsReplacedNotWrittenThrough) {
    TempDir tmp, outside;
    testsupport::WriteFile(outside.File("victim"), "keep");
    fs::create_symlink(outside.File("victim"), tmp.File("plan.svg"));
    EXPECT_EQ(Export({kSample, tmp.File("plan.svg")}).exitCode, 0);
    EXPECT_EQ(testsupport::ReadFile(outside.File("victim")), "keep");
    EXPECT_FALSE(fs::is_symlink(tmp.File("plan.svg")));
    EXPECT_EQ(Names(tmp.path), (std::vector<std::string>{"plan.svg"}));
}

// ---- the export and the screen agree ------------------------------------------------------------

// Ink pixels of an image region; outside the region nothing is ink.
struct InkMap {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;
    // Coordinates outside count as no ink, which lets Near probe around border pixels without
    // clipping.
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y * width + x)] != 0;
    }
};
InkMap InkOf(const Image& image, int left, int top, int width, int height) {
    InkMap map{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (left + x < image.width && top + y < image.height)
                map.ink[static_cast<size_t>(y * width + x)] = Ink(image.At(left + x, top + y)) ? 1 : 0;
    return map;
}
bool Near(const InkMap& map, int x, int y, int r) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (map.At(x + dx, y + dy)) return true;
    return false;
}
struct Box {
    int left, top, right, bottom;  // pixels, inclusive
};
// The share of a's ink pixels outside the masks with ink of b within r pixels.
double Covered(const InkMap& a, const InkMap& b, int r, const std::vector<Box>& masks) {
    int ink = 0, near = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.At(x, y)) continue;
            bool masked = std::any_of(masks.begin(), masks.end(), [&](const Box& m) {
                return x >= m.left && x <= m.right && y >= m.top && y <= m.bottom;
            });
            if (masked) continue;
            ++ink;
            near += Near(b, x, y, r) ? 1 : 0;
        }
    return ink == 0 ? 1.0 : static_cast<double>(near) / ink;
}

// The program shows the whole page at one pixel a millimetre ("Vollbild"
// in the zoom box); the export draws it at the same scale. The share of
// each picture's ink with ink of the other within two pixels.
struct Agreement {
    // The zeros also serve as the result when a picture cannot be loaded, so the callers' lower
    // limits then fail.
    double exportNearScreen = 0, screenNearExport = 0;
};
Agreement ScreenAndExport(const std::string& drawing) {
    TempDir tmp;
    fs::copy_file(drawing, tmp.File("IN.DRW"));
    RunResult shot = testsupport::RunSession(tmp, "wait 500\nclick 68 245\nwait 500\n", {"--open", "IN.DRW"});
    EXPECT_EQ(shot.exitCode, 0) << shot.out;
    EXPECT_EQ(Export({drawing, tmp.File("page.png"), "--scale", "1", "--layers", "all"}).exitCode, 0);
    Image screen, page;
    if (!testsupport::LoadPng(tmp.File("shot.png"), screen) || !testsupport::LoadPng(tmp.File("page.png"), page))
        return {};
    const InkMap exported = InkOf(page, 0, 0, page.width, page.height);
    // the page lies at the drawing window's corner of the VGA screen
    platform::InitGraph(platform::kAdapterVga, 2, "");
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    const document::WindowRect window = document::DefaultDrawingWindow();
    platform::CloseGraph();
    const InkMap shown = InkOf(screen, window.left, window.top, page.width, page.height);
    return {Covered(exported, shown, 2, {}), Covered(shown, exported, 2, {})};
}

TEST(Export, ThePngAndTheProgramsScreenAgreeInShape) {
    const Agreement a = ScreenAndExport(kSample);
    EXPECT_GT(a.exportNearScreen, 0.98);
    EXPECT_GT(a.screenNearExport, 0.98);
}

TEST(Export, TextsInEveryDirectionLieWhereTheScreenShowsThem) {
    // texts written right, up, left and down, plain, bold, underlined and filled
    TempDir tmp;
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', tmp.path));
    ui::Machine.StartDirectory = "C:\\";
    document::StartEngineForTool(1024 * 1024);
    document::Drawing.CurrentLayer = 1;
    const uint8_t styles[4] = {0, text::kBoldBit, text::kUnderlineBit, 0};
    const fixture::Box boxes[4] = {
        {2000, 3000, 16000, 5000}, {17000, 6000, 19000, 20000}, {3000, 21000, 17000, 23000}, {1000, 6000, 3000, 20000}};
    for (uint8_t d = 0; d < 4; ++d) {
        fixture::Attributes a;
        a.fillPattern = d == 3 ? 1 : 0;
        a.fillColour = 4;
        fixture::AddText(boxes[d], "Richtung MERODA", 1, 48, styles[d], d, a);
    }
    document::DrawingFile = {"TEXTS.DRW", "C:\\", "*.DRW"};
    ASSERT_EQ(files::SaveDrawing(), platform::kDosOk);
    platform::UnmapAllDrives();
    const Agreement a = ScreenAndExport(tmp.File("TEXTS.DRW"));
    EXPECT_GT(a.exportNearScreen, 0.95);
    EXPECT_GT(a.screenNearExport, 0.95);
}

}  // namespace
