// The file commands: "Sichern", the file name in the status row, the autosave, and opening a drawing given at start.
#include "files/file_commands.h"

#include <cstdint>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/view.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/pattern_table.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host_files.h"
#include "ui/draw.h"
#include "ui/placement.h"

namespace files {

using namespace document;

namespace {

constexpr unsigned kMaxDosPath = 80;

// ---- what the autosave wrote last ---------------------------------------------------

// A 64-bit FNV-1a digest of everything a save writes, and of where it goes.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void Add(const uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(uint32_t number) {
        uint8_t bytes[4] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                            static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
        Add(bytes, sizeof bytes);
    }
    void AddElement(ElementRef e) {
        Add(Kind(e));
        Add(Bytes(e) + kHeaderSize, ElementSize(e) - kHeaderSize);
    }
};

uint64_t AutosaveDigest() {
    Digest d;
    const std::string path = document::DrawingFile.directory + kAutosaveName;
    d.Add(reinterpret_cast<const uint8_t*>(path.data()), path.size());
    d.Add(View.PageWidth);
    d.Add(View.PageHeight);
    d.Add(View.PageUpright ? 1u : 0u);
    d.Add(View.UnitSystem);
    for (const document::Pattern& pattern : document::PatternTable) d.Add(pattern.data(), pattern.size());
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        d.Add(LayerRecord(layer).visible ? 0x100u + static_cast<uint32_t>(layer) : static_cast<uint32_t>(layer));
        ForEachElement(layer, [&](ElementRef e) {
            d.AddElement(e);
            if (Kind(e) == kKindGroup) ForEachMember(e, [&](ElementRef m) { d.AddElement(m); });
        });
    }
    return d.value;
}

bool autosaveWritten = false;  // AUTOSAVE.DRW was written with the drawing autosaveDigest describes
uint64_t autosaveDigest = 0;

bool AutosaveFileExists() {
    int handle = -1;
    if (platform::DosOpen(document::DrawingFile.directory + kAutosaveName, platform::kOpenRead, handle) !=
        platform::kDosOk)
        return false;
    platform::DosClose(handle);
    return true;
}

// ---- --open -------------------------------------------------------------------------

std::string HostDirectoryOf(const std::string& hostPath) {
    std::size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The DOS path of a host file, mapping its directory as a drive when needed
// (mapped receives that drive's letter, else '\0').
bool DosPathOfHostFile(const std::string& hostPath, std::string& dosPath, char& mapped, std::string& error) {
    mapped = '\0';
    if (platform::DriveForHostPath(hostPath, dosPath) != '\0') return true;
    char letter = '\0';
    for (char d = 'D'; d <= 'J' && letter == '\0'; ++d)
        if (platform::DriveHostDir(d).empty()) letter = d;
    if (letter == '\0') {
        error = "--open: no free drive letter (D: to J:) for the directory of " + hostPath;
        return false;
    }
    if (!platform::MapDrive(letter, HostDirectoryOf(hostPath))) {
        error = "--open: the directory of " + hostPath + " cannot be mapped as a drive";
        return false;
    }
    mapped = letter;
    if (platform::DriveForHostPath(hostPath, dosPath) == '\0') {
        error = "--open: " + hostPath + " cannot be reached as a DOS path (is its name an 8.3 name?)";
        return false;
    }
    return true;
}

}  // namespace

int SaveCommand() {
    // kept: ^S saves an unnamed drawing too, as "NONAME.DRW" in the drawing directory
    return SaveDrawing(SaveTarget::DrawingName);
}

int AutosaveDrawing() {
    if (!Drawing.ModifiedFlag) return platform::kDosOk;
    // mended: ModifiedFlag stays set after the autosave, so the same state
    // is recognised by its digest and not written again every interval
    const uint64_t digest = AutosaveDigest();
    if (autosaveWritten && digest == autosaveDigest && AutosaveFileExists()) return platform::kDosOk;
    int error = SaveDrawing(SaveTarget::Autosave);
    autosaveWritten = error == platform::kDosOk;
    autosaveDigest = digest;
    return error;
}

void OpenDroppedDrawing(const std::string& hostPath) {
    using namespace platform::literals;
    if (!AskUnsavedChanges()) return;
    std::string dosPath, error;
    char mapped = '\0';
    bool reached = platform::IsHostFile(hostPath) && DosPathOfHostFile(hostPath, dosPath, mapped, error) &&
                   dosPath.size() <= kMaxDosPath;
    if (!reached) {
        // no file there, no free drive, no DOS name for it: the drawing stays as it is
        if (mapped != '\0') platform::UnmapDrive(mapped);
        const std::size_t slash = hostPath.find_last_of('/');
        const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
        ReportFileError(std::string("Zeichnung nicht geladen:"_cp), name, platform::kDosFileNotFound);
        return;
    }
    // a file that does not load is reported by the load; the drive mapped for it goes again
    if (!OpenDrawingFromHost(hostPath, error) && mapped != '\0') platform::UnmapDrive(mapped);
}

bool OpenDrawingFromHost(const std::string& hostPath, std::string& error) {
    if (!platform::IsHostFile(hostPath)) {
        error = "--open: " + hostPath + " is not a file";
        return false;
    }
    std::string dosPath;
    char mapped = '\0';
    bool opened = DosPathOfHostFile(hostPath, dosPath, mapped, error);
    if (opened && dosPath.size() > kMaxDosPath) {
        error = "--open: the DOS path " + dosPath + " is longer than 80 characters";
        opened = false;
    }
    if (opened) {
        NewDrawing();
        Drawing.SelectionFlag = false;
        document::SetDrawingFileFromPath(dosPath);
        document::ShowFileName();
        if (int result = LoadDrawing(document::DrawingPath()); result != platform::kDosOk) {
            error = "--open: " + hostPath + " was not loaded: " + LoadFailureText(result);
            opened = false;
        }
    }
    if (opened) return true;
    // mended: what did not open leaves the drawing unnamed in the start
    // directory, and a drive mapped only for it is gone again, so neither ^S
    // nor the file selector reaches into that directory
    if (mapped != '\0') platform::UnmapDrive(mapped);
    document::ResetDrawingFile();
    document::ShowFileName();
    return false;
}

}  // namespace files
