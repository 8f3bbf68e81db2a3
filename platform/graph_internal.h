// State and pixel helpers the graphics device's source files share (not for use outside them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graph.h"

// All coordinates in this header are absolute screen pixels; the public
// operations add the viewport origin before they call in here.
namespace platform {

struct GraphDevice {
    bool active = false;  // between a successful InitGraph and CloseGraph
    int adapter = 0;      // adapter number in use
    int mode = 0;         // mode in use
    int width = 0;        // screen size in pixels
    int height = 0;
    int maxColor = 0;            // 1, 3, 15 or 255; also the mask applied to colours
    int xAspect = 10000;         // GetAspectRatio's x value (y is always 10000)
    int result = kGrOk;          // what GraphResult reports next
    std::vector<uint8_t> frame;  // width * height palette indices
    uint8_t palette[16] = {};    // EGA colour values 0..63

    uint8_t colour = 0;             // lines, outlines, pixels of text
    int lineStyle = 0;              // 0..4
    uint16_t linePattern = 0xFFFF;  // bit 15 is the first pixel of a line
    bool thick = false;             // thickness 3
    bool xorMode = false;           // write mode 1

    int fillStyle = 1;  // 0..12
    uint8_t fillColour = 0;
    uint8_t userFill[8] = {};     // pattern of style 12
    uint8_t fillRow[8][16] = {};  // per pattern row: pixel value for x & 7, twice over
    bool fillUniform[8] = {};     // the row is one value (memset will do)

    ViewPort view = {};  // as set, absolute
    int clipX1 = 0;      // where drawing may write (viewport or screen)
    int clipY1 = 0;
    int clipX2 = -1;
    int clipY2 = -1;
    int cpX = 0;  // current position, relative to the viewport
    int cpY = 0;
    int textSize = 1;  // magnification of the 8x8 font

    bool dirty = false;  // the rectangle below holds changes not yet taken
    int dirtyX1 = 0;
    int dirtyY1 = 0;
    int dirtyX2 = 0;
    int dirtyY2 = 0;

    // XOR figures: a pixel is flipped once per figure even where its parts
    // meet (rectangle corners, polygon vertices, concentric thick outlines).
    std::vector<uint32_t> stamps;  // figure number that last flipped each pixel
    uint32_t stampNumber = 0;      // number of the figure being drawn
    bool stamping = false;         // a multi-part XOR figure is being drawn
};

extern GraphDevice device;

inline bool InClip(int x, int y) {
    return x >= device.clipX1 && x <= device.clipX2 && y >= device.clipY1 && y <= device.clipY2;
}

inline size_t PixelIndex(int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(device.width) + static_cast<size_t>(x);
}

// One pixel of a line or outline, already known to be inside the clip.
inline void PlotOutline(size_t index) {
    GraphDevice& d = device;
    if (!d.xorMode) {
        d.frame[index] = d.colour;
        return;
    }
    if (d.stamping) {
        if (d.stamps[index] == d.stampNumber) return;
        d.stamps[index] = d.stampNumber;
    }
    d.frame[index] ^= d.colour;
}

inline void PlotOutlineClipped(int x, int y) {
    if (InClip(x, y)) PlotOutline(PixelIndex(x, y));
}

// Scope of one XOR figure made of several parts; does nothing in copy mode.
struct XorFigure {
    bool opened = false;
    XorFigure();
    ~XorFigure();
    XorFigure(const XorFigure&) = delete;
    XorFigure& operator=(const XorFigure&) = delete;
};

// Adds the rectangle, cut to the clip, to the changed area.
void MarkDirty(int x1, int y1, int x2, int y2);

// Line with the current style, thickness, colour and write mode.
void StrokeLine(int x1, int y1, int x2, int y2);
// Solid line (curves and pie radii ignore the line pattern), current thickness.
void StrokeSolidLine(int x1, int y1, int x2, int y2);

// One row of fill from xa to xb (inclusive, any order not allowed: xa <= xb)
// in the current fill pattern, cut to the clip; always copies.
void FillSpan(int y, int xa, int xb);
// Rebuilds fillRow/fillUniform after the fill settings changed.
void RebuildFillRows();

// The outline settings every mode start restores.
void ResetDrawingState();

}  // namespace platform
