// The reset that every test starts from, and the listener that runs it before each test of the binary.
#include "support/fresh_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/help_viewer.h"
#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/engine.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/creation.h"
#include "edit/kept_fields.h"
#include "edit/rubber_band.h"
#include "edit/selection.h"
#include "edit/symbols.h"
#include "edit/text_commands.h"
#include "edit/text_tool.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "screen/view_dialogs.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/state.h"
#include "text/font_table.h"
#include "text/text_render.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/menu.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"
#include "ui/windows.h"

namespace testsupport {
namespace {

// Puts the globals of the platform layer, the toolkit, the document, the editors and the shell
// back to their starting values, so that no test depends on what another left behind.
// ResetProgramState calls one helper per group; the helpers assign default records or call a
// module's own reset function. A listener registered during static initialisation makes that call
// as each test starts, and a test may make it again itself.
void ResetPlatform() {
    std::string error;
    platform::StartTestScript("", error);
    platform::ResetInputState();
    platform::SetMouseDriverPresent(true);
    // A drive may still be mapped to the temporary directory of an earlier test, which that test's
    // TempDir has removed by now.
    platform::UnmapAllDrives();
    // A fault armed by one test would otherwise strike the file calls of the next.
    platform::DosFailAfter(platform::DosFault::Create, 0, 0);
    platform::DosFailWriteAfter(0);
    for (int handle = 0; handle < 32; ++handle) platform::DosClose(handle);
    platform::HeapFailAfter(0);
}

void ResetToolkit() {
    // For an aggregate record, {} takes the member initialisers and zero where a member has none,
    // so defaults are kept in the headers and not repeated here.
    ui::ScreenGrid = {};
    std::fill(std::begin(ui::InterfaceColourTable), std::end(ui::InterfaceColourTable), uint8_t{0});
    std::fill(std::begin(ui::PaletteFileRecord), std::end(ui::PaletteFileRecord), uint8_t{0});
    ui::Machine = {};
    ui::Look = {};
    ui::LastColours = {};
    ui::ClearOnFirstKey = false;
    // Surface is reset by field, this one here and mouseSpeedStep in ResetShell, so a new field
    // needs its own line.
    ui::Surface.MenuDropOnTouch = true;
    ui::Primitives = {};
    ui::CurrentWindow = {};
    ui::WarningText.clear();
    ui::OkButton = {};
    ui::CancelButton = {};
    ui::ClearDialogLines();
    ui::ClearDialogItems();
    ui::ClearMenuTables();
    ui::ResetWindowStack();
    // This record is separate from the platform's input state, which ResetPlatform has already
    // reset.
    ui::InputState = ui::InputStateRecord{};
    ui::CurrentHelpPlace = ui::HelpPlace::General;
    ui::HelpKeyHook = nullptr;
    ui::DesktopRepaintHook = ui::PaintDesktop;
}

void ResetDocument() {
    document::ResetView();
    document::ResetDocumentSettings();
    document::Drawing = {};
    document::ScrollBars = {};
    document::CrossHair = {};
    document::NewDrawingHook = nullptr;
    document::ToolCursorHook = nullptr;
    text::FontTable = {};
    text::TextState = {};
}

void ResetEditors() {
    render::DamageRect = {};
    render::PointBuffer = {};
    document::LineSettings = {};
    document::FillSettings = {};
    document::TextSettings = {};
    edit::PointButtons = {};
    edit::KeptFields = {};
    edit::CreationCorners = {};
    edit::PickPoint = {};
    edit::EntryWindowPosition = {};
    files::FileErrors = {};
    files::ResetSymbolFile();
}

void ResetShell() {
    ui::Surface.mouseSpeedStep = 3;
    shell::State = shell::ShellState{};
    shell::PatternEditor = {};
    shell::ResetMouseTracking();
}

// Runs the reset before each test, ahead of the test's own fixture.
class FreshStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
};

// The constant exists so that its initialiser runs before main, in time for the first test. The
// listener list takes ownership of the object, so nothing here deletes it.
const bool kListenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    return true;
}();

}  // namespace

// Nothing finds new globals by itself: a module that gains lasting state needs a line in one of
// these helpers.
void ResetProgramState() {
    ResetPlatform();
    ResetToolkit();
    ResetDocument();
    ResetEditors();
    ResetShell();
}

}  // namespace testsupport
