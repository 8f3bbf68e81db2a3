// Scaling by the corner handles of the pointer tool in the real program: every kind and a group, read back and compared with the scaling maps' own model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "files/fixture_builder.h"
#include "platform/real6.h"
#include "scripts/drawing_session.h"

namespace {

using document::ElementRef;
using drawing_session::At;
using drawing_session::Record;
using testsupport::TempDir;

using namespace fixture::kinds;

int Get(const std::vector<uint8_t>& b, unsigned off) { return b.at(off - 9) | (b.at(off - 8) << 8); }
void Set(std::vector<uint8_t>& b, unsigned off, int v) {
    b.at(off - 9) = static_cast<uint8_t>(v & 0xFF);
    b.at(off - 8) = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// ---- the scaling maps, on stored records ------------------------------------------------------

struct Map {
    int oL, oT, oR, oB, nL, nT, nR, nB;
    double sx, sy;
    static int Trunc(double v) { return static_cast<int>(std::trunc(platform::AsReal6(v))); }
    int X(int x) const { return nL + Trunc((x - oL) * sx); }
    int Y(int y) const { return nT + Trunc((y - oT) * sy); }
};

// The map of a handle drag: the corner opposite the handle stays, the handle's corner goes to (tx, ty).
Map HandleMap(const std::vector<uint8_t>& b, int handle, int tx, int ty) {
    const int l = Get(b, 9), t = Get(b, 11), r = Get(b, 13), bo = Get(b, 15);
    const bool left = handle == 2 || handle == 5, top = handle == 2 || handle == 3;
    const int ax = left ? r : l, ay = top ? bo : t;
    if (l == r) tx = ax;
    if (t == bo) ty = ay;
    Map m{l, t, r, bo, std::min(ax, tx), std::min(ay, ty), std::max(ax, tx), std::max(ay, ty), 0, 0};
    m.sx = r == l ? 0 : platform::AsReal6(double(m.nR - m.nL) / (r - l));
    m.sy = bo == t ? 0 : platform::AsReal6(double(m.nB - m.nT) / (bo - t));
    return m;
}

void FitEllipse(std::vector<uint8_t>& b, unsigned rxOff, bool round) {
    const int l = Get(b, 9), t = Get(b, 11), r = Get(b, 13), bo = Get(b, 15);
    const int rx = (r - l) / 2;
    int ry = (bo - t) / 2;
    if (round) {
        ry = rx;
        Set(b, 15, t + 2 * rx);
    }
    Set(b, rxOff, rx), Set(b, rxOff + 2, ry);
    Set(b, 27, l + rx), Set(b, 29, t + ry);
}

void Scale(uint8_t kind, std::vector<uint8_t>& b, const Map& m) {
    const int oldW = Get(b, 13) - Get(b, 9), oldH = Get(b, 15) - Get(b, 11);
    Set(b, 9, m.X(Get(b, 9))), Set(b, 11, m.Y(Get(b, 11))), Set(b, 13, m.X(Get(b, 13))), Set(b, 15, m.Y(Get(b, 15)));
    switch (kind) {
    case kText: Set(b, 13, Get(b, 9) + oldW), Set(b, 11, Get(b, 15) - oldH); break;
    case kLine:
        Set(b, 24, m.X(Get(b, 24))), Set(b, 26, m.Y(Get(b, 26)));
        Set(b, 28, m.nR + Map::Trunc((Get(b, 28) - m.oR) * m.sx));
        Set(b, 30, m.nB + Map::Trunc((Get(b, 30) - m.oB) * m.sy));
        break;
    case kEllipse:
    case kCircle: FitEllipse(b, 31, kind == kCircle); break;
    case kArc:
    case kPie: FitEllipse(b, 35, kind == kPie); break;
    case kPoly:
    case kBezier:
        for (int i = 1, n = Get(b, 27); i <= n; ++i) {
            const unsigned off = 25 + 4 * static_cast<unsigned>(i);
            Set(b, off, m.X(Get(b, off))), Set(b, off + 2, m.Y(Get(b, off + 2)));
        }
        break;
    default: break;
    }
}

// ---- the drawing ------------------------------------------------------------------------------

// SCALE.DRW: one element of every kind and a group, each in its own square
// of 4000 units, every box corner on a whole number of pixels; the line is
// level (no height), so its height stays none.
const std::vector<uint8_t> kMemberKinds{kRect, kLine, kEllipse};
void BuildEveryKind() {
    using namespace fixture;
    AddArc(kArc, {3000, 2500}, 0, 90, 1000, 500);
    AddBezier({{{6000, 2000}, 2}, {{7000, 3000}, 1}, {{8000, 2000}, 2}}, 10);
    AddLine({10000, 2000}, {12000, 2000});
    AddArc(kPie, {15000, 3000}, 30, 300, 1000, 1000, {.fillPattern = 1});
    AddText({2000, 6000, 4000, 7000}, "Ab", 1, 14);
    AddEllipse(kEllipse, {7000, 6500}, 1000, 500);
    AddEllipse(kCircle, {11000, 7000}, 1000, 1000);
    AddRectangle(kRect, {14000, 6000, 16000, 7000});
    AddRectangle(kRounded, {2000, 10000, 4000, 12000});
    AddPolygon({{6000, 10000}, {8000, 10600}, {7000, 12000}});
    AddImage({10000, 10000, 11000, 11000}, {7, 7, 1, 1}, {0xC8, 0xFF});
    const ElementRef m1 = AddRectangle(kRect, {14000, 10000, 15000, 11000});
    const ElementRef m2 = AddLine({15000, 11000}, {16000, 12000});
    const ElementRef m3 = AddEllipse(kEllipse, {14600, 11600}, 400, 200);
    Group({m1, m2, m3});
}

// Where each handle's corner goes: a step out or in, in page units.
struct Move {
    int handle, dx, dy;
};

TEST(ScaleSession, EveryHandleScalesEveryKindAsTheMapsSay) {
    TempDir reference;
    drawing_session::WriteDrawing(reference, "SCALE.DRW", BuildEveryKind);
    const std::vector<Record> original = drawing_session::ReadBack(reference, "SCALE.DRW");
    ASSERT_EQ(original.size(), 12u);
    const Move moves[] = {{2, -1000, -1000}, {3, 1000, 1000}, {4, 1000, 1000}, {5, 1000, -1000}};
    for (const Move& move : moves) {
        std::vector<Record> want = original;
        std::string script;
        for (Record& r : want) {
            const int l = Get(r.bytes, 9), t = Get(r.bytes, 11), rt = Get(r.bytes, 13), b = Get(r.bytes, 15);
            const bool left = move.handle == 2 || move.handle == 5, top = move.handle == 2 || move.handle == 3;
            const int cx = left ? l : rt, cy = top ? t : b;
            // A click in the element selects it alone; the press on its corner drags the handle.
            script += "click " + At((l + rt) / 2, (t + b) / 2) + "\nwait 300\n";
            script += "drag " + At(cx, cy) + " " + At(cx + move.dx, cy + move.dy) + "\nwait 300\n";
            const Map m = HandleMap(r.bytes, move.handle, cx + move.dx, cy + move.dy);
            Scale(r.kind, r.bytes, m);
            for (std::size_t i = 0; i < r.members.size(); ++i) Scale(kMemberKinds[i], r.members[i], m);
        }
        TempDir dir;
        drawing_session::WriteDrawing(dir, "SCALE.DRW", BuildEveryKind);
        bool sound = false;
        const std::vector<Record> got = drawing_session::Session(dir, "SCALE.DRW", script, &sound);
        ASSERT_EQ(got.size(), want.size()) << "handle " << move.handle;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].bytes, want[i].bytes)
                << "handle " << move.handle << ", element " << i << " of kind " << int{want[i].kind};
            EXPECT_EQ(got[i].members, want[i].members) << "handle " << move.handle << ", group members";
        }
        EXPECT_TRUE(sound) << "handle " << move.handle;
    }
}

