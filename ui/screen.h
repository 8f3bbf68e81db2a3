// Screen start-up, the cell grid, the palette file, colour resolution and the exit procedure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/real6.h"

namespace ui {

// The character-cell grid over the graphics screen (set once by GraphicsStartUp).
struct ScreenGridRecord {
    uint16_t adapter = 0;     // detected adapter number (1 CGA .. 10 IBM 3270 PC)
    uint16_t mode = 0;        // graphics mode in use
    bool hercules = false;    // adapter = 7
    bool planar16 = false;    // adapter is 3, 4, 5 or 9
    uint16_t cellWidth = 8;   // always 8 pixels
    uint16_t cellHeight = 0;  // (GetMaxY + 4) div rows
    uint16_t rows = 0;        // text rows from the adapter table
    uint16_t columns = 0;     // GetMaxX div 8 + 1
};
extern ScreenGridRecord ScreenGrid;

// Interface colours 1..11: byte 2n-1 (index 2n-2) line colour, byte 2n fill colour.
extern uint8_t InterfaceColourTable[22];
// The palette file's 274 bytes as loaded (or the defaults), after start-up.
extern uint8_t PaletteFileRecord[274];
// What the start-ups found of the machine: where the program started, its
// drives and the shape of the device's pixels.
struct MachineRecord {
    std::string StartDirectory;           // current directory at start-up with a trailing backslash ("C:\")
    uint8_t DriveTable[27]{};             // drives 1 (A:) .. 26 (Z:): 0 none, 1 floppy, 2 other; index 0 unused
    platform::Real6 DeviceAspectRatio{};  // y-aspect / x-aspect of the device (the view's AspectRatio)
};
extern MachineRecord Machine;
// How the toolkit's primitives draw and its boxes sound.
struct LookRecord {
    bool FramesOn = true;  // frames drawn (on after start-up)
    bool ShadowOn = true;  // shadows drawn (on after start-up)
    bool BevelOn = true;   // bevels drawn (on after start-up)
    bool BeepOn = false;   // message boxes beep (off after start-up)
};
extern LookRecord Look;

// Toolkit start-up, before graphics: tables cleared, placement on screen,
// clock read, StartDirectory, DriveTable, desktop repaint hook.
void ToolkitStartUp();
// Graphics start-up; firstArgument is the first non-option argument ("" = none).
// A failing start writes "Graphics error: ..." and ends the program with 1.
void GraphicsStartUp(const std::string& firstArgument);
// The graphics start-up's InterfaceColourTable from the first 22 bytes of
// PaletteFileRecord: on a colour device 0 and 15 trade places.
void InterfaceColoursFromPalette();
// The desktop painting (mouse reset, pattern fill in colour 11, menu row).
// It is the first DesktopRepaintHook (ui/windows.h), defined in ui/screen.cpp.
void PaintDesktop(int row, int column, int rows, int columns);

// ---- pieces of the start-ups ------------------------------------------------------

// The cell grid for an adapter and the device's inclusive extent.
ScreenGridRecord ComputeScreenGrid(int adapter, int mode, int maxX, int maxY);
// The adapter's default (highest-resolution) mode.
uint16_t DefaultMode(int adapter);
// The mode a first argument selects: its number, 0 when it is not one, the
// default when there is no argument ("").
int ModeFromArgument(const std::string& argument, int defaultMode);
// A number as the Pascal run-time's Val reads an integer: optional leading
// blanks and sign, decimal digits or "$" and hex digits, nothing after them;
// anything else (or a value beyond 16 bits) is 0.
int PascalIntegerValue(const std::string& text);
// A directory with "\" appended when it does not end in one.
std::string StartDirectoryFrom(const std::string& currentDirectory);
// DriveTable from the BIOS's floppy count and the free-space query of C: .. J:.
void BuildDriveTable();
// The same for a given floppy count (clamped to 1..26).
void BuildDriveTable(int floppyCount);

// ---- colour numbers -------------------------------------------------------------

// Device colours for a colour number: 1..15 interface colours, 16..31 device colours.
struct DeviceColours {
    int line;
    int fill;
};
DeviceColours ResolveColour(uint8_t colour);
// True on two-colour devices (GetMaxColor = 1).
bool TwoColourDevice();
// SetColor with the line colour of colour.
void UseLineColour(uint8_t colour);
// SetColor(line) and SetFillStyle(pattern, fill) for colour.
void UseColours(uint8_t colour, int fillStyle);
// SetColor(line) and SetFillPattern(pattern, fill) for colour.
void UseColoursWithPattern(uint8_t colour, const uint8_t pattern[8]);
// The colours resolved last, and the attribute byte fill * 16 + line.
struct LastColoursRecord {
    int line = 0;           // device line colour
    int fill = 0;           // device fill colour
    uint8_t attribute = 0;  // fill * 16 + line
};
extern LastColoursRecord LastColours;

}  // namespace ui
