// meroda-print and meroda-session: the print list as one PDF, lp, and the print round around the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace tooltest;

// Runs the print and session tools as separate processes and checks their exit codes, messages and
// files. The print tests work in a PrintHome, a folder with drawings and a print list, and measure
// the resulting PDF with pdfinfo or pdftoppm. The session tests mostly work in a SessionBench,
// where shell scripts take the place of the program and the print tool and log how they were
// called. Those scripts, like the ones for lp and lpstat, are written by this helper, which also
// makes them executable, since otherwise they could not be started.
void WriteScriptFile(const std::string& path, const std::string& text) {
    WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

// Page n's size in points as pdfinfo reports it.
bool PageSize(const std::string& info, int page, double& width, double& height) {
    // pdfinfo pads the page number to four places when asked for a range, so page 1 is looked up
    // as "Page    1 size:".
    char label[32];
    std::snprintf(label, sizeof label, "Page %4d size:", page);
    const std::size_t at = info.find(label);
    // A label that is not found ends the test before the pointer is formed. sscanf must read both
    // numbers, or the result is false.
    return at != std::string::npos &&
           std::sscanf(info.c_str() + at + std::string(label).size(), "%lf x %lf", &width, &height) == 2;
}

// There are 2540 units to the inch, so one is a hundredth of a millimetre: 21000 by 29700 is 210
// by 297 mm.
struct PageFormat {
    double width, height;  // page units
};
constexpr PageFormat kA4Upright{21000, 29700}, kA5Crosswise{21000, 14900}, kLetterUpright{21590, 27940};

// A home with three drawings of different pages, a damaged one, and a list
// that names them, a missing file and a path that leaves the drives.
struct PrintHome {
    // Declared before home, whose initial value is built from it.
    TempDir tmp;
    std::string home = tmp.File("home");
    PrintHome() {
        fs::create_directories(home);
        fs::create_directories(tmp.File("bin"));
        WriteFile(home + "/A.DRW", ReadFile(kSample));
        WriteFile(home + "/B.DRW", SampleWithPage(false, 21000, 14900));
        WriteFile(home + "/C.DRW", SampleWithPage(true, 21590, 27940));
        // Cut off after 400 bytes, so the file exists but cannot be read as a drawing.
        WriteFile(home + "/BAD.DRW", ReadFile(kSample).substr(0, 400));
        // The good entries stand in the order A, B, C with the bad ones between them, so the PDF's
        // pages show both that bad entries are passed over and that the order is kept.
        WriteFile(
            home + "/TALPORT.LST",
            "C:\\A.DRW\r\nC:\\MISSING.DRW\r\nC:\\BAD.DRW\r\nC:\\B.DRW\r\nC:\\..\\..\\ETC\\PASSWD\r\nC:\\C.DRW\r\n");
    }
    // The test's own bin folder comes first, so an lp or lpstat script written there is found
    // before the system's.
    std::vector<std::string> Env() const { return {"PATH=" + tmp.File("bin") + ":/usr/bin:/bin"}; }
};

// Expects the pages of A.DRW, B.DRW and C.DRW in this order. A failed ASSERT in here leaves only
// this helper; the calling test goes on.
void ExpectThreePages(const std::string& pdf) {
    // The page range makes pdfinfo list a size for each page; without it there is one "Page size:"
    // line, which PageSize does not match.
    RunResult info = RunProgram("/usr/bin/pdfinfo", {"-f", "1", "-l", "3", pdf});
    ASSERT_EQ(info.exitCode, 0) << info.out;
    EXPECT_NE(info.out.find("Pages:           3"), std::string::npos) << info.out;
    const PageFormat pages[] = {kA4Upright, kA5Crosswise, kLetterUpright};
    for (int n = 1; n <= 3; ++n) {
        double width = 0, height = 0;
        ASSERT_TRUE(PageSize(info.out, n, width, height)) << info.out;
        // Page units to points, 72 to the inch: 21000 * 72 / 2540 = 595.276 and 21590 * 72 / 2540
        // = 612. The tolerance covers the rounding in pdfinfo's output.
        EXPECT_NEAR(width, pages[n - 1].width * 72 / 2540, 0.01) << n;
        EXPECT_NEAR(height, pages[n - 1].height * 72 / 2540, 0.01) << n;
    }
}

TEST(Print, TheListBecomesOnePdfPagePerDrawingInItsPageFormat) {
    PrintHome h;
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home, "--pdf", h.tmp.File("out.pdf")}, h.Env());
    // Skipped entries do not make the run fail as long as something was printed.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectThreePages(h.tmp.File("out.pdf"));
    // what could not be read is named and skipped
    for (const char* skipped : {"C:\\MISSING.DRW: no such file; skipped", "C:\\BAD.DRW: the file is damaged; skipped",
                                "C:\\..\\..\\ETC\\PASSWD: "})
        EXPECT_NE(r.err.find(skipped), std::string::npos) << r.err;
}

