// Symbols in the drawing: storing the selection as a symbol, and the symbol tool that places one.
#pragma once

#include <string>

// The symbol file and its directory are files::SymbolFile (files/symbol_file.h).
namespace edit {

// "sichern als Symbol": the CurrentLayer's selected elements (groups with
// their members) become the next symbol of the open symbol file, under the
// name asked in "Sichern als Symbol..." (taken whether the dialog was
// confirmed or cancelled). A full directory and an empty selection are
// told in a warning box; an empty layer or no open symbol file does
// nothing. The drawing, its selection and ModifiedFlag stay unchanged.
void SaveSelectionAsSymbol();

// The symbol name as the dialog leaves it: the field's padding taken off, cut to 25 characters.
std::string SymbolNameFromField(const std::string& text);

// Tool 7, called on a press in the drawing area with the button state of
// the press: a rectangle is dragged; then the chooser "Bitte wählen..."
// names the symbol (a press with another button than the left takes the
// symbol placed last again without asking), whose records are appended,
// unselected, to the CurrentLayer and fitted into the rectangle as the
// symbol's union box is mapped onto it. A drag without width or height, no
// open symbol file or a cancelled chooser places nothing.
void SymbolTool(int buttons);

}  // namespace edit
