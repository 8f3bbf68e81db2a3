// Screenshots: the index framebuffer through its palette into a PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes width*height palette indices (row-major) as an 8-bit palette PNG
// with the 16 colours (0x00RRGGBB). False with a message when it cannot.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height, const uint32_t palette[16],
                     std::string& error);

// Writes the graphics device's screen as it is now (without the mouse
// pointer). False with a message when it cannot or graphics are not on.
bool WriteScreenPng(const std::string& path, std::string& error);

}  // namespace platform
