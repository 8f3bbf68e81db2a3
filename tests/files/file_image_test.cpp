// Drawing files larger than the read window, the window reader itself, and records through an open handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/file_image.h"
#include "files/pattern_table.h"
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

// Saves and loads drawings several read windows long and checks that record boundaries falling
// anywhere in a window do no harm. Whole files are compared byte for byte, cut short around the
// window edges, and read through a tiny window by the reader alone. Further tests write and read
// single records through a caller's handle, where the file position and the error code matter to
// the caller. Files are written through drive C: and examined through the host directory mapped to
// it.
constexpr std::size_t kWindow = 64 * 1024;  // the loader's read window

// The offsets at which the file may end: after the pattern table and after
// each marker or whole element record (a group with all its members).
std::vector<std::size_t> RecordEnds(const std::string& file) {
    std::vector<std::size_t> ends{kFirstRecordOffset};
    unsigned membersDue = 0;
    // A record starts with a kind byte and a 16-bit body length, so at least 3 bytes must remain;
    // a layer marker has no body and takes just those 3.
    for (std::size_t pos = kFirstRecordOffset; pos + 3 <= file.size();) {
        const auto* head = reinterpret_cast<const uint8_t*>(file.data() + pos);
        const unsigned n = head[0] == kLayerMarker ? 0 : platform::GetU16(head + 1);
        if (membersDue > 0)
            --membersDue;
        else if (head[0] == kKindGroup)
            membersDue = platform::GetU16(head + 3 + 8);  // childCount
        pos += 3 + n;
        // A cut inside a group is no valid end. For a group of two, membersDue goes 2, 1, 0 over
        // three records, and only the position after the last one is added. A group nested in
        // another would not have its own members counted, so the test drawing keeps groups flat.
        if (membersDue == 0) ends.push_back(pos);
    }
    return ends;
}

class FileImageTest : public ::testing::Test {
protected:
    TempDir tmp;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, 4 * 1024 * 1024));
        document::PatternTable = fixture::ReferencePatterns();
        document::DrawingFile = {"BIG.DRW", "C:\\", "*.DRW"};
    }
    // C: is mapped to the temporary directory, so Host("BIG.DRW") and C:\BIG.DRW are the same
    // file.
    std::string Host(const std::string& name) const { return tmp.File(name); }

    // Several windows' worth of records of every size: small shapes, texts,
    // polygons, groups, and images whose bodies are nearly a window long.
    void BuildLargeDrawing() {
        std::vector<uint8_t> data(60000);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
        for (uint16_t i = 0; i < 700; ++i) {
            Drawing.CurrentLayer = static_cast<uint8_t>(1 + i % kLayerCount);
            const uint16_t x = static_cast<uint16_t>(100 + i * 17 % 9000);
            ElementRef a = fixture::AddRectangle(kKindRectangle, {x, x, static_cast<uint16_t>(x + 50), 9500});
            ElementRef b = fixture::AddLine({x, 10}, {static_cast<uint16_t>(x + i % 300), 20});
            // Group expects its members to be the last elements of the layer, so it has to run
            // before the text and the polygon are appended.
            if (i % 5 == 0) fixture::Group({a, b});
            // Lengths run from 0 to 199, so empty texts occur too (i = 0, 200, 400, 600) and all
            // stay within the 255 a counted string can hold.
            fixture::AddText({x, 30, static_cast<uint16_t>(x + 90), 60}, std::string(i % 200, 'A'), 1, 10);
            std::vector<fixture::Point> points;
            for (uint16_t p = 0; p < 2 + i % 120; ++p) points.push_back({static_cast<uint16_t>(x + p), p});
            fixture::AddPolygon(points);
            // This holds for i = 7, 157, 307, 457 and 607. Five bodies of 60000 bytes make 300000,
            // which alone exceeds four windows (262144).
            if (i % 150 == 7) fixture::AddImage({x, 0, static_cast<uint16_t>(x + 10), 10}, {15, 7, 2, 1}, data);
        }
        LayerRecord(4).visible = false;
    }
};

// ---- whole drawings across the window -----------------------------------------------------

