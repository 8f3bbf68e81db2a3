// DOS file services over host directories: path safety, handles and errors, searches, the home.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host_output.h"
#include "platform/png_writer.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Gives the raw host spellings of the direct entries, directories included, as a sorted set.
// Comparing the whole set catches a leftover temporary file or a second spelling of a name, which
// a plain existence check would miss.
std::set<std::string> HostNames(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Reads in pieces of 64 bytes until a read succeeds with zero bytes. An error ends the loop in the
// same way, so a failing read shows up as shortened content in the caller's comparison. The handle
// stays open and is left at the end of the file; the caller closes it.
std::string ReadAll(int handle) {
    std::string out;
    char buf[64];
    uint32_t done = 0;
    while (platform::DosRead(handle, buf, sizeof buf, done) == platform::kDosOk && done > 0) out.append(buf, done);
    return out;
}

// Drive C: over tmp/c, D: over tmp/d; tmp/outside lies beside them.
struct DosTest : ::testing::Test {
    // Must stay declared before the paths below: members are initialised in the order of
    // declaration, and the three paths are built from this object.
    TempDir tmp;
    std::string c = tmp.File("c"), d = tmp.File("d"), outside = tmp.File("outside");

    // The directories are made first because MapDrive refuses a host directory that does not
    // exist. D: is left empty on purpose for the searches, which use it as the drive without
    // entries, and DEEPER gives them and the rename test a nested directory.
    void SetUp() override {
        fs::create_directories(c + "/SUB/DEEPER");
        fs::create_directories(d);
        fs::create_directories(outside);
        // The tests try to reach this file through links on drive C:, and its unchanged text
        // proves that nothing was written through them.
        WriteFile(outside + "/secret.txt", "secret");
        ASSERT_TRUE(platform::MapDrive('C', c));
        ASSERT_TRUE(platform::MapDrive('D', d));
    }
};

// ---- lexical paths ------------------------------------------------------------------------

TEST(DosPath, CanonicalForms) {
    // The field canonical counts only where ok is true. The check works on the text alone: J: is
    // accepted although this test maps no drive, and none of the named directories has to exist.
    struct Case {
        std::string path;
        bool ok;
        std::string canonical;
    };
    // Three characters for "C:\" and eight times nine for the directories make 75, within the
    // limit of 80. The last case adds the twelve characters of "IIIIIIII.III", which makes 87, and
    // is refused.
    const std::string deep = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\";
    // Climbing above the root is refused, not clamped: in "C:\A\..\.." the first ".." takes A away
    // and the second finds nothing left to remove. The case with the NUL needs its explicit length
    // of 6, since a plain literal would end at the NUL and test the valid path "C:\A". The control
    // character is written in octal because an octal escape ends after three digits, while a
    // hexadecimal one would take the following B into itself.
    const Case cases[] = {
        {"c:\\dir\\name.ext", true, "C:\\DIR\\NAME.EXT"},
        {"NAME.EXT", true, "C:\\NAME.EXT"},   // current drive, current directory the root
        {"d:a\\.\\b\\", true, "D:\\A\\B\\"},  // relative on another drive; trailing backslash stays
        {"\\A\\..\\B", true, "C:\\B"},
        {"C:", true, "C:\\"},
        {"J:\\X", true, "J:\\X"},
        {"K:\\X", false, ""},                                // beyond the last drive
        {"VERYLONGNAME.DRAWING", true, "C:\\VERYLONG.DRA"},  // cut as DOS cuts
        {"C:\\LONGDIRECTORY\\X", true, "C:\\LONGDIRE\\X"},
        {"NAME .EXT ", true, "C:\\NAME.EXT"},  // blanks at the ends of the parts drop
        {std::string("\x84rger.drw"), true, std::string("C:\\\x8ERGER.DRW")},
        {"*.DRW", true, "C:\\*.DRW"},  // wildcards in the last component
        {"..\\..\\..\\etc\\passwd", false, ""},
        {"C:\\A\\..\\..", false, ""},
        {"/etc/passwd", false, ""},
        {"C:\\A/B", false, ""},
        {std::string("C:\\A\0B", 6), false, ""},
        {"C:\\\\A", false, ""},
        {"*\\X", false, ""},
        {"A.B.C", false, ""},
        {".DRW", false, ""},
        {"MY FILE", false, ""},
        {"A<B", false, ""},
        {"A|B", false, ""},
        {"A+B", false, ""},
        {"A,B", false, ""},
        {"A;B", false, ""},
        {"A=B", false, ""},
        {"A[B]", false, ""},
        {"A\"B", false, ""},
        {"A\001B", false, ""},
        {deep, true, deep},
        {deep + "IIIIIIII.III", false, ""},  // longer than 80 characters
    };
    for (const Case& t : cases) {
        // Declared inside the loop so that each case starts with an empty result and cannot pass
        // on the text of the case before.
        std::string canonical;
        EXPECT_EQ(platform::CanonicalDosPath(t.path, canonical), t.ok) << t.path;
        if (t.ok) {
            EXPECT_EQ(canonical, t.canonical) << t.path;
        }
    }
}

// Capitals are formed on code page bytes, not on UTF-8, so the accented samples are converted with
// the lambda before the call and the expected text is converted the same way.
TEST(DosPath, UpperCaseOfTheCodePage) {
    EXPECT_EQ(platform::DosUpperCase("abz09_-"), "ABZ09_-");
    auto cp = [](const char* utf8) { return platform::Utf8ToCp437(utf8); };
    EXPECT_EQ(platform::DosUpperCase(cp("äöüéçñåæ")), cp("ÄÖÜÉÇÑÅÆ"));
    // The code page has no capital for these three accented letters, so they fall back to plain A,
    // E and Y. The sharp s has no capital either and stays as it is.
    EXPECT_EQ(platform::DosUpperCase(cp("âèÿß")), cp("AEYß"));
}

// Host names and typed text arrive as UTF-8: an overlong form is no
// character (it must not smuggle in a NUL or a slash), and a lead byte
// without its continuation bytes takes nothing after it with it.
TEST(DosPath, Utf8OverlongFormsAndBrokenSequencesAreNoCharacters) {
    // One literal below is split in two because a hexadecimal escape takes every hex digit that
    // follows, and the letter A is one. Its bytes are C3, 41, C3, A4: the first C3 is dropped
    // alone, the A survives, and the last pair becomes the single byte 84.
    struct Case {
        std::string utf8, cp437;
    };
    // clang-format off
    const Case cases[] = {
        {"a\xC0\x80z", "az"},          // NUL in two bytes
        {"a\xC0\xAFz", "az"},          // a slash in two bytes
        {"a\xE0\x80\xAFz", "az"},      // a slash in three
        {"\xC3" "A\xC3\xA4", "A\x84"},  // a lead byte before a plain letter, then "ä"
        {"\xC3", ""},                  // cut short at the end
        {"\x84x", "x"},                 // a stray continuation byte
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

// ---- opening: look-up and safety -----------------------------------------------------------

TEST_F(DosTest, OpenFindsTheRightFileOrRefuses) {
    // The host names are in mixed and lower case while the paths asked for are in both cases, so a
    // match here has to ignore case on the host side as well.
    WriteFile(c + "/Bild.drw", "bild");
    WriteFile(c + "/SUB/inner.txt", "inner");
    // This is what "VERYLONGNAME.DRAWING" becomes after the cut to eight and three characters, so
    // the long path in the cases must open this file.
    WriteFile(c + "/verylong.dra", "cut");
    // The host name is UTF-8, while the case asks with the code page byte 84 for the small umlaut:
    // the look-up has to convert and fold case together.
    WriteFile(c + "/" + "ÄRGER.DRW", "umlaut");
    fs::create_symlink("/etc/passwd", c + "/PASSWD");
    fs::create_directory_symlink("/etc", c + "/ETC");
    fs::create_directory_symlink(outside, c + "/OUTSIDE");
    // The target does not exist, yet the expected answer is access denied and not file not found:
    // where the link leads decides, before the question whether anything is there.
    fs::create_symlink(outside + "/nothing", c + "/DANGLING");
    fs::create_directory_symlink(c + "/SUB", c + "/INLINK");
    // Taken from SUB, "../.." is the directory that holds c, d and outside. Following the link
    // would therefore turn C:\SUB\UP\OUTSIDE\SECRET.TXT into a real file beside the drive.
    fs::create_directory_symlink("../..", c + "/SUB/UP");
    // A plain blocking open of a FIFO for reading waits for a writer. If DosOpen did not refuse it
    // without blocking, this test would hang instead of failing.
    mkfifo((c + "/FIFO").c_str(), 0600);
    struct Case {
        std::string path;
        int error;
        std::string content;
    };
    // The error tells how far the path got. A missing last component is file not found; a missing
    // directory, a file used as a directory or a malformed path is path not found. A valid letter
    // without a directory behind it is drive not ready, and a letter past J: is an invalid drive.
    const Case cases[] = {
        {"C:\\BILD.DRW", platform::kDosOk, "bild"},
        {"c:\\bild.drw", platform::kDosOk, "bild"},  // any case on both sides
        {"BILD.DRW", platform::kDosOk, "bild"},
        {"C:\\SUB\\INNER.TXT", platform::kDosOk, "inner"},
        {"C:\\SUB\\..\\BILD.DRW", platform::kDosOk, "bild"},
        {"C:\\VERYLONGNAME.DRAWING", platform::kDosOk, "cut"},
        {"\x84rger.drw", platform::kDosOk, "umlaut"},
        {"C:\\INLINK\\INNER.TXT", platform::kDosOk, "inner"},  // a link inside the drive is fine
        {"C:\\NOPE.DRW", platform::kDosFileNotFound, ""},
        {"C:\\NODIR\\X.DRW", platform::kDosPathNotFound, ""},
        {"C:\\BILD.DRW\\X", platform::kDosPathNotFound, ""},
        {"..\\..\\..\\etc\\passwd", platform::kDosPathNotFound, ""},
        {"/etc/passwd", platform::kDosPathNotFound, ""},
        {"C:\\SUB/INNER.TXT", platform::kDosPathNotFound, ""},
        {"C:\\PASSWD", platform::kDosAccessDenied, ""},  // links leading out of the drive
        {"C:\\ETC\\PASSWD", platform::kDosAccessDenied, ""},
        {"C:\\OUTSIDE\\SECRET.TXT", platform::kDosAccessDenied, ""},
        {"C:\\SUB\\UP\\OUTSIDE\\SECRET.TXT", platform::kDosAccessDenied, ""},
        {"C:\\DANGLING", platform::kDosAccessDenied, ""},
        {"C:\\SUB", platform::kDosAccessDenied, ""},   // a directory
        {"C:\\FIFO", platform::kDosAccessDenied, ""},  // no special files (and no blocking)
        {"C:\\", platform::kDosPathNotFound, ""},
        {"E:\\X", platform::kDosDriveNotReady, ""},  // unmapped
        {"A:\\X", platform::kDosDriveNotReady, ""},
        {"K:\\X", platform::kDosInvalidDrive, ""},
    };
    for (const Case& t : cases) {
        int handle = -1;
        ASSERT_EQ(platform::DosOpen(t.path, platform::kOpenRead, handle), t.error) << t.path;
        // A refused open gives no handle to read or close, so the remaining checks apply to the
        // successful cases only.
        if (t.error != platform::kDosOk) continue;
        EXPECT_EQ(ReadAll(handle), t.content) << t.path;
        EXPECT_EQ(platform::DosClose(handle), platform::kDosOk);
    }
}

// A new file takes the canonical form of the name: folded to capitals in the code page, cut to
// eight and three characters, and then converted to UTF-8 for the host. The three files cover one
// of these steps each, the second also inside an existing directory.
TEST_F(DosTest, CreatedFilesGetTheUpperCaseName) {
    int h = -1;
    ASSERT_EQ(platform::DosCreate("\x84rger.drw", h), platform::kDosOk);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    ASSERT_EQ(platform::DosCreate("c:\\sub\\neu.drw", h), platform::kDosOk);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    ASSERT_EQ(platform::DosCreate("C:\\VERYLONGNAME.DRAWING", h), platform::kDosOk);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    EXPECT_TRUE(fs::exists(c + "/ÄRGER.DRW"));
    EXPECT_TRUE(fs::exists(c + "/SUB/NEU.DRW"));
    EXPECT_TRUE(fs::exists(c + "/VERYLONG.DRA"));
}

// On a host that tells cases apart, creating by the DOS spelling alone would leave two files for
// one DOS name. The existing file must be reused with its host spelling, and emptied: only three
// of the twelve old bytes are overwritten, so any left over would show in the final read.
TEST_F(DosTest, CreateTakesTheExistingFileInAnotherCase) {
    WriteFile(c + "/bild.drw", "old contents");
    int h = -1;
    ASSERT_EQ(platform::DosCreate("C:\\BILD.DRW", h), platform::kDosOk);
    uint32_t done = 0;
    ASSERT_EQ(platform::DosWrite(h, "new", 3, done), platform::kDosOk);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    // SUB is in the set because SetUp makes it on drive C:.
    EXPECT_EQ(HostNames(c), (std::set<std::string>{"SUB", "bild.drw"}));
    EXPECT_EQ(ReadFile(c + "/bild.drw"), "new");
}

TEST_F(DosTest, CreateNeverWritesThroughALinkOutOfTheDrive) {
    fs::create_symlink(outside + "/secret.txt", c + "/SECRET.TXT");
    fs::create_symlink(outside + "/new.txt", c + "/NEW.TXT");  // dangling: would create outside
    int h = -1;
    EXPECT_EQ(platform::DosCreate("C:\\SECRET.TXT", h), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosCreate("C:\\NEW.TXT", h), platform::kDosAccessDenied);
    // Deleting is refused too, although on the host it would take away only the link and not the
    // file it names.
    EXPECT_EQ(platform::DosDelete("C:\\SECRET.TXT"), platform::kDosAccessDenied);
    EXPECT_EQ(ReadFile(outside + "/secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(outside + "/new.txt"));
}

// ---- handles and their errors ----------------------------------------------------------------

TEST_F(DosTest, ReadWriteSeekAndSize) {
    int h = -1;
    ASSERT_EQ(platform::DosCreate("C:\\DATA.BIN", h), platform::kDosOk);
    uint32_t done = 0, pos = 0, size = 0;
    ASSERT_EQ(platform::DosWrite(h, "0123456789", 10, done), platform::kDosOk);
    EXPECT_EQ(done, 10u);
    ASSERT_EQ(platform::DosFileSize(h, size), platform::kDosOk);
    EXPECT_EQ(size, 10u);
    // Origin 2 counts from the end: 10 - 3 = 7. The read that follows asks for 8 bytes and gets
    // the 3 that remain.
    ASSERT_EQ(platform::DosSeek(h, -3, 2, pos), platform::kDosOk);
    EXPECT_EQ(pos, 7u);
    char buf[8] = {};
    ASSERT_EQ(platform::DosRead(h, buf, 8, done), platform::kDosOk);
    EXPECT_EQ(done, 3u);  // a short read at the end is no error
    EXPECT_EQ(std::string(buf, 3), "789");
    // Origin 0 counts from the start. Writing two bytes at 2 leaves the position at 4, so the next
    // seek, by 1 from the current position (origin 1), lands on 5.
    ASSERT_EQ(platform::DosSeek(h, 2, 0, pos), platform::kDosOk);
    ASSERT_EQ(platform::DosWrite(h, "AB", 2, done), platform::kDosOk);
    ASSERT_EQ(platform::DosSeek(h, 1, 1, pos), platform::kDosOk);
    EXPECT_EQ(pos, 5u);
    // From 5 this would lead to -1, before the start of the file, which is an error and not a seek
    // to 0. The next line uses an origin outside 0 to 2.
    EXPECT_EQ(platform::DosSeek(h, -6, 1, pos), platform::kDosInvalidFunction);
    EXPECT_EQ(platform::DosSeek(h, 0, 3, pos), platform::kDosInvalidFunction);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    // Bytes 2 and 3 were overwritten in place. The length is still 10, so writing in the middle
    // neither inserts nor cuts off.
    EXPECT_EQ(ReadFile(c + "/DATA.BIN"), "01AB456789");
}

TEST_F(DosTest, HandleErrors) {
    WriteFile(c + "/A.TXT", "a");
    int h = -1;
    uint32_t done = 0, pos = 0;
    char buf[4];
    EXPECT_EQ(platform::DosRead(99, buf, 1, done), platform::kDosInvalidHandle);
    EXPECT_EQ(platform::DosWrite(-1, buf, 1, done), platform::kDosInvalidHandle);
    // Zero is a valid descriptor number on the host. Here it must be refused like any handle that
    // DosOpen did not give out, so host descriptors cannot be reached through this interface.
    EXPECT_EQ(platform::DosSeek(0, 0, 0, pos), platform::kDosInvalidHandle);
    // 3 is none of the read, write and read-write modes. The file exists, so the error can only
    // come from the mode.
    EXPECT_EQ(platform::DosOpen("C:\\A.TXT", 3, h), platform::kDosInvalidAccess);

    ASSERT_EQ(platform::DosOpen("C:\\A.TXT", platform::kOpenRead, h), platform::kDosOk);
    EXPECT_EQ(platform::DosWrite(h, "x", 1, done), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosClose(h), platform::kDosOk);
    // The first close gave the handle up, so a second one reports an invalid handle instead of
    // success.
    EXPECT_EQ(platform::DosClose(h), platform::kDosInvalidHandle);
    ASSERT_EQ(platform::DosOpen("C:\\A.TXT", platform::kOpenWrite, h), platform::kDosOk);
    EXPECT_EQ(platform::DosRead(h, buf, 1, done), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosClose(h), platform::kDosOk);
}

TEST_F(DosTest, AtMostFifteenFilesAreOpen) {
    WriteFile(c + "/A.TXT", "a");
    std::vector<int> handles;
    for (int i = 0; i < 15; ++i) {
        int h = -1;
        ASSERT_EQ(platform::DosOpen("C:\\A.TXT", platform::kOpenRead, h), platform::kDosOk) << i;
        handles.push_back(h);
    }
    // Opening the same file repeatedly gives a separate handle each time, and each of them counts
    // towards the limit.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), 15u);
    int h = -1;
    EXPECT_EQ(platform::DosOpen("C:\\A.TXT", platform::kOpenRead, h), platform::kDosTooManyOpenFiles);
    EXPECT_EQ(platform::DosCreate("C:\\B.TXT", h), platform::kDosTooManyOpenFiles);
    // The limit has to be checked before the host file is made; otherwise the failed create would
    // leave an empty B.TXT behind.
    EXPECT_FALSE(fs::exists(c + "/B.TXT"));
    // One closed handle must make room for exactly one more open, which shows that the limit
    // counts open files and not opens made so far.
    ASSERT_EQ(platform::DosClose(handles.back()), platform::kDosOk);
    handles.pop_back();
    EXPECT_EQ(platform::DosOpen("C:\\A.TXT", platform::kOpenRead, h), platform::kDosOk);
    handles.push_back(h);
    // The fixture closes no handles by itself, so the test gives back all fifteen, the reopened
    // one included.
    for (int each : handles) EXPECT_EQ(platform::DosClose(each), platform::kDosOk);
}

TEST_F(DosTest, ReadOnlyFilesAreNotWrittenNorDeleted) {
    WriteFile(c + "/RO.TXT", "keep");
    // On the host, deleting depends on the directory's permissions and not on the file's, and root
    // may write regardless of the mode. The refusals below therefore have to come from the DOS
    // layer looking at the write bits.
    fs::permissions(c + "/RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    int h = -1;
    EXPECT_EQ(platform::DosOpen("C:\\RO.TXT", platform::kOpenWrite, h), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosOpen("C:\\RO.TXT", platform::kOpenReadWrite, h), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosCreate("C:\\RO.TXT", h), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosDelete("C:\\RO.TXT"), platform::kDosAccessDenied);
    // Creating over an existing file normally empties it, so the old text also proves that the
    // refusal came before any truncation.
    EXPECT_EQ(ReadFile(c + "/RO.TXT"), "keep");
    ASSERT_EQ(platform::DosOpen("C:\\RO.TXT", platform::kOpenRead, h), platform::kDosOk);
    EXPECT_EQ(platform::DosClose(h), platform::kDosOk);
}

TEST_F(DosTest, InjectedDiskFullFailsTheNthWriteOnce) {
    int h = -1;
    uint32_t done = 0;
    ASSERT_EQ(platform::DosCreate("C:\\OUT.BIN", h), platform::kDosOk);
    // The count starts here: the first write passes, the second fails, the third passes again.
    // Unlike a write fault set with DosFailAfter, this one stores nothing of the failing write, so
    // the file ends as "abef" and the count reported is 0.
    platform::DosFailWriteAfter(2);
    EXPECT_EQ(platform::DosWrite(h, "ab", 2, done), platform::kDosOk);
    EXPECT_EQ(platform::DosWrite(h, "cd", 2, done), platform::kDosDiskFull);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(platform::DosWrite(h, "ef", 2, done), platform::kDosOk);
    ASSERT_EQ(platform::DosClose(h), platform::kDosOk);
    EXPECT_EQ(ReadFile(c + "/OUT.BIN"), "abef");
}

// Each kind of operation fails at its n-th call, once, with the error asked
// for and without doing anything, but a write stores half of its bytes and
// a close still frees its handle.
TEST_F(DosTest, InjectedFaultsHitTheNthOperationOfTheirKindOnce) {
    using platform::DosFault;
    // Every round makes two calls of the kind under test, the first expected to succeed and the
    // second to fail with this error. The errors differ between the kinds, so a fixed error code
    // would not pass.
    struct Case {
        DosFault operation;
        int error;
    };
    const Case cases[] = {{DosFault::Create, platform::kDosAccessDenied},
                          {DosFault::Write, platform::kDosWriteFault},
                          {DosFault::Close, platform::kDosDiskFull},
                          {DosFault::Rename, platform::kDosAccessDenied},
                          {DosFault::Delete, platform::kDosWriteFault}};
    for (const Case& k : cases) {
        // Clears what earlier rounds left, since a file that is still there would change the
        // outcome of a create or a rename. Removing a name that does not exist is no error.
        fs::remove_all(c + "/SUB");
        for (const char* name : {"A.TXT", "B.TXT", "R.TXT", "S.TXT"}) fs::remove(c + "/" + name);
        // Armed before the switch, so each branch may make only two calls of its own kind.
        // Preparing calls of another kind do not count: the Write branch creates its file first,
        // and its second write is still the one that fails.
        platform::DosFailAfter(k.operation, 2, k.error);
        int results[2] = {};
        int h = -1;
        uint32_t done = 0;
        switch (k.operation) {
        case DosFault::Create:
            results[0] = platform::DosCreate("C:\\A.TXT", h);
            platform::DosClose(h);
            results[1] = platform::DosCreate("C:\\B.TXT", h);
            EXPECT_FALSE(fs::exists(c + "/B.TXT"));
            break;
        case DosFault::Write:
            ASSERT_EQ(platform::DosCreate("C:\\A.TXT", h), platform::kDosOk);
            results[0] = platform::DosWrite(h, "ab", 2, done);
            results[1] = platform::DosWrite(h, "cdef", 4, done);
            // The failing write asked for 4 bytes and reports 2. A caller therefore has to look at
            // the error, since a count above zero does not mean success.
            EXPECT_EQ(done, 2u);
            platform::DosClose(h);
            EXPECT_EQ(ReadFile(c + "/A.TXT"), "abcd");  // half of the failing write, as a full disk leaves it
            break;
        case DosFault::Close:
            ASSERT_EQ(platform::DosCreate("C:\\A.TXT", h), platform::kDosOk);
            results[0] = platform::DosClose(h);
            ASSERT_EQ(platform::DosCreate("C:\\B.TXT", h), platform::kDosOk);
            results[1] = platform::DosClose(h);
            EXPECT_EQ(platform::DosClose(h), platform::kDosInvalidHandle);  // freed all the same
            break;
        case DosFault::Rename:
            WriteFile(c + "/A.TXT", "a");
            WriteFile(c + "/B.TXT", "b");
            results[0] = platform::DosRename("C:\\A.TXT", "C:\\R.TXT");
            // Rename and replace share one counter: the rename was the first call, so this replace
            // is the second and fails. R.TXT must still hold the text of A.TXT, which shows that
            // the target is not removed ahead of a failing replace.
            results[1] = platform::DosReplace("C:\\B.TXT", "C:\\R.TXT");
            EXPECT_EQ(ReadFile(c + "/R.TXT"), "a");
            break;
        case DosFault::Delete:
            WriteFile(c + "/A.TXT", "a");
            WriteFile(c + "/B.TXT", "b");
            results[0] = platform::DosDelete("C:\\A.TXT");
            results[1] = platform::DosDelete("C:\\B.TXT");
            EXPECT_TRUE(fs::exists(c + "/B.TXT"));
            break;
        }
        EXPECT_EQ(results[0], platform::kDosOk) << static_cast<int>(k.operation);
        EXPECT_EQ(results[1], k.error) << static_cast<int>(k.operation);
        // The fault must be used up, or it would strike in the next round or in another test.
        EXPECT_FALSE(platform::DosFaultPending());
    }
}

// ---- delete, rename, replace, make directory -------------------------------------------------

TEST_F(DosTest, DeleteErrors) {
    WriteFile(c + "/gone.txt", "x");
    EXPECT_EQ(platform::DosDelete("C:\\GONE.TXT"), platform::kDosOk);
    EXPECT_FALSE(fs::exists(c + "/gone.txt"));
    EXPECT_EQ(platform::DosDelete("C:\\GONE.TXT"), platform::kDosFileNotFound);
    // A directory is refused like a protected file, and a mask is refused as a malformed path.
    // Neither may remove anything, which the last check confirms for SUB.
    EXPECT_EQ(platform::DosDelete("C:\\SUB"), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosDelete("C:\\NODIR\\X"), platform::kDosPathNotFound);
    EXPECT_EQ(platform::DosDelete("C:\\*.*"), platform::kDosPathNotFound);
    EXPECT_TRUE(fs::exists(c + "/SUB"));
}

TEST_F(DosTest, RenameKeepsDosRules) {
    WriteFile(c + "/old.txt", "1");
    WriteFile(c + "/OTHER.TXT", "2");
    // An existing target is refused, although a rename on a POSIX host would silently overwrite
    // it. DosReplace is the call that may overwrite.
    EXPECT_EQ(platform::DosRename("C:\\OLD.TXT", "C:\\OTHER.TXT"), platform::kDosAccessDenied);
    // The drives differ, and that alone decides: both host directories lie in the same temporary
    // directory, so the host itself could do the move.
    EXPECT_EQ(platform::DosRename("C:\\OLD.TXT", "D:\\OLD.TXT"), platform::kDosNotSameDevice);
    EXPECT_EQ(platform::DosRename("C:\\NONE.TXT", "C:\\X.TXT"), platform::kDosFileNotFound);
    // Both names lead to the same host file, old.txt, so the rule against existing targets must
    // not apply here. The host file ends up as OLD.TXT.
    EXPECT_EQ(platform::DosRename("C:\\OLD.TXT", "C:\\OLD.TXT"),
              platform::kDosOk);  // only the spelling changes
    EXPECT_EQ(HostNames(c), (std::set<std::string>{"OLD.TXT", "OTHER.TXT", "SUB"}));
    // Moving to another directory is allowed as long as the drive stays the same, and the line
    // after next shows that directories can be renamed as well.
    EXPECT_EQ(platform::DosRename("C:\\OLD.TXT", "c:\\sub\\new.txt"), platform::kDosOk);
    EXPECT_EQ(ReadFile(c + "/SUB/NEW.TXT"), "1");
    EXPECT_EQ(platform::DosRename("C:\\SUB\\DEEPER", "C:\\SUB\\MOVED"), platform::kDosOk);
    EXPECT_TRUE(fs::is_directory(c + "/SUB/MOVED"));
}

TEST_F(DosTest, ReplaceSwapsInTheNewFile) {
    WriteFile(c + "/bild.drw", "old");
    WriteFile(c + "/BILD.$$$", "new");
    // The new contents arrive under the target's existing host spelling, "bild.drw", and the
    // temporary name is gone. The comparison of the full set of names checks both.
    EXPECT_EQ(platform::DosReplace("C:\\BILD.$$$", "C:\\BILD.DRW"), platform::kDosOk);
    EXPECT_EQ(HostNames(c), (std::set<std::string>{"SUB", "bild.drw"}));
    EXPECT_EQ(ReadFile(c + "/bild.drw"), "new");
    WriteFile(c + "/T.$$$", "t");
    // Without an existing target, replace acts as a plain rename, and the new file gets the
    // upper-case name.
    EXPECT_EQ(platform::DosReplace("C:\\T.$$$", "C:\\FRESH.DRW"), platform::kDosOk);
    EXPECT_EQ(ReadFile(c + "/FRESH.DRW"), "t");
    // A missing source must be noticed before the target is touched, so FRESH.DRW keeps its text.
    EXPECT_EQ(platform::DosReplace("C:\\NONE.$$$", "C:\\FRESH.DRW"), platform::kDosFileNotFound);
    EXPECT_EQ(ReadFile(c + "/FRESH.DRW"), "t");
    WriteFile(c + "/U.$$$", "u");
    EXPECT_EQ(platform::DosReplace("C:\\U.$$$", "C:\\SUB"), platform::kDosAccessDenied);
}

// Every replace keeps the old file's permission bits, and its owner and
// group where the process may: a drawing of mode 0600 stays 0600 after ^S.
TEST_F(DosTest, EveryReplaceKeepsTheOldFilesModeAndOwner) {
    // Pairs each way of writing with a name for the failure messages. The functions capture
    // different things, which is why they are held in std::function and not in plain function
    // pointers.
    struct Writer {
        const char* what;
        std::function<bool()> write;
    };
    const std::string host = c + "/KEPT.DAT";
    const Writer writers[] = {
        {"DosWriteWholeFile", [] { return platform::DosWriteWholeFile("C:\\KEPT.DAT", "new", 3) == platform::kDosOk; }},
        {"DosReplace",
         [this] {
             // Made anew for every mode, because a successful replace uses the temporary file up.
             WriteFile(c + "/KEPT.$$$", "new");
             return platform::DosReplace("C:\\KEPT.$$$", "C:\\KEPT.DAT") == platform::kDosOk;
         }},
        {"WriteHostFileWhole", [&host] { return platform::WriteHostFileWhole(host, "new"); }},
        {"WriteIndexedPng",
         [&host] {
             const uint8_t pixels[4] = {0, 1, 2, 3};
             const uint32_t palette[16] = {};
             std::string error;
             return platform::WriteIndexedPng(host, pixels, 2, 2, palette, error);
         }},
    };
    // Only root may give a file to any user and group it likes, so the owner is set and checked
    // only when the tests run as root. The permission bits are checked in either case.
    const bool root = ::geteuid() == 0;
    for (const Writer& w : writers) {
        // 0600 would show a new file made with wider default bits. 0664 and 0660 carry the group's
        // write bit, which a usual umask of 022 takes from a newly created file, so the mode has
        // to be set explicitly.
        for (const ::mode_t mode : {0600, 0640, 0664, 0660}) {
            // Starting from a new file keeps the owner and mode of the previous round from
            // reaching this one.
            fs::remove(host);
            WriteFile(host, "old");
            ASSERT_EQ(::chmod(host.c_str(), mode), 0);
            if (root) {
                ASSERT_EQ(::chown(host.c_str(), 12345, 54321), 0);
            }
            ASSERT_TRUE(w.write()) << w.what << " " << std::oct << mode;
            struct stat st = {};
            ASSERT_EQ(::stat(host.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode) << w.what << " " << std::oct << mode;
            if (root) {
                EXPECT_EQ(st.st_uid, 12345u) << w.what;
                EXPECT_EQ(st.st_gid, 54321u) << w.what;
            }
            // Keeping the mode would be trivial if nothing had been written. Only the difference
            // from "old" is tested, because the PNG writer produces other bytes than the rest.
            EXPECT_NE(ReadFile(host), "old") << w.what;
        }
    }
    // a link at the name is replaced, and takes nothing from what it names
    fs::remove(host);
    WriteFile(outside + "/target.txt", "x");
    ASSERT_EQ(::chmod((outside + "/target.txt").c_str(), 0600), 0);
    fs::create_symlink(outside + "/target.txt", host);
    // The new file takes the place of the link itself. Writing through the link would have changed
    // target.txt, and the two checks below rule that out.
    ASSERT_TRUE(platform::WriteHostFileWhole(host, "new"));
    EXPECT_FALSE(fs::is_symlink(host));
    EXPECT_EQ(ReadFile(outside + "/target.txt"), "x");
}

TEST_F(DosTest, MakeDirectory) {
    EXPECT_EQ(platform::DosMakeDir("c:\\sub\\neu"), platform::kDosOk);
    EXPECT_TRUE(fs::is_directory(c + "/SUB/NEU"));
    // An existing directory is an error and not a silent success, and parents are not made on the
    // way: NODIR is missing in the next case. "..\NEU" fails because the current directory is
    // already the root.
    EXPECT_EQ(platform::DosMakeDir("C:\\SUB\\NEU"), platform::kDosAccessDenied);
    EXPECT_EQ(platform::DosMakeDir("C:\\NODIR\\NEU"), platform::kDosPathNotFound);
    EXPECT_EQ(platform::DosMakeDir("..\\NEU"), platform::kDosPathNotFound);
}

// ---- directory search ------------------------------------------------------------------------

std::vector<std::string> SearchNames(const std::string& mask, uint8_t attr, int& error) {
    // The names keep the order in which the search delivers them, so the expected lists also fix
    // the sorting. The error returned is that of FindFirst; any error from FindNext simply ends
    // the list.
    std::vector<std::string> names;
    platform::SearchRec rec;
    error = platform::FindFirst(mask, attr, rec);
    if (error != platform::kDosOk) return names;
    do names.push_back(rec.name);
    while (platform::FindNext(rec) == platform::kDosOk);
    return names;
}

TEST_F(DosTest, SearchMasksAndAttributes) {
    // Host names that do not fit eight and three characters, start with a dot or contain a blank
    // do not appear in a search at all. They are not shortened, unlike a path handed to DosOpen,
    // where an overlong name is cut.
    for (const char* name : {"BILD.DRW", "plan.drw", "NOEXT", "longfilename.drw", ".hidden", "A B.DRW", "x.drawing",
                             "ÄRGER.DRW", "SUB/INNER.TXT", "SUB/DEEPER/X.DRW"})
        WriteFile(c + "/" + name, "x");
    WriteFile(c + "/" + std::string("bad\xff.drw"), "x");  // not UTF-8
    // ETC leads out of the drive and is missing from every listing below, while INLINK stays
    // inside and is listed as a directory. Searching within ETC is answered with access denied.
    fs::create_directory_symlink("/etc", c + "/ETC");
    fs::create_directory_symlink(c + "/SUB", c + "/INLINK");
    // Its first byte, 8E, is greater than every plain letter, so in the sorted results this name
    // comes last.
    const std::string umlaut = "\x8ERGER.DRW";
    struct Case {
        std::string mask;
        uint8_t attr;
        int error;
        std::vector<std::string> names;
    };
    // Plain files are found with attribute 0; directories need the directory bit. 37 is 32 + 4 +
    // 1, without that bit (16). A mask without an extension, "*" or "*.", matches only names that
    // have none. The entries "." and ".." appear in a subdirectory but not in the root, and asking
    // for the volume label alone finds nothing.
    const Case cases[] = {
        {"C:\\*.*", 0, platform::kDosOk, {"BILD.DRW", "NOEXT", "PLAN.DRW", umlaut}},
        {"C:\\*.*",
         platform::kAttrAnyFile,
         platform::kDosOk,
         {"BILD.DRW", "INLINK", "NOEXT", "PLAN.DRW", "SUB", umlaut}},
        {"C:\\*.DRW", 37, platform::kDosOk, {"BILD.DRW", "PLAN.DRW", umlaut}},
        {"\\*.drw", 0, platform::kDosOk, {"BILD.DRW", "PLAN.DRW", umlaut}},
        {"C:\\*", 0, platform::kDosOk, {"NOEXT"}},
        {"C:\\*.", platform::kAttrDirectory, platform::kDosOk, {"INLINK", "NOEXT", "SUB"}},
        {"C:\\B???.*", 0, platform::kDosOk, {"BILD.DRW"}},
        {"C:\\BILD?.DRW", 0, platform::kDosOk, {"BILD.DRW"}},  // "?" matches the blank end too
        {"C:\\?L*.D?W", 0, platform::kDosOk, {"PLAN.DRW"}},
        {"C:\\bild.drw", platform::kAttrAnyFile, platform::kDosOk, {"BILD.DRW"}},
        {"C:\\SUB", platform::kAttrAnyFile, platform::kDosOk, {"SUB"}},
        {"C:\\SUB", 0, platform::kDosNoMoreFiles, {}},
        {"C:\\SUB\\*.*", platform::kAttrDirectory, platform::kDosOk, {".", "..", "DEEPER", "INNER.TXT"}},
        {"C:\\SUB\\*.*", 0, platform::kDosOk, {"INNER.TXT"}},
        {"C:\\SUB\\*.TXT", platform::kAttrAnyFile, platform::kDosOk, {"INNER.TXT"}},
        {"C:\\SUB\\DEEPER\\..\\*.*", 0, platform::kDosOk, {"INNER.TXT"}},
        {"C:\\INLINK\\*.*", 0, platform::kDosOk, {"INNER.TXT"}},
        {"C:\\*.*", platform::kAttrVolume, platform::kDosNoMoreFiles, {}},
        {"C:\\NOMATCH.*", platform::kAttrAnyFile, platform::kDosNoMoreFiles, {}},
        {"D:\\*.*", platform::kAttrAnyFile, platform::kDosNoMoreFiles, {}},  // an empty drive
        {"C:\\NODIR\\*.*", platform::kAttrAnyFile, platform::kDosPathNotFound, {}},
        {"C:\\ETC\\*.*", platform::kAttrAnyFile, platform::kDosAccessDenied, {}},
        {"C:\\..\\*.*", platform::kAttrAnyFile, platform::kDosPathNotFound, {}},
        {"E:\\*.*", platform::kAttrAnyFile, platform::kDosDriveNotReady, {}},
        {"K:\\*.*", platform::kAttrAnyFile, platform::kDosInvalidDrive, {}},
    };
    for (const Case& t : cases) {
        // Starts at a value that is not among the expected errors, so a result that was never set
        // cannot pass.
        int error = -1;
        std::vector<std::string> names = SearchNames(t.mask, t.attr, error);
        EXPECT_EQ(error, t.error) << t.mask << " attr " << int(t.attr);
        EXPECT_EQ(names, t.names) << t.mask << " attr " << int(t.attr);
    }
}

TEST_F(DosTest, SearchReportsAttributesTimeAndSize) {
    WriteFile(c + "/DATA.BIN", "12345");
    WriteFile(c + "/RO.TXT", "r");
    fs::permissions(c + "/RO.TXT", fs::perms::owner_read);
    std::tm t{};
    // The fields stand for 12 October 1992, 13:45:31 local time: years count from 1900 and months
    // from 0. The value -1 for tm_isdst lets mktime work out daylight saving, so the hour reads
    // back as 13 in any time zone of the host.
    t.tm_year = 92;
    t.tm_mon = 9;
    t.tm_mday = 12;
    t.tm_hour = 13;
    t.tm_min = 45;
    t.tm_sec = 31;
    t.tm_isdst = -1;
    struct timespec times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (c + "/DATA.BIN").c_str(), times, 0), 0);
    platform::SearchRec rec;
    ASSERT_EQ(platform::FindFirst("C:\\DATA.BIN", 0, rec), platform::kDosOk);
    EXPECT_EQ(rec.attr, platform::kAttrArchive);
    EXPECT_EQ(rec.size, 5u);
    // The upper half holds the date: years since 1980 (1992 - 1980 = 12) from bit 9, the month
    // from bit 5, then the day.
    EXPECT_EQ(rec.time >> 16, (12u << 9) | (10u << 5) | 12u);
    // The lower half holds the time, with seconds in steps of two: 31 / 2 gives 15, and the odd
    // second is lost.
    EXPECT_EQ(rec.time & 0xFFFF, (13u << 11) | (45u << 5) | 15u);
    ASSERT_EQ(platform::FindFirst("C:\\RO.TXT", 0, rec), platform::kDosOk);
    EXPECT_EQ(rec.attr, platform::kAttrArchive | platform::kAttrReadOnly);
    ASSERT_EQ(platform::FindFirst("C:\\SUB", platform::kAttrDirectory, rec), platform::kDosOk);
    EXPECT_EQ(rec.attr, platform::kAttrDirectory);  // exactly 16: the file selector relies on it
    EXPECT_EQ(rec.size, 0u);
    // A search for one exact name is not run to its end here, so it is ended explicitly.
    platform::FindClose(rec);
}

TEST_F(DosTest, SearchClampsSizesBeyondFourGigabytes) {
    int fd = ::open((c + "/HUGE.BIN").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Grows the file to 5 GiB without writing data. The size field has 32 bits, so a plain
    // conversion would wrap around to 1 GiB; the largest value is expected instead. The shift is
    // done in off_t because 5 << 30 does not fit a 32-bit int.
    bool grown = ::ftruncate(fd, off_t{5} << 30) == 0;
    ::close(fd);
    if (!grown) GTEST_SKIP() << "no sparse files here";
    platform::SearchRec rec;
    ASSERT_EQ(platform::FindFirst("C:\\HUGE.BIN", 0, rec), platform::kDosOk);
    EXPECT_EQ(rec.size, 0xFFFFFFFFu);
}

TEST_F(DosTest, NamesDifferingInCaseAreOneEntry) {
    WriteFile(c + "/dup.txt", "lower");
    WriteFile(c + "/DUP.TXT", "upper");
    int error = -1;
    // Two host files share one DOS name, so the listing shows a single entry. Search and open must
    // settle on the same file, the one in capitals, or a program would read another file than the
    // one it listed.
    EXPECT_EQ(SearchNames("C:\\*.TXT", 0, error), std::vector<std::string>{"DUP.TXT"});
    int h = -1;
    ASSERT_EQ(platform::DosOpen("c:\\dup.txt", platform::kOpenRead, h), platform::kDosOk);
    EXPECT_EQ(ReadAll(h), "upper");
    EXPECT_EQ(platform::DosClose(h), platform::kDosOk);
}

TEST_F(DosTest, SearchesEndAndOldOnesAreOvertaken) {
    WriteFile(c + "/A.TXT", "a");
    WriteFile(c + "/B.TXT", "b");
    platform::SearchRec old;
    // Left unfinished with B.TXT still to come. The loop then starts 40 more searches, more than
    // are kept, so the state of this one is dropped. Continuing it must report the end of the
    // search and not deliver names that belong to another one.
    ASSERT_EQ(platform::FindFirst("C:\\*.TXT", 0, old), platform::kDosOk);
    EXPECT_EQ(old.name, "A.TXT");
    for (int i = 0; i < 40; ++i) {  // bare existence tests, never ended
        platform::SearchRec probe;
        ASSERT_EQ(platform::FindFirst("C:\\A.TXT", 0, probe), platform::kDosOk);
    }
    EXPECT_EQ(platform::FindNext(old), platform::kDosNoMoreFiles);

    platform::SearchRec rec;
    ASSERT_EQ(platform::FindFirst("C:\\*.TXT", 0, rec), platform::kDosOk);
    platform::SearchRec other;
    ASSERT_EQ(platform::FindFirst("C:\\B.TXT", 0, other), platform::kDosOk);
    ASSERT_EQ(platform::FindNext(rec),
              platform::kDosOk);  // a search in between does not disturb it
    EXPECT_EQ(rec.name, "B.TXT");
    EXPECT_EQ(platform::FindNext(rec), platform::kDosNoMoreFiles);
    // Asking again after the end gives the same answer, so a caller's loop need not remember that
    // it has finished. A search ended with FindClose behaves likewise.
    EXPECT_EQ(platform::FindNext(rec), platform::kDosNoMoreFiles);
    platform::FindClose(other);
    EXPECT_EQ(platform::FindNext(other), platform::kDosNoMoreFiles);
}

// ---- drives and the home ------------------------------------------------------------------------

TEST_F(DosTest, DriveTableAnswers) {
    EXPECT_EQ(platform::FloppyDriveCount(), 2);
    // Drives are numbered from A: = 1, so C: is 3 and D: is 4. For DiskFree, 0 means the current
    // drive. The 11 further down is K:, past the last drive, and gets the same -1 as a drive that
    // is not mapped.
    EXPECT_EQ(platform::CurrentDrive(), 3);
    EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
    EXPECT_EQ(platform::CurrentDirectory(4), "D:\\");
    EXPECT_GT(platform::DiskFree(0), 0);
    EXPECT_GT(platform::DiskFree(3), 0);
    EXPECT_GT(platform::DiskFree(4), 0);
    EXPECT_EQ(platform::DiskFree(1), -1);  // A: unmapped: not ready
    EXPECT_EQ(platform::DiskFree(5), -1);
    EXPECT_EQ(platform::DiskFree(11), -1);
    EXPECT_FALSE(platform::MapDrive('K', d));
    EXPECT_FALSE(platform::MapDrive('E', tmp.File("missing")));
    EXPECT_TRUE(platform::MapDrive('e', outside));
    // The drive remembers the canonical host path with links resolved, so the expected side has to
    // be made canonical too; the temporary directory may itself lie behind a link.
    EXPECT_EQ(platform::DriveHostDir('E'), fs::canonical(outside).string());
    EXPECT_GT(platform::DiskFree(5), 0);
}

TEST_F(DosTest, DriveForHostPath) {
    fs::create_directories(c + "/Long Directory");
    WriteFile(c + "/SUB/inner.txt", "x");
    WriteFile(c + "/Long Directory/A.DRW", "x");
    WriteFile(d + "/plan.drw", "x");
    // A file below c now has two possible names, such as C:\SUB\INNER.TXT and E:\C\SUB\INNER.TXT.
    // Only a file outside c and d is named through E:.
    ASSERT_TRUE(platform::MapDrive('E', tmp.path));  // holds C: and D:: the closer drive wins
    std::string dos;
    EXPECT_EQ(platform::DriveForHostPath(c + "/SUB/inner.txt", dos), 'C');
    EXPECT_EQ(dos, "C:\\SUB\\INNER.TXT");
    EXPECT_EQ(platform::DriveForHostPath(d + "/./plan.drw", dos), 'D');
    EXPECT_EQ(dos, "D:\\PLAN.DRW");
    // The drive's own directory is a valid argument and gives the root.
    EXPECT_EQ(platform::DriveForHostPath(c, dos), 'C');
    EXPECT_EQ(dos, "C:\\");
    EXPECT_EQ(platform::DriveForHostPath(outside + "/secret.txt", dos), 'E');
    EXPECT_EQ(dos, "E:\\OUTSIDE\\SECRET.TXT");
    EXPECT_EQ(platform::DriveForHostPath(c + "/Long Directory/A.DRW", dos), '\0');  // no DOS name
    EXPECT_EQ(platform::DriveForHostPath("/etc/passwd", dos), '\0');
    // The path lies inside drive C:, but a file that does not exist gets no DOS path.
    EXPECT_EQ(platform::DriveForHostPath(c + "/missing.drw", dos), '\0');
}

TEST(DosHome, FirstStartFillsTheHomeWithoutOverwriting) {
    TempDir tmp;
    // The parents x and y do not exist yet, so the first start has to make the whole chain of
    // directories.
    std::string bundled = tmp.File("bundled"), home = tmp.File("x/y/home"), start = tmp.File("start");
    fs::create_directories(bundled + "/NESTED");
    fs::create_directories(start);
    WriteFile(bundled + "/DRAW.PAT", "bundled patterns");
    WriteFile(bundled + "/MERODA.HLP", "bundled help");
    WriteFile(bundled + "/NESTED/X.SFT", "not copied");
    // The drive table outlives a single test, so mappings from earlier ones are removed before
    // SetUpHome makes its own.
    platform::UnmapAllDrives();
    std::string error;
    ASSERT_TRUE(platform::SetUpHome(home, bundled, start, error)) << error;
    EXPECT_EQ(HostNames(home), (std::set<std::string>{"DRAW.PAT", "MERODA.HLP"}));
    EXPECT_EQ(platform::DriveHostDir('C'), fs::canonical(home).string());
    EXPECT_EQ(platform::DriveHostDir('D'), fs::canonical(start).string());

    // The user's own files, in whatever case, stay; only what is missing comes back.
    fs::remove(home + "/DRAW.PAT");
    WriteFile(home + "/draw.pat", "user patterns");
    WriteFile(home + "/MERODA.HLP", "user help");
    WriteFile(bundled + "/GRF.PAL", "palette");
    platform::UnmapAllDrives();
    // The start directory is written as the home plus "/.", so the two can only be recognised as
    // the same directory by comparing resolved paths, not text.
    ASSERT_TRUE(platform::SetUpHome(home, bundled, home + "/.", error)) << error;
    // The absence of a second DRAW.PAT shows that the search for missing files ignores case. With
    // both spellings present, the bundled file in capitals could hide the user's own.
    EXPECT_EQ(HostNames(home), (std::set<std::string>{"GRF.PAL", "MERODA.HLP", "draw.pat"}));
    EXPECT_EQ(ReadFile(home + "/draw.pat"), "user patterns");
    EXPECT_EQ(ReadFile(home + "/MERODA.HLP"), "user help");
    EXPECT_EQ(ReadFile(home + "/GRF.PAL"), "palette");
    EXPECT_EQ(platform::DriveHostDir('D'), "");  // the start directory is the home: no D:
    platform::UnmapAllDrives();
}

// Only files the program can see are bundled files: a host file without a
// DOS name (".keep" keeping a directory in version control) stays out, so a
// home holding every bundled file is never written to (it may be read-only).
TEST(DosHome, OnlyFilesWithDosNamesAreCopiedAndACompleteHomeIsNotWritten) {
    TempDir tmp;
    std::string bundled = tmp.File("bundled"), home = tmp.File("home");
    fs::create_directories(bundled);
    WriteFile(bundled + "/.keep", "");
    WriteFile(bundled + "/long file name.txt", "x");
    WriteFile(bundled + "/DRAW.PAT", "bundled patterns");
    platform::UnmapAllDrives();
    std::string error;
    ASSERT_TRUE(platform::SetUpHome(home, bundled, "", error)) << error;
    EXPECT_EQ(HostNames(home), (std::set<std::string>{"DRAW.PAT"}));
    // a home with every real bundled file, but none of the others
    fs::remove_all(home);
    fs::create_directories(home);
    WriteFile(home + "/DRAW.PAT", "user patterns");
    // Making, renaming or removing an entry updates the directory's modification time. Setting it
    // back an hour makes such a change visible even when the whole test runs within one tick of
    // the file system's clock.
    fs::last_write_time(home, fs::last_write_time(home) - std::chrono::hours(1));
    // Read back instead of computed, because the file system may store the time more coarsely than
    // it was given.
    const auto before = fs::last_write_time(home);
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::SetUpHome(home, bundled, "", error)) << error;
    // The time also reveals a temporary file that was made and removed again, which the comparison
    // of names below could not show.
    EXPECT_EQ(fs::last_write_time(home), before) << "a complete home was written to";
    EXPECT_EQ(HostNames(home), (std::set<std::string>{"DRAW.PAT"}));
    platform::UnmapAllDrives();
}

TEST(DosHome, FillingTheHomeNeverWritesThroughALink) {
    TempDir tmp;
    std::string bundled = tmp.File("bundled"), home = tmp.File("home"), outside = tmp.File("outside");
    fs::create_directories(bundled);
    fs::create_directories(home);
    fs::create_directories(outside);
    WriteFile(bundled + "/DRAW.PAT", "bundled patterns");
    WriteFile(bundled + "/GRF.PAL", "bundled palette");
    WriteFile(outside + "/victim.txt", "victim");
    // links named like the copy's temporary files: one to a file, one dangling
    fs::create_symlink(outside + "/victim.txt", home + "/.DRAW.PAT.part");
    // Opening this name for writing in the ordinary way would follow the link and create
    // created.txt outside the home. The existing target of the other link would be overwritten
    // instead.
    fs::create_symlink(outside + "/created.txt", home + "/.GRF.PAL.part");
    platform::UnmapAllDrives();
    std::string error;
    ASSERT_TRUE(platform::SetUpHome(home, bundled, "", error)) << error;
    EXPECT_EQ(ReadFile(outside + "/victim.txt"), "victim");
    // The status is taken without following links, so anything at all under this name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside + "/created.txt")));
    for (const char* name : {"DRAW.PAT", "GRF.PAL"}) {
        // Again without following links: a home file that is itself a link would fail here, even
        // if its contents were right.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home + "/" + name))) << name;
    }
    EXPECT_EQ(ReadFile(home + "/DRAW.PAT"), "bundled patterns");
    EXPECT_EQ(ReadFile(home + "/GRF.PAL"), "bundled palette");
    platform::UnmapAllDrives();
}

TEST(DosHome, UnusableHomeIsAnError) {
    TempDir tmp;
    // A regular file stands where a directory would be needed, so "file/home" cannot be made
    // whatever rights the process has; this works for root as well.
    WriteFile(tmp.File("file"), "x");
    std::string error;
    EXPECT_FALSE(platform::SetUpHome(tmp.File("file/home"), "", "", error));
    EXPECT_FALSE(error.empty());
    platform::UnmapAllDrives();
}

}  // namespace
