// The fuzz targets' entries: inputs written as the files the readers open, the readers called, their contracts checked.
#include "fuzz/fuzz_entries.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/help_viewer.h"
#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/element.h"
#include "document/element_settings.h"
#include "document/engine.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/selection.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "files/pcx_file.h"
#include "files/symbol_file.h"
#include "platform/bytes.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "platform/real6.h"
#include "platform/script.h"
#include "platform/system.h"
#include "render/render.h"
#include "screen/main_screen.h"
#include "screen/view_dialogs.h"
#include "shell/menus.h"
#include "shell/pattern_editor.h"
#include "shell/preferences.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "text/font_file.h"
#include "text/font_table.h"
#include "text/text_render.h"
#include "tools/export/export_drawing.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/windows.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// ---- the private home ----------------------------------------------------------------

// One temporary directory for the whole run, removed at its end.
struct FuzzHome {
    fs::path dir;
    // create_directory returns false for a directory that already exists, so the loop draws
    // another number until the directory is one this run made itself. That matters because
    // FreshHome and the destructor delete whatever lies in it. Other failures throw instead of
    // looping.
    FuzzHome() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (;;) {
            dir = fs::temp_directory_path() / ("meroda-fuzz-" + std::to_string(random()));
            if (fs::create_directory(dir)) break;
        }
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the process.
    ~FuzzHome() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The home, emptied and mapped as C: (the only drive), StartDirectory "C:\".
const fs::path& FreshHome() {
    // Made on the first call and shared by all later inputs; its destructor runs at a normal exit,
    // not after an abort.
    static FuzzHome home;
    std::error_code ec;
    // Only the contents go, so the directory and the reference handed out earlier stay valid. The
    // drives are unmapped before C: is mapped, so no mapping made while an earlier input ran is
    // left over.
    for (const auto& entry : fs::directory_iterator(home.dir)) fs::remove_all(entry.path(), ec);
    platform::UnmapAllDrives();
    platform::MapDrive('C', home.dir.string());
    ui::Machine.StartDirectory = "C:\\";
    return home.dir;
}

// An input of size 0 still makes a file, an empty one. The stream closes when the function
// returns, so the bytes are out before a reader opens the file.
void WriteInput(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// RunnerDelay in pieces that fit its argument.
void Advance(platform::ScriptRunner& runner, uint64_t ms) {
    // The loop stops at ms <= kPiece, so the last call takes the remainder: 3000000000 ms goes out
    // as two pieces of 1073741824 and one of 852516352.
    constexpr uint64_t kPiece = 1u << 30;
    for (; ms > kPiece; ms -= kPiece) platform::RunnerDelay(runner, static_cast<unsigned>(kPiece));
    platform::RunnerDelay(runner, static_cast<unsigned>(ms));
}

std::string At(const char* what, size_t index) { return std::string(what) + " at byte " + std::to_string(index); }

// ---- palette ---------------------------------------------------------------------------

// What the record must hold after loading the file's bytes: a colour byte of
// the file where it is a device colour, every other byte the file has, the
// defaults for the rest.
std::string CheckPaletteRecord(const uint8_t* record, const uint8_t* data, size_t size, bool monochrome) {
    // The expected record is rebuilt byte by byte from the file and the defaults for the same
    // colour mode. For a file of the bytes 4, 200, 7 it holds 4, the default for byte 1 (200 is
    // over 15), 7, and defaults from byte 3 on.
    uint8_t defaults[ui::kPaletteRecordSize];
    ui::DefaultPaletteRecord(defaults, monochrome);
    for (size_t i = 0; i < ui::kPaletteRecordSize; ++i) {
        // i < size comes first and guards both reads of data[i]. From byte 22 on the record holds
        // no colours, so any value of the file counts.
        bool fromFile = i < size && (i >= 22 || data[i] <= 15);
        uint8_t expected = fromFile ? data[i] : defaults[i];
        if (record[i] != expected) return At("palette record differs from the file", i);
        // By here the byte equals the expected one, and a colour taken from the file is at most
        // 15, so this can trip only on a default that is no device colour.
        if (i < 22 && record[i] > 15) return At("colour outside the device's 16", i);
    }
    return "";
}

// ---- script ------------------------------------------------------------------------------

size_t LineCount(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1; }

std::string CheckSteps(const platform::Script& script, std::string_view text) {
    int lastLine = 0;
    // One more than the newlines: an empty text has one line, and a text ending in a newline has
    // an empty last one.
    size_t lines = LineCount(text);
    for (const platform::ScriptStep& s : script.steps) {
        // Equal numbers pass, so one script line may give several steps, but a number may not fall
        // back. The test for s.line < 1 stands before the cast, which would turn a negative number
        // into a huge one.
        if (s.line < lastLine || s.line < 1 || static_cast<size_t>(s.line) > lines)
            return "step with a wrong line number";
        lastLine = s.line;
        switch (s.kind) {
        case platform::StepKind::Move:
            if (s.x < 0 || s.y < 0 || s.x > 32767 || s.y > 32767) return "move outside the coordinate range";
            break;
        case platform::StepKind::Press:
        case platform::StepKind::Release:
            if (s.button != platform::kButtonLeft && s.button != platform::kButtonRight) return "unknown button";
            break;
        case platform::StepKind::Key:  // any code: `type` passes control characters, NUL included
            break;
        case platform::StepKind::Drop:
            if (s.file.empty() || s.file.front() == ' ' || s.file.back() == ' ') return "dropped path not trimmed";
            break;
        case platform::StepKind::Wheel:
            // The two comparisons are equal when both directions are 0 or both are set, and either
            // is refused: (3, 0) passes, (0, 0) and (2, -1) do not. The count may reach 1000
            // either way.
            if ((s.x == 0) == (s.y == 0) || s.x < -1000 || s.x > 1000 || s.y < -1000 || s.y > 1000)
                return "wheel without one direction or beyond its count";
            break;
        case platform::StepKind::Screenshot:
            if (s.file.empty() || s.file.front() == ' ' || s.file.back() == ' ') return "screenshot name not trimmed";
            break;
        }
    }
    return "";
}

// Runs the steps on the virtual clock, skipping the idle polls between them:
// each must come out once, in order, at the sum of the waits before it.
std::string CheckRunner(const platform::Script& script) {
    platform::ScriptRunner runner;
    platform::StartRunner(runner, script);
    // due is an absolute time, the sum of all waits so far, while runner.now is the runner's own
    // clock. Working with the difference keeps the check right when the clock has already moved
    // on.
    uint64_t due = 0;
    for (size_t taken = 0; taken < script.steps.size(); ++taken) {
        due += script.steps[taken].waitBefore;
        // The guard also covers a step that is already due, where the unsigned difference would
        // wrap to an enormous wait.
        if (due > runner.now) Advance(runner, due - runner.now);
        if (platform::RunnerFinished(runner)) return "runner finished before its last step";
        const platform::ScriptStep* step = platform::RunnerPoll(runner);
        // Addresses are compared, not contents, so two steps that look alike still cannot be
        // swapped or given twice unnoticed. The pointer must lead into the runner's own script,
        // not into the one passed in.
        if (step != &runner.script.steps[taken]) return "step not taken when due, or out of order";
    }
    uint64_t end = due + script.trailingWait + platform::kScriptRunOnMs;
    // Stops one millisecond before the end, where the runner must still be running; the single
    // millisecond after it must finish it. An end that comes too early or too late by one is
    // caught that way.
    if (end > runner.now + 1) Advance(runner, end - runner.now - 1);
    if (platform::RunnerFinished(runner)) return "runner finished before its run-on";
    platform::RunnerDelay(runner, 1);
    if (!platform::RunnerFinished(runner)) return "runner not finished after its run-on";
    return "";
}

// Virtual time the steps take (their waits), or 0 when the headless run is
// too long to replay poll by poll or would write screenshot files.
uint64_t ReplayableLength(const platform::Script& script) {
    // Both limits bound the replay loop: at most 20000 ms of waits and 20000 steps give at most
    // 40001 polls. Longer scripts have still been through CheckRunner, which jumps over the waits.
    constexpr uint64_t kMaxReplayMs = 20000;
    constexpr size_t kMaxReplaySteps = 20000;
    uint64_t total = 0;
    for (const platform::ScriptStep& s : script.steps) {
        if (s.kind == platform::StepKind::Screenshot) return 0;
        total += s.waitBefore;
    }
    if (total > kMaxReplayMs || script.steps.size() > kMaxReplaySteps) return 0;
    // One poll for each millisecond of waiting, one for each step and one more: waits of 0, 100
    // and 50 give 150 + 3 + 1 = 154. The result is at least 1 even for an empty script, so 0 can
    // stand for "do not replay".
    return total + script.steps.size() + 1;
}

// What the driver ends with: the last position (clamped to the screen), the
// buttons still held, and the keys in order.
struct ExpectedInput {
    // -1 means that the script had no move; the replay then leaves the position unchecked.
    int x = -1, y = -1;
    int buttons = 0;
    std::vector<uint16_t> keys;
};

// Folds the steps into the final state without regard to time. It relies on CheckSteps having
// passed: coordinates are not negative, so clamping from above is enough, and the button is one of
// the two known ones, so the shift stays in range.
ExpectedInput Expect(const platform::Script& script, int maxX, int maxY) {
    ExpectedInput e;
    for (const platform::ScriptStep& s : script.steps) {
        if (s.kind == platform::StepKind::Move) e.x = std::min(s.x, maxX), e.y = std::min(s.y, maxY);
        // A button pressed twice stays one set bit, and releasing one that is not held changes
        // nothing, so the driver must treat such scripts the same way.
        if (s.kind == platform::StepKind::Press) e.buttons |= 1 << s.button;
        if (s.kind == platform::StepKind::Release) e.buttons &= ~(1 << s.button);
        if (s.kind == platform::StepKind::Key) e.keys.push_back(s.key);
    }
    return e;
}

// Feeds the script through the headless input, reading keys as they come so
// that none is dropped, and checks what the driver and the buffer report.
std::string ReplayThroughInput(std::string_view text, const platform::Script& script, uint64_t polls) {
    std::string error;
    // the driver's text-screen range is what the replay expects, whatever screen a test left open
    if (platform::GraphActive()) platform::CloseGraph();
    platform::SetMouseDriverPresent(true);
    // The text is parsed a second time here, while the expectation comes from the script parsed
    // before. The two must agree, so a parser whose result depends on earlier calls fails in this
    // replay.
    if (!platform::StartTestScript(std::string(text), error)) return "script parsed once but not twice: " + error;
    platform::MouseReset();
    constexpr int kMaxX = 639, kMaxY = 199;  // the driver's screen outside graphics
    ExpectedInput expected = Expect(script, kMaxX, kMaxY);
    std::vector<uint16_t> keys;
    int buttons = 0, x = 0, y = 0;
    for (uint64_t n = 0; n < polls; ++n) {
        // The pointer is read on each round and the waiting keys are taken right after it, so the
        // buffer is emptied between steps. Collecting the keys at the end instead could overrun it
        // and look like lost input.
        platform::MouseRead(buttons, x, y);
        while (platform::KeyPressed()) keys.push_back(platform::ReadKeyCode());
        if (x < 0 || y < 0 || x > kMaxX || y > kMaxY) return "pointer outside its range";
        // Bits 0 and 1 are the two buttons, matching the 1 << button in Expect.
        if ((buttons & ~3) != 0) return "unknown button bits";
    }
    // Read once more after the loop, so the position and buttons compared below are the state
    // after the last poll, not the one it found. Comparing the key vectors whole catches a
    // missing, an extra and a misplaced key alike.
    platform::MouseRead(buttons, x, y);
    if (keys != expected.keys) return "keys lost, added or reordered";
    if (expected.x >= 0 && (x != expected.x || y != expected.y)) return "pointer not where the last move put it";
    if (buttons != expected.buttons) return "buttons held differ from the presses and releases";
    return "";
}

// ---- drawing -------------------------------------------------------------------------------

// A quarter of the program's default budget: ample for inputs the fuzzer makes, and cheap to start afresh.
constexpr std::size_t kHeapBytes = 1024 * 1024;

// A fresh heap and drawing engine, started as the program starts them, with
// the start-up's page and patterns (every input starts from the same state).
void FreshDrawing() {
    // Errors and the file's name are reset along with the heap, since all of them are globals that
    // outlive an input. An ElementRef taken before this call must not be used after it: it refers
    // to the heap that was replaced.
    files::FileErrors = {};
    document::StartEngineForTool(kHeapBytes);
    document::DrawingFile = {"OUT.DRW", "C:\\", "*.DRW"};
}

// One selected rectangle on the current layer, as the user drew it before opening a file.
void DrawOneRectangle() {
    using namespace document;
    // The element is allocated, linked into the layer and then filled in; nothing may check or
    // walk the drawing between the link and the last field.
    ElementRef e = AllocateElement(kSizeRectangle);
    LinkAfterLast(e, kKindRectangle);
    const uint16_t box[4] = {1000, 2000, 5000, 4000};
    // The four coordinates are consecutive 16-bit words from kBoxLeft on, hence the step of 2
    // bytes.
    for (unsigned i = 0; i < 4; ++i) SetWord(e, kBoxLeft + 2 * i, box[i]);
    SetByte(e, kLineColour, 16);
    SetByte(e, kFillColour, 31);
    SetByte(e, kFillPattern, 1);
    // Set by hand so that the dump taken before a load shows a selection. A failed load must leave
    // it, a good one must clear it, and a load that does neither properly is noticed.
    Drawing.SelectionFlag = true;
}

// Everything a load may change, as bytes: each layer's visibility and its
// elements (kind byte with flags, the bytes from 9 on; a group's child
// anchor, heap offsets, left out), then flags, page and patterns (1 and 2,
// which every drawn element rewrites for its fill colour, only when asked).
std::string DrawingDump(bool solidPatterns = true) {
    using namespace document;
    // The result holds raw bytes, NULs among them, and is meant for comparing with ==, not for
    // printing. Elements are taken in list order, so a changed stacking order counts as a changed
    // drawing.
    std::string s;
    auto element = [&s](ElementRef e) {
        const uint8_t* bytes = Bytes(e);
        s += static_cast<char>(bytes[kKindByte]);
        for (unsigned i = kHeaderSize; i < ElementSize(e); ++i) {
            // Anchor bytes become NUL instead of being skipped, so the bytes behind them keep
            // their places. The same group loaded twice may lie at other heap offsets and must
            // still give the same dump.
            bool anchor = Kind(e) == kKindGroup && i >= kChildAnchor && i < kChildAnchor + kAnchorSize;
            s += anchor ? '\0' : static_cast<char>(bytes[i]);
        }
    };
    for (int n = 1; n <= kLayerCount; ++n) {
        s += 'L';  // appended piece by piece: a sum of temporaries here trips a false -Wrestrict in GCC 12
        s += std::to_string(n);
        s += LayerRecord(n).visible ? "v" : "h";
        ForEachElement(n, [&](ElementRef e) {
            element(e);
            // The "m" before each member sets it apart from an element of the layer itself, so a
            // group that lost its members to the layer does not dump like the intact one.
            if (Kind(e) == kKindGroup) ForEachMember(e, [&](ElementRef m) { s += "m", element(m); });
        });
    }
    // The modified flag is part of the dump, M or -. Whoever compares dumps across an operation
    // that must change this flag has to put it back first, as SaveAs does.
    s += "C" + std::to_string(Drawing.CurrentLayer) + (Drawing.ModifiedFlag ? "M" : "-") +
         (Drawing.SelectionFlag ? "S" : "-");
    s += std::to_string(View.PageWidth) + "x" + std::to_string(View.PageHeight) + (View.PageUpright ? "u" : "l") +
         std::to_string(View.UnitSystem);
    for (size_t i = 0; i < document::PatternTable.size(); ++i)
        if (solidPatterns || (i != 1 && i != 2))
            s.append(document::PatternTable[i].begin(), document::PatternTable[i].end());
    return s;
}

std::string Checked(const char* when) {
    // when names the stage, so that the same fault of the drawing found after a load, a save or a
    // rendering gives different messages.
    std::string why;
    if (!document::CheckDrawing(&why)) return std::string(when) + ": drawing inconsistent: " + why;
    return "";
}

// After a good load: every layer shown, the top layer current, nothing selected, nothing modified.
std::string CheckLoadedState() {
    using namespace document;
    // The current layer must be the topmost, numbered kLayerCount as layers count from 1.
    if (Drawing.CurrentLayer != kLayerCount || Drawing.ModifiedFlag || Drawing.SelectionFlag)
        return "load left layer or flags wrong";
    for (int n = 1; n <= kLayerCount; ++n) {
        if (!LayerRecord(n).visible) return "load left a layer hidden";
        bool selected = false;
        // SelectionFlag was found clear above, but that says nothing about the elements' own bits,
        // so each one is looked at. The callback gathers its answer in selected, because it has no
        // way to return it.
        ForEachElement(n, [&selected](ElementRef e) { selected = selected || IsSelected(e); });
        if (selected) return "load left an element selected";
    }
    return "";
}

std::string ReadHostFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string. RoundTrip therefore compares two
    // files only after both saves have reported success.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves as name; "" when the save worked and left the drawing as it was.
std::string SaveAs(const char* name) {
    // A save must clear ModifiedFlag but change nothing else. The flag is noted here, tested after
    // the save, put back for the comparison of the dumps and cleared again at the end. The name
    // set below stays in DrawingFile; the dump does not hold it.
    const std::string before = DrawingDump();
    const bool modified = document::Drawing.ModifiedFlag;
    document::DrawingFile.name = name;
    int error = files::SaveDrawing();
    if (error != platform::kDosOk) return std::string("saving ") + name + " failed with " + std::to_string(error);
    if (document::Drawing.ModifiedFlag) return std::string("saving ") + name + " left the drawing modified";
    document::Drawing.ModifiedFlag = modified;  // compared as it was before the save
    bool same = DrawingDump() == before;
    document::Drawing.ModifiedFlag = false;
    if (!same) return std::string("saving ") + name + " changed the drawing";
    return Checked("after saving");
}

// ---- rendering ------------------------------------------------------------------------------

// The screens a loaded drawing is drawn on: adapter, mode, zoom level, and
// whether the current layer is all selected (its marks drawn too).
struct RenderScreen {
    const char* name;
    int adapter, mode;
    uint8_t zoomLevel;
    bool selectAll;
};
// The order matters beyond the loops: entry 0 is also the screen for the help viewer, the host
// path entries and preferences of even length, and entry 2 is the two-colour screen for
// preferences of odd length.
constexpr auto kRenderScreens = std::to_array<RenderScreen>({
    {"VGA whole page", platform::kAdapterVga, 2, 1, false},
    {"VGA 5 units a pixel, all selected", platform::kAdapterVga, 2, 6, true},
    {"CGA two colours", platform::kAdapterCga, 4, 3, false},
});
static_assert(kRenderScreens.size() == 3);

// The device and the view as the program's start-up leaves them on that screen.
bool StartScreen(const RenderScreen& screen) {
    // The mode must be open before anything else here: the grid, the colours and the aspect ratio
    // are asked of the running screen. On failure the function returns before it touches the view.
    platform::InitGraph(screen.adapter, screen.mode, "");
    if (platform::GraphResult() != platform::kGrOk) return false;
    ui::ScreenGrid = ui::ComputeScreenGrid(screen.adapter, screen.mode, platform::GetMaxX(), platform::GetMaxY());
    if (platform::GetMaxColor() > 1) platform::SetPalette(0, 63), platform::SetPalette(15, 0);
    int xAspect = 1, yAspect = 1;
    platform::GetAspectRatio(xAspect, yAspect);
    // Both numbers are converted before the division; as integers, 5 over 6 would give 0.
    document::View.AspectRatio = platform::ToReal6(static_cast<double>(yAspect) / static_cast<double>(xAspect));
    // The factors go back to the defaults before SetZoomForDriver runs, because the screens follow
    // one another on the same View and an earlier adapter's factors must not carry over.
    document::View.ZoomFactors = document::kDefaultZoomFactors;
    document::SetZoomForDriver(screen.adapter);
    document::View.ZoomLevel = screen.zoomLevel;
    document::View.ScrollOrigin = {};
    document::View.DrawingWindow = document::DefaultDrawingWindow();
    document::View.WindowRelative = false;
    document::Display = document::DisplaySettings{};
    // Must follow the line above, which resets the whole of Display and would overwrite the curve
    // mode.
    document::Display.curveMode = render::kCurveExact;
    return true;
}

// Selects (or restores) the current layer's elements; returns their kind bytes as they were.
std::vector<uint8_t> SelectCurrentLayer() {
    std::vector<uint8_t> kinds;
    document::ForEachElement(document::Drawing.CurrentLayer, [&kinds](document::ElementRef e) {
        // The byte is saved before the flag is set in it. It holds kind and flags together, so
        // writing it back restores the selection exactly, also for an element that was selected
        // before.
        kinds.push_back(document::Byte(e, document::kKindByte));
        document::SetFlag(e, document::kSelectedBit, true);
    });
    return kinds;
}
void RestoreCurrentLayer(const std::vector<uint8_t>& kinds) {
    // The bytes are matched to elements by order alone, with no check of the count. Between the
    // two calls no element may be added, removed or moved, and the current layer must stay the
    // same.
    size_t i = 0;
    document::ForEachElement(document::Drawing.CurrentLayer,
                             [&](document::ElementRef e) { document::SetByte(e, document::kKindByte, kinds[i++]); });
}

// True when two screens agree everywhere outside the window's rectangle.
bool SameOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                 const document::WindowRect& w) {
    auto same = [&](int y, int x1, int x2) {  // row y, columns x1..x2-1
        // An empty stretch agrees by definition; it arises when the window touches the screen's
        // left or right edge.
        if (x1 >= x2) return true;
        size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x1);
        return std::memcmp(a.data() + at, b.data() + at, static_cast<size_t>(x2 - x1)) == 0;
    };
    // The window's right column belongs to it, so the outside starts at w.right + 1. With a width
    // of 640 and a window from column 100 to 499, the columns 0 to 99 and 500 to 639 are compared.
    // Clamping keeps the stretches on the screen when the window reaches past it.
    const int left = std::clamp<int>(w.left, 0, width), right = std::clamp<int>(w.right + 1, 0, width);
    for (int y = 0; y < height; ++y) {
        // Rows above and below the window have no inside part and are compared over their full
        // width.
        bool inside = y >= w.top && y <= w.bottom;
        if (!(inside ? same(y, 0, left) && same(y, right, width) : same(y, 0, width))) return false;
    }
    return true;
}