TEST_F(FileImageTest, ALargeDrawingLoadsAndSavesAgainAsTheSameBytes) {
    BuildLargeDrawing();
    ASSERT_EQ(SaveDrawing(), platform::kDosOk);
    const std::string file = ReadFile(Host("BIG.DRW"));
    ASSERT_GT(file.size(), 4 * kWindow);

    NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\BIG.DRW"), platform::kDosOk);
    std::string why;
    EXPECT_TRUE(CheckDrawing(&why)) << why;
    document::DrawingFile.name = "AGAIN.DRW";
    ASSERT_EQ(SaveDrawing(), platform::kDosOk);
    std::string again = ReadFile(Host("AGAIN.DRW"));
    // loading makes every layer visible: only the hidden layer's marker differs
    std::size_t differences = 0;
    // Equal sizes are required before the loop, which indexes both strings with the same i.
    ASSERT_EQ(again.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) differences += file[i] != again[i];
    EXPECT_EQ(differences, 1u);

    // The second file already has every layer visible, so another round trip must reproduce it
    // without a single difference.
    NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\AGAIN.DRW"), platform::kDosOk);
    document::DrawingFile.name = "THIRD.DRW";
    ASSERT_EQ(SaveDrawing(), platform::kDosOk);
    EXPECT_EQ(ReadFile(Host("THIRD.DRW")), again);
}

TEST_F(FileImageTest, CutsAroundEachWindowEdgeLoadOnlyAtARecordEnd) {
    BuildLargeDrawing();
    ASSERT_EQ(SaveDrawing(), platform::kDosOk);
    const std::string file = ReadFile(Host("BIG.DRW"));
    const std::vector<std::size_t> ends = RecordEnds(file);
    // Confirms that the helper's walk over the records ends exactly at the end of the file;
    // otherwise its list of valid cuts would mean nothing.
    ASSERT_EQ(ends.back(), file.size());
    for (std::size_t edge = kWindow; edge < file.size(); edge += kWindow) {
        for (std::size_t length = edge - 30; length <= edge + 30; ++length) {
            SCOPED_TRACE("cut at " + std::to_string(length));
            NewDrawing();
            // Measured after NewDrawing, so it is the free memory of an empty drawing. A load that
            // fails halfway must give back whatever it had allocated.
            const std::size_t freeBefore = platform::MemAvail();
            WriteFile(Host("CUT.DRW"), file.substr(0, length));
            const bool atEnd = std::find(ends.begin(), ends.end(), length) != ends.end();
            const int result = LoadDrawing("C:\\CUT.DRW");
            EXPECT_EQ(result, atEnd ? platform::kDosOk : kFileDamaged);
            if (!atEnd) {
                EXPECT_EQ(platform::MemAvail(), freeBefore);
            }
        }
    }
}

// ---- the reader ---------------------------------------------------------------------------

TEST_F(FileImageTest, AReaderTakesBytesAcrossItsWindowAndKnowsTheEnd) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += static_cast<char>('a' + i % 26);
    WriteFile(Host("R.BIN"), bytes);
    int handle = -1;
    ASSERT_EQ(platform::DosOpen("C:\\R.BIN", platform::kOpenRead, handle), platform::kDosOk);
    // Eight bytes against a file of 40 make the reads below cross the window's edge after a few
    // steps.
    uint8_t window[8];
    ByteReader reader;
    ASSERT_EQ(HandleReader(handle, reader, window, sizeof window), platform::kDosOk);
    EXPECT_EQ(reader.left, 40u);

    uint8_t first = 0;
    ASSERT_EQ(ReadInto(reader, &first, 1), platform::kDosOk);  // fills the window
    EXPECT_EQ(first, 'a');
    uint8_t scratch[16];
    const uint8_t* at = nullptr;
    ASSERT_EQ(Take(reader, 3, scratch, at), platform::kDosOk);
    EXPECT_EQ(at, window + 1);  // in the window, not copied
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at), 3), "bcd");
    // The window still holds 4 unread bytes (efgh), so 14 are put together from 4 + 8 + 2 in
    // scratch. In all 18 are taken, leaving 22.
    ASSERT_EQ(Take(reader, 14, scratch, at), platform::kDosOk);  // the window's rest and two refills
    EXPECT_EQ(at, scratch);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at), 14), bytes.substr(4, 14));
    EXPECT_EQ(reader.left, 22u);
    uint8_t rest[22];
    ASSERT_EQ(ReadInto(reader, rest, sizeof rest), platform::kDosOk);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rest), sizeof rest), bytes.substr(18));
    EXPECT_EQ(reader.left, 0u);
    // Asking for more than is left counts as a damaged file, not as a short read.
    EXPECT_EQ(ReadInto(reader, rest, 1), kFileDamaged);
    platform::DosClose(handle);
}

