// What leaves the program looks like its screen: every kind after every transformation in the PNG and in rsvg's SVG, the SVG's structure, crisp images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "document/view.h"
#include "files/fixture_builder.h"
#include "platform/graph.h"
#include "render/render.h"
#include "shell/preferences.h"
#include "ui/screen.h"
#include "scripts/drawing_session.h"
#include "text/text_render.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using document::ElementRef;
using namespace fixture::kinds;
using namespace tooltest;

bool Have(const std::string& tool) { return fs::exists("/usr/bin/" + tool); }

bool Ink(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 245 || ((rgb >> 8) & 0xFF) < 245 || (rgb & 0xFF) < 245; }

// ---- every kind, every transformation -----------------------------------------------------------

// The screen opens at "40 %": 0.4 mm a pixel, the page's corner at the
// drawing window's corner (112, 42) of the VGA screen; it shows the page's
// first 200 x 168 mm left of its scroll bars. The cells of the drawing lie there, 48 x 55 mm each.
constexpr double kPixelsPerMm = 2.5;
constexpr int kWindowLeft = 112, kWindowTop = 42;
constexpr int kCellWidth = 4800, kCellHeight = 5500;

struct Cell {
    const char* kind;
    std::function<void(uint16_t x, uint16_t y)> add;  // x, y: the cell's corner
};
fixture::Attributes Styled(uint8_t colour, uint8_t style, uint8_t width, uint8_t fillColour, uint8_t pattern,
                           uint8_t shadow) {
    fixture::Attributes a;
    a.lineColour = colour, a.lineStyle = style, a.lineWidth = width;
    a.fillColour = fillColour, a.fillPattern = pattern, a.shadow = shadow;
    return a;
}
auto P(uint16_t x, uint16_t y) { return fixture::Point{x, y}; }
uint16_t U(int v) { return static_cast<uint16_t>(v); }

// Each kind in a cell, as a group with a small square in the cell's upper
// left corner: the transformations move the element inside the group's box
// as they move a member.
std::vector<Cell> Cells() {
    using fixture::Box;
    return {
        {"line",
         [](uint16_t x, uint16_t y) {
             fixture::AddLine(P(U(x + 800), U(y + 1200)), P(U(x + 4000), U(y + 4200)), Styled(1, 3, 2, 15, 0, 0));
         }},
        {"arc",
         [](uint16_t x, uint16_t y) {
             fixture::AddArc(kArc, P(U(x + 2500), U(y + 2800)), 20, 250, 1800, 1200, Styled(4, 0, 2, 15, 0, 0));
         }},
        {"pie",
         [](uint16_t x, uint16_t y) {
             fixture::AddArc(kPie, P(U(x + 2500), U(y + 2800)), 30, 300, 1600, 1600, Styled(0, 0, 1, 14, 8, 1));
         }},
        {"ellipse",
         [](uint16_t x, uint16_t y) {
             fixture::AddEllipse(kEllipse, P(U(x + 2500), U(y + 2800)), 1900, 1100, Styled(2, 0, 1, 10, 9, 1));
         }},
        {"circle",
         [](uint16_t x, uint16_t y) {
             fixture::AddEllipse(kCircle, P(U(x + 2500), U(y + 2800)), 1500, 1500, Styled(0, 0, 0, 12, 3, 0));
         }},
        {"rectangle",
         [](uint16_t x, uint16_t y) {
             fixture::AddRectangle(kRect, Box{U(x + 900), U(y + 1300), U(x + 4000), U(y + 4300)},
                                   Styled(0, 1, 1, 6, 10, 1));
         }},
        {"rounded",
         [](uint16_t x, uint16_t y) {
             fixture::AddRectangle(kRounded, Box{U(x + 800), U(y + 1300), U(x + 4200), U(y + 4000)},
                                   Styled(1, 0, 2, 11, 4, 1));
         }},
        {"polygon",
         [](uint16_t x, uint16_t y) {
             fixture::AddPolygon({P(U(x + 800), U(y + 4000)), P(U(x + 2000), U(y + 1200)), P(U(x + 4200), U(y + 2500)),
                                  P(U(x + 3000), U(y + 4400)), P(U(x + 800), U(y + 4000))},
                                 Styled(5, 2, 1, 13, 7, 1));
         }},
        {"bezier",
         [](uint16_t x, uint16_t y) {
             fixture::AddBezier({{P(U(x + 700), U(y + 4000)), 2},
                                 {P(U(x + 1500), U(y + 700)), 1},
                                 {P(U(x + 3500), U(y + 4800)), 1},
                                 {P(U(x + 4300), U(y + 1500)), 2}},
                                10, Styled(9, 0, 2, 15, 0, 0));
         }},
        {"text",
         [](uint16_t x, uint16_t y) {
             fixture::AddText(Box{U(x + 700), U(y + 1500), U(x + 4300), U(y + 3000)}, "Abg", 1, 36, 0, 0,
                              Styled(1, 0, 0, 15, 0, 0));
         }},
        {"bold underlined filled text",
         [](uint16_t x, uint16_t y) {
             fixture::AddText(Box{U(x + 700), U(y + 2500), U(x + 4300), U(y + 4000)}, "Xy", 1, 36,
                              text::kBoldBit | text::kUnderlineBit, 0, Styled(0, 0, 0, 4, 1, 0));
         }},
        {"image",
         [](uint16_t x, uint16_t y) {
             fixture::AddImage(Box{U(x + 1000), U(y + 1500), U(x + 2200), U(y + 2060)}, {15, 7, 2, 1},
                               fixture::ReferenceImageData(), Styled(4, 0, 0, 15, 0, 0));
         }},
    };
}

