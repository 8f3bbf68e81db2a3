// The drawing as a picture of the whole page in page units: layers, groups and elements as filled and stroked paths.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/element.h"
#include "render/render.h"

// What leaves the program (SVG, PDF, PNG) is drawn from this picture, so
// every picture shows the same shapes: the screen's geometry in page units
// (1/100 mm, x right and y down from the page's top left corner) with area
// filling and bitmaps on, curves drawn "exakt" and the page at its real
// size; line styles and fill patterns at the pitch the screen shows them
// at the zoom it opens with. Nothing here draws: a writer walks the
// picture (render/svg_writer.h; the export's cairo painter).
namespace render {

// ---- the picture's parts -----------------------------------------------------------------

// One device pixel of the screen at the zoom it opens with ("40 %" on
// VGA), in page units: one bit of a fill pattern or a line style.
constexpr double kPatternBitUnits = 40;

struct PathPoint {
    double x = 0, y = 0;
};
enum class PathStep : uint8_t {
    Move,   // one point: a new contour starts
    Line,   // one point
    Curve,  // three points: two controls and the end of a cubic curve
    Arc,    // three "points": the centre, the radii (x, y), the start and end angle in degrees
            // (x, y); an elliptic arc counter-clockwise on the page, from the current point
            // (its start) at most a whole turn
    Close,  // no point: back to the contour's start
};
struct PagePath {
    std::vector<PathStep> steps;
    std::vector<PathPoint> points;  // the steps' points in order
    void MoveTo(double x, double y);
    // A line from the current point; the first step of a path moves there.
    void LineTo(double x, double y);
    void CurveTo(PathPoint c1, PathPoint c2, PathPoint end);
    void ArcTo(PathPoint centre, PathPoint radii, double startDegrees, double endDegrees);
    void Close();
    bool Empty() const { return steps.empty(); }
};

// A fill: solid colour, or an 8x8 pattern whose set bits take the colour
// and whose clear bits the page's white ("Weiss"), laid from the page's
// corner with kPatternBitUnits a bit.
struct PathFill {
    bool on = false;
    uint8_t colour = 0;  // element colour 0..15
    bool patterned = false;
    FillPatternBytes pattern{};  // when patterned
};
struct PathStroke {
    bool on = false;
    uint8_t colour = 0;          // element colour 0..15
    double width = 0;            // page units
    std::vector<double> dashes;  // ink, gap, ink, ... in page units; empty: solid; each contour starts afresh
    bool roundJoins = false;     // bold glyph outlines
};
// One painted path: filled (even-odd), then stroked.
struct PictureShape {
    PagePath path;
    PathFill fill;
    PathStroke stroke;
    // A text's glyph contours: each contour filled on its own (the union of
    // them), as the screen fills them.
    bool contoursOnTheirOwn = false;
};
// A pixel image: columns x rows pixels, row by row, 1 where ink; pixel
// (c, r) covers left + c * pixelWidth .. + pixelWidth, likewise down.
struct PictureBitmap {
    double left = 0, top = 0, pixelWidth = 0, pixelHeight = 0;
    unsigned columns = 0, rows = 0;
    uint8_t colour = 0;
    std::vector<uint8_t> ink;
};

// A text's letters where the screen draws their glyphs, for pictures that
// carry the text itself (a PDF's invisible, searchable text): the font the
// glyphs were made from, the em square's size along and across the writing
// direction (page units) that the glyphs span from the font's ascender to
// its descender line, the writing direction (quarter turns, as the
// element's), and for each letter its pen point on the descender line.
struct PictureLetter {
    char32_t code = 0;
    double x = 0, y = 0;
};
struct PictureTextRun {
    std::string fontName;  // the vector font's name, blanks cut ("DejaVu Sans")
    double spanAlong = 0, spanAcross = 0;
    uint8_t direction = 0;
    std::vector<PictureLetter> letters;
};

// One element: its shapes in painting order (shadow first), or its image,
// or its members (a group).
struct PictureElement {
    std::string id;    // stable across exports of the same file: "e<layer>-<n>[-<member>...]"
    uint8_t kind = 0;  // document::kKind...
    std::string text;  // a text's letters in UTF-8
    std::vector<PictureShape> shapes;
    std::vector<PictureBitmap> bitmaps;    // at most one
    std::vector<PictureTextRun> textRuns;  // a text's letters (at most one run)
    std::vector<PictureElement> members;
};
struct PictureLayer {
    int number = 0;                        // 1..16
    std::vector<PictureElement> elements;  // bottom to top
};
struct PagePicture {
    double width = 0, height = 0;      // page units
    std::vector<PictureLayer> layers;  // in painting order (the current layer last)
};

// ---- building it ---------------------------------------------------------------------------

// The current drawing's page with the layers for which shown[layer] is
// true (index 0 unused, as the drawing file's layer flags), in the screen's order (every other layer upwards, the
// CurrentLayer on top). Texts need the vector fonts loaded; without any,
// a text is its box with both diagonals, as the screen shows it with text
// display off.
using LayerSet = std::array<bool, document::kLayerCount + 1>;
PagePicture PictureOfPage(const LayerSet& shown);

// One element as the picture holds it, under the id given.
PictureElement PictureOfElement(document::ElementRef e, const std::string& id);

// The page's white and the shadows' black, as element colours.
constexpr uint8_t kPictureWhite = 15;
constexpr uint8_t kPictureShadow = 0;

}  // namespace render
