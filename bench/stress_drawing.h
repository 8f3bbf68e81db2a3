// A seeded stress drawing for the benchmarks: many elements of every shape kind with mixed attributes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The drawing holds elements of the nine shape kinds (line, arc, pie,
// ellipse, circle, rectangle, rounded rectangle, polygon, Bezier curve) in
// random mix, spread over the 16 layers and over the largest page (32000
// units square: 320 x 320 pixels of the VGA drawing window at zoom level 1;
// the 16-bit page-to-screen mapping shows no more): most a few pixels
// across, some large; random line colours, styles and widths, fill colours
// and patterns, shadows. Texts and pixel images are
// left out: their renderers are not the shape code under test.
namespace bench {

// The stress drawing the benchmarks measure: its seed, its element count,
// and the heap it is built in (the program's default budget).
constexpr uint64_t kStressSeed = 10000;
constexpr int kStressElements = 10000;
constexpr std::size_t kStressHeap = 4096 * 1024;

// The page, and the area the elements lie in (page units).
constexpr uint16_t kStressAreaWidth = 32000;
constexpr uint16_t kStressAreaHeight = 32000;

// Starts the heap (budgetBytes), the drawing engine, the view at its
// defaults and a new drawing on that page, and fills it with count elements from seed; the PatternTable
// gets 32 patterns.
// Returns the number of elements made (fewer when the heap ran out).
int BuildStressDrawing(uint64_t seed, int count, std::size_t budgetBytes);

// That drawing saved as STRESS.DRW by the program's writer, in a fresh host
// directory of its own (named from prefix, removed again by the destructor),
// for the benchmarks that start from the file; file stays empty when the save
// failed. The directory is mapped as drive C: afterwards.
struct StressDrawingFile {
    std::filesystem::path dir, file;
    StressDrawingFile(const std::string& prefix, uint64_t seed, int count, std::size_t budgetBytes);
    ~StressDrawingFile();
    StressDrawingFile(const StressDrawingFile&) = delete;
    StressDrawingFile& operator=(const StressDrawingFile&) = delete;
};

}  // namespace bench
