// The render pass over the layers, the dispatch by element kind, the drawing attributes and the damage redraw.
#include "render/render.h"

#include <algorithm>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/patterns.h"
#include "document/view.h"
#include "platform/graph.h"
#include "render/shapes.h"
#include "text/text_render.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace render {

DamageRectRecord DamageRect;

namespace {

constexpr uint8_t kBlack = 16;  // colour numbers
constexpr uint8_t kWhite = 31;
constexpr uint8_t kWhiteFill = 15;  // element colour "Weiss"
constexpr int kDamageMargin = 10;   // pixels around a damaged area
constexpr int kSolidStyle = 1;

// The five dither patterns of two-colour screens.
constexpr FillPatternBytes kDitherA{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr FillPatternBytes kDitherB{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr FillPatternBytes kDitherC{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
constexpr FillPatternBytes kDitherD{0x88, 0x00, 0x11, 0x00, 0x88, 0x00, 0x11, 0x00};
constexpr FillPatternBytes kDitherE{0x88, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00};
// By fill colour "Schwarz" .. "Weiss".
constexpr auto kDitherByColour = std::to_array<const FillPatternBytes*>({
    &kDitherA,                                                         // 0 black
    &kDitherC, &kDitherC, &kDitherC, &kDitherC, &kDitherC, &kDitherC,  // 1..6 the dark colours
    &kDitherD,                                                         // 7 light grey
    &kDitherC, &kDitherC,                                              // 8 dark grey, 9 light blue
    &kDitherD, &kDitherD, &kDitherD, &kDitherD,                        // 10..13 the light colours
    &kDitherE,                                                         // 14 yellow
    &kDitherB,                                                         // 15 white
});
static_assert(kDitherByColour.size() == 16);

// The page rectangle of the pass under way; a group drawn on its own
// (outside a pass) shows all its members.
struct PageRect {
    uint16_t x1 = 0, y1 = 0, x2 = 0xFFFF, y2 = 0xFFFF;
};
PageRect passRect;

uint8_t ElementColour(uint8_t colour) { return static_cast<uint8_t>((colour & 0x0F) + 16); }

void DrawGroup(document::ElementRef group) {
    const PageRect r = passRect;
    document::ForEachMember(group, [&r](document::ElementRef member) {
        if (Intersects(member, r.x1, r.y1, r.x2, r.y2) && document::Kind(member) != document::kKindGroup)
            DrawElement(member);
    });
    if (document::IsSelected(group)) MarkSelected(group);
}

void RenderLayer(int layer) {
    const PageRect r = passRect;
    document::EnterWindow();
    document::ForEachElement(layer, [&r](document::ElementRef e) {
        if (Intersects(e, r.x1, r.y1, r.x2, r.y2)) DrawElement(e);
    });
    document::ForEachElement(layer, [&r](document::ElementRef e) {
        if (Intersects(e, r.x1, r.y1, r.x2, r.y2) && document::IsSelected(e)) DrawSelectionMarks(e);
    });
    document::LeaveWindow();
}

// The page rectangle that DamageRect covers.
PageRect DamagePageRect() {
    return {document::ScreenToPageX(DamageRect.left), document::ScreenToPageY(DamageRect.top),
            document::ScreenToPageX(DamageRect.right), document::ScreenToPageY(DamageRect.bottom)};
}

void GrowAndClipDamage() {
    const document::WindowRect& w = document::View.DrawingWindow;
    DamageRect.left = static_cast<int16_t>(std::max(DamageRect.left - kDamageMargin, int{w.left}));
    DamageRect.top = static_cast<int16_t>(std::max(DamageRect.top - kDamageMargin, int{w.top}));
    DamageRect.right = static_cast<int16_t>(std::min(DamageRect.right + kDamageMargin, int{w.right}));
    DamageRect.bottom = static_cast<int16_t>(std::min(DamageRect.bottom + kDamageMargin, int{w.bottom}));
}

void ClearDamageArea() {
    const DamageRectRecord& d = DamageRect;
    const int corners[8] = {d.left, d.top, d.right, d.top, d.right, d.bottom, d.left, d.bottom};
    ui::HidePointer();
    document::RemoveCrossHair();
    // FillPoly outlines too: a thin solid outline in the fill's white keeps
    // the paint inside the rectangle whatever style the last element left.
    platform::SetLineStyle(0, 0, 1);
    ui::UseColours(kWhite, kSolidStyle);
    platform::FillPoly(4, corners);
    document::RestoreCrossHair();
    ui::ShowPointer();
}

}  // namespace

unsigned CurveStepsPerPoint() {
    switch (document::Display.curveMode) {
    case kCurveExact: return document::Display.interpolationSteps;
    case kCurveAuto: return document::View.ZoomLevel;
    default: return 1;
    }
}

// ---- the render pass ------------------------------------------------------------------------

bool Intersects(document::ElementRef e, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    return document::Word(e, document::kBoxBottom) >= y1 && document::Word(e, document::kBoxRight) >= x1 &&
           document::Word(e, document::kBoxLeft) <= x2 && document::Word(e, document::kBoxTop) <= y2;
}

void RenderLayers(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    const PageRect before = passRect;
    passRect = {x1, y1, x2, y2};
    ui::HidePointer();
    document::RemoveCrossHair();
    for (int layer = 1; layer <= document::kLayerCount; ++layer)
        if (layer != document::Drawing.CurrentLayer && document::LayerRecord(layer).visible) RenderLayer(layer);
    if (document::Drawing.CurrentLayer >= 1 && document::Drawing.CurrentLayer <= document::kLayerCount &&
        document::CurrentLayerRecord().visible)
        RenderLayer(document::Drawing.CurrentLayer);
    ui::ShowPointer();
    document::RestoreCrossHair();
    document::LeaveWindow();
    passRect = before;
}

void DrawElement(document::ElementRef e) {
    const bool inside = document::View.WindowRelative;
    if (!inside) document::EnterWindow();
    switch (document::Kind(e)) {
    case document::kKindArc:
    case document::kKindPie: DrawArcElement(e); break;
    case document::kKindBezier: DrawBezierElement(e); break;
    case document::kKindLine: DrawLineElement(e); break;
    case document::kKindText: DrawTextElement(e); break;
    case document::kKindEllipse:
    case document::kKindCircle: DrawEllipseElement(e); break;
    case document::kKindRectangle: DrawRectangleElement(e); break;
    case document::kKindRoundedRectangle: DrawRoundedRectangleElement(e); break;
    case document::kKindPolygon: DrawPolygonElement(e); break;
    case document::kKindGroup: DrawGroup(e); break;
    case document::kKindImage: DrawImageElement(e); break;
    default: break;  // no such kind: nothing to draw
    }
    if (!inside) document::LeaveWindow();
}

// ---- attributes -------------------------------------------------------------------------------

const FillPatternBytes& DitherPattern(uint8_t fillColour) { return *kDitherByColour[fillColour & 0x0F]; }

void RewriteSolidPatterns(uint8_t fillColour) {
    document::Pattern& solid = document::PatternTable[1];
    if (ui::TwoColourDevice()) {
        solid.fill(0xFF);
        document::PatternTable[2].fill(0x00);
    } else {
        solid.fill(fillColour == kWhiteFill ? 0x00 : 0xFF);
    }
}

FillChoice ChooseFill(uint8_t fillColour, uint8_t fillPattern) {
    const bool twoColour = ui::TwoColourDevice();
    FillChoice choice;
    if (twoColour) {
        // mended: the fill colour (black) and the clear bits (device colour 0)
        // are the same black on a two-colour screen, which made every fill
        // and dither solid black. There the pattern's set bits show black and
        // its clear bits white, as on a colour screen: the pattern is put
        // inverted in the lit colour.
        const std::size_t entry = fillPattern < document::kPatternCount ? fillPattern : 0;
        if (fillPattern == 1)
            choice.pattern = DitherPattern(fillColour);
        else
            std::copy(document::PatternTable[entry].begin(), document::PatternTable[entry].end(),
                      choice.pattern.begin());
        for (auto& row : choice.pattern) row = static_cast<uint8_t>(~row);
        choice.deviceColour = 15;
        return choice;
    }
    const ColourFill fill = ColourScreenFill(fillColour, fillPattern);
    choice.pattern = fill.pattern;
    choice.deviceColour = ui::ResolveColour(fill.colourNumber).fill;
    return choice;
}

ColourFill ColourScreenFill(uint8_t fillColour, uint8_t fillPattern) {
    ColourFill fill;
    fill.colourNumber = fillColour == kWhiteFill ? kBlack : ElementColour(fillColour);
    // a pattern number beyond the table (a damaged file) fills with the empty pattern
    std::size_t entry = fillPattern < document::kPatternCount ? fillPattern : 0;
    if (entry == 1) {
        // the solid entry as RewriteSolidPatterns leaves it on a colour screen
        fill.pattern.fill(fillColour == kWhiteFill ? 0x00 : 0xFF);
        return fill;
    }
    const document::Pattern& p = document::PatternTable[entry];
    std::copy(p.begin(), p.end(), fill.pattern.begin());
    return fill;
}

void SetDrawingAttributes(document::ElementRef e) {
    // bytes 24 and 25 are read for every kind; kinds without fill bytes
    // get a fill setting their renderers do not use
    const uint8_t fillColour = document::Byte(e, document::kFillColour);
    const uint8_t fillPattern = document::Byte(e, document::kFillPattern);
    RewriteSolidPatterns(fillColour);
    ui::UseLineColour(ElementColour(document::Byte(e, document::kLineColour)));
    uint8_t style = document::Byte(e, document::kLineStyle);
    platform::SetLineStyle(style <= 3 ? style : 0, 0, document::Byte(e, document::kLineWidth) > 0 ? 3 : 1);
    FillChoice fill = ChooseFill(fillColour, fillPattern);
    platform::SetFillPattern(fill.pattern.data(), fill.deviceColour);
}

// ---- damage ------------------------------------------------------------------------------------

void ResetDamage() {
    const document::WindowRect& w = document::View.DrawingWindow;
    DamageRect = {w.right, w.bottom, w.left, w.top};
}

ScreenExtent ShownExtent(document::ElementRef e) {
    // screen pixels with the window's corner added, whatever mode the caller is in
    const bool inside = document::View.WindowRelative;
    document::View.WindowRelative = false;
    // kept: byte 26 is tested in every kind, where it may belong to another field
    const bool shadow = document::Byte(e, document::kShadow) != 0;
    ScreenExtent x;
    x.left = document::PageToScreenX(document::Word(e, document::kBoxLeft));
    x.top = document::PageToScreenY(document::Word(e, document::kBoxTop));
    x.right = document::PageToScreenX(document::Word(e, document::kBoxRight)) + (shadow ? ShadowDx() : 0);
    x.bottom = document::PageToScreenY(document::Word(e, document::kBoxBottom)) + (shadow ? ShadowDy() : 0);
    document::View.WindowRelative = inside;
    return x;
}

void AddDamage(document::ElementRef e) {
    // mended: an italic text leans out of its box by a slant that does not
    // shrink with its size, so its damage takes that lean in; otherwise
    // removing or moving a small italic text leaves its tops on the screen.
    const bool italic = document::Kind(e) == document::kKindText &&
                        (document::Byte(e, document::kTextStyle) & text::kItalicBit) != 0;
    const int lean = italic ? text::kItalicLean : 0;
    const ScreenExtent x = ShownExtent(e);
    DamageRect.left = static_cast<int16_t>(std::min(int{DamageRect.left}, x.left - lean));
    DamageRect.top = static_cast<int16_t>(std::min(int{DamageRect.top}, x.top - lean));
    DamageRect.right = static_cast<int16_t>(std::max(int{DamageRect.right}, x.right + lean));
    DamageRect.bottom = static_cast<int16_t>(std::max(int{DamageRect.bottom}, x.bottom + lean));
}

void RedrawDamage() {
    if (document::Display.areaFilling) {
        document::ForEachElement(document::Drawing.CurrentLayer, [](document::ElementRef e) {
            // kept: byte 25 is looked at whatever the kind
            if (document::Byte(e, document::kFillPattern) == 0) return;
            PageRect r = DamagePageRect();
            if (Intersects(e, r.x1, r.y1, r.x2, r.y2)) AddDamage(e);
        });
    }
    GrowAndClipDamage();
    ClearDamageArea();
    if (document::Display.grid) document::DrawGrid();
    PageRect r = DamagePageRect();
    RenderLayers(r.x1, r.y1, r.x2, r.y2);
    document::RepairScrollBars(DamageRect.left, DamageRect.top, DamageRect.right, DamageRect.bottom);
}

}  // namespace render
