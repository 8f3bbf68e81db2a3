// The file selector's entry list: the sub-directories and matching files of a directory, held in the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "platform/heap.h"

// The list holds, in directory-search order, first every sub-directory of
// the directory except "." (its name with "\" appended, so "..\" leads up),
// then every file that matches the mask. Entries are numbered from 1; behind
// the last one the list always answers an empty entry (empty name,
// attribute 0), which is also entry 1 of an empty list. The entries live in
// one block of the heap budget, taken when the list is read and given back
// when it is released; a heap too small for all of them keeps as many as
// fit, directories first.
namespace dialogs {

// An 8.3 name with a directory's backslash.
constexpr std::size_t kEntryNameLength = 13;

struct FileEntry {
    std::string name;   // "BILD.DRW", "SUB\", "..\"; "" for the empty entry
    uint8_t attr = 0;   // the directory-entry attribute; exactly 16 for a directory
    uint32_t time = 0;  // packed DOS date and time as the search delivered it
    uint32_t size = 0;  // bytes
};

struct FileList {
    platform::HeapOffset block = platform::kNullOffset;
    std::size_t blockSize = 0;
    int count = 0;  // entries, without the empty one behind them
};

// Releases what list held, then reads directory (ending in a backslash)
// with mask ("*.DRW"). An unreadable directory gives an empty list. The
// hourglass pointer is shown while it reads.
void ReadFileList(FileList& list, const std::string& directory, const std::string& mask);
// Gives the entries' block back to the heap; the list is empty afterwards.
void ReleaseFileList(FileList& list);
// Entry number (from 1); the empty entry outside 1..count.
FileEntry FileListEntry(const FileList& list, int number);

inline bool IsDirectoryEntry(const FileEntry& entry) { return entry.attr == platform::kAttrDirectory; }

}  // namespace dialogs
