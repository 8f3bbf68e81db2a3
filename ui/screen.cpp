// Screen start-up: toolkit state, the graphics mode and cell grid, the desktop, colour resolution, exit.
#include "ui/screen.h"

#include <algorithm>
#include <array>

#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/system.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/palette_file.h"
#include "ui/placement.h"
#include "ui/windows.h"

namespace ui {

// Brings up the toolkit's state and the graphics screen, then turns colour numbers into device
// colours for drawing code. ToolkitStartUp has to run before GraphicsStartUp, because StartDevice
// hands the StartDirectory found there to InitGraph. The device then decides ScreenGrid and which
// palette defaults apply, and PaletteFileRecord in turn gives InterfaceColourTable. After that the
// Use functions pass a number through ResolveColour, note the pair in LastColours and set the
// device.
ScreenGridRecord ScreenGrid;
uint8_t InterfaceColourTable[22];
uint8_t PaletteFileRecord[274];
MachineRecord Machine;
LookRecord Look;
LastColoursRecord LastColours;
RepaintHook DesktopRepaintHook = PaintDesktop;

namespace {

// ---- the cell grid ----------------------------------------------------------------------

struct AdapterEntry {
    uint16_t defaultMode;  // the adapter's highest-resolution mode
    uint16_t rows;         // text rows of the cell grid
};
// Order: adapter number 1 (CGA) .. 10 (IBM 3270 PC).
constexpr auto kAdapterTable = std::to_array<AdapterEntry>({
    {4, 25},  // 1 CGA
    {5, 34},  // 2 MCGA
    {1, 25},  // 3 EGA
    {1, 25},  // 4 EGA with 64 KB
    {3, 25},  // 5 EGA monochrome
    {1, 34},  // 6 IBM 8514
    {0, 25},  // 7 Hercules
    {5, 28},  // 8 AT&T 400-line
    {2, 34},  // 9 VGA
    {0, 25},  // 10 IBM 3270 PC
});
// AdapterRow indexes by adapter number minus 1, so a dropped row would shift the adapters after
// it.
static_assert(kAdapterTable.size() == 10);

const AdapterEntry& AdapterRow(int adapter) {
    // An adapter number outside the table, such as 0 or 11, takes the VGA row, so callers get a
    // usable row count and mode.
    if (adapter < 1 || adapter > static_cast<int>(kAdapterTable.size())) adapter = platform::kAdapterVga;
    return kAdapterTable[static_cast<std::size_t>(adapter - 1)];
}

// ---- graphics start-up ----------------------------------------------------------------------

void ExitProcedure() {
    HidePointer();
    // A failed start also ends up here, possibly with no graphics to close.
    if (platform::GraphActive()) platform::CloseGraph();
}

void FailOnGraphicsError() {
    // Fetched once, so the test and the message speak of the same result.
    int result = platform::GraphResult();
    if (result == platform::kGrOk) return;
    platform::WriteStdout(std::string("Graphics error: ") + platform::GraphErrorMsg(result) + "\n");
    platform::Halt(1);
}

void StartDevice(const std::string& firstArgument) {
    int adapter = 0, mode = 0;
    platform::DetectGraph(adapter, mode);
    platform::InitGraph(adapter, mode, Machine.StartDirectory.c_str());
    FailOnGraphicsError();
    // Without an argument this sets the detected mode; an argument that is not a number selects
    // mode 0, not the detected one.
    platform::SetGraphMode(ModeFromArgument(firstArgument, mode));
    FailOnGraphicsError();
}

// Needs the graphics mode already set, because TwoColourDevice asks the device. The record must be
// loaded before the mouse speed and the colour table are taken from it.
void LoadInterfaceColours() {
    LoadPaletteFile(PaletteFileRecord, TwoColourDevice());
    SetMouseSpeedStep(PaletteFileRecord[24]);
    InterfaceColoursFromPalette();
}

void StoreAspectRatio() {
    int xAspect = 1, yAspect = 1;
    platform::GetAspectRatio(xAspect, yAspect);
    Machine.DeviceAspectRatio = platform::ToReal6(static_cast<double>(yAspect) / static_cast<double>(xAspect));
}

// ---- the mode argument ----------------------------------------------------------------------

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ---- colours ------------------------------------------------------------------------------------

void KeepColours(const DeviceColours& colours) {
    LastColours.line = colours.line;
    LastColours.fill = colours.fill;
    LastColours.attribute = static_cast<uint8_t>(colours.fill * 16 + colours.line);
}

}  // namespace

// ---- toolkit start-up ----------------------------------------------------------------------------

ScreenGridRecord ComputeScreenGrid(int adapter, int mode, int maxX, int maxY) {
    ScreenGridRecord grid;
    grid.adapter = static_cast<uint16_t>(adapter);
    grid.mode = static_cast<uint16_t>(mode);
    grid.hercules = adapter == platform::kAdapterHercules;
    grid.planar16 = adapter == platform::kAdapterEga || adapter == platform::kAdapterEga64 ||
                    adapter == platform::kAdapterEgaMono || adapter == platform::kAdapterVga;
    grid.cellWidth = 8;
    grid.rows = AdapterRow(adapter).rows;
    // maxY is the last pixel row, not a count. With maxY 479 and 34 rows this is 483 / 34 = 14.
    // With maxY 347 and 25 rows it is 351 / 25 = 14, where the bare count 348 would give 13.
    grid.cellHeight = static_cast<uint16_t>((maxY + 4) / grid.rows);
    // A partly filled last column counts as a whole one; maxX 639 gives 79 + 1 = 80.
    grid.columns = static_cast<uint16_t>(maxX / 8 + 1);
    return grid;
}

uint16_t DefaultMode(int adapter) { return AdapterRow(adapter).defaultMode; }

int ModeFromArgument(const std::string& argument, int defaultMode) {
    if (argument.empty()) return defaultMode;
    return PascalIntegerValue(argument);
}

int PascalIntegerValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // Covers empty or blank text as well as a lone sign or "$".
    if (i == text.size()) return 0;
    long value = 0;
    for (; i < text.size(); ++i) {
        int digit = HexDigit(text[i]);
        // HexDigit also accepts letters, so decimal text needs the extra limit of 9.
        if (digit < 0 || (!hex && digit > 9)) return 0;
        value = value * (hex ? 16 : 10) + digit;
        // Checked after each digit, so value cannot overflow however long the text is.
        if (value > 0xFFFF) return 0;
    }
    // Hex digits are taken as a 16-bit pattern, so "$FFFF" is -1. Decimal text is range checked
    // instead: "-32768" is accepted, "32768" gives 0.
    if (hex)
        value = static_cast<int16_t>(static_cast<uint16_t>(value));
    else if (value > (negative ? 32768 : 32767))
        return 0;
    return static_cast<int>(negative ? -value : value);
}

