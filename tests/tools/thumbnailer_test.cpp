// meroda-thumbnailer and its freedesktop .thumbnailer file: previews for file managers, drawn as the export draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace tooltest;

// Every case writes its own page size into the sample's header and checks both sides of the
// picture. For 21000 x 29700 at size 256 the longer side is 29700, so the height is 256 and the
// width 21000 * 256 / 29700 = 181.01, rounded to 181. At size 1 the same page gives a width of
// 0.71, which rounds up to one pixel.
TEST(Thumbnailer, TheLongerSideOfThePageIsTheSize) {
    TempDir tmp;
    struct Case {
        uint16_t width, height;
        int size;
    };
    const Case cases[] = {
        {21000, 29700, 256}, {29700, 21000, 128}, {21000, 14900, 512}, {10000, 10000, 64}, {21000, 29700, 1}};
    for (const Case& c : cases) {
        // The comparison is strict, so the square page is written as not upright.
        WriteFile(tmp.File("in.drw"), SampleWithPage(c.width < c.height, c.width, c.height));
        RunResult r = RunTool(kTools + "meroda-thumbnailer",
                              {"-s", std::to_string(c.size), tmp.File("in.drw"), tmp.File("out.png")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        Image png;
        ASSERT_TRUE(testsupport::LoadPng(tmp.File("out.png"), png));
        // A double keeps the divisions below from dropping the fraction before lround sees it.
        const double longer = std::max(c.width, c.height);
        EXPECT_EQ(std::max(png.width, png.height), c.size) << c.width << "x" << c.height;
        EXPECT_EQ(png.width, std::max(1L, std::lround(c.width * c.size / longer)));
        EXPECT_EQ(png.height, std::max(1L, std::lround(c.height * c.size / longer)));
    }
}

TEST(Thumbnailer, ThePageIsDrawnAsTheExportDrawsItWithEveryLayer) {
    TempDir tmp;
    ASSERT_EQ(RunTool(kTools + "meroda-thumbnailer", {"-s", "297", kSample, tmp.File("thumb.png")}).exitCode, 0);
    // 297 pixels for the 297 mm of the sample's A4 page: one pixel a millimetre
    ASSERT_EQ(RunTool(kTools + "meroda-export", {kSample, tmp.File("export.png"), "--scale", "1"}).exitCode, 0);
    // This third picture is the control: if it matched the export, the sample could not tell one
    // layer choice from the other, and a thumbnail equal to the export would say nothing about
    // layers.
    ASSERT_EQ(RunTool(kTools + "meroda-export", {kSample, tmp.File("stored.png"), "--scale", "1", "--layers", "stored"})
                  .exitCode,
              0);
    Image thumb, exported, stored;
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("thumb.png"), thumb));
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("export.png"), exported));
    ASSERT_TRUE(testsupport::LoadPng(tmp.File("stored.png"), stored));
    ASSERT_EQ(thumb.width, 210);
    ASSERT_EQ(thumb.height, 297);
    EXPECT_EQ(thumb.rgb, exported.rgb);
    EXPECT_NE(thumb.rgb, stored.rgb) << "the sample's hidden layer is in the thumbnail";
}

