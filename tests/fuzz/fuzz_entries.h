// The fuzz targets' entries: each feeds one input through a reader the program uses and checks what came out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every entry takes the bytes of one input file, puts them where the reader
// looks for them (a private temporary directory mapped as drive C:, the
// program's home), calls the reader as the program calls it, and checks the
// reader's contract on the result. It returns "" when all holds, else what
// broke. Memory faults are left to the sanitizers. The libFuzzer mains and
// the corpus replay test call the same entries.
namespace fuzz {

// The palette file "GRF.PAL": ui::LoadPaletteFile for colour and two-colour
// devices, then the mouse speed step the program takes from it.
std::string FuzzPalette(const uint8_t* data, size_t size);

// A headless script: platform::ParseScript, the expanded steps run on the
// virtual clock, and (for short scripts without screenshots) the steps fed
// through the headless input into the mouse driver and keyboard buffer.
std::string FuzzScript(const uint8_t* data, size_t size);

// A drawing file ".DRW": files::LoadDrawing into a drawing that holds one
// element already, document::CheckDrawing after it; a failed load must leave
// that drawing exactly as it was, a good one is saved, loaded again and saved
// again, which must give the same file.
std::string FuzzDrawing(const uint8_t* data, size_t size);

// A symbol file ".SYM": files::OpenSymbolFileAt (the directory scan), then
// every listed symbol read with files::LoadSymbol into a drawing that holds
// one element already; a failed read must leave the drawing exactly as it
// was, a good one a consistent drawing. The first symbol read is stored
// again into another file and read back: the same records.
std::string FuzzSymbols(const uint8_t* data, size_t size);

// A PCX file for "Pixelgrafik einbinden": the header checks, and for an
// accepted file the pixel-image element built from it (in a box taken from
// the header's filler bytes), drawn on three screens and zoom levels with
// nothing drawn outside the drawing window.
std::string FuzzPcx(const uint8_t* data, size_t size);

// A vector font ".SFT": text::LoadFonts admits it exactly when
// text::CheckFontFile does; an admitted font's every glyph is then drawn in
// the four directions at sizes from 7 to 255 points, bold and italic, into a
// viewport, and nothing may be written outside it.
std::string FuzzFont(const uint8_t* data, size_t size);

// A drawing file through the export: exporter::LoadDrawingBytes (the
// program's reader on bytes in memory), then, when it loaded, the page as
// an SVG and as a small PNG in memory, all layers and the visible ones.
// cairo must accept every drawing the reader accepts.
std::string FuzzExport(const uint8_t* data, size_t size);

// The preferences file "MERODA.INF": shell::ReadPreferences on a VGA or a
// two-colour screen; every setting must be within its range, the first
// screen must paint, and the record the settings give must read back as
// the same settings.
std::string FuzzPreferences(const uint8_t* data, size_t size);

// The help file "MERODA.HLP": the input's first 4 bytes are the topic's first
// record, the next 4 its count, the next 4 the viewer window's size and
// scroll place, the rest the file. dialogs::ReadHelpTopic must hold exactly
// the file's records (nothing past its end, at most the buffer), and drawing
// them in the window must touch nothing outside it.
std::string FuzzHelp(const uint8_t* data, size_t size);

// A host path opened at start-up (shell::OpenFileAtStart, as --open gives
// it): the input up to its first NUL is the path ("@" at its start stands
// for a private directory, which holds the rest of the input as
// "IN/PLAN.DRW" and an empty "IN/LEER.DRW"); paths to devices, pipes and the
// kernel's files are left out. After it the drawing is sound, unmodified,
// and named NONAME.DRW or an 8.3 name in a directory of at most 80
// characters ending in a backslash.
std::string FuzzStartopen(const uint8_t* data, size_t size);

// A file dropped on the window: the same input, queued as the window queues
// it (platform::QueueDroppedFile), taken as the main loop takes it and
// opened with files::OpenDroppedDrawing; the same checks after it.
std::string FuzzDroppath(const uint8_t* data, size_t size);

// The home's environment: the input split at NUL bytes into MERODA_HOME,
// XDG_DATA_HOME and HOME ("@" at the start of one stands for a private
// directory; an empty part unsets the variable). platform::HomeDirectory
// must name an absolute, normal path by the rules (MERODA_HOME, else an
// absolute XDG_DATA_HOME + "/meroda", else HOME + "/.local/share/meroda");
// a home inside the private directory is then set up (created, the missing
// bundled files copied in, mapped as C:) and must hold them afterwards.
std::string FuzzHomeenv(const uint8_t* data, size_t size);

}  // namespace fuzz
