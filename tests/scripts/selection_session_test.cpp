// Selecting in the real program: ^X, the Element menu, clicks, right presses and bands, seen by their XOR marks.
#include <gtest/gtest.h>

#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/fixture_builder.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"

namespace {

using testsupport::Image;
using testsupport::RunSession;
using testsupport::TempDir;

// The drawing window of a fresh VGA start: corner (112, 42), 40 units a pixel both ways.
int Sx(int x) { return (x + 2) / 40 + 112; }
int Sy(int y) { return (y + 2) / 40 + 42; }

constexpr fixture::Box kFirst{2000, 2000, 5000, 4000};
constexpr fixture::Box kSecond{7000, 3000, 9000, 6000};
constexpr fixture::Box kOtherLayer{3000, 8000, 6000, 10000};

// SEL.DRW in dir: two rectangles on the current layer 16, one on layer 3.
void WriteDrawing(const TempDir& dir) {
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', dir.path));
    document::StartEngineForTool(1024 * 1024);
    document::DrawingFile = {"SEL.DRW", "C:\\", "*.DRW"};
    document::Drawing.CurrentLayer = 3;
    fixture::AddRectangle(document::kKindRectangle, kOtherLayer);
    document::Drawing.CurrentLayer = 16;
    fixture::AddRectangle(document::kKindRectangle, kFirst);
    fixture::AddRectangle(document::kKindRectangle, kSecond);
    EXPECT_EQ(files::SaveDrawing(), platform::kDosOk);
    platform::UnmapAllDrives();
}

Image Session(const std::string& keys) {
    TempDir dir;
    WriteDrawing(dir);
    auto run = RunSession(dir, "wait 100\nmove 630 470\n" + keys + "wait 100\n", {"--open", dir.File("SEL.DRW")});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    Image shot;
    EXPECT_TRUE(testsupport::LoadPng(dir.File("shot.png"), shot));
    return shot;
}

// The frame's left edge (2 pixels left of the box) halfway down, and a
// corner square's pixel outside the frame.
bool Framed(const Image& shot, const Image& plain, const fixture::Box& b) {
    const int x = Sx(b.left) - 2, y = (Sy(b.top) + Sy(b.bottom)) / 2;
    const int cx = Sx(b.right) + 2 + 3, cy = Sy(b.bottom) + 2 + 3;
    return shot.At(x, y) != plain.At(x, y) && shot.At(cx, cy) != plain.At(cx, cy);
}

TEST(SelectionSession, CtrlXMarksEveryElementOfTheCurrentLayerOnly) {
    const Image plain = Session("");
    const Image once = Session("key ctrl+x\n");
    ASSERT_EQ(plain.width, 640);
    ASSERT_EQ(once.width, 640);
    EXPECT_TRUE(Framed(once, plain, kFirst));
    EXPECT_TRUE(Framed(once, plain, kSecond));
    EXPECT_FALSE(Framed(once, plain, kOtherLayer));
    EXPECT_EQ(plain.At(Sx(3500), Sy(3000)), once.At(Sx(3500), Sy(3000)));  // inside: the drawing untouched
}

TEST(SelectionSession, CtrlXAgainRemovesTheMarksBeforeDrawingThemAgain) {
    const Image once = Session("key ctrl+x\n");
    const Image thrice = Session("key ctrl+x\nwait 50\nkey ctrl+x\nwait 50\nkey ctrl+x\n");
    ASSERT_EQ(once.rgb.size(), thrice.rgb.size());
    EXPECT_TRUE(once.rgb == thrice.rgb);
}

// The "Element" menu opens under its title (column 9); entry n lies on row n.
std::string ElementMenuEntry(int entry) {
    return "click 84 7\nwait 100\nclick 100 " + std::to_string(entry * 14 + 7) + "\nwait 100\nmove 630 470\n";
}

TEST(SelectionSession, TheElementMenuSelectsAllAndLetsAllGo) {
    const Image plain = Session("");
    const Image once = Session("key ctrl+x\n");
    const Image chosen = Session(ElementMenuEntry(6));                              // "Alle wählen     ^X"
    const Image released = Session("key ctrl+x\nwait 50\n" + ElementMenuEntry(7));  // "Alle loslassen"
    EXPECT_TRUE(chosen.rgb == once.rgb);
    EXPECT_TRUE(released.rgb == plain.rgb) << "every mark removed, nothing else touched";
}

// A script's point on the page.
std::string At(int x, int y) { return std::to_string(Sx(x)) + " " + std::to_string(Sy(y)); }

TEST(SelectionSession, PointerClicksRightPressesAndBands) {
    struct Case {
        const char* what;
        std::string script;
        bool first, second;
    };
    const std::string onFirst = At(3500, 3000), onSecond = At(8000, 4500);
    // A click within the double-click time (200 ms) of the one before is
    // swallowed by that one's wait, so clicks in a row lie 300 ms apart.
    const Case cases[] = {
        {"left click", "click " + onFirst + "\n", true, false},
        {"left click elsewhere", "key ctrl+x\nwait 50\nclick " + onFirst + "\n", true, false},
        {"right click adds", "click " + onFirst + "\nwait 300\nclick " + onSecond + " right\n", true, true},
        {"left click on empty space", "key ctrl+x\nwait 50\nclick " + At(12000, 12000) + "\n", false, false},
        {"right press held deselects",
         "key ctrl+x\nwait 50\nmove " + onSecond + "\npress right\nwait 500\nrelease right\n", true, false},
        {"band around both", "key ctrl+x\nwait 50\ndrag " + At(1500, 1500) + " " + At(9500, 6500) + "\n", true, true},
        {"band around the first", "drag " + At(1500, 1500) + " " + At(6000, 5000) + "\n", true, false},
        {"band up and left", "key ctrl+x\nwait 50\ndrag " + At(9500, 6500) + " " + At(1500, 1500) + "\n", false, false},
        {"band around the other layer's", "drag " + At(2500, 7500) + " " + At(6500, 10500) + "\n", false, false},
    };
    const Image plain = Session("");
    for (const Case& c : cases) {
        const Image shot = Session(c.script + "wait 50\nmove 630 470\n");
        EXPECT_EQ(Framed(shot, plain, kFirst), c.first) << c.what;
        EXPECT_EQ(Framed(shot, plain, kSecond), c.second) << c.what;
        EXPECT_FALSE(Framed(shot, plain, kOtherLayer)) << c.what;
    }
}

}  // namespace
