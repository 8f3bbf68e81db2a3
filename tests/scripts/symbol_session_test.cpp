// Symbols in the real program: a selection stored as a symbol and placed into a new drawing, the bundled libraries placed, the chooser's shortcut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_commands_session.h"
#include "golden/golden_compare.h"
#include "platform/real6.h"
#include "support/test_support.h"

namespace {

using namespace file_session;
using testsupport::ReadFile;
using testsupport::RunSession;
using testsupport::TempDir;

// ---- the places of the screen ---------------------------------------------------------------------

std::string ElementMenu(int entry) { return ClickCell(0, 10) + ClickCell(entry, 12); }
std::string ArrangeMenu(int entry) { return ClickCell(0, 19) + ClickCell(entry, 21); }
const std::string kSymbolTool = ClickCell(8, 3);
const std::string kLineTool = ClickCell(8, 8);
const std::string kRectangleTool = ClickCell(10, 3);
const std::string kPointerTool = ClickCell(12, 3);

std::string Drag(int x1, int y1, int x2, int y2, const char* button = "left") {
    return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + button + "\nwait 300\n";
}
// "Symboldatei öffnen" with a name typed into the selector (its mask adds ".SYM").
std::string OpenSymbolFile(const std::string& name) { return FileMenu(4) + "type " + name + "\nkey alt+o\nwait 300\n"; }
std::string SaveAs(const std::string& name) { return "key ctrl+a\nwait 100\ntype " + name + "\nkey alt+o\nwait 300\n"; }
// The chooser's entry k (from 1) picked with the cursor keys and Enter.
std::string Choose(int k) {
    std::string s;
    for (int i = 1; i < k; ++i) s += "key Down\n";
    return s + "key Enter\nwait 300\n";
}

// ---- reading files back -------------------------------------------------------------------------

unsigned Word(const std::string& s, std::size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<unsigned>(static_cast<uint8_t>(s[at + 1])) << 8;
}
void PutWord(std::string& s, std::size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

struct Record {
    uint8_t kind = 0;
    std::string body;  // the element's bytes from 9 on
    std::string Bytes() const {
        std::string s(3, '\0');
        s[0] = static_cast<char>(kind);
        PutWord(s, 1, static_cast<unsigned>(body.size()));
        return s + body;
    }
};
// The element records of a saved drawing, markers left out.
std::vector<Record> RecordsOf(const std::string& drw) {
    std::vector<Record> records;
    for (std::size_t at = kEmptyDrawing; at + 3 <= drw.size();) {
        const uint8_t kind = static_cast<uint8_t>(drw[at]);
        if (kind == 12) {
            at += 3;
            continue;
        }
        const unsigned n = Word(drw, at + 1);
        records.push_back({kind, drw.substr(at + 3, n)});
        at += 3 + n;
    }
    return records;
}

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
Box BoxOf(const Record& r) {
    return {static_cast<int32_t>(Word(r.body, 0)), static_cast<int32_t>(Word(r.body, 2)),
            static_cast<int32_t>(Word(r.body, 4)), static_cast<int32_t>(Word(r.body, 6))};
}
// The union of the top-level records' boxes (a group's members follow it).
Box UnionOf(const std::vector<Record>& records) {
    Box u{21000, 29700, 0, 0};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Box b = BoxOf(records[i]);
        u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right),
             std::max(u.bottom, b.bottom)};
        if (records[i].kind == 11) i += Word(records[i].body, 8);
    }
    return u;
}

// The scaling maps with six-byte real factors, as a model of their own:
// x' = nL + trunc((x - oL) * SX), line ends from the corner nearer to them.
struct Maps {
    Box from, to;
    double Factor(int32_t n, int32_t o) const { return o == 0 ? 0 : platform::AsReal6(static_cast<double>(n) / o); }
    int32_t Map(int32_t v, int32_t o, int32_t n, double f) const {
        return n + static_cast<int32_t>(std::trunc(platform::AsReal6((v - o) * f)));
    }
    int32_t X(int32_t x) const {
        return Map(x, from.left, to.left, Factor(to.right - to.left, from.right - from.left));
    }
    int32_t Y(int32_t y) const { return Map(y, from.top, to.top, Factor(to.bottom - to.top, from.bottom - from.top)); }
    int32_t EndX(int32_t x) const {
        return Map(x, from.right, to.right, Factor(to.right - to.left, from.right - from.left));
    }
    int32_t EndY(int32_t y) const {
        return Map(y, from.bottom, to.bottom, Factor(to.bottom - to.top, from.bottom - from.top));
    }
    Record Apply(Record r) const {
        const Box b = BoxOf(r);
        PutWord(r.body, 0, static_cast<unsigned>(X(b.left)));
        PutWord(r.body, 2, static_cast<unsigned>(Y(b.top)));
        PutWord(r.body, 4, static_cast<unsigned>(X(b.right)));
        PutWord(r.body, 6, static_cast<unsigned>(Y(b.bottom)));
        if (r.kind == 3) {  // line: start and end (element offsets 24..31)
            PutWord(r.body, 15, static_cast<unsigned>(X(static_cast<int32_t>(Word(r.body, 15)))));
            PutWord(r.body, 17, static_cast<unsigned>(Y(static_cast<int32_t>(Word(r.body, 17)))));
            PutWord(r.body, 19, static_cast<unsigned>(EndX(static_cast<int32_t>(Word(r.body, 19)))));
            PutWord(r.body, 21, static_cast<unsigned>(EndY(static_cast<int32_t>(Word(r.body, 21)))));
        }
        return r;
    }
};