// ---- comparing pictures -------------------------------------------------------------------------

// The share of a's ink pixels inside the box (a's pixels; b's are offset
// by dx, dy) with ink of b within r pixels.
struct Region {
    int left, top, right, bottom;
};
double Covered(const Image& a, const Region& box, const Image& b, int dx, int dy, int r) {
    auto ink = [](const Image& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height && Ink(image.At(x, y));
    };
    int inked = 0, near = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (!ink(a, x, y)) continue;
            ++inked;
            bool found = false;
            for (int v = -r; v <= r && !found; ++v)
                for (int u = -r; u <= r && !found; ++u) found = ink(b, x + dx + u, y + dy + v);
            near += found ? 1 : 0;
        }
    return inked == 0 ? 1.0 : static_cast<double>(near) / inked;
}

// ---- the cells' drawing through the program and the export -----------------------------------

void BuildCells() {
    document::ResetView();  // an A4 page upright in centimetres, whatever ran before
    document::PatternTable = fixture::ReferencePatterns();
    const std::vector<Cell> cells = Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto x = U(200 + static_cast<int>(i % 4) * kCellWidth),
                   y = U(200 + static_cast<int>(i / 4) * kCellHeight);
        const ElementRef marker = fixture::AddRectangle(kRect, {U(x + 100), U(y + 100), U(x + 500), U(y + 500)},
                                                        Styled(0, 0, 0, 0, 1, 0));
        cells[i].add(x, y);
        fixture::Group({marker, document::LastElement(document::Drawing.CurrentLayer)});
    }
}

