// The view: page size and formats, unit systems, grid steps, zoom levels, and the page-to-screen mapping.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/real6.h"

// Page units are 1/100 mm, x to the right and y downwards from the page's
// top left corner; for grid, rulers and read-outs a centimetre counts 1000
// units and an inch 2500. The mapping keeps the original's word widths:
//
//   page -> screen   d = p - org + 2 (16 bits, signed), then d div qx or trunc(d / z)
//   screen -> page   (s - edge) * factor + org (32 bits), below 0 -> 0, low 16 bits
//
// z is the zoom factor (page units per pixel, vertical), qx = trunc(z / AspectRatio).
// All of it is session state: NewDrawing does not touch it.
namespace document {

constexpr uint8_t kUnitCentimetres = 1;
constexpr uint8_t kUnitInches = 2;
constexpr uint8_t kZoomLevels = 6;

struct ScrollOriginRecord {
    int16_t x = 0;  // orgX: page x shown at the window's left edge
    int16_t y = 0;  // orgY
};
struct WindowRect {
    int16_t left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
};

// Page units per pixel of zoom levels 1..6 at index level - 1, as every start has them.
constexpr auto kDefaultZoomFactors = std::to_array<uint8_t>({100, 70, 40, 20, 10, 5});
static_assert(kDefaultZoomFactors.size() == kZoomLevels);

// The view of the page: its size, units, grid, zoom and scroll position,
// and where the drawing window sits on the screen. Every start has the
// defaults below; ResetView puts them back (tools and tests between runs).
struct ViewRecord {
    uint16_t PageWidth = 21000;             // page width in page units: A4 upright at every start
    uint16_t PageHeight = 29700;            // page height in page units
    bool PageUpright = true;                // "Hochformat" (true) or "Querformat"
    uint8_t UnitSystem = kUnitCentimetres;  // kUnitCentimetres ("cm") or kUnitInches ("Zoll")
    uint16_t GridStep = 500;                // snapping step in page units; 1 (kNoGrid) = no snapping
    uint8_t ZoomLevel = 3;                  // 1..6
    // z of levels 1..6 at index level - 1 (CGA's level 1 is coarser, SetZoomForDriver)
    std::array<uint8_t, kZoomLevels> ZoomFactors = kDefaultZoomFactors;
    ScrollOriginRecord ScrollOrigin;  // page point shown at the drawing window's top left corner
    WindowRect DrawingWindow;         // edges of the drawing area (laid out by the drawing window)
    // device y aspect / x aspect: 1.0 until the shell copies the device's after the graphics start
    platform::Real6 AspectRatio{129, 0, 0, 0, 0, 0};
    bool WindowRelative = false;  // window-relative mode: left and top are not added
};
extern ViewRecord View;
// Every field of View back to its default.
void ResetView();

// At start-up, after the graphics start: on the CGA driver (1) level 1 shows 200 units per pixel.
void SetZoomForDriver(int graphicsDriver);

// Names of the zoom levels in the "Abbildung..." dialog and in the tool box.
struct ZoomName {
    std::string_view dialog;
    std::string_view toolBox;
};
constexpr auto kZoomNames = std::to_array<ZoomName>({
    {"Vollbild", " Voll"},
    {"70 %", " 70% "},
    {"40 %", " 40% "},
    {"20 %", " 20% "},
    {"10 %", " 10% "},
    {"5 %", "  5% "},
});
static_assert(kZoomNames.size() == kZoomLevels);

// ---- units and grid -------------------------------------------------------------------

// Page units of one centimetre (1000) or one inch (2500) in the current unit system.
unsigned UnitLength();

struct GridChoice {
    std::string_view name;
    uint16_t step;  // page units
};
// The five grid steps of the grid dialog, per unit system (index UnitSystem - 1).
constexpr auto kGridChoices = std::to_array<std::array<GridChoice, 5>>({
    {{{"2 cm", 2000}, {"1 cm", 1000}, {"1/2 cm", 500}, {"1/5 cm", 200}, {"1/10 cm", 100}}},
    {{{"1 inch", 2500}, {"1/2 inch", 1250}, {"1/5 inch", 500}, {"1/10 inch", 250}, {"1/25 inch", 100}}},
});
// The inner rows are fixed-size arrays: a missing choice would be an empty name.
constexpr bool GridChoicesComplete() {
    for (const auto& unit : kGridChoices)
        for (const GridChoice& choice : unit)
            if (choice.name.empty() || choice.step == 0) return false;
    return true;
}
static_assert(kGridChoices.size() == 2 && GridChoicesComplete());
// The grid step of "aus".
constexpr uint16_t kNoGrid = 1;

// ---- paper formats ----------------------------------------------------------------------

struct PaperFormat {
    std::string_view name;
    // kept: the first side is the width of an upright page even where it is
    // the longer one ("Half") or not the named size ("Wide": 32000, not 31750)
    uint16_t shortSide;
    uint16_t longSide;  // height of an upright page
};
// Choices 1..8 at index choice - 1.
constexpr auto kPaperFormats = std::to_array<PaperFormat>({
    {"Letter (8,5 x 11)", 21590, 27940},
    {"Statement (5,5 x 8,5)", 13970, 21590},
    {"Half (8,5 x 5,5)", 21590, 13970},
    {"Executive (7,5 x 10)", 19050, 25400},
    {"Wide (12,5 x 11)", 32000, 27940},
    {"A4 (29,7 x 21)", 21000, 29700},
    {"A5 (21 x 14,9)", 14900, 21000},
    {"A6 (14,9 x 10,5)", 10500, 14900},
});
static_assert(kPaperFormats.size() == 8);
// A page format change: PageUpright, the size of format 1..8 for that
// orientation, ScrollOrigin (0, 0), UnitSystem. Elements stay where they are.
void SetPageFormat(int format, bool upright, uint8_t unitSystem);
// The last format whose size equals the page for its orientation, 0 for none.
int MatchingPageFormat();

// ---- the mapping ----------------------------------------------------------------------

// z of a level (1..6) and of the current ZoomLevel.
uint8_t ZoomFactor(int level);
uint8_t VerticalFactor();
// qx of the current ZoomLevel: trunc(z / AspectRatio), at least 1.
int32_t HorizontalFactor();

// Page coordinate (its low 16 bits) to screen pixel: relative to the
// window's corner in window-relative mode, else with left/top added.
int16_t PageToScreenX(int32_t x);
int16_t PageToScreenY(int32_t y);
// Screen pixel to page coordinate, never below 0.
uint16_t ScreenToPageX(int32_t sx);
uint16_t ScreenToPageY(int32_t sy);
// Lengths in page units (radii, offsets) to pixels.
uint16_t HorizontalPixels(uint16_t length);
uint16_t VerticalPixels(uint16_t length);

enum class Axis { X, Y };
// Page coordinate of screen position s on the axis, in cm or inches.
platform::Real6 ReadoutValue(int32_t s, Axis axis);

// The grid applied to an entered page coordinate: rounded up with the
// cross-hair on ("Fadenkreuz"), down otherwise; never below 0.
int32_t SnapToGrid(int32_t v);

// ---- the window -----------------------------------------------------------------------

// Window-relative mode on: mouse confined to DrawingWindow, graphics
// viewport = DrawingWindow with clipping. LeaveWindow: both back to the
// whole screen. (view_window.cpp: these reach the graphics device and mouse.)
void EnterWindow();
void LeaveWindow();

}  // namespace document
