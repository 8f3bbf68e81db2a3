// Drawings as pictures of their page: PDF and PNG through cairo, SVG through the core's own writer.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/drawing_file.h"

// The tools read a drawing with the program's own reader into the program's
// own drawing (heap, layers, PatternTable) and draw the page picture of
// render/page_picture.h (the screen's geometry in page units, 1/100 mm) with
// cairo for PDF and PNG, or write it with render/svg_writer.h for SVG (the
// browser build writes the same SVG without cairo).
namespace exporter {

enum class Format { Svg, Pdf, Png };

// Which layers a picture holds. Every: all sixteen, as the program shows a
// drawing after opening it (the default of every tool). Stored: only the
// layers whose flag the file stores as visible ("--layers stored", and its
// older name "--layers visible").
enum class LayerChoice { Every, Stored };

struct Options {
    double pixelsPerMm = 4;                   // PNG only
    LayerChoice layers = LayerChoice::Every;  // which layers are drawn
};

// The format an output name asks for by its extension (".svg", ".pdf",
// ".png", any case); false for any other.
bool FormatOfPath(const std::string& path, Format& format);

// ---- the drawing ----------------------------------------------------------------------

// The heap (at least heapBytes), the drawing engine and an empty drawing,
// as the program's start-up leaves them. Called again, it starts afresh.
void StartEngine(std::size_t heapBytes);
// Reads a drawing file's bytes into an empty drawing (StartEngine first);
// layers receives the file's layer flags. "" when it loaded, else why not
// (one line: "the file is damaged").
std::string LoadDrawingBytes(const uint8_t* bytes, std::size_t size, files::LayerVisibility& layers);
// The same for a host file, with the engine started for its size.
std::string LoadHostDrawing(const std::string& hostPath, files::LayerVisibility& layers);

// ---- drawing with cairo ----------------------------------------------------------------

// Draws the current drawing (a white page, then the layers in the screen's
// order) on cr, whose user space must be page units.
void DrawPage(cairo_t* cr, const files::LayerVisibility& layers, const Options& options);

// The whole export as the bytes of its file. False with a reason when
// cairo fails.
bool RenderToBytes(Format format, const Options& options, const files::LayerVisibility& layers, std::string& bytes,
                   std::string& error);

// Several pages in one PDF, each at its own page's size.
struct PdfBook {
    cairo_surface_t* surface = nullptr;
    std::string bytes;
    int pages = 0;
};
void BeginPdf(PdfBook& book);
// The current drawing as the next page.
void AddPdfPage(PdfBook& book, const files::LayerVisibility& layers, const Options& options);
// Finishes the document; false with a reason when cairo failed.
bool EndPdf(PdfBook& book, std::string& error);

// ---- files -----------------------------------------------------------------------------

// Writes bytes as path through a temporary file beside it, renamed over it
// once complete: a failure leaves no partial file. False with a reason.
bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& error);
// A host file's bytes; false with the reason ("no such file") when it cannot be read.
bool ReadFileWhole(const std::string& path, std::string& bytes, std::string& error);

}  // namespace exporter
