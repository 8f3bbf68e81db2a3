// Rotieren and the two mirrors in the real program: every kind and a group, read back from the saved drawing and compared with the maps' own model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/fixture_builder.h"
#include "scripts/drawing_session.h"

namespace {

using document::ElementRef;
using drawing_session::Record;
using testsupport::TempDir;

using namespace fixture::kinds;

constexpr int kRotate = 9, kMirrorH = 10, kMirrorV = 11;

// ---- the maps, on stored records (offsets are element offsets; bytes start at 9) -----------

int Get(const std::vector<uint8_t>& b, unsigned off) { return b.at(off - 9) | (b.at(off - 8) << 8); }
void Set(std::vector<uint8_t>& b, unsigned off, int v) {
    b.at(off - 9) = static_cast<uint8_t>(v & 0xFF);
    b.at(off - 8) = static_cast<uint8_t>((v >> 8) & 0xFF);
}

struct Frame {
    int mode, l, t, r, b, cx, cy;
};
Frame FrameOf(const std::vector<uint8_t>& b, int mode) {
    const int l = Get(b, 9), t = Get(b, 11), r = Get(b, 13), bo = Get(b, 15);
    return {mode, l, t, r, bo, l + (r - l) / 2, t + (bo - t) / 2};
}

void MapPoint(const Frame& f, int& x, int& y) {
    const int x0 = x, y0 = y;
    if (f.mode == kRotate) {
        x = f.cx + (y0 - f.cy);
        y = f.cy - (x0 - f.cx);
    }
    if (f.mode == kMirrorH) x = f.l + f.r - x0;
    if (f.mode == kMirrorV) y = f.t + f.b - y0;
}
void MapPointAt(std::vector<uint8_t>& b, unsigned off, const Frame& f) {
    int x = Get(b, off), y = Get(b, off + 2);
    MapPoint(f, x, y);
    Set(b, off, x);
    Set(b, off + 2, y);
}
void MapBox(std::vector<uint8_t>& b, const Frame& f, bool topLevel) {
    int l = Get(b, 9), t = Get(b, 11), r = Get(b, 13), bo = Get(b, 15);
    if (f.mode == kRotate) {
        int x1 = l, y1 = t, x2 = r, y2 = bo;
        MapPoint(f, x1, y1);
        MapPoint(f, x2, y2);
        l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), bo = std::max(y1, y2);
    } else if (!topLevel && f.mode == kMirrorH) {
        const int nl = f.l + (f.r - r), nr = f.r - (l - f.l);
        l = nl, r = nr;
    } else if (!topLevel && f.mode == kMirrorV) {
        const int nt = f.t + (f.b - bo), nb = f.b - (t - f.t);
        t = nt, bo = nb;
    }
    Set(b, 9, l), Set(b, 11, t), Set(b, 13, r), Set(b, 15, bo);
}
void MapAngle(std::vector<uint8_t>& b, unsigned off, int mode) {
    const int a = static_cast<int16_t>(Get(b, off));
    Set(b, off, mode == kRotate ? a + 90 : mode == kMirrorH ? 180 - a : 360 - a);
}
void Swap(std::vector<uint8_t>& b, unsigned a, unsigned c) {
    const int v = Get(b, a);
    Set(b, a, Get(b, c));
    Set(b, c, v);
}

void Transform(uint8_t kind, std::vector<uint8_t>& b, const Frame& f, bool topLevel) {
    const bool rotate = f.mode == kRotate;
    switch (kind) {
    case kLine: MapPointAt(b, 24, f), MapPointAt(b, 28, f); break;
    case kArc:
    case kPie:
        MapPointAt(b, 27, f);
        MapAngle(b, 31, f.mode), MapAngle(b, 33, f.mode);
        if (rotate) Swap(b, 35, 37);
        break;
    case kPoly:
    case kBezier:
        for (int i = 1, n = Get(b, 27); i <= n; ++i) MapPointAt(b, 25 + 4 * static_cast<unsigned>(i), f);
        break;
    case kText:
        if (rotate) b.at(29 - 9) = static_cast<uint8_t>((b.at(29 - 9) + 1) % 4);
        break;
    case kEllipse:
    case kCircle:
        MapPointAt(b, 27, f);
        if (rotate) Swap(b, 31, 33);
        break;
    case kImage: return;  // left as it is
    default: break;
    }
    MapBox(b, f, topLevel);
}