struct Pictures {
    Image screen, png, rsvg;
};
// The cells after "Element" entry mode (0: none), as the screen shows them
// and as the export's PNG and rsvg's picture of its SVG draw them at the
// screen's scale.
Pictures CellsAfter(int mode) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "LOOK.DRW", BuildCells);
    // the export draws curves "exakt": so does the screen here
    fs::create_directories(dir.File("home"));
    platform::InitGraph(platform::kAdapterVga, 2, "");
    ui::Machine.StartDirectory = "C:\\";
    shell::SetDefaultPreferences();
    document::Display.curveMode = render::kCurveExact;
    const shell::PreferencesImage preferences = shell::AssemblePreferences();
    shell::SetDefaultPreferences();  // this process's settings as a start leaves them
    platform::CloseGraph();
    testsupport::WriteFile(dir.File("home/MERODA.INF"), std::string(preferences.begin(), preferences.end()));
    std::string script = "wait 100\nmove 630 470\n";
    if (mode != 0) script += "key ctrl+x\nwait 100\n" + drawing_session::Menu(9, mode) + drawing_session::Menu(9, 7);
    script += "wait 200\nkey ctrl+s\nwait 300\n";
    const RunResult shot = testsupport::RunSession(dir, script, {"--open", dir.File("LOOK.DRW")});
    EXPECT_EQ(shot.exitCode, 0) << shot.out;
    Pictures p;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("shot.png"), p.screen));
    EXPECT_EQ(RunTool(kExport, {dir.File("LOOK.DRW"), dir.File("page.png"), "--scale", "2.5"}).exitCode, 0);
    EXPECT_EQ(RunTool(kExport, {dir.File("LOOK.DRW"), dir.File("page.svg")}).exitCode, 0);
    EXPECT_TRUE(testsupport::LoadPng(dir.File("page.png"), p.png));
    const RunResult rsvg = RunTool("/usr/bin/rsvg-convert",
                                   {"-w", std::to_string(p.png.width), "-h", std::to_string(p.png.height),
                                    dir.File("page.svg"), "-o", dir.File("rsvg.png")});
    EXPECT_EQ(rsvg.exitCode, 0) << rsvg.err;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("rsvg.png"), p.rsvg));
    return p;
}

// Ink within two screen pixels (0.8 mm on the page) of the other's ink:
// the screen rounds every point to its pixels and lays patterns from its
// own corner; it draws every line wider than the hair line three pixels
// wide (1.2 mm here) where the page has the width menu's 0.4 mm, so a
// thick outline's outer pixels and its shadow's edge lie apart.
constexpr int kNear = 2;
constexpr double kAgreement = 0.95;

