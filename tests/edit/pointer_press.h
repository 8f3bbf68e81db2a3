// Test helpers: a scripted press read as the main loop reads it, and the pointer tool run on one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "edit/selection.h"
#include "platform/input.h"
#include "ui/input.h"

namespace edit {

// Starts the script with a mouse and reads until its first press has
// arrived; buttons gets the press's button state. Callers wrap it in
// ASSERT_NO_FATAL_FAILURE, so that nothing runs without the press.
inline void ReadScriptedPress(const std::string& script, int& buttons) {
    std::string error;
    ASSERT_TRUE(platform::StartTestScript(script, error)) << error;
    platform::SetMouseDriverPresent(true);
    ASSERT_TRUE(ui::ResetMouse());
    buttons = 0;
    int x = 0, y = 0;
    for (int polls = 0; buttons == 0 && polls < 5000; ++polls) ui::ReadMousePixels(buttons, x, y);
    ASSERT_NE(buttons, 0) << "the press never came";
}

// The press is read first, then the tool runs with its button state.
inline void RunPointerToolOnScript(const std::string& script) {
    int buttons = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScriptedPress(script + "wait 3000\n", buttons));
    PointerTool(buttons);
    ui::WaitForRelease();
}

}  // namespace edit
