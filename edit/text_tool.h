// The text tool: placing a new text or taking over an old one, the entry window, the text element's box.
#pragma once

#include <string>

#include "document/element.h"

namespace edit {

// The longest text a text element holds, and the entry window's rows of it.
constexpr std::size_t kMaxTextLength = 255;
constexpr int kEntryColumns = 40;
constexpr int kEntryRows = 5;

// Where the entry window opens (screen cells, its top left), kept while the
// program runs; a window moved by its title opens there next time.
struct EntryWindowPlace {
    int row = 3, column = 14;
};
extern EntryWindowPlace EntryWindowPosition;

// Tool 3, called when a button goes down in the drawing area: the click (a
// drag ends on release) gives the insertion point snapped to the grid; a
// text of the CurrentLayer under the pointer is taken over instead, its
// bottom left corner the insertion point. The entry window edits the text;
// without trailing blanks and underscores an empty text creates nothing
// (and removes a text taken over). Otherwise the text becomes the layer's
// last element with the current settings, line width 0, fill pattern 2 for
// a new text (a text taken over keeps its pattern), its box the text's
// measures at the current zoom from the insertion point up and right.
void TextTool();

// The first text of the CurrentLayer that HitElement accepts at PickPoint:
// its text in buffer, its font, style, direction and size made the
// TextSettings, its fill colour and pattern those of FillSettings, the
// selection cleared and the text marked, the creation corners set to its
// box (x2, y2 its bottom left). taken := the text. False (buffer empty,
// taken kNull) when there is none. The text stays in the drawing: the tool
// removes it once its successor is made, so a successor that memory
// refuses leaves it as it was.
bool PickTextElement(std::string& buffer, document::ElementRef& taken);

// The entry window "Textelement erzeugen..." over buffer (up to 255
// characters, 200 of them shown in five rows of 40) with the cursor at the
// first character, until Esc or Enter, both of which keep what was typed.
void EditText(std::string& buffer);

// The box of a text at the insertion point (x, y) with the TextSettings at
// the current zoom: left x, bottom y, top y less the text's height (not
// below 0), right x plus its width.
struct TextBox {
    uint16_t left, top, right, bottom;
};
TextBox ComputeTextBox(int16_t x, int16_t y, const std::string& text);

}  // namespace edit
