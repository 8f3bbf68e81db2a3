// What the benchmarks share: a seeded random source, our device and a cairo canvas of the same screen, checksums.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// Both sides draw into one byte per pixel: our device's 640x480 indexed
// framebuffer (VGA mode 2) and a cairo A8 image surface of the same size,
// where a device colour c is written as the alpha value c (source operator,
// no antialiasing, even-odd fill), so both hold the same bytes for the same
// pixels. A8 rather than A1: A1 would pack eight pixels a byte, a different
// memory layout from ours, and cairo rasterises into it no faster.
namespace bench {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// splitmix64: the same numbers on every machine and library.
struct Random {
    uint64_t state;
    uint64_t Next();
    // 0 .. n-1 (n > 0).
    int Below(int n);
    // lo .. hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

// Our device on VGA 640x480, the whole screen as viewport, cleared.
void StartOurDevice();
// Our device and the view as the program's start-up leaves them on VGA
// 640x480, at zoom level 1 ("Vollbild") with the default display settings;
// after the engine's start (BuildStressDrawing), which resets the view.
void StartProgramScreen();
// Sum of our framebuffer's bytes, weighted by position (cheap, order-sensitive).
uint64_t OurChecksum();

// The cairo canvas: one A8 surface of the screen and its context, set up
// with ANTIALIAS_NONE, OPERATOR_SOURCE and FILL_RULE_EVEN_ODD. Created on
// first use; Clear() empties the surface.
struct CairoCanvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};
CairoCanvas& Canvas();
void ClearCanvas();
uint64_t CairoChecksum();
// Source of device colour c (0..15) as its alpha value.
void SetCairoColour(cairo_t* cr, int colour);
// An 8x8 fill pattern (rows top first, bit 7 leftmost): set bits colour,
// clear bits 0, repeating and anchored to the screen's origin as ours is.
cairo_pattern_t* CairoFillPattern(const uint8_t rows[8], int colour);

// With MERODA_BENCH_SHOTS set to a directory, writes our framebuffer
// (KeepOurShot) or the cairo canvas (KeepCairoShot) there as NAME-ours.png
// or NAME-cairo.png, each byte v as the grey 17 v, for a look that both drew the same.
void KeepOurShot(const char* name);
void KeepCairoShot(const char* name);

// ---- what both sides of a pair made -------------------------------------------------------

// A pair's ratio counts only when both sides made the same result: each
// benchmark keeps, under its run's name, the picture it drew once outside
// the timed loop (one byte per pixel, row-major) or the bytes it wrote, and
// the verdict compares the two.
using Result = std::vector<uint8_t>;
void KeepResult(const std::string& runName, Result result);
// nullptr when the run kept nothing.
const Result* KeptResult(const std::string& runName);
// Our framebuffer, and the cairo canvas without its row padding.
Result OurPicture();
Result CairoPicture();
// Of the pixels either picture set (not 0), the share that differs; the
// share of differing bytes for results that are no pictures of the screen.
double DifferingShare(const Result& a, const Result& b);

}  // namespace bench
