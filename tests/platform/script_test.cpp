// Scripted sessions: the parser and its errors, the timing rules of the virtual clock, screenshots, the recorder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/graph.h"
#include "platform/input.h"
#include "platform/input_host.h"
#include "platform/png_writer.h"
#include "platform/script.h"
#include "platform/script_recorder.h"
#include "support/test_support.h"

namespace {

using namespace platform;

// Steps in a short form: M x,y  P/R button  K code  S file, "+ms" for a wait before.
std::string Describe(const Script& script) {
    std::string out;
    // snprintf cuts what does not fit: one letter and 62 characters of a file name can be
    // compared, so names in the tables have to stay shorter than that.
    char buf[64];
    for (const auto& s : script.steps) {
        if (!out.empty()) out += ' ';
        // The wait stands before the step it delays, so a release 50 ms after a press reads "P0
        // +50:R0".
        if (s.waitBefore != 0) out += "+" + std::to_string(s.waitBefore) + ":";
        switch (s.kind) {
        case StepKind::Move: std::snprintf(buf, sizeof buf, "M%d,%d", s.x, s.y); break;
        case StepKind::Press: std::snprintf(buf, sizeof buf, "P%d", s.button); break;
        case StepKind::Release: std::snprintf(buf, sizeof buf, "R%d", s.button); break;
        // Four hex digits keep the leading zero, so Esc (0x011B) reads K011B.
        case StepKind::Key: std::snprintf(buf, sizeof buf, "K%04X", s.key); break;
        case StepKind::Screenshot: std::snprintf(buf, sizeof buf, "S%s", s.file.c_str()); break;
        // A wheel step keeps its notches in the coordinates: down and right are positive, up and
        // left negative, so "wheel up 3" reads "W0,-3".
        case StepKind::Wheel: std::snprintf(buf, sizeof buf, "W%d,%d", s.x, s.y); break;
        case StepKind::Drop: std::snprintf(buf, sizeof buf, "D%s", s.file.c_str()); break;
        }
        out += buf;
    }
    // A wait with no step after it belongs to the script itself, so it is written without the
    // colon that ties a wait to a step.
    if (script.trailingWait != 0) out += " +" + std::to_string(script.trailingWait);
    return out;
}

// A script text and the steps it must expand to, in the short form of Describe.
struct ParseCase {
    const char* text;
    const char* steps;
};

// A click becomes a move, a press and a release 50 ms later; a drag holds for 400 ms before its
// first move. Drag points are rounded down but the last one is exact: from 0 to 3 in two moves
// gives 1, then 3. Without a count, 16 pixels take eight moves. Waits in a row add up, 5 and 7
// making 12. In a type line '#' and extra blanks are typed, not skipped.
TEST(ScriptParser, ExpandsEachCommand) {
    const ParseCase cases[] = {
        {"move 10 20", "M10,20"},
        {"  MOVE 0 479   # to the corner", "M0,479"},
        {"press\nrelease", "P0 R0"},
        {"press right\nrelease Right", "P1 R1"},
        {"click 5 6", "M5,6 P0 +50:R0"},
        {"click 5 6 right", "M5,6 P1 +50:R1"},
        {"drag 0 0 80 40 right 4", "M0,0 P1 +400:M20,10 M40,20 M60,30 M80,40 R1"},
        {"drag 0 0 3 0 2", "M0,0 P0 +400:M1,0 M3,0 R0"},
        {"drag 10 10 10 26", "M10,10 P0 +400:M10,12 M10,14 M10,16 M10,18 M10,20 M10,22 M10,24 M10,26 R0"},
        {"key alt+d", "K2000"},
        {"key alt+backspace\nkey shift+alt+backspace", "K0E00 KA700"},
        {"wheel down\nwheel UP 3\nwheel right 2\nwheel left", "W0,1 W0,-3 W2,0 W-1,0"},
        {"drop  /home/a b/PLAN.DRW  ", "D/home/a b/PLAN.DRW"},
        {"key Ctrl+S", "K1F13"},
        {"type Ab", "K1E41 K3062"},
        {"type  x # y", "K3920 K2D78 K3920 K0423 K3920 K1579"},
        {"type äß§", "K0084 K00E1 K0015"},
        {"wait 100\nkey esc\nwait 5\nwait 7\nkey enter", "+100:K011B +12:K1C0D"},
        {"key f1\nwait 250", "K3B00 +250"},
        {"screenshot out dir/a.png  ", "Sout dir/a.png"},
        {"# comment\n\n   \n\t# indented comment\r\nmove 1 2\r\n", "M1,2"},
        {"wait 10\ndrag 1 1 2 2 1", "+10:M1,1 P0 +400:M2,2 R0"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        // The steps are compared only for a script that parsed; the message shows the parser's own
        // error.
        ASSERT_TRUE(ParseScript(c.text, "s.txt", script, error)) << c.text << ": " << error;
        EXPECT_EQ(Describe(script), c.steps) << c.text;
    }
}

// A text that must be refused, and the line to be blamed, counted from 1.
struct BadCase {
    const char* text;
    int line;
};

TEST(ScriptParser, NamesTheLineThatCannotBeParsed) {
    const BadCase cases[] = {
        {"jump 1 2", 1},
        {"move 1", 1},
        {"move 1 2 3", 1},
        {"move x 2", 1},
        {"move -1 2", 1},
        {"move 1 99999", 1},
        {"press middle", 1},
        {"press left right", 1},
        {"click 1", 1},
        {"click 1 2 up", 1},
        {"drag 1 2 3", 1},
        {"drag 1 2 3 4 left 0", 1},
        {"drag 1 2 3 4 left 5 6", 1},
        {"drag 1 2 3 4 5 left", 1},
        {"key", 1},
        {"key ctrl+1", 1},
        {"key alt+d ctrl+s", 1},
        {"key hyper+a", 1},
        {"wheel", 1},
        {"wheel sideways", 1},
        {"wheel down 0", 1},
        {"wheel down 2 3", 1},
        {"drop", 1},
        {"type", 1},
        {"type €", 1},
        {"wait", 1},
        {"wait soon", 1},
        {"wait 1.5", 1},
        {"screenshot", 1},
        {"# fine\nmove 1 2\n\nmove 3", 4},
        {"move 1 2\r\nclick 3 4\r\nkey nokey\r\n", 3},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", script, error)) << c.text;
        std::string prefix = "s.txt:" + std::to_string(c.line) + ": cannot parse: ";
        // rfind with start 0 can match only at the very beginning, so 0 means that the message
        // starts with the prefix.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.text << " -> " << error;
    }
    Script script;
    std::string error;
    ASSERT_FALSE(ParseScript("move 1 2\nmove 1 2 3\n", "s.txt", script, error));
    // The message also quotes the offending line, so its text can be found without counting.
    EXPECT_NE(error.find("move 1 2 3"), std::string::npos) << error;
}

// ---- timing, through the input services ------------------------------------------------------

void StartScript(const char* text) {
    // The assertion leaves only this helper, not the test that called it: after a failed start the
    // test still runs on and reports more failures.
    std::string error;
    ASSERT_TRUE(StartTestScript(text, error)) << error;
}

// What one mouse poll returned, with the virtual time after it.
struct Sample {
    uint32_t ms;
    int buttons, x, y;
};

Sample ReadMouse() {
    Sample s{};
    // The poll comes before the clock is read because it can change the clock itself: an empty
    // poll adds a millisecond, and the sample must include it.
    MouseRead(s.buttons, s.x, s.y);
    s.ms = Milliseconds();
    return s;
}

TEST(ScriptTiming, EachPollTakesOneDueCommandAndAnEmptyPollOneMillisecond) {
    StartScript("move 10 20\nmove 30 40\n");
    // The declarations are initialised from left to right, so the polls run in the order a, b, c,
    // d. The first two take the moves at 0 ms; the other two find nothing due and bring the clock
    // to 1 and 2.
    Sample a = ReadMouse(), b = ReadMouse(), c = ReadMouse(), d = ReadMouse();
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.ms, 0u);
    EXPECT_EQ(b.x, 30);
    EXPECT_EQ(b.ms, 0u);
    EXPECT_EQ(c.x, 30);
    EXPECT_EQ(c.ms, 1u);
    EXPECT_EQ(d.ms, 2u);
}

// Asking for a key takes the key step into the buffer, so the mouse poll that follows finds the
// move. The key is still there to be read afterwards, and since every poll found something, the
// clock stays at 0.
TEST(ScriptTiming, KeyPollsTakeCommandsToo) {
    StartScript("key a\nmove 5 6\n");
    EXPECT_TRUE(KeyPressed());
    Sample s = ReadMouse();
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(ReadKeyCode(), 0x1E61);
    EXPECT_EQ(Milliseconds(), 0u);
}

TEST(ScriptTiming, WaitDelaysTheNextCommandFromWhenThePreviousWasTaken) {
    StartScript("move 1 1\nwait 100\nmove 2 2\n");
    ReadMouse();
    Delay(30);  // the time after taking counts towards the wait
    int polls = 0;
    Sample s{};
    // Polls until the second move shows. The loop has no limit of its own and relies on empty
    // polls moving the clock.
    do {
        s = ReadMouse();
        ++polls;
    } while (s.x != 2);
    EXPECT_EQ(s.ms, 100u);
    EXPECT_EQ(polls, 71);  // 70 empty polls from 30 to 100 ms, then the one that takes it
}

// Four moves over 80 by 40 pixels are 20 and 10 apart. The move and the press are taken at 0 ms,
// the first drag point after the hold of 400 ms.
TEST(ScriptTiming, DragHoldsThenMovesOnePollEach) {
    StartScript("drag 0 0 80 40 left 4\n");
    Sample move = ReadMouse(), press = ReadMouse();
    EXPECT_EQ(move.x, 0);
    EXPECT_EQ(move.buttons, 0);
    EXPECT_EQ(press.buttons, 1);
    Sample s{};
    // Polls through the hold; x stays 0 until the first drag point is taken.
    do s = ReadMouse();
    while (s.x == 0);
    EXPECT_EQ(s.ms, 400u);
    EXPECT_EQ(s.x, 20);
    EXPECT_EQ(s.y, 10);
    // These points have no wait between them, so no empty poll comes in and the clock stays at
    // 400.
    for (int x : {40, 60, 80}) {
        s = ReadMouse();
        EXPECT_EQ(s.x, x);
        EXPECT_EQ(s.buttons, 1);
        EXPECT_EQ(s.ms, 400u);
    }
    // The release is a step of its own after the last move, so the button is still down at the end
    // point for one poll.
    s = ReadMouse();
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.x, 80);
    EXPECT_EQ(s.y, 40);
}

