// The main screen as the tests start it: VGA 640x480, the default colours, a heap, an empty drawing, default view.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/engine.h"
#include "document/tool.h"
#include "document/view.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "platform/real6.h"
#include "screen/main_screen.h"
#include "shell/state.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace testsupport {

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override { StartScreen(platform::kAdapterVga, 2); }
    void TearDown() override { platform::CloseGraph(); }

    // The screen as the screen start-up leaves it, and the view and
    // display switches of a start without preferences.
    static void StartScreen(int adapter, int mode) {
        platform::SetDetectedAdapter(adapter);
        platform::InitGraph(adapter, mode, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        ui::ScreenGrid = ui::ComputeScreenGrid(adapter, mode, platform::GetMaxX(), platform::GetMaxY());
        const bool mono = platform::GetMaxColor() == 1;
        ui::DefaultPaletteRecord(ui::PaletteFileRecord, mono);
        ui::InterfaceColoursFromPalette();
        platform::SetPalette(0, 63);
        platform::SetPalette(15, 0);
        ui::Look.FramesOn = ui::Look.ShadowOn = ui::Look.BevelOn = true;
        ui::Primitives.PlaceOnScreen = true;
        ui::Primitives.textOffset = 0;
        ui::InputState = ui::InputStateRecord{};
        ui::ResetWindowStack();
        document::StartEngineForTool(1024 * 1024);
        int xAspect = 0, yAspect = 0;
        platform::GetAspectRatio(xAspect, yAspect);
        document::View.AspectRatio = platform::ToReal6(static_cast<double>(yAspect) / xAspect);
        document::View.DrawingWindow = document::DefaultDrawingWindow();
        document::CrossHair = {};
    }

    // A mouse at pixel (x, y).
    static void MouseAt(int x, int y) {
        platform::SetMouseDriverPresent(true);
        if (!ui::InputState.mouseInUse) {
            ASSERT_TRUE(ui::ResetMouse());
        }
        platform::MouseSetPosition(x, y);
    }

    static void PaintAll() { screen::PaintMainScreen(0, 0, ui::ScreenGrid.rows, ui::ScreenGrid.columns); }
    static void RedrawAll() { screen::RedrawWholeWindow(); }

    // Starts from the screen a full redraw shows, with SelectionFlag as the
    // elements of the current layer say and the drawing unmodified.
    static void Show() {
        document::Drawing.SelectionFlag = false;
        document::ForEachElement(document::Drawing.CurrentLayer, [](document::ElementRef e) {
            if (document::IsSelected(e)) document::Drawing.SelectionFlag = true;
        });
        document::Drawing.ModifiedFlag = false;
        PaintAll();
    }
    // The damage redraw left what a full redraw of the window shows, and the drawing is sound.
    static void ExpectSoundAndAsFullRedraw(const std::string& what) {
        std::string why;
        EXPECT_TRUE(document::CheckDrawing(&why)) << what << ": " << why;
        const std::vector<uint8_t> after = Screen();
        RedrawAll();
        EXPECT_EQ(Differences(after, Screen()), 0) << what;
    }

    static std::vector<uint8_t> Screen() {
        const uint8_t* fb = platform::FrameBuffer();
        return {fb, fb + platform::FrameWidth() * platform::FrameHeight()};
    }
    static int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
    // The bounding box of the pixels that differ (x1 > x2 when none do).
    struct Box {
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    };
    static Box ChangedBox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        Box box;
        const int width = platform::FrameWidth();
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            box.x1 = std::min(box.x1, x);
            box.y1 = std::min(box.y1, y);
            box.x2 = std::max(box.x2, x);
            box.y2 = std::max(box.y2, y);
        }
        return box;
    }
    // Whether the status row shows text at (1, column) exactly as the
    // interface draws it there (drawing it again changes nothing).
    static bool StatusShows(int column, std::string_view text) {
        auto before = Screen();
        ui::DrawCellText(1, column, text, 5, ui::kStylePlain);
        return Differences(before, Screen()) == 0;
    }
    // Device colours of a colour screen: index 0 shows white, 15 black.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 15;
};

}  // namespace testsupport
