// What the "Pixelgrafik einbinden" sessions share: the import into a dragged frame, saving under a name, a refused picture.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_commands_session.h"
#include "support/test_support.h"

namespace file_session {

// The import: the entry, the name typed into the selector (its mask adds
// ".PCX"), then the frame dragged from (x1, y1) to (x2, y2).
inline std::string Import(const std::string& name, int x1 = 200, int y1 = 150, int x2 = 440, int y2 = 330) {
    return FileMenu(5) + "type " + name + "\nkey alt+o\nwait 300\n" + "drag " + std::to_string(x1) + " " +
           std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) + "\nwait 300\n";
}
inline std::string SaveAs(const std::string& name) {
    return "key ctrl+a\nwait 100\ntype " + name + "\nkey alt+o\nwait 300\n";
}

// The bytes of file imported as PROBE.PCX (the program started with args
// besides): the warning is shown, the frame dragged after it places
// nothing, the screen under the closed box is as before and the drawing
// saved afterwards is empty. what names the case in the messages.
inline void ExpectImportRefused(const std::string& what, const std::string& file,
                                const std::vector<std::string>& args = {}) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("home"));
    testsupport::WriteFile(dir.File("home/PROBE.PCX"), file);
    auto run = testsupport::RunSession(dir,
                                       "wait 100\nscreenshot " + dir.File("before.png") + "\n" + FileMenu(5) +
                                           "type probe\nkey alt+o\nwait 300\nscreenshot " + dir.File("warning.png") +
                                           "\nkey enter\nwait 300\n" + "drag 200 150 440 330\nwait 300\nscreenshot " +
                                           dir.File("after.png") + "\n" + SaveAs("leer"),
                                       args);
    ASSERT_EQ(run.exitCode, 0) << what << run.out;
    EXPECT_EQ(testsupport::ReadFile(dir.File("home/LEER.DRW")).size(), kEmptyDrawing) << what;
    testsupport::Image before, warning, after;
    ASSERT_TRUE(testsupport::LoadPng(dir.File("before.png"), before));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("warning.png"), warning));
    ASSERT_TRUE(testsupport::LoadPng(dir.File("after.png"), after));
    EXPECT_NE(warning.rgb, before.rgb) << what << ": the warning box is shown";
    EXPECT_EQ(after.rgb, before.rgb) << what << ": nothing placed, nothing left on the screen";
}

}  // namespace file_session
