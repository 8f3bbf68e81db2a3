// The element creation tools: lines, boxes, ellipses and circles, arcs and pie segments, polygons and Bezier curves.
#include "edit/creation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/view.h"
#include "edit/kept_fields.h"
#include "edit/rubber_band.h"
#include "edit/selection.h"
#include "platform/graph.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"

namespace edit {

std::array<uint8_t, kBezierPointLimit + 2> PointButtons{};

namespace {

using document::ElementRef;
using document::kNull;

ElementRef LastOfLayer() { return document::CurrentLayerRecord().last; }

void SetSigned(ElementRef e, unsigned offset, int32_t value) {
    document::SetWord(e, offset, static_cast<uint16_t>(value));
}

// mended: corners are page coordinates, never below 0, but a square pulled
// out past 32767 wraps in 16 bits; compared as signed words its box would
// come out upside down. Compared as the unsigned words they are, it stays in order.
uint16_t Unsigned(int16_t v) { return static_cast<uint16_t>(v); }
uint16_t Lower(int16_t a, int16_t b) { return std::min(Unsigned(a), Unsigned(b)); }
uint16_t Higher(int16_t a, int16_t b) { return std::max(Unsigned(a), Unsigned(b)); }

// The common frame of the drag handlers: track, and only a drag with an
// extent clears the selection and asks for the element (kNull: nothing made).
ElementRef DragNewElement(uint8_t kind, uint16_t length, int buttons) {
    ClearCreationCorners();
    TrackCreationCorners(buttons);
    if (!HasExtent()) return kNull;
    DeselectAll();
    return AppendElement(kind, length);
}

int16_t HalfExtent(int16_t a, int16_t b) { return static_cast<int16_t>(std::abs(static_cast<int16_t>(b - a)) / 2); }

// Centre and radii of ellipses, circles, arcs and pies; a round kind takes
// radiusY = radiusX and a box 2 radiusX high.
void SetCentreAndRadii(ElementRef e, unsigned radiusXOffset, unsigned radiusYOffset, bool round) {
    const CreationCornersRecord& c = CreationCorners;
    const int16_t rx = HalfExtent(c.x1, c.x2);
    int16_t ry = HalfExtent(c.y1, c.y2);
    if (round) {
        // kept: only the bottom follows the radius; the right edge stays
        // where the drag put it, one unit wider than the circle on odd widths.
        ry = rx;
        SetSigned(e, document::kBoxBottom, document::Word(e, document::kBoxTop) + 2 * rx);
    }
    SetSigned(e, radiusXOffset, rx);
    SetSigned(e, radiusYOffset, ry);
    SetSigned(e, document::kCentreX, Lower(c.x1, c.x2) + rx);
    SetSigned(e, document::kCentreY, Lower(c.y1, c.y2) + ry);
}

// ---- the angle dialog ----------------------------------------------------------------------

constexpr int kAngleDialogHeight = 8, kAngleDialogWidth = 40;
constexpr int kStartRow = 3, kEndRow = 4, kFieldColumn = 33, kFieldLength = 3;
constexpr uint8_t kAltS = 0x1F, kAltE = 0x12;  // hot keys of the two fields
constexpr uint16_t kFullCircle = 360;

// Beyond 360 as an unsigned word (a negative entry too) is 360.
uint16_t ClampAngle(int value) {
    const auto word = static_cast<uint16_t>(value);
    return word > kFullCircle ? kFullCircle : word;
}

// The dialog pads a field it has not edited to its length; the number read
// is the one shown, so the padding does not count.
std::string WithoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// ---- polylines -----------------------------------------------------------------------------

struct RunningBox {
    int32_t left, top, right, bottom;
    void Widen(int32_t x, int32_t y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

bool SamePoint(unsigned a, unsigned b) {
    return render::PointBuffer[a].x == render::PointBuffer[b].x && render::PointBuffer[a].y == render::PointBuffer[b].y;
}

// Points 1..count of the PointBuffer entered as clicks, each segment
// tracked from the point before; the running box takes both ends of every
// segment. Returns the number of points entered (the doubled last point of
// a double click included).
unsigned EnterPoints(unsigned limit, RunningBox& box) {
    int buttons = 0, x = 0, y = 0;
    ui::ReadMousePixels(buttons, x, y);
    render::PointBuffer[1] = {static_cast<int16_t>(document::SnapToGrid(document::ScreenToPageX(x))),
                              static_cast<int16_t>(document::SnapToGrid(document::ScreenToPageY(y)))};
    PointButtons[1] = kAnchorPoint;
    DeselectAll();
    unsigned n = 1;
    ui::WaitForRelease();
    bool done = false;
    while (!done) {
        // mended: the segment starts at the point entered last rather than
        // where the pointer went after that press, so the segments erase
        // exactly and the box holds only the figure's points.
        CreationCorners = {render::PointBuffer[n].x, render::PointBuffer[n].y, 0, 0};
        TrackCreationCorners(kLeftButton);
        ++n;
        // mended: the button list has room for the curve's points only; a
        // polygon's later points are not recorded beyond it.
        if (n < PointButtons.size()) PointButtons[n] = static_cast<uint8_t>(ui::InputState.buttons);
        ui::WaitForRelease();
        const CreationCornersRecord& c = CreationCorners;
        render::PointBuffer[n] = {c.x2, c.y2};
        box.Widen(c.x1, c.y1);
        box.Widen(c.x2, c.y2);
        done = (n > 2 && (SamePoint(n, 1) || SamePoint(n, n - 1))) || n >= limit;
    }
    return n;
}

// Removes the segments the input left on the screen, each drawn once more
// as it was tracked.
void EraseSegments(unsigned count) {
    document::EnterWindow();
    render::EnterHighlightMode();
    for (unsigned i = 1; i < count; ++i) {
        const render::BufferPoint a = render::PointBuffer[i], b = render::PointBuffer[i + 1];
        platform::Line(document::PageToScreenX(a.x), document::PageToScreenY(a.y), document::PageToScreenX(b.x),
                       document::PageToScreenY(b.y));
    }
    render::LeaveHighlightMode();
    document::LeaveWindow();
}

void SetRunningBox(ElementRef e, const RunningBox& box) {
    SetSigned(e, document::kBoxLeft, box.left);
    SetSigned(e, document::kBoxTop, box.top);
    SetSigned(e, document::kBoxRight, box.right);
    SetSigned(e, document::kBoxBottom, box.bottom);
}

void StorePoints(ElementRef e, unsigned n) {
    document::SetWord(e, document::kPointCount, static_cast<uint16_t>(n));
    for (unsigned i = 1; i <= n; ++i) {
        SetSigned(e, document::PointOffset(i), render::PointBuffer[i].x);
        SetSigned(e, document::PointOffset(i) + 2, render::PointBuffer[i].y);
    }
}

// The Bezier curve's own fields: the point types and the curve steps.
void StoreCurveFields(ElementRef e, unsigned n) {
    PointButtons[n] = kAnchorPoint;  // the curve ends on an anchor
    PointButtons[n + 1] = 0;
    std::memset(document::Bytes(e) + document::kPointTypes, 0, kBezierPointLimit);
    for (unsigned i = 1; i <= n; ++i) document::SetByte(e, document::kPointTypes + i - 1, PointButtons[i]);
    document::SetWord(e, document::kCurveSteps, document::Display.interpolationSteps);
}

}  // namespace

void ShowNewElement(ElementRef e) {
    ui::HidePointer();
    document::RemoveCrossHair();
    render::DrawElement(e);
    if (document::Display.MarkNewElements) render::DrawSelectionMarks(e);
    document::RestoreCrossHair();
    ui::ShowPointer();
}

// ---- shared steps ------------------------------------------------------------------------------

bool HasExtent() {
    const CreationCornersRecord& c = CreationCorners;
    return c.x1 != c.x2 || c.y1 != c.y2;
}

ElementRef AppendElement(uint8_t kind, uint16_t length) {
    // mended: a heap with enough bytes in total but no block this large
    // refuses in the same way instead of linking a null element.
    const ElementRef e = document::AllocateElement(length);
    if (e == kNull) {
        ui::WarningText = kMemoryShortText;
        ui::WarningBox();
        return kNull;
    }
    document::LinkAfterLast(e, kind);
    return e;
}

void SetBoxFromCorners() {
    const CreationCornersRecord& c = CreationCorners;
    const ElementRef e = LastOfLayer();
    SetSigned(e, document::kBoxLeft, Lower(c.x1, c.x2));
    SetSigned(e, document::kBoxTop, Lower(c.y1, c.y2));
    SetSigned(e, document::kBoxRight, Higher(c.x1, c.x2));
    SetSigned(e, document::kBoxBottom, Higher(c.y1, c.y2));
}

void CopyLineSettings() {
    uint8_t* bytes = document::Bytes(LastOfLayer()) + document::kLineColour;
    const document::LineSettingsRecord& s = document::LineSettings;
    bytes[0] = s.lineColour;
    bytes[1] = s.lineStyle;
    bytes[2] = s.lineWidth;
    std::copy(s.lineReserved.begin(), s.lineReserved.end(), bytes + 3);
}

void CopyFillSettings() {
    uint8_t* bytes = document::Bytes(LastOfLayer()) + document::kFillColour;
    bytes[0] = document::FillSettings.fillColour;
    bytes[1] = document::FillSettings.fillPattern;
    bytes[2] = document::FillSettings.shadow;
}

// ---- the drag handlers ---------------------------------------------------------------------------

void CreateLine() {
    const ElementRef e = DragNewElement(document::kKindLine, document::kSizeLine, kLeftButton);
    if (e == kNull) return;
    SetBoxFromCorners();
    CopyLineSettings();
    const CreationCornersRecord& c = CreationCorners;
    SetSigned(e, document::kStartX, c.x1);
    SetSigned(e, document::kStartY, c.y1);
    SetSigned(e, document::kEndX, c.x2);
    SetSigned(e, document::kEndY, c.y2);
    ShowNewElement(e);
}

void CreateBox(uint8_t kind) {
    const ElementRef e = DragNewElement(kind, document::kSizeRectangle, ui::InputState.buttons);
    if (e == kNull) return;
    SetBoxFromCorners();
    CopyLineSettings();
    CopyFillSettings();
    ShowNewElement(e);
}

void CreateEllipse(int buttons) {
    const uint8_t kind = buttons == kLeftButton ? document::kKindEllipse : document::kKindCircle;
    const ElementRef e = DragNewElement(kind, document::kSizeEllipse, ui::InputState.buttons);
    if (e == kNull) return;
    CopyLineSettings();
    CopyFillSettings();
    SetBoxFromCorners();
    SetCentreAndRadii(e, document::kEllipseRadiusX, document::kEllipseRadiusY, kind == document::kKindCircle);
    ShowNewElement(e);
}

void CreateArc(uint8_t kind) {
    const bool square = kind == document::kKindPie || ui::InputState.buttons == kRightButton;
    const ElementRef e = DragNewElement(kind, document::kSizeArc, square ? kRightButton : kLeftButton);
    if (e == kNull) return;
    CopyLineSettings();
    CopyFillSettings();
    SetBoxFromCorners();
    SetCentreAndRadii(e, document::kArcRadiusX, document::kArcRadiusY, kind == document::kKindPie);
    if (document::Byte(e, document::kFillPattern) == 0) document::SetByte(e, document::kFillPattern, 1);
    uint16_t start = 0, end = 0;
    AskArcAngles(start, end);
    document::SetWord(e, document::kStartAngle, start);
    document::SetWord(e, document::kEndAngle, end);
    ShowNewElement(e);
}

void CreatePolyline(uint8_t kind) {
    std::fill(PointButtons.begin(), PointButtons.end(), uint8_t{0});
    const bool curve = kind == document::kKindBezier;
    RunningBox box{document::View.PageWidth, document::View.PageHeight, 0, 0};
    const unsigned entered = EnterPoints(curve ? kBezierPointLimit : kPolygonPointLimit, box);
    // A double click ends an open line without a doubled point.
    const unsigned n = SamePoint(entered, entered - 1) ? entered - 1 : entered;
    // The segments go before the element is asked for, so a refusal
    // (whose box may repaint the window) leaves no XOR traces behind.
    ui::HidePointer();
    document::RemoveCrossHair();
    EraseSegments(entered);
    const uint16_t length = curve ? static_cast<uint16_t>(document::kSizeBezier)
                                  : static_cast<uint16_t>(4 * n + document::kSizePolygonBase);
    const ElementRef e = AppendElement(kind, length);
    if (e != kNull) {
        SetRunningBox(e, box);
        CopyLineSettings();
        CopyFillSettings();
        StorePoints(e, n);
        if (curve) StoreCurveFields(e, n);
        render::DrawElement(e);
        if (document::Display.MarkNewElements) render::DrawSelectionMarks(e);
    }
    document::RestoreCrossHair();
    ui::ShowPointer();
}

bool ReadInteger(const std::string& text, int& value) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    if (i == text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        int digit = -1;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (hex && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else if (hex && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        if (digit < 0) return false;
        v = v * (hex ? 16 : 10) + digit;
        if (v > 0xFFFF) return false;
    }
    if (hex)
        v = static_cast<int16_t>(static_cast<uint16_t>(v));
    else if (v > (negative ? 32768 : 32767))
        return false;
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// ---- the angle dialog ------------------------------------------------------------------------

void ArcAnglesFromTexts(const std::string& startText, const std::string& endText, uint16_t& start, uint16_t& end) {
    int value = 0;
    start = ClampAngle(ReadInteger(WithoutTrailingBlanks(startText), value) ? value : 0);
    end = ClampAngle(ReadInteger(WithoutTrailingBlanks(endText), value) ? value : kFullCircle);
}

void AskArcAngles(uint16_t& start, uint16_t& end) {
    static ui::TextFieldRecord startField, endField;
    startField = ui::TextFieldRecord{kStartRow, kFieldColumn, kFieldLength, 1, KeptFields.arcAngles.start, 1, kAltS};
    endField = ui::TextFieldRecord{kEndRow, kFieldColumn, kFieldLength, 1, KeptFields.arcAngles.end, 1, kAltE};
    ui::ClearDialogLines();
    ui::DialogLines[1] = "Winkel eingeben...";
    ui::DialogLines[kStartRow] = " Startwinkel (0 bis 360 Grad) :";
    ui::DialogLines[kEndRow] = "   Endwinkel (0 bis 360 Grad) :";
    ui::ClearDialogItems();
    ui::AddTextField(1, startField);
    ui::AddTextField(2, endField);
    ui::AddStandardButtons();
    ui::RunDialog(0, 0, kAngleDialogHeight, kAngleDialogWidth);
    KeptFields.arcAngles = {startField.text, endField.text};
    if (ui::InputState.keyCode == ui::kKeyF10) {
        ArcAnglesFromTexts(startField.text, endField.text, start, end);
    } else {
        start = 0;
        end = 90;
    }
}

}  // namespace edit