TEST(ExportLook, EveryKindAfterEveryTransformationLooksAsOnTheScreenInThePngAndInRsvg) {
    if (!Have("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is missing";
    const std::vector<Cell> cells = Cells();
    for (int mode : {0, 9, 10, 11}) {
        const Pictures p = CellsAfter(mode);
        ASSERT_GT(p.screen.width, 0);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int x = static_cast<int>((200 + static_cast<int>(i % 4) * kCellWidth) * kPixelsPerMm / 100);
            const int y = static_cast<int>((200 + static_cast<int>(i / 4) * kCellHeight) * kPixelsPerMm / 100);
            const Region page{x, y, x + static_cast<int>(kCellWidth * kPixelsPerMm / 100),
                              y + static_cast<int>(kCellHeight * kPixelsPerMm / 100)};
            const Region screen{page.left + kWindowLeft, page.top + kWindowTop, page.right + kWindowLeft,
                                page.bottom + kWindowTop};
            struct Side {
                const char* name;
                const Image& image;
            };
            for (const Side& side : {Side{"png", p.png}, Side{"rsvg", p.rsvg}}) {
                const double exportNearScreen = Covered(side.image, page, p.screen, kWindowLeft, kWindowTop, kNear);
                const double screenNearExport = Covered(p.screen, screen, side.image, -kWindowLeft, -kWindowTop, kNear);
                std::printf("agreement %-28s mode %2d %-4s: export near screen %.3f, screen near export %.3f\n",
                            cells[i].kind, mode, side.name, exportNearScreen, screenNearExport);
                EXPECT_GT(exportNearScreen, kAgreement) << cells[i].kind << ", mode " << mode << ", " << side.name;
                EXPECT_GT(screenNearExport, kAgreement) << cells[i].kind << ", mode " << mode << ", " << side.name;
            }
        }
    }
}

// ---- the SVG's structure ---------------------------------------------------------------------------

std::vector<std::string> AllOf(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}
std::string ExportSvg(const TempDir& tmp, const std::string& drawing) {
    EXPECT_EQ(RunTool(kExport, {drawing, tmp.File("out.svg")}).exitCode, 0);
    return testsupport::ReadFile(tmp.File("out.svg"));
}

// The sample: layer 1 frame and ground, layer 2 the house with the window
// a group of three, layer 3 (stored hidden) two lines and a pie, layer 5
// sun and bush, layer 7 the title and a picture, layer 16 a caption and a curve.
TEST(ExportLook, TheSvgHasALayerPerLayerAGroupPerGroupAndAPathPerElement) {
    TempDir tmp;
    const std::string svg = ExportSvg(tmp, kSample);
    if (Have("xmllint")) {
        const RunResult lint = RunTool("/usr/bin/xmllint", {"--noout", tmp.File("out.svg")});
        EXPECT_EQ(lint.exitCode, 0) << lint.err;
        EXPECT_EQ(lint.err, "");
    }
    // every layer, labelled as Inkscape names its layers, in the screen's order (the current one, 16, last)
    const std::vector<std::string> labels = AllOf(svg,
                                                  "inkscape:groupmode=\"layer\" inkscape:label=\"Ebene ([0-9]+)\"");
    std::vector<std::string> want;
    for (int n = 1; n <= 16; ++n) want.push_back(std::to_string(n));
    EXPECT_EQ(labels, want);
    // ids: unique, the elements' ids in layer order
    const std::vector<std::string> ids = AllOf(svg, " id=\"([^\"]+)\"");
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const char* id : {"e1-1", "e1-2", "e2-1", "e2-2", "e2-3", "e2-4", "e2-4-1", "e2-4-2", "e2-4-3", "e3-1", "e3-2",
                           "e3-3", "e5-1", "e5-2", "e7-1", "e7-2", "e16-1", "e16-2"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // the window is one <g> holding its pane and both bars
    const std::size_t window = svg.find("<g id=\"e2-4\">");
    ASSERT_NE(window, std::string::npos);
    const std::string group = svg.substr(window, svg.find("</g>", window) - window);
    EXPECT_NE(group.find("<path id=\"e2-4-1\" d=\"M6000 14000h2500v2500h-2500v-2500z\""), std::string::npos) << group;
    EXPECT_NE(group.find("<path id=\"e2-4-2\" d=\"M7250 14000v2500\""), std::string::npos) << group;
    EXPECT_NE(group.find("<path id=\"e2-4-3\" d=\"M6000 15250h2500\""), std::string::npos) << group;
    // texts: glyph paths in a <g> whose aria-label and title hold the text
    EXPECT_NE(svg.find("<g id=\"e7-1\" aria-label=\"Grüße aus MERODA\"><title>Grüße aus MERODA</title>"),
              std::string::npos);
    EXPECT_NE(svg.find("<title>Beispielzeichnung</title>"), std::string::npos);
    // one shared pattern per pattern and colour pair: each defined once and used
    const std::vector<std::string> defined = AllOf(svg, "<pattern id=\"([^\"]+)\"");
    const std::vector<std::string> used = AllOf(svg, "url\\(#([^)]+)\\)");
    EXPECT_EQ(std::set<std::string>(defined.begin(), defined.end()), std::set<std::string>(used.begin(), used.end()));
    EXPECT_EQ(std::set<std::string>(defined.begin(), defined.end()).size(), defined.size());
    EXPECT_GE(defined.size(), 4u);
    // integer coordinates only
    for (const std::string& d : AllOf(svg, " d=\"([^\"]*)\"")) EXPECT_EQ(d.find('.'), std::string::npos) << d;
}

TEST(ExportLook, ElementKindsAndGroupsOfTheSymbolSampleEachKeepTheirOwnObject) {
    TempDir tmp;
    const std::string svg = ExportSvg(tmp, std::string(MERODA_TEST_DATA) + "/../assets/home/SYMBOLE.DRW");
    // placed symbols are groups: each a <g> with its members' ids under its own
    const std::vector<std::string> groups = AllOf(svg, "<g id=\"(e[0-9]+-[0-9]+)\">");
    EXPECT_GE(groups.size(), 5u);
    for (const std::string& g : groups) {
        if (svg.find("id=\"" + g + "-1\"") == std::string::npos) continue;  // a text or a shadowed shape
        const std::size_t at = svg.find("<g id=\"" + g + "\">");
        EXPECT_LT(at, svg.find("id=\"" + g + "-1\""));
    }
    // the test card (a pixel image) is one path of its ink squares
    const std::vector<std::string> images = AllOf(
        svg, "<path id=\"(e[0-9]+-[0-9]+)\" d=\"M[0-9]+ [0-9]+h[0-9]+v[0-9]+h-[0-9]+zm");
    EXPECT_GE(images.size(), 1u);
}

// ---- crisp pixel images ---------------------------------------------------------------------------

// The share of pixels inside the sample's picture (130 to 160 mm across,
// 250 to 265 mm down, its pixels 2 mm squares in red) that are neither
// the page's white nor the picture's red: what smoothing leaves. Crisp
// squares leave at most their edges' pixels.
double Smudged(const Image& image, double pixelsPerMm) {
    int mixed = 0, all = 0;
    for (int y = static_cast<int>(251 * pixelsPerMm); y < static_cast<int>(264 * pixelsPerMm); ++y)
        for (int x = static_cast<int>(131 * pixelsPerMm); x < static_cast<int>(159 * pixelsPerMm); ++x, ++all) {
            const uint32_t c = image.At(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            const bool white = r > 240 && g > 240 && b > 240, red = r > 150 && g < 30 && b < 30;
            mixed += white || red ? 0 : 1;
        }
    return static_cast<double>(mixed) / all;
}

TEST(ExportLook, PixelImagesStayCrispInEveryViewer) {
    TempDir tmp;
    ASSERT_EQ(RunTool(kExport, {kSample, tmp.File("out.svg")}).exitCode, 0);
    ASSERT_EQ(RunTool(kExport, {kSample, tmp.File("out.pdf")}).exitCode, 0);
    ASSERT_EQ(RunTool(kExport, {kSample, tmp.File("out.png"), "--scale", "10"}).exitCode, 0);
    struct Picture {
        const char* viewer;
        std::vector<std::string> command;  // empty: the export's own PNG
    };
    const std::vector<Picture> pictures{
        {"meroda-export png", {}},
        {"rsvg-convert",
         {"/usr/bin/rsvg-convert", "-w", "2100", "-h", "2970", tmp.File("out.svg"), "-o", tmp.File("v.png")}},
        {"pdftoppm", {"/usr/bin/pdftoppm", "-r", "254", "-png", "-singlefile", tmp.File("out.pdf"), tmp.File("v")}},
        {"mutool",
         {"/usr/bin/mutool", "draw", "-q", "-c", "rgb", "-r", "254", "-o", tmp.File("v.png"), tmp.File("out.pdf")}},
    };
    for (const Picture& p : pictures) {
        std::string file = tmp.File("out.png");
        if (!p.command.empty()) {
            if (!Have(fs::path(p.command[0]).filename().string())) continue;
            const RunResult r = RunTool(p.command[0], {p.command.begin() + 1, p.command.end()});
            ASSERT_EQ(r.exitCode, 0) << p.viewer << ": " << r.err;
            file = tmp.File("v.png");
        }
        Image image;
        ASSERT_TRUE(testsupport::LoadPng(file, image)) << p.viewer;
        const double smudged = Smudged(image, image.width / 210.0);
        std::printf("%-18s %.4f of the picture's pixels mixed\n", p.viewer, smudged);
        EXPECT_LT(smudged, 0.05) << p.viewer;
    }
}

// ---- Inkscape ---------------------------------------------------------------------------------------

// Inkscape's plain-SVG save (slow to start: one run) keeps the layers'
// groups, the groups and the ids, and draws as the export does.
TEST(ExportLook, InkscapesPlainSvgKeepsTheStructureAndTheLook) {
    if (!Have("inkscape") || !Have("rsvg-convert")) GTEST_SKIP() << "inkscape or rsvg-convert is missing";
    TempDir tmp;
    const std::string svg = ExportSvg(tmp, kSample);
    testsupport::ProgramRun how;
    how.separateErrors = true;
    how.workDir = tmp.path;
    const RunResult saved = RunProgram("/usr/bin/env",
                                       {"HOME=" + tmp.path, "/usr/bin/inkscape", "--export-plain-svg",
                                        "--export-filename=" + tmp.File("plain.svg"), tmp.File("out.svg")},
                                       how);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const std::string plain = testsupport::ReadFile(tmp.File("plain.svg"));
    for (const char* id : {"layer1", "layer2", "layer16", "e2-4", "e2-4-1", "e2-4-2", "e2-4-3", "e7-1", "e16-2"})
        EXPECT_NE(plain.find("id=\"" + std::string(id) + "\""), std::string::npos) << id;
    // the tag that carries an id (Inkscape writes each attribute on a line of its own)
    auto tagOf = [&plain](const std::string& id) {
        const std::size_t at = plain.find("id=\"" + id + "\"");
        if (at == std::string::npos) return std::string();
        const std::size_t open = plain.rfind('<', at);
        return plain.substr(open + 1, plain.find_first_of(" \n", open) - open - 1);
    };
    for (const char* id : {"layer1", "layer2", "layer16", "e2-4", "e7-1"}) EXPECT_EQ(tagOf(id), "g") << id;
    for (const char* id : {"e2-4-1", "e2-4-2", "e2-2", "e16-2"}) EXPECT_EQ(tagOf(id), "path") << id;
    // the window's members inside its group, the group inside its layer
    EXPECT_LT(plain.find("id=\"layer2\""), plain.find("id=\"e2-4\""));
    EXPECT_LT(plain.find("id=\"e2-4\""), plain.find("id=\"e2-4-1\""));
    EXPECT_LT(plain.find("id=\"e2-4-3\""), plain.find("id=\"layer3\""));
    EXPECT_NE(plain.find("Grüße aus MERODA"), std::string::npos);
    // both drawn by rsvg at 2.5 pixels a millimetre agree as the export and the screen do
    Image before, after;
    for (const char* f : {"out", "plain"})
        ASSERT_EQ(RunTool("/usr/bin/rsvg-convert", {"-w", "525", "-h", "742", tmp.File(std::string(f) + ".svg"), "-o",
                                                    tmp.File(std::string(f) + ".png")})
                      .exitCode,
                  0);
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), before));
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("plain.png"), after));
    const Region page{0, 0, before.width, before.height};
    EXPECT_GT(Covered(before, page, after, 0, 0, kNear), kAgreement);
    EXPECT_GT(Covered(after, page, before, 0, 0, kNear), kAgreement);
    int same = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) same += before.At(x, y) == after.At(x, y) ? 1 : 0;
    std::printf("inkscape round trip: %.4f of the pixels unchanged\n",
                static_cast<double>(same) / (before.width * before.height));
}

