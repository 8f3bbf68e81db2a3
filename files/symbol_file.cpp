// The symbol file: the directory scan, opening a file, the symbol writer and the symbol reader.
#include "files/symbol_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/file_selector.h"
#include "document/drawing.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/file_image.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "ui/screen.h"

namespace files {

using namespace document;
using namespace platform::literals;

SymbolFileState SymbolFile;

namespace {

// Header fields after the entry the directory scan reads.
constexpr unsigned kHeaderName = 4;
constexpr unsigned kHeaderBox = 30;
constexpr unsigned kHeaderCount = 38;
// The shortest record a symbol can hold (a rectangle: head and 18 body bytes).
constexpr uint32_t kShortestRecord = kRecordHeadBytes + kSizeRectangle - kHeaderSize;
// The least space a record takes in a symbol's space (a rectangle's ElementSize).
constexpr uint32_t kSmallestElement = kSizeRectangle;

void ClearSlots() {
    for (SymbolSlot& slot : SymbolFile.slots) slot = SymbolSlot{};
    SymbolFile.count = 0;
    SymbolFile.intact = true;
}

int FileSize(int handle, uint32_t& size) { return platform::DosFileSize(handle, size); }

int ReadAt(int handle, uint32_t offset, uint8_t* bytes, uint32_t count) {
    uint32_t position = 0, done = 0;
    if (int error = platform::DosSeek(handle, static_cast<int32_t>(offset), 0, position); error != platform::kDosOk)
        return error;
    if (int error = platform::DosRead(handle, bytes, count, done); error != platform::kDosOk) return error;
    return done == count ? platform::kDosOk : kFileDamaged;
}

// A symbol starting at start of a file of size bytes may end at end: after
// its header and, past the file's end, by no more than the unused bytes its
// records can leave there (the last symbol's space always reaches past the
// file's end by 6 bytes per record).
bool PlausibleEnd(uint32_t start, int32_t end, uint32_t size) {
    if (end < 0 || static_cast<uint32_t>(end) < start + kSymbolHeaderBytes) return false;
    const auto stop = static_cast<uint32_t>(end);
    if (stop <= size) return true;
    if (size < start + kSymbolHeaderBytes) return false;
    const uint64_t recordBytes = size - start - kSymbolHeaderBytes;
    return uint64_t{stop - size} * kShortestRecord <= recordBytes * kUnusedBytesPerRecord;
}

// A name as a store writes it: a length within the capacity, some text, no
// control bytes (a zero-filled or foreign entry has none of these).
bool ReadableName(uint8_t length, const std::string& name) {
    if (length > kSymbolNameCapacity || name.empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; });
}

bool UprightBox(const uint8_t* header) {
    return platform::GetU16(header + kHeaderBox) <= platform::GetU16(header + kHeaderBox + 4) &&
           platform::GetU16(header + kHeaderBox + 2) <= platform::GetU16(header + kHeaderBox + 6);
}

// A symbol stored with an empty name (the name dialog left empty or
// cancelled) has the header a store builds for it: the end offset it was
// listed with, name length 0, an upright union box and at least one record,
// all of them with room in its space. A zero-filled or foreign entry whose
// end offset happens to lead on has not.
bool SoundUnnamed(const uint8_t* header, uint32_t start, int32_t end) {
    if (static_cast<int32_t>(platform::GetU32(header)) != end || header[kHeaderName] != 0) return false;
    const unsigned count = platform::GetU16(header + kHeaderCount);
    const uint64_t room = static_cast<uint32_t>(end) - start - kSymbolHeaderBytes;
    return UprightBox(header) && count >= 1 && uint64_t{count} * kSmallestElement <= room;
}

bool DirectorySound() {
    if (!SymbolFile.intact) return false;
    for (int k = 1; k <= SymbolFile.count; ++k)
        if (!SymbolFile.slots[static_cast<std::size_t>(k)].sound) return false;
    return true;
}

// ---- opening --------------------------------------------------------------------------

// Opens path and reads its directory; a missing file is created empty.
int ScanFile(const std::string& path) {
    int handle = -1;
    int error = platform::DosOpen(path, platform::kOpenRead, handle);
    if (error == platform::kDosFileNotFound) {
        if (int createError = platform::DosCreate(path, handle); createError != platform::kDosOk) return createError;
        return platform::DosClose(handle);
    }
    if (error != platform::kDosOk) return error;
    error = ReadSymbolDirectory(handle);
    platform::DosClose(handle);
    return error;
}

void SplitPath(const std::string& path, std::string& directory, std::string& name) {
    const std::size_t cut = path.find_last_of("\\:");
    directory = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
}

// The directory of the file at directory + name becomes the symbol
// directory; a failure puts back the one in use.
bool OpenAs(const std::string& directory, const std::string& name) {
    const SymbolFileState before = SymbolFile;
    SymbolFile.directory = directory;
    SymbolFile.name = name;
    SymbolFile.open = true;
    ClearSlots();
    if (int error = ScanFile(SymbolFilePath()); error != platform::kDosOk) {
        // mended: a symbol file that cannot be read or created is reported
        // and the one in use stays, instead of the program ending
        ReportFileError(std::string("Symboldatei nicht geöffnet:"_cp), directory + name, error);
        SymbolFile = before;
        return false;
    }
    // mended: a damaged directory (a scan that stopped early, names that
    // cannot be read) is said once instead of showing blank rows
    if (!DirectorySound()) ReportFileError(std::string("Symboldatei beschädigt"_cp), directory + name, kFileDamaged);
    return true;
}

// ---- storing --------------------------------------------------------------------------

void Widen(SymbolBox& box, ElementRef e) {
    box.left = std::min(box.left, Word(e, kBoxLeft));
    box.top = std::min(box.top, Word(e, kBoxTop));
    box.right = std::max(box.right, Word(e, kBoxRight));
    box.bottom = std::max(box.bottom, Word(e, kBoxBottom));
}

uint32_t SizeWithMembers(ElementRef e) {
    uint32_t size = ElementSize(e);
    if (Kind(e) == kKindGroup) ForEachMember(e, [&size](ElementRef m) { size += ElementSize(m); });
    return size;
}

// The symbol's header and records, as they go into the file at its start.
int BuildSymbol(ByteWriter& image, int32_t end, const std::string& name, const SelectionSummary& selection) {
    uint8_t* header = Append(image, kSymbolHeaderBytes);
    std::memset(header, 0, kSymbolHeaderBytes);
    platform::PutU32(header, static_cast<uint32_t>(end));
    platform::PutCounted(header + kHeaderName, kSymbolNameCapacity, name);
    platform::PutU16(header + kHeaderBox, selection.box.left);
    platform::PutU16(header + kHeaderBox + 2, selection.box.top);
    platform::PutU16(header + kHeaderBox + 4, selection.box.right);
    platform::PutU16(header + kHeaderBox + 6, selection.box.bottom);
    platform::PutU16(header + kHeaderCount, static_cast<uint16_t>(selection.count));
    Extents extents = InitialExtents();
    for (ElementRef e = FirstElement(Drawing.CurrentLayer); e != kNull; e = Next(e))
        if (IsSelected(e))
            if (int error = WriteElementRecord(image, e, extents); error != platform::kDosOk) return error;
    return platform::kDosOk;
}

// The old file's bytes, or none when it is missing.
int ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    int handle = -1;
    int error = platform::DosOpen(path, platform::kOpenRead, handle);
    if (error == platform::kDosFileNotFound) return platform::kDosOk;
    if (error != platform::kDosOk) return error;
    uint32_t size = 0;
    error = FileSize(handle, size);
    if (error == platform::kDosOk) {
        bytes.resize(size);
        if (size > 0) error = ReadAt(handle, 0, bytes.data(), size);
    }
    platform::DosClose(handle);
    return error;
}

