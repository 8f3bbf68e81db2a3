// The bundled sample drawing assets/home/SAMPLE.DRW: written by the program's own writer and kept equal to it.
//
// To write it anew:  MERODA_SAMPLE_OUT=assets/home/SAMPLE.DRW meroda_tests --gtest_filter='SampleDrawing.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "fixture_builder.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"
#include "ui/screen.h"

namespace files {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

// Builds the reference drawing, saves it to a temporary drive C and compares the bytes with the
// committed sample, or writes them out when an environment variable names a target. Both tests go
// through WriteSample, which relies on SetUp having started the drive and set the drawing's file
// name.
const std::string kCommittedSample = std::string(MERODA_TEST_DATA) + "/../assets/home/SAMPLE.DRW";

struct SampleDrawing : ::testing::Test {
    TempDir tmp;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(fixture::StartOnDriveC(tmp.path, 1024 * 1024));
        document::DrawingFile = {"SAMPLE.DRW", "C:\\", "*.DRW"};
    }

    std::string WriteSample() {
        fixture::BuildReferenceDrawing();
        // EXPECT, because a fatal assertion can't be used in a function that returns a value.
        EXPECT_EQ(SaveDrawing(), platform::kDosOk);
        return ReadFile(tmp.File("SAMPLE.DRW"));
    }
};

TEST_F(SampleDrawing, WrittenWhereMerodaSampleOutSays) {
    const char* out = std::getenv("MERODA_SAMPLE_OUT");
    if (out == nullptr || *out == '\0') GTEST_SKIP() << "MERODA_SAMPLE_OUT is not set";
    testsupport::WriteFile(out, WriteSample());
}

TEST_F(SampleDrawing, TheCommittedSampleIsWhatTheWriterMakes) {
    const std::string committed = ReadFile(kCommittedSample);
    ASSERT_FALSE(committed.empty()) << kCommittedSample;
    EXPECT_EQ(committed, WriteSample()) << "write it anew with MERODA_SAMPLE_OUT";

    // Clears the drawing WriteSample left in memory, so that the check below judges what
    // LoadDrawing read from the file just saved.
    document::NewDrawing();
    ASSERT_EQ(LoadDrawing("C:\\SAMPLE.DRW"), platform::kDosOk);
    std::string why;
    EXPECT_TRUE(document::CheckDrawing(&why)) << why;
}

}  // namespace
}  // namespace files
