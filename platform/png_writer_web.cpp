// Screenshots in the browser build: the page makes PNGs from the canvas, the program writes none.
#include "platform/png_writer.h"

namespace platform {

// The headless screenshots are a desktop feature: libpng is not linked
// into the page, whose "PNG" download rasterises the drawing in the browser.
bool WriteIndexedPng(const std::string& path, const uint8_t*, int, int, const uint32_t[16], std::string& error) {
    error = path + ": PNG screenshots are not written in the browser";
    return false;
}

bool WriteScreenPng(const std::string& path, std::string& error) {
    return WriteIndexedPng(path, nullptr, 0, 0, nullptr, error);
}

}  // namespace platform
