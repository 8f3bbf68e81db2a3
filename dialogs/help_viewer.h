// The help viewer: one topic of the help file in a movable, resizable window that pages and scrolls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The help file is a sequence of 61-byte records without a header, each a
// counted string of capacity 60 (length byte 0..60, then 60 bytes of code
// page 437 text). A topic of count records from record first is its title
// (record first) and count - 1 text lines.
namespace dialogs {

constexpr std::size_t kHelpRecordSize = 61;
constexpr std::size_t kHelpLineLength = 60;
constexpr int kHelpBufferLines = 100;  // a topic has at most 101 records

// The help file, opened by this bare name in StartDirectory.
constexpr std::string_view kHelpFileName = "MERODA.HLP";

// Shows the topic until the user closes the window (the close box or Esc).
// PgUp/PgDn and the scroll bar's arrows turn pages, the cursor keys (and
// each notch of the mouse wheel) scroll by a line, the title bar moves the
// window and its lower right corner resizes it. Without the help file a
// warning box says so. Only the topic's records are read; a file that
// ends inside the topic shows the lines it has.
void ShowHelp(int first, int count);

// True while ShowHelp runs (a help key pressed inside it opens nothing more).
bool HelpShowing();

// ---- the parts the viewer is made of, for tests ------------------------------------------

// One topic as the viewer holds it: the title and the text lines 1..lines
// (slot 0 unused).
struct HelpTopicText {
    std::string title;
    std::string lines[kHelpBufferLines + 1];
    int count = 0;  // records of the topic as asked, 1..101
};
// Reads the topic from the help file: record first as title, the next
// count - 1 records into the lines (count taken as 1..101; lines beyond the
// file's end stay empty). Only those records are read. False when the file
// is missing or does not reach the title.
bool ReadHelpTopic(int64_t first, int64_t count, HelpTopicText& topic);
// The text area of the current window (its rows 2 .. h - 1) with the lines
// from top + 1 on, and the scroll bar for that place.
void DrawHelpLines(const HelpTopicText& topic, int top);

}  // namespace dialogs