// The record as the maps make it; a group's members (of these kinds) inside its frame.
Record Expected(Record r, int mode, const std::vector<uint8_t>& memberKinds) {
    const Frame f = FrameOf(r.bytes, mode);
    if (r.kind == kGroup)
        for (std::size_t i = 0; i < r.members.size(); ++i) Transform(memberKinds.at(i), r.members[i], f, false);
    Transform(r.kind, r.bytes, f, true);
    return r;
}

// ---- the drawing ---------------------------------------------------------------------------

// TRANS.DRW: one element of every kind and a group of a line, an arc, a
// text, an ellipse and a polygon, all well inside the page.
const std::vector<uint8_t> kMemberKinds{kLine, kArc, kText, kEllipse, kPoly};
void BuildEveryKind() {
    using namespace fixture;
    AddArc(kArc, {3000, 3000}, 0, 90, 1000, 600);
    AddBezier({{{2000, 6000}, 2}, {{3000, 5000}, 1}, {{4500, 6500}, 2}}, 10);
    AddLine({6000, 2000}, {8000, 3000});
    AddArc(kPie, {10000, 3000}, 30, 300, 800, 800, {.fillPattern = 1});
    AddText({12000, 2000, 14000, 2500}, "Ab", 1, 14, 0, 0);
    AddEllipse(kEllipse, {6000, 6000}, 1200, 600);
    AddEllipse(kCircle, {9000, 6000}, 700, 700);
    AddRectangle(kRect, {11000, 5000, 14000, 6000});
    AddRectangle(kRounded, {15000, 5000, 17000, 8000});
    AddPolygon({{2000, 9000}, {4000, 9500}, {3000, 11000}});
    AddImage({6000, 9000, 7000, 10000}, {7, 7, 1, 1}, {0xC8, 0xFF});
    const ElementRef m1 = AddLine({9000, 9000}, {10000, 9500});
    const ElementRef m2 = AddArc(kArc, {11000, 10000}, 10, 200, 800, 400);
    const ElementRef m3 = AddText({12000, 9000, 13500, 9400}, "Gr", 1, 14, 0, 3);
    const ElementRef m4 = AddEllipse(kEllipse, {10000, 11500}, 600, 300);
    const ElementRef m5 = AddPolygon({{13000, 11000}, {14500, 11500}, {13500, 12500}});
    Group({m1, m2, m3, m4, m5});
}

std::vector<Record> Original(const std::function<void()>& build) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TRANS.DRW", build);
    return drawing_session::ReadBack(dir, "TRANS.DRW");
}

std::vector<Record> RunScript(const std::function<void()>& build, const std::string& script, bool* sound) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TRANS.DRW", build);
    return drawing_session::Session(dir, "TRANS.DRW", script, sound);
}

// "Element" opens under its title at column 9; entry n lies on row n.
std::string ElementEntry(int entry) { return drawing_session::Menu(9, entry); }
const std::string kSelectAll = "key ctrl+x\nwait 100\n";

void ExpectRecords(const std::vector<Record>& got, const std::vector<Record>& want, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << name << ", element " << i;
        EXPECT_EQ(got[i].bytes, want[i].bytes) << name << ", element " << i << " of kind " << int{want[i].kind};
        EXPECT_EQ(got[i].members, want[i].members) << name << ", members of element " << i;
    }
}

TEST(TransformSession, EachEntryMapsEveryKindAndTheGroupsMembersInsideItsFrame) {
    const std::vector<Record> original = Original(BuildEveryKind);
    ASSERT_EQ(original.size(), 12u);
    for (int mode : {kRotate, kMirrorH, kMirrorV}) {
        std::vector<Record> want;
        for (const Record& r : original) want.push_back(Expected(r, mode, kMemberKinds));
        bool sound = false;
        const std::vector<Record> got = RunScript(BuildEveryKind, kSelectAll + ElementEntry(mode), &sound);
        ExpectRecords(got, want, "entry " + std::to_string(mode));
        EXPECT_TRUE(sound) << mode;
    }
}

