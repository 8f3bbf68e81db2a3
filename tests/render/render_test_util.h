// What the renderer tests share: a started device and drawing, element builders, pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/engine.h"
#include "document/view.h"
#include "files/pattern_table.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/real6.h"
#include "render/render.h"
#include "ui/input.h"

namespace rendertest {

// Device colours as the program's palette shows them on colour screens.
constexpr int kWhite = 0;   // the page
constexpr int kBlack = 15;  // element colour 0 ("Schwarz")
// Element colours.
constexpr uint8_t kSchwarz = 0, kBlau = 1, kGruen = 2, kRot = 4, kGelb = 14, kWeiss = 15;

// Window used throughout (shortened on low screens): its corner is (112, 42).
constexpr document::WindowRect kWindow{112, 42, 623, 460};

// Device on (VGA 640x480 unless told), palette as the program sets it, an
// empty drawing on a fresh heap, zoom 3 (40 units per pixel), origin (0, 0).
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { Start(platform::kAdapterVga, 2); }
    void TearDown() override { platform::CloseGraph(); }

    static void Start(int adapter, int mode) {
        platform::InitGraph(adapter, mode, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        if (platform::GetMaxColor() > 1) {
            platform::SetPalette(0, 63);
            platform::SetPalette(15, 0);
        }
        document::StartEngineForTool(512 * 1024);
        document::Display.MarkNewElements = false;
        document::View.AspectRatio = platform::ToReal6(1.0);
        document::View.DrawingWindow = kWindow;
        if (platform::GetMaxY() < kWindow.bottom)  // CGA: the window ends above the screen's bottom
            document::View.DrawingWindow.bottom = static_cast<int16_t>(platform::GetMaxY() - 9);
        ui::InputState.mouseInUse = false;
    }

    // An element of kind and size on layer (the current one by default), box given.
    static document::ElementRef Add(uint8_t kind, unsigned size, uint16_t left, uint16_t top, uint16_t right,
                                    uint16_t bottom, int layer = 0) {
        uint8_t current = document::Drawing.CurrentLayer;
        if (layer != 0) document::Drawing.CurrentLayer = static_cast<uint8_t>(layer);
        document::ElementRef e = document::AllocateElement(size);
        EXPECT_NE(e, document::kNull);
        document::LinkAfterLast(e, kind);
        document::Drawing.CurrentLayer = current;
        document::SetWord(e, document::kBoxLeft, left);
        document::SetWord(e, document::kBoxTop, top);
        document::SetWord(e, document::kBoxRight, right);
        document::SetWord(e, document::kBoxBottom, bottom);
        return e;
    }
    static void Colours(document::ElementRef e, uint8_t line, uint8_t fill, uint8_t pattern, uint8_t shadow = 0) {
        document::SetByte(e, document::kLineColour, line);
        document::SetByte(e, document::kFillColour, fill);
        document::SetByte(e, document::kFillPattern, pattern);
        document::SetByte(e, document::kShadow, shadow);
    }
    static document::ElementRef Rect(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t line,
                                     uint8_t fill, uint8_t pattern, int layer = 0) {
        document::ElementRef e = Add(document::kKindRectangle, document::kSizeRectangle, left, top, right, bottom,
                                     layer);
        Colours(e, line, fill, pattern);
        return e;
    }
    static document::ElementRef Polygon(std::initializer_list<std::pair<uint16_t, uint16_t>> points) {
        auto n = static_cast<unsigned>(points.size());
        uint16_t l = 0xFFFF, t = 0xFFFF, r = 0, b = 0;
        for (auto [x, y] : points) {
            l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        }
        document::ElementRef e = Add(document::kKindPolygon, document::kSizePolygonBase + 4 * n, l, t, r, b);
        document::SetWord(e, document::kPointCount, static_cast<uint16_t>(n));
        unsigned i = 1;
        for (auto [x, y] : points) {
            document::SetWord(e, document::PointOffset(i), x);
            document::SetWord(e, document::PointOffset(i) + 2, y);
            ++i;
        }
        return e;
    }

    // The whole drawing over the whole page.
    static void RenderAll() { render::RenderLayers(0, 0, 0xFFFF, 0xFFFF); }

    // Absolute screen pixel of a page point (tests run outside window-relative mode).
    static int ScreenX(uint16_t x) { return document::PageToScreenX(x); }
    static int ScreenY(uint16_t y) { return document::PageToScreenY(y); }
    static int At(int x, int y) { return platform::FrameBuffer()[y * platform::FrameWidth() + x]; }
    static int AtPage(uint16_t x, uint16_t y) { return At(ScreenX(x), ScreenY(y)); }
    static std::vector<uint8_t> Snapshot() {
        const uint8_t* fb = platform::FrameBuffer();
        return {fb, fb + platform::FrameWidth() * platform::FrameHeight()};
    }
    // Fills the whole screen with one device colour.
    static void Paint(int colour) {
        platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
        platform::SetFillStyle(1, colour);
        platform::Bar(0, 0, platform::GetMaxX(), platform::GetMaxY());
    }
};

}  // namespace rendertest