// Draws the whole drawing; the renderer may write inside the drawing window only and must not change the drawing.
std::string RenderOn(const RenderScreen& screen) {
    if (!StartScreen(screen)) return std::string(screen.name) + ": the screen did not start";
    // Copied now, before rendering, so that the comparison uses the window the renderer was given.
    const document::WindowRect w = document::View.DrawingWindow;
    const int width = platform::FrameWidth(), height = platform::FrameHeight();
    // The screen is painted before the picture is taken, so that on the sixteen-colour screens a
    // stray pixel of colour 0 outside the window shows up as well, which it would not on a cleared
    // screen.
    platform::SetFillStyle(1, 5);
    platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
    const std::vector<uint8_t> before(platform::FrameBuffer(), platform::FrameBuffer() + width * height);
    std::vector<uint8_t> kinds;
    // The selection is made before the first dump and undone after the second, so both dumps hold
    // the same selection bits and differ only by what the renderer did.
    if (screen.selectAll) kinds = SelectCurrentLayer(), document::Drawing.SelectionFlag = true;
    const std::string drawing = DrawingDump(false);
    render::RenderLayers(0, 0, 0xFFFF, 0xFFFF);
    const bool unchanged = DrawingDump(false) == drawing;
    // The flag is set to false, not to an earlier value, so the drawing handed to this function
    // must have nothing selected.
    if (screen.selectAll) RestoreCurrentLayer(kinds), document::Drawing.SelectionFlag = false;
    // The frame is copied before the screen closes, and the screen closes before any verdict, so
    // the next screen can start whatever the result is.
    const std::vector<uint8_t> after(platform::FrameBuffer(), platform::FrameBuffer() + width * height);
    platform::CloseGraph();
    if (!unchanged) return std::string(screen.name) + ": rendering changed the drawing";
    if (!SameOutside(before, after, width, height, w))
        return std::string(screen.name) + ": drawn outside the drawing window";
    return Checked(screen.name);
}