// The target box the placement used: its left and top are the placed
// union's; its right and bottom lie within a unit or two of the placed
// union's (the factors' truncation), and only the true ones map every record.
bool FindTarget(const std::vector<Record>& stored, const std::vector<Record>& placed, Maps& maps) {
    const Box from = UnionOf(stored), got = UnionOf(placed);
    for (int32_t r = got.right; r <= got.right + 2; ++r)
        for (int32_t b = got.bottom; b <= got.bottom + 2; ++b) {
            maps = Maps{from, {got.left, got.top, r, b}};
            bool all = stored.size() == placed.size();
            for (std::size_t i = 0; all && i < stored.size(); ++i) all = maps.Apply(stored[i]).body == placed[i].body;
            if (all) return true;
        }
    return false;
}

std::string SymbolHeader(uint32_t end, const std::string& name, const Box& box, unsigned count) {
    std::string h(40, '\0');
    for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(i)] = static_cast<char>((end >> (8 * i)) & 0xFF);
    h[4] = static_cast<char>(name.size());
    h.replace(5, name.size(), name);
    PutWord(h, 30, static_cast<unsigned>(box.left));
    PutWord(h, 32, static_cast<unsigned>(box.top));
    PutWord(h, 34, static_cast<unsigned>(box.right));
    PutWord(h, 36, static_cast<unsigned>(box.bottom));
    PutWord(h, 38, count);
    return h;
}

// ---- storing and placing ------------------------------------------------------------------------------

// A rectangle, a line and a group of two rectangles, all selected, become a
// symbol; a new drawing places it into a frame of another size.
TEST(SymbolSession, AStoredSelectionIsPlacedMappedFromItsUnionBoxIntoTheFrame) {
    TempDir dir;
    const std::string script = "wait 100\n" + OpenSymbolFile("teile") + kRectangleTool + Drag(150, 100, 230, 160) +
                               kLineTool + Drag(250, 110, 330, 170) + kRectangleTool + Drag(160, 200, 220, 260) +
                               Drag(240, 210, 300, 280) + kPointerTool +
                               "click 190 230\nwait 400\nclick 270 245 right\nwait 400\n" + ArrangeMenu(5) +
                               "key ctrl+x\nwait 200\n" + ElementMenu(3) + "type Teil\nkey F10\nwait 300\n" +
                               SaveAs("orig") + "key ctrl+n\nwait 300\n" + kSymbolTool + Drag(350, 120, 550, 420) +
                               "screenshot " + dir.File("chooser.png") + "\n" + Choose(1) + SaveAs("platz");
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const std::vector<Record> stored = RecordsOf(ReadFile(dir.File("home/ORIG.DRW")));
    ASSERT_EQ(stored.size(), 5u) << "rectangle, line, group and its two members";
    ASSERT_EQ(stored[2].kind, 11);
    std::string records;
    uint32_t space = 40;
    for (const Record& r : stored) {
        records += r.Bytes();
        space += static_cast<uint32_t>(r.body.size()) + 9;  // the element's size in memory
    }
    const std::string symbolFile = ReadFile(dir.File("home/TEILE.SYM"));
    EXPECT_EQ(symbolFile, SymbolHeader(space, "Teil", UnionOf(stored), 3) + records);
    EXPECT_EQ(symbolFile.size() + 6 * 5, space) << "six bytes a record stay unused";

    const std::vector<Record> placed = RecordsOf(ReadFile(dir.File("home/PLATZ.DRW")));
    Maps maps;
    ASSERT_TRUE(FindTarget(stored, placed, maps)) << "the placed records are the stored ones through the maps";
    const Box from = UnionOf(stored), to = maps.to;
    EXPECT_NE(to.right - to.left, from.right - from.left);
    EXPECT_NE(to.bottom - to.top, from.bottom - from.top);
    EXPECT_GT((to.right - to.left) * 10 / (from.right - from.left), 10) << "the frame is larger than the union";
}

