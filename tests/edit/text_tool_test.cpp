// The text tool in-process: a take-over whose successor memory refuses, a take-over's marks, an emptied italic text, the text cursor of the drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/display_settings.h"
#include "document/drawing_window_test_util.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "edit/creation_expect.h"
#include "edit/pointer_press.h"
#include "edit/rubber_band.h"
#include "edit/text_tool.h"
#include "edit/tool_dispatch.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "screen/main_screen.h"
#include "text/font_fixture.h"

namespace {

using document::ElementRef;

class TextToolTest : public testsupport::MainScreenTest {
protected:
    testsupport::TempDir home;
    void SetUp() override {
        MainScreenTest::SetUp();
        ASSERT_TRUE(platform::MapDrive('C', home.path));
        testsupport::WriteFile(home.File("DVSANS.SFT"),
                               font_fixture::AsString(font_fixture::BundledFont("DVSANS.SFT")));
        ASSERT_EQ(text::LoadFonts("C:\\", 10, false), 1);
        document::SetDefaultSettings();
        document::Display.MarkNewElements = false;
        screen::InstallMainScreenRepaint();
        PaintAll();
    }
    // A press of the script handed to the text tool as the main loop hands it.
    static void Press(const std::string& script) {
        int buttons = 0;
        ASSERT_NO_FATAL_FAILURE(edit::ReadScriptedPress(script + "wait 3000\nkey Esc\n", buttons));
        document::Tool = document::kToolText;
        edit::HandleDrawingAreaPress(buttons);
        ui::WaitForRelease();
    }
    static std::vector<ElementRef> Texts() {
        std::vector<ElementRef> all;
        document::ForEachElement(document::Drawing.CurrentLayer, [&all](ElementRef e) { all.push_back(e); });
        return all;
    }
    static std::string TextOf(ElementRef e) {
        const uint8_t* t = document::Bytes(e) + document::kText;
        return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
    }
};

TEST_F(TextToolTest, ATakenOverTextStaysWhenMemoryRefusesItsSuccessor) {
    Press("click 300 200\nwait 50\ntype Alt\nkey Enter\n");
    ASSERT_EQ(Texts().size(), 1u);
    const ElementRef old = Texts()[0];
    const std::vector<uint8_t> before(document::Bytes(old) + 9, document::Bytes(old) + document::ElementSize(old));
    // Memory so short that "NeuAlt" (50 bytes and the 16000-byte reserve) is
    // refused while the old text still holds its place; the windows repaint
    // what they cover instead of saving it.
    const std::size_t filler = platform::MemAvail() - 16032;
    const platform::HeapOffset block = platform::HeapAlloc(filler);
    ASSERT_NE(block, platform::kNullOffset);
    Press("click 305 195\nwait 50\ntype Neu\nkey Enter\nwait 100\nkey Enter\n");  // the second Enter closes the warning
    platform::HeapFree(block, filler);
    ASSERT_EQ(Texts().size(), 1u) << "the old text is still there";
    EXPECT_EQ(Texts()[0], old);
    EXPECT_EQ(std::vector<uint8_t>(document::Bytes(old) + 9, document::Bytes(old) + document::ElementSize(old)),
              before);
    EXPECT_EQ(TextOf(old), "Alt");
    std::string why;
    EXPECT_TRUE(document::CheckDrawing(&why)) << why;
    // Without the failure the successor replaces it at the end of the layer.
    Press("click 305 195\nwait 50\ntype Neu\nkey Enter\n");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(TextOf(Texts()[0]), "NeuAlt");
}

TEST_F(TextToolTest, TheDragShowsATextCursorAsTallAsTheTextAndLeavesNoTrace) {
    const std::vector<uint8_t> clean(platform::FrameBuffer(), platform::FrameBuffer() + 640 * 480);
    // the drag ends on release; a screenshot while the button is held shows the cursor
    testsupport::TempDir shots;
    Press("move 300 200\npress\nwait 30\nmove 320 230\nwait 30\nscreenshot " + shots.File("held.png") +
          "\nrelease\nwait 50\n");
    testsupport::Image held;
    ASSERT_TRUE(testsupport::LoadPng(shots.File("held.png"), held));
    // 14 points at zoom level 3: 493 page units, 12 pixels up from the snapped pointer
    const creation_expect::View v;
    const int x = v.ScreenX(v.SnappedX(320)), base = v.ScreenY(v.SnappedY(230));
    int lit = 0;
    for (int y = base - 12; y <= base; ++y) lit += held.At(x, y) != 0xFFFFFFu;
    EXPECT_GE(lit, 12) << "the vertical line at the pointer";
    EXPECT_EQ(held.At(x, base - 16), 0xFFFFFFu) << "no taller than the text";
    EXPECT_TRUE(Texts().empty()) << "Esc with nothing typed makes nothing";
    EXPECT_EQ(std::vector<uint8_t>(platform::FrameBuffer(), platform::FrameBuffer() + 640 * 480), clean)
        << "the cursor and the window leave nothing behind";
}

TEST_F(TextToolTest, ATextTakenOverIsShownWithTheMarksOfItsSuccessorAsARedrawShowsIt) {
    document::Display.MarkNewElements = true;
    Press("click 300 200\nwait 50\ntype Alt\nkey Enter\n");
    ASSERT_EQ(Texts().size(), 1u);
    Press("click 305 195\nwait 50\ntype Neu\nkey Enter\n");
    ASSERT_EQ(Texts().size(), 1u);
    const ElementRef e = Texts()[0];
    EXPECT_EQ(TextOf(e), "NeuAlt");
    ASSERT_TRUE(document::IsSelected(e)) << "new texts are marked";
    const std::vector<uint8_t> shown = Screen();
    RedrawAll();
    EXPECT_EQ(Differences(shown, Screen()), 0) << "the successor and its marks, nothing of the old text";
}

TEST_F(TextToolTest, AnItalicTextEmptiedLeavesNothingOfItsSlantBehind) {
    const std::vector<uint8_t> clean = Screen();
    document::TextSettings.textStyle = 2;
    document::TextSettings.pointSize = 7;
    Press("click 300 200\nwait 50\ntype Hdl\nkey Enter\n");
    ASSERT_EQ(Texts().size(), 1u);
    // inside its box: a few pixels right of and above the snapped click
    const creation_expect::View v;
    const int x = v.ScreenX(v.SnappedX(300)) + 3, y = v.ScreenY(v.SnappedY(200)) - 3;
    Press("click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nkey Del\nkey Del\nkey Del\nkey Enter\n");
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Differences(clean, Screen()), 0);
}

}  // namespace