TEST(TransformSession, FourRotationsInARowComeBackButForTheAnglesAndTheTextDirection) {
    const std::vector<Record> original = Original(BuildEveryKind);
    std::vector<Record> want = original;
    for (int turn = 0; turn < 4; ++turn)
        for (Record& r : want) r = Expected(r, kRotate, kMemberKinds);
    std::string script = kSelectAll;
    for (int turn = 0; turn < 4; ++turn) script += ElementEntry(kRotate);
    bool sound = false;
    const std::vector<Record> got = RunScript(BuildEveryKind, script, &sound);
    ExpectRecords(got, want, "four rotations");
    EXPECT_TRUE(sound);
    // The arc from 0 to 90 degrees now runs from 360 to 450; the text is upright again.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(Get(got[0].bytes, 31), 360);
    EXPECT_EQ(Get(got[0].bytes, 33), 450);
    EXPECT_EQ(got[4].bytes.at(29 - 9), 0);
    EXPECT_EQ(Get(got[7].bytes, 9), Get(original[7].bytes, 9));  // the rectangle is where it was
}

TEST(TransformSession, MirroredArcsHoldTheirAnglesUnreduced) {
    // An arc of 270..300 degrees mirrored left-right holds -90..-120.
    const auto build = [] { fixture::AddArc(kArc, {5000, 5000}, 270, 300, 1000, 500); };
    bool sound = false;
    const std::vector<Record> got = RunScript(build, kSelectAll + ElementEntry(kMirrorH), &sound);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<int16_t>(Get(got[0].bytes, 31)), -90);
    EXPECT_EQ(static_cast<int16_t>(Get(got[0].bytes, 33)), -120);
}

// Near the edges: a flat rectangle at the page's top turned upright would
// reach above 0, a thin one at x 65535 would reach past it; both are shifted
// back, as the arrangement shifts, and keep their size.
TEST(TransformSession, ATurnThatWouldLeaveTheCoordinateRangeIsShiftedBackInside) {
    const auto build = [] {
        fixture::AddRectangle(kRect, {1000, 0, 9000, 1000});
        fixture::AddRectangle(kRect, {65000, 10000, 65535, 12000});
        const ElementRef m = fixture::AddLine({0, 20000}, {6000, 20400});
        fixture::Group({m});
    };
    bool sound = false;
    const std::vector<Record> got = RunScript(build, kSelectAll + ElementEntry(kRotate), &sound);
    ASSERT_EQ(got.size(), 3u);
    // (1000, 0)-(9000, 1000): CX 5000, CY 500 -> (4500, -3500)-(5500, 4500), moved down by 3500.
    EXPECT_EQ(std::vector<int>(
                  {Get(got[0].bytes, 9), Get(got[0].bytes, 11), Get(got[0].bytes, 13), Get(got[0].bytes, 15)}),
              std::vector<int>({4500, 0, 5500, 8000}));
    // (65000, 10000)-(65535, 12000): CX 65267, CY 11000 -> (64267, 10732)-(66267, 11267), moved left by 732.
    EXPECT_EQ(std::vector<int>(
                  {Get(got[1].bytes, 9), Get(got[1].bytes, 11), Get(got[1].bytes, 13), Get(got[1].bytes, 15)}),
              std::vector<int>({63535, 10732, 65535, 11267}));
    // The group's line (0, 20000)-(6000, 20400) turns about (3000, 20200) to
    // x 2800..3200, y 17200..23200: on the page already, nothing moves.
    ASSERT_EQ(got[2].members.size(), 1u);
    EXPECT_EQ(Get(got[2].members[0], 24), 2800);
    EXPECT_EQ(Get(got[2].members[0], 26), 23200);
    EXPECT_EQ(Get(got[2].members[0], 28), 3200);
    EXPECT_EQ(Get(got[2].members[0], 30), 17200);
    for (const Record& r : got) EXPECT_LE(Get(r.bytes, 9), Get(r.bytes, 13));
    EXPECT_TRUE(sound);
}

}  // namespace