// ---- searchable PDF text ---------------------------------------------------------------------------

// A word of pdftotext -bbox: its box in points.
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<Word> WordsOf(const std::string& bbox) {
    std::vector<Word> words;
    const std::regex re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), re); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                         std::stod((*it)[3].str()), std::stod((*it)[4].str())});
    return words;
}

// The sample's title "Grüße aus MERODA" (24 points, its box from 20 mm,
// 20 mm) and its caption: pdftotext finds them, each word where the screen's
// glyphs are (the outlines' ink at 72 dpi, one pixel a point).
TEST(ExportLook, ThePdfsTextsCanBeFoundWhereTheirGlyphsAre) {
    if (!Have("pdftotext") || !Have("pdftoppm")) GTEST_SKIP() << "poppler-utils are missing";
    TempDir tmp;
    ASSERT_EQ(RunTool(kExport, {kSample, tmp.File("out.pdf")}).exitCode, 0);
    const RunResult plain = RunTool("/usr/bin/pdftotext", {tmp.File("out.pdf"), "-"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("Grüße aus MERODA"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("Beispielzeichnung"), std::string::npos) << plain.out;
    const std::vector<Word> words = WordsOf(RunTool("/usr/bin/pdftotext", {"-bbox", tmp.File("out.pdf"), "-"}).out);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].text, "Grüße");
    EXPECT_EQ(words[2].text, "MERODA");
    // the title's ink: the rows and columns of the page's upper part with ink
    ASSERT_EQ(RunTool("/usr/bin/pdftoppm", {"-r", "72", "-png", "-singlefile", tmp.File("out.pdf"), tmp.File("page")})
                  .exitCode,
              0);
    Image page;
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("page.png"), page));
    int left = page.width, right = 0, top = page.height, bottom = 0;
    for (int y = 45; y < 110; ++y)
        for (int x = 40; x < 400; ++x)
            if (Ink(page.At(x, y)))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    EXPECT_NEAR(words[0].xMin, left, 2.0);
    EXPECT_NEAR(words[2].xMax, right + 1, 2.0);
    // the words' boxes span the face's ascent and descent around the glyphs' ink
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LE(words[i].yMin, top + 1.0) << words[i].text;
        EXPECT_GE(words[i].yMax, bottom - 1.0) << words[i].text;
        EXPECT_LT(words[i].yMax - words[i].yMin, 1.6 * (bottom - top)) << words[i].text;
    }
    // in the face the vector font was made from, embedded
    const RunResult fonts = RunTool("/usr/bin/pdffonts", {tmp.File("out.pdf")});
    EXPECT_NE(fonts.out.find("DejaVuSans"), std::string::npos) << fonts.out;
}

