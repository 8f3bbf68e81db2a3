// Tests of the help file: the bundled MERODA.HLP against the help topics, the compiler's checks, every topic opened from the menus.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "platform/cp437.h"
#include "dialogs/help_topics.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;

const std::string kHelpSources = std::string(MERODA_TEST_DATA) + "/../assets/help";
const std::string kBundledHelp = std::string(MERODA_BUILD_DIR) + "/home/MERODA.HLP";
const std::string kCompiler = std::string(MERODA_BUILD_DIR) + "/tools/hlpgen";

// A record is one length byte and 60 bytes of text, so the 855 records of the bundled file make
// 52155 bytes.
constexpr std::size_t kRecord = 61;

// Counts records from 0. substr throws when the offset lies past the end of the file, so check the
// file's size before walking it.
std::string Record(const std::string& file, int r) {
    return file.substr(static_cast<std::size_t>(r) * kRecord, kRecord);
}
// The length byte is read unsigned, or a length above 127 would turn negative. substr cuts a
// length over 60 at the record's end, so such a length has to be checked on the byte itself.
std::string Text(const std::string& record) { return record.substr(1, static_cast<unsigned char>(record[0])); }

// The title each topic's first record holds (code page 437 in the file).
// clang-format off
constexpr auto kTitles = std::to_array<const char*>({
    "Allgemeines", "Info-Fenster", "Fehlermeldung", "Warnung", "Hauptmenu", "Untermenu", "Auswahlbox",
    "Datei wählen", "Das Menü Datei", "Das Menü Element", "Das Menü Lage", "Das Menü Zeichen", "Das Menü Stil",
    "Das Menü Muster", "Das Menü Linien", "Das Menü Optionen", "Das Menü MERODA", "Bedienungselemente",
    "Ebenen setzen", "Farben ändern", "Hotkeys", "Lupenfunktion", "Oberflächenparameter", "Raster ändern",
    "Symbole laden", "Bezierkurven", "Kreise/Ellipsen", "Linien", "Polygone", "Rechtecke", "Segmente/Kuchen",
    "Text", "Elemente wählen", "Elemente loslassen", "Elemente skalieren", "Elemente verschieben",
    "Muster ändern", "Muster wählen", "Parameter ändern", "Punkte ändern",
});
// clang-format on
static_assert(kTitles.size() == 40);

TEST(HelpFile, EveryTopicHoldsItsTitleAndTextInRecordsOfTheLayout) {
    const std::string file = ReadFile(kBundledHelp);
    ASSERT_EQ(file.size(), 855 * kRecord);
    for (int r = 0; r < 855; ++r) {
        const std::string record = Record(file, r);
        ASSERT_LE(static_cast<unsigned char>(record[0]), 60) << "record " << r;
        // A title of 11 characters such as "Allgemeines" must be followed by 49 zero bytes.
        EXPECT_EQ(record.substr(1 + Text(record).size()), std::string(kRecord - 1 - Text(record).size(), '\0'))
            << "the bytes after the text of record " << r;
        // Unsigned, because code page 437 keeps its umlauts above 0x7F, where a signed char would
        // be negative and fail the comparison.
        for (unsigned char c : Text(record)) EXPECT_GE(c, 0x20) << "a control character in record " << r;
    }
    EXPECT_EQ(Record(file, 684), std::string(kRecord, '\0')) << "the record no topic covers";
    // Titles and topics are paired by position: a topic moved in kHelpTopics needs its title moved
    // in kTitles too.
    for (std::size_t t = 0; t < dialogs::kHelpTopics.size(); ++t) {
        const dialogs::HelpTopic topic = dialogs::kHelpTopics[t].text;
        EXPECT_EQ(Text(Record(file, topic.firstRecord)), platform::Utf8ToCp437(kTitles[t])) << t + 1;
        int written = 0;
        // The title's record is part of the topic's count but not of its text. With 8 records, 7
        // lines remain and at least 7 * 2 / 3 = 4 must hold text.
        for (int r = topic.firstRecord + 1; r < topic.firstRecord + topic.records; ++r)
            written += Text(Record(file, r)).empty() ? 0 : 1;
        EXPECT_GE(written, (topic.records - 1) * 2 / 3) << kTitles[t] << ": most lines of a topic hold text";
    }
}

// ---- the compiler ---------------------------------------------------------------------------