// ---- symbols and pixel images ------------------------------------------------------------

// The bytes after the current layer's element from, as records would hold them.
std::string RecordsAfter(document::ElementRef from) {
    using namespace document;
    // Works like DrawingDump, but takes Kind(e) and not the raw kind byte. The flags are left out
    // because the original is selected for storing while its copy comes back unselected.
    std::string s;
    auto element = [&s](ElementRef e) {
        s += static_cast<char>(Kind(e));
        for (unsigned i = kHeaderSize; i < ElementSize(e); ++i) {
            bool anchor = Kind(e) == kKindGroup && i >= kChildAnchor && i < kChildAnchor + kAnchorSize;
            s += anchor ? '\0' : static_cast<char>(Bytes(e)[i]);
        }
    };
    // Starts behind from, which is not included itself; with nothing after it the result is empty.
    for (ElementRef e = Next(from); e != kNull; e = Next(e)) {
        element(e);
        if (Kind(e) == kKindGroup) ForEachMember(e, [&](ElementRef m) { s += "m", element(m); });
    }
    return s;
}

// The symbol just read (the elements after from), selected alone, stored in
// a file of its own and read back after it: the same records.
std::string StoreAgain(document::ElementRef from) {
    using namespace document;
    // Taken before anything is selected or loaded, while the symbol's elements are still the last
    // of the layer. Later the copy follows them and the records after from would include it.
    const std::string read = RecordsAfter(from);
    // Storing works on the selection, so everything else on the layer, the rectangle and earlier
    // symbols included, has to be deselected first.
    ForEachElement(Drawing.CurrentLayer, [](ElementRef e) { SetFlag(e, kSelectedBit, false); });
    for (ElementRef e = Next(from); e != kNull; e = Next(e)) SetFlag(e, kSelectedBit, true);
    // Opening another symbol file replaces this global state, and FuzzSymbols holds a reference to
    // it while it loops over the input's symbols. The copy is put back as soon as the stored
    // symbol has been read, before its result is judged.
    const files::SymbolFileState input = files::SymbolFile;
    if (!files::OpenSymbolFileAt("C:\\AGAIN.SYM")) return "a new symbol file did not open";
    const files::SelectionSummary selection = files::SummariseSelection();
    int error = files::StoreSymbol(files::FreeSymbolSlot(), "again", selection);
    if (error != platform::kDosOk) return "storing a symbol read failed with " + std::to_string(error);
    // Marks the end of the layer just before the read, so that RecordsAfter(last) covers the copy
    // and nothing else.
    const ElementRef last = LastElement(Drawing.CurrentLayer);
    files::SymbolBox box;
    ElementRef first = kNull;
    // Slot 1, because the file was new and the symbol just stored is its first.
    error = files::LoadSymbol(1, box, first);
    files::SymbolFile = input;
    if (error != platform::kDosOk) return "a stored symbol did not read back: error " + std::to_string(error);
    if (RecordsAfter(last) != read) return "a stored symbol reads back as other records";
    if (box.left != selection.box.left || box.bottom != selection.box.bottom) return "a stored symbol's box differs";
    return Checked("after storing a symbol again");
}

