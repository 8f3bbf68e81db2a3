// The symbol file: bytes of stored symbols, the directory scan, reading symbols back, damaged files and failing writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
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

using fixture::Ch;
using fixture::Le16;
using fixture::Le32;

// What a record of e looks like in a file: kind, n = size - 9, the bytes
// from 9 on; a group's first-member link (body bytes 11..14) reads 0.
std::string RecordOf(ElementRef e) {
    const unsigned size = ElementSize(e);
    // The first kHeaderSize bytes of the element are left out of the record; the file has only the
    // kind and the length in their place.
    std::string body(reinterpret_cast<const char*>(Bytes(e)) + kHeaderSize, size - kHeaderSize);
    if (Kind(e) == kKindGroup) body.replace(kChildAnchor + 1 - kHeaderSize, 4, std::string(4, '\0'));
    // A rectangle of 27 bytes in memory becomes 1 + 2 + 18 = 21 bytes here. This difference of six
    // bytes a record explains the gaps between symbols in the tests below.
    return Ch(Kind(e)) + Le16(size - kHeaderSize) + body;
}
// A group's own record comes first and its members' records follow in list order, with nothing
// between them.
std::string RecordsOf(ElementRef e) {
    std::string s = RecordOf(e);
    if (Kind(e) == kKindGroup) ForEachMember(e, [&s](ElementRef m) { s += RecordOf(m); });
    return s;
}
// The 40-byte header.
std::string Header(uint32_t end, const std::string& name, fixture::Box box, unsigned count) {
    // The name field is one length byte and up to 25 characters, filled with zeros to 26 bytes.
    // With the end offset before it, the box starts at byte 30 and the count at byte 38, offsets
    // the damage cases rely on.
    std::string n = Ch(static_cast<unsigned>(name.size())) + name;
    n.resize(26, '\0');
    return Le32(end) + n + Le16(box.left) + Le16(box.top) + Le16(box.right) + Le16(box.bottom) + Le16(count);
}

// Everything about the drawing a read may change.
std::string Dump() {
    std::string s;
    for (int n = 1; n <= kLayerCount; ++n) {
        s += "L";
        // The whole kind byte is added because RecordOf writes only Kind(e), which does not show
        // whether the element is selected.
        ForEachElement(n, [&s](ElementRef e) { s += RecordsOf(e) + Ch(Byte(e, kKindByte)); });
    }
    return s + (Drawing.ModifiedFlag ? "M" : "-");
}

struct SymbolFileTest : ::testing::Test {
    TempDir tmp;
    // A reference to the global list, not a copy: reports add up during a test, and clearing it
    // here clears the list itself.
    std::vector<std::string>& reports = FileErrors.held;  // what the symbol file operations reported
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, 1024 * 1024));
        Display.MarkNewElements = false;
        ResetSymbolFile();  // its directory is the start directory
    }
    // Reads the file from the host directory behind drive C. Within the fixture this name hides
    // document::Bytes, which RecordOf uses for an element's memory.
    std::string Bytes() const { return ReadFile(tmp.File("LIB.SYM")); }
    // A failed assertion leaves only this helper; the calling test goes on after it.
    void Open() { ASSERT_TRUE(OpenSymbolFileAt("C:\\LIB.SYM")); }
    // Selects exactly the elements given (top level of the current layer).
    static void Select(const std::vector<ElementRef>& chosen) {
        ForEachElement(Drawing.CurrentLayer, [](ElementRef e) { SetFlag(e, kSelectedBit, false); });
        for (ElementRef e : chosen) SetFlag(e, kSelectedBit, true);
    }
    // Stores whatever is selected at the moment of the call, so Select has to come first. The slot
    // is 0 once the directory is full.
    int Store(const std::string& name) { return StoreSymbol(FreeSymbolSlot(), name, SummariseSelection()); }
};

// ---- storing ----------------------------------------------------------------------------------

