// The drawing file: byte layout, round trips, ModifiedFlag, the print list, damaged files and failing writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "files/print_list.h"
#include "fixture_builder.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace files {
namespace {

using namespace document;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// ---- bytes of hand-made files ----------------------------------------------------------

using fixture::Ch;
using fixture::Le16;

// Header (A4 upright, cm) and a pattern table of counting bytes.
std::string FilePrefix(uint8_t units = kUnitCentimetres, uint16_t width = 21000, uint16_t height = 29700) {
    // The header is 38 bytes: a 3-byte and a 15-byte length-prefixed string, six zeros, the
    // upright flag and the unit byte (24 and 25), four extent words, then page width and height at
    // 34 and 36. The 256 pattern bytes bring the prefix to 294, where the first record starts.
    std::string s = Ch(2) + "MQ" + Ch(14) + "MERODA REV 1.0" + std::string(6, '\0');
    s += Ch(1) + Ch(units) + Le16(0) + Le16(0) + Le16(100) + Le16(100) + Le16(width) + Le16(height);
    for (unsigned i = 0; i < 256; ++i) s += Ch(i);
    return s;
}
// A marker is three bytes with no length word, unlike element records. The kind can be overridden
// so that a case can put another byte in its place.
std::string Marker(unsigned layer, unsigned visible = 1, unsigned kind = kLayerMarker) {
    return Ch(kind) + Ch(layer) + Ch(visible);
}
// A body of n bytes with the box (0, 0)-(10, 10); fields set by the callers.
std::string Body(unsigned n) {
    // All bytes start as zero, so left and top are 0 and only right and bottom, the words at
    // offsets 4 and 6, need filling in. Bodies under 8 bytes have no room for the box and stay
    // zero.
    std::string b(n, '\0');
    if (n >= 8) b.replace(4, 4, Le16(10) + Le16(10));
    return b;
}
// A record whose head gives n; Record takes n from the body.
std::string RecordWithLength(unsigned kind, unsigned n, const std::string& body) { return Ch(kind) + Le16(n) + body; }
// The length word is the body's real size, so a refusal of such a record comes from its contents
// or from a length wrong for its kind, not from a head that disagrees with the body.
std::string Record(unsigned kind, const std::string& body) {
    return RecordWithLength(kind, static_cast<unsigned>(body.size()), body);
}
// The body comes in by value, so the caller's copy is untouched. The offset must lie inside the
// body: std::string::replace throws when it is beyond the end.
std::string WithWord(std::string body, unsigned offset, unsigned value) {
    body.replace(offset, 2, Le16(value));
    return body;
}
std::string Rect() { return Record(kKindRectangle, Body(18)); }
std::string TextBody(unsigned t, unsigned n) {
    // The character count sits in the byte at offset 34, the last of the 35 fixed bytes, so a
    // sound body has 35 + t bytes: 5 characters need 40. t and n are separate so that they can be
    // made to disagree.
    std::string b = Body(n);
    b[34] = static_cast<char>(t);
    return b;
}
// The point count is the word at offset 18 and a sound length is 24 + 4 * p, so 4 points need 40
// bytes.
std::string PolygonBody(unsigned p, unsigned n) { return WithWord(Body(n), 18, p); }
// The length stays 272 whatever the count says, which is why the cases of 50 and 51 points differ
// in the count word alone.
std::string BezierBody(unsigned p) { return WithWord(Body(272), 18, p); }
// The data size is the word at offset 25. A sound body is 40 bytes longer than its data: 1000
// bytes of data need 1040.
std::string ImageBody(unsigned d, unsigned n) { return WithWord(Body(n), 25, d); }
// Only the group's own record; its members are separate records that the caller must append. The
// member count is the word at offset 8 of the 19-byte body.
std::string GroupRecord(unsigned count) { return Record(kKindGroup, WithWord(Body(19), 8, count)); }

// ---- reading saved files back -----------------------------------------------------------

struct FileRecord {
    // The kind byte as it stands in the file, with no flag bits masked off.
    uint8_t kind = 0;
    unsigned n = 0;  // body length (markers: 0)
    // Filled for markers only; element records leave both at 0, since an element belongs to the
    // layer of the last marker before it.
    uint8_t layer = 0, visible = 0;
    std::string body;
};
// The records after the pattern table, members in file order.
std::vector<FileRecord> ParseRecords(const std::string& file) {
    std::vector<FileRecord> out;
    // Needs at least the three bytes of a marker or record head. Meant for files that SaveDrawing
    // wrote: a body running past the end would come back shorter than n instead of being reported.
    for (std::size_t pos = kFirstRecordOffset; pos + 3 <= file.size();) {
        FileRecord r;
        r.kind = static_cast<uint8_t>(file[pos]);
        if (r.kind == kLayerMarker) {
            r.layer = static_cast<uint8_t>(file[pos + 1]);
            r.visible = static_cast<uint8_t>(file[pos + 2]);
            pos += 3;
        } else {
            r.n = platform::GetU16(reinterpret_cast<const uint8_t*>(file.data() + pos + 1));
            r.body = file.substr(pos + 3, r.n);
            // n does not include the three head bytes. A rectangle with n = 18 moves the position
            // on by 21.
            pos += 3 + r.n;
        }
        out.push_back(r);
    }
    return out;
}

// Everything a load may touch, as text: layers with their elements' bytes
// (kind byte with flags, body; groups with members), settings, patterns.
std::string DrawingDump() {
    std::string s;
    auto element = [&](ElementRef e) {
        // The first nine bytes are skipped and only the kind byte is put back, flags included, so
        // a lost or added selection shows up. A group's body contains its first-member link, so
        // two dumps match only if the members also stayed where they were.
        s += Ch(Byte(e, kKindByte)) + std::string(reinterpret_cast<const char*>(Bytes(e) + 9), ElementSize(e) - 9);
    };
    for (int n = 1; n <= kLayerCount; ++n) {
        s += "L" + std::to_string(n) + (LayerRecord(n).visible ? "v" : "h");
        ForEachElement(n, [&](ElementRef e) {
            element(e);
            if (Kind(e) == kKindGroup)
                ForEachMember(e, [&](ElementRef m) {
                    s += "m";
                    element(m);
                });
        });
    }
    // Current layer, ModifiedFlag and SelectionFlag are part of the dump, so a failed load has to
    // leave these alone too, not just the elements.
    s += "C" + std::to_string(Drawing.CurrentLayer) + (Drawing.ModifiedFlag ? "M" : "-") +
         (Drawing.SelectionFlag ? "S" : "-");
    s += Le16(View.PageWidth) + Le16(View.PageHeight) + Ch(View.PageUpright) + Ch(View.UnitSystem);
    for (const document::Pattern& p : document::PatternTable) s += std::string(p.begin(), p.end());
    return s;
}

void ExpectConsistent() {
    // CheckDrawing puts its finding into the string. The check is an EXPECT, so a test goes on
    // after a failure and can show what else went wrong.
    std::string why;
    EXPECT_TRUE(CheckDrawing(&why)) << why;
}

// ---- the fixture ------------------------------------------------------------------------

std::vector<std::string>& reported = files::FileErrors.held;  // messages the file operations reported

// Gives each test its own temporary directory standing for drive C and a drawing named
// C:\TEST.DRW. Tests save through SaveAs or FileOf, load through LoadDrawing or LoadBytes, and
// look at the files from outside through Host.
class DrawingFileTest : public ::testing::Test {
protected:
    TempDir tmp;