int Compile(const std::string& sources, const std::string& out, std::string& messages) {
    const std::string log = out + ".log";
    // system returns a wait status, not the exit code, so it is decoded below; a shell that did
    // not exit normally gives -1.
    const int status = std::system((kCompiler + " '" + sources + "' '" + out + "' 2>'" + log + "'").c_str());
    messages = ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each caller sources it may spoil without touching the real ones. The copy lives in dir and
// goes with it.
std::string CopyOfSources(const TempDir& dir) {
    const std::string copy = dir.File("help");
    fs::copy(kHelpSources, copy);
    return copy;
}

// Creates the file when it is missing, which the case of the file without a topic needs. The
// stream closes on return, so the compiler sees the text.
void Append(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
}

TEST(HelpCompiler, TheSourcesCompileToTheBundledFile) {
    TempDir dir;
    std::string messages;
    ASSERT_EQ(Compile(CopyOfSources(dir), dir.File("OUT.HLP"), messages), 0) << messages;
    // Compared as a bool, so a mismatch does not print two binary files.
    EXPECT_TRUE(ReadFile(dir.File("OUT.HLP")) == ReadFile(kBundledHelp));
}

TEST(HelpCompiler, AWrongLineCountALongLineOrAMissingTopicFailsWithItsPlace) {
    struct Case {
        const char* what;
        void (*spoil)(const std::string& sources);
        const char* named;  // what the message must name
    };
    const Case cases[] = {
        {"a line too many", [](const std::string& s) { Append(s + "/04-warnung.txt", "Noch eine Zeile\n"); },
         "04-warnung.txt: 9 lines, the topic has 8 records"},
        {"61 characters", [](const std::string& s) { Append(s + "/28-linien.txt", std::string(61, 'x') + "\n"); },
         "28-linien.txt:9: line of 61 characters"},
        {"60 umlauts are 60 characters, the 61st is too many",
         [](const std::string& s) { Append(s + "/28-linien.txt", "\xc3\xa4" + std::string(60, 'y') + "\n"); },
         "28-linien.txt:9: line of 61 characters"},
        {"a character code page 437 lacks",
         [](const std::string& s) { Append(s + "/02-info-fenster.txt", "\xe2\x82\xac\n"); },
         "02-info-fenster.txt:5: a character"},
        {"a topic without its file", [](const std::string& s) { fs::remove(s + "/40-punkte-aendern.txt"); },
         "no file for topic 40"},
        {"a file that names no topic", [](const std::string& s) { Append(s + "/41-mehr.txt", "x\n"); },
         "41-mehr.txt: not named after a topic"},
    };
    // A fresh copy for each case, so that one fault cannot cause the message expected of another.
    for (const Case& c : cases) {
        TempDir dir;
        const std::string sources = CopyOfSources(dir);
        c.spoil(sources);
        std::string messages;
        EXPECT_EQ(Compile(sources, dir.File("OUT.HLP"), messages), 1) << c.what;
        EXPECT_NE(messages.find(c.named), std::string::npos) << c.what << ": " << messages;
        EXPECT_FALSE(fs::exists(dir.File("OUT.HLP"))) << c.what << ": nothing is written";
    }
}

// ---- every topic from the menus of the real program -----------------------------------------

std::string Click(int row, int column) {
    // Turns a text cell of 8 by 14 pixels into its middle, x first: row 0, column 74 becomes
    // "click 596 7".
    return "click " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) + "\nwait 200\n";
}

TEST(HelpFromTheMenus, EveryTopicOpensTheViewer) {
    TempDir dir;
    std::string script = "wait 100\n";
    std::array<int, 6> counts{};
    // Counted in a pass of its own, because a submenu's position depends on how many entries it
    // has in total.
    for (const dialogs::HelpTopicEntry& t : dialogs::kHelpTopics) ++counts[static_cast<std::size_t>(t.submenu)];
    int shot = 0;
    std::array<int, 6> entry{};
    for (const dialogs::HelpTopicEntry& t : dialogs::kHelpTopics) {
        const int n = counts[static_cast<std::size_t>(t.submenu)];
        // The first entry's row: n entries and two frame rows centred in 34, plus one to step over
        // the frame. With 8 entries that is 24 / 2 + 1 = 13.
        const int top = (34 - n - 2) / 2 + 1;  // the submenu is centred
        // Counts from 1 within the submenu, so kHelpTopics must list a submenu's topics in the
        // order the menu shows them.
        const int i = ++entry[static_cast<std::size_t>(t.submenu)];
        // "MERODA", its entry "- ..." (rows 4..8), the topic, then a look and Esc
        script += Click(0, 74) + Click(3 + t.submenu, 60) + Click(top + i - 1, 40) + "wait 100\nscreenshot " +
                  dir.File("topic" + std::to_string(++shot) + ".png") + "\nkey esc\nwait 200\n";
    }
    // One session runs the whole script, so each topic relies on the Esc before it having led back
    // to the plain screen.
    auto run = testsupport::RunSession(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    testsupport::Image blank;
    // The script does not ask for shot.png; it serves as the screen without a viewer.
    ASSERT_TRUE(testsupport::LoadPng(dir.File("shot.png"), blank));
    for (int k = 1; k <= shot; ++k) {
        testsupport::Image image;
        ASSERT_TRUE(testsupport::LoadPng(dir.File("topic" + std::to_string(k) + ".png"), image)) << k;
        // the viewer, 11 x 66 centred at row 11, column 7: its frame, its text area
        EXPECT_EQ(image.At(7 * 8 + 100, 11 * 14), 0x000000u) << "topic " << k << ": no viewer";
        // The same pixel must differ from the plain screen, since a black frame pixel alone could
        // come from something else.
        EXPECT_NE(image.At(7 * 8 + 100, 12 * 14 + 5), blank.At(7 * 8 + 100, 12 * 14 + 5)) << "topic " << k;
        int ink = 0;  // dark pixels of the text on the first text row
        // One pixel line through the middle of text row 12, from x = 72 to 559; more than 20 of
        // its 488 pixels must be black.
        for (int x = 9 * 8; x < 70 * 8; ++x) ink += image.At(x, 12 * 14 + 8) == 0x000000u ? 1 : 0;
        EXPECT_GT(ink, 20) << "topic " << k << ": no text on its first line";
    }
}

}  // namespace
