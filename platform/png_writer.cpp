// Screenshots with libpng: an 8-bit palette PNG of the framebuffer.
#include "platform/png_writer.h"

#include <png.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/host_files.h"

namespace platform {
namespace {

// Must stay a power of two, because kColours - 1 serves as a bit mask below.
constexpr int kColours = 16;

// libpng reports errors by longjmp; everything it touches lives in this frame.
bool WriteRows(std::FILE* file, const uint8_t* pixels, int width, int height, const png_color* colours) {
    // No error handlers are given, so libpng's default one jumps to the setjmp point below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns a second time, with a nonzero value, when a later libpng call fails. It must
    // therefore be set before the first call that writes, and the branch frees both structures.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, kColours);
    png_write_info(png, info);
    // One byte per pixel and no padding between rows, so row y starts at y * width.
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height, const uint32_t palette[16],
                     std::string& error) {
    // Must come before the sizes are cast: a negative width would turn into a huge unsigned
    // number.
    if (pixels == nullptr || width <= 0 || height <= 0) {
        error = path + ": no picture to write";
        return false;
    }
    // The mask works on a copy, so the caller's framebuffer stays unchanged. A pixel of 0x13
    // becomes 3.
    std::vector<uint8_t> clamped(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (auto& p : clamped) p &= kColours - 1;  // every pixel must name a palette entry
    png_color colours[kColours];
    for (int i = 0; i < kColours; ++i) {
        // The cast keeps the low eight bits: 0x00AA5500 splits into 0xAA, 0x55 and 0x00.
        colours[i].red = static_cast<png_byte>(palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(palette[i]);
    }
    // Written under a fresh name beside the target and renamed over it: a
    // link of that name is replaced, never written through, and a write cut
    // short leaves the old file.
    std::string fresh;
    int fd = detail::CreateFreshFile(detail::HostDirectoryOf(path), ".shot", ".png", fresh);
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it. If it fails, the
    // descriptor is still ours to close.
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (file == nullptr) {
        // The message is made before close and unlink, which may change errno.
        error = path + ": " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(fresh.c_str());
        }
        return false;
    }
    bool written = WriteRows(file, clamped.data(), width, height, colours);
    // Buffered data may reach the disk only here, so a full disk can show up first in fclose. The
    // call also has to run when WriteRows has failed, to release the file.
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        error = path + ": cannot write the PNG file";
        ::unlink(fresh.c_str());
        return false;
    }
    if (!detail::MoveIntoPlace(fresh, path, true)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteScreenPng(const std::string& path, std::string& error) {
    if (!GraphActive() || FrameBuffer() == nullptr) {
        error = path + ": the screen is not in graphics mode";
        return false;
    }
    uint32_t palette[kColours];
    // PaletteRgb's values are passed on as 0x00RRGGBB, the form WriteIndexedPng splits.
    for (int i = 0; i < kColours; ++i) palette[i] = PaletteRgb(i);
    return WriteIndexedPng(path, FrameBuffer(), FrameWidth(), FrameHeight(), palette, error);
}

}  // namespace platform