TEST(ScaleSession, AHandleDraggedPastTheOppositeCornerTurnsTheBoxTheRightWayRound) {
    const auto build = [] { fixture::AddPolygon({{4000, 4000}, {8000, 5000}, {6000, 6000}}); };
    TempDir dir;
    drawing_session::WriteDrawing(dir, "SCALE.DRW", build);
    // The bottom-right corner (8000, 6000) dragged to (2000, 3000), left of and above the anchor (4000, 4000).
    const std::string script = "click " + At(6000, 5000) + "\nwait 300\ndrag " + At(8000, 6000) + " " + At(2000, 3000) +
                               "\nwait 300\n";
    bool sound = false;
    const std::vector<Record> got = drawing_session::Session(dir, "SCALE.DRW", script, &sound);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::vector<int>(
                  {Get(got[0].bytes, 9), Get(got[0].bytes, 11), Get(got[0].bytes, 13), Get(got[0].bytes, 15)}),
              std::vector<int>({2000, 3000, 4000, 4000}));
    // Factors 2000 / 4000 and 1000 / 2000 from the new top-left: (4000, 4000) -> (2000, 3000).
    EXPECT_EQ(Get(got[0].bytes, 29), 2000);
    EXPECT_EQ(Get(got[0].bytes, 31), 3000);
    EXPECT_EQ(Get(got[0].bytes, 33), 4000);  // (8000, 5000) -> (4000, 3500)
    EXPECT_EQ(Get(got[0].bytes, 35), 3500);
    EXPECT_TRUE(sound);
}

// An element on the page's top and left edges: its anchor at page unit 0
// stays there, however the band takes a corner of 0.
TEST(ScaleSession, AnAnchorOnPageUnitZeroStaysThere) {
    const auto build = [] { fixture::AddRectangle(kRect, {0, 0, 2000, 1000}); };
    TempDir dir;
    drawing_session::WriteDrawing(dir, "SCALE.DRW", build);
    const std::string script = "click " + At(1000, 500) + "\nwait 300\ndrag " + At(2000, 1000) + " " + At(3000, 2000) +
                               "\nwait 300\n";
    bool sound = false;
    const std::vector<Record> got = drawing_session::Session(dir, "SCALE.DRW", script, &sound);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::vector<int>(
                  {Get(got[0].bytes, 9), Get(got[0].bytes, 11), Get(got[0].bytes, 13), Get(got[0].bytes, 15)}),
              std::vector<int>({0, 0, 3000, 2000}));
    EXPECT_TRUE(sound);
}

}  // namespace
