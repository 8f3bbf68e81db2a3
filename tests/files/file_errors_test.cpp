// What a file error report does in each mode: held for the caller, printed on stderr, or shown in a warning box.
#include <gtest/gtest.h>

#include <string>

#include "files/file_errors.h"
#include "platform/dos.h"
#include "ui/boxes.h"
#include "ui/toolkit_fixture.h"

namespace files {
namespace {

// Sends reports through ReportFileError and checks where the text ends up. The mode in the global
// FileErrors picks the destination, and FileErrorText supplies the expected wording. The print and
// show tests set the mode and an empty list together, so an empty list afterwards proves that
// nothing was held.
class FileErrorsTest : public toolkit_test::ToolkitScreen {};

TEST_F(FileErrorsTest, HoldKeepsTheMessagesInOrderAndOnlyTheLastOnes) {
    ReportFileError("Laden:", "C:\\PLANS\\A.DRW", platform::kDosFileNotFound);
    ReportFileError("Sichern:", "D:\\B.DRW", kFileDamaged);
    ASSERT_EQ(FileErrors.held.size(), 2u);
    // The text has three parts joined by backslashes, and only the file name of the path is kept.
    EXPECT_EQ(FileErrors.held[0], "Laden:\\A.DRW\\Datei nicht gefunden");
    EXPECT_EQ(FileErrors.held[1], FileErrorText("Sichern:", "D:\\B.DRW", kFileDamaged));
    // With the two above, 42 reports are made; X8 to X39 remain, so 32 are held and the oldest ten
    // are gone.
    for (int i = 0; i < 40; ++i) ReportFileError("Laden:", "C:\\X" + std::to_string(i) + ".DRW", 5);
    ASSERT_EQ(FileErrors.held.size(), kHeldFileErrors);
    EXPECT_NE(FileErrors.held.front().find("X8.DRW"), std::string::npos) << FileErrors.held.front();
    EXPECT_NE(FileErrors.held.back().find("X39.DRW"), std::string::npos) << FileErrors.held.back();
}

TEST_F(FileErrorsTest, PrintWritesOneLineOnStandardErrorAndHoldsNothing) {
    FileErrors = {FileErrorMode::Print, {}};
    testing::internal::CaptureStderr();
    ReportFileError("Sichern:", "C:\\AUTOSAVE.DRW", platform::kDosDiskFull);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "meroda: " + FileErrorText("Sichern:", "C:\\AUTOSAVE.DRW", platform::kDosDiskFull) + "\n");
    EXPECT_TRUE(FileErrors.held.empty());
}

TEST_F(FileErrorsTest, ShowPutsTheMessageIntoTheWarningBoxAndHoldsNothing) {
    FileErrors = {FileErrorMode::Show, {}};
    // The key must be queued before the report, because the box waits for it inside the call.
    Script("key enter\n");
    ReportFileError("Laden:", "C:\\A.DRW", platform::kDosAccessDenied);
    EXPECT_TRUE(Finished()) << "the warning box waited for its key";
    EXPECT_EQ(ui::WarningText, FileErrorText("Laden:", "C:\\A.DRW", platform::kDosAccessDenied));
    EXPECT_TRUE(FileErrors.held.empty());
}

}  // namespace
}  // namespace files
