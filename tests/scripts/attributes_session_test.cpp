// Attribute commands in the real program: the Linien and Muster entries, ^W and the pattern box on a selection of every kind; read back from the saved drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/fixture_builder.h"
#include "scripts/drawing_session.h"

namespace {

using drawing_session::ClickCell;
using drawing_session::LineMenu;
using drawing_session::PatternMenu;
using drawing_session::Record;
using document::ElementRef;
using testsupport::TempDir;

using namespace fixture::kinds;

// KINDS.DRW: one element of every kind, a second rectangle with a shadow,
// and a group of a rectangle and a polygon; all attributes at their defaults.
void BuildEveryKind() {
    using namespace fixture;
    // The order of these calls is the chain order that kOrder repeats, and tests below use fixed
    // indexes into it: 7 for the plain rectangle, 11 for the shadowed one. A new element in
    // between shifts them all.
    AddArc(kArc, {2000, 2000}, 0, 90, 1000, 800);
    AddBezier({{{1000, 5000}, 2}, {{2000, 4000}, 1}, {{3000, 5000}, 2}}, 10);
    AddLine({4000, 1000}, {6000, 2000});
    // With a pattern other than 0, the pie reveals a chooser that writes 0 when it is left without
    // a choice.
    AddArc(kPie, {8000, 2000}, 30, 300, 1000, 1000, {.fillPattern = 1});
    AddText({10000, 1000, 12000, 1500}, "Ab", 1, 14);
    AddEllipse(kEllipse, {5000, 5000}, 1200, 600);
    AddEllipse(kCircle, {8000, 5000}, 700, 700);
    AddRectangle(kRect, {10000, 4000, 12000, 6000});
    AddRectangle(kRounded, {13000, 4000, 15000, 6000});
    AddPolygon({{1000, 8000}, {3000, 8500}, {2000, 10000}});
    AddImage({5000, 8000, 6000, 9000}, {7, 7, 1, 1}, {0xC8, 0xFF});
    AddRectangle(kRect, {8000, 8000, 9000, 9000}, {.shadow = 1});
    // The two members are first added as ordinary elements and then taken into the group, so they
    // appear in its member list and not as entries of their own in kOrder.
    const ElementRef m1 = AddRectangle(kRect, {12000, 8000, 13000, 9000});
    const ElementRef m2 = AddPolygon({{14000, 8000}, {15000, 8500}, {14500, 9500}});
    Group({m1, m2});
}
const std::vector<uint8_t> kOrder{kArc,  kBezier,  kLine, kPie,   kText, kEllipse, kCircle,
                                  kRect, kRounded, kPoly, kImage, kRect, kGroup};

// Writes and reads the drawing without running the program, which gives the bytes each element has
// before any command.
std::vector<Record> Original() {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "KINDS.DRW", BuildEveryKind);
    return drawing_session::ReadBack(dir, "KINDS.DRW");
}

// Builds a new drawing for every script, so that one case's attributes cannot leak into the next.
// A caller that does not need the soundness result leaves the pointer null.
std::vector<Record> RunOnEveryKind(const std::string& script, bool* sound = nullptr) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "KINDS.DRW", BuildEveryKind);
    return drawing_session::Session(dir, "KINDS.DRW", script, sound);
}

// The chooser windows, centred: colour c at screen row 14 (upper) or 17
// (lower), column 21 + 5 (c mod 8); pattern 4 j + i at row 11 + 3 i, column 16 + 6 j.
std::string ColourSwatch(int c) { return ClickCell(c < 8 ? 14 : 17, 21 + 5 * (c % 8)); }
// Patterns run down a column of four before the next column starts: 13 = 4 x 3 + 1 lies in row 11
// + 3 = 14, column 16 + 18 = 34.
std::string PatternBar(int p) { return ClickCell(11 + 3 * (p % 4), 16 + 6 * (p / 4)); }
const std::string kSelectAll = "key ctrl+x\nwait 100\n";
// Given in pixels: y = 301 is the middle of row 21. A left click opens the chooser, so a
// PatternBar click or a press outside has to follow.
const std::string kPatternBoxLeft = "click 48 301\nwait 300\n";
// The same spot with the right button, which applies the last pattern without opening the chooser;
// no further click follows.
const std::string kPatternBoxRight = "click 48 301 right\nwait 300\n";

const std::vector<uint8_t> kAllButGroup{kArc,    kBezier, kLine,    kPie,  kText, kEllipse,
                                        kCircle, kRect,   kRounded, kPoly, kImage};