TEST(Thumbnailer, ADamagedOrForeignFileEndsWithExitOneAndNoPicture) {
    TempDir tmp;
    const std::string sample = ReadFile(kSample);
    // The cut file begins like a proper drawing and lacks only its last 9 bytes, so looking at the
    // start alone is not enough to refuse it.
    WriteFile(tmp.File("cut.drw"), sample.substr(0, sample.size() - 9));
    WriteFile(tmp.File("text.drw"), "Dear diary, today I drew nothing.\n");
    WriteFile(tmp.File("empty.drw"), "");
    fs::create_directories(tmp.File("dir.drw"));
    fs::create_directories(tmp.File("out"));
    WriteFile(tmp.File("out/old.png"), "old");
    for (const char* input : {"cut.drw", "text.drw", "empty.drw", "dir.drw", "missing.drw"}) {
        // One output name is free and one is taken: a failed run must neither create the first nor
        // touch the second.
        for (const char* output : {"out/new.png", "out/old.png"}) {
            RunResult r = RunTool(kTools + "meroda-thumbnailer", {"-s", "128", tmp.File(input), tmp.File(output)});
            EXPECT_EQ(r.exitCode, 1) << input;
            // rfind with position 0 matches only at the start, so the message has to open with the
            // tool's name and the full input path.
            EXPECT_EQ(r.err.rfind("meroda-thumbnailer: " + tmp.File(input) + ": ", 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            // Listing the whole directory also catches a temporary file left beside the picture.
            EXPECT_EQ(Names(tmp.File("out")), std::vector<std::string>{"old.png"}) << input;
            EXPECT_EQ(ReadFile(tmp.File("out/old.png")), "old") << input;
        }
    }
}

TEST(Thumbnailer, ALinkAtTheOutputIsReplacedNotWrittenThrough) {
    // The link's target lives in a second directory, so the listing of tmp at the end shows only
    // what the tool left there.
    TempDir tmp, outside;
    WriteFile(outside.File("victim"), "keep");
    fs::create_symlink(outside.File("victim"), tmp.File("thumb.png"));
    EXPECT_EQ(RunTool(kTools + "meroda-thumbnailer", {"-s", "64", kSample, tmp.File("thumb.png")}).exitCode, 0);
    EXPECT_EQ(ReadFile(outside.File("victim")), "keep");
    EXPECT_FALSE(fs::is_symlink(tmp.File("thumb.png")));
    Image png;
    EXPECT_TRUE(testsupport::LoadPng(tmp.File("thumb.png"), png));
    EXPECT_EQ(Names(tmp.path), std::vector<std::string>{"thumb.png"});
}

// The .thumbnailer file's keys as a file manager reads them.
std::string Key(const std::string& entry, const std::string& key) {
    // The key has to stand at the very start of a line, so asking for Exec does not find the
    // TryExec line. The first match wins, and an absent key gives an empty string.
    std::istringstream in(entry);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// The installed .thumbnailer file, run as a file manager runs it: TryExec
// found on PATH, the Exec line split into words, %s the size, %i the
// drawing and %o the picture to write.
TEST(Thumbnailer, TheInstalledEntryRunsAsAFileManagerRunsIt) {
    TempDir dest;
    const std::string root = dest.File("stage") + "/usr";
    testsupport::ProgramRun how;
    // DESTDIR is put in front of the prefix, so the files land in stage/usr inside the temporary
    // directory and not in the system's own /usr.
    how.env = {"DESTDIR=" + dest.File("stage")};
    RunResult installed = RunProgram("/usr/bin/cmake", {"--install", MERODA_BUILD_DIR, "--prefix", "/usr"}, how);
    ASSERT_EQ(installed.exitCode, 0) << installed.out;
    const std::string entry = ReadFile(root + "/share/thumbnailers/meroda.thumbnailer");
    EXPECT_EQ(entry.rfind("[Thumbnailer Entry]\n", 0), 0u) << entry;
    EXPECT_EQ(Key(entry, "MimeType"), "application/x-meroda-drawing;");
    EXPECT_NE(ReadFile(root + "/share/mime/packages/meroda.xml").find("application/x-meroda-drawing"),
              std::string::npos);
    const std::string path = "PATH=" + root + "/bin:/usr/bin:/bin";
    const std::string tryExec = Key(entry, "TryExec");
    ASSERT_EQ(tryExec, "meroda-thumbnailer");
    EXPECT_TRUE(fs::is_regular_file(root + "/bin/" + tryExec));

    TempDir work;
    WriteFile(work.File("Grundriss mit Leerzeichen.drw"), ReadFile(kSample));
    std::vector<std::string> words;
    std::istringstream exec(Key(entry, "Exec"));
    // Splitting comes before the placeholders are filled in, so the drawing's path stays one
    // argument in spite of the spaces in its name.
    for (std::string word; exec >> word;) {
        if (word == "%s") word = "256";
        if (word == "%i") word = work.File("Grundriss mit Leerzeichen.drw");
        if (word == "%o") word = work.File("thumb-1234.png");
        words.push_back(word);
    }
    ASSERT_EQ(words.size(), 5u);
    ASSERT_EQ(words[0], "meroda-thumbnailer");
    // env applies the PATH assignment before it looks up the program, so the bare name in words[0]
    // is found in the staged bin directory. The lambda is called on the spot to put that
    // assignment ahead of the words.
    RunResult r = RunTool("/usr/bin/env", [&] {
        std::vector<std::string> args{path};
        args.insert(args.end(), words.begin(), words.end());
        return args;
    }());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Image png;
    ASSERT_TRUE(testsupport::LoadPng(work.File("thumb-1234.png"), png));
    EXPECT_EQ(png.height, 256);
    EXPECT_EQ(png.width, std::lround(21000 * 256 / 29700.0));
}

}  // namespace
