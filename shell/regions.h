// Which screen region a mouse press lies in (drawing area, tool box, zoom box, ...).
#pragma once

namespace shell {

// ScreenRegion codes.
constexpr int kRegionNone = 0;
constexpr int kRegionDrawingArea = 1;
constexpr int kRegionToolBox = 2;
constexpr int kRegionGridBox = 4;
constexpr int kRegionHorizontalScroll = 5;
constexpr int kRegionVerticalScroll = 6;
constexpr int kRegionLayerBox = 7;
constexpr int kRegionPatternBox = 8;
constexpr int kRegionZoomBox = 9;

// Pixel position strictly inside the drawing window's interior.
bool InsideDrawingArea(int x, int y);
// The region of a press at pixel (x, y) in cell (row, column); the first
// hit of the table order wins. Without a mouse no region is hit.
int ScreenRegion(int x, int y, int row, int column);
// The same for the pointer as the mouse reports it now.
int ScreenRegionOfPointer();

}  // namespace shell
