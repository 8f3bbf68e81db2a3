// "Pixelgrafik einbinden": a PCX file chosen, a frame dragged, and the image placed in it as an element.
#pragma once

#include "ui/pointers.h"

namespace edit {

// The menu command: the file selector in open mode on the drawing directory
// (a directory changed there becomes the drawing directory) with the mask
// "*.PCX"; a file the import does not take (files/pcx_file.h) is refused
// with "Ich kann die gewählte\Pixeldatei nicht bearbeiten!". Then, with
// frameCursor (the shell passes the symbol tool's cursor, whose table it
// holds), the next left press in the drawing area starts a
// frame; a frame with an extent becomes a new pixel-image element with the
// frame as its box, the current line settings, and the file after its
// header as its data, drawn (with its marks when new elements are marked).
// A file that cannot be read is reported and adds nothing.
void ImportPixelImage(const ui::PointerShape& frameCursor);

}  // namespace edit