TEST_F(SymbolFileTest, ThreeLinesInANewFileReserve136BytesAndWrite118) {
    Open();
    EXPECT_EQ(Bytes(), "");  // a missing file is created empty
    ElementRef a = fixture::AddLine({100, 200}, {900, 250});
    ElementRef b = fixture::AddLine({300, 50}, {400, 700});
    ElementRef c = fixture::AddLine({50, 600}, {500, 600});
    Select({a, b, c});
    const std::string before = Dump();
    ASSERT_EQ(Store("Drei Linien"), platform::kDosOk);
    // The box is the union of the three lines: left 50 from c, top 50 from b, right 900 from a and
    // bottom 700 from b.
    const std::string expected = Header(136, "Drei Linien", {50, 50, 900, 700}, 3) + RecordOf(a) + RecordOf(b) +
                                 RecordOf(c);
    // Each line takes 26 bytes in the file but 32 in memory: 40 + 3 * 26 = 118 are written, while
    // the end offset counts 40 + 3 * 32 = 136.
    EXPECT_EQ(expected.size(), 118u);
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(SymbolFile.count, 1);
    EXPECT_EQ(SymbolFile.slots[1].endOffset, 136);
    EXPECT_EQ(SymbolFile.slots[1].name, "Drei Linien");
    EXPECT_EQ(Dump(), before) << "storing leaves the drawing, its selection and ModifiedFlag";
}

TEST_F(SymbolFileTest, AGroupIsOneRecordFollowedByItsMembersAndTheNextSymbolStartsBeyondTheFile) {
    Open();
    ElementRef lone = fixture::AddRectangle(kKindRectangle, {1000, 1000, 3000, 2000});
    ElementRef m1 = fixture::AddRectangle(kKindRectangle, {5000, 5000, 6000, 6000});
    ElementRef m2 = fixture::AddEllipse(kKindCircle, {5500, 5500}, 300, 300);
    ElementRef group = fixture::Group({m1, m2});
    // This line reaches far beyond the other elements, so storing it by mistake would show in the
    // box as well as in the records.
    ElementRef unselected = fixture::AddLine({0, 0}, {20000, 20000});
    static_cast<void>(unselected);
    Select({lone});
    ASSERT_EQ(Store("Eins"), platform::kDosOk);
    const std::string first = Bytes();
    ASSERT_EQ(first.size(), 40u + 21u);
    Select({group});
    ASSERT_EQ(Store("Gruppe"), platform::kDosOk);
    const uint32_t start = 40 + kSizeRectangle;  // 67, six bytes past the file's end
    // The end offset adds up the sizes in memory, members included, not the shorter records in the
    // file.
    const uint32_t end = start + 40 + kSizeGroup + kSizeRectangle + kSizeEllipse;
    const fixture::Box box{Word(group, kBoxLeft), Word(group, kBoxTop), Word(group, kBoxRight),
                           Word(group, kBoxBottom)};
    // The gap between the end of the first symbol's bytes (61) and the start of the second (67) is
    // filled with zeros. The header's count is 1, as a group's members are not counted.
    EXPECT_EQ(Bytes(), first + std::string(6, '\0') + Header(end, "Gruppe", box, 1) + RecordsOf(group));

    // the directory read back from the file is the one the stores built
    const auto slots = SymbolFile.slots;
    ResetSymbolFile();
    Open();
    EXPECT_EQ(SymbolFile.count, 2);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(SymbolFile.slots[static_cast<size_t>(k)].name, slots[static_cast<size_t>(k)].name);
        EXPECT_EQ(SymbolFile.slots[static_cast<size_t>(k)].endOffset, slots[static_cast<size_t>(k)].endOffset);
    }
}

TEST_F(SymbolFileTest, AHundredSymbolsFillTheDirectory) {
    Open();
    ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
    Select({e});
    for (int k = 1; k <= 100; ++k) {
        std::string name = std::to_string(k);
        name.insert(name.begin(), 'S');
        ASSERT_EQ(Store(name), platform::kDosOk) << k;
    }
    // Slots are numbered from 1, so 0 can stand for a full directory. The same answer is expected
    // below after the directory has been read back from the file.
    EXPECT_EQ(FreeSymbolSlot(), 0);
    ResetSymbolFile();
    Open();
    EXPECT_EQ(SymbolFile.count, 100);
    EXPECT_EQ(SymbolFile.slots[100].name, "S100");
    EXPECT_EQ(FreeSymbolSlot(), 0);
}

