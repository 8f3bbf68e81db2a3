// "Pixelgrafik einbinden": a PCX file chosen, a frame dragged, and the image placed in it as an element.
#pragma once

#include "ui/pointers.h"

namespace edit {

// The menu command: the file selector in open mode on the drawing directory
// (a directory changed there becomes the drawing directory) with the mask
// "*.PCX" (the user may type another, "*.PNG" or "*.*"). A one-bit PCX
// that fits the element is taken as it is (files/pcx_file.h); any other
// PCX, PNG, JPEG, BMP, GIF, ... is converted into one (files/picture_file.h)
// before anything else happens. A file neither takes, or one too large for
// memory, is refused with "Ich kann die gewählte\Pixeldatei nicht
// bearbeiten!" and changes nothing. Then, with frameCursor (the shell
// passes the symbol tool's cursor, whose table it holds), the next left
// press in the drawing area starts a frame; a frame with an extent becomes
// a new pixel-image element with the frame as its box, the current line
// settings, and the PCX after its header as its data, drawn (with its
// marks when new elements are marked). A file that cannot be read is
// reported and adds nothing.
void ImportPixelImage(const ui::PointerShape& frameCursor);

}  // namespace edit
