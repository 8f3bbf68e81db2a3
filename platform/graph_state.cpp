// Settings of the graphics device (palette, colour, line style, write mode, viewport) and the changed-area record.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

namespace {

// Bit patterns of line styles 0..3 (style 4 brings its own), bit 15 first.
constexpr auto kLinePatterns = std::to_array<uint16_t>({
    0xFFFF,  // solid
    0xCCCC,  // dotted
    0xFC78,  // centre (dash-dot)
    0xF8F8,  // dashed
});
static_assert(kLinePatterns.size() == 4);

// Must run after each change to the viewport or screen size. The clip is kept in absolute,
// inclusive screen coordinates, and with clipping off it falls back to the whole screen, so
// drawing that tests it still stays inside the frame.
void SetClipFromView() {
    GraphDevice& d = device;
    if (d.view.clip) {
        d.clipX1 = d.view.x1;
        d.clipY1 = d.view.y1;
        d.clipX2 = d.view.x2;
        d.clipY2 = d.view.y2;
    } else {
        d.clipX1 = 0;
        d.clipY1 = 0;
        d.clipX2 = d.width - 1;
        d.clipY2 = d.height - 1;
    }
}

// Palette slot an index uses: two- and four-colour modes only decode the low bits.
int PaletteSlot(int index) {
    // maxColor is one less than a power of two, so it serves as a bit mask: with four colours,
    // index 6 uses slot 2 (6 & 3). A 256-colour mode has a maxColor of 255 and takes the low four
    // bits instead.
    int mask = device.maxColor > 0 && device.maxColor < 15 ? device.maxColor : 15;
    return index & mask;
}

// EGA colour bits 00rgbRGB: lower case adds a third, upper case two thirds.
uint32_t EgaChannel(int value, int lowBit, int highBit) {
    return 0x55u * static_cast<uint32_t>((value >> lowBit) & 1) + 0xAAu * static_cast<uint32_t>((value >> highBit) & 1);
}

}  // namespace

// ---- defaults -----------------------------------------------------------------

void ResetDrawingState() {
    // Needs maxColor, width and height already set for the new mode, since the colours and the
    // full-screen viewport derive from them.
    GraphDevice& d = device;
    d.colour = static_cast<uint8_t>(d.maxColor);
    d.lineStyle = 0;
    d.linePattern = kLinePatterns[0];
    d.thick = false;
    d.xorMode = false;
    d.fillStyle = 1;
    d.fillColour = static_cast<uint8_t>(d.maxColor);
    std::memset(d.userFill, 0xFF, sizeof d.userFill);
    RebuildFillRows();
    d.view = {0, 0, d.width - 1, d.height - 1, true};
    SetClipFromView();
    d.cpX = 0;
    d.cpY = 0;
    d.textSize = 1;
}

// ---- palette and settings -----------------------------------------------------

void SetPalette(int index, int value) {
    // Checked before the two-colour exit, so a bad index is reported in those modes too.
    if (index < 0 || index > 15) {
        device.result = kGrError;
        return;
    }
    // The two-colour adapters have no palette registers: black stays black
    // and lit pixels stay white, whatever the program asks.
    if (device.maxColor == 1) return;
    device.palette[PaletteSlot(index)] = static_cast<uint8_t>(value & 63);
    // The frame holds colour indices, so a new palette value can change pixels anywhere on the
    // screen without a write to them.
    MarkAllDirty();
}

// Brown, 20, has bits 4 and 2 set: red gets 0xAA, green 0x55 and blue 0, giving 0xAA5500.
uint32_t EgaRgb(int v) { return (EgaChannel(v, 5, 2) << 16) | (EgaChannel(v, 4, 1) << 8) | EgaChannel(v, 3, 0); }

uint32_t PaletteRgb(int index) { return EgaRgb(device.palette[PaletteSlot(index)]); }

// Style 4 gets the solid pattern here; the user's own pattern is only in device.linePattern.
uint16_t LinePattern(int style) { return kLinePatterns[static_cast<size_t>(style >= 0 && style <= 3 ? style : 0)]; }

void SetColor(int colour) { device.colour = static_cast<uint8_t>(colour & device.maxColor); }
int GetColor() { return device.colour; }

int GetWriteMode() { return device.xorMode ? 1 : 0; }

void SetLineStyle(int style, uint16_t userPattern, int thickness) {
    // Rejected before anything is stored, so a bad call leaves the earlier line settings in force.
    if (style < 0 || style > 4 || (thickness != 1 && thickness != 3)) {
        device.result = kGrError;
        return;
    }
    device.lineStyle = style;
    device.linePattern = style == 4 ? userPattern : kLinePatterns[static_cast<size_t>(style)];
    device.thick = thickness == 3;
}

void SetWriteMode(int mode) {
    if (mode != 0 && mode != 1) {
        device.result = kGrError;
        return;
    }
    device.xorMode = mode == 1;
}