    void SetUp() override { Start(2 * 1024 * 1024); }
    // Separate from SetUp so that a test can begin again with another heap size, as the
    // out-of-memory test does with 64 KB. A fatal failure in here ends only this method, not the
    // test.
    void Start(std::size_t heapBytes) {
        // new elements marked: loaded ones must come unselected all the same
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, heapBytes));
        document::DrawingFile = {"TEST.DRW", "C:\\", "*.DRW"};
    }

    // Turns a name in the root of drive C into the real path: C:\REF.DRW is Host("REF.DRW").
    std::string Host(const std::string& name) const { return tmp.File(name); }
    // Saves under name and returns the file's bytes.
    std::string SaveAs(const std::string& name) {
        // The name stays set after the call, so a later SaveDrawing goes to the same file. Each
        // call has the side effects of a real save: ModifiedFlag is cleared and the path enters
        // the print list.
        document::DrawingFile.name = name;
        EXPECT_EQ(SaveDrawing(), platform::kDosOk);
        return ReadFile(Host(name));
    }
    // The file of the drawing that build() makes on layer 16 of an otherwise empty drawing.
    std::string FileOf(const std::function<void()>& build) {
        // NewDrawing has to come first: it empties the drawing, so the file holds nothing but what
        // build() adds. The elements remain in memory afterwards and can be compared with the
        // file.
        NewDrawing();
        build();
        return SaveAs("ONE.DRW");
    }
    // Loads on top of whatever the drawing holds. A test that wants a plain load calls NewDrawing
    // first. IN.DRW is overwritten on each call.
    int LoadBytes(const std::string& bytes) {
        WriteFile(Host("IN.DRW"), bytes);
        return LoadDrawing("C:\\IN.DRW");
    }
    std::vector<std::string> PrintListLines() {
        std::vector<std::string> lines;
        EXPECT_EQ(ReadPrintList(lines), platform::kDosOk);
        return lines;
    }
};

// ---- layout -----------------------------------------------------------------------------

TEST_F(DrawingFileTest, EmptyDrawingIsTheHeaderAndPatternTableOnly) {
    // A table unlike the default one, so that the comparison after the load can tell which of the
    // two is in force.
    document::PatternTable = fixture::ReferencePatterns();
    std::string file = SaveAs("EMPTY.DRW");
    ASSERT_EQ(file.size(), 294u);
    // With no elements the extents keep their starting values: left and top at the page size,
    // right and bottom at 0. Elements pull the first two down and push the last two up, so an
    // empty drawing is left with a reversed box.
    std::string header = Ch(2) + "MQ" + Ch(14) + "MERODA REV 1.0" + std::string(6, '\0') + Ch(1) + Ch(1) + Le16(21000) +
                         Le16(29700) + Le16(0) + Le16(0) + Le16(21000) + Le16(29700);
    EXPECT_EQ(file.substr(0, 38), header);
    uint8_t patterns[256];
    PatternTableToBytes(document::PatternTable, patterns);
    EXPECT_EQ(file.substr(38), std::string(reinterpret_cast<char*>(patterns), 256));

    // Puts the default patterns back before loading; otherwise the reference table would still be
    // in memory and the last comparison would pass without the load doing anything.
    document::PatternTable = document::DefaultPatternTable();
    NewDrawing();
    EXPECT_EQ(LoadDrawing("C:\\EMPTY.DRW"), platform::kDosOk);
    for (int n = 1; n <= kLayerCount; ++n) EXPECT_TRUE(LayerEmpty(n));
    EXPECT_EQ(document::PatternTable, fixture::ReferencePatterns());
    ExpectConsistent();
}

TEST_F(DrawingFileTest, HeaderCarriesPageSettingsAndTheExtentsOfEverythingWritten) {
    // Page, orientation and units are all set before the save, so that the header bytes and the
    // later load can be checked against chosen values.
    View.PageWidth = 29700;
    View.PageHeight = 21000;
    View.PageUpright = false;
    View.UnitSystem = kUnitInches;
    Drawing.CurrentLayer = 4;
    fixture::AddRectangle(kKindRectangle, {3000, 4000, 5000, 6000});
    Drawing.CurrentLayer = 9;
    ElementRef a = fixture::AddRectangle(kKindRectangle, {1000, 9000, 2000, 9500});
    // The group's members reach further than the lone rectangle. Left is the least of 3000, 1000
    // and 8000, top the least of 4000, 9000 and 500; right is 40000 from this line, and bottom
    // 9500 from the other member.
    ElementRef b = fixture::AddLine({8000, 500}, {40000, 800});  // beyond the page's right edge
    fixture::Group({a, b});
    std::string file = SaveAs("EXT.DRW");
    const auto* h = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(h[24], 0);
    EXPECT_EQ(h[25], kUnitInches);
    EXPECT_EQ(platform::GetU16(h + 26), 1000);   // a member's left
    EXPECT_EQ(platform::GetU16(h + 28), 500);    // the other member's top
    EXPECT_EQ(platform::GetU16(h + 30), 40000);  // unsigned, past the page
    EXPECT_EQ(platform::GetU16(h + 32), 9500);
    EXPECT_EQ(platform::GetU16(h + 34), 29700);
    EXPECT_EQ(platform::GetU16(h + 36), 21000);

    // Takes the page settings out of memory, so that the values checked below have to come from
    // the file's header.
    ResetView();
    NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\EXT.DRW"), platform::kDosOk);
    EXPECT_EQ(View.PageWidth, 29700);
    EXPECT_EQ(View.PageHeight, 21000);
    EXPECT_FALSE(View.PageUpright);
    EXPECT_EQ(View.UnitSystem, kUnitInches);
}