// Texts in every direction: each word's box holds its glyphs' ink.
TEST(ExportLook, TurnedTextsAreFoundAlongTheirGlyphs) {
    if (!Have("pdftotext")) GTEST_SKIP() << "poppler-utils are missing";
    TempDir tmp;
    drawing_session::WriteDrawing(tmp, "TURNED.DRW", [] {
        for (uint8_t d = 0; d < 4; ++d) {
            const fixture::Box boxes[4] = {{2000, 2000, 9000, 3200},
                                           {12000, 2000, 13200, 9000},
                                           {2000, 12000, 9000, 13200},
                                           {14000, 12000, 15200, 19000}};
            fixture::AddText(boxes[d], "Wort" + std::to_string(d), 1, 24, 0, d, {});
        }
    });
    ASSERT_EQ(RunTool(kExport, {tmp.File("TURNED.DRW"), tmp.File("out.pdf")}).exitCode, 0);
    const std::vector<Word> words = WordsOf(RunTool("/usr/bin/pdftotext", {"-bbox", tmp.File("out.pdf"), "-"}).out);
    ASSERT_EQ(words.size(), 4u);
    const double kPoint = 2540.0 / 72;  // page units a point
    for (const Word& w : words) {
        ASSERT_EQ(w.text.size(), 5u);
        const int d = w.text[4] - '0';
        const fixture::Box boxes[4] = {{2000, 2000, 9000, 3200},
                                       {12000, 2000, 13200, 9000},
                                       {2000, 12000, 9000, 13200},
                                       {14000, 12000, 15200, 19000}};
        const fixture::Box& b = boxes[d];
        // the word lies in its text's box, give or take the face's ascent above the glyphs
        EXPECT_GT(w.xMin * kPoint, b.left - 600) << w.text;
        EXPECT_LT(w.xMax * kPoint, b.right + 600) << w.text;
        EXPECT_GT(w.yMin * kPoint, b.top - 600) << w.text;
        EXPECT_LT(w.yMax * kPoint, b.bottom + 600) << w.text;
        // along its direction: wide to the right and left, tall upwards and downwards
        EXPECT_EQ(w.xMax - w.xMin > w.yMax - w.yMin, d % 2 == 0) << w.text;
    }
}

}  // namespace