TEST(Print, WithoutAPrinterThePdfLiesBesideTheList) {
    PrintHome h;
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home}, h.Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, h.home + "/TALPORT.pdf\n");
    ExpectThreePages(h.home + "/TALPORT.pdf");
    // a list named on the command line: beside it
    fs::copy_file(h.home + "/TALPORT.LST", h.tmp.File("SESSION.LST"));
    // This list lies outside the home, so SESSION.pdf shows that the PDF takes its folder and name
    // from the list, while the drawings still come from --home.
    r = RunTool(kTools + "meroda-print", {"--home", h.home, h.tmp.File("SESSION.LST")}, h.Env());
    EXPECT_EQ(r.out, h.tmp.File("SESSION.pdf") + "\n") << r.err;
    ExpectThreePages(h.tmp.File("SESSION.pdf"));
}

TEST(Print, LpGetsThePdfForTheNamedOrTheDefaultPrinter) {
    PrintHome h;
    const std::string bin = h.tmp.File("bin");
    // This lp writes its arguments one to a line and copies the file named last. The copy is taken
    // while lp runs, so the check below does not depend on the PDF outliving the print tool.
    WriteScriptFile(bin + "/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + bin +
                                     "/lp-args\nfor a; do last=$a; done\ncp \"$last\" " + bin + "/printed.pdf\n");
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home, "--printer", "office"}, h.Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "3 pages sent to office\n");
    const std::string args = ReadFile(bin + "/lp-args");
    // rfind from position 0 matches only at the start: the first two arguments have to be -d and
    // the printer's name.
    EXPECT_EQ(args.rfind("-d\noffice\n", 0), 0u) << args;
    ExpectThreePages(bin + "/printed.pdf");
    // A PDF that lp accepted is not also left beside the list.
    EXPECT_FALSE(fs::exists(h.home + "/TALPORT.pdf"));
    // no printer named and none set as default: not printed
    fs::remove(bin + "/lp-args");
    r = RunTool(kTools + "meroda-print", {"--home", h.home}, h.Env());
    EXPECT_FALSE(fs::exists(bin + "/lp-args"));
    EXPECT_TRUE(fs::exists(h.home + "/TALPORT.pdf"));
    // CUPS's default printer
    WriteScriptFile(bin + "/lpstat", "#!/bin/sh\necho 'system default destination: hall'\n");
    // Again no --printer, so the name "hall" can come only from the lpstat script's answer.
    r = RunTool(kTools + "meroda-print", {"--home", h.home}, h.Env());
    EXPECT_EQ(r.out, "3 pages sent to hall\n") << r.err;
    EXPECT_EQ(ReadFile(bin + "/lp-args").rfind("-d\nhall\n", 0), 0u);
    // a printer that refuses: the PDF is kept beside the list
    fs::remove(h.home + "/TALPORT.pdf");
    // Replaces the lp that accepted everything. The PDF of the earlier run was removed just
    // before, so the one checked below must come from this run.
    WriteScriptFile(bin + "/lp", "#!/bin/sh\nexit 1\n");
    r = RunTool(kTools + "meroda-print", {"--home", h.home, "--printer", "office"}, h.Env());
    // A refused print still counts as success, because the PDF is there for the user.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("printing failed"), std::string::npos) << r.err;
    ExpectThreePages(h.home + "/TALPORT.pdf");
}

