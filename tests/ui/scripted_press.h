// Test helper: starts a script and reads input until its press has arrived.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "ui/input.h"

namespace uitest {

inline void StartWithPress(const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform::StartTestScript(script, error)) << error;
    ASSERT_TRUE(ui::ResetMouse());
    ui::ReadInput(ui::kReadAny, true);
    ASSERT_EQ(ui::InputState.buttons, 1);
}

}  // namespace uitest
