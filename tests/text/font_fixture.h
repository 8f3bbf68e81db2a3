// What the vector-text tests share: font files built by hand, the bundled fonts, a home holding fonts, a started device.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/real6.h"
#include "support/test_support.h"
#include "text/font_file.h"
#include "text/font_table.h"
#include "text/text_render.h"
#include "ui/screen.h"

namespace font_fixture {

using Contour = std::vector<text::GlyphPoint>;
using Glyph = std::vector<Contour>;

// A font file in the layout the program reads, from its parts.
struct FontSpec {
    std::string name = "Test  ";
    uint8_t id = 7;
    double vertical = 1.0, horizontal = 1.0;
    std::map<uint8_t, uint8_t> advances;  // the others 0
    std::map<uint8_t, Glyph> glyphs;
};

inline std::vector<uint8_t> BuildFont(const FontSpec& spec) {
    std::vector<uint8_t> file(text::kGlyphDataOffset, 0);
    platform::PutCounted(&file[text::kNameOffset], text::kNameCapacity, spec.name);
    file[text::kIdentifierOffset] = spec.id;
    const platform::Real6 v = platform::ToReal6(spec.vertical), h = platform::ToReal6(spec.horizontal);
    std::copy(v.begin(), v.end(), file.begin() + text::kVerticalFactorOffset);
    std::copy(h.begin(), h.end(), file.begin() + text::kHorizontalFactorOffset);
    for (auto [c, a] : spec.advances) file[text::kAdvanceOffset + c] = a;
    for (const auto& [c, glyph] : spec.glyphs) {
        platform::PutU16(&file[text::kPositionOffset + 2u * c], static_cast<uint16_t>(file.size() + 1));
        for (const Contour& contour : glyph) {
            const std::size_t at = file.size();
            file.resize(at + 4 + 4 * contour.size(), 0);
            platform::PutU16(&file[at], static_cast<uint16_t>(contour.size()));
            for (std::size_t i = 0; i < contour.size(); ++i) {
                platform::PutU16(&file[at + 4 + 4 * i], static_cast<uint16_t>(contour[i].x));
                platform::PutU16(&file[at + 6 + 4 * i], static_cast<uint16_t>(contour[i].y));
            }
        }
        file.resize(file.size() + 4, 0);
    }
    return file;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The bundled fonts the build made, in the order the directory search finds them.
const std::vector<std::string> kBundledFonts{"DVSANS.SFT", "DVSERIF.SFT", "DVSMONO.SFT"};
inline std::string BundledFontPath(const std::string& file) { return std::string(MERODA_BUILD_DIR) + "/home/" + file; }
inline std::vector<uint8_t> BundledFont(const std::string& file) {
    const std::string bytes = testsupport::ReadFile(BundledFontPath(file));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A fresh heap, drive C: on a temporary directory and a VGA 640x480 device
// with the whole screen as its viewport.
class FontTest : public ::testing::Test {
protected:
    testsupport::TempDir home;
    void SetUp() override {
        platform::HeapInit(1u << 20);
        ASSERT_TRUE(platform::MapDrive('C', home.path));
        ui::Machine.StartDirectory = "C:\\";
        platform::InitGraph(platform::kAdapterVga, 2, "");
        ASSERT_EQ(platform::GraphResult(), platform::kGrOk);
        text::FontTable = text::FontTableRecord{};
        text::ResetTextState();
    }
    void TearDown() override { platform::CloseGraph(); }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) const {
        testsupport::WriteFile(home.File(name), AsString(bytes));
    }
    void PutBundledFonts() const {
        for (const std::string& f : kBundledFonts) Put(f, BundledFont(f));
    }
    // Pixels of the framebuffer that are not colour 0.
    static int InkCount() {
        int n = 0;
        const uint8_t* fb = platform::FrameBuffer();
        for (int i = 0; i < platform::FrameWidth() * platform::FrameHeight(); ++i) n += fb[i] != 0;
        return n;
    }
    // The bounding box of the ink (x1 > x2 when there is none).
    struct Box {
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    };
    static Box InkBox() {
        Box b;
        const uint8_t* fb = platform::FrameBuffer();
        for (int y = 0; y < platform::FrameHeight(); ++y)
            for (int x = 0; x < platform::FrameWidth(); ++x)
                if (fb[y * platform::FrameWidth() + x] != 0) {
                    b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
                    b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
                }
        return b;
    }
};

}  // namespace font_fixture
