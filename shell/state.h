// Program-wide state of the application shell: quit flag, autosave run, memory reference, driver.
#pragma once

#include <cstdint>

namespace shell {

struct ShellState {
    bool quitFlag = false;            // the main loop ends after the pass that sets it
    bool autosaveInProgress = false;  // tells the save routine to write "AUTOSAVE.DRW"
    int32_t freeMemoryReference = 0;  // free heap at start-up minus 16000 (information box)
    uint8_t adapterDriver = 0;        // graphics driver number in use (1 = CGA)
};
extern ShellState State;

}  // namespace shell