std::string StartDirectoryFrom(const std::string& currentDirectory) {
    std::string directory = currentDirectory;
    // "C:\" stays as it is, "C:\GAMES" gains the backslash, and an empty directory becomes "\".
    // File names can then be appended directly.
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    return directory;
}

void BuildDriveTable() { BuildDriveTable(platform::FloppyDriveCount()); }

void BuildDriveTable(int floppyCount) {
    std::fill(std::begin(Machine.DriveTable), std::end(Machine.DriveTable), uint8_t{0});
    // The upper limit keeps the index inside the 27 entries; a count of 0 still marks A: as a
    // floppy.
    int floppies = std::clamp(floppyCount, 1, 26);
    for (int drive = 1; drive <= floppies; ++drive) Machine.DriveTable[drive] = 1;
    // Runs after the floppy marks and overrides them: with four floppies, a C: that answers the
    // query becomes 2, while a D: that does not stays 1. Drives A: and B: are not queried.
    for (int drive = 3; drive <= 10; ++drive)
        if (platform::DiskFree(drive) != -1) Machine.DriveTable[drive] = 2;
}

void ToolkitStartUp() {
    ClearDialogLines();
    ClearDialogItems();
    ClearMenuTables();
    ResetInputState();
    Primitives.PlaceOnScreen = true;
    Primitives.textOffset = 0;
    // Put back to its defaults first, so that anything ResetWindowStack stores there is kept.
    CurrentWindow = CurrentWindowPlacement{};
    ResetWindowStack();
    Machine.StartDirectory = StartDirectoryFrom(platform::CurrentDirectory());
    BuildDriveTable();
    DesktopRepaintHook = PaintDesktop;
}

// ---- graphics start-up -------------------------------------------------------------------------

// Interrupt vectors 80h and 81h are not taken on this platform: the dialog
// loop and the help viewer are reached by plain calls instead.
void InterfaceColoursFromPalette() {
    for (int i = 0; i < 22; ++i) {
        uint8_t value = PaletteFileRecord[i];
        // Pairs with the SetPalette calls in GraphicsStartUp, which make device colour 0 white and
        // 15 black: a black 0 in the record is drawn as 15 and still shows black. The record
        // itself is not changed, so calling this again does not swap twice.
        if (!TwoColourDevice() && (value == 0 || value == 15)) value = static_cast<uint8_t>(15 - value);
        InterfaceColourTable[i] = value;
    }
}

