// meroda-export's batch form: many drawings into one directory, each named after its drawing, past the ones that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace tooltest;

// Splits at newlines. A newline at the very end adds no empty last entry, so "a\nb\n" gives two
// lines, while an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // Without a further newline, end is npos and the count is huge; substr cuts it to what is
        // left, so an unterminated last line still comes out whole.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// An archive of old drawings: two good ones, a damaged one, a foreign one, a missing one.
struct Archive {
    // Must stay declared before in, whose initializer already calls tmp.File.
    TempDir tmp;
    std::string in = tmp.File("in");
    Archive() {
        fs::create_directories(in);
        WriteFile(in + "/SAMPLE.DRW", ReadFile(kHome + "SAMPLE.DRW"));
        WriteFile(in + "/SYMBOLE.DRW", ReadFile(kHome + "SYMBOLE.DRW"));
        const std::string sample = ReadFile(kHome + "SAMPLE.DRW");
        // The first half keeps the start of a real drawing, so this file fails as damaged, unlike
        // the plain text in NOTES.DRW.
        WriteFile(in + "/CUT.DRW", sample.substr(0, sample.size() / 2));
        WriteFile(in + "/NOTES.DRW", "shopping list: bread, milk\n");
    }
    // MISSING.DRW is never written. The three failures stand between the two good drawings, so
    // SYMBOLE is converted only if the run goes on after them; the test below expects the error
    // lines in this order.
    std::vector<std::string> Files() const {
        return {in + "/SAMPLE.DRW", in + "/CUT.DRW", in + "/MISSING.DRW", in + "/NOTES.DRW", in + "/SYMBOLE.DRW"};
    }
};