// One element kind: how to make a single element of it, and the kind byte and body length n its
// record must have.
struct KindCase {
    const char* name;
    std::function<void()> build;
    uint8_t kind;
    unsigned n;
};

TEST_F(DrawingFileTest, EveryKindWritesItsBodyLength) {
    // clang-format off
    const std::vector<KindCase> cases = {
        {"elliptic arc", [] { fixture::AddArc(kKindArc, {500, 500}, 0, 90, 100, 50); }, kKindArc, 30},
        {"Bezier curve", [] { fixture::AddBezier({{{0, 0}, 2}, {{50, 50}, 1}, {{100, 0}, 2}}, 10); }, kKindBezier, 272},
        {"line", [] { fixture::AddLine({0, 0}, {100, 100}); }, kKindLine, 23},
        {"pie segment", [] { fixture::AddArc(kKindPie, {500, 500}, 0, 90, 100, 100); }, kKindPie, 30},
        {"text of 5", [] { fixture::AddText({0, 0, 100, 100}, "Hallo", 1, 12); }, kKindText, 40},
        {"text of 0", [] { fixture::AddText({0, 0, 100, 100}, "", 1, 12); }, kKindText, 35},
        {"ellipse", [] { fixture::AddEllipse(kKindEllipse, {500, 500}, 100, 50); }, kKindEllipse, 26},
        {"circle", [] { fixture::AddEllipse(kKindCircle, {500, 500}, 100, 100); }, kKindCircle, 26},
        {"rectangle", [] { fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10}); }, kKindRectangle, 18},
        {"rounded rectangle", [] { fixture::AddRectangle(kKindRoundedRectangle, {0, 0, 10, 10}); },
         kKindRoundedRectangle, 18},
        {"polygon of 4", [] { fixture::AddPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}}); }, kKindPolygon, 40},
        {"image of 1000", [] { fixture::AddImage({0, 0, 100, 100}, {15, 7, 2, 1}, std::vector<uint8_t>(1000, 1)); },
         kKindImage, 1040},
    };
    // clang-format on
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // FileOf starts from an empty drawing for each case, so the file holds exactly one layer
        // marker and one element record.
        std::string file = FileOf(c.build);
        auto records = ParseRecords(file);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1].kind, c.kind);
        EXPECT_EQ(records[1].n, c.n);
        // 294 bytes of header and patterns, 3 of marker, 3 of record head, then the body. The text
        // "Hallo" has 35 + 5 = 40 body bytes, so its file is 340 bytes long.
        EXPECT_EQ(file.size(), 294u + 3 + 3 + c.n);
        // Saving leaves the element in memory, so its body can be compared directly with the bytes
        // that reached the file.
        ElementRef e = FirstElement(kLayerCount);
        EXPECT_EQ(records[1].body, std::string(reinterpret_cast<const char*>(Bytes(e) + 9), c.n));
    }
}

TEST_F(DrawingFileTest, AGroupIsFollowedByItsMembersWithoutItsMemberLink) {
    Drawing.CurrentLayer = 7;
    ElementRef a = fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    ElementRef b = fixture::AddLine({0, 0}, {20, 20});
    ElementRef c = fixture::AddEllipse(kKindCircle, {50, 50}, 5, 5);
    ElementRef g = fixture::Group({a, b, c});
    // The link must be set in memory; without that, finding zeros in the file would not show that
    // saving blanks it.
    ASSERT_NE(FirstMember(g), kNull);
    LayerRecord(7).visible = false;
    auto records = ParseRecords(SaveAs("GROUP.DRW"));
    // One marker, the group and its three members. Empty layers write no marker, and the members
    // follow the group without any marker of their own.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, kLayerMarker);
    EXPECT_EQ(records[0].layer, 7);
    EXPECT_EQ(records[0].visible, 0);
    EXPECT_EQ(records[1].kind, kKindGroup);
    EXPECT_EQ(records[1].n, 19u);
    EXPECT_EQ(records[1].body.substr(11, 4), std::string(4, '\0'));  // childAnchor's first-member link
    EXPECT_EQ(records[2].kind, kKindRectangle);
    EXPECT_EQ(records[3].kind, kKindLine);
    EXPECT_EQ(records[4].kind, kKindCircle);

    NewDrawing();
    // Any layer other than 16 will do: it makes visible that the load itself moves the current
    // layer to the last one.
    Drawing.CurrentLayer = 3;
    ASSERT_EQ(LoadDrawing("C:\\GROUP.DRW"), platform::kDosOk);
    ExpectConsistent();
    EXPECT_EQ(Drawing.CurrentLayer, kLayerCount);
    // The marker of layer 7 says hidden, yet loading shows every layer.
    for (int n = 1; n <= kLayerCount; ++n) EXPECT_TRUE(LayerRecord(n).visible);
    ElementRef loaded = FirstElement(7);
    ASSERT_NE(loaded, kNull);
    // The members must hang under the group and not also in the layer's own chain, so the group is
    // both first and last there.
    EXPECT_EQ(Next(loaded), kNull);
    EXPECT_EQ(LastElement(7), loaded);
    std::vector<uint8_t> kinds;
    ForEachMember(loaded, [&](ElementRef m) { kinds.push_back(Kind(m)); });
    EXPECT_EQ(kinds, (std::vector<uint8_t>{kKindRectangle, kKindLine, kKindCircle}));
    // The first member's back link leads to the anchor inside the loaded group. It has to be
    // rebuilt on loading, as the file carries zeros for the link.
    EXPECT_EQ(Prev(FirstMember(loaded)), ChildAnchor(loaded));
}

