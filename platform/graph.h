// The graphics device: the classic BGI operations over an 8-bit indexed framebuffer.
#pragma once

#include <cstdint>

// The device is pure computation on memory. Coordinates are device pixels,
// origin top left, y downwards; after SetViewPort they are relative to the
// viewport's top left corner and clipped to it when clipping is on.
// Colours are device colour indices 0..GetMaxColor().
namespace platform {

// ---- adapters and modes ---------------------------------------------------

// Adapter numbers of the classic detection.
constexpr int kAdapterCga = 1;
constexpr int kAdapterMcga = 2;
constexpr int kAdapterEga = 3;
constexpr int kAdapterEga64 = 4;
constexpr int kAdapterEgaMono = 5;
constexpr int kAdapterIbm8514 = 6;
constexpr int kAdapterHercules = 7;
constexpr int kAdapterAtt400 = 8;
constexpr int kAdapterVga = 9;
constexpr int kAdapterPc3270 = 10;

// Adapter number that asks InitGraph to detect (it then takes the default mode).
constexpr int kDetect = 0;

// Error codes of GraphResult.
constexpr int kGrOk = 0;
constexpr int kGrNoInitGraph = -1;  // an operation that needs a started device
constexpr int kGrNotDetected = -2;
constexpr int kGrInvalidMode = -10;
constexpr int kGrError = -11;  // an argument out of range (style, viewport, ...)

// Sets which adapter the detection reports (from --adapter; default 9).
void SetDetectedAdapter(int adapter);
// Reports the adapter chosen by SetDetectedAdapter and its default (highest) mode.
void DetectGraph(int& adapter, int& mode);
// Starts the device on the adapter/mode; on failure GraphResult() is not kGrOk.
// driverPath is accepted for fidelity and ignored.
void InitGraph(int adapter, int mode, const char* driverPath);
// Switches mode on the started adapter (clears screen, resets all state).
void SetGraphMode(int mode);
// Result of the last InitGraph/SetGraphMode (or of a later call refused for
// a bad argument, kGrError), then resets to kGrOk.
int GraphResult();
// The device's message for an error code ("Invalid graphics mode for selected driver", ...).
const char* GraphErrorMsg(int code);
// Back to "text mode": the framebuffer is released; the backend may close.
void CloseGraph();
// True between a successful InitGraph and CloseGraph.
bool GraphActive();

int GetMaxX();                                    // inclusive: width - 1
int GetMaxY();                                    // inclusive: height - 1
int GetMaxColor();                                // 1 on two-colour modes, 15 on 16-colour modes
int GetGraphDriver();                             // adapter number in use
int GetGraphMode();                               // mode in use
void GetAspectRatio(int& xAspect, int& yAspect);  // yAspect = 10000

// ---- state ------------------------------------------------------------------

// Palette value 0..63 (EGA colour: bits rgbRGB) for index 0..15.
void SetPalette(int index, int value);
void SetColor(int colour);
int GetColor();
// style 0 solid, 1 dotted, 2 dash-dot, 3 dashed, 4 user pattern; thickness 1 or 3.
void SetLineStyle(int style, uint16_t userPattern, int thickness);
// 0 copy, 1 XOR; applies to Line, Rectangle, DrawPoly and outlines.
void SetWriteMode(int mode);
int GetWriteMode();
// Predefined fill style 0..11 (12: the last user pattern) with colour for
// Bar/FillPoly/FillEllipse/PieSlice.
void SetFillStyle(int pattern, int colour);
// User fill pattern (8 rows, bit 7 leftmost): set bits colour, clear bits 0.
void SetFillPattern(const uint8_t pattern[8], int colour);
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
struct ViewPort {
    int x1, y1, x2, y2;
    bool clip;
};
ViewPort GetViewSettings();
// Clears the viewport to colour 0 (ignores the fill settings).
void ClearViewPort();
void ClearDevice();

// ---- drawing ---------------------------------------------------------------

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void MoveTo(int x, int y);
int GetX();  // current position, relative to the viewport
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
// points: count (x, y) pairs as ints.
void DrawPoly(int count, const int* points);
void FillPoly(int count, const int* points);
// Angles in degrees, counter-clockwise from three o'clock.
void Ellipse(int cx, int cy, int startAngle, int endAngle, int rx, int ry);
void FillEllipse(int cx, int cy, int rx, int ry);
// y radius = radius * xAspect / yAspect.
void Arc(int cx, int cy, int startAngle, int endAngle, int radius);
void Circle(int cx, int cy, int radius);
void PieSlice(int cx, int cy, int startAngle, int endAngle, int radius);

// Built-in 8x8 font, horizontal, size 1 only; OutText draws at and advances the current position.
void SetTextStyle(int font, int direction, int size);
void OutText(const char* text);
void OutTextXY(int x, int y, const char* text);

// Byte size of a GetImage buffer for the rectangle (a 16-bit value in the
// classic device; 0 when it would not fit in 64 KB).
unsigned ImageSize(int x1, int y1, int x2, int y2);
// buffer: uint16 width-1, uint16 height-1, one byte per pixel, one spare word.
// A block ImageSize gives 0 for is refused (kGrError): nothing is written.
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
// op: 0 copy, 1 XOR, 2 OR, 3 AND, 4 NOT (inverted copy).
void PutImage(int x, int y, const void* buffer, int op);

// ---- for backends and tests ---------------------------------------------------

// The framebuffer: width*height bytes, row-major, each a palette index.
const uint8_t* FrameBuffer();
int FrameWidth();
int FrameHeight();
// Palette as 0x00RRGGBB for each index 0..15. Two- and four-colour modes
// decode only the low bits of an index; on the 256-colour modes indices
// 16..255 show as index & 15.
uint32_t PaletteRgb(int index);
// An EGA colour value 0..63 (bits 00rgbRGB) as 0x00RRGGBB.
uint32_t EgaRgb(int value);
// The palette value index 0..15 has after InitGraph: the standard 16 colours.
int DefaultPaletteValue(int index);
// The 16-bit pattern of line style 0..3 (bit 15 the first pixel; others: solid).
uint16_t LinePattern(int style);
// Changes since the last call: true with the bounding rectangle (inclusive)
// when pixels or the palette changed.
bool TakeDirtyRect(int& x1, int& y1, int& x2, int& y2);
// Marks the whole screen changed (e.g. after the pointer shape changed).
void MarkAllDirty();

}  // namespace platform
