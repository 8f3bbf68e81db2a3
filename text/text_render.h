// Text drawing and measuring with the vector fonts: the text state, glyphs, strings, heights and widths.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// The text state is one instance shared by all callers: they select the
// font, style and scale before drawing or measuring. Drawing uses the
// device's current colour, line style and fill (set by the caller) and
// writes through its viewport. Screen coordinates are device pixels.
namespace text {

// The rules a reader drawing these fonts elsewhere (without the screen) follows.
constexpr double kScaleDivisor = 18432.0;    // pixels = factor x points / 18432 per advance unit
constexpr double kItalicSlant = 0.00078125;  // pixels per glyph unit above the base line, at any size
constexpr int kBoldThickness = 3;            // bold outlines: solid lines this many pixels thick
// The most an italic glyph of a font's full height leans out of its box, in pixels.
constexpr int kItalicLean = 26;
constexpr double kHeightPerPoint = 35.277777;                       // page units of a text's height per point
constexpr double kWidthPerAdvance = 0.1361655773;                   // page units per advance unit and point
constexpr uint8_t kBoldBit = 1, kItalicBit = 2, kUnderlineBit = 4;  // the text style's bits

struct TextStateRecord {
    uint16_t size = 0;         // point size set last by SetTextScale
    double xScale = 1.0;       // pixels per advance unit along the screen's x axis (a Real6 value)
    double yScale = 1.0;       // ... along its y axis
    uint8_t direction = 0;     // writing direction 0..3 (quarter turns), from SelectFont
    bool bold = false;         // thick outlines
    bool italic = false;       // slanted glyphs
    int penX = 0, penY = 0;    // screen point of the next character's origin
    double aspectRatio = 1.0;  // the device's y aspect / x aspect, for directions 1 and 3
};
extern TextStateRecord TextState;

// Back to the start values (no font is touched).
void ResetTextState();

// Text zoom factor of zoom level 1..6 (25, 36, 63, 125, 250, 500).
int TextZoomFactor(int zoomLevel);

// Stores the direction (values above 3 draw as 0) and loads the font with
// identifier fontId (the first font when none has it) unless it is loaded.
void SelectFont(uint8_t fontId, uint8_t direction);
// size := pointSize; the scales from the factors (drawing passes
// trunc(TextZoomFactor x aspect) and TextZoomFactor) and the loaded font's
// own factors, turned for directions 1 and 3.
void SetTextScale(uint16_t pointSize, int xFactor, int yFactor);
void SetBold(bool on);
void SetItalic(bool on);

// Draws the glyph of c at the pen (each contour filled when fill is true,
// then outlined); bold switches the line style to solid and 3 pixels thick
// for the rest of the text. Does not move the pen.
void DrawGlyph(uint8_t c, bool fill);
// Draws text with the first character's origin at (x, y), advancing the pen
// in the writing direction after each character.
void DrawText(int x, int y, std::string_view text, bool fill);

// The contours DrawText draws, before they are rounded to pixels, for a
// picture in other units: the text's first character's origin at (x, y),
// the current font, size and direction, slant the italic slant per glyph
// unit above the base line (it is a fixed number of pixels on the screen).
// visit(std::span<const OutlinePoint>) for each contour, glyph by glyph.
struct OutlinePoint {
    double x, y;
};
void ForEachTextContour(double x, double y, std::string_view text, double slant,
                        const std::function<void(std::span<const OutlinePoint>)>& visit);

// The pen's point before each character of text, where ForEachTextContour
// places the character's glyph (its origin on the descender line):
// visit(c, x, y) for each character.
void ForEachTextPen(double x, double y, std::string_view text,
                    const std::function<void(uint8_t c, double x, double y)>& visit);
// Page units per glyph unit along and across the writing direction at the current scale.
double GlyphUnitsAlong();
double GlyphUnitsAcross();

// Page units: the height of a text (the character "{") and the width of s
// at the current size and font.
int TextHeight();
int TextWidth(std::string_view s);

}  // namespace text