// ---- round trips ------------------------------------------------------------------------

TEST_F(DrawingFileTest, SaveLoadSaveGivesTheSameBytes) {
    fixture::BuildReferenceDrawing();
    const std::string first = SaveAs("REF.DRW");

    NewDrawing();
    // Resets the patterns as well, so that the second file can contain the right table only if the
    // load brought it back.
    document::PatternTable = document::DefaultPatternTable();
    ASSERT_EQ(LoadDrawing("C:\\REF.DRW"), platform::kDosOk);
    ExpectConsistent();
    const std::string second = SaveAs("REF2.DRW");
    // Loading makes every layer visible, so only the hidden layer's marker differs.
    ASSERT_EQ(second.size(), first.size());
    std::vector<std::size_t> differences;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i]) differences.push_back(i);
    auto records = ParseRecords(first);
    // Walks the records again to find the offset of layer 3's visible byte, the third byte of its
    // marker. Markers have n = 0, so adding 3 + n is right for both record forms.
    std::size_t pos = kFirstRecordOffset, hiddenFlag = 0;
    for (const FileRecord& r : records) {
        if (r.kind == kLayerMarker && r.layer == 3) hiddenFlag = pos + 2;
        pos += 3 + r.n;
    }
    // Compares the whole list of differing offsets: a second difference anywhere fails, and so
    // does a missing one.
    EXPECT_EQ(differences, std::vector<std::size_t>{hiddenFlag});
    EXPECT_EQ(first[hiddenFlag], 0);
    EXPECT_EQ(second[hiddenFlag], 1);

    // Now that every layer is visible nothing is left to change, so a further load and save must
    // give the same file in full.
    NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\REF2.DRW"), platform::kDosOk);
    EXPECT_EQ(SaveAs("REF3.DRW"), second);
}

TEST_F(DrawingFileTest, LoadedElementsAreUnselectedAndKeepTheirBytes) {
    fixture::BuildReferenceDrawing();
    // Holds the bodies of the elements directly on the layers. Members of groups are not compared
    // here; only their flag bits are checked after the load.
    std::vector<std::string> bodies;
    for (int n = 1; n <= kLayerCount; ++n)
        ForEachElement(n, [&](ElementRef e) {
            bodies.push_back(std::string(reinterpret_cast<const char*>(Bytes(e) + 9), ElementSize(e) - 9));
        });
    SaveAs("REF.DRW");
    NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\REF.DRW"), platform::kDosOk);
    std::vector<std::string> loaded;
    unsigned flagged = 0;
    // The comparison yields 0 or 1, so flagged counts elements that have either bit set, members
    // of groups included.
    auto visit = [&](ElementRef e) { flagged += (Byte(e, kKindByte) & (kSelectedBit | kPointsShownBit)) != 0; };
    for (int n = 1; n <= kLayerCount; ++n)
        ForEachElement(n, [&](ElementRef e) {
            visit(e);
            if (Kind(e) == kKindGroup) {
                ForEachMember(e, visit);
                // the member link is the loaded chain's, not the file's zero
                std::string body(reinterpret_cast<const char*>(Bytes(e) + 9), ElementSize(e) - 9);
                body.replace(11, 4, std::string(4, '\0'));
                loaded.push_back(body);
                return;
            }
            loaded.push_back(std::string(reinterpret_cast<const char*>(Bytes(e) + 9), ElementSize(e) - 9));
        });
    EXPECT_EQ(flagged, 0u);
    EXPECT_FALSE(Drawing.SelectionFlag);
    EXPECT_EQ(document::PatternTable, fixture::ReferencePatterns());
    ASSERT_EQ(loaded.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        std::string expected = bodies[i];
        // Of the body lengths these kinds write, only a group's is 19, so the length is enough to
        // recognise one. Its link is blanked on both sides, because the loaded members lie at new
        // places.
        if (expected.size() == 19) expected.replace(11, 4, std::string(4, '\0'));
        EXPECT_EQ(loaded[i], expected) << "element " << i;
    }
}

TEST_F(DrawingFileTest, OverlayAddsOnTopAndTakesThePageAndPatterns) {
    fixture::BuildReferenceDrawing();
    // A page size set just for this test, so that it can be seen arriving with the overlay after
    // ResetView.
    View.PageWidth = 14900;
    View.PageHeight = 21000;
    SaveAs("REF.DRW");

    NewDrawing();
    ResetView();
    document::PatternTable = document::DefaultPatternTable();
    Drawing.CurrentLayer = 2;
    fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    Drawing.CurrentLayer = 5;
    // The old element is selected by its own bit and SelectionFlag says so too; the overlay must
    // clear both, or they would disagree.
    ElementRef old = fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10}, {}, kSelectedBit);
    Drawing.SelectionFlag = true;
    ASSERT_EQ(LoadDrawing("C:\\REF.DRW"), platform::kDosOk);
    ExpectConsistent();
    EXPECT_EQ(FirstElement(5), old);  // the old element stays at the bottom
    // The file has elements on layer 5 as well, so the old one must now have a successor: the
    // loaded elements were chained on after it.
    EXPECT_NE(Next(old), kNull);
    EXPECT_FALSE(IsSelected(old));
    EXPECT_FALSE(Drawing.SelectionFlag);
    EXPECT_FALSE(Drawing.ModifiedFlag);
    EXPECT_EQ(View.PageWidth, 14900);
    EXPECT_EQ(View.PageHeight, 21000);
    EXPECT_EQ(document::PatternTable, fixture::ReferencePatterns());
}

