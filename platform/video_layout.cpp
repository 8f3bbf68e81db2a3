// Where the window puts the picture: the 4:3 display shape, the sharp integer stage, the letterbox.
#include <algorithm>
#include <cmath>

#include "platform/video.h"

namespace platform {
namespace {

// The shape the picture is shown in: 4:3 as the monitor showed every mode,
// or square pixels.
void DisplayShape(int frameW, int frameH, bool aspect, double& dispW, double& dispH) {
    dispW = frameW;
    dispH = aspect ? frameW * 3.0 / 4.0 : frameH;
}

// The vertical multiple that goes with a horizontal one for the shape.
int VerticalMultiple(int kx, int frameW, int frameH, bool aspect) {
    if (!aspect) return kx;
    double dispW = 0, dispH = 0;
    DisplayShape(frameW, frameH, aspect, dispW, dispH);
    return std::max(1, static_cast<int>(std::lround(kx * dispH / frameH)));
}

// The whole multiples that fit the area and come closest to the display
// shape; of equally close ones the larger.
void IntegerMultiples(int frameW, int frameH, int outW, int outH, bool aspect, int& kx, int& ky) {
    double dispW = 0, dispH = 0;
    DisplayShape(frameW, frameH, aspect, dispW, dispH);
    double bestError = 1e300;
    kx = ky = 1;
    for (int x = std::max(1, outW / frameW); x >= 1; --x) {
        int y = std::min(VerticalMultiple(x, frameW, frameH, aspect), std::max(1, outH / frameH));
        double error = std::fabs(std::log((y * frameH * dispW) / (x * frameW * dispH)));
        if (error < bestError - 1e-9) {
            bestError = error;
            kx = x;
            ky = y;
        }
    }
}

int CapMultiple(int k, int size, int maxTexture) {
    if (maxTexture > 0) k = std::min(k, std::max(1, maxTexture / size));
    return std::max(1, k);
}

void Centre(PictureLayout& l, int outW, int outH) {
    l.x = (outW - l.width) / 2;
    l.y = (outH - l.height) / 2;
}

}  // namespace

PictureLayout ComputePictureLayout(int frameW, int frameH, int outW, int outH, const PictureOptions& options,
                                   int maxTexture) {
    PictureLayout l;
    if (frameW <= 0 || frameH <= 0 || outW <= 0 || outH <= 0) return l;
    double dispW = 0, dispH = 0;
    DisplayShape(frameW, frameH, options.aspect, dispW, dispH);
    if (options.integerScale) {
        int kx = options.scale, ky = VerticalMultiple(kx, frameW, frameH, options.aspect);
        if (options.scale <= 0) IntegerMultiples(frameW, frameH, outW, outH, options.aspect, kx, ky);
        l.prescaleX = CapMultiple(kx, frameW, maxTexture);
        l.prescaleY = CapMultiple(ky, frameH, maxTexture);
        l.width = l.prescaleX * frameW;
        l.height = l.prescaleY * frameH;
        Centre(l, outW, outH);
        return l;
    }
    // Smooth fit: the largest rectangle of the display shape inside the area.
    if (outW * dispH <= outH * dispW) {
        l.width = outW;
        l.height = std::max(1, static_cast<int>(std::lround(outW * dispH / dispW)));
    } else {
        l.height = outH;
        l.width = std::max(1, static_cast<int>(std::lround(outH * dispW / dispH)));
    }
    // The sharp stage is at least as large as the picture, so the smooth
    // step only ever shrinks a little and edges stay crisp.
    l.prescaleX = CapMultiple((l.width + frameW - 1) / frameW, frameW, maxTexture);
    l.prescaleY = CapMultiple((l.height + frameH - 1) / frameH, frameH, maxTexture);
    Centre(l, outW, outH);
    return l;
}

void FirstWindowSize(int frameW, int frameH, int usableW, int usableH, const PictureOptions& options, int& width,
                     int& height) {
    double dispW = 0, dispH = 0;
    DisplayShape(frameW, frameH, options.aspect, dispW, dispH);
    if (options.integerScale) {
        int kx = options.scale, ky = VerticalMultiple(kx, frameW, frameH, options.aspect);
        if (options.scale <= 0) IntegerMultiples(frameW, frameH, usableW, usableH, options.aspect, kx, ky);
        width = kx * frameW;
        height = ky * frameH;
        return;
    }
    // The largest whole multiple of the display shape that fits: at exactly
    // that size the picture is pure nearest-neighbour.
    const double fit = std::floor(std::min(usableW / dispW, usableH / dispH));
    const double k = options.scale > 0 ? options.scale : std::max(1.0, fit);
    width = static_cast<int>(std::lround(k * dispW));
    height = static_cast<int>(std::lround(k * dispH));
}

}  // namespace platform