// The file with the symbol written at start, the bytes around it kept, as
// a write at that offset of the file would leave it.
void PlaceSymbol(std::vector<uint8_t>& file, uint32_t start, const ByteWriter& symbol) {
    const std::size_t end = start + symbol.length;
    if (file.size() < end) file.resize(end, 0);
    std::memcpy(file.data() + start, symbol.buffer.data(), symbol.length);
}

// mended: the file is written beside the old one and renamed over it only
// when complete, so a failing write leaves the old symbol file whole; the
// temporary file is a fresh one, so no link under its name is written through.
int ReplaceFile(const std::string& target, const std::vector<uint8_t>& bytes) {
    return platform::DosWriteWholeFile(target, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// ---- reading --------------------------------------------------------------------------

struct LayerState {
    ElementRef last = kNull;
    bool modified = false;
};

// Everything appended after the layer's old last is freed again.
void TakeBack(const LayerState& before) {
    Layer& layer = CurrentLayerRecord();
    for (ElementRef e = Next(before.last); e != kNull;) {
        ElementRef next = Next(e);
        FreeElementRecord(e);
        e = next;
    }
    SetLink(before.last, kNext, kNull);
    layer.last = before.last;
    Drawing.ModifiedFlag = before.modified;
}

// The 40 header bytes of symbol slot, checked against the directory.
int ReadSymbolHeader(int handle, int slot, uint32_t size, uint8_t* header) {
    const int32_t start = SymbolFile.slots[static_cast<std::size_t>(slot - 1)].endOffset;
    const int32_t end = SymbolFile.slots[static_cast<std::size_t>(slot)].endOffset;
    if (start < 0 || !PlausibleEnd(static_cast<uint32_t>(start), end, size)) return kFileDamaged;
    if (int error = ReadAt(handle, static_cast<uint32_t>(start), header, kSymbolHeaderBytes); error != platform::kDosOk)
        return error;
    if (static_cast<int32_t>(platform::GetU32(header)) != end) return kFileDamaged;
    return UprightBox(header) ? platform::kDosOk : kFileDamaged;
}

// The header's count of records from the symbol's space. A layer marker
// cannot stand in a symbol: it would send the records to another layer.
int ReadRecords(ByteReader& reader, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        if (reader.inMemory < kRecordHeadBytes || !IsKnownKind(reader.data[0])) return kFileDamaged;
        if (int error = ReadElementRecord(reader); error != platform::kDosOk) return error;
    }
    return platform::kDosOk;
}

int ReadSymbolRecords(int handle, int slot, SymbolBox& box) {
    uint32_t size = 0;
    if (int error = FileSize(handle, size); error != platform::kDosOk) return error;
    uint8_t header[kSymbolHeaderBytes];
    if (int error = ReadSymbolHeader(handle, slot, size, header); error != platform::kDosOk) return error;
    box = SymbolBox{platform::GetU16(header + kHeaderBox), platform::GetU16(header + kHeaderBox + 2),
                    platform::GetU16(header + kHeaderBox + 4), platform::GetU16(header + kHeaderBox + 6)};
    // the records end with the symbol's space or the file, whichever comes first
    const auto start = static_cast<uint32_t>(SymbolFile.slots[static_cast<std::size_t>(slot - 1)].endOffset);
    const auto end = static_cast<uint32_t>(SymbolFile.slots[static_cast<std::size_t>(slot)].endOffset);
    const uint32_t first = start + kSymbolHeaderBytes;
    std::vector<uint8_t> space(std::min(end, size) - first + 1);
    if (space.size() > 1)
        if (int error = ReadAt(handle, first, space.data(), static_cast<uint32_t>(space.size() - 1));
            error != platform::kDosOk)
            return error;
    // all in memory: a window of no bytes makes the reader end with them
    const auto length = static_cast<uint32_t>(space.size() - 1);
    ByteReader reader{space.data(), length, length, -1, space.data(), 0};
    return ReadRecords(reader, platform::GetU16(header + kHeaderCount));
}

// Marks the slot just listed from the entry at start sound or not: a readable
// name, or an empty one whose whole header is one a store builds (a plausible
// end offset leaves the 40 header bytes inside the file). mended: an empty
// name the program stored itself was taken for damage and its symbol hidden.
int JudgeSlot(int handle, uint32_t start, const uint8_t* entry, SymbolSlot& slot) {
    if (entry[kHeaderName] != 0) {
        slot.sound = ReadableName(entry[kHeaderName], slot.name);
        return platform::kDosOk;
    }
    uint8_t header[kSymbolHeaderBytes];
    if (int error = ReadAt(handle, start, header, kSymbolHeaderBytes); error != platform::kDosOk) return error;
    slot.sound = SoundUnnamed(header, start, slot.endOffset);
    return platform::kDosOk;
}

}  // namespace

