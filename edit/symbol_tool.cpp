// Tool 7: a frame dragged, a symbol chosen (or the last one taken again), its records read and fitted into the frame.
#include <algorithm>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/tool.h"
#include "edit/rubber_band.h"
#include "edit/scale.h"
#include "edit/selection.h"
#include "edit/symbols.h"
#include "files/symbol_file.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "render/render.h"
#include "ui/boxes.h"

namespace edit {
namespace {

using namespace platform::literals;

constexpr int kChooserItemWidth = 29;

uint16_t Unsigned(int16_t v) { return static_cast<uint16_t>(v); }

// The symbol to place: the last one again for a press that was not the
// left button's, else the one chosen in "Bitte wählen..." (0: none).
int ChooseSymbol(int buttons) {
    files::SymbolFileState& file = files::SymbolFile;
    // mended: a last symbol that the file opened since does not hold is asked for again
    if (file.lastSymbol != 0 && file.lastSymbol <= file.count && buttons != kLeftButton) return file.lastSymbol;
    // mended: only the symbols whose names can be read are listed (a damaged
    // file showed blank rows); the choice is mapped back to its slot
    const std::vector<int> listed = files::ListedSymbols();
    std::vector<std::string> names;
    for (int k : listed) names.push_back(file.slots[static_cast<std::size_t>(k)].name);
    int choice = 0;
    ui::ListChoiceBox(names, kChooserItemWidth, "Bitte wählen..."_cp, choice);
    if (choice < 1 || choice > static_cast<int>(listed.size())) return 0;
    file.lastSymbol = listed[static_cast<std::size_t>(choice - 1)];
    return file.lastSymbol;
}

// Every element read maps the symbol's union box onto the frame.
void FitIntoFrame(document::ElementRef first, const files::SymbolBox& box) {
    const CreationCornersRecord& c = CreationCorners;
    const ScaleBox reference{box.left, box.top, box.right, box.bottom};
    for (document::ElementRef e = first; e != document::kNull; e = document::Next(e))
        ScaleElement(kHandleBottomRight, e, Unsigned(c.x1), Unsigned(c.y1), Unsigned(c.x2), Unsigned(c.y2), true,
                     &reference);
}

}  // namespace

void SymbolTool(int buttons) {
    ClearCreationCorners();
    DeselectAll();
    TrackCreationCorners(kLeftButton);
    const CreationCornersRecord& c = CreationCorners;
    if (c.x1 == c.x2 || c.y1 == c.y2 || !files::SymbolFile.open) return;
    const int slot = ChooseSymbol(buttons);
    if (slot == 0) return;
    files::SymbolBox box;
    document::ElementRef first = document::kNull;
    if (files::LoadSymbol(slot, box, first) == platform::kDosOk) FitIntoFrame(first, box);
    // scaling showed its own cursor; the frame is drawn anew with what it holds
    document::ApplyToolCursor();
    render::RenderLayers(std::min(Unsigned(c.x1), Unsigned(c.x2)), std::min(Unsigned(c.y1), Unsigned(c.y2)),
                         std::max(Unsigned(c.x1), Unsigned(c.x2)), std::max(Unsigned(c.y1), Unsigned(c.y2)));
}

}  // namespace edit
