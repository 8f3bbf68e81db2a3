// The drawing file (".DRW"): header, pattern table, layer markers and element records; saving and loading a drawing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/drawing.h"
#include "document/element.h"
#include "files/file_image.h"

// A drawing file, all numbers little-endian:
//
//   0    DrawingHeader, 38 bytes
//          0  magic      counted string "MQ" (2, 'M', 'Q')
//          3  title      counted string of capacity 20: "MERODA REV 1.0", 6 bytes 0
//         24  PageUpright (1 portrait, 0 landscape)   25  UnitSystem (1 cm, 2 inch)
//         26  extents left, top, right, bottom (words)
//         34  PageWidth   36  PageHeight (words, page units)
//   38   PatternTable, 256 bytes (pattern 0 first)
//   294  records to the end of the file, no count, no trailer:
//          LayerMarker    12, layer 1..16, visible (1/0)
//          ElementRecord  kind, n (word), n body bytes = the element's bytes 9..end
//
// For each layer 1..16 that holds elements: its marker, then its elements
// in chain order; a group's record is followed by its childCount members.
namespace files {

constexpr unsigned kHeaderBytes = 38;
constexpr unsigned kFirstRecordOffset = 294;  // header + pattern table: the size of an empty drawing
constexpr unsigned kRecordHeadBytes = 3;
constexpr uint8_t kLayerMarker = 12;
constexpr const char* kAutosaveName = "AUTOSAVE.DRW";

// The box around everything written, gathered for the header.
struct Extents {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};
// Where a save starts: (PageWidth, PageHeight, 0, 0).
Extents InitialExtents();
// Widens extents by e's bounding box (unsigned comparisons).
void WidenExtents(Extents& extents, document::ElementRef e);

// The 38 header bytes for the current page settings and the extents.
void EncodeHeader(const Extents& extents, uint8_t* header);
// True when the header begins with the magic (2, 'M', 'Q').
bool HasDrawingMagic(const uint8_t* header, unsigned length);

// ---- records (also the body of symbol files) --------------------------------------------

// Each record operation comes twice: on bytes in memory (a ByteWriter or
// ByteReader, as a whole drawing is written and read) and at the position
// of an open file (a handle), with the same results.

// Appends a LayerMarker.
void WriteLayerMarker(ByteWriter& writer, int layer);
// Appends e's ElementRecord, for a group followed by its members' records,
// widening extents by each. The group's first-member link is written as 0:
// a heap offset means nothing in a file. Returns kFileDamaged for an element
// that cannot be stored (unknown kind, a group whose member chain does not
// hold childCount members); the records before it stay appended.
int WriteElementRecord(ByteWriter& writer, document::ElementRef e, Extents& extents);
// Reads one record: a marker makes its layer the CurrentLayer and sets the
// layer's visible flag; an element record is appended, unselected, to the
// CurrentLayer, a group with its members. Every length is checked against
// the bytes left and the kind's size rule before anything is allocated; on
// any failure nothing is appended and the chains are as before. Returns 0,
// a DOS error, kFileDamaged or kFileNoMemory (the memory reserve refused an
// element).
int ReadElementRecord(ByteReader& reader);

// The same at the file's position, in one write or by reads of what the
// record needs. Return a DOS error (0 = ok) or the errors above; extents
// are widened only when the write succeeded.
int WriteLayerMarker(int handle, int layer);
int WriteElementRecord(int handle, document::ElementRef e, Extents& extents);
int ReadElementRecord(int handle);

// Frees an element taken out of its chain; a group takes its member chain with it.
void FreeElementRecord(document::ElementRef e);

// The body length n a record of kind must have, from its body bytes (the
// text length, pointCount or dataLength inside it); 0 for an unknown kind.
unsigned BodyLengthOf(uint8_t kind, const uint8_t* body, unsigned available);

// ---- whole drawings as images in memory ------------------------------------------------

// Appends the drawing's file image (the bytes a save writes) to image. On an
// element that cannot be stored the image ends after the records before it
// and kFileDamaged is returned.
int BuildDrawingImage(ByteWriter& image);
// Reads a drawing's file image into the current drawing, adding to what is
// there, as LoadDrawing reads a file, but with no warning, no redraw and
// nothing put back on a failure. Returns 0, kFileNotADrawing, kFileDamaged
// or kFileNoMemory.
int ReadDrawingImage(const uint8_t* bytes, std::size_t size);

// ---- whole drawings ---------------------------------------------------------------------

// The drawing window shows the drawing anew after a load, a new drawing or
// an undo step; without the main screen (a tool, a test of the files alone)
// only the drawing in memory changes.
void RedrawDrawing();

enum class SaveTarget {
    DrawingName,  // drawing directory + drawing file name
    Autosave,     // drawing directory + "AUTOSAVE.DRW"
};
// Builds the file in memory in one pass (header, patterns, records, the
// header again with the final extents), writes it in one write to a
// temporary file in the target's directory and renames that over the
// target, so a failed save leaves the old file whole. Then ModifiedFlag := false (not for the autosave) and the
// drawing's own path goes into the PrintList. A failure is reported with a
// warning; the drawing and ModifiedFlag stay as they were. Returns a DOS error.
int SaveDrawing(SaveTarget target = SaveTarget::DrawingName);
// Reads the file at path into the current drawing, adding to what is there:
// page settings and PatternTable from the file, every record appended; then
// the current layer's old elements deselected, all layers visible,
// CurrentLayer 16, ModifiedFlag false, the window redrawn. A file that is not
// a drawing or is damaged, a read error or a refused allocation is reported
// and leaves the drawing exactly as it was. Returns a DOS error,
// kFileNotADrawing, kFileDamaged or kFileNoMemory.
int LoadDrawing(const std::string& path);
// Each layer's visible flag as the file's markers left it, by layer number 1..16.
using LayerVisibility = std::array<bool, document::kLayerCount + 1>;
// LoadDrawing of a drawing file's bytes held in memory (a tool reads host
// files outside the drives): the same reading and results, reported under
// name, without the pointer shapes and the redraw. fileLayers, when given,
// receives the layers' visibility as the file stored it.
int LoadDrawingImage(const uint8_t* bytes, std::size_t size, const std::string& name,
                     LayerVisibility* fileLayers = nullptr);

}  // namespace files
