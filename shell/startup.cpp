// The program's start-up in its fixed order, and its orderly end.
#include "shell/startup.h"

#include <cstdio>
#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_commands.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
#include "files/undo.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/host_files.h"
#include "platform/system.h"
#include "screen/main_screen.h"
#include "shell/help.h"
#include "shell/menus.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/preferences.h"
#include "shell/session_files.h"
#include "shell/state.h"
#include "text/font_table.h"
#include "ui/boxes.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {
namespace {

using namespace platform::literals;

// NewDrawing's pointer reset and flag belong to the shell.
void ResetForNewDrawing() {
    ui::SetArrowPointer();
    SetToolCursor();
    State.autosaveInProgress = false;
    files::MarkDrawingReplaced();  // a new or opened drawing has a history of its own
}

void ShowWarning(const std::string& message) {
    ui::WarningText = message;
    ui::WarningBox();
}

// SIGTERM, SIGHUP, SIGINT, the session's quit: a modified drawing is first
// written as "AUTOSAVE.DRW" beside it (temporary file and rename), then the
// program ends as after ^Q.
void EndFromOutside() {
    // nobody may be there to answer a box while the program is ended from outside
    files::FileErrors.mode = files::FileErrorMode::Print;
    if (document::Drawing.ModifiedFlag) files::AutosaveDrawing();
    EndProgram();
}

// ---- a drawing named on the command line ---------------------------------------------------

constexpr std::size_t kShownNameLength = 30;  // what a warning line holds of a host file's name
}  // namespace

// Opens it as --open does. What cannot be opened is said on standard error
// and then in the warning box (the load's own, or, for a file the load never
// reached, one naming the file), and the drawing stays empty and unnamed.
void OpenFileAtStart(const std::string& hostPath) {
    std::string error;
    // what the load would have shown is held, and shown once the reason is on standard error
    files::FileErrors = {files::FileErrorMode::Hold, {}};
    const bool opened = files::OpenDrawingFromHost(hostPath, error);
    std::string heldWarning = files::FileErrors.held.empty() ? std::string() : files::FileErrors.held.back();
    files::FileErrors = {files::FileErrorMode::Show, {}};
    if (!opened) {
        std::fprintf(stderr, "meroda: %s\n", error.c_str());
        std::fflush(stderr);
        if (heldWarning.empty()) {
            const bool exists = platform::IsHostFile(hostPath);
            std::string name = platform::Utf8ToCp437(platform::HostFileName(hostPath));
            if (name.size() > kShownNameLength) name.resize(kShownNameLength);
            heldWarning = files::FileErrorText(std::string("Zeichnung nicht geladen:"_cp), name,
                                               exists ? platform::kDosPathNotFound : platform::kDosFileNotFound);
        }
    }
    if (!heldWarning.empty()) ShowWarning(heldWarning);
}

ShellState State;

void StartUp(const platform::CommandLine& line) {
    // the toolkit, then the drawing engine's angle tables
    ui::ToolkitStartUp();
    document::ResetDrawingFile();
    files::ResetSymbolFile();
    document::StartDrawingEngine();
    // nothing has asked to quit yet
    State.quitFlag = false;
    // graphics; a failure ends the program there
    ui::GraphicsStartUp(line.modeArgument);
    State.adapterDriver = static_cast<uint8_t>(platform::GetGraphDriver());
    document::View.AspectRatio = ui::Machine.DeviceAspectRatio;
    // CGA's coarser zoom level 1
    document::SetZoomForDriver(State.adapterDriver);
    // the vector fonts; without any the program ends with its message
    text::LoadStartupFonts(ui::Machine.StartDirectory);
    // the free-memory reference of the information box
    State.freeMemoryReference = static_cast<int32_t>(platform::MemAvail()) - 16000;
    // the desktop with an empty menu row
    ui::PaintDesktop(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    // a window closed without save-under repaints the main screen
    screen::InstallMainScreenRepaint();
    document::ToolCursorHook = SetToolCursor;
    // file errors never end the program: they are shown in a warning box
    files::FileErrors.mode = files::FileErrorMode::Show;
    platform::SetTerminationHandler(EndFromOutside);
    // the preferences (defaults without the file), the mouse settings and the pattern table
    ReadPreferences();
    // the arena and an empty drawing
    document::NewDrawingHook = ResetForNewDrawing;
    document::Tool = document::kToolPointer;
    document::StartDrawingArena();
    document::NewDrawing();
    // the nine menu titles
    RegisterMenuTitles();
    // the whole main screen
    screen::PaintMainScreen(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    // the menu bar
    ui::LayoutMenuBar(kMenuTitleCount);
    // a batch left from the last session prints nothing twice
    EmptyPrintBatch();
    // the help file, and the help keys connected to it
    InstallHelp();
    // the clock, the arrow pointer, and the autosave count from zero
    ui::SetClock(1, 20);
    ui::SetArrowPointer();
    ui::InputState.AutosaveMinutes = 0;
    // the last-session offer, then the print list begins anew
    OfferLastSession(line.openFile.empty());
    // Beyond the original: a drawing named on the command line opens now.
    if (!line.openFile.empty()) OpenFileAtStart(line.openFile);
    files::ResetUndoHistory();
}

void EndProgram() {
    ui::ClockOff();
    document::ReleaseDrawingArena();
    platform::Halt(0);
}

}  // namespace shell