TEST_F(SymbolFileTest, ASymbolWithAnEmptyNameKeepsItsSlot) {
    Open();
    ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
    Select({e});
    ASSERT_EQ(Store(""), platform::kDosOk);
    ASSERT_EQ(Store("Zwei"), platform::kDosOk);
    // The unnamed symbol counts as a used slot: the next store goes to slot 2 and ends at 2 * 67 =
    // 134, behind the first symbol instead of over it.
    EXPECT_EQ(SymbolFile.slots[2].name, "Zwei");
    EXPECT_EQ(SymbolFile.slots[2].endOffset, 2 * (40 + 27));
}

TEST_F(SymbolFileTest, AFailedWriteKeepsTheOldFileAndTheDirectory) {
    Open();
    ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
    Select({e});
    ASSERT_EQ(Store("Alt"), platform::kDosOk);
    const std::string old = Bytes();
    // Armed only after the first store has succeeded, so there is an old file to keep.
    platform::DosFailWriteAfter(1);
    EXPECT_NE(Store("Neu"), platform::kDosOk);
    EXPECT_EQ(Bytes(), old);
    EXPECT_EQ(SymbolFile.count, 1);
    // An end offset of 0 shows that slot 2 was not taken by the failed store.
    EXPECT_EQ(SymbolFile.slots[2].endOffset, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("LIB.SYM"), std::string::npos);
}

// ---- reading ----------------------------------------------------------------------------------

TEST_F(SymbolFileTest, ASymbolReadsBackAsTheStoredRecordsUnselected) {
    Open();
    ElementRef lone = fixture::AddRectangle(kKindRectangle, {1000, 1000, 3000, 2000});
    ElementRef m1 = fixture::AddLine({5000, 5000}, {6000, 6000});
    ElementRef m2 = fixture::AddText({5000, 6000, 7000, 6500}, "Tür", 1, 12, 0, 0);
    ElementRef group = fixture::Group({m1, m2});
    Select({lone, group});
    ASSERT_EQ(Store("Paar"), platform::kDosOk);
    // The expected records are built now because NewDrawing below discards the elements they are
    // read from.
    const std::string stored = RecordsOf(lone) + RecordsOf(group);
    const uint16_t bottom = Word(group, kBoxBottom);

    NewDrawing();
    fixture::AddEllipse(kKindEllipse, {100, 100}, 50, 40);  // something there already
    Drawing.ModifiedFlag = false;
    SymbolBox box;
    ElementRef first = kNull;
    ASSERT_EQ(LoadSymbol(1, box, first), platform::kDosOk);
    // The left edge comes from the lone rectangle and the bottom from the group, so the box has to
    // cover both stored elements.
    EXPECT_EQ(box.left, 1000);
    EXPECT_EQ(box.bottom, bottom);
    std::string read;
    // The chain from first to its end must hold just the loaded elements. If the ellipse added
    // before were in it, read would differ from stored.
    for (ElementRef e = first; e != kNull; e = Next(e)) {
        read += RecordsOf(e);
        EXPECT_FALSE(IsSelected(e));
    }
    EXPECT_EQ(read, stored);
    // Loading changes the drawing and sets the flag, whereas storing leaves it as it was.
    EXPECT_TRUE(Drawing.ModifiedFlag);
    std::string why;
    EXPECT_TRUE(CheckDrawing(&why)) << why;
}

// A good file of two symbols (a rectangle, then a line and a rectangle) in
// which each case breaks something; the first symbol stays usable unless
// the damage lies in it.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    int listed;   // symbols the directory lists afterwards
    // 0 where none of the listed symbols fails; slots count from 1, so it matches no k in the
    // loop.
    int failing;  // the symbol whose read must fail and change nothing
};

