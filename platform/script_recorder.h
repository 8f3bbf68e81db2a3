// The recorder: a window session written as a script that replays headless.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input_host.h"

namespace platform {

// The text side of the recorder, free of files so that it can be checked.
// Lines come out in the script format: "wait MS" for the real time between
// lines, moves merged over 50 ms, typed characters gathered into "type"
// lines while they follow each other within a second, other keys as "key".
struct Recorder {
    std::string out;  // finished lines not yet handed on
    enum class Open : uint8_t { None, Move, Type };
    Open open = Open::None;     // the line still growing
    uint32_t openStart = 0;     // Move: time of its first move; Type: of its first character
    uint32_t openTime = 0;      // Move: time of its latest move; Type: of its latest character
    int moveX = 0, moveY = 0;   // Move: latest position
    std::string typed;          // Type: code page 437 characters
    uint32_t lastLineTime = 0;  // time given to the last line written
};

// ms: Milliseconds() when the event reached the program.
void RecordEvent(Recorder& recorder, const HostEvent& event, uint32_t ms);
// Closes the growing line (at the end of the session).
void RecordFinish(Recorder& recorder);

// ---- the file ---------------------------------------------------------------------------

bool StartRecording(const std::string& path, const std::string& firstComment, std::string& error);
bool Recording();
void RecordHostEvent(const HostEvent& event, uint32_t ms);
void StopRecording();
// A file dropped on the window, as a `drop PATH` line.
void RecordDroppedFile(const std::string& hostPath, uint32_t ms);

}  // namespace platform