// A `type` line longer than the keyboard buffer arrives whole and in
// order, the keys fed as reads make room; what follows it waits its turn.
TEST(ScriptTiming, AKeyWaitsForRoomInTheBufferAndNothingIsLost) {
    // The text has 52 characters, more than three times what the buffer holds.
    const std::string text = "Ein Text, weit laenger als sechzehn Tasten im Puffer";
    StartScript(("type " + text + "\nkey Enter\nmove 7 8\n").c_str());
    // a program that polls twice for every key it reads (mouse and keyboard)
    std::string got;
    // The comparison lets in one character more than the text has: the 53rd is the carriage return
    // of Enter. The limit of 200 rounds ends the loop if keys are lost.
    for (int i = 0; i < 200 && got.size() <= text.size(); ++i) {
        ReadMouse();
        ReadMouse();
        // The low byte of a key code is the character, so Enter (0x1C0D) adds "\r".
        if (KeyPressed()) got += static_cast<char>(ReadKeyCode() & 0xFF);
    }
    EXPECT_EQ(got, text + "\r");
    // The move stands behind the last key and may not have been taken yet when the loop ends.
    for (int i = 0; i < 3; ++i) ReadMouse();
    EXPECT_EQ(CurrentPointer().x, 7) << "the move after the keys";
    // a program that reads no keys: the buffer fills, the next key waits
    StartScript(("type " + text + "\n").c_str());
    // Empty polls cost a millisecond each, so these take 100 ms at most. That has to stay below
    // the time a key is held back, or the full buffer would drop keys and the last check would
    // fail.
    for (int i = 0; i < 100; ++i) ReadMouse();
    std::string first;
    while (KeyPressed() && first.size() < 40) first += static_cast<char>(ReadKeyCode() & 0xFF);
    EXPECT_EQ(first, text.substr(0, first.size()));
    // At least a full buffer comes out. It can be more, because KeyPressed polls as well and lets
    // held keys follow while the buffer is being emptied; the limit of 40 leaves some of the text
    // for the second loop.
    EXPECT_GE(first.size(), 16u);
    std::string rest;
    // A round that finds no key is not the end: the poll itself can bring the next one in, so the
    // loop counts rounds instead of stopping at the first miss.
    for (int i = 0; i < 200; ++i)
        if (KeyPressed()) rest += static_cast<char>(ReadKeyCode() & 0xFF);
    EXPECT_EQ(first + rest, text) << "no key dropped";
}

