// A toolkit screen with a fresh home as drive C: and a plans directory as drive D: holding a saved PLAN.DRW.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "document/drawing_name.h"
#include "document/element.h"
#include "document/engine.h"
#include "files/drawing_file.h"
#include "fixture_builder.h"
#include "platform/dos.h"
#include "support/test_support.h"
#include "ui/toolkit_fixture.h"

namespace files_test {

class PlansOnDriveD : public toolkit_test::ToolkitScreen {
protected:
    testsupport::TempDir tmp;
    std::string home = tmp.File("home"), plans = tmp.File("plans");

    // C: the home (the start directory) with the sub-directories given, D:
    // plans with PLAN.DRW of three rectangles; a fresh engine whose drawing
    // is that one, still named D:\PLAN.DRW.
    void SetUpPlans(const std::string& homeSubDirectories) {
        ToolkitScreen::SetUp();
        std::filesystem::create_directories(home + "/" + homeSubDirectories);
        ASSERT_NO_FATAL_FAILURE(MapHomeAndPlans(home, plans));
        document::StartEngineOnHeap();
        AddRectangles(3, 1000);
        document::DrawingFile = {"PLAN.DRW", "D:\\", "*.DRW"};
        ASSERT_EQ(files::SaveDrawing(), platform::kDosOk);
    }

    // count squares of 500 units, the first at (at, at), each 1000 further down and right.
    static void AddRectangles(int count, uint16_t at) {
        for (int i = 0; i < count; ++i) {
            const auto left = static_cast<uint16_t>(at + 1000 * i);
            fixture::AddRectangle(document::kKindRectangle,
                                  {left, left, static_cast<uint16_t>(left + 500), static_cast<uint16_t>(left + 500)});
        }
    }
};

}  // namespace files_test
