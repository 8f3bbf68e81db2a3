// Adapters and modes of the graphics device: the classic mode table, detection, start and errors.
#include <array>
#include <cstring>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace platform {

GraphDevice device;

namespace {

struct ModeInfo {
    int adapter;
    int mode;
    int width;
    int height;
    int colours;  // 2, 4, 16 or 256
    int xAspect;  // against a y aspect of 10000
};

// Square pixels on a 4:3 monitor give xAspect = 10000 * height / width * 4 / 3;
// the classic device's own values differ from that for EGA, VGA and Hercules.
// clang-format off
constexpr auto kModes = std::to_array<ModeInfo>({
    {kAdapterCga, 0, 320, 200, 4, 8333},       // palette C0
    {kAdapterCga, 1, 320, 200, 4, 8333},       // palette C1
    {kAdapterCga, 2, 320, 200, 4, 8333},       // palette C2
    {kAdapterCga, 3, 320, 200, 4, 8333},       // palette C3
    {kAdapterCga, 4, 640, 200, 2, 4167},       // high resolution
    {kAdapterMcga, 0, 320, 200, 4, 8333},      // CGA palettes C0..C3
    {kAdapterMcga, 1, 320, 200, 4, 8333},
    {kAdapterMcga, 2, 320, 200, 4, 8333},
    {kAdapterMcga, 3, 320, 200, 4, 8333},
    {kAdapterMcga, 4, 640, 200, 2, 4167},      // CGA high resolution
    {kAdapterMcga, 5, 640, 480, 2, 10000},     // MCGA high resolution
    {kAdapterEga, 0, 640, 200, 16, 4500},      // EGA low
    {kAdapterEga, 1, 640, 350, 16, 7750},      // EGA high
    {kAdapterEga64, 0, 640, 200, 16, 4500},    // 64 KB low
    {kAdapterEga64, 1, 640, 350, 4, 7750},     // 64 KB high: four colours only
    {kAdapterEgaMono, 3, 640, 350, 2, 7750},   // monochrome high
    {kAdapterIbm8514, 0, 640, 480, 256, 10000},
    {kAdapterIbm8514, 1, 1024, 768, 256, 10000},
    {kAdapterHercules, 0, 720, 348, 2, 7500},
    {kAdapterAtt400, 0, 320, 200, 4, 8333},    // CGA palettes C0..C3
    {kAdapterAtt400, 1, 320, 200, 4, 8333},
    {kAdapterAtt400, 2, 320, 200, 4, 8333},
    {kAdapterAtt400, 3, 320, 200, 4, 8333},
    {kAdapterAtt400, 4, 640, 200, 2, 4167},    // CGA high resolution
    {kAdapterAtt400, 5, 640, 400, 2, 8333},    // 400-line high resolution
    {kAdapterVga, 0, 640, 200, 16, 4500},      // VGA low
    {kAdapterVga, 1, 640, 350, 16, 7750},      // VGA medium
    {kAdapterVga, 2, 640, 480, 16, 10000},     // VGA high
    {kAdapterPc3270, 0, 720, 350, 2, 6481},
});
// clang-format on
static_assert(kModes.size() == 29);

// Default (highest-resolution) mode, indexed by adapter number; slot 0 unused.
constexpr auto kDefaultMode = std::to_array<int>({0, 4, 5, 1, 1, 3, 1, 0, 5, 2, 0});
static_assert(kDefaultMode.size() == kAdapterPc3270 + 1);

struct ErrorText {
    int code;
    const char* text;
};

constexpr auto kErrorTexts = std::to_array<ErrorText>({
    {0, "No error"},
    {-1, "(BGI) graphics not installed (use InitGraph)"},
    {-2, "Graphics hardware not detected"},
    {-3, "Device driver file not found"},
    {-4, "Invalid device driver file"},
    {-5, "Not enough memory to load driver"},
    {-6, "Out of memory in scan fill"},
    {-7, "Out of memory in flood fill"},
    {-8, "Font file not found"},
    {-9, "Not enough memory to load font"},
    {-10, "Invalid graphics mode for selected driver"},
    {-11, "Graphics error"},
    {-12, "Graphics I/O error"},
    {-13, "Invalid font file"},
    {-14, "Invalid font number"},
});
static_assert(kErrorTexts.size() == 15);

// The standard sixteen colours: black .. white, brown as 20 (not dark yellow).
constexpr auto kDefaultPalette = std::to_array<uint8_t>({0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63});
static_assert(kDefaultPalette.size() == 16);

// Colours 1..3 of the CGA palettes C0..C3 (colour 0 is the black background).
constexpr auto kCgaPalettes = std::to_array<std::array<uint8_t, 3>>({
    {58, 60, 62},  // C0: light green, light red, yellow
    {59, 61, 63},  // C1: light cyan, light magenta, white
    {2, 4, 20},    // C2: green, red, brown
    {3, 5, 7},     // C3: cyan, magenta, light grey
});
static_assert(kCgaPalettes.size() == 4);

int detectedAdapter = kAdapterVga;

bool KnownAdapter(int adapter) { return adapter >= kAdapterCga && adapter <= kAdapterPc3270; }

const ModeInfo* FindMode(int adapter, int mode) {
    for (const ModeInfo& m : kModes)
        if (m.adapter == adapter && m.mode == mode) return &m;
    return nullptr;
}

void LoadDefaultPalette(const ModeInfo& m) {
    std::memcpy(device.palette, kDefaultPalette.data(), sizeof device.palette);
    if (m.colours == 2) {
        device.palette[1] = 63;  // white on black, as the monochrome screen shows
    } else if (m.colours == 4 && m.width == 320) {
        const auto& cga = kCgaPalettes[static_cast<size_t>(m.mode)];
        for (size_t i = 0; i < cga.size(); ++i) device.palette[i + 1] = cga[i];
    }
}

// Puts the device into the mode with a cleared screen and all settings at their defaults.
void StartMode(const ModeInfo& m) {
    GraphDevice& d = device;
    d.active = true;
    d.adapter = m.adapter;
    d.mode = m.mode;
    d.width = m.width;
    d.height = m.height;
    d.maxColor = m.colours - 1;
    d.xAspect = m.xAspect;
    d.frame.assign(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), 0);
    d.stamps.clear();
    d.stamps.shrink_to_fit();
    d.stampNumber = 0;
    d.stamping = false;
    LoadDefaultPalette(m);
    ResetDrawingState();
    MarkAllDirty();
    d.result = kGrOk;
}

}  // namespace

