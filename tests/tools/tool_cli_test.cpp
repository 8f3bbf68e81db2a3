// The tools' command lines: --help and --version of each, refusals on one line, the parsers of export, print, session and thumbnailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tool_run.h"
#include "tools/cli/tool_cli.h"
#include "tools/export/export_arguments.h"
#include "tools/print/print_list.h"
#include "tools/session/session_arguments.h"
#include "tools/thumbnailer/thumbnail_arguments.h"

namespace {

using tooltest::RunResult;

// The help and version test goes through this list; the test of unknown options names its own
// three tools, without meroda-session.
const std::vector<std::string> kToolNames = {"meroda-export", "meroda-print", "meroda-session", "meroda-thumbnailer"};

// The built tool of that name.
RunResult RunTool(const std::string& name, const std::vector<std::string>& args) {
    // The namespace has to be spelled out, because the bare name would call this two-argument
    // wrapper again without end.
    return tooltest::RunTool(tooltest::kTools + name, args);
}

TEST(ToolCommandLines, HelpAndVersionPrintAndExitZero) {
    for (const std::string& tool : kToolNames) {
        for (const char* help : {"--help", "-h"}) {
            RunResult r = RunTool(tool, {help});
            EXPECT_EQ(r.exitCode, 0) << tool << " " << help << ": " << r.err;
            // Help asked for is a result and not an error, so it belongs on standard output and
            // has to open with the usage line of the very tool that was run.
            EXPECT_EQ(r.out.rfind("Usage: " + tool + " ", 0), 0u) << tool << ": " << r.out;
            EXPECT_NE(r.out.find("--version"), std::string::npos) << tool << ": " << r.out;
            EXPECT_EQ(r.err, "") << tool;
        }
        RunResult v = RunTool(tool, {"--version"});
        EXPECT_EQ(v.exitCode, 0) << tool << ": " << v.err;
        // The whole output is compared here, so the version is exactly one line with nothing
        // before or after it.
        EXPECT_EQ(v.out, tool + " (MERODA) " + MERODA_VERSION + "\n");
        EXPECT_EQ(v.err, "") << tool;
    }
}

TEST(ToolCommandLines, AnUnknownOptionIsOneLineOnStandardErrorAndExitOne) {
    for (const std::string& tool :
         {std::string("meroda-export"), std::string("meroda-print"), std::string("meroda-thumbnailer")}) {
        RunResult r = RunTool(tool, {"--frobnicate"});
        EXPECT_EQ(r.exitCode, 1) << tool;
        EXPECT_EQ(r.err, tool + ": unknown option --frobnicate (see --help)\n") << tool;
        EXPECT_EQ(r.out, "") << tool;
    }
}

TEST(ToolCommandLines, MessagesKeepToOneLineWhateverAFileNameHolds) {
    // The name carries a line break and an escape sequence. Copied raw into the message, the first
    // would split it into two lines and the second would reach the terminal as a control sequence.
    RunResult r = RunTool("meroda-export", {"no\nsuch\x1b[2J.drw", "out.svg"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
}

TEST(ToolCommandLines, TheLayerChoiceTakesAllStoredAndTheOlderVisible) {
    struct Case {
        const char* value;
        bool accepted;
        cli::Layers layers;
    };
    const Case cases[] = {{"all", true, cli::Layers::All},        {"stored", true, cli::Layers::Stored},
                          {"visible", true, cli::Layers::Stored}, {"ALL", false, cli::Layers::All},
                          {"", false, cli::Layers::All},          {"some", false, cli::Layers::All}};
    for (const Case& c : cases) {
        // The variable starts at All, and the refused values expect All afterwards, so a refusal
        // may not switch it to Stored. Matching is by exact letter case: "all" is accepted and
        // "ALL" is not.
        cli::Layers layers = cli::Layers::All;
        EXPECT_EQ(cli::ParseLayers(c.value, layers), c.accepted) << c.value;
        EXPECT_EQ(layers, c.layers) << c.value;
    }
}

// What no option takes is a file name; a word that looks like an unknown
// option, or an empty one, is refused.
TEST(ToolCommandLines, AWordThatIsNoOptionIsTakenAsAFileName) {
    struct Case {
        const char* arg;
        const char* says;  // "" = taken
    };
    // A lone dash and a dash further inside a path are taken as names; it is a leading dash with
    // more behind it that makes a word look like an option.
    const Case cases[] = {{"A.DRW", ""},
                          {"-", ""},
                          {"dir/-x.drw", ""},
                          {"-x", "unknown option -x"},
                          {"--x", "unknown option --x"},
                          {"", "an empty file name"}};
    for (const Case& c : cases) {
        // The list already holds one name, which shows that a taken word is appended behind it and
        // that a refused word leaves the list as it was.
        std::vector<std::string> files{"FIRST.DRW"};
        EXPECT_EQ(cli::TakeFileName(c.arg, files), c.says) << c.arg;
        const std::vector<std::string> kept = *c.says == '\0' ? std::vector<std::string>{"FIRST.DRW", c.arg}
                                                              : std::vector<std::string>{"FIRST.DRW"};
        EXPECT_EQ(files, kept) << c.arg;
    }
}

// ---- meroda-export ---------------------------------------------------------------------------

TEST(ExportArguments, TheSingleAndTheBatchForm) {
    exporter::ExportRequest single;
    // Without --to the format follows from the extension of the output file, and the upper-case
    // .PNG is recognised too.
    ASSERT_EQ(exporter::ParseExportArguments({"A.DRW", "out/a.PNG", "--scale", "2"}, single), "");
    EXPECT_FALSE(single.batch);
    EXPECT_EQ(single.inputs, std::vector<std::string>{"A.DRW"});
    EXPECT_EQ(single.output, "out/a.PNG");
    EXPECT_EQ(single.format, exporter::Format::Png);
    EXPECT_EQ(single.pixelsPerMm, 2);
    EXPECT_EQ(single.layers, cli::Layers::All) << "every layer unless asked otherwise";

    exporter::ExportRequest batch;
    // Options stand both before and after the drawings here, so the parser must not expect the
    // names last. The drawings keep the order in which they were given.
    ASSERT_EQ(exporter::ParseExportArguments({"--to", "pdf", "-o", "pics", "A.DRW", "b/B.DRW", "--layers", "stored"},
                                             batch),
              "");
    EXPECT_TRUE(batch.batch);
    EXPECT_EQ(batch.inputs, (std::vector<std::string>{"A.DRW", "b/B.DRW"}));
    EXPECT_EQ(batch.outputDir, "pics");
    EXPECT_EQ(batch.format, exporter::Format::Pdf);
    EXPECT_EQ(batch.layers, cli::Layers::Stored);
}

TEST(ExportArguments, WhatIsWrongIsSaid) {
    // The field says holds only a fragment of the message, so the wording around it may change
    // without breaking a row.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"A.DRW"}, "expects an input drawing and an output file"},
        {{"A.DRW", "b.svg", "c.svg"}, "expects an input drawing and an output file"},
        {{"A.DRW", "b.jpg"}, "unknown extension"},
        {{"--to", "svg", "A.DRW"}, "--to needs -o DIR"},
        {{"-o", "dir", "A.DRW"}, "-o DIR needs --to"},
        {{"--to", "jpg", "-o", "dir", "A.DRW"}, "--to expects svg, pdf or png"},
        {{"--to", "svg", "-o", "dir"}, "expects the drawings to convert"},
        {{"--to", "svg", "-o", "", "A.DRW"}, "-o expects a directory"},
        {{"A.DRW", "b.svg", "--layers"}, "--layers needs a value"},
        {{"A.DRW", "b.svg", "--layers", "hidden"}, "--layers expects all or stored"},
        {{"A.DRW", "b.png", "--scale", "40"}, "--scale expects"},
        {{"A.DRW", "b.png", "--scale", "2x"}, "--scale expects"},
        {{"A.DRW", "b.png", "-x"}, "unknown option -x"},
        {{"", "b.png"}, "an empty file name"},
    };
    for (const Case& c : cases) {
        exporter::ExportRequest request;
        const std::string why = exporter::ParseExportArguments(c.args, request);
        // Arguments that are accepted give an empty message, in which no fragment can be found, so
        // a row wrongly let through fails here as well.
        EXPECT_NE(why.find(c.says), std::string::npos) << c.says << ": " << why;
    }
}

TEST(ExportArguments, ABatchNamesEachPictureAfterItsDrawingAndSkipsASecondOfTheSameName) {
    exporter::ExportRequest r;
    // The directory is given with a trailing slash and the expected names hold just one, so
    // joining must not double it. The drawings mix a repeated name, a name differing only in case,
    // a bare directory and a name without extension.
    ASSERT_EQ(exporter::ParseExportArguments(
                  {"--to", "png", "-o", "out/", "a/PLAN.DRW", "b/PLAN.DRW", "KREIS.drw", "plan.DRW", "c/", "NOEXT"}, r),
              "");
    const std::vector<exporter::BatchItem> items = exporter::PlanBatch(r);
    // There is one item for every input, skipped ones included, which lets the indexes below
    // follow the order of the command line.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].output, "out/PLAN.png");
    EXPECT_EQ(items[0].skipped, "");
    EXPECT_EQ(items[1].output, "out/PLAN.png");
    // A skipped item still carries the output name it would have had, and its message names the
    // drawing that took that name first.
    EXPECT_EQ(items[1].skipped, "gives the same output name as a/PLAN.DRW; skipped");
    EXPECT_EQ(items[2].output, "out/KREIS.png");
    EXPECT_EQ(items[3].output, "out/plan.png");
    EXPECT_EQ(items[3].skipped, "") << "another name on a file system that tells case apart";
    EXPECT_NE(items[4].skipped, "") << "a directory name gives no picture name";
    EXPECT_EQ(items[5].output, "out/NOEXT.png");
}

// ---- meroda-print ------------------------------------------------------------------------------

TEST(PrintList, EachDrawingOnceInTheOrderOfItsFirstLine) {
    // The list mixes both line endings, an empty line and a last line without an ending. c:\a.drw
    // repeats the first line in another case, and C:\SUB\..\B.DRW resolves to C:\B.DRW, so six
    // lines come down to three drawings, each in the spelling of its first line.
    const std::string list = "C:\\A.DRW\r\nC:\\B.DRW\nc:\\a.drw\r\n\r\nC:\\SUB\\..\\B.DRW\r\nC:\\C.DRW";
    EXPECT_EQ(printing::ListedDrawings(list), (std::vector<std::string>{"C:\\A.DRW", "C:\\B.DRW", "C:\\C.DRW"}));
    EXPECT_EQ(printing::ListedDrawings(""), std::vector<std::string>{});
    EXPECT_EQ(printing::ListedDrawings("\r\n\n\r\n"), std::vector<std::string>{});
}

TEST(PrintList, ALineIsCutAtEightyCharactersAsTheProgramKeepsIt) {
    // The path has 3 + 100 = 103 characters, so the last 23 are lost.
    const std::string longPath = "C:\\" + std::string(100, 'X');
    const std::vector<std::string> drawings = printing::ListedDrawings(longPath + "\r\n");
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0], longPath.substr(0, 80));
    // lines the DOS paths cannot read stay in, once each: the print names them as it skips them
    EXPECT_EQ(printing::ListedDrawings("..\\X\r\n..\\X\r\nfoo\r\n"), (std::vector<std::string>{"..\\X", "foo"}));
}

