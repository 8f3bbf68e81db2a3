// The drawing file: header, one-pass save through a temporary file, and a load that leaves nothing half done.
#include "files/drawing_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/tool.h"
#include "document/view.h"
#include "files/file_errors.h"
#include "files/file_image.h"
#include "files/pattern_table.h"
#include "files/print_list.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "screen/main_screen.h"
#include "ui/input.h"

namespace files {

using namespace document;
using namespace platform::literals;

void RedrawDrawing() {
    if (screen::MainScreenIsUp()) screen::RedrawWholeWindow();
}

namespace {

constexpr unsigned kHeaderUpright = 24;
constexpr unsigned kHeaderUnits = 25;
constexpr unsigned kHeaderExtents = 26;
constexpr unsigned kHeaderPageWidth = 34;
constexpr unsigned kHeaderPageHeight = 36;
constexpr unsigned kTitleCapacity = 20;
constexpr const char* kTitle = "MERODA REV 1.0";
constexpr uint16_t kMaxPageSide = 32000;
// A save is written here first, in the target's directory, and renamed over the target.

// A file is read a window at a time, not whole: the window stays in the
// cache from the read to the parse, where a large file read whole would
// pass through main memory twice (measured: a 5 MB read into one buffer
// takes several times as long as the same bytes through this window).
constexpr uint32_t kReadWindow = 64 * 1024;

// The image of the drawing file being saved, kept for the run so that a
// large drawing's save asks the host for no fresh memory each time.
ByteWriter fileImage;

// ---- saving -------------------------------------------------------------------------

int WriteLayer(ByteWriter& image, int layer, Extents& extents) {
    WriteLayerMarker(image, layer);
    for (ElementRef e = FirstElement(layer); e != kNull; e = Next(e))
        if (int error = WriteElementRecord(image, e, extents); error != platform::kDosOk) return error;
    return platform::kDosOk;
}

// The image goes out in one write; what could be built is written even
// when an element could not, so a failing write is the error reported,
// as when the file was written record by record.
int WriteDrawingBody(int handle) {
    fileImage.length = 0;
    int error = BuildDrawingImage(fileImage);
    if (int writeError = WriteImage(handle, fileImage); writeError != platform::kDosOk) return writeError;
    return error;
}

// mended: the file is written to a temporary file beside the target and
// renamed over it only when complete, so a failing write (disk full,
// write-protected) leaves the old drawing file whole instead of a torn one.
int WriteDrawingFile(const std::string& directory, const std::string& target) {
    std::string temporary;
    int handle = -1;
    if (int error = platform::DosCreateTemporary(directory, temporary, handle); error != platform::kDosOk) return error;
    int error = WriteDrawingBody(handle);
    int closeError = platform::DosClose(handle);
    if (error == platform::kDosOk) error = closeError;
    if (error == platform::kDosOk) error = platform::DosReplace(temporary, target);
    if (error != platform::kDosOk) platform::DosDelete(temporary);
    return error;
}

void UpdatePrintList() {
    // kept: the autosave, too, lists the drawing's own path, not "AUTOSAVE.DRW"
    if (int error = AddToPrintList(document::DrawingPath()); error != platform::kDosOk)
        ReportFileError(std::string("Druckliste nicht ergänzt:"_cp), PrintListPath(), error);
}

// ---- loading: what a failed load puts back ----------------------------------------------

struct DrawingSnapshot {
    std::array<ElementRef, kLayerCount + 1> last{};  // each layer's last before the load
    std::array<bool, kLayerCount + 1> visible{};
    uint8_t currentLayer = kLayerCount;
    bool modified = false;
    uint16_t pageWidth = 0, pageHeight = 0;
    bool pageUpright = true;
    uint8_t unitSystem = kUnitCentimetres;
    document::PatternTableRecord patterns{};
};

DrawingSnapshot TakeSnapshot() {
    DrawingSnapshot s;
    for (int n = 1; n <= kLayerCount; ++n) {
        s.last[static_cast<std::size_t>(n)] = LastElement(n);
        s.visible[static_cast<std::size_t>(n)] = LayerRecord(n).visible;
    }
    s.currentLayer = Drawing.CurrentLayer;
    s.modified = Drawing.ModifiedFlag;
    s.pageWidth = View.PageWidth;
    s.pageHeight = View.PageHeight;
    s.pageUpright = View.PageUpright;
    s.unitSystem = View.UnitSystem;
    s.patterns = document::PatternTable;
    return s;
}

// Every element appended since the snapshot is freed and every setting the
// load touched is put back: the drawing is as it was before.
void RestoreSnapshot(const DrawingSnapshot& s) {
    for (int n = 1; n <= kLayerCount; ++n) {
        ElementRef last = s.last[static_cast<std::size_t>(n)];
        for (ElementRef e = Next(last); e != kNull;) {
            ElementRef next = Next(e);
            FreeElementRecord(e);
            e = next;
        }
        SetLink(last, kNext, kNull);
        LayerRecord(n).last = last;
        LayerRecord(n).visible = s.visible[static_cast<std::size_t>(n)];
    }
    Drawing.CurrentLayer = s.currentLayer;
    Drawing.ModifiedFlag = s.modified;
    View.PageWidth = s.pageWidth;
    View.PageHeight = s.pageHeight;
    View.PageUpright = s.pageUpright;
    View.UnitSystem = s.unitSystem;
    document::PatternTable = s.patterns;
}

// The elements that were on the current layer before the load lose their
// selection (the loaded ones come unselected). Done once the load has
// succeeded, so a failed load leaves the selection too; the whole window
// is redrawn afterwards, which removes the marks.
void DeselectOld(const DrawingSnapshot& s) {
    const ElementRef stop = Next(s.last[s.currentLayer]);
    for (ElementRef e = FirstElement(s.currentLayer); e != kNull && e != stop; e = Next(e))
        SetFlag(e, kSelectedBit, false);
    Drawing.SelectionFlag = false;
}

// ---- loading: the file ------------------------------------------------------------------

// The page settings of a header; false when they cannot be a page.
bool ApplyHeader(const uint8_t* header) {
    uint8_t units = header[kHeaderUnits];
    uint16_t width = platform::GetU16(header + kHeaderPageWidth);
    uint16_t height = platform::GetU16(header + kHeaderPageHeight);
    if (units != kUnitCentimetres && units != kUnitInches) return false;
    if (width == 0 || width > kMaxPageSide || height == 0 || height > kMaxPageSide) return false;
    View.PageUpright = header[kHeaderUpright] != 0;
    View.UnitSystem = units;
    View.PageWidth = width;
    View.PageHeight = height;
    return true;
}

// The file's first 294 bytes: header and PatternTable.
int ReadHeaderAndPatterns(ByteReader& file) {
    uint8_t header[kHeaderBytes];
    const uint32_t got = std::min(file.left, kHeaderBytes);
    if (int error = ReadInto(file, header, got); error != platform::kDosOk) return error;
    // mended: a file without the magic is not read at all (its bytes would
    // have become the pattern table); the caller warns and leaves the
    // drawing unnamed so that ^S cannot overwrite the foreign file.
    if (!HasDrawingMagic(header, got)) return kFileNotADrawing;
    if (got < kHeaderBytes || !ApplyHeader(header)) return kFileDamaged;
    uint8_t patterns[document::kPatternTableBytes];
    if (int error = ReadInto(file, patterns, document::kPatternTableBytes); error != platform::kDosOk) return error;
    PatternTableFromBytes(patterns, document::PatternTable);
    return platform::kDosOk;
}

int ReadRecords(ByteReader& file) {
    while (file.left > 0)
        if (int error = ReadElementRecord(file); error != platform::kDosOk) return error;
    return platform::kDosOk;
}

// The file is read a window at a time and parsed from memory.
int ReadDrawingFile(const std::string& path) {
    int handle = -1;
    if (int error = platform::DosOpen(path, platform::kOpenRead, handle); error != platform::kDosOk) return error;
    std::vector<uint8_t> window(kReadWindow);
    ByteReader file;
    int error = HandleReader(handle, file, window.data(), kReadWindow);
    if (error == platform::kDosOk) error = ReadHeaderAndPatterns(file);
    if (error == platform::kDosOk) error = ReadRecords(file);
    platform::DosClose(handle);
    return error;
}

}  // namespace

// ---- header -----------------------------------------------------------------------------

Extents InitialExtents() { return Extents{View.PageWidth, View.PageHeight, 0, 0}; }

void EncodeHeader(const Extents& extents, uint8_t* header) {
    for (unsigned i = 0; i < kHeaderBytes; ++i) header[i] = 0;
    platform::PutCounted(header, 2, "MQ");
    platform::PutCounted(header + 3, kTitleCapacity, kTitle);
    header[kHeaderUpright] = View.PageUpright ? 1 : 0;
    header[kHeaderUnits] = View.UnitSystem;
    platform::PutU16(header + kHeaderExtents, extents.left);
    platform::PutU16(header + kHeaderExtents + 2, extents.top);
    platform::PutU16(header + kHeaderExtents + 4, extents.right);
    platform::PutU16(header + kHeaderExtents + 6, extents.bottom);
    platform::PutU16(header + kHeaderPageWidth, View.PageWidth);
    platform::PutU16(header + kHeaderPageHeight, View.PageHeight);
}

bool HasDrawingMagic(const uint8_t* header, unsigned length) {
    return length >= 3 && header[0] == 2 && header[1] == 'M' && header[2] == 'Q';
}

// ---- images in memory -------------------------------------------------------------------

// The header goes first with the initial extents, and at the end once more
// with the gathered ones.
int BuildDrawingImage(ByteWriter& image) {
    Extents extents = InitialExtents();
    EncodeHeader(extents, Append(image, kHeaderBytes));
    PatternTableToBytes(document::PatternTable, Append(image, document::kPatternTableBytes));
    for (int layer = 1; layer <= kLayerCount; ++layer)
        if (!LayerEmpty(layer))
            if (int error = WriteLayer(image, layer, extents); error != platform::kDosOk) return error;
    EncodeHeader(extents, image.buffer.data());
    return platform::kDosOk;
}

int ReadDrawingImage(const uint8_t* bytes, std::size_t size) {
    if (size > UINT32_MAX) return kFileDamaged;
    ByteReader image;
    image.data = bytes;
    image.inMemory = image.left = static_cast<uint32_t>(size);
    int error = ReadHeaderAndPatterns(image);
    if (error == platform::kDosOk) error = ReadRecords(image);
    return error;
}

// ---- whole drawings ---------------------------------------------------------------------

int SaveDrawing(SaveTarget target) {
    ui::SetHourglassPointer();
    const std::string name = target == SaveTarget::Autosave ? kAutosaveName : document::DrawingFile.name;
    const std::string path = document::DrawingFile.directory + name;
    int error = WriteDrawingFile(document::DrawingFile.directory, path);
    if (error != platform::kDosOk) {
        // mended: the drawing stays unsaved (ModifiedFlag as it was) and the user is told
        ReportFileError(std::string("Zeichnung nicht gesichert:"_cp), path, error);
    } else {
        // mended: the autosave keeps ModifiedFlag, so quitting still asks about the real drawing
        if (target == SaveTarget::DrawingName) Drawing.ModifiedFlag = false;
        UpdatePrintList();
    }
    document::ApplyToolCursor();
    return error;
}

namespace {

// What every load does once the records are read (or have failed).
void FinishLoad(const DrawingSnapshot& before, int error, const std::string& path, LayerVisibility* fileLayers) {
    if (error == platform::kDosOk) {
        DeselectOld(before);
        for (int n = 1; n <= kLayerCount; ++n) {
            if (fileLayers) (*fileLayers)[static_cast<std::size_t>(n)] = LayerRecord(n).visible;
            LayerRecord(n).visible = true;
        }
        Drawing.CurrentLayer = kLayerCount;
        Drawing.ModifiedFlag = false;
    } else {
        // mended: a damaged or foreign file, a read error or a refused
        // element leaves the drawing as it was, with a warning
        RestoreSnapshot(before);
        ReportFileError(std::string("Zeichnung nicht geladen:"_cp), path, error);
    }
}

}  // namespace

int LoadDrawing(const std::string& path) {
    ui::SetHourglassPointer();
    const DrawingSnapshot before = TakeSnapshot();
    const int error = ReadDrawingFile(path);
    FinishLoad(before, error, path, nullptr);
    RedrawDrawing();
    ui::SetArrowPointer();
    return error;
}

int LoadDrawingImage(const uint8_t* bytes, std::size_t size, const std::string& name, LayerVisibility* fileLayers) {
    const DrawingSnapshot before = TakeSnapshot();
    int error = size > UINT32_MAX ? kFileDamaged : platform::kDosOk;
    ByteReader image{bytes, static_cast<uint32_t>(size), static_cast<uint32_t>(size), -1, nullptr, 0};
    if (error == platform::kDosOk) error = ReadHeaderAndPatterns(image);
    if (error == platform::kDosOk) error = ReadRecords(image);
    FinishLoad(before, error, name, fileLayers);
    return error;
}

}  // namespace files
