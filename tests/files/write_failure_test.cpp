// Every writer of the program through every failure point of the file services: nothing lost, nothing torn, always told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/selector_script.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/patterns.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/pattern_file.h"
#include "files/pattern_table.h"
#include "files/print_list.h"
#include "files/symbol_file.h"
#include "fixture_builder.h"
#include "plans_fixture.h"
#include "platform/dos.h"
#include "shell/preferences.h"
#include "shell/session_files.h"
#include "shell/state.h"
#include "support/test_support.h"
#include "ui/screen.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using namespace document;
using platform::DosFault;

// Every file below a directory, by its path relative to it.
using Tree = std::map<std::string, std::string>;

// Records regular files only, so a directory without files leaves no trace in the map.
Tree ReadTree(const std::string& dir) {
    Tree tree;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) tree[fs::relative(e.path(), dir).string()] = testsupport::ReadFile(e.path().string());
    return tree;
}

void WriteTree(const std::string& dir, const Tree& tree) {
    // Removing everything first also clears away temporary files and links from an earlier run,
    // which would otherwise be taken for leftovers of the next one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : tree) {
        fs::create_directories(fs::path(dir + "/" + name).parent_path());
        testsupport::WriteFile(dir + "/" + name, bytes);
    }
}

// The drawing in memory as bytes: page, patterns, and every layer's elements with their members.
std::string MemoryDump() {
    std::string dump = std::to_string(View.PageWidth) + "x" + std::to_string(View.PageHeight) +
                       (View.PageUpright ? "u" : "l") + std::to_string(View.UnitSystem) + ";";
    for (const Pattern& p : PatternTable) dump.append(p.begin(), p.end());
    auto add = [&](ElementRef e) { dump.append(reinterpret_cast<const char*>(Bytes(e)), ElementSize(e)); };
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        dump += "|" + std::to_string(layer) + (LayerRecord(layer).visible ? "v" : "h");
        ForEachElement(layer, [&](ElementRef e) {
            add(e);
            if (Kind(e) == kKindGroup) ForEachMember(e, add);
        });
    }
    return dump;
}

PatternTableRecord NumberedPatterns() {
    PatternTableRecord table{};
    // Gives rows unlike one another and values cut to eight bits: row 3 of pattern 2 is 2 * 8 + 3
    // + 1 = 20. It stands against the default table that SetUp wrote, so a successful write
    // changes the file.
    for (std::size_t p = 0; p < table.size(); ++p)
        for (std::size_t row = 0; row < 8; ++row) table[p][row] = static_cast<uint8_t>(p * 8 + row + 1);
    return table;
}

// One writer of the program: what it needs first (done before the fault
// is armed), the write itself, and whether it told of a failure (a warning
// box, or an error code where its caller shows the warning).
struct Writer {
    const char* what;
    // May be empty; Run and the link test check for that before calling it.
    std::function<void()> prepare;
    std::function<bool()> write;
};

class WriteFailureTest : public files_test::PlansOnDriveD {
protected:
    std::vector<std::string>& warnings = FileErrors.held;  // what the failed operations reported
    Tree homeBefore, plansBefore;

