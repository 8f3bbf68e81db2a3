// The drawing's file name, directory and mask, and the name in the status row.
#include "document/drawing_name.h"

#include <utility>

#include "document/drawing_window_internal.h"
#include "ui/draw.h"
#include "ui/screen.h"

namespace document {

// Holds the current drawing's name, directory and file mask in one shared record, filled with
// defaults or by splitting a path, and paints the name on screen.
DrawingFileState DrawingFile;

// Matches the text anywhere in the name, in capitals only, so NONAME2.DRW counts as unnamed too.
bool DrawingUnnamed() { return DrawingFile.name.find("NONAME") != std::string::npos; }

// Joins without a separator, so directory must be empty or end in its own backslash.
std::string DrawingPath() { return DrawingFile.directory + DrawingFile.name; }

void ResetDrawingFile() {
    DrawingFile.name = kUnnamedDrawing;
    DrawingFile.directory = ui::Machine.StartDirectory;
    DrawingFile.mask = "*.DRW";
}

void SetDrawingFileFromPath(const std::string& path) {
    std::size_t slash = path.find_last_of('\\');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    const std::size_t point = name.find('.');
    std::string mask(1, '*');
    // Copies from the first point on, so X.DRW gives *.DRW; a name without a point leaves the mask
    // at *.
    if (point != std::string::npos) mask.append(name, point);
    DrawingFile.directory = path.substr(0, nameStart);
    DrawingFile.name = std::move(name);
    DrawingFile.mask = std::move(mask);
}

void ShowFileName() {
    constexpr int kFileNameWidth = 13;
    // The flag is shared by other drawing code, so the caller's value is put back afterwards.
    const bool placed = ui::Primitives.PlaceOnScreen;
    ui::Primitives.PlaceOnScreen = true;
    ui::DrawCellText(1, 1, ui::PadText(DrawingFile.name, kFileNameWidth), detail::kStatusColour, ui::kStylePlain);
    ui::Primitives.PlaceOnScreen = placed;
}

}  // namespace document
