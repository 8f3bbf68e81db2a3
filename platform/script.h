// Scripted sessions: the script parser, its expansion into steps, and the virtual clock that runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A script is one command a line; blank lines and lines starting with "#"
// are skipped, and "#" after a blank starts a comment at the end of the
// commands with numbers or names. `type` takes the rest of its line after
// one blank as it stands ("#" and spaces included); `screenshot` takes the
// rest of its line without surrounding blanks as the file name.
//
//   move X Y                 click X Y [left|right]     key NAME
//   press [left|right]       drag X1 Y1 X2 Y2 [left|right] [STEPS]
//   release [left|right]     type TEXT                  wait MS
//   screenshot FILE.png      wheel up|down|left|right [N]
//   drop PATH                (a file dropped on the window: a host path)
//
// Commands and key names are case-insensitive. Coordinates are device pixels.
// A headless run without --script runs an empty script: no input, the 2 s of
// run-on, then the end (with the --screenshot file when one is named).
namespace platform {

enum class StepKind : uint8_t { Move, Press, Release, Key, Screenshot, Wheel, Drop };

// One thing that happens at one poll.
struct ScriptStep {
    StepKind kind = StepKind::Move;
    int x = 0, y = 0;         // Move; Wheel: notches (down and right positive)
    int button = 0;           // Press/Release: kButtonLeft or kButtonRight
    uint16_t key = 0;         // Key: scan code * 256 + character
    std::string file;         // Screenshot, Drop
    uint32_t waitBefore = 0;  // ms of virtual time after the previous step was taken
    int line = 0;             // line of the script it comes from
};

struct Script {
    std::vector<ScriptStep> steps;
    uint32_t trailingWait = 0;  // waits after the last command: they lengthen the run-on
};

// Parses and expands a whole script. On a line that cannot be parsed:
// false with "NAME:LINE: cannot parse: TEXT (why)".
bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error);

// ---- the virtual clock ------------------------------------------------------------------

// Run-on after the last command, so that it takes effect.
constexpr uint32_t kScriptRunOnMs = 2000;
// Steps of a drag without a count, and the wait after its press.
constexpr int kDragSteps = 8;
constexpr uint32_t kDragHoldMs = 400;
// A click holds its button this long, as a hand does: a press and release in
// one instant would fall between the program's reads of the mouse.
constexpr uint32_t kClickHoldMs = 50;

struct ScriptRunner {
    Script script;
    std::size_t next = 0;    // index of the next step
    uint64_t now = 0;        // virtual milliseconds since the start
    uint64_t lastTaken = 0;  // virtual time the previous step was taken
    uint64_t endAt = 0;      // when used up: the end of the run-on
};

// A key waits this long for room in the keyboard buffer: a program that
// reads no keys meanwhile (a loop that waits for the mouse) gets it then,
// into the full buffer, which drops it as it drops a user's key, so that
// the steps after it are not held back for ever.
constexpr uint32_t kKeyRoomWaitMs = 1000;

// What the program can take at this poll.
struct PollRoom {
    bool reading = true;  // the program has begun reading buttons or keys: no step before
    bool keyRoom = true;  // the keyboard buffer has room: a key step waits for it
};

void StartRunner(ScriptRunner& runner, Script script);
// One poll: takes the next step when it is due and room lets it in, and
// returns it; otherwise advances the clock by 1 ms and returns nullptr. A
// step held back for room keeps its place: the steps after it wait too.
const ScriptStep* RunnerPoll(ScriptRunner& runner, const PollRoom& room = {});
// A delay: the clock advances, no step is taken.
void RunnerDelay(ScriptRunner& runner, unsigned ms);
// True once the script is used up and its run-on has passed.
bool RunnerFinished(const ScriptRunner& runner);

}  // namespace platform