// Each case builds the same sound file, damages its bytes, opens it again and loads every symbol
// the directory still lists. A failed load must leave the drawing exactly as it was, and the
// drawing must pass CheckDrawing after each load, failed or not.
TEST_F(SymbolFileTest, DamagedFilesNeverAddHalfASymbol) {
    // The second symbol starts at 67, its count is at 67 + 38 and its first record at 67 + 40.
    // Damage to the end offset keeps the symbol out of the directory; damage to the count or the
    // records leaves it listed and shows only when it is read. The last case sets the first box's
    // left edge to 60000, right of its right edge 200.
    const std::vector<Damage> cases{
        {"second end offset backwards", [](std::string& f) { f.replace(67, 4, Le32(10)); }, 1, 0},
        {"second end offset negative", [](std::string& f) { f.replace(67, 4, Le32(0x80000000u)); }, 1, 0},
        {"second end offset far past the file", [](std::string& f) { f.replace(67, 4, Le32(5000000)); }, 1, 0},
        {"second entry cut by the file's end", [](std::string& f) { f.resize(67 + 20); }, 1, 0},
        {"second count past its space", [](std::string& f) { f[67 + 38] = 9; }, 2, 2},
        {"second record longer than its space", [](std::string& f) { f.replace(67 + 40 + 1, 2, Le16(900)); }, 2, 2},
        {"second symbol cut by more than its unused bytes", [](std::string& f) { f.resize(f.size() - 5); }, 1, 0},
        {"second symbol's second record cut off", [](std::string& f) { f.resize(f.size() - 1); }, 2, 2},
        {"an unknown kind", [](std::string& f) { f[67 + 40] = 33; }, 2, 2},
        {"a layer marker", [](std::string& f) { f.replace(67 + 40, 3, Ch(12) + Ch(3) + Ch(1)); }, 2, 2},
        {"a group whose members are missing",
         [](std::string& f) {
             // The group record takes 1 + 2 + 19 = 22 bytes in place of the line's 26, so the
             // rectangle's record moves up four bytes and lies directly behind it.
             f.replace(67 + 40, 26, Ch(kKindGroup) + Le16(19) + std::string(8, '\0') + Le16(5) + std::string(9, '\0'));
             f.replace(67 + 40 + 3 + 4, 4, Le16(10) + Le16(10));
             f += std::string(4, '\0');  // the file as long as before: the member after the rectangle is no record
         },
         2, 2},
        {"first box upside down", [](std::string& f) { f.replace(30, 2, Le16(60000)); }, 2, 1},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        NewDrawing();
        ResetSymbolFile();
        // Without this, Open would find the damaged file of the previous case instead of creating
        // an empty one.
        platform::DosDelete("C:\\LIB.SYM");
        Open();
        ElementRef r = fixture::AddRectangle(kKindRectangle, {100, 100, 200, 200});
        Select({r});
        ASSERT_EQ(Store("Rechteck"), platform::kDosOk);
        ElementRef l = fixture::AddLine({0, 0}, {50, 50});
        ElementRef r2 = fixture::AddRectangle(kKindRectangle, {10, 10, 40, 40});
        Select({l, r2});
        ASSERT_EQ(Store("Zwei"), platform::kDosOk);
        std::string file = Bytes();
        // The fixed offsets in the cases fit only this layout: 61 bytes and a gap of six for the
        // first symbol, then a header, a line of 26 and a rectangle of 21.
        ASSERT_EQ(file.size(), 67u + 40u + 26u + 21u);
        d.apply(file);
        WriteFile(tmp.File("LIB.SYM"), file);
        ResetSymbolFile();
        Open();
        EXPECT_EQ(SymbolFile.count, d.listed);
        NewDrawing();
        // With an element already there, a failed read that disturbs existing content shows in the
        // dump too.
        fixture::AddEllipse(kKindEllipse, {100, 100}, 50, 40);
        Drawing.ModifiedFlag = false;
        for (int k = 1; k <= SymbolFile.count; ++k) {
            // Taken anew for each symbol, because a load that succeeded before has already changed
            // the drawing.
            const std::string before = Dump();
            SymbolBox box;
            ElementRef first = kNull;
            const int result = LoadSymbol(k, box, first);
            std::string why;
            EXPECT_TRUE(CheckDrawing(&why)) << why;
            if (k == d.failing) {
                EXPECT_NE(result, platform::kDosOk) << k;
                EXPECT_EQ(Dump(), before) << k;
            } else {
                EXPECT_EQ(result, platform::kDosOk) << k;
            }
            // A successful load has set the flag. Clearing it lets the next dump show whether a
            // failed read sets it.
            Drawing.ModifiedFlag = false;
        }
    }
}