// A symbol stored with an empty name (its name emptied in the dialog, which is then cancelled)
// between two named ones: the file opens again without a warning, the
// chooser lists all three (the empty one a blank row) and the empty one is
// placed.
TEST(SymbolSession, ASymbolStoredWithAnEmptyNameIsListedAndPlacedAfterReopening) {
    TempDir dir;
    auto store = [](const std::string& typed) {
        return "key ctrl+x\nwait 200\n" + ElementMenu(3) + typed + "wait 300\n";
    };
    const std::string script = "wait 100\n" + OpenSymbolFile("teile") + kRectangleTool + Drag(150, 100, 230, 160) +
                               store("type Eins\nkey F10\n") + kLineTool + Drag(250, 110, 330, 170) +
                               store("key Del\nkey Del\nkey Del\nkey Del\nkey Esc\n") + kRectangleTool +
                               Drag(160, 200, 220, 260) + store("type Drei\nkey F10\n") + SaveAs("orig") +
                               "key ctrl+n\nwait 300\n" + OpenSymbolFile("ablauf") + "screenshot " +
                               dir.File("before.png") + "\n" + OpenSymbolFile("teile") + "screenshot " +
                               dir.File("opened.png") + "\n" + kSymbolTool + Drag(350, 120, 550, 420) + "screenshot " +
                               dir.File("chooser.png") + "\n" + Choose(2) + SaveAs("platz");
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const std::string symbols = ReadFile(dir.File("home/TEILE.SYM"));
    ASSERT_GE(symbols.size(), 4u);
    const std::size_t second = Word(symbols, 0) | std::size_t{Word(symbols, 2)} << 16;
    ASSERT_GT(symbols.size(), second + 40);
    EXPECT_EQ(symbols[second + 4], '\0') << "the second symbol's name is empty";
    EXPECT_EQ(Word(symbols, second + 38), 2u) << "the rectangle and the line";

    testsupport::Image before, opened;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("before.png"), before));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("opened.png"), opened));
    EXPECT_TRUE(before.rgb == opened.rgb) << "opening the file said nothing";

    const std::vector<Record> stored = RecordsOf(ReadFile(dir.File("home/ORIG.DRW")));
    const std::vector<Record> placed = RecordsOf(ReadFile(dir.File("home/PLATZ.DRW")));
    ASSERT_EQ(stored.size(), 3u);
    ASSERT_EQ(placed.size(), 2u) << "the second symbol: a rectangle and a line";
    EXPECT_EQ(placed[0].kind, stored[0].kind);
    EXPECT_EQ(placed[1].kind, stored[1].kind);
}

// Every symbol of the bundled libraries is listed, placed and drawn: one
// run per library places each into a frame of its own and saves.
TEST(SymbolSession, EveryBundledSymbolPlacesAndRenders) {
    struct Library {
        const char* name;
        int symbols;
    };
    const Library libraries[] = {{"moebel", 20}, {"elektro", 14}, {"ablauf", 11}};
    for (const Library& lib : libraries) {
        TempDir dir;
        std::string script = "wait 100\n" + OpenSymbolFile(lib.name) + kSymbolTool;
        std::vector<Box> frames;
        for (int k = 1; k <= lib.symbols; ++k) {
            const int column = (k - 1) % 5, row = (k - 1) / 5;
            const int x = 130 + 95 * column, y = 60 + 90 * row;
            frames.push_back({x, y, x + 80, y + 70});
            script += Drag(x, y, x + 80, y + 70) + Choose(k);
        }
        script += "screenshot " + dir.File("placed.png") + "\n" + SaveAs("alle");
        auto run = RunSession(dir, script);
        ASSERT_EQ(run.exitCode, 0) << lib.name << run.out;
        const std::vector<Record> placed = RecordsOf(ReadFile(dir.File("home/ALLE.DRW")));
        int groups = 0;
        for (std::size_t i = 0; i < placed.size(); ++i)
            if (placed[i].kind == 11) ++groups, i += Word(placed[i].body, 8);
        EXPECT_EQ(groups, lib.symbols) << lib.name << ": each symbol one group";
        testsupport::Image shot;
        ASSERT_TRUE(testsupport::LoadPng(dir.File("placed.png"), shot));
        for (std::size_t k = 0; k < frames.size(); ++k) {
            int ink = 0;
            for (int y = frames[k].top; y <= frames[k].bottom; ++y)
                for (int x = frames[k].left; x <= frames[k].right; ++x) ink += shot.At(x, y) == 0x000000u;
            EXPECT_GT(ink, 20) << lib.name << " symbol " << k + 1 << " is drawn in its frame";
        }
    }
}