// A box on the page from four words of the header's filler, corners in order.
void SetBoxFromFiller(document::ElementRef e, const uint8_t* header) {
    // Each word is made from two bytes, low byte first, from offset 74 on, and reduced to 0 to
    // 29999: the bytes 0x70 and 0x17 give 0x1770, or 6000. The input thus decides the box without
    // being able to push it to the end of the 16-bit range.
    uint16_t w[4];
    for (unsigned i = 0; i < 4; ++i)
        w[i] = static_cast<uint16_t>((header[74 + 2 * i] | header[75 + 2 * i] << 8) % 30000);
    // Two opposite corners are put in order: the words 6000, 200, 100, 900 give left 100, top 200,
    // right 6000, bottom 900. Equal words are kept, so a box may have no width or height.
    document::SetWord(e, document::kBoxLeft, std::min(w[0], w[2]));
    document::SetWord(e, document::kBoxTop, std::min(w[1], w[3]));
    document::SetWord(e, document::kBoxRight, std::max(w[0], w[2]));
    document::SetWord(e, document::kBoxBottom, std::max(w[1], w[3]));
}

// A drawing the program saved loads again into the same drawing and saves to the same bytes.
std::string RoundTrip(const fs::path& home) {
    if (std::string why = SaveAs("OUT.DRW"); !why.empty()) return why;
    // Dumped after the save, when SaveAs has left the modified flag clear, as it must also be
    // after the load below. The dump is a string of its own and survives FreshDrawing, which
    // discards the elements it was made from.
    std::string loaded = DrawingDump();
    FreshDrawing();
    document::View.PageWidth = 1;  // the file must bring its own page
    int error = files::LoadDrawing("C:\\OUT.DRW");
    if (error != platform::kDosOk) return "a saved drawing did not load: error " + std::to_string(error);
    if (std::string why = Checked("after loading the saved file"); !why.empty()) return why;
    if (DrawingDump() != loaded) return "the saved drawing loads as a different drawing";
    if (std::string why = SaveAs("AGAIN.DRW"); !why.empty()) return why;
    // Equal dumps show that the reader loses nothing it reports; equal bytes show in addition that
    // the writer does not depend on where elements lie in the heap or on the name it saves under.
    if (ReadHostFile(home / "AGAIN.DRW") != ReadHostFile(home / "OUT.DRW")) return "saving it again gave other bytes";
    return "";
}

}  // namespace

// ---- entries ---------------------------------------------------------------------------------

std::string FuzzPalette(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "GRF.PAL", data, size);
    if (ui::FindPaletteFile() != "C:\\GRF.PAL") return "palette file not found in the start directory";
    for (bool monochrome : {false, true}) {
        uint8_t record[ui::kPaletteRecordSize];
        // A byte the loader leaves unwritten keeps 0xEE, which is no device colour and so cannot
        // pass for one in the check.
        std::memset(record, 0xEE, sizeof record);
        ui::LoadPaletteFile(record, monochrome);
        std::string why = CheckPaletteRecord(record, data, size, monochrome);
        if (!why.empty()) return (monochrome ? "two-colour: " : "colour: ") + why;
        // Byte 24 lies behind the 22 colours, so it reaches this point as the file gave it. The
        // setter therefore has to cope with any byte value.
        ui::SetMouseSpeedStep(record[24]);
    }
    return "";
}