TEST_F(DrawingFileTest, RecordsCanBeWrittenAndReadThroughAnOpenHandle) {
    Drawing.CurrentLayer = 1;
    ElementRef a = fixture::AddRectangle(kKindRectangle, {100, 200, 300, 400});
    ElementRef b = fixture::AddText({50, 60, 70, 80}, "Ab", 1, 10);
    ElementRef g = fixture::Group({a, b});
    ElementRef p = fixture::AddPolygon({{5, 5}, {900, 9}, {7, 700}});
    int handle = -1;
    ASSERT_EQ(platform::DosCreate("C:\\RECS.SYM", handle), platform::kDosOk);
    // Starting values for a running minimum and maximum: left and top above every coordinate used
    // here, right and bottom at 0. Any other start could survive as a false extent.
    Extents extents{60000, 60000, 0, 0};
    // One call writes the group together with its members. The extents are passed on from call to
    // call and grow: left ends at 5, the least of 100, 50 and 5, and bottom at 700, the greatest
    // of 400, 80 and 700.
    EXPECT_EQ(WriteElementRecord(handle, g, extents), platform::kDosOk);
    EXPECT_EQ(WriteElementRecord(handle, p, extents), platform::kDosOk);
    platform::DosClose(handle);
    EXPECT_EQ(extents.left, 5);
    EXPECT_EQ(extents.top, 5);
    EXPECT_EQ(extents.right, 900);
    EXPECT_EQ(extents.bottom, 700);

    // These records have no marker and so name no layer; what is read lands on the current layer,
    // here 6.
    Drawing.CurrentLayer = 6;
    ASSERT_EQ(platform::DosOpen("C:\\RECS.SYM", platform::kOpenRead, handle), platform::kDosOk);
    // The first call takes the group with both members, the second the polygon. Had the first
    // stopped after the group's own record, the second would have met a member instead.
    EXPECT_EQ(ReadElementRecord(handle), platform::kDosOk);
    EXPECT_EQ(ReadElementRecord(handle), platform::kDosOk);
    EXPECT_NE(ReadElementRecord(handle), platform::kDosOk);  // the end: nothing more to read
    platform::DosClose(handle);
    ExpectConsistent();
    ElementRef group = FirstElement(6);
    ASSERT_NE(group, kNull);
    EXPECT_EQ(Kind(group), kKindGroup);
    EXPECT_EQ(ChildCount(group), 2);
    EXPECT_EQ(Kind(Next(group)), kKindPolygon);
    EXPECT_EQ(LastElement(6), Next(group));
}

TEST_F(DrawingFileTest, AGroupCutShortIsNotAppendedByTheRecordReader) {
    Drawing.CurrentLayer = 3;
    ElementRef kept = fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    const std::string before = DrawingDump();
    // Taken before the read so that a leak shows: the group and the two members already read must
    // be given back when the third is missing.
    const std::size_t freeBefore = platform::MemAvail();
    // The group claims three members but only two follow. The file has neither header nor marker,
    // since the record reader starts at the handle's position.
    WriteFile(Host("CUT.SYM"), GroupRecord(3) + Rect() + Rect());
    int handle = -1;
    ASSERT_EQ(platform::DosOpen("C:\\CUT.SYM", platform::kOpenRead, handle), platform::kDosOk);
    EXPECT_EQ(ReadElementRecord(handle), kFileDamaged);
    platform::DosClose(handle);
    EXPECT_EQ(DrawingDump(), before);
    EXPECT_EQ(LastElement(3), kept);
    EXPECT_EQ(platform::MemAvail(), freeBefore);
    ExpectConsistent();
}

// ---- ModifiedFlag, autosave and the print list ---------------------------------------------

TEST_F(DrawingFileTest, SavingAndLoadingClearModifiedFlagTheAutosaveKeepsIt) {
    fixture::BuildReferenceDrawing();
    ASSERT_TRUE(Drawing.ModifiedFlag);
    // The autosave goes to a file of its own and leaves ModifiedFlag set, because the drawing's
    // real file has still not been written.
    ASSERT_EQ(AutosaveDrawing(), platform::kDosOk);
    EXPECT_TRUE(Drawing.ModifiedFlag);
    EXPECT_TRUE(std::filesystem::exists(Host("AUTOSAVE.DRW")));
    EXPECT_FALSE(std::filesystem::exists(Host("TEST.DRW")));
    EXPECT_EQ(PrintListLines(), std::vector<std::string>{"C:\\TEST.DRW"});  // the drawing's own path

    SaveAs("TEST.DRW");
    EXPECT_FALSE(Drawing.ModifiedFlag);
    Drawing.ModifiedFlag = true;
    NewDrawing();
    // Set again after NewDrawing, so that the flag is surely up when the load starts and its
    // clearing can be credited to the load.
    Drawing.ModifiedFlag = true;
    ASSERT_EQ(LoadDrawing("C:\\TEST.DRW"), platform::kDosOk);
    EXPECT_FALSE(Drawing.ModifiedFlag);
    Drawing.ModifiedFlag = true;
    ASSERT_EQ(LoadDrawing("C:\\TEST.DRW"), platform::kDosOk);  // an overlay clears it too
    EXPECT_FALSE(Drawing.ModifiedFlag);
}

TEST_F(DrawingFileTest, AutosaveWritesOnlyChangedDrawings) {
    fixture::BuildReferenceDrawing();
    // With the flag down the autosave reports success without writing anything.
    Drawing.ModifiedFlag = false;
    EXPECT_EQ(AutosaveDrawing(), platform::kDosOk);
    EXPECT_FALSE(std::filesystem::exists(Host("AUTOSAVE.DRW")));

    Drawing.ModifiedFlag = true;
    ASSERT_EQ(AutosaveDrawing(), platform::kDosOk);
    const std::string first = ReadFile(Host("AUTOSAVE.DRW"));
    // Compares from offset 294 on, so only the records count and not the header or patterns. The
    // SaveAs inside this line also clears ModifiedFlag, which is why it is raised again next.
    EXPECT_EQ(first.substr(294), SaveAs("SAME.DRW").substr(294));
    Drawing.ModifiedFlag = true;
    // Foreign contents act as a tripwire: if the autosave wrote the file again, they would be
    // gone. ModifiedFlag alone must therefore not trigger a write; the drawing has to have changed
    // since the last autosave.
    WriteFile(Host("AUTOSAVE.DRW"), "marker");
    EXPECT_EQ(AutosaveDrawing(), platform::kDosOk);
    EXPECT_EQ(ReadFile(Host("AUTOSAVE.DRW")), "marker");  // nothing changed since: not written again

    Drawing.CurrentLayer = 9;
    fixture::AddLine({1, 1}, {2, 2});
    EXPECT_EQ(AutosaveDrawing(), platform::kDosOk);
    // Grows by 29 bytes: 3 for the marker of layer 9, 3 for the record head and 23 for the line's
    // body. This counts on the reference drawing leaving layer 9 empty; otherwise its marker would
    // already be there.
    EXPECT_EQ(ReadFile(Host("AUTOSAVE.DRW")).size(), first.size() + 3 + 3 + 23);
    EXPECT_TRUE(Drawing.ModifiedFlag);

    std::filesystem::remove(Host("AUTOSAVE.DRW"));
    EXPECT_EQ(AutosaveDrawing(), platform::kDosOk);  // a vanished autosave file is written again
    EXPECT_TRUE(std::filesystem::exists(Host("AUTOSAVE.DRW")));
}

