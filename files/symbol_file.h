// The symbol file (".SYM"): its directory in memory, opening it, storing the selection as a symbol, reading one back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/element.h"

// A symbol file has no header of its own: symbols follow one another from
// offset 0, all numbers little-endian. Each symbol is
//
//   0   end offset (signed 32-bit): the file offset where the next symbol begins
//   4   name: CountedString of capacity 25 (26 bytes)
//   30  union box of the stored elements: left, top, right, bottom (words)
//   38  number of top-level element records (word)
//   40  the element records as in drawing files (a group's record followed by its members')
//
// The space a symbol reserves, end offset - start, is 40 plus the sum of
// the in-memory sizes (ElementSize) of every record written, members
// included. A record's framing is 6 bytes shorter than its element, so the
// last 6 bytes per record of a symbol's space stay unused: the file's last
// symbol ends before its end offset, and the next symbol is written at that
// offset all the same, beyond the file's end.
namespace files {

constexpr int kMaxSymbols = 100;
constexpr unsigned kSymbolNameCapacity = 25;
constexpr unsigned kSymbolEntryBytes = 30;  // end offset and name: what the directory scan reads
constexpr unsigned kSymbolHeaderBytes = 40;
constexpr unsigned kUnusedBytesPerRecord = 6;

struct SymbolBox {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

// One slot of the directory.
struct SymbolSlot {
    std::string name;       // code page 437, at most 25 characters
    int32_t endOffset = 0;  // where the symbol's space ends; slot 0's is 0, so symbol k starts at slot k - 1's
    bool sound = true;      // listed: a name without control bytes, its length within 25, or an
                            // empty one in the header a store builds (see ReadSymbolDirectory)
};

// The symbol file in use and its directory (rebuilt whenever a file is opened).
struct SymbolFileState {
    std::string name;                                 // file name and extension; empty: none chosen yet
    std::string directory;                            // ends in a backslash (StartDirectory at start-up)
    std::string mask = "*.SYM";                       // the selector's mask
    bool open = false;                                // a symbol file has been opened: storing and placing work
    std::array<SymbolSlot, kMaxSymbols + 1> slots{};  // 0..100; slot 0 holds no symbol
    int count = 0;                                    // symbols in the file, 0..100
    bool intact = true;  // the directory scan reached the file's end: nothing follows the last symbol
    int lastSymbol = 0;  // the slot placed last, 0 when none
};
extern SymbolFileState SymbolFile;

// Start-up: no symbol file chosen, the directory StartDirectory, mask "*.SYM",
// not open, no symbols, no last symbol.
void ResetSymbolFile();
// Symbol directory + symbol file name.
std::string SymbolFilePath();

// Builds the directory from the open file at handle: from offset 0, while
// the offset lies inside the file and fewer than 100 symbols are listed,
// each symbol's end offset and name. The scan ends at a symbol that cannot
// be one (its 30 bytes cut off by the file's end, an end offset that leaves
// no room for its 40-byte header, or one beyond what its records can reach),
// which is not listed; the symbols before it stay usable. A slot is sound
// when its name can be read, or when it is empty (a store whose name dialog
// was left empty or cancelled) and the symbol's header is one a store builds:
// name length 0, an upright box, at least one record with room in its space.
// Returns a DOS error.
int ReadSymbolDirectory(int handle);
// The slots the chooser lists, in order: the sound ones (an empty name a blank row).
std::vector<int> ListedSymbols();

// "Symboldatei öffnen": with ask set, the core file selector with the
// symbol mask in the symbol directory (cancelling changes nothing); then
// the file is made the symbol file, all 101 slots are cleared and the
// directory read, a missing file being created empty. A file that cannot
// be opened, created or read is reported; the symbol file in use stays as
// it was. A file whose scan stopped before its end, or that lists slots
// that are not sound, is opened with one warning ("Symboldatei
// beschädigt"); what is sound in it stays usable. True when a symbol file
// was opened.
bool OpenSymbolFile(bool ask);
// The same without the selector for a full DOS path (start-up opens the
// preferences' symbol file so).
bool OpenSymbolFileAt(const std::string& path);

// What storing the selection needs to know: the CurrentLayer's selected
// top-level elements, their number, the ElementSize of each with its
// members, and the union of their boxes (from (PageWidth, PageHeight, 0, 0),
// unsigned comparisons).
struct SelectionSummary {
    unsigned count = 0;
    uint32_t bytes = 0;
    SymbolBox box{};
};
SelectionSummary SummariseSelection();

// The first slot a new symbol may take: every slot up to the symbol count
// counts as taken, even one stored with an empty name. 0 when all 100 are.
int FreeSymbolSlot();

// Writes the selection as symbol slot (FreeSymbolSlot) named name at the end
// offset of the slot before it, extending the file with zeros when that lies
// beyond its end. A file whose scan ended before its end (damaged, or no
// symbol file at all) is not written: its bytes after the last symbol would
// be overwritten. The file is written whole to a temporary file beside it and
// renamed over it, so a failure leaves the old file; then the slot and the
// count stay as they were and the failure is reported. Returns a DOS error.
int StoreSymbol(int slot, const std::string& name, const SelectionSummary& selection);

// Appends symbol slot's records, unselected, to the CurrentLayer (groups
// with their members) and gives the symbol's stored union box and the first
// element appended. All or nothing: a damaged symbol (a header outside the
// file or unlike the directory, a box upside down, records beyond the
// symbol's space, layer markers or unknown kinds), a refused allocation or a
// read error frees what was appended and leaves the drawing and ModifiedFlag
// as they were, reported with a warning. Returns a DOS error, kFileDamaged or
// kFileNoMemory.
int LoadSymbol(int slot, SymbolBox& box, document::ElementRef& first);

}  // namespace files