std::string FuzzScript(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Script script;
    std::string error;
    if (!platform::ParseScript(text, "fuzz.txt", script, error)) {
        // A refused script is an ordinary outcome, but its message must begin with the file's name
        // and a colon; rfind from position 0 tests just that beginning.
        if (error.rfind("fuzz.txt:", 0) != 0 || error.find(": cannot parse: ") == std::string::npos)
            return "parse error without file and line: " + error;
        return "";
    }
    // This check comes first, because the replay's expectation builds on the ranges it has
    // confirmed.
    if (std::string why = CheckSteps(script, text); !why.empty()) return why;
    if (std::string why = CheckRunner(script); !why.empty()) return why;
    if (uint64_t polls = ReplayableLength(script); polls != 0) return ReplayThroughInput(text, script, polls);
    return "";
}

std::string FuzzDrawing(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "IN.DRW", data, size);
    FreshDrawing();
    // The rectangle gives the drawing something to lose: on an empty one, a failed load that had
    // already discarded the elements would go unnoticed.
    DrawOneRectangle();
    const std::string before = DrawingDump();
    int error = files::LoadDrawing("C:\\IN.DRW");
    // Stands before the look at error, so the heap and the lists must be sound after a refused
    // file too.
    if (std::string why = Checked("after the load"); !why.empty()) return why;
    if (error != platform::kDosOk) {
        // A load is all or nothing: whichever record the error lies in, layers, page, patterns and
        // flags must be as they were.
        if (DrawingDump() != before) return "a failed load (error " + std::to_string(error) + ") changed the drawing";
        return "";
    }
    if (std::string why = CheckLoadedState(); !why.empty()) return why;
    for (const RenderScreen& screen : kRenderScreens)
        if (std::string why = RenderOn(screen); !why.empty()) return why;
    // Comes after the rendering and takes its own dump, so what the drawn elements left in
    // patterns 1 and 2 goes through the file as well.
    return RoundTrip(home);
}

std::string FuzzSymbols(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "IN.SYM", data, size);
    FreshDrawing();
    // Besides showing whether a failed read changes anything, the rectangle ensures that the layer
    // has a last element, from which the symbols read later are found.
    DrawOneRectangle();
    files::ResetSymbolFile();
    if (!files::OpenSymbolFileAt("C:\\IN.SYM")) return "an existing symbol file did not open";
    // A reference to the global state, not a copy; it holds the input's directory again after
    // StoreAgain only because that function puts the state back.
    const files::SymbolFileState& dir = files::SymbolFile;
    if (dir.count < 0 || dir.count > files::kMaxSymbols) return "symbol count outside 0..100";
    // Symbol k runs from the end of slot k - 1 to its own end, slot 0 giving the start of the
    // first. The ends must rise strictly, so a listed symbol has at least one byte.
    for (int k = 1; k <= dir.count; ++k)
        if (dir.slots[static_cast<size_t>(k)].endOffset <= dir.slots[static_cast<size_t>(k - 1)].endOffset)
            return "a listed symbol ends before it starts";
    bool storedAgain = false;
    for (int k = 1; k <= dir.count; ++k) {
        // Taken anew for each symbol, because the symbols read before it, and the copy StoreAgain
        // made, stay in the drawing.
        const std::string before = DrawingDump();
        const document::ElementRef last = document::LastElement(document::Drawing.CurrentLayer);
        files::SymbolBox box;
        document::ElementRef first = document::kNull;
        const int error = files::LoadSymbol(k, box, first);
        if (std::string why = Checked("after reading a symbol"); !why.empty()) return why;
        if (error != platform::kDosOk) {
            if (DrawingDump() != before)
                return "a failed symbol read (error " + std::to_string(error) + ") changed the drawing";
            // One unreadable symbol does not end the run; those after it must still read on their
            // own.
            continue;
        }
        // Also holds for a symbol without elements: then first is kNull and nothing follows last
        // either.
        if (first != document::Next(last)) return "the first element read is not the one after the layer's old last";
        for (document::ElementRef e = first; e != document::kNull; e = document::Next(e))
            if (document::IsSelected(e)) return "a symbol's element was read selected";
        // Done for the first symbol that has elements, and once per input, which keeps the cost
        // down when a file lists many symbols.
        if (!storedAgain && first != document::kNull) {
            storedAgain = true;
            if (std::string why = StoreAgain(last); !why.empty()) return why;
        }
    }
    return "";
}

std::string FuzzPcx(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "IN.PCX", data, size);
    FreshDrawing();
    uint8_t header[files::kPcxHeaderBytes];
    uint32_t fileSize = 0;
    if (files::ReadPcxHeader("C:\\IN.PCX", header, fileSize) != platform::kDosOk) return "a PCX file did not open";
    if (fileSize != size) return "the PCX file's size is not the input's";
    // Asked after FreshDrawing and before the element is allocated, so the check and the rule
    // below work with the same amount.
    const auto memory = static_cast<uint32_t>(platform::MemAvail());
    const bool accepted = files::PcxAcceptable(header, fileSize, memory);
    // The rule is written out a second time, independent of the function tested. The size test
    // comes first, so data[0] is not read from an empty input. A file of 1000 bytes needs 17000
    // bytes free.
    const bool expected = size >= 128 && size <= 64000 && data[0] == 10 && memory >= size + 16000;
    if (accepted != expected) return "the PCX header checks disagree with the rules";
    if (!accepted) return "";
    using namespace document;
    const unsigned elementSize = files::PixelElementSize(fileSize);
    // The 128 header bytes are not kept; 49 bytes of element stand before the data. A file of 1128
    // bytes gives an element of 1049.
    if (elementSize != 49 + size - 128) return "the pixel image's size is not 49 + the data";
    ElementRef e = AllocateElement(elementSize);
    if (e == kNull) return "an accepted PCX file found no memory";
    LinkAfterLast(e, kKindImage);
    SetFlag(e, kSelectedBit, false);  // as a loaded element: the screen with all selected marks it
    SetBoxFromFiller(e, header);
    SetByte(e, kLineColour, data[size - 1] & 15);
    // Fills in the fields before the data is read. ElementSize is computed from the element, so
    // the comparison below shows whether the length written here fits the memory that was
    // allocated.
    files::SetImageFields(e, header, fileSize);
    if (files::ReadPcxData("C:\\IN.PCX", e, fileSize) != platform::kDosOk)
        return "an accepted PCX file's data did not read";
    if (ElementSize(e) != elementSize) return "the pixel image's dataLength disagrees with its size";
    // A file of just 128 bytes has no data; the length is then 0 and the comparison passes.
    if (std::memcmp(Bytes(e) + kImageData, data + 128, size - 128) != 0) return "the image data is not the file's";
    if (std::string why = Checked("after building the image"); !why.empty()) return why;
    for (const RenderScreen& screen : kRenderScreens)
        if (std::string why = RenderOn(screen); !why.empty()) return why;
    return "";
}

// ---- vector fonts --------------------------------------------------------------------------------

