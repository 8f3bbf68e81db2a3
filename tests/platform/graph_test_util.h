// Helpers the graphics device tests share: starting a mode, reading, scribbling and comparing the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/graph.h"

namespace graphtest {

using Screen = std::vector<uint8_t>;
using PixelSet = std::set<std::pair<int, int>>;

inline void Start(int adapter = platform::kAdapterVga, int mode = 2) {
    platform::InitGraph(adapter, mode, "");
    ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
}

inline Screen Snapshot() {
    const uint8_t* fb = platform::FrameBuffer();
    return Screen(fb, fb + platform::FrameWidth() * platform::FrameHeight());
}

// Absolute pixel, whatever the viewport; -1 off the screen.
inline int At(int x, int y) {
    if (x < 0 || y < 0 || x >= platform::FrameWidth() || y >= platform::FrameHeight()) return -1;
    return platform::FrameBuffer()[y * platform::FrameWidth() + x];
}

// Fills the screen with reproducible pseudo-random colours.
inline void Scribble(uint32_t seed = 12345) {
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    for (int y = 0; y <= platform::GetMaxY(); ++y) {
        for (int x = 0; x <= platform::GetMaxX(); ++x) {
            seed = seed * 1103515245u + 12345u;
            platform::PutPixel(x, y,
                               static_cast<int>((seed >> 16) % static_cast<uint32_t>(platform::GetMaxColor() + 1)));
        }
    }
}

// Absolute points whose colour is not 0.
inline PixelSet SetPixels() {
    PixelSet s;
    for (int y = 0; y < platform::FrameHeight(); ++y)
        for (int x = 0; x < platform::FrameWidth(); ++x)
            if (At(x, y) != 0) s.insert({x, y});
    return s;
}

// Number of pixels that differ between two screens.
inline int Differences(const Screen& a, const Screen& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// Pixels that changed from before outside the absolute rectangle.
inline int ChangedOutside(const Screen& before, int x1, int y1, int x2, int y2) {
    Screen now = Snapshot();
    int w = platform::FrameWidth(), n = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        if (!inside && now[i] != before[i]) ++n;
    }
    return n;
}

// An XOR figure flips each of its pixels once: draw() in XOR mode on a
// black screen sets exactly the pixels it sets in copy mode (colour 6, the
// line and fill styles as the caller left them).
template <typename Draw>
void ExpectXorFlipsEachPixelOnce(Draw draw) {
    platform::SetColor(6);
    platform::ClearDevice();
    platform::SetWriteMode(0);
    draw();
    const Screen copied = Snapshot();
    platform::ClearDevice();
    platform::SetWriteMode(1);
    draw();
    EXPECT_EQ(Differences(copied, Snapshot()), 0);
}

}  // namespace graphtest
