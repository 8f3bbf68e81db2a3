// "Pixelgrafik einbinden": the file chosen and checked, the frame tracked, the pixel-image element made.
#include "edit/pixel_image.h"

#include <string>
#include <string_view>

#include "dialogs/file_selector.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/tool.h"
#include "edit/creation.h"
#include "edit/rubber_band.h"
#include "edit/selection.h"
#include "files/file_errors.h"
#include "files/pcx_file.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "render/render.h"
#include "ui/boxes.h"
#include "ui/input.h"

namespace edit {
namespace {

using namespace platform::literals;

constexpr std::string_view kRefusedText = "Ich kann die gewählte\\Pixeldatei nicht bearbeiten!"_cp;

// The drawing window's interior, where the frame may start (as the main
// loop's region test takes it).
bool InsideDrawingArea(int x, int y) {
    const auto& w = document::DrawingWindow;
    return w.left < x && x < w.right && w.top < y && y < w.bottom;
}

// Waits for the left button going down with the pointer in the drawing
// area; other presses and keys are passed over (there is no way out).
void WaitForFramePress() {
    for (;;) {
        ui::ReadInput(ui::kReadAny, false);
        int buttons = 0, x = 0, y = 0;
        ui::ReadMousePixels(buttons, x, y);
        if (buttons == kLeftButton && InsideDrawingArea(x, y)) return;
    }
}

// The frame from the press, drawn as the symbol tool's rectangle.
void TrackFrame() {
    const uint8_t tool = document::Tool;
    document::Tool = document::kToolSymbol;
    ClearCreationCorners();
    TrackCreationCorners(kLeftButton);
    document::Tool = tool;
}

// The new element filled from the corners, the settings and the file.
int FillImage(document::ElementRef e, const std::string& path, const uint8_t* header, uint32_t size) {
    SetBoxFromCorners();
    CopyLineSettings();
    files::SetImageFields(e, header, size);
    return files::ReadPcxData(path, e, size);
}

void PlaceImage(const std::string& path, const uint8_t* header, uint32_t size) {
    WaitForFramePress();
    TrackFrame();
    if (!HasExtent()) return;
    DeselectAll();
    const bool modified = document::ModifiedFlag;
    const document::ElementRef e = AppendElement(document::kKindImage,
                                                 static_cast<uint16_t>(files::PixelElementSize(size)));
    if (e == document::kNull) return;
    if (int error = FillImage(e, path, header, size); error != platform::kDosOk) {
        // mended: a file that cannot be read to its end adds no element
        document::UnlinkElement(e);
        document::FreeElement(e);
        document::ModifiedFlag = modified;
        files::ReportFileError(std::string("Pixelgrafik nicht geladen:"_cp), path, error);
        return;
    }
    ShowNewElement(e);
}

}  // namespace

void ImportPixelImage(const ui::PointerShape& frameCursor) {
    std::string mask = "*.PCX", name;
    if (!dialogs::SelectExistingFile(document::DrawingFile.directory, mask, name) || name.empty()) return;
    const std::string path = document::DrawingFile.directory + name;
    uint8_t header[files::kPcxHeaderBytes];
    uint32_t size = 0;
    if (int error = files::ReadPcxHeader(path, header, size); error != platform::kDosOk) {
        // mended: a file that cannot be read is told, and the program goes on
        files::ReportFileError(std::string("Pixelgrafik nicht geladen:"_cp), path, error);
        return;
    }
    if (!files::PcxAcceptable(header, size, static_cast<uint32_t>(platform::MemAvail()))) {
        ui::WarningText = std::string(kRefusedText);
        ui::WarningBox();
        return;
    }
    const ui::PointerShape before = ui::CurrentPointerShape();
    ui::SetPointerShape(frameCursor);
    PlaceImage(path, header, size);
    ui::SetPointerShape(before);
}

}  // namespace edit
