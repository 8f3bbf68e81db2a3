// The headless backend: no window, input from the script on the virtual clock, PNG screenshots.
#include <cstdio>

#include "platform/graph.h"
#include "platform/input_host.h"
#include "platform/png_writer.h"
#include "platform/system.h"
#include "platform/video.h"

namespace platform {
namespace {

struct Headless {
    ScriptRunner runner;           // the script and the virtual clock
    std::string screenshotPath;    // written when the run ends ("" = none)
    bool endWhenUsedUp = false;    // a real run ends; tests go on
    bool ending = false;           // the end has begun (exit procedures may still poll)
    bool screenshotTaken = false;  // the --screenshot file has been written
};

Headless headless;  // the one headless run

constexpr int kScreenshotFailedExit = 1;

const VideoBackend* active = &kHeadlessBackend;

// Virtual time of day: the run starts at 10:00:00.00.
constexpr uint64_t kStartOfDayMs = 10ull * 3600 * 1000;

// A run meant to show the screen has failed when it cannot: it ends at
// once, after the message, with exit code 1.
void Screenshot(const std::string& path, int line) {
    std::string error;
    if (WriteScreenPng(path, error)) return;
    if (line > 0)
        std::fprintf(stderr, "script line %d: %s\n", line, error.c_str());
    else
        std::fprintf(stderr, "%s\n", error.c_str());
    headless.ending = true;
    Halt(kScreenshotFailedExit);
}

void Apply(const ScriptStep& step) {
    HostEvent e;
    switch (step.kind) {
    case StepKind::Move:
        e.kind = HostEventKind::MouseMove;
        e.x = step.x;
        e.y = step.y;
        break;
    case StepKind::Press:
        e.kind = HostEventKind::ButtonDown;
        e.button = step.button;
        break;
    case StepKind::Release:
        e.kind = HostEventKind::ButtonUp;
        e.button = step.button;
        break;
    case StepKind::Key:
        e.kind = HostEventKind::Key;
        e.key = step.key;
        break;
    case StepKind::Wheel:
        e.kind = HostEventKind::Wheel;
        e.x = step.x;
        e.y = step.y;
        break;
    case StepKind::Screenshot: Screenshot(step.file, step.line); return;
    case StepKind::Drop: QueueDroppedFile(step.file); return;
    }
    ApplyHostEvent(e);
}

// The --screenshot file, once: at the end of the run however it ends, while graphics are still on.
void FinalScreenshot() {
    if (headless.screenshotTaken || headless.screenshotPath.empty()) return;
    headless.screenshotTaken = true;
    Screenshot(headless.screenshotPath, 0);
}

// The script is used up and its run-on is over: the final screenshot, then the end.
void EndIfFinished() {
    if (!headless.endWhenUsedUp || headless.ending || !RunnerFinished(headless.runner)) return;
    headless.ending = true;
    FinalScreenshot();
    Halt(0);
}

// The program ends on its own (^Q, a graphics error): the screenshot shows its last picture.
void HeadlessEnding() {
    if (headless.endWhenUsedUp && GraphActive()) FinalScreenshot();
}

void HeadlessPoll() {
    EndIfFinished();
    const PollRoom room{ProgramReadsInput(), KeyBufferHasRoom()};
    if (const ScriptStep* step = RunnerPoll(headless.runner, room)) Apply(*step);
}

void HeadlessDelay(unsigned ms) {
    RunnerDelay(headless.runner, ms);
    EndIfFinished();
}

uint32_t HeadlessMilliseconds() { return static_cast<uint32_t>(headless.runner.now); }

TimeOfDay HeadlessTimeOfDay() {
    uint64_t ms = (kStartOfDayMs + headless.runner.now) % (24ull * 3600 * 1000);
    TimeOfDay t{};
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.hundredths = static_cast<int>(ms / 10 % 100);
    return t;
}

void HeadlessShutdown() {}

}  // namespace

const VideoBackend kHeadlessBackend{HeadlessPoll,      HeadlessDelay,    HeadlessMilliseconds,
                                    HeadlessTimeOfDay, HeadlessShutdown, HeadlessEnding};

const VideoBackend& ActiveBackend() { return *active; }

void SelectBackend(const VideoBackend& backend) { active = &backend; }

void OpenHeadlessBackend(Script script, const std::string& screenshotPath, bool endWhenUsedUp) {
    headless = Headless{};
    StartRunner(headless.runner, std::move(script));
    headless.screenshotPath = screenshotPath;
    headless.endWhenUsedUp = endWhenUsedUp;
}

}  // namespace platform
