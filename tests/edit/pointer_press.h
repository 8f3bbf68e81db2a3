// Test helper: the pointer tool run on a scripted press, as the main loop hands it on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "edit/selection.h"
#include "platform/input.h"
#include "ui/input.h"

namespace edit {

// The press is read first, then the tool runs with its button state.
inline void RunPointerToolOnScript(const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform::StartTestScript(script + "wait 3000\n", error)) << error;
    platform::SetMouseDriverPresent(true);
    ASSERT_TRUE(ui::ResetMouse());
    int buttons = 0, x = 0, y = 0;
    for (int polls = 0; buttons == 0 && polls < 5000; ++polls) ui::ReadMousePixels(buttons, x, y);
    ASSERT_NE(buttons, 0) << "the press never came";
    PointerTool(buttons);
    ui::WaitForRelease();
}

}  // namespace edit
