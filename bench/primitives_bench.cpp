// Drawing primitives, our device against cairo: one shape a call, sizes from a few pixels to the whole screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/graph.h"

namespace bench {
namespace {

// Times one drawing call per iteration for nine families of shapes, each on the program's own
// device and on cairo, and sets the large solid bars and image copies against memset and memcpy
// too. A table row of function pointers describes a family, and registration turns the rows into
// benchmarks. Every run builds 64 shapes from a fixed seed, so the sides draw identical geometry,
// and cycles through them in the timed loop. Afterwards the picture is cleared, each shape is
// drawn once and the result is kept. The device, the canvas and the image block are shared between
// runs, so a run must prepare its state first.
constexpr double kPi = 3.14159265358979323846;

// ---- geometry, made once per benchmark outside the timed loop ----------------------------

enum class Geometry { Box, Line, Ellipse, Pie, Polygon };

constexpr int kPolygonVertices = 10;

// Which fields count depends on the geometry; the rest keep their zeros or the values of the
// enclosing box. RunCairo creates the path and the pattern and destroys both at its end; in the
// other runs they stay null.
struct Shape {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box corners (inclusive) or line ends
    int cx = 0, cy = 0, rx = 0, ry = 0;  // ellipse; pie radius rx
    int startAngle = 0, endAngle = 0;    // pie, degrees counter-clockwise
    // x of vertex i at 2 * i and y at 2 * i + 1, the flat layout handed to FillPoly.
    std::array<int, 2 * kPolygonVertices> poly{};
    cairo_path_t* path = nullptr;      // the same geometry as a cairo path
    cairo_pattern_t* image = nullptr;  // PutImage: the block as a source placed at (x1, y1)
};

// A box of height size and width size * 4/3 (size 480: the whole screen) at a random place.
void PlaceBox(Random& random, int size, Shape& s) {
    // The division truncates: size 4 gives a box 5 wide, 16 gives 21 and 480 gives 640. At 480
    // both upper bounds below become 0, which leaves the origin as the only place.
    int w = size * 4 / 3, h = size;
    s.x1 = random.Between(0, kScreenWidth - w);
    s.y1 = random.Between(0, kScreenHeight - h);
    // The corners are inclusive, hence the -1: a width of 5 from x1 = 10 ends at x2 = 14.
    s.x2 = s.x1 + w - 1;
    s.y2 = s.y1 + h - 1;
}

// Every geometry is derived from the box placed first, so it stays on the screen. The shapes
// depend on the number and order of the random draws: one draw more or less here changes all the
// shapes that follow in the same sequence.
void MakeGeometry(Geometry g, Random& random, int size, Shape& s) {
    PlaceBox(random, size, s);
    s.cx = (s.x1 + s.x2) / 2;
    s.cy = (s.y1 + s.y2) / 2;
    // Half the distance between inclusive corners. The smallest box, 5 x 4, still gets rx = 4 / 2
    // = 2 and ry = 3 / 2 = 1; PathEllipse scales by these radii, and cairo rejects a scale of 0.
    s.rx = (s.x2 - s.x1) / 2;
    s.ry = (s.y2 - s.y1) / 2;
    switch (g) {
    case Geometry::Box:
    case Geometry::Ellipse: break;
    case Geometry::Line: {  // across the box, left to right or top to bottom
        const int left = s.x1, top = s.y1, right = s.x2, bottom = s.y2;
        // Only one pair of ends is drawn anew, the other stays on opposite sides of the box, so a
        // line is never shorter than the box in its main direction.
        if (random.Below(2) == 0) {
            s.y1 = random.Between(top, bottom), s.y2 = random.Between(top, bottom);
        } else {
            s.x1 = random.Between(left, right), s.x2 = random.Between(left, right);
        }
        break;
    }
    case Geometry::Pie:
        s.rx = s.ry;  // VGA 640x480 has square pixels: the y radius is the radius
        s.startAngle = random.Below(360);
        // The end is not wrapped at 360, so it is always above the start: 300 with a sweep of 100
        // gives 400, not 40.
        s.endAngle = s.startAngle + random.Between(30, 330);
        break;
    case Geometry::Polygon:
        for (int i = 0; i < kPolygonVertices; ++i) {
            s.poly[static_cast<size_t>(2 * i)] = random.Between(s.x1, s.x2);
            s.poly[static_cast<size_t>(2 * i + 1)] = random.Between(s.y1, s.y2);
        }
        break;
    }
}

// Whole numbers are pixel edges in cairo, and pixel v reaches from v to v + 1. A stroke one unit
// wide along v + 0.5 therefore covers that row or column exactly, instead of half of two
// neighbours.
double Centre(int v) { return v + 0.5; }

// ---- the families -------------------------------------------------------------------------

constexpr uint8_t kHatch[8] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
constexpr int kLineColour = 15, kFillColour = 12;

// The setup functions leave their choice in the device's state, so the timed calls pass
// coordinates alone. RunOurs calls them before the loop and again before the picture it keeps.
void OursSolid() {
    platform::SetColor(kLineColour);
    platform::SetFillStyle(1, kFillColour);
    platform::SetLineStyle(0, 0xFFFF, 1);
}
void OursThick() { platform::SetColor(kLineColour), platform::SetLineStyle(0, 0xFFFF, 3); }
void OursDashed() { platform::SetColor(kLineColour), platform::SetLineStyle(3, 0xFFFF, 1); }
void OursPattern() { platform::SetFillPattern(kHatch, kFillColour); }

// These wrappers give calls with different arguments one signature for the family table. Their
// addresses also serve as identities: comparing oursDraw with OursBar or OursPutImage selects the
// special cases further down.
void OursBar(const Shape& s) { platform::Bar(s.x1, s.y1, s.x2, s.y2); }
void OursLine(const Shape& s) { platform::Line(s.x1, s.y1, s.x2, s.y2); }
void OursPolygon(const Shape& s) { platform::FillPoly(kPolygonVertices, s.poly.data()); }
void OursEllipse(const Shape& s) { platform::FillEllipse(s.cx, s.cy, s.rx, s.ry); }
void OursPie(const Shape& s) { platform::PieSlice(s.cx, s.cy, s.startAngle, s.endAngle, s.rx); }

// The block PutImage places: one GetImage of a patterned area, the same for every shape.
std::vector<uint8_t> imageBlock;
// Needs imageBlock filled by PrepareImageBlock for the size being run; a block left from another
// size would have other dimensions.
void OursPutImage(const Shape& s) { platform::PutImage(s.x1, s.y1, imageBlock.data(), 0); }

// Sets width, cap, dash and colour together because the context is shared: whatever the family
// before left in force would otherwise carry over. The thick and dashed setups start from here and
// change what differs.
void CairoSolid(cairo_t* cr) {
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);  // both end pixels, as our lines
    cairo_set_dash(cr, nullptr, 0, 0);
    SetCairoColour(cr, kLineColour);
}
void CairoThick(cairo_t* cr) {
    CairoSolid(cr);
    cairo_set_line_width(cr, 3);
    // A square cap reaches half the line width past each end, which at width 3 would be 1.5
    // pixels; a butt cap stops at the end point.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}
void CairoDashed(cairo_t* cr) {
    CairoSolid(cr);
    const double dashes[2] = {5, 3};  // our dashed style 0xF8F8
    cairo_set_dash(cr, dashes, 2, 0);
    // Caps apply to each dash as well. Square ones would add half a pixel at both ends of a dash
    // and turn 5 on, 3 off into 6 on, 2 off.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}
// Made at the first use and kept for the rest of the program, so later runs and the second setup
// of a run reuse it.
cairo_pattern_t* hatchSource = nullptr;
void CairoPattern(cairo_t* cr) {
    if (hatchSource == nullptr) hatchSource = CairoFillPattern(kHatch, kFillColour);
    cairo_set_source(cr, hatchSource);
}

// The +1 turns inclusive corners into a width and height. The rectangle lies on pixel edges, not
// centres, so a fill covers whole pixels and has no blended border.
void PathBox(cairo_t* cr, const Shape& s) { cairo_rectangle(cr, s.x1, s.y1, s.x2 - s.x1 + 1, s.y2 - s.y1 + 1); }
void PathLine(cairo_t* cr, const Shape& s) {
    cairo_move_to(cr, Centre(s.x1), Centre(s.y1));
    cairo_line_to(cr, Centre(s.x2), Centre(s.y2));
}
// Vertex 0 starts the path, the loop adds 1 to 9, and closing draws the edge from the last back to
// the first.
void PathPolygon(cairo_t* cr, const Shape& s) {
    cairo_move_to(cr, Centre(s.poly[0]), Centre(s.poly[1]));
    for (size_t i = 1; i < kPolygonVertices; ++i) cairo_line_to(cr, Centre(s.poly[2 * i]), Centre(s.poly[2 * i + 1]));
    cairo_close_path(cr);
}
// A unit circle under a scaled matrix becomes the ellipse. cairo transforms points as they are
// added, so restoring the matrix keeps the path; it must be restored before the stroke, or the pen
// would be stretched with the radii.
void PathEllipse(cairo_t* cr, const Shape& s) {
    cairo_save(cr);
    cairo_translate(cr, Centre(s.cx), Centre(s.cy));
    cairo_scale(cr, s.rx, s.ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}
void PathPie(cairo_t* cr, const Shape& s) {
    // ours runs counter-clockwise with y up; cairo's angles run clockwise with y down
    cairo_move_to(cr, Centre(s.cx), Centre(s.cy));
    // Negating the angles turns y around: 90 degrees, up on our side, becomes -90, which is up in
    // cairo. The arc then runs towards smaller angles, from -30 to -100 for a pie of 30 to 100.
    // Since the centre is the current point, cairo joins it to the arc's start, and closing adds
    // the other radius.
    cairo_arc_negative(cr, Centre(s.cx), Centre(s.cy), s.rx, -s.startAngle * kPi / 180, -s.endAngle * kPi / 180);
    cairo_close_path(cr);
}

// Stroke and fill both use up the current path, so RunCairo appends the recorded path again before
// each paint.
void PaintStroke(cairo_t* cr, const Shape&) { cairo_stroke(cr); }
void PaintFill(cairo_t* cr, const Shape&) { cairo_fill(cr); }
void PaintSolidFill(cairo_t* cr, const Shape&) {
    SetCairoColour(cr, kFillColour);
    cairo_fill(cr);
}
// Fill, then the outline in the line colour, as FillPoly, FillEllipse and PieSlice do.
void PaintFillAndOutline(cairo_t* cr, const Shape&) {
    SetCairoColour(cr, kFillColour);
    // The preserving form keeps the path for the outline; after a plain fill the stroke would find
    // nothing to draw.
    cairo_fill_preserve(cr);
    SetCairoColour(cr, kLineColour);
    cairo_stroke(cr);
}
// The source is set per shape because each shape's pattern carries its own placement; the box path
// limits what is painted.
void PaintImage(cairo_t* cr, const Shape& s) {
    cairo_set_source(cr, s.image);
    cairo_fill(cr);
}

// One row couples both sides of a comparison: the same geometry, a setup that runs outside the
// timing, and the calls that are timed. cairoPath is not timed either, as RunCairo records the
// paths beforehand.
struct Family {
    const char* name;
    Geometry geometry;
    void (*oursSetup)();
    void (*oursDraw)(const Shape&);
    void (*cairoSetup)(cairo_t*);
    void (*cairoPath)(cairo_t*, const Shape&);
    void (*cairoPaint)(cairo_t*, const Shape&);
};

// Order: as the results are listed.
constexpr auto kFamilies = std::to_array<Family>({
    {"Bar", Geometry::Box, OursSolid, OursBar, CairoSolid, PathBox, PaintSolidFill},
    {"Polygon", Geometry::Polygon, OursSolid, OursPolygon, CairoSolid, PathPolygon, PaintFillAndOutline},
    {"Ellipse", Geometry::Ellipse, OursSolid, OursEllipse, CairoSolid, PathEllipse, PaintFillAndOutline},
    {"Pie", Geometry::Pie, OursSolid, OursPie, CairoSolid, PathPie, PaintFillAndOutline},
    {"Line", Geometry::Line, OursSolid, OursLine, CairoSolid, PathLine, PaintStroke},
    {"ThickLine", Geometry::Line, OursThick, OursLine, CairoThick, PathLine, PaintStroke},
    {"DashedLine", Geometry::Line, OursDashed, OursLine, CairoDashed, PathLine, PaintStroke},
    {"PatternFill", Geometry::Box, OursPattern, OursBar, CairoPattern, PathBox, PaintFill},
    {"PutImage", Geometry::Box, OursSolid, OursPutImage, CairoSolid, PathBox, PaintImage},
});
static_assert(kFamilies.size() == 9);

// Sizes (the box height; width 4/3 of it): a few pixels to the whole screen.
constexpr auto kSizes = std::to_array<int>({4, 16, 64, 256, 480});
static_assert(kSizes.size() == 5);
// PutImage stops at the largest block a GetImage buffer holds (64 KB): 266 x 200.
constexpr auto kImageSizes = std::to_array<int>({4, 16, 64, 200});
static_assert(kImageSizes.size() == 4);

constexpr int kShapesPerSize = 64;
constexpr uint64_t kSeed = 0x4D45524F4441ull;

// The seed depends on the size and not on the family, so repeated runs and both sides get the same
// shapes. Families with the same geometry share them too: Line, ThickLine and DashedLine draw the
// same 64 lines.
std::vector<Shape> MakeShapes(const Family& f, int size) {
    Random random{kSeed + static_cast<uint64_t>(size)};
    std::vector<Shape> shapes(kShapesPerSize);
    for (Shape& s : shapes) MakeGeometry(f.geometry, random, size, s);
    return shapes;
}

// The block for PutImage: a patterned area of the size read back with GetImage.
void PrepareImageBlock(int size) {
    // Draws on the device, so the device must be started. It also changes the fill style, which is
    // why callers run it before the family's setup, and clears the screen so that the pattern does
    // not show up in the kept picture.
    int w = size * 4 / 3, h = size;
    platform::SetFillStyle(9, 10);
    platform::Bar(0, 0, w - 1, h - 1);
    imageBlock.assign(platform::ImageSize(0, 0, w - 1, h - 1), 0);
    platform::GetImage(0, 0, w - 1, h - 1, imageBlock.data());
    platform::ClearDevice();
}

// Holds the same pixels as imageBlock, which must have been prepared with the same size. Both
// formats use one byte a pixel, so the rows copy unchanged; only the row distance differs, since
// cairo may pad its rows.
cairo_surface_t* CairoImageBlock(int size) {
    int w = size * 4 / 3, h = size;
    cairo_surface_t* block = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    uint8_t* data = cairo_image_surface_get_data(block);
    int stride = cairo_image_surface_get_stride(block);
    // The pixels start after the block's first 4 bytes and rows follow without gaps: at size 4, w
    // is 5 and row 2 starts at 4 + 2 * 5 = 14.
    for (int y = 0; y < h; ++y) std::memcpy(data + y * stride, imageBlock.data() + 4 + y * w, static_cast<size_t>(w));
    // The bytes were written behind cairo's back, so it has to be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(block);
    return block;
}

// ---- the benchmarks --------------------------------------------------------------------------

std::string RunName(const Family& f, const char* side, int size) {
    // Follows the library's own naming of a run with one argument, for example
    // BM_Prim_Bar_Ours/16.
    return std::string("BM_Prim_") + f.name + side + "/" + std::to_string(size);
}

void RunOurs(benchmark::State& state, const Family& f) {
    StartOurDevice();
    int size = static_cast<int>(state.range(0));
    std::vector<Shape> shapes = MakeShapes(f, size);
    if (f.oursDraw == OursPutImage) PrepareImageBlock(size);
    f.oursSetup();
    size_t next = 0;
    for (auto _ : state) {
        f.oursDraw(shapes[next]);
        next = (next + 1) % shapes.size();
    }
    benchmark::DoNotOptimize(OurChecksum());
    state.SetItemsProcessed(state.iterations());
    // the picture checked against the reference's: every shape drawn once
    platform::ClearDevice();
    // Set again so that the kept picture rests on the family's attributes and not on what the
    // clear leaves in force.
    f.oursSetup();
    for (const Shape& s : shapes) f.oursDraw(s);
    KeepResult(RunName(f, "_Ours", size), OurPicture());
}

// The paths are built once and copied before timing, so the loop measures appending a finished
// path and painting it, not constructing the geometry.
void RunCairo(benchmark::State& state, const Family& f) {
    CairoCanvas& canvas = Canvas();
    cairo_t* cr = canvas.cr;
    ClearCanvas();
    int size = static_cast<int>(state.range(0));
    std::vector<Shape> shapes = MakeShapes(f, size);
    cairo_surface_t* block = nullptr;
    // cairo's block is read back from our device, so both sides place the same pixels. The device
    // is started here because this run may be the first to need it.
    if (f.cairoPaint == PaintImage) {
        StartOurDevice();
        PrepareImageBlock(size);
        block = CairoImageBlock(size);
    }
    for (Shape& s : shapes) {
        cairo_new_path(cr);
        f.cairoPath(cr, s);
        s.path = cairo_copy_path(cr);
        if (block != nullptr) {
            s.image = cairo_pattern_create_for_surface(block);
            cairo_matrix_t m;
            // A pattern's matrix maps canvas to pattern coordinates, hence the minus signs: with
            // x1 = 100, canvas column 100 reads the block's column 0.
            cairo_matrix_init_translate(&m, -s.x1, -s.y1);
            cairo_pattern_set_matrix(s.image, &m);
        }
    }
    cairo_new_path(cr);
    f.cairoSetup(cr);
    size_t next = 0;
    for (auto _ : state) {
        const Shape& s = shapes[next];
        cairo_new_path(cr);
        cairo_append_path(cr, s.path);
        f.cairoPaint(cr, s);
        next = (next + 1) % shapes.size();
    }
    benchmark::DoNotOptimize(CairoChecksum());
    state.SetItemsProcessed(state.iterations());
    ClearCanvas();
    f.cairoSetup(cr);
    for (const Shape& s : shapes) {
        cairo_new_path(cr);
        cairo_append_path(cr, s.path);
        f.cairoPaint(cr, s);
    }
    KeepResult(RunName(f, "_Cairo", size), CairoPicture());
    // The context may still hold the last pattern as its source. cairo counts references, so that
    // pattern and the block's surface last until another source replaces them.
    for (Shape& s : shapes) {
        cairo_path_destroy(s.path);
        if (s.image != nullptr) cairo_pattern_destroy(s.image);
    }
    if (block != nullptr) cairo_surface_destroy(block);
}

// ---- plain memory: what the large bars and image copies are judged against ----------------

// A 640 x 480 byte frame like ours, outside the device.
struct PlainFrame {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    uint8_t* Row(int y) { return bytes.data() + static_cast<size_t>(y) * kScreenWidth; }
};

// The bar's box filled row by row with memset: the same bytes Bar writes.
void MemsetBox(PlainFrame& frame, const Shape& s) {
    for (int y = s.y1; y <= s.y2; ++y)
        std::memset(frame.Row(y) + s.x1, kFillColour, static_cast<size_t>(s.x2 - s.x1 + 1));
}

// The image block's rows copied with memcpy: the same bytes PutImage writes.
void MemcpyBlock(PlainFrame& frame, const Shape& s, int size) {
    const int w = size * 4 / 3;
    for (int y = 0; y < size; ++y)
        std::memcpy(frame.Row(s.y1 + y) + s.x1, imageBlock.data() + 4 + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<size_t>(w));
}

void RunPlainMemory(benchmark::State& state, const Family& f) {
    int size = static_cast<int>(state.range(0));
    std::vector<Shape> shapes = MakeShapes(f, size);
    const bool image = f.oursDraw == OursPutImage;
    if (image) {
        StartOurDevice();
        PrepareImageBlock(size);
    }
    PlainFrame frame;
    // Captures size by reference along with the frame: MemcpyBlock needs the size to find the row
    // width of the prepared block.
    auto draw = [&](const Shape& s) { image ? MemcpyBlock(frame, s, size) : MemsetBox(frame, s); };
    size_t next = 0;
    for (auto _ : state) {
        draw(shapes[next]);
        // Together with the clobber this makes the frame's bytes count as read, so the compiler
        // cannot drop stores that a later iteration overwrites.
        benchmark::DoNotOptimize(frame.bytes.data());
        benchmark::ClobberMemory();
        next = (next + 1) % shapes.size();
    }
    state.SetItemsProcessed(state.iterations());
    std::fill(frame.bytes.begin(), frame.bytes.end(), uint8_t{0});
    for (const Shape& s : shapes) draw(s);
    KeepResult(RunName(f, image ? "_Memcpy" : "_Memset", size), frame.bytes);
}

// The sizes whose cost is the bytes written: judged against plain memory, not cairo.
constexpr auto kMemoryBoundBars = std::to_array<int>({256, 480});
static_assert(kMemoryBoundBars.size() == 2);
constexpr int kMemoryBoundImage = 200;

void FullScreenBar(benchmark::State& state) {
    StartOurDevice();
    int colour = 1;
    for (auto _ : state) {
        platform::SetFillStyle(1, colour);
        platform::Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        // Cycles through 1 to 15 and never reaches 0: 14 gives 15, and 15 gives 15 % 15 + 1 = 1.
        colour = colour % 15 + 1;
    }
    benchmark::DoNotOptimize(OurChecksum());
    // The last colour of the loop depends on the number of iterations, so the kept picture is
    // filled with a fixed 7, the value Memset below ends with as well.
    platform::SetFillStyle(1, 7);
    platform::Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    KeepResult("BM_FullScreenBar", OurPicture());
}

void Memset(benchmark::State& state) {
    std::vector<uint8_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    int colour = 1;
    for (auto _ : state) {
        std::memset(frame.data(), colour, frame.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        colour = colour % 15 + 1;
    }
    std::memset(frame.data(), 7, frame.size());
    KeepResult("BM_Memset", frame);
}

bool RegisterPrimitives() {
    for (const Family& f : kFamilies) {
        // Points into kFamilies, which lives as long as the program, so the lambdas can use it
        // when the benchmarks run, long after this loop.
        const Family* family = &f;
        auto* ours = benchmark::RegisterBenchmark((std::string("BM_Prim_") + f.name + "_Ours").c_str(),
                                                  [family](benchmark::State& s) { RunOurs(s, *family); });
        auto* cairo = benchmark::RegisterBenchmark((std::string("BM_Prim_") + f.name + "_Cairo").c_str(),
                                                   [family](benchmark::State& s) { RunCairo(s, *family); });
        bool image = f.oursDraw == OursPutImage;
        // The two size arrays have different types, so both are copied into vectors to give the
        // conditional one type.
        for (int size : image ? std::vector<int>(kImageSizes.begin(), kImageSizes.end())
                              : std::vector<int>(kSizes.begin(), kSizes.end())) {
            ours->Arg(size);
            cairo->Arg(size);
        }
    }
    for (const Family& f : kFamilies) {
        const Family* family = &f;
        // PatternFill draws with OursBar too, so the setup is tested as well: only a solid bar
        // writes the one repeated byte that memset can match.
        if (f.oursDraw == OursBar && f.oursSetup == OursSolid) {
            auto* memset = benchmark::RegisterBenchmark((std::string("BM_Prim_") + f.name + "_Memset").c_str(),
                                                        [family](benchmark::State& s) { RunPlainMemory(s, *family); });
            for (int size : kMemoryBoundBars) memset->Arg(size);
        }
        if (f.oursDraw == OursPutImage)
            benchmark::RegisterBenchmark((std::string("BM_Prim_") + f.name + "_Memcpy").c_str(),
                                         [family](benchmark::State& s) { RunPlainMemory(s, *family); })
                ->Arg(kMemoryBoundImage);
    }
    benchmark::RegisterBenchmark("BM_FullScreenBar", FullScreenBar);
    benchmark::RegisterBenchmark("BM_Memset", Memset);
    return true;
}

// Initialising this constant is what runs the registration, before main starts the benchmarks.
[[maybe_unused]] const bool registered = RegisterPrimitives();

}  // namespace
}  // namespace bench
