// The file selector's entry list: two directory searches, counted first, then stored in one heap block.
#include "dialogs/file_list.h"

#include <algorithm>

#include "platform/bytes.h"
#include "ui/input.h"

namespace dialogs {
namespace {

// One entry in the heap block:
//   0   name length     1..13  name (8.3 and a directory's backslash)
//   14  attribute       15..18 time      19..22 size
constexpr std::size_t kEntryBytes = 24;
constexpr std::size_t kAttrAt = 14, kTimeAt = 15, kSizeAt = 19;
// What the list leaves free, like the window stack's margin: the temporary
// buffers of the drawing primitives still find room while it is open.
constexpr std::size_t kMemoryMargin = 4000;

constexpr uint8_t kAllAttributes = platform::kAttrAnyFile;
// Read-only, system and archive: the files the mask search lists.
constexpr uint8_t kFileAttributes = platform::kAttrReadOnly | platform::kAttrSystem | platform::kAttrArchive;

// Calls take(entry) for each entry the list holds, in list order, until it
// answers false.
template <typename Take>
void ForEachListed(const std::string& directory, const std::string& mask, Take take) {
    platform::SearchRec rec;
    // An unreadable directory (or one that finds nothing at all) lists nothing, not even files.
    if (platform::FindFirst(directory + "*.*", kAllAttributes, rec) != platform::kDosOk) return;
    do {
        if (rec.attr == platform::kAttrDirectory && rec.name != "." &&
            !take(FileEntry{rec.name + "\\", rec.attr, rec.time, rec.size})) {
            platform::FindClose(rec);
            return;
        }
    } while (platform::FindNext(rec) == platform::kDosOk);
    if (platform::FindFirst(directory + mask, kFileAttributes, rec) != platform::kDosOk) return;
    do {
        if (rec.attr != platform::kAttrDirectory && !take(FileEntry{rec.name, rec.attr, rec.time, rec.size})) {
            platform::FindClose(rec);
            return;
        }
    } while (platform::FindNext(rec) == platform::kDosOk);
}

// How many entries of kEntryBytes the heap can give, keeping the margin.
std::size_t EntriesThatFit() {
    const std::size_t free = platform::MemAvail();
    if (free <= kMemoryMargin) return 0;
    return std::min(free - kMemoryMargin, platform::MaxAvail()) / kEntryBytes;
}

void StoreEntry(uint8_t* at, const FileEntry& entry) {
    platform::PutCounted(at, kEntryNameLength, entry.name);
    at[kAttrAt] = entry.attr;
    platform::PutU32(at + kTimeAt, entry.time);
    platform::PutU32(at + kSizeAt, entry.size);
}

}  // namespace

void ReadFileList(FileList& list, const std::string& directory, const std::string& mask) {
    ReleaseFileList(list);
    ui::SetHourglassPointer();
    std::size_t wanted = 0;
    ForEachListed(directory, mask, [&](const FileEntry&) { return ++wanted, true; });
    // mended: a heap too small for the whole list keeps what fits instead of
    // ending the program with a heap overflow
    const std::size_t capacity = std::min(wanted, EntriesThatFit());
    if (capacity > 0) list.block = platform::HeapAlloc(capacity * kEntryBytes);
    if (list.block != platform::kNullOffset) {
        list.blockSize = capacity * kEntryBytes;
        std::size_t stored = 0;
        // The directory may have changed since it was counted: the block's size is the limit.
        ForEachListed(directory, mask, [&](const FileEntry& entry) {
            StoreEntry(platform::HeapAt(list.block) + stored * kEntryBytes, entry);
            return ++stored < capacity;
        });
        list.count = static_cast<int>(stored);
    }
    ui::SetArrowPointer();
}

void ReleaseFileList(FileList& list) {
    if (list.block != platform::kNullOffset) platform::HeapFree(list.block, list.blockSize);
    list = FileList{};
}

FileEntry FileListEntry(const FileList& list, int number) {
    if (number < 1 || number > list.count) return FileEntry{};
    const uint8_t* at = platform::HeapAt(list.block) + static_cast<std::size_t>(number - 1) * kEntryBytes;
    return FileEntry{platform::GetCounted(at, kEntryNameLength), at[kAttrAt], platform::GetU32(at + kTimeAt),
                     platform::GetU32(at + kSizeAt)};
}

}  // namespace dialogs
