// make install's tree: programs, bundled home, desktop entry, icons, MIME type and man pages; the installed program starts from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::RunResult;
using testsupport::TempDir;

// Each test makes its own Installed, whose constructor runs cmake's install step on the finished
// build into a staged tree. The tests then look at that tree through Path(): which files it holds,
// the pixels of its icons, its desktop entry and its MIME type. The last one starts the installed
// programs. The constructor only stores how the install ended, so a test has to assert
// result.exitCode before it relies on the tree.
constexpr const char* kPrefix = "/usr/local";

// The build installed below a fresh DESTDIR, as `make install DESTDIR=...` does it.
struct Installed {
    // Must stay the first member: members are initialised in the order they are declared, and root
    // calls dest.File().
    TempDir dest;
    // cmake puts DESTDIR in front of the absolute prefix, so a stage at T/stage gives
    // T/stage/usr/local. kPrefix brings its own leading slash.
    std::string root = dest.File("stage") + kPrefix;
    RunResult result;
    Installed() {
        testsupport::ProgramRun how;
        // Without DESTDIR the install would write to the real /usr/local.
        how.env = {"DESTDIR=" + dest.File("stage")};
        result = RunProgram("/usr/bin/cmake", {"--install", MERODA_BUILD_DIR, "--prefix", kPrefix}, how);
    }
    std::string Path(const std::string& relative) const { return root + "/" + relative; }
};

TEST(Install, EverythingLandsUnderThePrefix) {
    Installed i;
    ASSERT_EQ(i.result.exitCode, 0) << i.result.out;
    const std::vector<std::string> files = {
        "bin/meroda",
        "bin/meroda-export",
        "bin/meroda-print",
        "bin/meroda-session",
        "bin/meroda-thumbnailer",
        "share/meroda/home/SAMPLE.DRW",
        "share/thumbnailers/meroda.thumbnailer",
        "share/meroda/home/DRAW.PAT",
        "share/applications/meroda.desktop",
        "share/mime/packages/meroda.xml",
        "share/icons/hicolor/scalable/apps/meroda.svg",
        "share/man/man1/meroda.1",
        "share/man/man1/meroda-export.1",
        "share/man/man1/meroda-print.1",
        "share/man/man1/meroda-session.1",
        "share/man/man1/meroda-thumbnailer.1",
    };
    // EXPECT rather than ASSERT, so one run names every file that is absent.
    for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(i.Path(f))) << f;
    // This looks at the owner's execute bit alone; that the programs exist is settled by the loop
    // before.
    for (const char* f :
         {"bin/meroda", "bin/meroda-export", "bin/meroda-print", "bin/meroda-session", "bin/meroda-thumbnailer"})
        EXPECT_NE(fs::status(i.Path(f)).permissions() & fs::perms::owner_exec, fs::perms::none) << f;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string png = i.Path("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                       "/apps/meroda.png");
        testsupport::Image icon;
        // Without a loaded image the two size checks would compare nothing useful, so the test
        // stops here.
        ASSERT_TRUE(testsupport::LoadPng(png, icon)) << png;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
}

// The small icons are drawn for their pixels: nothing but the logo's four
// colours (and transparent pixels), no blend of two.
TEST(Install, TheSmallIconsHaveNoBlendedPixels) {
    Installed i;
    ASSERT_EQ(i.result.exitCode, 0) << i.result.out;
    // The two checks below make the icon's colours equal to this set: no foreign colour may occur,
    // and the count of four means none is left out. With the first check alone a plain black icon
    // would pass.
    const std::set<uint32_t> logo{0x000000u, 0xAAAAAAu, 0x55FF55u, 0xFF5555u};
    for (int size : {16, 24}) {
        SCOPED_TRACE(size);
        testsupport::Image icon;
        ASSERT_TRUE(testsupport::LoadPng(i.Path("share/icons/hicolor/" + std::to_string(size) + "x" +
                                                std::to_string(size) + "/apps/meroda.png"),
                                         icon));
        std::set<uint32_t> colours(icon.rgb.begin(), icon.rgb.end());
        for (uint32_t c : colours) EXPECT_EQ(logo.count(c), 1u) << std::hex << c;
        EXPECT_EQ(colours.size(), logo.size()) << "ground, outlines, set square and T-square";
    }
}

TEST(Install, TheDesktopEntryAndTheMimeTypeAreValid) {
    Installed i;
    ASSERT_EQ(i.result.exitCode, 0) << i.result.out;
    const std::string entry = i.Path("share/applications/meroda.desktop");
    RunResult valid = RunProgram("/usr/bin/desktop-file-validate", {entry});
    EXPECT_EQ(valid.exitCode, 0) << valid.out;
    EXPECT_EQ(valid.out.find("error"), std::string::npos) << valid.out;
    const std::string text = testsupport::ReadFile(entry);
    // The line break at the end of each string pins the end of the value: "Icon=meroda\n" does not
    // match "Icon=meroda-print".
    for (const char* line : {"Exec=meroda-session %f\n", "Icon=meroda\n", "MimeType=application/x-meroda-drawing;\n",
                             "Name=MERODA Drawing\n", "Name[de]=MERODA Zeichenprogramm\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // the MIME database built from the installed package knows *.drw as a MERODA drawing
    RunResult mime = RunProgram("/usr/bin/update-mime-database", {i.Path("share/mime")});
    // Must run before the two reads below: it generates share/mime/globs and the XML file of the
    // type from the package file.
    EXPECT_EQ(mime.exitCode, 0) << mime.out;
    EXPECT_NE(testsupport::ReadFile(i.Path("share/mime/globs")).find("application/x-meroda-drawing:*.drw"),
              std::string::npos);
    const std::string type = testsupport::ReadFile(i.Path("share/mime/application/x-meroda-drawing.xml"));
    // The German description has to survive the merge into the database.
    EXPECT_NE(type.find("MERODA-Zeichnung"), std::string::npos) << type;
}

TEST(Install, TheInstalledProgramFillsAFreshHomeFromTheInstalledData) {
    Installed i;
    ASSERT_EQ(i.result.exitCode, 0) << i.result.out;
    // a file only the installed data has: the fresh home must receive it from there
    testsupport::WriteFile(i.Path("share/meroda/home/MARKER.TXT"), "installed\n");
    TempDir run;
    testsupport::WriteFile(run.File("s.txt"), "wait 100\n");
    // The home folder does not exist yet, so the program has to create and fill it. MARKER.TXT
    // must be in the installed data before this start.
    RunResult r = RunProgram(i.Path("bin/meroda"), {"--headless", "--home", run.File("home"), "--script",
                                                    run.File("s.txt"), "--screenshot", run.File("shot.png")});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(testsupport::ReadFile(run.File("home/MARKER.TXT")), "installed\n");
    EXPECT_TRUE(fs::is_regular_file(run.File("home/SAMPLE.DRW")));
    testsupport::Image shot;
    EXPECT_TRUE(testsupport::LoadPng(run.File("shot.png"), shot));
    // the installed export tool works from there too
    RunResult e = RunProgram(i.Path("bin/meroda-export"), {run.File("home/SAMPLE.DRW"), run.File("s.svg")});
    EXPECT_EQ(e.exitCode, 0) << e.out;
}

}  // namespace