// A key the program does not make room for is handed over after a while
// (and dropped by the full buffer, as a user's is): the steps after it go on.
TEST(ScriptTiming, AKeyHeldForRoomTooLongGoesIntoTheFullBuffer) {
    // Seventeen letters, one more than the buffer holds: the q is the key that waits.
    StartScript("type abcdefghijklmnopq\nmove 9 9\n");
    Sample s{};
    // The limit must leave room for the whole holding time, as an empty poll adds only one
    // millisecond.
    for (int i = 0; i < 3000 && s.x != 9; ++i) s = ReadMouse();
    EXPECT_EQ(s.x, 9);
    EXPECT_GE(s.ms, kKeyRoomWaitMs);
    std::string got;
    while (KeyPressed() && got.size() < 20) got += static_cast<char>(ReadKeyCode() & 0xFF);
    // The text ends with p: the first sixteen letters survive and the q is lost.
    EXPECT_EQ(got, "abcdefghijklmnop");
}

// Polls for the pointer's position alone (the start-up's tool cursor) take
// no step: the first click of a script waits for the program's first read.
TEST(ScriptTiming, NothingIsTakenBeforeTheProgramReadsButtonsOrKeys) {
    StartScript("move 10 20\npress\nrelease\n");
    // The start position is read from the program rather than assumed, so the test does not depend
    // on where the pointer begins.
    const int x0 = CurrentPointer().x;
    int x = -1, y = -1;
    // Had one of these calls taken a step, x would be 10 afterwards and the next mouse read would
    // find the press instead of the move.
    for (int i = 0; i < 5; ++i) MousePosition(x, y);
    EXPECT_EQ(x, x0);
    Sample move = ReadMouse(), press = ReadMouse();
    EXPECT_EQ(move.x, 10);
    EXPECT_EQ(press.buttons, 1);
    EXPECT_EQ(press.x, 10);
}