TEST_F(DrawingFileTest, PrintListGetsEachPathOnce) {
    SaveAs("A.DRW");
    SaveAs("B.DRW");
    // The third save repeats a path already listed, which must neither add a line nor change the
    // order.
    SaveAs("A.DRW");
    EXPECT_EQ(ReadFile(Host("TALPORT.LST")), "C:\\A.DRW\r\nC:\\B.DRW\r\n");
    // a last line without its line end is completed first
    WriteFile(Host("TALPORT.LST"), "C:\\X.DRW\r\nC:\\Y.DRW");
    // Y.DRW is already listed, though without a line end, and must be recognised as it stands.
    // Z.DRW is then added on a line of its own instead of running on from Y.DRW.
    SaveAs("Y.DRW");
    SaveAs("Z.DRW");
    EXPECT_EQ(ReadFile(Host("TALPORT.LST")), "C:\\X.DRW\r\nC:\\Y.DRW\r\nC:\\Z.DRW\r\n");
}

TEST_F(DrawingFileTest, ControlSOnAnUnnamedDrawingSavesNoname) {
    // NONAME.DRW is the name that DrawingUnnamed takes as no name. The subdirectory shows that the
    // drawing's directory is used for both the file and the print list entry.
    document::DrawingFile = {"NONAME.DRW", "C:\\SUB\\", "*.DRW"};
    std::filesystem::create_directory(Host("SUB"));
    fixture::AddLine({0, 0}, {5, 5});
    EXPECT_TRUE(document::DrawingUnnamed());
    EXPECT_EQ(SaveCommand(), platform::kDosOk);
    EXPECT_TRUE(std::filesystem::exists(Host("SUB/NONAME.DRW")));
    EXPECT_FALSE(Drawing.ModifiedFlag);
    EXPECT_EQ(PrintListLines(), std::vector<std::string>{"C:\\SUB\\NONAME.DRW"});
}

TEST_F(DrawingFileTest, PrintListLinesAreTakenAsEightyCharacters) {
    std::string longLine(90, 'X');
    // Mixes the line ends CR LF, LF and CR and leaves the last line open. The 90-character line
    // gives 80 characters; the other ten are dropped and do not turn up as a line of their own.
    WriteFile(Host("TALPORT.LST"), longLine + "\r\nC:\\A.DRW\nC:\\B.DRW\rC:\\C.DRW");
    EXPECT_EQ(PrintListLines(),
              (std::vector<std::string>{std::string(80, 'X'), "C:\\A.DRW", "C:\\B.DRW", "C:\\C.DRW"}));
}

// ---- failing writes ---------------------------------------------------------------------

TEST_F(DrawingFileTest, AFailingWriteLeavesTheOldFileAndModifiedFlag) {
    Drawing.CurrentLayer = 1;
    fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    // Two different contents are needed: old is what must survive a failed save, fresh what must
    // be there after a good one.
    const std::string old = SaveAs("KEEP.DRW");
    fixture::BuildReferenceDrawing();
    const std::string fresh = SaveAs("FRESH.DRW");
    // The two saves above created the list. It has to go, as the directory check in the loop
    // accepts nothing but .DRW files.
    std::filesystem::remove(Host("TALPORT.LST"));
    bool saved = false;
    // Moves the failing write one further on each round, so that each write of the drawing gets
    // its turn, until a save succeeds. The limit of 200 only keeps the loop from running on if
    // none ever does.
    for (unsigned n = 1; n < 200 && !saved; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        // Old file, flag and message list are set up afresh each round, so that one round's result
        // cannot hide or cause another's.
        WriteFile(Host("KEEP.DRW"), old);
        Drawing.ModifiedFlag = true;
        reported.clear();
        document::DrawingFile.name = "KEEP.DRW";
        platform::DosFailWriteAfter(n);
        int error = SaveDrawing();
        // Switches the failure off again before anything else is written, such as the next round's
        // setup.
        platform::DosFailWriteAfter(0);
        if (error == platform::kDosOk) {
            // Success means that the drawing's own writes went through. Messages are not checked
            // in this round, since trouble with the print list is reported without making the save
            // fail.
            saved = true;
            EXPECT_EQ(ReadFile(Host("KEEP.DRW")), fresh);
            EXPECT_FALSE(Drawing.ModifiedFlag);
            continue;
        }
        EXPECT_EQ(error, platform::kDosDiskFull);
        // The old contents must be whole after a failure at any point, so the new drawing cannot
        // be written straight over the existing file.
        EXPECT_EQ(ReadFile(Host("KEEP.DRW")), old);
        EXPECT_TRUE(Drawing.ModifiedFlag);
        ASSERT_EQ(reported.size(), 1u);
        // The backslashes around the name are the line breaks of the message, not part of a path.
        EXPECT_NE(reported[0].find("\\KEEP.DRW\\"), std::string::npos);
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path))
            EXPECT_EQ(entry.path().extension(), ".DRW") << entry.path();  // no temporary file and no list left
    }
    EXPECT_TRUE(saved);
}

TEST_F(DrawingFileTest, AFailingPrintListWriteIsReportedAfterTheSave) {
    Drawing.CurrentLayer = 1;
    fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    document::DrawingFile.name = "P.DRW";
    // A directory of the list's name makes the list impossible to open, while the drawing itself
    // can still be written.
    std::filesystem::create_directory(Host("TALPORT.LST"));  // cannot be opened as a file
    // The drawing is on disk by then, so the save counts as good and clears ModifiedFlag; the
    // list's failure shows only as one message.
    EXPECT_EQ(SaveDrawing(), platform::kDosOk);
    EXPECT_FALSE(Drawing.ModifiedFlag);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("TALPORT.LST"), std::string::npos);
}

