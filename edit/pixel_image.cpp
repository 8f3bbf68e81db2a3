// "Pixelgrafik einbinden": the file chosen and checked, the frame tracked, the pixel-image element made.
#include "edit/pixel_image.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
#include "files/picture_file.h"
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
    const auto& w = document::View.DrawingWindow;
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

// What the element is made from: the file as it is, or the one-bit PCX
// the converter made of it (then the file is not read again).
struct ImageSource {
    std::string path;
    uint8_t header[files::kPcxHeaderBytes] = {};
    uint32_t size = 0;               // of the file, or of the converted PCX
    std::vector<uint8_t> converted;  // empty: the file is stored as it is
};

// The new element filled from the corners, the settings and the source.
int FillImage(document::ElementRef e, const ImageSource& source) {
    SetBoxFromCorners();
    CopyLineSettings();
    if (source.converted.empty()) {
        files::SetImageFields(e, source.header, source.size);
        return files::ReadPcxData(source.path, e, source.size);
    }
    files::SetImageFields(e, source.converted.data(), source.size);
    std::memcpy(document::Bytes(e) + document::kImageData, source.converted.data() + files::kPcxHeaderBytes,
                source.size - files::kPcxHeaderBytes);
    return platform::kDosOk;
}

void PlaceImage(const ImageSource& source) {
    WaitForFramePress();
    TrackFrame();
    if (!HasExtent()) return;
    DeselectAll();
    const bool modified = document::Drawing.ModifiedFlag;
    const document::ElementRef e = AppendElement(document::kKindImage,
                                                 static_cast<uint16_t>(files::PixelElementSize(source.size)));
    if (e == document::kNull) return;
    if (int error = FillImage(e, source); error != platform::kDosOk) {
        // mended: a file that cannot be read to its end adds no element
        document::UnlinkElement(e);
        document::FreeElement(e);
        document::Drawing.ModifiedFlag = modified;
        files::ReportFileError(std::string("Pixelgrafik nicht geladen:"_cp), source.path, error);
        return;
    }
    ShowNewElement(e);
}

// The header and size of the chosen file, and, unless it is a one-bit PCX
// stored as it is, its conversion. False when a read failed (reported).
bool ReadSource(ImageSource& source) {
    int error = files::ReadPcxHeader(source.path, source.header, source.size);
    if (error == platform::kDosOk && !files::PcxStoredAsItIs(source.header, source.size)) {
        error = files::ConvertPictureFile(source.path, source.size, source.converted);
        // no decoder took it: refused below as a file of no size
        source.size = static_cast<uint32_t>(source.converted.size());
    }
    if (error == platform::kDosOk) return true;
    // mended: a file that cannot be read is told, and the program goes on
    files::ReportFileError(std::string("Pixelgrafik nicht geladen:"_cp), source.path, error);
    return false;
}

}  // namespace

void ImportPixelImage(const ui::PointerShape& frameCursor) {
    std::string mask = "*.PCX", name;
    if (!dialogs::SelectExistingFile(document::DrawingFile.directory, mask, name) || name.empty()) return;
    ImageSource source;
    source.path = document::DrawingFile.directory + name;
    if (!ReadSource(source)) return;
    const uint8_t* header = source.converted.empty() ? source.header : source.converted.data();
    if (!files::PcxAcceptable(header, source.size, static_cast<uint32_t>(platform::MemAvail()))) {
        ui::WarningText = std::string(kRefusedText);
        ui::WarningBox();
        return;
    }
    const ui::PointerShape before = ui::CurrentPointerShape();
    ui::SetPointerShape(frameCursor);
    PlaceImage(source);
    ui::SetPointerShape(before);
}

}  // namespace edit