// The move is due from the start, yet the delay leaves it alone; the next mouse read takes it and
// adds no time of its own.
TEST(ScriptTiming, DelayAdvancesTheClockAndTakesNothing) {
    StartScript("move 5 5\n");
    int x0 = CurrentPointer().x;
    Delay(50);
    EXPECT_EQ(Milliseconds(), 50u);
    EXPECT_EQ(CurrentPointer().x, x0);
    EXPECT_EQ(ReadMouse().x, 5);
    EXPECT_EQ(Milliseconds(), 50u);
}

TEST(ScriptTiming, VirtualTimeOfDayStartsAtTen) {
    StartScript("");
    TimeOfDay t = GetTime();
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 0);
    // 61234 ms are 1 minute, 1 second and 234 ms, which is 23 whole hundredths, so 10:00:00.00
    // becomes 10:01:01.23.
    Delay(61234);
    t = GetTime();
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.hundredths, 23);
}

// Uses EXPECT because googletest's ASSERT macros need a void function. After a parse error the
// test goes on with whatever the script holds.
Script Parsed(const char* text) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "s.txt", script, error)) << error;
    return script;
}

// Counts the polls from here to the end of the run. Call it after the last step has been taken: a
// poll that still returns a step is reported as a failure.
int EmptyPollsUntilFinished(ScriptRunner& runner) {
    int polls = 0;
    while (!RunnerFinished(runner)) {
        EXPECT_EQ(RunnerPoll(runner), nullptr);
        ++polls;
    }
    return polls;
}

