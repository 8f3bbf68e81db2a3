// A 1600 x 1200 JPEG made into the pixel-image element's one-bit PCX, against the host's decoding of it alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "files/picture_size.h"
#include "files/pixel_convert.h"
#include "platform/image_decode.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A photograph-like picture (ImageMagick's plasma fractal, fixed seed) as
// a JPEG of quality 90, made once; empty when ImageMagick is missing.
const std::vector<uint8_t>& Jpeg() {
    static const std::vector<uint8_t> bytes = [] {
        std::random_device seed;
        const fs::path file = fs::temp_directory_path() / ("meroda-bench-" + std::to_string(seed()) + ".jpg");
        const std::string command = "convert -seed 7 -size 1600x1200 plasma:fractal -quality 90 '" + file.string() +
                                    "' 2>/dev/null";
        std::vector<uint8_t> jpeg;
        if (std::system(command.c_str()) == 0) {
            std::ifstream in(file, std::ios::binary);
            jpeg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::error_code ec;
        fs::remove(file, ec);
        return jpeg;
    }();
    return bytes;
}

// What the import does with the file's bytes: the header's size, the
// host's decoding, the conversion. Kept: the decoded pixels.
void BM_PixelImport_Ours(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = Jpeg();
    if (jpeg.empty()) return state.SkipWithError("ImageMagick's convert is missing");
    platform::RgbaImage image;
    std::vector<uint8_t> pcx;
    for (auto _ : state) {
        uint32_t width = 0, height = 0;
        files::ReadPictureSize(jpeg, width, height);
        platform::DecodeImage(jpeg, files::kMaxPicturePixels, image);
        pcx = files::ConvertToOneBitPcx(image.rgba.data(), image.width, image.height);
        benchmark::DoNotOptimize(pcx.data());
    }
    state.counters["pcx_bytes"] = static_cast<double>(pcx.size());
    KeepResult("BM_PixelImport_Ours", image.rgba);
}
BENCHMARK(BM_PixelImport_Ours)->Unit(benchmark::kMillisecond);

// The host's decoding alone (SDL2_image with libjpeg).
void BM_PixelImport_SdlDecode(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = Jpeg();
    if (jpeg.empty()) return state.SkipWithError("ImageMagick's convert is missing");
    platform::RgbaImage image;
    for (auto _ : state) {
        platform::DecodeImage(jpeg, files::kMaxPicturePixels, image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    KeepResult("BM_PixelImport_SdlDecode", image.rgba);
}
BENCHMARK(BM_PixelImport_SdlDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
