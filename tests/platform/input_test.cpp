// The mouse driver and the keyboard buffer over host events: reset, counter, ranges, no driver, buffer size.
#include <gtest/gtest.h>

#include <string>

#include "platform/graph.h"
#include "platform/input.h"
#include "platform/input_host.h"

namespace {

using namespace platform;

// Each test starts from a driver at program load (StartTestScript resets it), fed by a script.
class MouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override { Start(""); }
    void TearDown() override {
        if (GraphActive()) CloseGraph();
    }
    void Start(const std::string& script) {
        std::string error;
        ASSERT_TRUE(StartTestScript(script, error)) << error;
    }
    void Read() { MouseRead(buttons, x, y); }
    int buttons = -1, x = -1, y = -1;
};

TEST_F(MouseDriverTest, ResetCentresAndHidesThePointerOnTheGraphicsScreen) {
    Start("move 700 600\n");
    InitGraph(kAdapterVga, 2, "");
    ASSERT_EQ(GraphResult(), kGrOk);
    EXPECT_TRUE(MouseReset());
    PointerState p = CurrentPointer();
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 240);
    EXPECT_EQ(p.hotX, 0);
    EXPECT_EQ(p.hotY, 0);
    // The driver's arrow: its tip is a black pixel (screen and pointer mask clear).
    EXPECT_EQ(p.masks[0] & 0x8000, 0);
    EXPECT_EQ(p.masks[16] & 0x8000, 0);
    // Ranges are the whole screen.
    Read();
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(MouseDriverTest, ShowCounterNeverRisesAboveZero) {
    MouseReset();
    MouseHide();  // -2
    MouseShow();  // -1
    EXPECT_FALSE(CurrentPointer().visible);
    MouseShow();  // 0
    EXPECT_TRUE(CurrentPointer().visible);
    MouseShow();  // stays 0
    MouseHide();  // -1
    EXPECT_FALSE(CurrentPointer().visible);
    MouseReset();
    MouseShow();
    EXPECT_TRUE(CurrentPointer().visible);
}

TEST_F(MouseDriverTest, PositionIsClampedToTheRanges) {
    Start("move 500 10\nmove 150 55\nmove 0 100\n");
    MouseReset();
    MouseSetHorizontalRange(200, 100);  // swapped limits are taken in order
    MouseSetVerticalRange(50, 60);
    struct Want {
        int x, y;
    };
    for (Want want : {Want{200, 50}, Want{150, 55}, Want{100, 60}}) {
        Read();
        EXPECT_EQ(x, want.x);
        EXPECT_EQ(y, want.y);
    }
    MouseSetPosition(10, 10);
    Read();
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // Narrowing the range moves the pointer inside at once.
    MouseSetHorizontalRange(120, 130);
    EXPECT_EQ(CurrentPointer().x, 120);
}

TEST_F(MouseDriverTest, ButtonsAreHeldUntilReleased) {
    Start("press\npress right\nrelease left\nrelease right\n");
    MouseReset();
    int expected[] = {1, 3, 2, 0};
    for (int want : expected) {
        Read();
        EXPECT_EQ(buttons, want);
    }
}

// A click whose press and release both arrive between two reads (a script's
// click, or a quick tap while the program polls the keyboard) reads as held once.
TEST_F(MouseDriverTest, APressReleasedBeforeAnyReadIsReportedOnce) {
    Start("");
    MouseReset();
    ApplyHostEvent({HostEventKind::ButtonDown, 0, 0, kButtonLeft, 0});
    ApplyHostEvent({HostEventKind::ButtonUp, 0, 0, kButtonLeft, 0});
    Read();
    EXPECT_EQ(buttons, 1);
    Read();
    EXPECT_EQ(buttons, 0);
}