TEST_F(SymbolFileTest, NothingIsStoredIntoAForeignOrDamagedFile) {
    // Read as a symbol header, the first four bytes would give an end offset of about 240 million
    // in a file of 318 bytes. The explicit length 18 covers the two counted strings at the start.
    const std::string drawing = std::string("\x02MQ\x0eMERODA REV 1.0", 18) + std::string(300, '\x11');
    std::string damaged;
    {
        Open();
        ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
        Select({e});
        ASSERT_EQ(Store("Gut"), platform::kDosOk);
        // The sound symbol and its gap fill 67 bytes. The entry after them claims to end at 5,
        // before its own start. The length 4 is given because the literal contains zero bytes.
        damaged = Bytes() + std::string(6, '\0') + std::string("\x05\0\0\0", 4) + std::string(40, 'x');
        NewDrawing();
        ResetSymbolFile();
    }
    // The damaged file has to come last: the checks after the loop use the symbol file as this
    // round leaves it, with one sound symbol in front of the damage.
    for (const std::string& bytes : {drawing, damaged}) {
        WriteFile(tmp.File("LIB.SYM"), bytes);
        ResetSymbolFile();
        // Cleared before opening, so that the one report counted below comes from the opening and
        // the second from the refused store.
        reports.clear();
        Open();
        EXPECT_FALSE(SymbolFile.intact);
        EXPECT_EQ(reports.size(), 1u) << "the damage is said on opening";
        ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
        Select({e});
        const int count = SymbolFile.count;
        EXPECT_EQ(Store("Neu"), kFileDamaged);
        // The refusal has to come before anything is written, so the file stays the same byte for
        // byte.
        EXPECT_EQ(Bytes(), bytes);
        EXPECT_EQ(SymbolFile.count, count);
        EXPECT_EQ(reports.size(), 2u) << "and the refused store";
    }
    // the symbols before the damage are still there to be placed
    EXPECT_EQ(SymbolFile.count, 1);
    SymbolBox box;
    ElementRef first = kNull;
    EXPECT_EQ(LoadSymbol(1, box, first), platform::kDosOk);
}

