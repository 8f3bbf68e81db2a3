// Program-wide state of the application shell: quit flag, tool, autosave.
#pragma once

#include <cstdint>

namespace shell {

struct ShellState {
    bool quitFlag = false;            // the main loop ends after the pass that sets it
    uint8_t tool = 11;                // 1..13: the tool that receives drawing-area presses
    uint16_t autosaveInterval = 0;    // minutes, 0 = off ("Oberfläche..." dialog, preferences)
    bool autosaveInProgress = false;  // tells the save routine to write "AUTOSAVE.DRW"
    int32_t freeMemoryReference = 0;  // free heap at start-up minus 16000 (information box)
    uint8_t adapterDriver = 0;        // graphics driver number in use (1 = CGA)
};
extern ShellState State;

// Tool numbers.
constexpr uint8_t kToolArc = 1;
constexpr uint8_t kToolPie = 2;
constexpr uint8_t kToolText = 3;
constexpr uint8_t kToolBezier = 4;
constexpr uint8_t kToolEllipse = 5;
constexpr uint8_t kToolPolygon = 6;
constexpr uint8_t kToolSymbol = 7;
constexpr uint8_t kToolLines = 8;
constexpr uint8_t kToolRectangle = 9;
constexpr uint8_t kToolRoundedRectangle = 10;
constexpr uint8_t kToolPointer = 11;
constexpr uint8_t kToolPoints = 12;
constexpr uint8_t kToolZoom = 13;

}  // namespace shell
