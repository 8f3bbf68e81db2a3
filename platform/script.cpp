// Scripted sessions: parsing each command line into steps, and running them on the virtual clock.
#include "platform/script.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/cp437.h"
#include "platform/input_host.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// ---- reading a line ----------------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view text) {
    std::string out;
    // tolower is undefined for negative values, so the bytes of a UTF-8 character go through
    // unsigned char first.
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The words of the line after the command, up to a "#" that starts a word.
std::vector<std::string_view> Words(std::string_view text) {
    // The words are views into the caller's script text, not copies; whatever a step keeps must be
    // copied out, as the file names are.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // "#" counts only where a word would start: "move 10 20 # here" gives two words, while
        // "20#" stays one word and then fails as a number.
        if (i >= text.size() || text[i] == '#') break;
        std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool Number(std::string_view word, int low, int high, int& out) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: "12x" stops short of its end, and a value too large for
    // int sets ec. On failure out keeps its old value, so a caller's default survives.
    if (ec != std::errc() || ptr != word.data() + word.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// button is written only on a match; ParseDrag relies on this when the word it tries turns out to
// be the step count.
bool Button(std::string_view word, int& button) {
    std::string w = Lower(word);
    if (w == "left")
        button = kButtonLeft;
    else if (w == "right")
        button = kButtonRight;
    else
        return false;
    return true;
}

// ---- building steps ----------------------------------------------------------------

constexpr int kMaxCoordinate = 32767;
constexpr int kMaxWaitMs = 24 * 3600 * 1000;
// Together with kMaxCoordinate this keeps the products in ParseDrag within int: 32767 * 10000 is
// 327,670,000.
constexpr int kMaxDragSteps = 10000;

// What the parse of one line needs: where steps go and the wait they carry.
struct LineContext {
    Script& script;
    // Refers to a variable of ParseScript that outlives the line, so a wait on one line reaches
    // the first step of a later one.
    uint32_t& pendingWait;  // waits read since the last step
    int line;
};

// Every step goes through here. The first step of a command takes up the waits read so far and
// resets them, so the other steps of the same command follow with no wait unless the command adds
// one in between.
void Emit(LineContext& ctx, ScriptStep step) {
    step.waitBefore = ctx.pendingWait;
    step.line = ctx.line;
    ctx.pendingWait = 0;
    ctx.script.steps.push_back(std::move(step));
}

void EmitMove(LineContext& ctx, int x, int y) {
    ScriptStep s;
    s.kind = StepKind::Move;
    s.x = x;
    s.y = y;
    Emit(ctx, s);
}

void EmitButton(LineContext& ctx, StepKind kind, int button) {
    ScriptStep s;
    s.kind = kind;
    s.button = button;
    Emit(ctx, s);
}

void EmitKey(LineContext& ctx, uint16_t code) {
    ScriptStep s;
    s.kind = StepKind::Key;
    s.key = code;
    Emit(ctx, s);
}

// ---- the commands ------------------------------------------------------------------

using WordList = std::vector<std::string_view>;

// Each returns "" on success, else why the line is wrong.
std::string ParseMove(LineContext& ctx, const WordList& w) {
    int x = 0, y = 0;
    if (w.size() != 2) return "move X Y";
    if (!Number(w[0], 0, kMaxCoordinate, x) || !Number(w[1], 0, kMaxCoordinate, y)) return "bad coordinate";
    EmitMove(ctx, x, y);
    return "";
}

std::string ParsePressOrRelease(LineContext& ctx, const WordList& w, StepKind kind) {
    int button = kButtonLeft;
    if (w.size() > 1 || (w.size() == 1 && !Button(w[0], button))) return "expected left or right";
    EmitButton(ctx, kind, button);
    return "";
}

std::string ParseClick(LineContext& ctx, const WordList& w) {
    int x = 0, y = 0, button = kButtonLeft;
    if (w.size() < 2 || w.size() > 3) return "click X Y [left|right]";
    if (!Number(w[0], 0, kMaxCoordinate, x) || !Number(w[1], 0, kMaxCoordinate, y)) return "bad coordinate";
    if (w.size() == 3 && !Button(w[2], button)) return "expected left or right";
    EmitMove(ctx, x, y);
    EmitButton(ctx, StepKind::Press, button);
    // Added after the press has taken its wait, so it falls on the release. "wait 100" and then
    // "click 10 20" give a move with wait 100, a press with 0 and a release with 50.
    ctx.pendingWait += kClickHoldMs;
    EmitButton(ctx, StepKind::Release, button);
    return "";
}

std::string ParseDrag(LineContext& ctx, const WordList& w) {
    std::array<int, 4> p{};
    int button = kButtonLeft, steps = kDragSteps;
    if (w.size() < 4 || w.size() > 6) return "drag X1 Y1 X2 Y2 [left|right] [STEPS]";
    for (std::size_t i = 0; i < 4; ++i)
        if (!Number(w[i], 0, kMaxCoordinate, p[i])) return "bad coordinate";
    // Both optional words are tried in their fixed order, and i counts those used up. In "drag 0 0
    // 80 40 4" the 4 is no button, so left stays and 4 becomes the step count; "4 right" leaves a
    // word over and is refused.
    std::size_t i = 4;
    if (i < w.size() && Button(w[i], button)) ++i;
    if (i < w.size() && !Number(w[i++], 1, kMaxDragSteps, steps)) return "bad step count";
    if (i != w.size()) return "drag X1 Y1 X2 Y2 [left|right] [STEPS]";
    EmitMove(ctx, p[0], p[1]);
    EmitButton(ctx, StepKind::Press, button);
    ctx.pendingWait += kDragHoldMs;
    // Multiplying before dividing keeps the fractions small, and the last step lands exactly on
    // the end point. From 0 0 to 80 40 in 8 steps the moves are 10 5, 20 10, up to 80 40. Only the
    // first of them carries the hold after the press.
    for (int s = 1; s <= steps; ++s) EmitMove(ctx, p[0] + (p[2] - p[0]) * s / steps, p[1] + (p[3] - p[1]) * s / steps);
    EmitButton(ctx, StepKind::Release, button);
    return "";
}

// wheel up|down|left|right [N]: N notches (default 1); down and right count positive.
std::string ParseWheel(LineContext& ctx, const WordList& w) {
    constexpr int kMaxNotches = 1000;
    int notches = 1;
    if (w.empty() || w.size() > 2) return "wheel up|down|left|right [N]";
    const std::string direction = Lower(w[0]);
    if (w.size() == 2 && !Number(w[1], 1, kMaxNotches, notches)) return "bad notch count";
    // One step carries all the notches, with the direction as their sign: "wheel up 3" becomes y =
    // -3.
    ScriptStep s;
    s.kind = StepKind::Wheel;
    if (direction == "down")
        s.y = notches;
    else if (direction == "up")
        s.y = -notches;
    else if (direction == "right")
        s.x = notches;
    else if (direction == "left")
        s.x = -notches;
    else
        return "wheel up|down|left|right [N]";
    Emit(ctx, s);
    return "";
}

std::string ParseKey(LineContext& ctx, const WordList& w) {
    uint16_t code = 0;
    if (w.size() != 1) return "key NAME";
    if (!KeyCodeForName(w[0], code)) return "unknown key";
    EmitKey(ctx, code);
    return "";
}

std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are passed over, so a two-byte character
    // counts once.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string ParseType(LineContext& ctx, std::string_view rest) {
    if (rest.empty()) return "nothing to type";
    std::string bytes = Utf8ToCp437(rest);
    // Code page 437 has one byte for each character, so differing counts mean that some character
    // had no match. The check comes before the first step is emitted.
    if (bytes.size() != CodePoints(rest)) return "a character without a code page 437 byte";
    for (char c : bytes) EmitKey(ctx, TypedCharCode(static_cast<uint8_t>(c)));
    return "";
}

std::string ParseWait(LineContext& ctx, const WordList& w) {
    int ms = 0;
    if (w.size() != 1 || !Number(w[0], 0, kMaxWaitMs, ms)) return "wait MS";
    // No step is made here; waits in a row add up until Emit takes them or the script ends.
    ctx.pendingWait += static_cast<uint32_t>(ms);
    return "";
}

std::string ParseScreenshot(LineContext& ctx, std::string_view rest) {
    rest = Trim(rest);
    if (rest.empty()) return "screenshot FILE.png";
    ScriptStep s;
    s.kind = StepKind::Screenshot;
    s.file = std::string(rest);
    Emit(ctx, s);
    return "";
}

std::string ParseDrop(LineContext& ctx, std::string_view rest) {
    // Uses the raw text instead of the words, so a path with blanks or "#" inside stays whole, the
    // way the recorder writes it.
    rest = Trim(rest);
    if (rest.empty()) return "drop PATH";
    ScriptStep s;
    s.kind = StepKind::Drop;
    s.file = std::string(rest);
    Emit(ctx, s);
    return "";
}

// One command line (not blank, not a comment).
std::string ParseCommand(LineContext& ctx, std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string command = Lower(text.substr(0, end));
    // The argument text starts after one blank, for `type`.
    std::string_view rest = end < text.size() ? text.substr(end + 1) : std::string_view();
    WordList w = Words(rest);
    if (command == "move") return ParseMove(ctx, w);
    if (command == "press") return ParsePressOrRelease(ctx, w, StepKind::Press);
    if (command == "release") return ParsePressOrRelease(ctx, w, StepKind::Release);
    if (command == "click") return ParseClick(ctx, w);
    if (command == "drag") return ParseDrag(ctx, w);
    if (command == "key") return ParseKey(ctx, w);
    if (command == "wheel") return ParseWheel(ctx, w);
    if (command == "drop") return ParseDrop(ctx, rest);
    if (command == "type") return ParseType(ctx, rest);
    if (command == "wait") return ParseWait(ctx, w);
    if (command == "screenshot") return ParseScreenshot(ctx, rest);
    return "unknown command";
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error) {
    script = Script{};
    // Declared outside the loop because waits carry over from line to line; what is left at the
    // end becomes trailingWait.
    uint32_t pendingWait = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only body loses its leading blanks; line stays as written for the error message.
        // ParseCommand thus always starts on a command character.
        std::string_view body = line;
        while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
        if (body.empty() || body.front() == '#') continue;
        LineContext ctx{script, pendingWait, lineNumber};
        std::string why = ParseCommand(ctx, body);
        if (!why.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": cannot parse: " + std::string(line) + " (" + why + ")";
            return false;
        }
    }
    script.trailingWait = pendingWait;
    return true;
}