// Every change is kept until read: a double click within one batch of host
// events reads as down, up, down, up, each where it happened.
TEST_F(MouseDriverTest, EveryPressAndReleaseWaitsToBeReadWithItsPlace) {
    Start("");
    MouseReset();
    ApplyHostEvent({HostEventKind::MouseMove, 10, 20, 0, 0});
    ApplyHostEvent({HostEventKind::ButtonDown, 0, 0, kButtonLeft, 0});
    ApplyHostEvent({HostEventKind::ButtonUp, 0, 0, kButtonLeft, 0});
    ApplyHostEvent({HostEventKind::MouseMove, 30, 40, 0, 0});
    ApplyHostEvent({HostEventKind::ButtonDown, 0, 0, kButtonRight, 0});
    ApplyHostEvent({HostEventKind::ButtonDown, 0, 0, kButtonLeft, 0});
    ApplyHostEvent({HostEventKind::ButtonUp, 0, 0, kButtonRight, 0});
    ApplyHostEvent({HostEventKind::MouseMove, 50, 60, 0, 0});
    struct Want {
        int buttons, x, y;
    };
    const Want wants[] = {{1, 10, 20}, {0, 10, 20}, {2, 30, 40}, {3, 30, 40}, {1, 30, 40}, {1, 50, 60}, {1, 50, 60}};
    for (const Want& want : wants) {
        Read();
        EXPECT_EQ(buttons, want.buttons);
        EXPECT_EQ(x, want.x);
        EXPECT_EQ(y, want.y);
    }
    // a reset forgets what was not read
    ApplyHostEvent({HostEventKind::ButtonUp, 0, 0, kButtonLeft, 0});
    MouseReset();
    Read();
    EXPECT_EQ(buttons, 0);
}

TEST_F(MouseDriverTest, TheWheelIsReadOnce) {
    Start("wheel down 2\nwheel up\nwheel right 3\n");
    MouseReset();
    for (int i = 0; i < 5; ++i) Read();  // each poll takes one command
    int vertical = 0, horizontal = 0;
    MouseReadWheel(vertical, horizontal);
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(horizontal, 3);
    MouseReadWheel(vertical, horizontal);
    EXPECT_EQ(vertical, 0);
    EXPECT_EQ(horizontal, 0);
}

TEST_F(MouseDriverTest, WithoutADriverReadsGiveNoButtonsAndLeaveThePosition) {
    Start("move 10 20\npress\n");
    SetMouseDriverPresent(false);
    EXPECT_FALSE(MouseReset());
    MouseShow();
    EXPECT_FALSE(CurrentPointer().visible);
    x = 77;
    y = 88;
    Read();
    Read();
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
}

TEST_F(MouseDriverTest, ShapeIsRemembered) {
    MouseReset();
    uint16_t masks[32];
    for (int i = 0; i < 32; ++i) masks[i] = static_cast<uint16_t>(i * 0x0101);
    MouseSetShape(7, 5, masks);
    PointerState p = CurrentPointer();
    EXPECT_EQ(p.hotX, 7);
    EXPECT_EQ(p.hotY, 5);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(p.masks[i], masks[i]);
}

TEST(KeyboardBuffer, HoldsSixteenKeysAndDropsTheRest) {
    std::string error;
    ASSERT_TRUE(StartTestScript("", error));
    for (uint16_t i = 0; i < 20; ++i) PutKeyForTest(static_cast<uint16_t>(0x1E00 + i));
    for (uint16_t i = 0; i < 16; ++i) {
        ASSERT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKeyCode(), 0x1E00 + i);
    }
    EXPECT_FALSE(KeyPressed());
}

TEST(KeyboardBuffer, ReadKeyCodeWaitsForTheScript) {
    std::string error;
    ASSERT_TRUE(StartTestScript("wait 30\nkey alt+d\n", error));
    EXPECT_EQ(ReadKeyCode(), 0x2000);
    EXPECT_EQ(Milliseconds(), 30u);
}

TEST(CloseRequest, IsReadOnce) {
    std::string error;
    ASSERT_TRUE(StartTestScript("", error));
    EXPECT_FALSE(TakeCloseRequest());
    HostEvent e;
    e.kind = HostEventKind::Close;
    ApplyHostEvent(e);
    EXPECT_TRUE(TakeCloseRequest());
    EXPECT_FALSE(TakeCloseRequest());
}

}  // namespace