// The move is taken at 0 ms, ten empty polls use up the wait, and the key is taken at 10. The
// run-on of 2000 ms counts from there, so the clock ends at 2010.
TEST(ScriptRunOn, CountsFromTheLastCommandTaken) {
    ScriptRunner runner;
    StartRunner(runner, Parsed("move 1 1\nwait 10\nkey a\n"));
    ASSERT_NE(RunnerPoll(runner), nullptr);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(RunnerPoll(runner), nullptr);
    ASSERT_NE(RunnerPoll(runner), nullptr);
    // Taking the last step does not end the run; the program still gets time to react to it.
    EXPECT_FALSE(RunnerFinished(runner));
    EXPECT_EQ(EmptyPollsUntilFinished(runner), 2000);
    EXPECT_EQ(runner.now, 2010u);
}

// With no step to count from, the run-on starts at 0. A trailing wait is added to it: 500 and 2000
// make 2500.
TEST(ScriptRunOn, AnEmptyScriptRunsTwoSecondsAndATrailingWaitLonger) {
    ScriptRunner empty;
    StartRunner(empty, Parsed("# nothing\n"));
    EXPECT_EQ(EmptyPollsUntilFinished(empty), 2000);
    ScriptRunner trailing;
    StartRunner(trailing, Parsed("key a\nwait 500\n"));
    ASSERT_NE(RunnerPoll(trailing), nullptr);
    EXPECT_EQ(EmptyPollsUntilFinished(trailing), 2500);
}

TEST(ScriptRunOn, DelaysCountTowardsTheRunOn) {
    ScriptRunner runner;
    StartRunner(runner, Parsed("key a\n"));
    ASSERT_NE(RunnerPoll(runner), nullptr);
    // The delay uses up 1500 of the 2000 ms, so 500 empty polls remain.
    RunnerDelay(runner, 1500);
    EXPECT_EQ(EmptyPollsUntilFinished(runner), 500);
}

// ---- screenshots ---------------------------------------------------------------------------

