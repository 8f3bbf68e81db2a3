// What the browser page asks of the open drawing: its path and the drawing as SVG (downloads), unsaved changes (leaving).
#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "platform/cp437.h"
#include "render/page_picture.h"
#include "render/svg_writer.h"

// The page (web/page.js) calls these between two polls of the program, so
// the drawing is whole and nothing else runs; each answer lives until the
// next call of the same function.
namespace shell {
namespace {

std::string answer;  // the text handed to the page last

}  // namespace
}  // namespace shell

// The DOS path "Sichern" writes the open drawing to ("C:\NONAME.DRW"), in UTF-8.
extern "C" const char* MerodaDrawingPath() {
    shell::answer = platform::Cp437ToUtf8(document::DrawingPath());
    return shell::answer.c_str();
}

// The open drawing as meroda-export writes it: every layer, the core's own SVG writer.
extern "C" const char* MerodaDrawingSvg() {
    render::LayerSet every{};
    every.fill(true);
    every[0] = false;  // layers count from 1
    shell::answer = render::SvgOfPicture(render::PictureOfPage(every));
    return shell::answer.c_str();
}

// 1 while the open drawing has changes not saved: the page asks before it is left.
extern "C" int MerodaDrawingModified() { return document::Drawing.ModifiedFlag ? 1 : 0; }