    // C: the home with the print list and the patterns; D: the drawing
    // PLAN.DRW, an older autosave and OTHER.DRW to overlay.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpPlans("SUB"));
        DrawingFile = {"OTHER.DRW", "D:\\", "*.DRW"};
        ASSERT_EQ(SaveDrawing(), platform::kDosOk);
        fs::copy_file(plans + "/PLAN.DRW", plans + "/AUTOSAVE.DRW");
        testsupport::WriteFile(home + "/TALPORT.LST", "C:\\OLD.DRW\r\n");
        testsupport::WriteFile(home + "/" + shell::kPrintBatchName, "ALT\r\n");
        testsupport::WriteFile(home + "/" + shell::kPreferencesName, std::string(100, 'p'));
        ASSERT_EQ(WritePatternFile("C:\\DRAW.PAT", DefaultPatternTable()), platform::kDosOk);
        homeBefore = ReadTree(home);
        plansBefore = ReadTree(plans);
        ASSERT_TRUE(warnings.empty());
    }

    // The files as SetUp left them, and the drawing being worked on: two
    // rectangles, unsaved, named D:\PLAN.DRW.
    void Reset() {
        WriteTree(home, homeBefore);
        WriteTree(plans, plansBefore);
        NewDrawing();
        PatternTable = DefaultPatternTable();
        AddRectangles(2, 5000);
        DrawingFile = {"PLAN.DRW", "D:\\", "*.DRW"};
        Drawing.ModifiedFlag = true;
        warnings.clear();
    }

    // Every writer of the program, one row each.
    std::vector<Writer> Writers() {
        auto saveAs = [this](const std::string& script) {
            selector_test::StartScript(script);
            SaveAs();
            return !warnings.empty();
        };
        // clang-format off
        return {
            {"^S", nullptr, [this] {
                 SaveCommand();
                 return !warnings.empty();
             }},
            {"Sichern als over a file, Löschen", nullptr,
             [saveAs] { return saveAs("type d:plan\nkey alt+o\nwait 100\nkey alt+l\n"); }},
            {"Sichern als under a new name", nullptr, [saveAs] { return saveAs("type d:neu\nkey alt+o\n"); }},
            // an autosave of another state first, so that this one is due
            {"autosave",
             [] {
                 DrawingFile.directory = "C:\\SUB\\";
                 AutosaveDrawing();
                 DrawingFile.directory = "D:\\";
             },
             [this] {
                 AutosaveDrawing();
                 return !warnings.empty();
             }},
            {"^S after Überlagern",
             [] {
                 selector_test::StartScript("type d:other\nkey alt+o\n");
                 OverlayDrawing();
             },
             [this] {
                 SaveCommand();
                 return !warnings.empty();
             }},
            {"pattern file", nullptr,
             [] { return WritePatternFile("C:\\DRAW.PAT", NumberedPatterns()) != platform::kDosOk; }},
            {"print list", nullptr, [] { return AddToPrintList("C:\\NEU.DRW") != platform::kDosOk; }},
            {"print list renewed at start", nullptr, [] { return RenewPrintList() != platform::kDosOk; }},
            {"Präferenzen sichern", nullptr, [this] {
                 shell::WritePreferences();
                 return !warnings.empty();
             }},
            // nothing unsaved, so that no question comes first
            {"Bild(er) drucken: the print batch", [] { Drawing.ModifiedFlag = false; }, [this] {
                 shell::PrintHandOff();
                 shell::State.quitFlag = false;
                 return !warnings.empty();
             }},
            {"Sitzung beenden: batch and list emptied", [] { Drawing.ModifiedFlag = false; }, [this] {
                 shell::EndSession();
                 shell::State.quitFlag = false;
                 return !warnings.empty();
             }},
            {"print batch emptied at start", nullptr, [this] {
                 shell::EmptyPrintBatch();
                 return !warnings.empty();
             }},
            {"symbol store",
             [] {
                 ResetSymbolFile();
                 OpenSymbolFileAt("C:\\LIB.SYM");
                 ForEachElement(Drawing.CurrentLayer, [](ElementRef e) { SetFlag(e, kSelectedBit, true); });
             },
             [] { return StoreSymbol(FreeSymbolSlot(), "Teil", SummariseSelection()) != platform::kDosOk; }},
        };
        // clang-format on
    }

    struct Outcome {
        bool modifiedBefore = false;  // ModifiedFlag when the write began
        bool told = false;
        Tree home, plans;
        std::string memory;
        bool modified = false;
        DrawingFileState file;
    };

    Outcome Run(const Writer& w, DosFault fault, unsigned n, int error, bool& fired) {
        Reset();
        if (w.prepare) w.prepare();
        WriteTree(home, homeBefore);
        WriteTree(plans, plansBefore);
        warnings.clear();
        platform::DosFailAfter(fault, n, error);
        Outcome out;
        out.modifiedBefore = Drawing.ModifiedFlag;
        out.told = w.write();
        fired = n != 0 && !platform::DosFaultPending();
        platform::DosFailAfter(fault, 0, platform::kDosOk);
        EXPECT_EQ(ui::WindowStack.level, 1) << w.what << ": a window was left open";
        out.home = ReadTree(home);
        out.plans = ReadTree(plans);
        out.memory = MemoryDump();
        out.modified = Drawing.ModifiedFlag;
        out.file = DrawingFile;
        return out;
    }

    // Every file after the failed write is as it was or as the write
    // without a fault leaves it; nothing else (no temporary file) is there.
    static void ExpectOldOrNew(const Tree& after, const Tree& before, const Tree& clean, const std::string& where) {
        for (const auto& [name, bytes] : after) {
            // A name in neither map makes both tests below false, so a leftover temporary file is
            // reported in the same way as a half-written one.
            const auto old = before.find(name), written = clean.find(name);
            const bool isOld = old != before.end() && old->second == bytes;
            const bool isNew = written != clean.end() && written->second == bytes;
            EXPECT_TRUE(isOld || isNew) << where << ": " << name << " is torn or left over";
        }
        // a file that was there goes only where the write without a fault removes it too
        for (const auto& [name, bytes] : before) {
            // The deletion itself may be part of the work, so a missing file is held against the
            // writer only if the clean run keeps it.
            if (after.count(name) == 0) {
                EXPECT_EQ(clean.count(name), 0u) << where << ": " << name << " is gone";
            }
        }
    }
};