// ---- damaged and foreign files ------------------------------------------------------------

struct DamageCase {
    // Names the case in the test's trace.
    const char* name;
    std::string bytes;
    int expected;  // 0: the file is fine (the twin of a damaged case)
};

std::vector<DamageCase> DamageCases() {
    // A sound start of 294 bytes. Cases that damage the records build on it; the header cases cut
    // it short or make a prefix with one bad value.
    const std::string p = FilePrefix();
    const std::string m = Marker(1);
    // Many damaged cases have a sound twin that differs in one value, which shows that the value
    // and not the rest of the file is refused. Text of 5 characters fits 35 + 5 = 40 bytes, a
    // claimed 10 does not; 4 points fit 24 + 16 = 40 bytes, not 44. A header cut at 20 bytes still
    // holds the 18 identifying ones and so counts as damaged, while two bytes are no drawing at
    // all. The last two cases fail only after good records, so those must be taken back.
    return {
        {"header cut inside", p.substr(0, 20), kFileDamaged},
        {"two bytes only", p.substr(0, 2), kFileNotADrawing},
        {"empty file", "", kFileNotADrawing},
        {"foreign text", std::string(400, 'x'), kFileNotADrawing},
        {"pattern table cut", p.substr(0, 100), kFileDamaged},
        {"record head cut", p + m + Ch(8) + Ch(18), kFileDamaged},
        {"body cut", p + m + Ch(8) + Le16(18) + std::string(10, '\0'), kFileDamaged},
        {"marker head cut", p + Ch(12) + Ch(1), kFileDamaged},
        {"marker naming layer 0", p + Marker(0) + Rect(), kFileDamaged},
        {"marker naming layer 17", p + Marker(17) + Rect(), kFileDamaged},
        {"marker naming layer 16", p + Marker(16) + Rect(), platform::kDosOk},
        {"marker of another kind byte", p + Marker(4, 1, 200) + Rect(), platform::kDosOk},
        {"rectangle body too short", p + m + Record(8, Body(17)), kFileDamaged},
        {"rectangle body too long", p + m + Record(8, Body(19)), kFileDamaged},
        {"line body beyond the file", p + m + RecordWithLength(3, 23, Body(5)), kFileDamaged},
        {"unknown kind 0", p + m + Record(0, Body(18)), kFileDamaged},
        {"text length 10 in 40 bytes", p + m + Record(5, TextBody(10, 40)), kFileDamaged},
        {"text length 5 in 40 bytes", p + m + Record(5, TextBody(5, 40)), platform::kDosOk},
        {"text shorter than its fixed part", p + m + Record(5, Body(20)), kFileDamaged},
        {"polygon of 4 points in 44 bytes", p + m + Record(10, PolygonBody(4, 44)), kFileDamaged},
        {"polygon of 4 points in 40 bytes", p + m + Record(10, PolygonBody(4, 40)), platform::kDosOk},
        {"polygon of 501 points", p + m + Record(10, PolygonBody(501, 24 + 4 * 501)), kFileDamaged},
        {"polygon of 500 points", p + m + Record(10, PolygonBody(500, 24 + 4 * 500)), platform::kDosOk},
        {"polygon too short for its count", p + m + Record(10, Body(10)), kFileDamaged},
        {"Bezier curve of 51 points", p + m + Record(2, BezierBody(51)), kFileDamaged},
        {"Bezier curve of 50 points", p + m + Record(2, BezierBody(50)), platform::kDosOk},
        {"Bezier curve of another length", p + m + Record(2, Body(200)), kFileDamaged},
        {"image data 1000 in 540 bytes", p + m + Record(32, ImageBody(1000, 540)), kFileDamaged},
        {"image data beyond the file", p + m + RecordWithLength(32, 1040, ImageBody(1000, 500)), kFileDamaged},
        {"image data 1000 in 1040 bytes", p + m + Record(32, ImageBody(1000, 1040)), platform::kDosOk},
        {"group members past the end", p + m + GroupRecord(5) + Rect() + Rect(), kFileDamaged},
        {"group of two", p + m + GroupRecord(2) + Rect() + Rect(), platform::kDosOk},
        {"group member that is a group", p + m + GroupRecord(2) + Rect() + GroupRecord(0), kFileDamaged},
        {"group member that is a marker", p + m + GroupRecord(2) + Rect() + Marker(2), kFileDamaged},
        {"group member with flag bits", p + m + GroupRecord(1) + Record(0x88, Body(18)), kFileDamaged},
        {"group member body cut", p + m + GroupRecord(1) + RecordWithLength(8, 18, Body(4)), kFileDamaged},
        {"box corners reversed", p + m + Record(8, WithWord(Body(18), 0, 50)), kFileDamaged},
        {"unit system 3", FilePrefix(3), kFileDamaged},
        {"page width 0", FilePrefix(kUnitCentimetres, 0), kFileDamaged},
        {"page height beyond 32000", FilePrefix(kUnitCentimetres, 21000, 40000), kFileDamaged},
        {"good records, then layer 17", p + m + Rect() + GroupRecord(1) + Rect() + Marker(2) + Rect() + Marker(17),
         kFileDamaged},
        {"good records, then a cut group", p + Marker(3) + Rect() + Marker(1) + Rect() + GroupRecord(3) + Rect(),
         kFileDamaged},
    };
}

TEST_F(DrawingFileTest, DamagedFilesLeaveTheDrawingAsItWas) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        // Every case runs twice. On an empty drawing leftovers would show; on a filled one the old
        // elements, selection and settings can be lost.
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(overlay ? "overlay" : "fresh drawing");
            NewDrawing();
            document::PatternTable = document::DefaultPatternTable();
            ResetView();
            if (overlay) {
                fixture::BuildReferenceDrawing();
                // Not the layer a successful load ends on, so a failed load that had already
                // changed it is caught by the dump.
                Drawing.CurrentLayer = 5;
            }
            const std::string before = DrawingDump();
            reported.clear();
            int result = LoadBytes(c.bytes);
            EXPECT_EQ(result, c.expected);
            ExpectConsistent();
            if (c.expected != platform::kDosOk) {
                // Covers layers, flags, page settings and patterns together, so header values and
                // the pattern table must not take effect before the whole file has proved good.
                EXPECT_EQ(DrawingDump(), before);
                // Exactly one message per failed load: neither silence nor a second report from a
                // deeper level.
                EXPECT_EQ(reported.size(), 1u);
            } else {
                EXPECT_TRUE(reported.empty());
                EXPECT_FALSE(Drawing.ModifiedFlag);
            }
        }
    }
}

