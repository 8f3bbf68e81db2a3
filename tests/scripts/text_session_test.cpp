// Text in the real program: typing a text, taking it over, emptying it, overlapping texts, style and size on a selection, the size dialog, the fonts at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/creation_expect.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "scripts/drawing_records.h"
#include "support/test_support.h"
#include "text/font_fixture.h"

namespace {

using drawing_records::DrawAndSave;
using drawing_records::Record;
using testsupport::Image;
using testsupport::TempDir;
using namespace platform::literals;

const creation_expect::View kView;  // a fresh VGA start: zoom level 3, 40 units a pixel
const std::string kTextTool = "click 20 66\nwait 50\n";
const std::string kPointerTool = "click 20 178\nwait 50\n";

std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\n"; }
// A text typed at the click (x, y) with the text tool and ended with Enter.
std::string TypeText(int x, int y, const std::string& utf8) {
    return kTextTool + Click(x, y) + "wait 50\ntype " + utf8 + "\nwait 50\nkey Enter\nwait 100\n";
}
// The entry of a pull-down: title column from the menu bar, entry k on screen row k.
std::string MenuEntry(const std::string& hotKey, int titleColumn, int entry) {
    return "key alt+" + hotKey + "\nwait 100\n" + Click((titleColumn + 3) * 8 + 4, entry * 14 + 7) + "wait 100\n";
}
constexpr int kZeichenColumn = 24, kStilColumn = 33;

// Record body offsets (the element's bytes from 9 on).
constexpr std::size_t kLeft = 0, kTop = 2, kRight = 4, kBottom = 6, kLineWidth = 10, kFillColour = 15,
                      kFillPattern = 16, kFont = 18, kStyle = 19, kDirection = 20, kSize = 21, kLength = 34;

int WordAt(const Record& r, std::size_t at) { return platform::GetU16(r.body.data() + at); }
std::string TextOf(const Record& r) {
    return std::string(r.body.begin() + kLength + 1, r.body.begin() + kLength + 1 + r.body[kLength]);
}

// The width of a text in page units as the program measures it, from the font file itself.
int Width(const std::string& fontFile, int size, const std::string& cp437) {
    const std::vector<uint8_t> f = font_fixture::BundledFont(fontFile);
    long units = 0;
    for (const char c : cp437) units += f[text::kAdvanceOffset + static_cast<uint8_t>(c)] + 20;
    units += f[text::kAdvanceOffset + 99] - 20;
    return static_cast<int>(std::trunc(static_cast<double>(units) * size * 0.1361655773));
}

TEST(TextSession, ATypedTextBecomesOneTextElementWithTheDefaults) {
    TempDir dir;
    const std::string shot = dir.File("typed.png");
    const auto records = DrawAndSave(dir, TypeText(300, 200, "Grüße") + "screenshot " + shot + "\n");
    ASSERT_EQ(records.size(), 1u);
    const Record& r = records[0];
    EXPECT_EQ(r.kind, 5);
    const std::string expected("Grüße"_cp);
    ASSERT_EQ(r.body.size(), 44u - 9u + expected.size());
    EXPECT_EQ(TextOf(r), expected);
    const int left = kView.SnappedX(300), bottom = kView.SnappedY(200);
    EXPECT_EQ(WordAt(r, kLeft), left);
    EXPECT_EQ(WordAt(r, kBottom), bottom);
    EXPECT_EQ(WordAt(r, kTop), bottom - 493);  // 14 points
    EXPECT_EQ(WordAt(r, kRight), left + Width("DVSANS.SFT", 14, expected));
    EXPECT_EQ(r.body[kFont], 1) << "the first font found";
    EXPECT_EQ(r.body[kStyle], 0);
    EXPECT_EQ(r.body[kDirection], 0);
    EXPECT_EQ(r.body[kSize], 14);
    EXPECT_EQ(r.body[kFillPattern], 2);
    EXPECT_EQ(r.body[kFillColour], 15);
    EXPECT_EQ(r.body[kLineWidth], 0);
    // The glyphs stand on the base line, inside the box's columns.
    Image image;
    ASSERT_TRUE(testsupport::LoadPng(shot, image));
    const int sx1 = kView.ScreenX(left) + 6, sx2 = kView.ScreenX(WordAt(r, kRight)) - 6;  // the marks aside
    const int top = kView.ScreenY(WordAt(r, kTop)), base = kView.ScreenY(bottom);
    int above = 0, below = 0;
    for (int x = sx1; x <= sx2; ++x) {
        for (int y = top; y <= base; ++y) above += image.At(x, y) == 0;
        for (int y = base + 3; y <= base + 12; ++y) below += image.At(x, y) == 0;  // the marks' frame is 2 below
    }
    EXPECT_GT(above, 40);
    EXPECT_EQ(below, 0);
}

TEST(TextSession, ClickingATextReopensItAndEmptyingItRemovesIt) {
    const std::string first = TypeText(300, 200, "Grüße");
    // on the text: the entry window holds it with the cursor at its first character
    const std::string reopen = kTextTool + Click(310, 180) + "wait 50\ntype X\nkey Enter\nwait 100\n";
    {
        TempDir dir;
        const auto records = DrawAndSave(dir, first + reopen);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(TextOf(records[0]), std::string("XGrüße"_cp));
        EXPECT_EQ(WordAt(records[0], kLeft), kView.SnappedX(300)) << "its old bottom left corner";
        EXPECT_EQ(WordAt(records[0], kBottom), kView.SnappedY(200));
    }
    {
        TempDir dir;
        const std::string empty = kTextTool + Click(310, 180) + "wait 50\nkey End\n" +
                                  "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n" +
                                  "wait 50\nkey Enter\nwait 100\n";
        EXPECT_TRUE(DrawAndSave(dir, first + empty).empty());
    }
    {
        TempDir dir;  // blanks and underscores only: nothing is made
        EXPECT_TRUE(DrawAndSave(dir, TypeText(300, 200, " _ __  ")).empty());
    }
    {
        TempDir dir;  // trailing blanks and underscores go
        const auto records = DrawAndSave(dir, TypeText(300, 200, "Ab c _ _"));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(TextOf(records[0]), "Ab c");
    }
}

TEST(TextSession, OfTwoOverlappingTextsTheLowerIsTakenOverAndMovesToTheTop) {
    TempDir dir;
    // "AAAA" at (300, 200), "BBBB" at (320, 200): their boxes overlap near x = 322
    const std::string script = TypeText(300, 200, "AAAA") + TypeText(320, 200, "BBBB") + kTextTool + Click(324, 188) +
                               "wait 50\ntype Z\nkey Enter\nwait 100\n";
    const auto records = DrawAndSave(dir, script);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(TextOf(records[0]), "BBBB");
    EXPECT_EQ(TextOf(records[1]), "ZAAAA") << "the lower one, now the last of its layer";
}

TEST(TextSession, StyleAndSizeGoToTheSelectedTextAndTheSizeDialogToTheSettings) {
    TempDir dir;
    std::string script = TypeText(300, 200, "Abc");
    script += kPointerTool + Click(310, 190) + "wait 300\n";                      // select it
    script += MenuEntry("z", kZeichenColumn, 2);                                  // "( ) Fett"
    script += MenuEntry("z", kZeichenColumn, 3);                                  // "( ) Kursiv"
    script += MenuEntry("s", kStilColumn, 9);                                     // "( ) 36 Punkt"
    script += kPointerTool + Click(500, 400) + "wait 300\n";                      // select nothing
    script += MenuEntry("s", kStilColumn, 12) + "type 300\nkey F10\nwait 100\n";  // refused
    script += MenuEntry("s", kStilColumn, 12) + "type 0\nkey F10\nwait 100\n";    // refused
    script += MenuEntry("s", kStilColumn, 12) + "type 20\nkey F10\nwait 100\n";   // the current size
    script += TypeText(300, 400, "D");
    const auto records = DrawAndSave(dir, script);
    ASSERT_EQ(records.size(), 2u);
    const Record& a = records[0];
    EXPECT_EQ(a.body[kStyle], 3);
    EXPECT_EQ(a.body[kSize], 36);
    const int left = kView.SnappedX(300), bottom = kView.SnappedY(200);
    EXPECT_EQ(WordAt(a, kLeft), left);
    EXPECT_EQ(WordAt(a, kBottom), bottom);
    EXPECT_EQ(WordAt(a, kTop), bottom - 36 * 35);
    EXPECT_EQ(WordAt(a, kRight), left + Width("DVSANS.SFT", 36, "Abc"));
    const Record& d = records[1];
    EXPECT_EQ(d.body[kSize], 20) << "300 and 0 changed nothing, 20 became the current size";
    EXPECT_EQ(d.body[kStyle], 0) << "the selection's style did not become current";
    EXPECT_EQ(WordAt(d, kTop), WordAt(d, kBottom) - static_cast<int>(std::trunc(20 * 35.277777)));
}

TEST(TextSession, AFontChosenInZeichenIsUsedForNewTexts) {
    TempDir dir;
    const auto records = DrawAndSave(dir, MenuEntry("z", kZeichenColumn, 8) + TypeText(300, 200, "Mono"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body[kFont], 3) << "the third font: DejaVu Sans Mono";
    EXPECT_EQ(WordAt(records[0], kRight), WordAt(records[0], kLeft) + Width("DVSMONO.SFT", 14, "Mono"));
}

TEST(TextSession, ADamagedFontFileBesideTheGoodOnesIsPassedOver) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    testsupport::WriteFile(dir.File("home/AAA.SFT"), std::string(5000, '\xFF'));  // found first
    const auto records = DrawAndSave(dir, TypeText(300, 200, "ok"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body[kFont], 1) << "the first usable font is the default";
}

TEST(TextSession, WithoutAnyFontTheProgramSaysSoAndEnds) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    // The places of the bundled fonts are taken by directories, so the home receives none.
    for (const std::string& f : font_fixture::kBundledFonts) std::filesystem::create_directories(dir.File("home/" + f));
    testsupport::WriteFile(dir.File("home/BAD.SFT"), std::string(100, 'x'));
    const std::string box = dir.File("box.png");
    const auto run = testsupport::RunSession(dir, "wait 300\nscreenshot " + box +
                                                      "\nkey Enter\nwait 100\nkey ctrl+s\nwait 300\n");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("home/NONAME.DRW"))) << "the program ended at the box";
    // a run that the program ends itself still leaves its last picture
    EXPECT_TRUE(std::filesystem::exists(dir.File("shot.png")));
    Image image;
    ASSERT_TRUE(testsupport::LoadPng(box, image));
    int dark = 0;
    for (int x = 200; x < 440; ++x) dark += image.At(x, 240) != image.At(5, 470);
    EXPECT_GT(dark, 50) << "the message box over the middle of the screen";
}