// One placed symbol from each library, in one drawing.
TEST(SymbolSession, OneSymbolOfEachLibraryMatchesItsGolden) {
    TempDir dir;
    const std::string script = "wait 100\n" + OpenSymbolFile("moebel") + kSymbolTool + Drag(130, 60, 330, 260) +
                               Choose(1) + OpenSymbolFile("elektro") + kSymbolTool + Drag(380, 80, 600, 260) +
                               Choose(11) + OpenSymbolFile("ablauf") + kSymbolTool + Drag(200, 300, 520, 440) +
                               Choose(3);
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(golden::MatchesGolden("symbols_placed", dir.File("shot.png")));
}

// The right button takes the symbol placed last without the chooser; the
// first placement after the start always asks, and a frame without width
// or height places nothing.
TEST(SymbolSession, TheRightButtonPlacesTheLastSymbolAgain) {
    TempDir dir;
    const std::string script = "wait 100\n" + OpenSymbolFile("ablauf") + kSymbolTool +
                               Drag(130, 60, 230, 140, "right") + "screenshot " + dir.File("first.png") + "\n" +
                               Choose(2) + Drag(300, 60, 400, 140, "right") + "screenshot " + dir.File("again.png") +
                               "\n" + Drag(300, 200, 300, 300) + "screenshot " + dir.File("flat.png") + "\n" +
                               "key Esc\nwait 200\n" + SaveAs("zwei");
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<Record> placed = RecordsOf(ReadFile(dir.File("home/ZWEI.DRW")));
    ASSERT_EQ(placed.size(), 4u) << "two groups of one member each (Verarbeitung)";
    EXPECT_EQ(placed[1].body.substr(8), placed[3].body.substr(8)) << "the same rectangle";
    testsupport::Image first, again, flat;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("first.png"), first));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("again.png"), again));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("flat.png"), flat));
    // the chooser's window lies right of the frames (pixels 320..590, 70..280): shown first, not again
    int changed = 0;
    for (int y = 70; y < 280; ++y)
        for (int x = 320; x < 590; ++x) changed += first.At(x, y) != again.At(x, y);
    EXPECT_GT(changed, 20000) << "the chooser shown the first time and not the second";
    EXPECT_EQ(flat.rgb, again.rgb) << "the flat frame placed nothing and asked nothing";
}

// After another file is opened, a last symbol that file does not hold is asked for again.
TEST(SymbolSession, ALastSymbolBeyondTheNewFileIsAskedForAgain) {
    TempDir dir;
    const std::string script = "wait 100\n" + OpenSymbolFile("elektro") + kSymbolTool + Drag(130, 60, 230, 140) +
                               Choose(14) + OpenSymbolFile("ablauf") + kSymbolTool + Drag(130, 200, 230, 280, "right") +
                               "screenshot " + dir.File("asked.png") + "\n" + Choose(1) + SaveAs("zwei");
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    testsupport::Image asked;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("asked.png"), asked));
    int teal = 0;  // the chooser's background
    for (int y = 70; y < 280; ++y)
        for (int x = 320; x < 590; ++x) teal += asked.At(x, y) == asked.At(330, 245);
    EXPECT_GT(teal, 20000) << "the chooser is shown";
    const std::vector<Record> placed = RecordsOf(ReadFile(dir.File("home/ZWEI.DRW")));
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.back().kind, 9) << "Start/Ende, the symbol chosen, came last";
}

// A file of 100 symbols is full: storing one more says so and writes nothing.
TEST(SymbolSession, TheHundredAndFirstSymbolIsRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    std::string full;
    const std::string rectangle = Record{8, std::string(18, '\0')}.Bytes();
    for (uint32_t k = 0; k < 100; ++k) {
        std::string rect = rectangle;
        PutWord(rect, 3 + 4, 10);
        PutWord(rect, 3 + 6, 10);
        full += SymbolHeader(static_cast<uint32_t>(full.size()) + 40 + 27, "S", {0, 0, 10, 10}, 1) + rect;
        full.append(6, '\0');  // the next symbol starts after this one's unused bytes
    }
    testsupport::WriteFile(dir.File("home/VOLL.SYM"), full);
    const std::string script = "wait 100\n" + OpenSymbolFile("voll") + kSymbolTool + Drag(130, 60, 230, 140) +
                               "screenshot " + dir.File("list.png") + "\nkey Esc\nwait 300\n" + kRectangleTool +
                               Drag(300, 200, 360, 300) + ElementMenu(3) + "screenshot " + dir.File("full.png") +
                               "\nkey Enter\nwait 300\n";
    auto run = RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadFile(dir.File("home/VOLL.SYM")), full);
    testsupport::Image shot;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("full.png"), shot));
    // the warning box's black frame crosses the screen's middle row
    int black = 0;
    for (int x = 100; x < 540; ++x) black += shot.At(x, 240) == 0x000000u;
    EXPECT_GT(black, 10) << "the warning box is shown";
}

}  // namespace
