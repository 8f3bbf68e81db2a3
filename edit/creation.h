// The element creation tools: lines, boxes, ellipses and circles, arcs and pie segments, polygons and Bezier curves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/element.h"

// Every drag handler clears the creation corners (edit/rubber_band.h),
// tracks, and ends without a change when the drag has no extent. Otherwise
// the CurrentLayer's selection is cleared, a new element is appended (or
// refused for memory), filled from the corners and the current settings
// (document/element_settings.h) and drawn, with its marks when MarkNewElements is on.
// Handlers are called by the main loop when a button goes down inside the
// drawing area, with the pointer and the button state of the press current
// (ui::InputState.buttons).
namespace edit {

// The message AppendElement shows when memory is short ("\" breaks the line).
constexpr const char* kMemoryShortText = "Der vorhandene Speicher\\platz reicht nicht mehr\\aus!!!";

// Point limits of the polyline input, and the marks of its buttons.
constexpr unsigned kPolygonPointLimit = 500;
constexpr unsigned kBezierPointLimit = 50;
constexpr uint8_t kAnchorPoint = 2;   // a right click: the curve passes through it
constexpr uint8_t kControlPoint = 1;  // a left click: it bends the curve

// The button of each entered point, numbered from 1; 0 ends the list.
extern std::array<uint8_t, kBezierPointLimit + 2> PointButtons;

// True when the creation corners differ in x or in y.
bool HasExtent();

// A new zeroed element of kind and length linked behind the CurrentLayer's
// last, made its last, selected when MarkNewElements is on; ModifiedFlag set.
// Refused, with a warning box and nothing changed, unless the free heap
// exceeds length + 16000 bytes and a block that large is there.
// Returns the element, or kNull when refused.
document::ElementRef AppendElement(uint8_t kind, uint16_t length);

// These fill the CurrentLayer's last element: its box from the creation
// corners (minimum and maximum of the page coordinates), and copies of the
// current settings.
void SetBoxFromCorners();
void CopyLineSettings();
// The end of every creation handler (and of the image import): the new
// element drawn, and its marks when new elements start selected.
void ShowNewElement(document::ElementRef e);
void CopyFillSettings();

// Tool 8: a straight line dragged from the press (never square).
void CreateLine();
// Tools 9 (kind 8) and 10 (kind 9): a rectangle or rounded rectangle; a
// right-button drag gives a square.
void CreateBox(uint8_t kind);
// Tool 5: an ellipse with the left button, else a circle (a right drag is square).
void CreateEllipse(int buttons);
// Tools 1 (kind 1, elliptic arc) and 2 (kind 4, pie segment, always
// dragged square), then the angles are asked.
void CreateArc(uint8_t kind);
// Tools 6 (kind 10, polygon, up to 500 points) and 4 (kind 2, Bezier
// curve, up to 50 points; the caller sets the tool to 6 meanwhile). Points
// are clicked; the input ends on the first point, on a double click (the
// point before repeated) or at the point limit.
void CreatePolyline(uint8_t kind);

// The dialog "Winkel eingeben...": on F10 start and end from the fields
// (unreadable: 0 and 360; beyond 360 as unsigned words, so negative too: 360),
// on cancel 0 and 90. Degrees counter-clockwise from the positive x axis.
void AskArcAngles(uint16_t& start, uint16_t& end);
// A number as the Pascal run-time's Val reads an integer: leading blanks,
// a sign, decimal digits (or "$" and hex digits) and nothing after them,
// within 16 bits. False when the text is no such number.
bool ReadInteger(const std::string& text, int& value);
// The conversion of the two field texts on F10.
void ArcAnglesFromTexts(const std::string& startText, const std::string& endText, uint16_t& start, uint16_t& end);

}  // namespace edit