void SetDetectedAdapter(int adapter) { detectedAdapter = adapter; }

void DetectGraph(int& adapter, int& mode) {
    if (!KnownAdapter(detectedAdapter)) {
        adapter = kGrNotDetected;
        mode = 0;
        return;
    }
    adapter = detectedAdapter;
    mode = kDefaultMode[static_cast<size_t>(detectedAdapter)];
}

void InitGraph(int adapter, int mode, const char* /*driverPath*/) {
    if (adapter == kDetect) DetectGraph(adapter, mode);
    if (!KnownAdapter(adapter)) {
        device.result = kGrNotDetected;
        return;
    }
    const ModeInfo* m = FindMode(adapter, mode);
    if (m == nullptr) {
        device.result = kGrInvalidMode;
        return;
    }
    StartMode(*m);
}

void SetGraphMode(int mode) {
    if (!device.active) {
        device.result = kGrNoInitGraph;
        return;
    }
    const ModeInfo* m = FindMode(device.adapter, mode);
    if (m == nullptr) {
        device.result = kGrInvalidMode;
        return;
    }
    StartMode(*m);
}

int GraphResult() {
    int r = device.result;
    device.result = kGrOk;
    return r;
}

const char* GraphErrorMsg(int code) {
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code) return e.text;
    return "Graphics error";
}

void CloseGraph() {
    GraphDevice& d = device;
    d.active = false;
    d.frame.clear();
    d.frame.shrink_to_fit();
    d.stamps.clear();
    d.stamps.shrink_to_fit();
    d.width = 0;
    d.height = 0;
    d.clipX1 = 0;
    d.clipY1 = 0;
    d.clipX2 = -1;
    d.clipY2 = -1;
    d.dirty = false;
}

bool GraphActive() { return device.active; }
int GetMaxX() { return device.width - 1; }
int GetMaxY() { return device.height - 1; }
int GetMaxColor() { return device.maxColor; }
int GetGraphDriver() { return device.adapter; }
int GetGraphMode() { return device.mode; }

void GetAspectRatio(int& xAspect, int& yAspect) {
    xAspect = device.xAspect;
    yAspect = 10000;
}

int DefaultPaletteValue(int index) { return kDefaultPalette[static_cast<size_t>(index & 15)]; }

}  // namespace platform