// A directory that stops before the file's end, or lists names that cannot
// be read, is said once on opening ("Symboldatei beschädigt"); the chooser
// lists what is sound and every symbol keeps its slot. An empty name is a
// symbol's own when its header is the one a store builds (the name dialog
// left empty or cancelled): listed as a blank row, nothing said.
TEST_F(SymbolFileTest, ADamagedDirectoryIsSaidOnceAndOnlyItsSoundSlotsAreListed) {
    std::string good, unnamed;
    {
        Open();
        ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
        Select({e});
        for (const char* name : {"Eins", "Zwei", "Drei"}) ASSERT_EQ(Store(name), platform::kDosOk);
        good = Bytes();
        WriteFile(tmp.File("LIB.SYM"), "");
        ResetSymbolFile();
        Open();
        for (const char* name : {"Eins", "", "Drei"}) ASSERT_EQ(Store(name), platform::kDosOk);
        unnamed = Bytes();
        NewDrawing();
    }
    const std::size_t second = 40 + 27;  // the second symbol's start: one rectangle each
    // Overwrites bytes in a copy of the sound file. As many bytes are replaced as are put in, so
    // the later symbols keep their offsets.
    auto with = [&good](std::size_t at, const std::string& bytes) {
        std::string file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    // The name field lies behind the four bytes of the end offset, which stay as they are.
    auto withName = [&with](std::size_t at, const std::string& counted) { return with(at + 4, counted); };
    const std::string noName(26, '\0');
    // Ties the hand-made edit to what a store really writes. The cases below that add a bad box or
    // count to the empty name therefore differ from a sound file only in that respect.
    EXPECT_EQ(withName(second, noName), unnamed) << "a zeroed name is what a store of an empty name writes";
    // The 36 zeros in the zeroed header cover name, box and count (26 + 8 + 2) but not the end
    // offset. The upside-down box has left 30 and right 20. A count of 2 is too many because a
    // symbol's space of 27 bytes behind its header holds one rectangle.
    struct Case {
        const char* what;
        std::string bytes;
        bool warned;
        std::vector<int> listed;
    };
    // clang-format off
    const Case cases[] = {
        {"sound", good, false, {1, 2, 3}},
        {"an empty name as a store writes it", unnamed, false, {1, 2, 3}},
        {"an empty name in a zeroed header", with(second + 4, std::string(36, '\0')), true, {1, 3}},
        {"an empty name, its box upside down", with(second + 4, noName + Le16(30) + Le16(10) + Le16(20)), true, {1, 3}},
        {"an empty name, more records than its space holds", with(second + 4, noName + std::string(8, '\0') + Le16(2)),
         true, {1, 3}},
        {"a length beyond 25", withName(0, std::string("\x40" "Eins", 5)), true, {2, 3}},
        {"control bytes in a name", withName(second, std::string("\x04Z\x01\x02i", 6)), true, {1, 3}},
        {"bytes after the last symbol", good + std::string(10, '\x7F'), true, {1, 2, 3}},
    };
    // clang-format on
    for (const Case& c : cases) {
        WriteFile(tmp.File("LIB.SYM"), c.bytes);
        ResetSymbolFile();
        reports.clear();
        Open();
        // The count stays 3 even where fewer are listed: an unsound entry keeps its slot, so the
        // symbols after it keep their numbers.
        EXPECT_EQ(SymbolFile.count, 3) << c.what;
        EXPECT_EQ(ListedSymbols(), c.listed) << c.what;
        ASSERT_EQ(reports.size(), c.warned ? 1u : 0u) << c.what;
        if (c.warned) {
            // Octal 204 is the a-umlaut of the DOS code page. An octal escape ends after three
            // digits, while a hexadecimal one would take in the d that follows.
            EXPECT_NE(reports[0].find("Symboldatei besch\204digt"), std::string::npos) << reports[0];
        }
        for (int k : c.listed) {
            SymbolBox box;
            ElementRef first = kNull;
            EXPECT_EQ(LoadSymbol(k, box, first), platform::kDosOk) << c.what << ": what is listed is usable, " << k;
            EXPECT_NE(first, kNull) << c.what << ", " << k;
        }
        // The list has not been cleared since opening, so the number must be the same as before
        // the loads.
        EXPECT_EQ(reports.size(), c.warned ? 1u : 0u) << c.what << ": nothing more said while placing";
        NewDrawing();
    }
}

TEST_F(SymbolFileTest, AFileThatCannotBeOpenedKeepsTheSymbolFileInUse) {
    Open();
    ElementRef e = fixture::AddRectangle(kKindRectangle, {10, 10, 20, 20});
    Select({e});
    ASSERT_EQ(Store("Bleibt"), platform::kDosOk);
    EXPECT_FALSE(OpenSymbolFileAt("C:\\FEHLT\\NEU.SYM"));  // its directory does not exist
    // The failed opening must leave the name and the directory of the file in use, so that its
    // symbols can still be placed.
    EXPECT_EQ(SymbolFile.name, "LIB.SYM");
    EXPECT_EQ(SymbolFile.count, 1);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace files
