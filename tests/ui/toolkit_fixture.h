// A VGA screen with the toolkit's colours and a scripted mouse and keyboard, for tests of the modal loops.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "support/test_support.h"
#include "ui/dialog.h"
#include "ui/icons.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/line_edit.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace toolkit_test {

// After the script, a modal loop that has not ended by itself gets Esc
// this much later; Finished() tells whether it ended before that.
constexpr uint32_t kFallbackMs = 20000;

// VGA mode 2 with its cell grid, the default interface colours, frames,
// shadows and bevels on, and the primitives drawing onto the screen.
inline void StartVgaScreen() {
    platform::InitGraph(platform::kAdapterVga, 2, "");
    ui::ScreenGrid = ui::ComputeScreenGrid(platform::kAdapterVga, 2, platform::GetMaxX(), platform::GetMaxY());
    ui::DefaultPaletteRecord(ui::PaletteFileRecord, false);
    ui::InterfaceColoursFromPalette();
    ui::Look.FramesOn = ui::Look.ShadowOn = ui::Look.BevelOn = true;
    ui::Primitives.PlaceOnScreen = true;
    ui::Primitives.textOffset = 0;
}

// That screen on a heap, with the device colours of the program's start
// (0 white, 15 black) and the dotted desktop.
class ToolkitScreen : public ::testing::Test {
protected:
    void SetUp() override {
        platform::HeapInit(4u << 20);
        StartVgaScreen();
        platform::SetPalette(0, 63);
        platform::SetPalette(15, 0);
        ui::Look.BeepOn = false;
        ui::FillCells(ui::kFillDots, 11, 0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns);
    }

    // Two fresh host directories as hard disks C: (the home and the start
    // directory) and D:, beside floppies A: and B:.
    static void MapHomeAndPlans(const std::string& home, const std::string& plans) {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(plans);
        platform::UnmapAllDrives();
        ASSERT_TRUE(platform::MapDrive('C', home));
        ASSERT_TRUE(platform::MapDrive('D', plans));
        for (uint8_t& kind : ui::Machine.DriveTable) kind = 0;
        ui::Machine.DriveTable[1] = ui::Machine.DriveTable[2] = 1;
        ui::Machine.DriveTable[3] = ui::Machine.DriveTable[4] = 2;
        ui::Machine.StartDirectory = "C:\\";
    }

    // Input from now on comes from the script, with a mouse; trailing Escs
    // end loops that the script left running (nested ones too), so a faulty
    // loop fails its test instead of hanging the suite.
    void Script(const std::string& text) {
        std::string error;
        std::string fallback = "\nwait " + std::to_string(kFallbackMs) + "\n";
        for (int i = 0; i < 8; ++i) fallback += "key esc\nwait 100\n";
        ASSERT_TRUE(platform::StartTestScript(text + fallback, error)) << error;
        platform::SetMouseDriverPresent(true);
        ASSERT_TRUE(ui::ResetMouse());
    }

    // The loop ended through the script, not through the trailing Esc.
    static bool Finished() { return platform::Milliseconds() < kFallbackMs; }

    // A click at the middle of a screen cell. The button is held for a few
    // milliseconds: a loop polls the mouse and then the keyboard, so a press
    // and release on two polls in a row can fall between two mouse reads.
    static std::string ClickCell(int row, int column) {
        return "move " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) +
               "\npress\nwait 20\nrelease\n";
    }

    // An icon of one row and seven cells at (row, column) drawn by program.
    static ui::IconRecord IconAt(int row, int column, ui::IconProgram program, uint8_t hotKey) {
        ui::IconRecord icon;
        icon.row = static_cast<uint8_t>(row);
        icon.column = static_cast<uint8_t>(column);
        icon.height = 1;
        icon.width = 7;
        icon.program = program.data();
        icon.programLength = static_cast<uint8_t>(program.size());
        icon.hotKey = hotKey;
        return icon;
    }
};

// The toolkit screen with a fresh host directory, home, as drive C:, the
// only drive, and the start directory.
class HomeScreen : public ToolkitScreen {
protected:
    testsupport::TempDir dir;
    std::string home = dir.File("home");

    void SetUp() override {
        ToolkitScreen::SetUp();
        std::filesystem::create_directories(home);
        ASSERT_TRUE(platform::MapDrive('C', home));
        ui::Machine.StartDirectory = "C:\\";
    }
};

}  // namespace toolkit_test
