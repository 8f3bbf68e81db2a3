// Golden images of vector text: a drawing of every bundled font, style, direction and size, shown at three zoom levels on VGA and CGA.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/fixture_builder.h"
#include "golden/golden_compare.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "render/render.h"
#include "support/test_support.h"
#include "text/font_fixture.h"
#include "ui/screen.h"

namespace golden {
namespace {

using fixture::Attributes;
using testsupport::TempDir;

// Texts as the text tool boxes them: the box measured at their size, turned
// texts with the box a quarter turn would give them.
struct Placed {
    uint16_t x, y;  // the anchor: bottom left of an upright text
    const char* text;
    uint8_t font, size, style, direction;
    Attributes attributes;
};

constexpr Attributes kSolidBlack{0, 0, 0, {0, 0, 255, 0}, 0, 1, 0};
constexpr Attributes kOutlined{1, 0, 0, {0, 0, 255, 0}, 15, 0, 0};
constexpr Attributes kRedOnYellow{4, 0, 0, {0, 0, 255, 0}, 14, 1, 0};
constexpr Attributes kHatched{0, 0, 0, {0, 0, 255, 0}, 9, 2, 0};

// Rows of the page (units from its top left): at "  5% " (the top left
// 2500 x 2000 units) the large word; at " 40% " the font, style and size
// rows; at " Voll" the whole page with the four directions below.
const std::array<Placed, 30> kTexts{{
    {150, 1700, "\216g@8", 1, 36, 0, 0, kRedOnYellow},
    {200, 3300, "DejaVu Sans", 1, 14, 0, 0, kSolidBlack},
    {4200, 3300, "Fett", 1, 14, 1, 0, kSolidBlack},
    {6700, 3300, "Kursiv", 1, 14, 2, 0, kSolidBlack},
    {9700, 3300, "Unterstrichen", 1, 14, 4, 0, kSolidBlack},
    {14200, 3300, "Alle drei", 1, 14, 7, 0, kSolidBlack},
    {200, 4400, "DejaVu Serif", 2, 14, 0, 0, kSolidBlack},
    {4200, 4400, "Fett", 2, 14, 1, 0, kSolidBlack},
    {6700, 4400, "Kursiv", 2, 14, 2, 0, kSolidBlack},
    {9700, 4400, "Unterstrichen", 2, 14, 4, 0, kSolidBlack},
    {14200, 4400, "Umriss", 2, 14, 0, 0, kOutlined},
    {200, 5500, "DejaVu Sans Mono", 3, 14, 0, 0, kSolidBlack},
    {5800, 5500, "Fett", 3, 14, 1, 0, kSolidBlack},
    {8300, 5500, "\xDA\xC4\xC2\xBF \xB0\xB1\xB2\xDB", 3, 14, 0, 0, kSolidBlack},
    {12700, 5500, "Schraffiert", 3, 14, 0, 0, kHatched},
    {200, 6600, "7 Pt \x84\x94\x81\xE1", 1, 7, 0, 0, kSolidBlack},
    {2200, 6600, "10 Pt \x84\x94\x81\xE1", 1, 10, 0, 0, kSolidBlack},
    {4700, 6600, "12 Pt \x84\x94\x81\xE1", 1, 12, 0, 0, kSolidBlack},
    {7700, 6600, "18 Pt \x15\xF8", 2, 18, 0, 0, kSolidBlack},
    {11200, 6600, "24 Pt", 2, 24, 0, 0, kSolidBlack},
    {14500, 6600, "36 Pt", 2, 36, 0, 0, kSolidBlack},
    {200, 9800, "72 Pt Ag", 2, 72, 0, 0, kSolidBlack},
    {12000, 9800, "72", 3, 72, 1, 0, kRedOnYellow},
    // the four directions from one point of the page
    {14000, 12800, "Richtung 0", 1, 14, 0, 0, kSolidBlack},
    {14000, 12800, "Richtung 1", 1, 14, 0, 1, kSolidBlack},
    {14000, 12800, "Richtung 2", 1, 14, 0, 2, kSolidBlack},
    {14000, 12800, "Richtung 3", 1, 14, 0, 3, kSolidBlack},
    {3000, 16000, "Kursiv 12", 1, 12, 2, 0, kSolidBlack},
    {3000, 17500, "Kursiv 36", 2, 36, 2, 0, kSolidBlack},
    {3000, 24000, "Fett+Unterstrichen", 2, 24, 5, 0, kOutlined},
}};

// The drawing "TEXTS.DRW" written by the program's own writer into dir.
void WriteTextDrawing(const TempDir& dir) {
    platform::HeapInit(1024 * 1024);
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', dir.path));
    for (const std::string& f : font_fixture::kBundledFonts)
        testsupport::WriteFile(dir.File(f), font_fixture::AsString(font_fixture::BundledFont(f)));
    ui::Machine.StartDirectory = "C:\\";
    ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 3);
    document::StartEngineOnHeap();  // the fonts stay below the arena
    document::DrawingFile = {"TEXTS.DRW", "C:\\", "*.DRW"};
    document::View.AspectRatio = platform::ToReal6(1.0);
    for (const Placed& p : kTexts) {
        render::SelectTextAtZoom(p.font, 0, p.style, p.size);
        const auto h = static_cast<uint16_t>(text::TextHeight());
        const auto w = static_cast<uint16_t>(text::TextWidth(p.text));
        fixture::Box box{p.x, static_cast<uint16_t>(p.y - h), static_cast<uint16_t>(p.x + w), p.y};
        if (p.direction == 1) box = {static_cast<uint16_t>(p.x - h), static_cast<uint16_t>(p.y - w), p.x, p.y};
        if (p.direction == 2) box = {static_cast<uint16_t>(p.x - w), p.y, p.x, static_cast<uint16_t>(p.y + h)};
        if (p.direction == 3) box = {p.x, p.y, static_cast<uint16_t>(p.x + h), static_cast<uint16_t>(p.y + w)};
        fixture::AddText(box, p.text, p.font, p.size, p.style, p.direction, p.attributes);
    }
    ASSERT_EQ(files::SaveDrawing(), platform::kDosOk);
    platform::UnmapAllDrives();
    text::FontTable = text::FontTableRecord{};
}

struct TextScreen {
    const char* name;
    const char* adapter;
    const char* zoomClick;  // the zoom box entry clicked
};
// VGA cells are 8 x 14, CGA cells 8 x 8: " Voll" row 17, " 40% " row 19, "  5% " row 20.
constexpr auto kScreens = std::to_array<TextScreen>({
    {"texts_vga_zoom1", "9", "click 68 245"},
    {"texts_vga_zoom3", "9", "click 28 273"},
    {"texts_vga_zoom6", "9", "click 68 287"},
    {"texts_cga_zoom1", "1", "click 68 140"},
    {"texts_cga_zoom3", "1", "click 28 156"},
    {"texts_cga_zoom6", "1", "click 68 164"},
});
static_assert(kScreens.size() == 6);

void PrintTo(const TextScreen& s, std::ostream* os) { *os << s.name; }

class TextScreens : public ::testing::TestWithParam<TextScreen> {};

TEST_P(TextScreens, MatchTheirGoldens) {
    const TextScreen& s = GetParam();
    TempDir dir;
    WriteTextDrawing(dir);
    auto run = testsupport::RunSession(dir, std::string("wait 100\n") + s.zoomClick + "\nwait 300\n",
                                       {"--adapter", s.adapter, "--open", dir.File("TEXTS.DRW")});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(MatchesGolden(s.name, dir.File("shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Golden, TextScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<TextScreen>& s) { return std::string(s.param.name); });

}  // namespace
}  // namespace golden