TEST_F(WriteFailureTest, EveryWriterSurvivesEveryFailurePoint) {
    const std::vector<Writer> writers = Writers();
    const DosFault faults[] = {DosFault::Create, DosFault::Write, DosFault::Close, DosFault::Rename, DosFault::Delete};
    const char* faultNames[] = {"create", "write", "close", "rename", "delete"};
    const int errors[] = {platform::kDosDiskFull, platform::kDosAccessDenied, platform::kDosWriteFault};
    for (const Writer& w : writers) {
        bool fired = false;
        const Outcome clean = Run(w, DosFault::Write, 0, platform::kDosOk, fired);
        ASSERT_FALSE(clean.told) << w.what << " fails without a fault";
        ASSERT_TRUE(clean.home != homeBefore || clean.plans != plansBefore) << w.what << " wrote nothing";
        int failurePoints = 0;
        for (std::size_t f = 0; f < std::size(faults); ++f)
            for (int error : errors)
                for (unsigned n = 1;; ++n) {
                    const Outcome out = Run(w, faults[f], n, error, fired);
                    if (!fired) break;  // fewer such operations than n
                    ++failurePoints;
                    const std::string where = std::string(w.what) + ", " + faultNames[f] + " " + std::to_string(n) +
                                              " fails with " + std::to_string(error);
                    ExpectOldOrNew(out.home, homeBefore, clean.home, where);
                    ExpectOldOrNew(out.plans, plansBefore, clean.plans, where);
                    EXPECT_EQ(out.memory, clean.memory) << where << ": the drawing in memory changed";
                    if (!out.told) {
                        // a fault nobody needed to hear of: then everything was written
                        EXPECT_EQ(out.home, clean.home) << where << ": a failure passed for success";
                        EXPECT_EQ(out.plans, clean.plans) << where << ": a failure passed for success";
                    }
                    const bool drawingKept = out.plans.count("PLAN.DRW") != 0 &&
                                             out.plans.at("PLAN.DRW") == plansBefore.at("PLAN.DRW") &&
                                             out.plans.count("NEU.DRW") == 0 && out.home.count("NEU.DRW") == 0;
                    const bool savesTheDrawing = clean.modifiedBefore && !clean.modified;
                    if (out.told && drawingKept && savesTheDrawing) {
                        // the drawing's own save failed: it stays unsaved under its old name
                        EXPECT_TRUE(out.modified) << where;
                        EXPECT_EQ(out.file.name, "PLAN.DRW") << where;
                        EXPECT_EQ(out.file.directory, "D:\\") << where;
                    }
                }
        EXPECT_GT(failurePoints, 3) << w.what;
        std::printf("%s: %d failure points\n", w.what, failurePoints);
    }
}

}  // namespace
}  // namespace files

namespace files {
namespace {

// A link left under a temporary name (the ones older versions used) is
// never written through by any writer: its target keeps its bytes.
TEST_F(WriteFailureTest, NoWriterWritesThroughALinkAtATemporaryName) {
    for (const Writer& w : Writers()) {
        Reset();
        if (w.prepare) w.prepare();
        // Has to come before the links are made, because it empties both directories.
        WriteTree(home, homeBefore);
        WriteTree(plans, plansBefore);
        testsupport::WriteFile(home + "/KEEP.DRW", "keep");
        // Links go into both directories, as a writer may put its temporary file beside its target
        // on either drive. They all point to the one file in home.
        for (const std::string& dir : {home, plans})
            for (const char* name : {"MERODA.$$$", "MERODA$$.TMP", "MERODA$S.TMP"})
                ASSERT_EQ(::symlink((home + "/KEEP.DRW").c_str(), (dir + "/" + name).c_str()), 0);
        warnings.clear();
        // The result is ignored on purpose: a writer may succeed or report a failure here, as long
        // as KEEP.DRW keeps its content.
        w.write();
        EXPECT_EQ(testsupport::ReadFile(home + "/KEEP.DRW"), "keep") << w.what;
    }
}

}  // namespace
}  // namespace files