// ---- the virtual clock ------------------------------------------------------------------

void StartRunner(ScriptRunner& runner, Script script) {
    runner = ScriptRunner{};
    runner.script = std::move(script);
    // RunnerPoll sets endAt when it takes the last step, which never happens in an empty script,
    // so it is set here.
    if (runner.script.steps.empty()) runner.endAt = runner.script.trailingWait + uint64_t{kScriptRunOnMs};
}

namespace {

// Without reading, a step is held with no time limit. A full keyboard buffer holds back key steps
// only, until they are kKeyRoomWaitMs past due: a key due at 200 goes in at 1200 at the latest
// once the program is reading.
bool RoomFor(const ScriptStep& step, uint64_t heldFor, const PollRoom& room) {
    return room.reading && (step.kind != StepKind::Key || room.keyRoom || heldFor >= kKeyRoomWaitMs);
}

}  // namespace

const ScriptStep* RunnerPoll(ScriptRunner& runner, const PollRoom& room) {
    const auto& steps = runner.script.steps;
    // Counted from when the previous step was really taken, not from when it was due, so a late
    // step moves all later ones and the gaps between them are never shortened.
    const uint64_t due = runner.next < steps.size() ? runner.lastTaken + steps[runner.next].waitBefore : 0;
    if (runner.next < steps.size() && runner.now >= due && RoomFor(steps[runner.next], runner.now - due, room)) {
        runner.lastTaken = runner.now;
        // Points into the runner's own steps, so it holds only until the runner is started again
        // or destroyed.
        const ScriptStep* step = &steps[runner.next++];
        if (runner.next == steps.size())
            runner.endAt = runner.now + runner.script.trailingWait + uint64_t{kScriptRunOnMs};
        return step;
    }
    // Time moves only on polls that take nothing. Steps without a wait are therefore taken on
    // successive polls in the same millisecond, while a release with wait 50 comes after 50 empty
    // polls.
    runner.now += 1;
    return nullptr;
}

// A delay may jump past the due time of a step; the next polls then take what is overdue, one step
// each.
void RunnerDelay(ScriptRunner& runner, unsigned ms) { runner.now += ms; }

bool RunnerFinished(const ScriptRunner& runner) {
    // endAt is still 0 while steps remain, so the index has to be checked as well.
    return runner.next >= runner.script.steps.size() && runner.now >= runner.endAt;
}

}  // namespace platform