TEST(PrintList, AHundredThousandLinesOfTenDrawingsGiveTenDrawings) {
    std::string list;
    // i % 10 runs through PLAN0 to PLAN9 in the first ten lines, and every later line is a repeat.
    // That first round fixes the order, which is why index 9 holds PLAN9.
    for (int i = 0; i < 100000; ++i) list += "C:\\PLAN" + std::to_string(i % 10) + ".DRW\r\n";
    const std::vector<std::string> drawings = printing::ListedDrawings(list);
    ASSERT_EQ(drawings.size(), 10u);
    EXPECT_EQ(drawings[9], "C:\\PLAN9.DRW");
}

TEST(PrintArguments, TheOptionsOfThePrintTool) {
    printing::PrintRequest r;
    ASSERT_EQ(printing::ParsePrintArguments(
                  {"--printer", "office", "--layers", "visible", "--home", "/h", "--drive", "D=/d", "L.LST"}, r),
              "");
    EXPECT_EQ(r.printer, "office");
    // "visible" is the other word for the stored layers, so the print tool shares the layer words
    // of the export.
    EXPECT_EQ(r.layers, cli::Layers::Stored);
    EXPECT_EQ(r.list, "L.LST");
    EXPECT_EQ(r.platform.home, "/h");
    ASSERT_EQ(r.platform.drives.size(), 1u);
    EXPECT_EQ(r.platform.drives[0].first, 'D');
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // These rows too compare only a fragment. Drive C is refused here although D was accepted
    // above, and --scale, an option of the export, is unknown to the print tool.
    const Case cases[] = {{{"--pdf"}, "--pdf needs a value"},
                          {{"A.LST", "B.LST"}, "expects one print list"},
                          {{"--layers", "odd"}, "--layers expects all or stored"},
                          {{"--drive", "C=/x"}, "--drive"},
                          {{"--scale", "2"}, "unknown option --scale"}};
    for (const Case& c : cases) {
        printing::PrintRequest request;
        EXPECT_NE(printing::ParsePrintArguments(c.args, request).find(c.says), std::string::npos) << c.says;
    }
}

