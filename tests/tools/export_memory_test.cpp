// Exports in one process leave nothing behind: every picture's pattern cells and groups are freed once it is done.
#include <gtest/gtest.h>

#include <malloc.h>

#include <string>

#include "files/drawing_file.h"
#include "tools/export/export_drawing.h"

namespace {

const std::string kSample = std::string(MERODA_TEST_DATA) + "/../assets/home/SAMPLE.DRW";

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The sample has patterned fills and groups. cairo 1.16's SVG surface kept
// a reference to every pattern cell and group it painted from, about 2.6 KB
// an export that a batch, the print tool or the fuzz target never got back
// (260 KB in these 100 rounds); its PDF surface gives its sources back only
// when they are released after the surface itself. Nothing may grow.
TEST(ExportMemory, ManyPicturesInOneProcessLeaveNothingBehind) {
    files::LayerVisibility layers{};
    ASSERT_EQ(exporter::LoadHostDrawing(kSample, layers), "");
    auto exportAll = [&](int times) {
        for (int i = 0; i < times; ++i)
            for (exporter::Format format : {exporter::Format::Svg, exporter::Format::Pdf, exporter::Format::Png}) {
                exporter::Options options;
                options.pixelsPerMm = 0.5;
                std::string bytes, error;
                ASSERT_TRUE(exporter::RenderToBytes(format, options, layers, bytes, error)) << error;
            }
    };
    exportAll(10);  // cairo's caches and pools fill once (some 25 KB)
    if (HeapInUse() == 0)
        GTEST_SKIP() << "this allocator does not report its heap (a sanitizer build checks leaks itself)";
    const std::size_t before = HeapInUse();
    exportAll(100);
    const std::size_t after = HeapInUse();
    EXPECT_LT(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes in 100 rounds";
}

}  // namespace