TEST(TextSession, DamagedTextRecordsAreRefusedOrDrawnSafely) {
    TempDir made;
    ASSERT_EQ(DrawAndSave(made, TypeText(300, 200, "Probe")).size(), 1u);
    const std::string good = testsupport::ReadFile(made.File("home/NONAME.DRW"));
    constexpr std::size_t kBody = 294 + 3 + 3;  // behind the layer marker, the text record's body
    struct Case {
        const char* what;
        std::size_t at;
        uint8_t value;
        bool loads;
    };
    const Case cases[] = {
        {"a length byte past the record", kBody + kLength, 200, false},
        {"point size 0", kBody + kSize, 0, true},
        {"a font no file has", kBody + kFont, 77, true},
        {"direction 7", kBody + kDirection, 7, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string file = good;
        file[c.at] = static_cast<char>(c.value);
        testsupport::WriteFile(dir.File("PROBE.DRW"), file);
        const auto run = testsupport::RunSession(dir, "wait 300\n", {"--open", dir.File("PROBE.DRW")});
        EXPECT_EQ(run.exitCode, 0) << c.what << run.out;
        Image image;
        ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), image)) << c.what;
        int boxPixels = 0;  // the right half of the warning box, where the page is empty
        for (int y = 170; y < 300; ++y)
            for (int x = 420; x < 520; ++x) boxPixels += image.At(x, y) != 0xFFFFFFu;
        if (c.loads)
            EXPECT_LT(boxPixels, 200) << c.what << ": loaded and drawn without a warning";
        else
            EXPECT_GT(boxPixels, 2000) << c.what << ": refused with a warning";
    }
}

}  // namespace