// ---- the directory ----------------------------------------------------------------------

void ResetSymbolFile() {
    SymbolFile = SymbolFileState{};
    SymbolFile.directory = ui::Machine.StartDirectory;
}

std::string SymbolFilePath() { return SymbolFile.directory + SymbolFile.name; }

int ReadSymbolDirectory(int handle) {
    ClearSlots();
    uint32_t size = 0;
    if (int error = FileSize(handle, size); error != platform::kDosOk) return error;
    uint32_t position = 0;
    while (position < size && SymbolFile.count < kMaxSymbols) {
        // mended: an entry the file cuts off, or whose end offset does not
        // lead on past its header, ends the list before it instead of being
        // listed (a store after it would have overwritten the symbols before)
        if (size - position < kSymbolEntryBytes) break;
        uint8_t entry[kSymbolEntryBytes];
        if (int error = ReadAt(handle, position, entry, kSymbolEntryBytes); error != platform::kDosOk) return error;
        const auto end = static_cast<int32_t>(platform::GetU32(entry));
        if (!PlausibleEnd(position, end, size)) break;
        SymbolSlot& slot = SymbolFile.slots[static_cast<std::size_t>(++SymbolFile.count)];
        slot.endOffset = end;
        slot.name = platform::GetCounted(entry + kHeaderName, kSymbolNameCapacity);
        if (int error = JudgeSlot(handle, position, entry, slot); error != platform::kDosOk) return error;
        position = static_cast<uint32_t>(end);
    }
    SymbolFile.intact = position >= size;
    return platform::kDosOk;
}