TEST(Print, NothingToPrintIsAFailure) {
    PrintHome h;
    // The only entry is skipped, which leaves no page at all; unlike a partly readable list, this
    // ends with exit 1.
    WriteFile(h.home + "/TALPORT.LST", "C:\\MISSING.DRW\r\n");
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home}, h.Env());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nothing to print"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(h.home + "/TALPORT.pdf"));
    fs::remove(h.home + "/TALPORT.LST");
    // With no list at all the message has to name the file that was looked for.
    r = RunTool(kTools + "meroda-print", {"--home", h.home}, h.Env());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("TALPORT.LST"), std::string::npos) << r.err;
}

TEST(Print, ADrawingNamedAgainIsPrintedOnce) {
    PrintHome h;
    // Six entries, three drawings: letter case does not matter and "X\.." cancels out, so c:\b.drw
    // and C:\X\..\B.DRW are the same file. The folder X is never created here, so the path has to
    // be reduced by its text. Each drawing keeps the place of its first mention, giving A, B, C.
    WriteFile(h.home + "/TALPORT.LST",
              "C:\\A.DRW\r\nc:\\b.drw\r\nC:\\A.DRW\r\nC:\\X\\..\\B.DRW\r\nC:\\C.DRW\r\nc:\\a.DRW\r\n");
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home, "--pdf", h.tmp.File("out.pdf")}, h.Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Repeats are dropped without a message, unlike entries that cannot be read.
    EXPECT_EQ(r.err, "");
    ExpectThreePages(h.tmp.File("out.pdf"));
}