TEST(BatchExport, EveryDrawingIsConvertedPastTheOnesThatFailEachNamedOnOneLine) {
    for (const char* format : {"svg", "pdf", "png"}) {
        Archive a;
        // Neither "pictures" nor "of" exists yet, so the export has to make the whole chain of
        // directories.
        const std::string out = a.tmp.File("pictures/of/" + std::string(format));
        std::vector<std::string> args = {"--to", format, "-o", out};
        for (const std::string& f : a.Files()) args.push_back(f);
        RunResult r = Export(args);
        // One failed drawing is enough for exit code 1, even though the good ones are written.
        EXPECT_EQ(r.exitCode, 1) << format;
        EXPECT_EQ(r.out, "");
        // The full listing also shows that the failed drawings leave no file behind.
        EXPECT_EQ(Names(out),
                  (std::vector<std::string>{"SAMPLE." + std::string(format), "SYMBOLE." + std::string(format)}));
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 3u) << r.err;  // no progress bar: standard error is no terminal here
        // rfind with position 0 can match only at the start, so 0 means that the line begins with
        // this prefix.
        EXPECT_EQ(lines[0].rfind("meroda-export: " + a.in + "/CUT.DRW: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "meroda-export: " + a.in + "/MISSING.DRW: no such file");
        EXPECT_EQ(lines[2].rfind("meroda-export: " + a.in + "/NOTES.DRW: ", 0), 0u) << lines[2];
    }
    // a picture of a good drawing is what the single form writes
    Archive a;
    ASSERT_EQ(Export({"--to", "svg", "-o", a.tmp.File("out"), a.in + "/SAMPLE.DRW"}).exitCode, 0);
    ASSERT_EQ(Export({a.in + "/SAMPLE.DRW", a.tmp.File("single.svg")}).exitCode, 0);
    EXPECT_EQ(ReadFile(a.tmp.File("out/SAMPLE.svg")), ReadFile(a.tmp.File("single.svg")));
}

TEST(BatchExport, ASecondDrawingOfTheSameNameIsReportedAndSkipped) {
    Archive a;
    fs::create_directories(a.tmp.File("other"));
    // The second SAMPLE.DRW holds the other drawing's content; if it overwrote the first picture,
    // the comparison at the end would show it.
    WriteFile(a.tmp.File("other/SAMPLE.DRW"), ReadFile(kHome + "SYMBOLE.DRW"));
    RunResult r = Export(
        {"--to", "svg", "-o", a.tmp.File("out"), a.in + "/SAMPLE.DRW", a.tmp.File("other/SAMPLE.DRW")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "meroda-export: " + a.tmp.File("other/SAMPLE.DRW") + ": gives the same output name as " + a.in +
                         "/SAMPLE.DRW; skipped\n");
    ASSERT_EQ(Export({a.in + "/SAMPLE.DRW", a.tmp.File("first.svg")}).exitCode, 0);
    EXPECT_EQ(ReadFile(a.tmp.File("out/SAMPLE.svg")), ReadFile(a.tmp.File("first.svg")))
        << "the first one's picture stays";
}

TEST(BatchExport, AnExistingPictureIsReplacedAndALinkThereIsNotWrittenThrough) {
    Archive a;
    TempDir outside;
    const std::string out = a.tmp.File("out");
    fs::create_directories(out);
    WriteFile(out + "/SAMPLE.png", "old picture");
    // The link's target lies in a directory of its own, so the listing of out at the end is not
    // affected by it.
    WriteFile(outside.File("victim"), "keep");
    fs::create_symlink(outside.File("victim"), out + "/SYMBOLE.png");
    RunResult r = Export({"--to", "png", "-o", out, a.in + "/SAMPLE.DRW", a.in + "/SYMBOLE.DRW"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    testsupport::Image png;
    EXPECT_TRUE(testsupport::LoadPng(out + "/SAMPLE.png", png));
    // The link itself has given way to a regular file, and its target keeps its content.
    EXPECT_FALSE(fs::is_symlink(out + "/SYMBOLE.png"));
    EXPECT_TRUE(testsupport::LoadPng(out + "/SYMBOLE.png", png));
    EXPECT_EQ(ReadFile(outside.File("victim")), "keep");
    EXPECT_EQ(Names(out), (std::vector<std::string>{"SAMPLE.png", "SYMBOLE.png"})) << "no temporary file left";
}

TEST(BatchExport, ADirectoryThatCannotBeMadeEndsAtOnce) {
    Archive a;
    // No directory can be made below a regular file, whatever the user's permissions.
    WriteFile(a.tmp.File("plain"), "a file, not a directory");
    RunResult r = Export({"--to", "svg", "-o", a.tmp.File("plain/out"), a.in + "/SAMPLE.DRW"});
    EXPECT_EQ(r.exitCode, 1);
    // The exact match shows that one message ends the run, with no further line for the drawing.
    EXPECT_EQ(r.err, "meroda-export: " + a.tmp.File("plain/out") + ": the directory cannot be made\n");
}

TEST(BatchExport, OnATerminalAProgressBarShowsTheCountAndTheCurrentName) {
    if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "script (util-linux) is not installed";
    Archive a;
    // script gives the tool a terminal; what it records of the terminal is the bar as drawn
    const std::string command = kExport + " --to svg -o '" + a.tmp.File("out") + "' '" + a.in + "/SAMPLE.DRW' '" +
                                a.in + "/SYMBOLE.DRW'";
    testsupport::ProgramRun how;
    how.separateErrors = true;
    // -q drops script's own start and end messages, -e passes on the tool's exit code, -c names
    // the command, and /dev/null takes the typescript. The tool's standard error goes to the
    // terminal too, so the bar arrives in r.out.
    RunResult r = RunProgram("/usr/bin/script", {"-qec", command, "/dev/null"}, how);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The count is of drawings already finished, next to the name of the one in work: the first is
    // shown at 0/2.
    EXPECT_NE(r.out.find("] 0/2 SAMPLE.DRW"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("] 1/2 SYMBOLE.DRW"), std::string::npos) << r.out;
    // At one of two, 12 of the bar's 24 places are filled.
    EXPECT_NE(r.out.find("[############------------]"), std::string::npos) << r.out;
    EXPECT_EQ(Names(a.tmp.File("out")), (std::vector<std::string>{"SAMPLE.svg", "SYMBOLE.svg"}));
}

}  // namespace