// Arcs, lines and images take no pattern and no shadow.
const std::vector<uint8_t> kPatternKinds{kBezier, kPie, kText, kEllipse, kCircle, kRect, kRounded, kPoly};
// The pattern kinds plus the arc, which takes a fill colour although it takes no pattern.
const std::vector<uint8_t> kFillColourKinds{kArc, kBezier, kPie, kText, kEllipse, kCircle, kRect, kRounded, kPoly};

bool In(const std::vector<uint8_t>& kinds, uint8_t kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST(AttributeSession, EachEntryChangesExactlyTheKindsOfItsTableAndNoGroup) {
    struct Case {
        std::string name, script;
        // Counted from the start of the element, header included, while Record::bytes starts after
        // the header; hence the subtraction of kHeaderSize wherever it is used.
        unsigned offset;
        int value;  // -1: toggled
        std::vector<uint8_t> kinds;
    };
    // In the cases left outside, the list of kinds is empty, so their value is never used and
    // every element must come back byte for byte. A menu number is a row and not the stored value:
    // row 4 stores line style 3, row 12 stores width 4.
    const std::vector<Case> cases{
        {"Gestrichelt", LineMenu(4), document::kLineStyle, 3, kAllButGroup},
        {"Punktiert", LineMenu(2), document::kLineStyle, 1, kAllButGroup},
        {"1,6 mm", LineMenu(12), document::kLineWidth, 4, kAllButGroup},
        {"Linienfarbe Rot", LineMenu(6) + ColourSwatch(4), document::kLineColour, 4, kAllButGroup},
        {"Musterfarbe Gelb", PatternMenu(10) + ColourSwatch(14), document::kFillColour, 14, kFillColourKinds},
        {"Schatten", PatternMenu(9), document::kShadow, -1, kPatternKinds},
        {"Wählen", PatternMenu(1) + PatternBar(13), document::kFillPattern, 13, kPatternKinds},
        {"^W", "key ctrl+w\nwait 300\n" + PatternBar(6), document::kFillPattern, 6, kPatternKinds},
        {"pattern box", kPatternBoxLeft + PatternBar(21), document::kFillPattern, 21, kPatternKinds},
        // a press outside the pattern chooser hands nothing over: the pie keeps its solid fill
        {"^W left outside", "key ctrl+w\nwait 300\n" + ClickCell(30, 5), document::kFillPattern, 0, {}},
        {"pattern box left outside", kPatternBoxLeft + ClickCell(30, 5), document::kFillPattern, 0, {}},
        // and outside the colour chooser nothing is chosen
        {"Musterfarbe left outside", PatternMenu(10) + ClickCell(30, 5), document::kFillColour, 0, {}},
    };
    const std::vector<Record> before = Original();
    // The loops below index kOrder and both record lists together, so their lengths must agree
    // first.
    ASSERT_EQ(before.size(), kOrder.size());
    for (const Case& c : cases) {
        bool sound = false;
        const std::vector<Record> after = RunOnEveryKind(kSelectAll + c.script, &sound);
        EXPECT_TRUE(sound) << c.name;
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].kind, kOrder[i]) << c.name;
            // Starts from the full original record and changes one byte at most, so a command that
            // touches any other attribute, the box or a point fails as well.
            std::vector<uint8_t> expected = before[i].bytes;
            if (In(c.kinds, kOrder[i])) {
                uint8_t& field = expected[c.offset - document::kHeaderSize];
                // For a toggle the new value depends on the element: the shadowed rectangle goes
                // from 1 to 0, the others from 0 to 1.
                field = c.value < 0 ? (field != 0 ? 0 : 1) : static_cast<uint8_t>(c.value);
            }
            EXPECT_EQ(after[i].bytes, expected) << c.name << ": element " << i << ", kind " << int{kOrder[i]};
            // The group was selected too, but the command must neither alter its own record nor
            // reach through it to the members.
            EXPECT_EQ(after[i].members, before[i].members) << c.name << ": a group's members stay";
        }
    }
}

TEST(AttributeSession, ShadowGivesTwoRectanglesOfOppositeStateEachTheOther) {
    // Each element flips its own state; the selection is not brought to one common value.
    const std::vector<Record> after = RunOnEveryKind(kSelectAll + PatternMenu(9));
    ASSERT_EQ(after.size(), kOrder.size());
    const unsigned shadow = document::kShadow - document::kHeaderSize;
    EXPECT_EQ(after[7].bytes[shadow], 1) << "the plain rectangle gains one";
    EXPECT_EQ(after[11].bytes[shadow], 0) << "the shadowed one loses it";
}