// ---- viewport -------------------------------------------------------------------

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    GraphDevice& d = device;
    // Corners are inclusive: at width 640 the largest x2 is 639, and x1 == x2 is a viewport one
    // pixel wide. A refused call keeps the old viewport.
    if (x1 < 0 || y1 < 0 || x2 >= d.width || y2 >= d.height || x1 > x2 || y1 > y2) {
        d.result = kGrError;
        return;
    }
    d.view = {x1, y1, x2, y2, clip};
    SetClipFromView();
    // The current position is relative to the viewport, so 0,0 is its top left corner.
    d.cpX = 0;
    d.cpY = 0;
}

ViewPort GetViewSettings() { return device.view; }

void ClearViewPort() {
    GraphDevice& d = device;
    // CloseGraph empties the frame but keeps the viewport, so without this test the loop would
    // write outside the buffer.
    if (!d.active) return;
    size_t w = static_cast<size_t>(d.view.x2 - d.view.x1 + 1);
    for (int y = d.view.y1; y <= d.view.y2; ++y) std::memset(&d.frame[PixelIndex(d.view.x1, y)], 0, w);
    d.cpX = 0;
    d.cpY = 0;
    MarkDirty(d.view.x1, d.view.y1, d.view.x2, d.view.y2);  // the clip holds the viewport either way
}

void ClearDevice() {
    GraphDevice& d = device;
    if (!d.active) return;
    std::fill(d.frame.begin(), d.frame.end(), uint8_t{0});
    d.cpX = 0;
    d.cpY = 0;
    MarkAllDirty();
}

// ---- XOR figures ----------------------------------------------------------------

XorFigure::XorFigure() {
    GraphDevice& d = device;
    // A figure begun inside another finds stamping set and leaves opened alone, so both share one
    // stamp number and only the outer one ends the stamping.
    if (!d.xorMode || d.stamping || !d.active) return;
    opened = true;
    // Starting a mode drops the stamps, so they are allocated by the first XOR figure that needs
    // them. Zero means never stamped, hence figure numbers start at 1.
    if (d.stamps.size() != d.frame.size()) {
        d.stamps.assign(d.frame.size(), 0);
        d.stampNumber = 0;
    }
    // A new number outdates all earlier stamps at once, without clearing the array for each
    // figure.
    if (++d.stampNumber == 0) {  // wrapped: old numbers could match again
        std::fill(d.stamps.begin(), d.stamps.end(), 0u);
        d.stampNumber = 1;
    }
    d.stamping = true;
}

XorFigure::~XorFigure() {
    if (opened) device.stamping = false;
}

// ---- for backends -----------------------------------------------------------------

const uint8_t* FrameBuffer() { return device.frame.empty() ? nullptr : device.frame.data(); }
int FrameWidth() { return device.width; }
int FrameHeight() { return device.height; }

void MarkDirty(int x1, int y1, int x2, int y2) {
    GraphDevice& d = device;
    // Callers may pass areas reaching past the clip. After CloseGraph the clip is empty (0 to -1),
    // so nothing is marked.
    x1 = std::max(x1, d.clipX1);
    y1 = std::max(y1, d.clipY1);
    x2 = std::min(x2, d.clipX2);
    y2 = std::min(y2, d.clipY2);
    if (x1 > x2 || y1 > y2) return;
    // With nothing pending the stored corners are stale, so they are replaced rather than joined.
    if (!d.dirty) {
        d.dirty = true;
        d.dirtyX1 = x1, d.dirtyY1 = y1, d.dirtyX2 = x2, d.dirtyY2 = y2;
        return;
    }
    // One bounding box covers all changes: 10,10..20,20 joined with 100,50..110,60 gives
    // 10,10..110,60, including unchanged pixels between them.
    d.dirtyX1 = std::min(d.dirtyX1, x1);
    d.dirtyY1 = std::min(d.dirtyY1, y1);
    d.dirtyX2 = std::max(d.dirtyX2, x2);
    d.dirtyY2 = std::max(d.dirtyY2, y2);
}

void MarkAllDirty() {
    GraphDevice& d = device;
    if (d.width <= 0 || d.height <= 0) return;
    d.dirty = true;
    d.dirtyX1 = 0, d.dirtyY1 = 0, d.dirtyX2 = d.width - 1, d.dirtyY2 = d.height - 1;
}

bool TakeDirtyRect(int& x1, int& y1, int& x2, int& y2) {
    GraphDevice& d = device;
    // On false the four outputs are left untouched.
    if (!d.dirty || !d.active) return false;
    x1 = d.dirtyX1, y1 = d.dirtyY1, x2 = d.dirtyX2, y2 = d.dirtyY2;
    // Taking the area resets it, so the next call reports only later changes.
    d.dirty = false;
    return true;
}

}  // namespace platform