TEST_F(FileImageTest, RecordsReadThroughAHandleLeaveItRightAfterThem) {
    Drawing.CurrentLayer = 2;
    ElementRef a = fixture::AddRectangle(kKindRectangle, {1, 2, 3, 4});
    ElementRef b = fixture::AddText({5, 6, 7, 8}, "Symbol", 1, 10);
    fixture::Group({a, b});
    int handle = -1;
    ASSERT_EQ(platform::DosCreate("C:\\S.SYM", handle), platform::kDosOk);
    // The limits start inside out, with large minimums and zero maximums, so the first box written
    // replaces them all.
    Extents extents{60000, 60000, 0, 0};
    ASSERT_EQ(WriteElementRecord(handle, FirstElement(2), extents), platform::kDosOk);
    const uint8_t trailer[2] = {'E', 'N'};
    uint32_t done = 0;
    ASSERT_EQ(platform::DosWrite(handle, trailer, sizeof trailer, done), platform::kDosOk);
    platform::DosClose(handle);

    // The record is read into whichever layer is current, so a different one from the layer it was
    // written from shows where it went.
    Drawing.CurrentLayer = 9;
    ASSERT_EQ(platform::DosOpen("C:\\S.SYM", platform::kOpenRead, handle), platform::kDosOk);
    ASSERT_EQ(ReadElementRecord(handle), platform::kDosOk);
    uint8_t after[2] = {0, 0};
    ASSERT_EQ(platform::DosRead(handle, after, sizeof after, done), platform::kDosOk);
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(after[0], 'E');  // the caller goes on where the group and its members end
    platform::DosClose(handle);
    ASSERT_NE(FirstElement(9), kNull);
    EXPECT_EQ(ChildCount(FirstElement(9)), 2);
}

TEST_F(FileImageTest, AHandleNotOpenForReadingGivesItsOwnErrorEvenAtTheEnd) {
    // An empty file is at its end at once, which could pass for a damaged record; the refused read
    // has to be reported instead.
    WriteFile(Host("W.SYM"), "");
    int handle = -1;
    ASSERT_EQ(platform::DosOpen("C:\\W.SYM", platform::kOpenWrite, handle), platform::kDosOk);
    EXPECT_EQ(ReadElementRecord(handle), platform::kDosAccessDenied);
    platform::DosClose(handle);
}

TEST_F(FileImageTest, AFailingRecordWriteLeavesTheExtentsAndWritesNothing) {
    Drawing.CurrentLayer = 1;
    ElementRef a = fixture::AddRectangle(kKindRectangle, {100, 200, 300, 400});
    ElementRef b = fixture::AddLine({50, 60}, {70, 80});
    ElementRef g = fixture::Group({a, b});
    int handle = -1;
    ASSERT_EQ(platform::DosCreate("C:\\F.SYM", handle), platform::kDosOk);
    Extents extents{60000, 60000, 0, 0};
    // The failure strikes the first attempt only; the second goes through the same handle without
    // any resetting.
    platform::DosFailWriteAfter(1);
    EXPECT_EQ(WriteElementRecord(handle, g, extents), platform::kDosDiskFull);
    EXPECT_EQ(extents.left, 60000);
    EXPECT_EQ(extents.right, 0);
    ASSERT_EQ(WriteElementRecord(handle, g, extents), platform::kDosOk);
    platform::DosClose(handle);
    // The union of both members' boxes: the line gives left 50 and top 60, the rectangle right 300
    // and bottom 400. The file then holds three 3-byte heads and bodies of 19, 18 and 23 bytes, 69
    // in all.
    EXPECT_EQ(extents.left, 50);
    EXPECT_EQ(extents.top, 60);
    EXPECT_EQ(extents.right, 300);
    EXPECT_EQ(extents.bottom, 400);
    // the group and its two members, nothing of the failed attempt
    EXPECT_EQ(ReadFile(Host("F.SYM")).size(), 3u + 19 + 3 + 18 + 3 + 23);
}

}  // namespace
}  // namespace files