TEST(AttributeSession, MusterfarbeOnALineAndARectangleChangesOnlyTheRectangle) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TWO.DRW", [] {
        fixture::AddLine({2000, 2000}, {5000, 3000});
        fixture::AddRectangle(kRect, {6000, 2000, 8000, 4000});
    });
    const std::vector<Record> before = drawing_session::ReadBack(dir, "TWO.DRW");
    // a press in the right half of the chooser's lower row: Hellrot
    const std::vector<Record> after = drawing_session::Session(dir, "TWO.DRW",
                                                               kSelectAll + PatternMenu(10) + ColourSwatch(12));
    ASSERT_EQ(after.size(), 2u);
    // Compares the line's whole record, so the colour must not have landed in some other byte of
    // an element that has no fill colour.
    EXPECT_EQ(after[0].bytes, before[0].bytes);
    EXPECT_EQ(after[1].bytes[document::kFillColour - document::kHeaderSize], 12);
}

TEST(AttributeSession, ARightClickOnThePatternBoxAppliesThePatternHandedOverLast) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TWO.DRW", [] { fixture::AddRectangle(kRect, {2000, 2000, 4000, 4000}); });
    // ^W hands pattern 13 to the selection; a new rectangle (selected, with
    // the current pattern 0) then takes it from a right click, without the chooser
    const std::string script = kSelectAll + "key ctrl+w\nwait 300\n" + PatternBar(13) + drawing_session::Tool(9) +
                               "drag 300 200 360 300\nwait 300\n" + kPatternBoxRight;
    // The order in the script matters: ^W must have handed over a pattern before the right click,
    // and the new rectangle must be the selection by then.
    const std::vector<Record> after = drawing_session::Session(dir, "TWO.DRW", script);
    ASSERT_EQ(after.size(), 2u);
    const unsigned pattern = document::kFillPattern - document::kHeaderSize;
    // Still 13 from ^W, while the second 13 can only come from the right click, since the new
    // rectangle was drawn with pattern 0.
    EXPECT_EQ(after[0].bytes[pattern], 13);
    EXPECT_EQ(after[1].bytes[pattern], 13);
}

TEST(AttributeSession, WithoutASelectionTheEntriesChangeTheSettingsOfNewElements) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TWO.DRW", [] { fixture::AddRectangle(kRect, {2000, 2000, 4000, 4000}); });
    const std::vector<Record> before = drawing_session::ReadBack(dir, "TWO.DRW");
    // No select-all here, so the commands meet an empty selection. They must all come before the
    // drag, because the new rectangle takes its attributes from the settings in force when it is
    // drawn. The drag starts at about (7520, 6320), clear of the old rectangle.
    const std::string script = LineMenu(4) + LineMenu(13) + LineMenu(6) + ColourSwatch(1) + PatternMenu(10) +
                               ColourSwatch(10) + PatternMenu(9) + "key ctrl+w\nwait 300\n" + PatternBar(5) +
                               drawing_session::Tool(9) + "drag 300 200 360 300\nwait 300\n";
    const std::vector<Record> after = drawing_session::Session(dir, "TWO.DRW", script);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].bytes, before[0].bytes) << "the old rectangle is as it was";
    // Converts the byte to int so that a failure prints a number and not a character.
    auto field = [&after](unsigned offset) { return int{after[1].bytes[offset - document::kHeaderSize]}; };
    EXPECT_EQ(field(document::kLineStyle), 3);
    EXPECT_EQ(field(document::kLineWidth), 5);
    EXPECT_EQ(field(document::kLineColour), 1);
    EXPECT_EQ(field(document::kFillColour), 10);
    EXPECT_EQ(field(document::kFillPattern), 5);
    EXPECT_EQ(field(document::kShadow), 0) << "Schatten does nothing without a selection";
}

// An attribute change is a change to the drawing: ^N asks about it, and
// " Abbruch   " keeps the drawing for the ^S after it.
TEST(AttributeSession, AnAttributeChangeIsAChangeThatNewDrawingAsksAbout) {
    TempDir dir;
    drawing_session::WriteDrawing(dir, "TWO.DRW", [] { fixture::AddRectangle(kRect, {2000, 2000, 4000, 4000}); });
    // Alt+A moves to the button and Enter presses it. If ^N did not ask, it would clear the
    // drawing at once and the ^S would save it without the rectangle.
    const std::vector<Record> after = drawing_session::Session(
        dir, "TWO.DRW", kSelectAll + LineMenu(4) + "key ctrl+n\nwait 300\nkey alt+a\nkey Enter\nwait 300\n");
    ASSERT_EQ(after.size(), 1u);
    // The line style must survive the cancelled question, and not just the rectangle itself.
    EXPECT_EQ(after[0].bytes[document::kLineStyle - document::kHeaderSize], 3);
}

}  // namespace
