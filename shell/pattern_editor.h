// The pattern editor: the clicks on the pattern box, the pattern chooser, the bit editor and the pattern file commands.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// The pattern box itself is painted by the main screen (screen/pattern_box.h).
// A click on the pattern box: the left button opens the chooser first (a
// chooser left without a choice ends the click); with either button the
// pattern ChoosePattern handed out last goes to the selected elements (a
// right click applies it again without the chooser).
void PatternBoxClick(int buttons);

// The chooser: a window of the 32 patterns (4 rows by 8 columns); any
// button press ends it, on a pattern choosing it. Without a selection the
// choice becomes the current fill pattern and the pattern box is repainted;
// with one, chosen := the choice and the current fill pattern stays as it
// was. A press outside the patterns or Esc chooses nothing (chosen stays).
// True when a pattern was chosen.
bool ChoosePattern(uint8_t& chosen);
// What the pattern commands keep between calls.
struct PatternEditorState {
    // The pattern ChoosePattern handed out last while elements were selected
    // (0 before that): the pattern box, ^W and "Wählen" apply it to the selection.
    uint8_t ChosenPattern = 0;
    // The pattern file: "DRAW.PAT" by default, taken relative to StartDirectory.
    std::string PatternFilePath = "DRAW.PAT";
};
extern PatternEditorState PatternEditor;

// "Muster ändern": the bit editor of the current fill pattern (3..31; for
// 0, 1 and 2 nothing happens). Clicks flip bits in the PatternTable at once;
// " Abbruch " or Esc puts the 8 bytes back, "   OK    " or Enter keeps them.
void EditPattern();

// Start-up: StartDirectory + "DRAW.PAT" when it exists and is whole, else
// every pattern clear and pattern 1 solid. No message either way.
void LoadStartupPatterns();

// "Muster laden": a pattern file chosen in StartDirectory with "*.PAT"
// replaces the PatternTable and becomes the pattern file.
void LoadPatternFile();
// "Muster sichern als": the PatternTable to a new file chosen there, which
// becomes the pattern file.
void SavePatternFileAs();
// "Muster sichern": the PatternTable to the pattern file, without a question.
void SavePatternFile();

}  // namespace shell