TEST(Print, EveryLayerIsPrintedUnlessTheStoredOnesAreAsked) {
    // the sample's layer 3 is stored hidden: a dashed line across the page left of the house
    PrintHome h;
    WriteFile(h.home + "/TALPORT.LST", "C:\\A.DRW\r\n");
    // Prints with the given extra arguments, renders the page and counts the dark pixels where the
    // dashed line runs. It returns a number, so it must use EXPECT: ASSERT works only in functions
    // that return nothing.
    auto inkLeftOfTheHouse = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--home", h.home, "--pdf", h.tmp.File("out.pdf")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunTool(kTools + "meroda-print", args, h.Env()).exitCode, 0);
        // 2 pixels a millimetre: 120 mm down is row 240
        RunResult page = RunProgram("/usr/bin/pdftoppm",
                                    {"-r", "50.8", "-png", "-singlefile", h.tmp.File("out.pdf"), h.tmp.File("page")});
        EXPECT_EQ(page.exitCode, 0) << page.out;
        testsupport::Image png;
        EXPECT_TRUE(testsupport::LoadPng(h.tmp.File("page.png"), png));
        int ink = 0;
        // Columns 24 to 75 are 12 to 38 mm from the left edge, and the five rows around 240 allow
        // for the line's place and width. An image too short to hold row 240 counts as no ink.
        for (int x = 24; x < 76 && png.height > 240; ++x)
            for (int y = 238; y <= 242; ++y) ink += (png.At(x, y) & 0xFF) < 200 ? 1 : 0;
        return ink;
    };
    // Stands in the test body, not in the lambda, because GTEST_SKIP returns without a value. It
    // has to come before the first call.
    if (!fs::exists("/usr/bin/pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // The window holds 52 * 5 = 260 pixels; a thin dashed line darkens only part of them, so the
    // limit is low.
    EXPECT_GT(inkLeftOfTheHouse({}), 20);
    EXPECT_GT(inkLeftOfTheHouse({"--layers", "all"}), 20);
    EXPECT_EQ(inkLeftOfTheHouse({"--layers", "stored"}), 0);
    // "visible" is accepted as another word for "stored".
    EXPECT_EQ(inkLeftOfTheHouse({"--layers", "visible"}), 0);
}

// What the print tool cannot read or write: one line, exit 1, no PDF left
// behind; a link at the PDF's name is replaced, never written through.
TEST(Print, ABadListOrOutputIsOneLineAndNoPdfAndALinkIsNotWrittenThrough) {
    PrintHome h;
    WriteFile(h.home + "/TALPORT.LST", "C:\\A.DRW\r\n");
    fs::create_directories(h.tmp.File("out"));
    fs::create_directories(h.tmp.File("adir.lst"));
    // The arguments that follow --home, and a part of the message they must lead to.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // In order: a list that does not exist, a folder given as the list, a PDF in a folder that
    // does not exist, and an unknown word for --layers.
    const Case cases[] = {
        {{h.tmp.File("missing.lst"), "--pdf", h.tmp.File("out/a.pdf")}, "no such file"},
        {{h.tmp.File("adir.lst"), "--pdf", h.tmp.File("out/a.pdf")}, "not a file"},
        {{"--pdf", h.tmp.File("out/no/such/dir/a.pdf")}, "cannot write"},
        {{"--layers", "hidden", "--pdf", h.tmp.File("out/a.pdf")}, "--layers expects all or stored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--home", h.home};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = RunTool(kTools + "meroda-print", args, h.Env());
        EXPECT_EQ(r.exitCode, 1) << c.says;
        EXPECT_EQ(r.err.rfind("meroda-print: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one line break means exactly one line of message.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // All cases share this folder, so it must be empty after each one; a half-written or
        // temporary file would show up here as well.
        EXPECT_TRUE(fs::is_empty(h.tmp.File("out"))) << c.says;
    }
    TempDir outside;
    WriteFile(outside.File("victim"), "keep");
    // The link points out of the output folder, so writing through it would change a file the user
    // never named.
    fs::create_symlink(outside.File("victim"), h.tmp.File("out/plan.pdf"));
    RunResult r = RunTool(kTools + "meroda-print", {"--home", h.home, "--pdf", h.tmp.File("out/plan.pdf")}, h.Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(outside.File("victim")), "keep");
    // The name now belongs to a file of its own, and the PDF's first bytes are checked in it.
    EXPECT_FALSE(fs::is_symlink(h.tmp.File("out/plan.pdf")));
    EXPECT_EQ(ReadFile(h.tmp.File("out/plan.pdf")).rfind("%PDF", 0), 0u);
}

// ---- the session ---------------------------------------------------------------------------

// meroda-session beside a stand-in program that asks for printing on its
// first run, and a stand-in print program; both log their arguments.
struct SessionBench {
    TempDir tmp;
    // Built from tmp, so they have to be declared after it. The constructor writes their paths
    // into the scripts.
    std::string bin = tmp.File("bin"), home = tmp.File("home"), log = tmp.File("log");
    explicit SessionBench(int exitCode = 0) {
        fs::create_directories(bin);
        fs::create_directories(home);
        fs::copy_file(kTools + "meroda-session", bin + "/meroda-session");
        // The script logs its arguments, then raises a run number kept in the file count. With no
        // such file the number becomes 1 and TALPORT.BAT is written as the print request; later
        // runs write none, which lets the session end. cat is called by its full path because one
        // test runs the script with a PATH that leads to no programs.
        WriteScriptFile(bin + "/meroda", "#!/bin/sh\necho \"meroda $*\" >> " + log + "\nn=$(/bin/cat " +
                                             tmp.File("count") + " 2>/dev/null || echo 0)\nn=$((n+1))\necho $n > " +
                                             tmp.File("count") +
                                             "\nif [ $n -eq 1 ]; then printf 'ZUB MERODA\\r\\nMERODA\\r\\n' > " + home +
                                             "/TALPORT.BAT; fi\nexit " + std::to_string(exitCode) + "\n");
        WriteScriptFile(bin + "/meroda-print", "#!/bin/sh\necho \"print $*\" >> " + log + "\n");
        WriteFile(tmp.File("plan.drw"), ReadFile(kSample));
    }
};

TEST(Session, APrintRequestPrintsAndStartsTheProgramAgainWithoutTheFile) {
    SessionBench s;
    RunResult r = RunTool(s.bin + "/meroda-session", {"--home", s.home, s.tmp.File("plan.drw")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The drawing is passed to the first start only; the print tool and the second start get just
    // the home.
    EXPECT_EQ(ReadFile(s.log), "meroda --home " + s.home + " " + s.tmp.File("plan.drw") + "\nprint --home " + s.home +
                                   "\nmeroda --home " + s.home + "\n");
    EXPECT_EQ(ReadFile(s.home + "/TALPORT.BAT"), "");
}

TEST(Session, AnEndWithoutAPrintRequestOrWithAnErrorEndsTheSession) {
    // This program also writes a print request, since it is its first run, yet exit code 3 wins:
    // nothing is printed, nothing is started again, and the code is passed on.
    SessionBench failing(3);
    RunResult r = RunTool(failing.bin + "/meroda-session", {"--home", failing.home});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(ReadFile(failing.log), "meroda --home " + failing.home + "\n");
    SessionBench plain;
    // With 1 stored, the coming run counts as the second and asks for nothing.
    WriteFile(plain.tmp.File("count"), "1\n");  // the stand-in asks for printing on its first run only
    r = RunTool(plain.bin + "/meroda-session", {"--home", plain.home, "2"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadFile(plain.log), "meroda --home " + plain.home + " 2\n");
}

// The program found as a user runs the session: beside it (installed), one
// folder up (the tools of a build), or on PATH; else one line saying so.
TEST(Session, TheProgramIsFoundBesideOneFolderUpOrOnPath) {
    SessionBench s;
    const std::string up = s.tmp.File("up"), tools = s.tmp.File("up/tools"), path = s.tmp.File("path"),
                      none = s.tmp.File("none");
    for (const std::string& dir : {tools, path, none}) fs::create_directories(dir);
    // Only the session tool goes into up/tools, so there is no program beside it and the search
    // has to go further.
    fs::copy_file(s.bin + "/meroda-session", tools + "/meroda-session");
    fs::copy_file(s.bin + "/meroda", up + "/meroda");
    WriteFile(s.tmp.File("count"), "1\n");  // no print request
    // PATH names an empty folder, so the program can be found only in up.
    RunResult r = RunTool(tools + "/meroda-session", {"--home", s.home}, {"PATH=" + none});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(s.log), "meroda --home " + s.home + "\n") << "one folder up";
    fs::remove(up + "/meroda");
    fs::copy_file(s.bin + "/meroda", path + "/meroda");
    // With the copy in up gone only PATH is left, and its first entry is empty, so the search has
    // to go on to the second.
    r = RunTool(tools + "/meroda-session", {"--home", s.home}, {"PATH=" + none + ":" + path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The log is appended to, so the line of the first run is still there.
    EXPECT_EQ(ReadFile(s.log), "meroda --home " + s.home + "\nmeroda --home " + s.home + "\n") << "on PATH";
    // The program still lies in path, but PATH no longer names that folder.
    r = RunTool(tools + "/meroda-session", {"--home", s.home}, {"PATH=" + none});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "meroda-session: cannot start meroda\n");
}

// The session of the build tree starts the program of the build tree.
TEST(Session, FromTheBuildTreeItRunsTheBuiltProgram) {
    TempDir tmp;
    WriteFile(tmp.File("s.txt"), "wait 100\n");
    RunResult r = RunTool(kTools + "meroda-session",
                          {"--headless", "--home", tmp.File("home"), "--script", tmp.File("s.txt")},
                          {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot start"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(tmp.File("home/SAMPLE.DRW"))) << "the program filled its home";
}

}  // namespace
