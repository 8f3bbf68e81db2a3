// Scripted input for the file selector and the commands that open it: the script, then Esc a few times.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "ui/input.h"
#include "ui/toolkit_fixture.h"

namespace selector_test {

// Input from text, with a mouse. After it (and the toolkit fixture's
// fallback wait, so ToolkitScreen::Finished() still tells) Esc comes a few
// times, so that a loop the script leaves open ends too: a question, then
// the selector again, then a question before that.
inline void StartScript(const std::string& text) {
    std::string error;
    ASSERT_TRUE(platform::StartTestScript(text + "\nwait " + std::to_string(toolkit_test::kFallbackMs) +
                                              "\nkey esc\nwait 500\nkey esc\nwait 500\nkey esc\nwait 500\nkey esc\n",
                                          error))
        << error;
    platform::SetMouseDriverPresent(true);
    ASSERT_TRUE(ui::ResetMouse());
}

}  // namespace selector_test