TEST(ScriptScreenshot, WritesTheFramebufferThroughThePalette) {
    testsupport::TempDir dir;
    std::string path = dir.File("shot.png");
    InitGraph(kAdapterVga, 2, "");
    ASSERT_EQ(GraphResult(), kGrOk);
    // Draws one pixel with a palette index; the picture must hold the index's colour, which is
    // compared through PaletteRgb below.
    PutPixel(3, 4, 14);
    StartScript(("screenshot " + path + "\n").c_str());
    MouseShow();  // the pointer is never part of a screenshot
    // The screenshot is a script step like others, so the file is written by this poll and not
    // when the script starts.
    ReadMouse();
    testsupport::Image image;
    ASSERT_TRUE(testsupport::LoadPng(path, image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.At(3, 4), PaletteRgb(14));
    EXPECT_EQ(image.At(0, 0), PaletteRgb(0));
    CloseGraph();
}

// A screenshot or a recording named by a link replaces the link: the file
// the link points to is never written.
TEST(ScriptScreenshot, ScreenshotAndRecordingReplaceALinkInsteadOfWritingThroughIt) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.File("victim"), "victim");
    ASSERT_EQ(::symlink(dir.File("victim").c_str(), dir.File("shot.png").c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("victim").c_str(), dir.File("rec.txt").c_str()), 0);
    InitGraph(kAdapterVga, 2, "");
    std::string error;
    // Writes the picture directly, without a script, while the graphics mode is still open.
    EXPECT_TRUE(WriteScreenPng(dir.File("shot.png"), error)) << error;
    CloseGraph();
    ASSERT_TRUE(StartRecording(dir.File("rec.txt"), "recorded", error)) << error;
    StopRecording();
    EXPECT_EQ(testsupport::ReadFile(dir.File("victim")), "victim");
    // lstat looks at the name itself. With stat a link left in place would be followed to the
    // regular file behind it and pass the check.
    struct stat st = {};
    for (const char* name : {"shot.png", "rec.txt"}) {
        ASSERT_EQ(::lstat(dir.File(name).c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    }
    // A recording without events holds just the heading, written as a comment that the parser
    // skips.
    EXPECT_EQ(testsupport::ReadFile(dir.File("rec.txt")), "# recorded\n");
    // The three entries are the victim, the picture and the recording; a temporary file left
    // behind would be a fourth.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 3);  // nothing left over
}

// ---- the recorder ---------------------------------------------------------------------------

HostEvent Move(int x, int y) {
    HostEvent e;
    e.kind = HostEventKind::MouseMove;
    e.x = x;
    e.y = y;
    return e;
}

// Serves presses and releases alike; the kind passed in decides which one the event is.
HostEvent Button(HostEventKind kind, int button) {
    HostEvent e;
    e.kind = kind;
    e.button = button;
    return e;
}

HostEvent Key(uint16_t code) {
    HostEvent e;
    e.kind = HostEventKind::Key;
    e.key = code;
    return e;
}

// Events carry absolute times and the script gets the differences. Typed characters join one line,
// and the next wait counts from the start of that line: Alt+D at 3000 after H at 1000 gives 2000.
// A key without a name leaves a comment, so on parsing the waits around it add up, 100 and 900
// making +1000.
TEST(ScriptRecorder, WritesAScriptThatReplaysTheSession) {
    Recorder r;
    struct Timed {
        HostEvent event;
        uint32_t ms;
    };
    // Closing the window is recorded as Ctrl+Q, so that the replayed session ends the same way.
    HostEvent close;
    close.kind = HostEventKind::Close;
    const Timed session[] = {
        {Move(10, 10), 100},
        {Move(12, 14), 120},  // merged with the move before
        {Button(HostEventKind::ButtonDown, kButtonLeft), 300},
        {Move(40, 14), 400},
        {Button(HostEventKind::ButtonUp, kButtonLeft), 420},
        {Key(0x2348), 1000},  // H
        {Key(0x1769), 1200},  // i
        {Key(0x0415), 1300},  // § from a German keyboard
        {Key(0x2000), 3000},  // Alt+D
        {Key(0x1A00), 3100},  // Alt+[ has no name
        {close, 4000},
    };
    for (const auto& t : session) RecordEvent(r, t.event, t.ms);
    // The output is compared only after the recording is finished, when no event can join a line
    // any more.
    RecordFinish(r);
    EXPECT_EQ(r.out,
              "wait 120\nmove 12 14\n"
              "wait 180\npress left\n"
              "wait 100\nmove 40 14\n"
              "wait 20\nrelease left\n"
              "wait 580\ntype Hi§\n"
              "wait 2000\nkey alt+d\n"
              "wait 100\n# key code 0x1A00 has no script name\n"
              "wait 900\nkey ctrl+q  # the window was closed\n");
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(r.out, "rec.txt", script, error)) << error;
    // The section sign comes back as 0x0015, not 0x0415: a type line carries the character but not
    // the key it was typed with.
    EXPECT_EQ(Describe(script),
              "+120:M12,14 +180:P0 +100:M40,14 +20:R0 +580:K2348 K1769 K0015 +2000:K2000 +1000:K1011");
}

// A pause of 1500 ms ends a type line, where 200 ms in the session above did not. Moves 60 ms
// apart stay separate, where 20 ms apart they were merged.
TEST(ScriptRecorder, LongPausesSplitTypingAndMoves) {
    Recorder r;
    RecordEvent(r, Key(0x1E61), 0);
    RecordEvent(r, Key(0x3062), 1500);
    RecordEvent(r, Move(1, 1), 2000);
    RecordEvent(r, Move(2, 2), 2060);
    RecordFinish(r);
    EXPECT_EQ(r.out, "type a\nwait 1500\ntype b\nwait 500\nmove 1 1\nwait 60\nmove 2 2\n");
}

// Blanks at the end of a line are easily lost, so they are written as named keys. The pauses of
// 100 ms between them leave no waits, just as within typed text.
TEST(ScriptRecorder, SpacesEndingATypeLineBecomeKeys) {
    Recorder r;
    RecordEvent(r, Key(0x1E61), 0);
    RecordEvent(r, Key(0x3920), 100);
    RecordEvent(r, Key(0x3920), 200);
    RecordFinish(r);
    EXPECT_EQ(r.out, "type a\nkey space\nkey space\n");
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(r.out, "rec.txt", script, error)) << error;
    EXPECT_EQ(Describe(script), "K1E61 K3920 K3920");
}

}  // namespace
