// The window's CPU path: the whole 640 x 480 picture scaled into the window's pixels, at a whole multiple and between.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace bench {
namespace {

constexpr int kFrameW = 640, kFrameH = 480;

// A frame with an edge every few pixels, so the smooth step blends often.
std::vector<uint8_t> BusyFrame() {
    std::vector<uint8_t> frame(static_cast<std::size_t>(kFrameW * kFrameH));
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x)
            frame[static_cast<std::size_t>(y * kFrameW + x)] = static_cast<uint8_t>((x / 3 + y / 5) % 16);
    return frame;
}

// range(0) x range(1): the window's pixels; the picture fills them in the 4:3 shape.
void BM_PresentWholePicture(benchmark::State& state) {
    const int outW = static_cast<int>(state.range(0)), outH = static_cast<int>(state.range(1));
    const std::vector<uint8_t> frame = BusyFrame();
    std::array<uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint32_t>(i * 0x111111u);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(outW * outH));
    platform::OutputPixels out{pixels.data(), outW, outW, outH};
    const platform::PictureLayout layout = platform::ComputePictureLayout(kFrameW, kFrameH, outW, outH,
                                                                          platform::PictureOptions{}, 0);
    for (auto _ : state) {
        platform::ScaleFrameRect(frame.data(), kFrameW, kFrameH, colours, layout, {0, 0, kFrameW, kFrameH}, out);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(layout.width == layout.prescaleX * kFrameW ? "whole multiple" : "smooth step");
}
BENCHMARK(BM_PresentWholePicture)
    ->Args({1280, 960})
    ->Args({1152, 864})
    ->Args({1600, 1200})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