std::vector<int> ListedSymbols() {
    std::vector<int> listed;
    for (int k = 1; k <= SymbolFile.count; ++k)
        if (SymbolFile.slots[static_cast<std::size_t>(k)].sound) listed.push_back(k);
    return listed;
}

bool OpenSymbolFile(bool ask) {
    std::string directory = SymbolFile.directory, mask = SymbolFile.mask, name = SymbolFile.name;
    if (ask) {
        name.clear();
        if (!dialogs::SelectFile(directory, mask, name) || name.empty()) return false;
    }
    if (name.empty()) return false;
    if (!OpenAs(directory, name)) return false;
    SymbolFile.mask = mask;
    return true;
}

bool OpenSymbolFileAt(const std::string& path) {
    std::string directory, name;
    SplitPath(path, directory, name);
    if (name.empty()) return false;
    return OpenAs(directory, name);
}

// ---- storing --------------------------------------------------------------------------------

SelectionSummary SummariseSelection() {
    SelectionSummary s;
    s.box = SymbolBox{View.PageWidth, View.PageHeight, 0, 0};
    for (ElementRef e = FirstElement(Drawing.CurrentLayer); e != kNull; e = Next(e)) {
        if (!IsSelected(e)) continue;
        ++s.count;
        s.bytes += SizeWithMembers(e);
        Widen(s.box, e);
    }
    return s;
}

int FreeSymbolSlot() {
    // kept apart from the names: a symbol stored with an empty name keeps its slot
    return SymbolFile.count < kMaxSymbols ? SymbolFile.count + 1 : 0;
}

int StoreSymbol(int slot, const std::string& name, const SelectionSummary& selection) {
    const std::string path = SymbolFilePath();
    const int32_t start = SymbolFile.slots[static_cast<std::size_t>(slot - 1)].endOffset;
    const auto end = static_cast<int32_t>(static_cast<uint32_t>(start) + kSymbolHeaderBytes + selection.bytes);
    ByteWriter symbol;
    std::vector<uint8_t> file;
    // mended: a file with bytes after its last symbol that are none (a
    // damaged or foreign file) is left alone instead of being overwritten there
    int error = SymbolFile.intact ? BuildSymbol(symbol, end, name, selection) : kFileDamaged;
    if (error == platform::kDosOk) error = ReadWholeFile(path, file);
    if (error == platform::kDosOk) {
        PlaceSymbol(file, static_cast<uint32_t>(start), symbol);
        error = ReplaceFile(path, file);
    }
    if (error != platform::kDosOk) {
        ReportFileError(std::string("Symbol nicht gesichert:"_cp), path, error);
        return error;
    }
    SymbolSlot& stored = SymbolFile.slots[static_cast<std::size_t>(slot)];
    stored.name = name.substr(0, kSymbolNameCapacity);
    stored.sound = true;
    stored.endOffset = end;
    SymbolFile.count = std::max(SymbolFile.count, slot);
    return platform::kDosOk;
}

// ---- reading ----------------------------------------------------------------------------------

int LoadSymbol(int slot, SymbolBox& box, ElementRef& first) {
    first = kNull;
    const std::string path = SymbolFilePath();
    if (slot < 1 || slot > SymbolFile.count) return kFileDamaged;
    const LayerState before{CurrentLayerRecord().last, Drawing.ModifiedFlag};
    int handle = -1;
    int error = platform::DosOpen(path, platform::kOpenRead, handle);
    if (error == platform::kDosOk) {
        error = ReadSymbolRecords(handle, slot, box);
        platform::DosClose(handle);
    }
    if (error != platform::kDosOk) {
        // mended: nothing of a symbol that cannot be read whole stays in the drawing
        TakeBack(before);
        ReportFileError(std::string("Symbol nicht geladen:"_cp), path, error);
        return error;
    }
    first = Next(before.last);
    return platform::kDosOk;
}

}  // namespace files
