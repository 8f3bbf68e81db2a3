// The recorder: host events of a window session as script lines, written to the --record file.
#include "platform/script_recorder.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/host_files.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

constexpr uint32_t kMoveMergeMs = 50;  // moves closer than this become one line
constexpr uint32_t kTypeGapMs = 1000;  // characters closer than this share a "type" line

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Typed text as UTF-8; control bytes as the glyphs they show ("§" for 0x15),
// which `type` reads back as the same bytes.
std::string TypedText(const std::string& cp437) {
    std::string out;
    for (char ch : cp437) AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(ch)]);
    return out;
}

void WriteLine(Recorder& r, uint32_t time, const std::string& text) {
    if (time > r.lastLineTime) r.out += "wait " + std::to_string(time - r.lastLineTime) + "\n";
    if (time > r.lastLineTime) r.lastLineTime = time;
    r.out += text + "\n";
}

// Spaces at the end of a line do not survive editors: those go as keys.
void WriteTyped(Recorder& r) {
    std::size_t end = r.typed.find_last_not_of(' ') + 1;
    if (end > 0) WriteLine(r, r.openStart, "type " + TypedText(r.typed.substr(0, end)));
    for (std::size_t i = end; i < r.typed.size(); ++i) WriteLine(r, r.openStart, "key space");
}

void CloseOpenLine(Recorder& r) {
    if (r.open == Recorder::Open::Move)
        WriteLine(r, r.openTime, "move " + std::to_string(r.moveX) + " " + std::to_string(r.moveY));
    else if (r.open == Recorder::Open::Type)
        WriteTyped(r);
    r.open = Recorder::Open::None;
    r.typed.clear();
}

void RecordMove(Recorder& r, int x, int y, uint32_t ms) {
    if (r.open != Recorder::Open::Move || ms - r.openStart >= kMoveMergeMs) {
        CloseOpenLine(r);
        r.open = Recorder::Open::Move;
        r.openStart = ms;
    }
    r.openTime = ms;
    r.moveX = x;
    r.moveY = y;
}

void RecordTyped(Recorder& r, char c, uint32_t ms) {
    if (r.open != Recorder::Open::Type || ms - r.openTime > kTypeGapMs) {
        CloseOpenLine(r);
        r.open = Recorder::Open::Type;
        r.openStart = ms;
    }
    r.openTime = ms;
    r.typed += c;
}

void RecordKey(Recorder& r, uint16_t code, uint32_t ms) {
    auto c = static_cast<uint8_t>(code & 0xFF);
    // A printable character replays as typed; its scan code matters to no one.
    if (c >= 0x20 && c != 0x7F) return RecordTyped(r, static_cast<char>(c), ms);
    std::string name = KeyNameForCode(code);
    if (!name.empty()) {
        CloseOpenLine(r);
        return WriteLine(r, ms, "key " + name);
    }
    // Control glyphs such as "§" (0x15) that a layout types as characters.
    if (c != 0) return RecordTyped(r, static_cast<char>(c), ms);
    CloseOpenLine(r);
    char text[64];
    std::snprintf(text, sizeof text, "# key code 0x%04X has no script name", code);
    WriteLine(r, ms, text);
}

const char* ButtonName(int button) { return button == kButtonRight ? "right" : "left"; }

// ---- the file ---------------------------------------------------------------------------

struct RecordFile {
    std::FILE* file = nullptr;
    Recorder recorder;
};

RecordFile rec;

void FlushToFile() {
    if (rec.file == nullptr || rec.recorder.out.empty()) return;
    std::fputs(rec.recorder.out.c_str(), rec.file);
    std::fflush(rec.file);
    rec.recorder.out.clear();
}

}  // namespace

void RecordEvent(Recorder& recorder, const HostEvent& event, uint32_t ms) {
    switch (event.kind) {
    case HostEventKind::MouseMove: RecordMove(recorder, event.x, event.y, ms); break;
    case HostEventKind::ButtonDown:
    case HostEventKind::ButtonUp:
        CloseOpenLine(recorder);
        WriteLine(recorder, ms,
                  std::string(event.kind == HostEventKind::ButtonDown ? "press " : "release ") +
                      ButtonName(event.button));
        break;
    case HostEventKind::Key: RecordKey(recorder, event.key, ms); break;
    case HostEventKind::Wheel:
        CloseOpenLine(recorder);
        if (event.y != 0)
            WriteLine(recorder, ms,
                      std::string("wheel ") + (event.y > 0 ? "down " : "up ") + std::to_string(std::abs(event.y)));
        if (event.x != 0)
            WriteLine(recorder, ms,
                      std::string("wheel ") + (event.x > 0 ? "right " : "left ") + std::to_string(std::abs(event.x)));
        break;
    case HostEventKind::Close:
        // The program takes a closed window for ^Q.
        CloseOpenLine(recorder);
        WriteLine(recorder, ms, "key ctrl+q  # the window was closed");
        break;
    }
}

void RecordFinish(Recorder& recorder) { CloseOpenLine(recorder); }

bool StartRecording(const std::string& path, const std::string& firstComment, std::string& error) {
    StopRecording();
    // A fresh file takes the name at once (a link there is replaced, not
    // written through) and then grows as the session goes on.
    std::string fresh;
    int fd = detail::CreateFreshFile(detail::HostDirectoryOf(path), ".record", ".txt", fresh);
    if (fd >= 0 && !detail::MoveIntoPlace(fresh, path, true)) {
        int moveError = errno;
        ::close(fd);
        fd = -1;
        errno = moveError;
    }
    rec.file = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (rec.file == nullptr) {
        error = "--record " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    rec.recorder = Recorder{};
    rec.recorder.out = "# " + firstComment + "\n";
    FlushToFile();
    return true;
}

bool Recording() { return rec.file != nullptr; }

void RecordHostEvent(const HostEvent& event, uint32_t ms) {
    if (rec.file == nullptr) return;
    RecordEvent(rec.recorder, event, ms);
    FlushToFile();
}

void RecordDroppedFile(const std::string& hostPath, uint32_t ms) {
    if (rec.file == nullptr) return;
    CloseOpenLine(rec.recorder);
    WriteLine(rec.recorder, ms, "drop " + hostPath);
    FlushToFile();
}

void StopRecording() {
    if (rec.file == nullptr) return;
    RecordFinish(rec.recorder);
    FlushToFile();
    std::fclose(rec.file);
    rec.file = nullptr;
}

}  // namespace platform