// The offsets at which a file may end: after the pattern table and after
// each marker or whole element record (a group with all its members).
std::set<std::size_t> RecordEnds(const std::string& file) {
    // A file that stops right after the pattern table is an empty drawing and loads.
    std::set<std::size_t> ends{kFirstRecordOffset};
    std::size_t pos = kFirstRecordOffset;
    // Members of the current group still to come. For a group of two it goes 2, 1, 0, and only the
    // offset after the second member is entered; an empty group is complete at once.
    unsigned membersDue = 0;
    for (const FileRecord& r : ParseRecords(file)) {
        pos += 3 + r.n;
        if (membersDue > 0) {
            --membersDue;
        } else if (r.kind == kKindGroup) {
            // The member count is the word at offset 8 of the group's body.
            membersDue = platform::GetU16(reinterpret_cast<const uint8_t*>(r.body.data() + 8));
        }
        if (membersDue == 0) ends.insert(pos);
    }
    return ends;
}

TEST_F(DrawingFileTest, EveryCutOfAFileLoadsOnlyAtARecordEnd) {
    fixture::BuildReferenceDrawing();
    const std::string file = SaveAs("REF.DRW");
    const std::set<std::size_t> ends = RecordEnds(file);
    // Makes sure the walk over the records comes out exactly at the end of the file. If it did
    // not, the expected offsets below would be wrong too.
    ASSERT_TRUE(ends.count(file.size()));
    for (std::size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        NewDrawing();
        Drawing.CurrentLayer = 2;
        // Gives the drawing something to lose, so that the dump comparison means more than empty
        // against empty.
        fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
        const std::string before = DrawingDump();
        int result = LoadBytes(file.substr(0, length));
        // Checks both directions: a cut at a record end must load, and a cut anywhere else must be
        // refused.
        EXPECT_EQ(result == platform::kDosOk, ends.count(length) == 1);
        if (result != platform::kDosOk) {
            EXPECT_EQ(DrawingDump(), before);
        }
        ExpectConsistent();
    }
}

TEST_F(DrawingFileTest, RandomlyDamagedFilesNeverLeaveAnInconsistentDrawing) {
    fixture::BuildReferenceDrawing();
    const std::string file = SaveAs("REF.DRW");
    // The fixed seed makes the same 3000 files on every run, so a round number from a failure can
    // be reproduced.
    std::mt19937 random(1234);
    unsigned loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = file;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c) {
            // Only bytes after the pattern table are changed. The header stays sound, so the
            // rounds are spent on the record reader and not on files refused at their first bytes.
            std::size_t at = kFirstRecordOffset + random() % (damaged.size() - kFirstRecordOffset);
            damaged[at] = static_cast<char>(random() % 256);
        }
        // About one file in four is cut as well, to somewhere between 294 bytes and one short of
        // its full length.
        if (random() % 4 == 0) damaged.resize(kFirstRecordOffset + random() % (damaged.size() - kFirstRecordOffset));
        NewDrawing();
        Drawing.CurrentLayer = 4;
        fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
        const std::string before = DrawingDump();
        int result = LoadBytes(damaged);
        std::string why;
        // Stops at the first bad round: whether the load succeeded or not, the drawing must be
        // consistent, and later rounds would only repeat the trouble.
        ASSERT_TRUE(CheckDrawing(&why)) << "round " << round << ": " << why;
        if (result != platform::kDosOk) {
            ASSERT_EQ(DrawingDump(), before) << "round " << round;
        }
        loaded += result == platform::kDosOk;
    }
    // Guards against a test that proves nothing: if every file were refused, the consistency of
    // loaded damage would never be tried.
    EXPECT_GT(loaded, 0u);  // some changes only touch bytes inside bodies
}

TEST_F(DrawingFileTest, AForeignFileIsNamedInTheWarning) {
    // Longer than the 38-byte header, so it is refused for what it contains and not for being too
    // short.
    WriteFile(Host("README.TXT"), "Dies ist keine Zeichnung, sondern ein Text mit mehr als 38 Bytes.");
    EXPECT_EQ(LoadDrawing("C:\\README.TXT"), kFileNotADrawing);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Zeichnung nicht geladen:\\README.TXT\\Keine MERODA-Zeichnung");
    EXPECT_EQ(document::PatternTable, document::DefaultPatternTable());  // its bytes did not become patterns
    reported.clear();
    // A missing file gives the DOS error instead of a file format error, but is still reported
    // once.
    EXPECT_EQ(LoadDrawing("C:\\MISSING.DRW"), platform::kDosFileNotFound);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(DrawingFileTest, ARefusedElementUndoesTheLoadWithTheMemoryMessage) {
    TearDown();
    // SetUp has already started with 2 MB, so everything is started again with a heap too small
    // for the image below.
    Start(64 * 1024);
    // The image record is well formed, 60000 + 40 = 60040 bytes, which leaves memory as the only
    // ground for refusal. The rectangle before it loads first, so that there is something to undo.
    std::string file = FilePrefix() + Marker(1) + Rect() + Record(32, ImageBody(60000, 60040));
    Drawing.CurrentLayer = 4;
    fixture::AddRectangle(kKindRectangle, {0, 0, 10, 10});
    const std::string before = DrawingDump();
    // Taken after the drawing's own rectangle was added, so that it stands for exactly the state
    // the failed load must return to.
    const std::size_t freeBefore = platform::MemAvail();
    EXPECT_EQ(LoadBytes(file), kFileNoMemory);
    EXPECT_EQ(DrawingDump(), before);
    EXPECT_EQ(platform::MemAvail(), freeBefore);  // the rectangle loaded first is freed again
    ExpectConsistent();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Der vorhandene Speicher\\platz reicht nicht mehr\\aus!!!");
}

}  // namespace
}  // namespace files
