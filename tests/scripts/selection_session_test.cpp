// Selecting in the real program: ^X marks the current layer's elements in XOR, drawn once however often it is pressed.
#include <gtest/gtest.h>

#include <string>

#include "document/drawing.h"
#include "files/drawing_file.h"
#include "files/drawing_state.h"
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
    platform::HeapInit(1024 * 1024);
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', dir.path));
    document::NewDrawingHook = nullptr;
    document::StartDrawingEngine();
    document::StartDrawingArena();
    document::NewDrawing();
    files::FileErrorHook = nullptr;
    files::DrawingFile = {"SEL.DRW", "C:\\", "*.DRW"};
    document::CurrentLayer = 3;
    fixture::AddRectangle(document::kKindRectangle, kOtherLayer);
    document::CurrentLayer = 16;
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
    const Image chosen = Session(ElementMenuEntry(6));                     // "Alle wählen     ^X"
    const Image released = Session("key ctrl+x\nwait 50\n" + ElementMenuEntry(7));  // "Alle loslassen"
    EXPECT_TRUE(chosen.rgb == once.rgb);
    EXPECT_TRUE(released.rgb == plain.rgb) << "every mark removed, nothing else touched";
}

}  // namespace