namespace {

// The viewport the glyphs are drawn into, well inside the VGA screen.
constexpr int kFontViewLeft = 200, kFontViewTop = 150, kFontViewRight = 439, kFontViewBottom = 329;

// One drawing pass: size, zoom factor, style and direction.
struct GlyphPass {
    uint16_t size;
    int factor;
    bool bold, italic;
    uint8_t direction;
};
// Together the passes take in the directions 0 to 3, the four combinations of bold and italic, and
// sizes from 7 to 255. The one factor serves both axes in SetTextScale.
constexpr auto kGlyphPasses = std::to_array<GlyphPass>({
    {7, 25, false, false, 0},
    {72, 500, false, true, 1},
    {14, 63, true, false, 2},
    {36, 250, true, true, 3},
    {255, 500, false, false, 0},
});
static_assert(kGlyphPasses.size() == 5);

std::string DrawEveryGlyph(uint8_t fontId) {
    std::string every;
    // An int counter, since an 8-bit one could not reach 256; the string holds NUL as its first
    // character and relies on its stored length.
    for (int c = 0; c < 256; ++c) every.push_back(static_cast<char>(c));
    // The whole screen is cleared once before the passes and not between them, so a stray pixel of
    // any pass is still there at the end.
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    platform::ClearDevice();
    for (const GlyphPass& pass : kGlyphPasses) {
        platform::SetViewPort(kFontViewLeft, kFontViewTop, kFontViewRight, kFontViewBottom, true);
        // Text is drawn in colour 15 and filled in 14; neither is 0, so whatever lands outside
        // stands out from the cleared screen.
        platform::SetColor(15);
        platform::SetFillStyle(1, 14);
        platform::SetLineStyle(0, 0, 1);
        text::SelectFont(fontId, pass.direction);
        text::SetBold(pass.bold);
        text::SetItalic(pass.italic);
        text::SetTextScale(pass.size, pass.factor, pass.factor);
        // The position counts from the viewport's corner. At the large sizes the 256 characters
        // run far beyond the viewport, which puts its clipping to the test.
        text::DrawText(40, 120, every, true);
        if (text::TextHeight() < 0 || text::TextWidth(every) < 0) return "a negative text measure";
    }
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    const uint8_t* fb = platform::FrameBuffer();
    for (int y = 0; y < platform::FrameHeight(); ++y)
        for (int x = 0; x < platform::FrameWidth(); ++x) {
            const bool inside = x >= kFontViewLeft && x <= kFontViewRight && y >= kFontViewTop && y <= kFontViewBottom;
            if (!inside && fb[y * platform::FrameWidth() + x] != 0)
                return "a glyph drew outside the viewport at " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

}  // namespace

std::string FuzzFont(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "FUZZ.SFT", data, size);
    platform::HeapInit(1u << 20);
    // The screen is kept from one font to the next and started anew only when it is closed or not
    // 640 by 480, as another entry may leave it.
    if (!platform::GraphActive() || platform::GetMaxX() != 639 || platform::GetMaxY() != 479)
        platform::InitGraph(platform::kAdapterVga, 2, "");
    const std::vector<uint8_t> bytes(data, data + size);
    std::string fault;
    const bool usable = text::CheckFontFile(bytes, fault);
    const int entered = text::LoadFonts("C:\\", text::kStartupFontCount, false);
    // The home holds this one font file, so the loader must enter exactly one font or none, and
    // must decide as CheckFontFile does on the same bytes.
    if (entered != (usable ? 1 : 0))
        return "a file the check " + std::string(usable ? "admits" : "refuses") + " was " +
               (entered ? "entered" : "passed over");
    if (entered == 0) return "";
    // Slots count from 1, so the single font entered is in slot 1.
    const uint8_t id = text::FontTable.slots[1].fontId;
    if (text::FontTable.slots[1].name.size() > text::kNameCapacity) return "a name longer than 37 characters";
    return DrawEveryGlyph(id);
}

std::string FuzzExport(const uint8_t* data, size_t size) {
    // Works on the bytes directly, without home or file, so only the engine has to be started
    // afresh.
    exporter::StartEngine(kHeapBytes);
    files::LayerVisibility layers{};
    const std::string loadError = exporter::LoadDrawingBytes(data, size, layers);
    if (std::string why = Checked("after the load"); !why.empty()) return why;
    if (!loadError.empty()) return "";
    for (exporter::LayerChoice choice : {exporter::LayerChoice::Stored, exporter::LayerChoice::Every}) {
        exporter::Options options;
        options.layers = choice;
        // A coarse scale that keeps the raster small: a page 200 mm wide becomes 40 pixels.
        options.pixelsPerMm = 0.2;
        std::string bytes, error;
        if (!exporter::RenderToBytes(exporter::Format::Svg, options, layers, bytes, error)) return "SVG: " + error;
        // The beginning and the closing tag are both looked for, so output that stops halfway
        // fails although the exporter reported success.
        if (bytes.rfind("<?xml", 0) != 0 || bytes.find("</svg>") == std::string::npos) return "SVG not complete";
        if (!exporter::RenderToBytes(exporter::Format::Png, options, layers, bytes, error)) return "PNG: " + error;
        if (bytes.rfind("\x89PNG", 0) != 0) return "PNG without its signature";
    }
    return Checked("after the export");
}

// ---- preferences and help ---------------------------------------------------------------

namespace {

// The interface colours as the graphics start-up takes them from the default palette.
void DefaultInterfaceColours() {
    // Needs an open screen, because the number of colours selects the defaults.
    ui::DefaultPaletteRecord(ui::PaletteFileRecord, platform::GetMaxColor() == 1);
    for (int i = 0; i < 22; ++i) {
        uint8_t value = ui::PaletteFileRecord[i];
        // 0 and 15 change places, the other colours stay: 15 - 0 = 15 and 15 - 15 = 0. StartScreen
        // likewise exchanges the ends of the palette on screens with more than two colours.
        if (value == 0 || value == 15) value = static_cast<uint8_t>(15 - value);
        ui::InterfaceColourTable[i] = value;
    }
    ui::Look.FramesOn = ui::Look.ShadowOn = ui::Look.BevelOn = true;
    ui::Primitives.PlaceOnScreen = true;
    ui::Primitives.textOffset = 0;
    // The stack is global; windows that an earlier input left open must not count for this one.
    ui::ResetWindowStack();
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Every setting the preferences gave is one the program can show.
std::string CheckPreferenceRanges() {
    // Must run while the screen is open, since the window's limits and the rule for two colours
    // are asked of the current mode.
    const document::WindowRect& w = document::View.DrawingWindow;
    if (!InRange(document::View.ZoomLevel, 1, 6)) return "zoom level out of range";
    if (!InRange(document::View.UnitSystem, 1, 2)) return "unit system out of range";
    if (document::View.GridStep == 0) return "grid step 0";
    if (!InRange(document::Display.curveMode, 1, 3)) return "curve drawing out of range";
    if (document::Display.interpolationSteps > 99) return "more curve steps than the field holds";
    if (ui::Surface.doubleClickTime != 100 && ui::Surface.doubleClickTime != 200 && ui::Surface.doubleClickTime != 300)
        return "double-click time out of range";
    if (!InRange(ui::Surface.mouseSpeedStep, 1, 5)) return "mouse speed out of range";
    if (document::LineSettings.lineColour > 15 || document::LineSettings.lineStyle > 3 ||
        document::LineSettings.lineWidth > 7)
        return "line setting out of range";
    if (document::FillSettings.fillColour > 15 || document::FillSettings.fillPattern > 31 ||
        document::FillSettings.shadow > 1)
        return "fill setting out of range";
    if (platform::GetMaxColor() == 1 && document::FillSettings.fillColour != 0) return "a fill colour on two colours";
    if (document::TextSettings.pointSize == 0 || document::TextSettings.textDirection > 3 ||
        document::TextSettings.textStyle > 7)
        return "text setting out of range";
    if (w.left < 0 || w.top < 0 || w.left >= w.right || w.top >= w.bottom || w.right > platform::GetMaxX() ||
        w.bottom > platform::GetMaxY())
        return "drawing window outside the screen";
    // The origin may lie on the page's far edge itself, so equality passes.
    if (document::View.ScrollOrigin.x < 0 || document::View.ScrollOrigin.x > document::View.PageWidth ||
        document::View.ScrollOrigin.y < 0 || document::View.ScrollOrigin.y > document::View.PageHeight)
        return "scroll origin off the page";
    for (const std::string* text :
         {&document::DrawingFile.mask, &document::DrawingFile.directory, &shell::PatternEditor.PatternFilePath,
          &files::SymbolFile.name, &files::SymbolFile.mask, &files::SymbolFile.directory})
        if (text->size() > 80) return "a text longer than 80 characters";
    if (document::DrawingFile.directory.empty() || document::DrawingFile.directory.back() != '\\')
        return "drawing directory without its backslash";
    if (document::DrawingFile.mask.empty() || shell::PatternEditor.PatternFilePath.empty())
        return "an empty mask or pattern path";
    if (document::DrawingFile.name != "NONAME.DRW" || document::Tool != document::kToolPointer)
        return "not a fresh start";
    if (document::Drawing.ModifiedFlag || document::Drawing.SelectionFlag) return "modified or selected at the start";
    return "";
}

// The first screen with these settings: the main screen and the menu bar.
void PaintFirstScreen() {
    document::NewDrawingHook = nullptr;
    screen::InstallMainScreenRepaint();
    screen::PaintMainScreen(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    // The menu tables outlive an input, so they are emptied before the titles are registered
    // again; the layout comes last because it places the registered titles.
    ui::ClearMenuTables();
    shell::RegisterMenuTitles();
    ui::LayoutMenuBar(shell::kMenuTitleCount);
}

// Reads a signed 32-bit number from the input's front, 0 for what is not there.
int32_t TakeNumber(const uint8_t*& data, size_t& size) {
    // Takes up to four bytes and moves the caller's data and size past them, so successive calls
    // read successive numbers. Missing bytes stay 0 one by one; four bytes of 0xFF give -1, so
    // negative values occur too.
    uint8_t bytes[4] = {};
    for (uint8_t& b : bytes)
        if (size > 0) b = *data++, --size;
    return static_cast<int32_t>(platform::GetU32(bytes));
}

// What the viewer must hold for the topic: the file's records, each text cut
// to 60 characters, nothing beyond the file's end or the buffer.
std::string CheckTopic(const std::vector<uint8_t>& file, int64_t first, int64_t count, bool read,
                       const dialogs::HelpTopicText& topic) {
    // The division drops an incomplete record at the file's end, so a topic that starts there
    // counts as beyond the file.
    const int64_t records = static_cast<int64_t>(file.size() / dialogs::kHelpRecordSize);
    const bool reachable = first >= 0 && first < records;
    if (read != reachable) return read ? "a topic read from beyond the file" : "a topic in the file not read";
    // The title is one of the counted records, hence the 1 added to the buffer's lines. A count of
    // 3 means the title and two lines; 0 or less is raised to 1, the title alone. This holds even
    // when nothing was read.
    const int64_t wanted = std::clamp<int64_t>(count, 1, dialogs::kHelpBufferLines + 1);
    if (topic.count != wanted) return "the topic's count is not its buffer's";
    if (!read) return "";
    auto text = [&](int64_t r) {
        // A topic may begin in the file and run past its end; the records missing there must read
        // as empty texts.
        if (r >= records) return std::string();
        const uint8_t* at = file.data() + r * static_cast<int64_t>(dialogs::kHelpRecordSize);
        // A record starts with its length byte, and the text follows. The length may claim up to
        // 255, so it is cut to what a line holds.
        return std::string(reinterpret_cast<const char*>(at + 1), std::min<size_t>(at[0], dialogs::kHelpLineLength));
    };
    if (topic.title != text(first)) return "the title is not the first record";
    // Goes through the whole buffer, not just the topic's lines, so that text left behind the last
    // line is noticed.
    for (int k = 1; k <= dialogs::kHelpBufferLines; ++k) {
        const std::string expected = k < topic.count ? text(first + k) : std::string();
        if (topic.lines[k] != expected) return "line " + std::to_string(k) + " differs from its record";
    }
    return "";
}

}  // namespace

std::string FuzzPreferences(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    WriteInput(home / "MERODA.INF", data, size);
    // an odd length starts on the two-colour CGA screen
    if (!StartScreen(size % 2 == 1 ? kRenderScreens[2] : kRenderScreens[0])) return "the screen did not start";
    DefaultInterfaceColours();
    FreshDrawing();
    shell::State = shell::ShellState{};
    shell::ReadPreferences();
    if (std::string why = CheckPreferenceRanges(); !why.empty()) return why;
    PaintFirstScreen();
    // the record these settings give reads back as the same settings
    const shell::PreferencesImage written = shell::AssemblePreferences();
    shell::ApplyPreferences(written.data(), written.size());
    const bool same = shell::AssemblePreferences() == written;
    platform::CloseGraph();
    return same ? "" : "the written preferences read back differently";
}

std::string FuzzHelp(const uint8_t* data, size_t size) {
    // The two initialisers run from left to right, so first takes the input's bytes 0 to 3 and
    // count the bytes 4 to 7; shape follows, and the remainder is the help file.
    const int64_t first = TakeNumber(data, size), count = TakeNumber(data, size);
    const int32_t shape = TakeNumber(data, size);
    const std::vector<uint8_t> file(data, data + size);
    const fs::path& home = FreshHome();
    WriteInput(home / "MERODA.HLP", file.data(), file.size());
    auto topic = std::make_unique<dialogs::HelpTopicText>();
    const bool read = dialogs::ReadHelpTopic(first, count, *topic);
    if (std::string why = CheckTopic(file, first, count, read, *topic); !why.empty()) return why;
    if (!read) return "";
    // drawn in a window of any size the user can drag it to, scrolled anywhere
    if (!StartScreen(kRenderScreens[0])) return "the screen did not start";
    DefaultInterfaceColours();
    platform::HeapInit(kHeapBytes);
    // The height comes to 6 to 24 rows and the width to 6 to 79 columns. A shape of 0x00051423
    // gives 6 + 35 % 19 = 22 rows, 6 + 20 = 26 columns and a scroll position of 5. Masking after
    // the shift keeps the parts from being negative.
    const int height = 6 + (shape & 0xFF) % 19, width = 6 + ((shape >> 8) & 0xFF) % 74;
    // The extra 40 allows positions past the topic's last line.
    const int top = ((shape >> 16) & 0xFFFF) % (topic->count + 40);
    const int frame = platform::FrameWidth() * platform::FrameHeight();
    const std::vector<uint8_t> before(platform::FrameBuffer(), platform::FrameBuffer() + frame);
    ui::OpenWindow(0, 0, height, width, 4, true, false, true, false, true);
    dialogs::DrawHelpLines(*topic, top);
    ui::CloseWindow();
    // Taken after the window has closed and put back what it covered, so the whole screen must
    // equal the earlier picture; anything drawn beside the window remains and differs.
    const std::vector<uint8_t> after(platform::FrameBuffer(), platform::FrameBuffer() + frame);
    platform::CloseGraph();
    return before == after ? "" : "the viewer drew outside its window";
}

// ---- host paths: the start-up open, a dropped file, the home's environment ------------------

namespace {

// The input's text up to its first NUL (the rest follows in data, size).
std::string TakeText(const uint8_t*& data, size_t& size) {
    const uint8_t* end = std::find(data, data + size, uint8_t{0});
    std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
    // The NUL is skipped too if there is one: "ab", NUL, "cd" gives "ab" and leaves "cd". Without
    // a NUL the text is the whole input, and the minimum keeps the pointer from passing its end.
    const size_t used = std::min(size, text.size() + 1);
    data += used;
    size -= used;
    return text;
}

// "@" at the start stands for dir.
std::string InDirectory(const fs::path& dir, const std::string& text) {
    // The input cannot know the directory's random name, so "@/IN/PLAN.DRW" lets it name a file in
    // there. The rest is joined on without a slash of its own.
    return !text.empty() && text[0] == '@' ? dir.string() + text.substr(1) : text;
}

// A path the entry must not hand over: what it names exists and is neither a
// regular file nor a directory (a pipe or a terminal would wait for ever),
// or it lies in the kernel's or the devices' file systems.
bool LeftOut(const std::string& path) {
    std::error_code ec;
    // Links and ".." are resolved first, so a path that leads to a device by a detour is
    // recognised. If that fails the path is kept, and the entry has to deal with it.
    const fs::path real = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    for (const char* special : {"/proc", "/sys", "/dev", "/run"}) {
        const std::string s = real.string();
        const std::size_t n = std::strlen(special);
        // The prefix must end at a slash or at the path's end: "/dev/null" matches "/dev", while
        // "/devices" does not.
        if (s.compare(0, n, special) == 0 && (s.size() == n || s[n] == '/')) return true;
    }
    const fs::file_status st = fs::status(real, ec);
    return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}

// The host path of the input, with its file beside it; "" when left out.
std::string HostPathInput(const uint8_t* data, size_t size) {
    const fs::path& home = FreshHome();
    // Moves data and size past the path, so what is written into PLAN.DRW below is the input's
    // remainder and not the path again.
    const std::string text = TakeText(data, size);
    fs::create_directory(home / "IN");
    WriteInput(home / "IN" / "PLAN.DRW", data, size);
    WriteInput(home / "IN" / "LEER.DRW", data, 0);
    const std::string path = InDirectory(home, text);
    // An empty path and a path left out look alike to the callers, which end the input without a
    // verdict in both cases.
    return LeftOut(path) ? std::string() : path;
}

// Standard error closed for the reader's messages (one for every failed open).
struct QuietStderr {
    // The member's initialiser runs before the constructor's body, so this duplicate refers to the
    // original stream, not to the null device.
    int saved = ::dup(2);
    QuietStderr() {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    // Puts the original back in place of descriptor 2 and closes the spare, so descriptors do not
    // pile up over many inputs.
    ~QuietStderr() {
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
};

// The screen a warning box needs, and keys to close the boxes an open can show.
bool StartOpenScreen() {
    // The screen comes first, as the colours and the painting ask it for its size and number of
    // colours.
    if (!StartScreen(kRenderScreens[0])) return false;
    DefaultInterfaceColours();
    FreshDrawing();
    PaintFirstScreen();
    std::string error;
    return platform::StartTestScript("key Enter\nkey Enter\nkey Enter\nkey Enter\n", error);
}

bool EightThreeName(const std::string& name) {
    const std::size_t dot = name.find('.');
    const std::size_t stem = dot == std::string::npos ? name.size() : dot;
    const std::size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
    // "PLAN.DRW" has a stem of 4 and an extension of 3; ".DRW" fails for its empty stem. The
    // search for a second dot is needed because "A.B.C" has an extension of three characters,
    // "B.C", and would pass otherwise.
    return !name.empty() && stem >= 1 && stem <= 8 && extension <= 3 && name.find('\\') == std::string::npos &&
           name.find('.', stem + 1) == std::string::npos;
}

// What an open from a host path leaves, whatever the path was.
std::string CheckOpened() {
    // These rules hold whether the file was opened or refused, so the check needs no knowledge of
    // the outcome.
    std::string why;
    if (!document::CheckDrawing(&why)) return "the drawing after the open: " + why;
    if (document::Drawing.ModifiedFlag) return "modified by an open";
    const document::DrawingFileState& file = document::DrawingFile;
    if (!EightThreeName(file.name)) return "the drawing's name is no 8.3 name: " + file.name;
    if (file.directory.empty() || file.directory.back() != '\\' || file.directory.size() > 80)
        return "the drawing directory is no DOS directory: " + file.directory;
    return "";
}

// Environment variables set for one call and put back afterwards.
struct EnvironmentFor {
    // The optional tells a variable that was not set from one set to an empty value, so each goes
    // back to what it was.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // The value is copied before the variable changes, as the pointer getenv returned may not
        // survive that. An empty new value removes the variable.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentFor() {
        // Undone in reverse, so that for a name set twice the oldest value is written last and
        // remains.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
};

// Makes the path absolute and tidies it by its text alone, without following links: "/a/./b/../c"
// becomes "/a/c".
std::string AbsoluteNormal(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// The home the rules give for the three variables.
std::string ExpectedHome(const std::string& meroda, const std::string& xdg, const std::string& home) {
    if (!meroda.empty()) return AbsoluteNormal(meroda);
    // A relative value is passed over, not completed: with "data" here and "/u" as the third
    // variable, the answer is "/u/.local/share/meroda".
    if (!xdg.empty() && xdg[0] == '/') return AbsoluteNormal(xdg + "/meroda");
    return AbsoluteNormal(home + "/.local/share/meroda");
}

bool Inside(const fs::path& dir, const std::string& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    // The slash added to both sides makes the test stop at whole names, so a neighbour "/tmp/ab"
    // is not inside "/tmp/a". The size test leaves out the directory itself.
    const std::string d = fs::weakly_canonical(dir, ec).string() + "/", r = real.string() + "/";
    return !ec && r.size() > d.size() && r.compare(0, d.size(), d) == 0;
}

// The home set up inside dir from bundled files: created, filled, mapped as C:.
std::string CheckHomeSetUp(const fs::path& dir, const std::string& home) {
    const fs::path bundled = dir / "BUNDLED";
    fs::create_directory(bundled);
    const uint8_t bytes[3] = {1, 2, 3};
    WriteInput(bundled / "MERODA.INF", bytes, sizeof bytes);
    WriteInput(bundled / "BILD.DRW", bytes, 2);
    std::string error;
    // FreshHome has mapped C: already; unless that is undone, the last check would find a drive
    // even if the set-up had mapped none.
    platform::UnmapAllDrives();
    // The set-up may refuse a home, for instance where a file is in the way, but it must say why.
    if (!platform::SetUpHome(home, bundled.string(), "", error))
        return error.empty() ? "set-up failed without a word" : "";
    std::error_code ec;
    for (const char* name : {"MERODA.INF", "BILD.DRW"})
        if (!fs::exists(fs::path(home) / name, ec)) return std::string("the set-up home lacks ") + name;
    if (platform::DriveHostDir('C').empty()) return "the home is not drive C:";
    return "";
}

}  // namespace

std::string FuzzStartopen(const uint8_t* data, size_t size) {
    const std::string path = HostPathInput(data, size);
    if (path.empty()) return "";
    if (!StartOpenScreen()) return "the screen did not start";
    {
        // The block ends before the checks, so standard error is back when a result is reported.
        QuietStderr quiet;
        shell::OpenFileAtStart(path);
    }
    std::string why = CheckOpened();
    platform::CloseGraph();
    return why;
}

std::string FuzzDroppath(const uint8_t* data, size_t size) {
    const std::string path = HostPathInput(data, size);
    if (path.empty()) return "";
    if (!StartOpenScreen()) return "the screen did not start";
    platform::QueueDroppedFile(path);
    std::string taken;
    // The path must pass through the queue unchanged, byte for byte, before the open is tried with
    // it.
    if (!platform::TakeDroppedFile(taken) || taken != path) return "the dropped path did not come back as it went";
    files::OpenDroppedDrawing(taken);
    std::string why = CheckOpened();
    platform::CloseGraph();
    return why;
}

std::string FuzzHomeenv(const uint8_t* data, size_t size) {
    const fs::path& dir = FreshHome();
    // Three statements, so the order is fixed: the input holds three texts separated by NULs. An
    // empty one means that its variable is not set during the call.
    const std::string meroda = InDirectory(dir, TakeText(data, size));
    const std::string xdg = InDirectory(dir, TakeText(data, size));
    const std::string user = InDirectory(dir, TakeText(data, size));
    std::string home;
    {
        // The destructor restores the variables when the block is left, by the return inside it as
        // well.
        EnvironmentFor environment;
        environment.Set("MERODA_HOME", meroda);
        environment.Set("XDG_DATA_HOME", xdg);
        environment.Set("HOME", user);
        home = platform::HomeDirectory(platform::PlatformOptions{});
        // The rules written in ExpectedHome presuppose a home directory of the user; without one,
        // only the general checks below apply.
        if (!user.empty() && home != ExpectedHome(meroda, xdg, user)) return "a home against the rules: " + home;
    }
    if (home.empty() || home[0] != '/') return "a home that is not absolute: " + home;
    if (fs::path(home).lexically_normal().string() != home) return "a home that is not normal: " + home;
    // set up only where it cannot reach anything but the private directory
    if (!Inside(dir, home) || LeftOut(home)) return "";
    std::string why = CheckHomeSetUp(dir, home);
    platform::UnmapAllDrives();
    return why;
}

}  // namespace fuzz