// ---- meroda-session and meroda-thumbnailer -----------------------------------------------------

TEST(SessionArguments, TheFileTheFirstRunOpenedIsLeftOutOfTheNext) {
    // The file to leave out appears as a plain word, and two others are given through --open, once
    // with the value as its own word and once joined by an equals sign. All three go, although
    // only the plain word equals the name passed in; --home with its value and the plain word 2
    // stay.
    const std::vector<std::string> args = {"--home", "/h", "--open", "A.DRW", "--open=B.DRW", "plan.drw", "2"};
    EXPECT_EQ(session::WithoutFile(args, "plan.drw"), (std::vector<std::string>{"--home", "/h", "2"}));
    // --home and --drive are kept with their values in either spelling. --heap goes together with
    // its 64, and the last --home is dropped because no value follows it.
    EXPECT_EQ(session::DriveOptions({"--home", "/h", "--drive=D=/d", "--heap", "64", "--drive", "E=/e", "--home"}),
              (std::vector<std::string>{"--home", "/h", "--drive=D=/d", "--drive", "E=/e"}));
}

TEST(ThumbnailArguments, SizeDrawingAndPicture) {
    thumbnail::ThumbnailRequest r;
    ASSERT_EQ(thumbnail::ParseThumbnailArguments({"-s", "256", "in.drw", "out.png"}, r), "");
    EXPECT_EQ(r.size, 256);
    EXPECT_EQ(r.input, "in.drw");
    EXPECT_EQ(r.output, "out.png");
    // A fresh request is used so that the 256 parsed above cannot hide a default that was never
    // set.
    thumbnail::ThumbnailRequest plain;
    ASSERT_EQ(thumbnail::ParseThumbnailArguments({"in.drw", "out"}, plain), "");
    EXPECT_EQ(plain.size, thumbnail::kDefaultSize);
    // Sizes 0 and 4097 are both refused, as is a number with letters behind it. The other rows
    // have a missing value, too few or too many names, or an unknown option.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"-s", "0", "a", "b"},
                                                                                     {"-s", "4097", "a", "b"},
                                                                                     {"-s", "12px", "a", "b"},
                                                                                     {"-s"},
                                                                                     {"a"},
                                                                                     {"a", "b", "c"},
                                                                                     {"--big", "a", "b"}}) {
        thumbnail::ThumbnailRequest request;
        EXPECT_NE(thumbnail::ParseThumbnailArguments(bad, request), "") << bad[0];
    }
    // the longer side of the page becomes the size, upright or crosswise
    EXPECT_DOUBLE_EQ(thumbnail::PixelsPerMmFor(256, 21000, 29700), 256 / 297.0);
    // The page is in hundredths of a millimetre, so 29700 is 297 mm and the scale is 128 / 297,
    // about 0.43 pixels a millimetre. Turning the page must not change which side is measured.
    EXPECT_DOUBLE_EQ(thumbnail::PixelsPerMmFor(128, 29700, 21000), 128 / 297.0);
}

}  // namespace