void GraphicsStartUp(const std::string& firstArgument) {
    // Registered before the device starts, so it is already in place if StartDevice halts the
    // program.
    platform::AddExitProc(ExitProcedure);
    StartDevice(firstArgument);
    // Asks the device for its driver and mode, since an argument may have replaced the detected
    // mode.
    ScreenGrid = ComputeScreenGrid(platform::GetGraphDriver(), platform::GetGraphMode(), platform::GetMaxX(),
                                   platform::GetMaxY());
    Look.FramesOn = Look.ShadowOn = Look.BevelOn = true;
    Look.BeepOn = false;
    platform::SetTextStyle(0, 0, 1);
    LoadInterfaceColours();
    StoreAspectRatio();
    platform::SetPalette(0, 63);
    platform::SetPalette(15, 0);
}

void PaintDesktop(int row, int column, int rows, int columns) {
    ResetMouse();
    // Has to follow ResetMouse, to store the state after the reset over the value loaded from the
    // file.
    PaletteFileRecord[25] = InputState.mouseInUse ? 1 : 0;
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    SetArrowPointer();
    FillCells(kFillDots, 11, row, column, rows, columns);
    // Gives the pointer the whole screen again; DragThumb in ui/scrollbar.cpp, for one, narrows
    // these ranges.
    SetHorizontalRange(0, platform::GetMaxX());
    SetVerticalRange(0, platform::GetMaxY());
    // Painted over the dots just laid, so it must come after them. A repaint that starts lower
    // leaves the menu row alone.
    if (row == 0) FillCells(kFillSolid, 5, 0, column, 1, columns);
    ShowPointer();
}

// ---- colour numbers ----------------------------------------------------------------------------

bool TwoColourDevice() { return platform::GetMaxColor() == 1; }

// mended: colour numbers without a table entry (0, 12..15) and numbers
// above 31 are kept within the table and the device's 16 colours.
DeviceColours ResolveColour(uint8_t colour) {
    bool twoColour = TwoColourDevice();
    // The same exchange as in InterfaceColoursFromPalette, for direct device colours: 16 becomes
    // 31, resolves to device colour 15 and shows black.
    if (!twoColour && colour == 16)
        colour = 31;
    else if (!twoColour && colour == 31)
        colour = 16;
    DeviceColours result{0, 0};
    if (colour >= 16) {
        result.line = result.fill = (colour - 16) & 0x0F;
    } else if (colour >= 1 && colour <= 11) {
        // Colour 5 reads its line from index 8 and its fill from index 9.
        result.line = InterfaceColourTable[2 * colour - 2] & 0x0F;
        result.fill = InterfaceColourTable[2 * colour - 1] & 0x0F;
    }
    if (twoColour) {
        const bool interfaceColour = colour >= 1 && colour <= 11;
        // mended: light grey fills of the interface count as white (as the
        // icons already show them), and a text or outline that would vanish
        // in its fill takes the other colour: the two-colour defaults drew
        // the menu bar, pull-downs, boxes and scroll bars black on black
        if (interfaceColour && result.fill == 7) result.fill = 15;
        if (result.line != 15) result.line = 0;
        if (result.fill != 15) result.fill = 0;
        if (interfaceColour && result.line == result.fill) result.line = 15 - result.fill;
    }
    return result;
}

void UseLineColour(uint8_t colour) {
    DeviceColours colours = ResolveColour(colour);
    // Records the fill as well, although the device's fill colour is not touched here.
    KeepColours(colours);
    platform::SetColor(colours.line);
}

void UseColours(uint8_t colour, int fillStyle) {
    DeviceColours colours = ResolveColour(colour);
    KeepColours(colours);
    platform::SetColor(colours.line);
    platform::SetFillStyle(fillStyle, colours.fill);
}

// The array parameter is really a pointer, so the compiler does not check that a caller supplies
// all 8 bytes.
void UseColoursWithPattern(uint8_t colour, const uint8_t pattern[8]) {
    DeviceColours colours = ResolveColour(colour);
    KeepColours(colours);
    platform::SetColor(colours.line);
    platform::SetFillPattern(pattern, colours.fill);
}

}  // namespace ui
