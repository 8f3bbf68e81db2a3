// Golden images: a screenshot compared pixel for pixel with its committed picture, or written as the new one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "support/test_support.h"

// The goldens live in tests/golden/images/NAME.png. With the environment
// variable MERODA_UPDATE_GOLDEN=1 a comparison writes the screenshot as the
// golden instead (look at every picture you commit). A mismatch leaves the
// screenshot and a map of the differing pixels in the build directory,
// under golden-actual/, and names them in the failure.
//
// Header-only: the test build compiles *_test.cpp files and the shared
// support only.
namespace golden {

inline std::string GoldenPath(const std::string& name) {
    return std::string(MERODA_TEST_DATA) + "/golden/images/" + name + ".png";
}

inline std::string ActualDirectory() { return std::string(MERODA_BUILD_DIR) + "/golden-actual"; }
inline std::string ActualPath(const std::string& name) { return ActualDirectory() + "/" + name + ".png"; }
inline std::string DiffPath(const std::string& name) { return ActualDirectory() + "/" + name + ".diff.png"; }

inline bool UpdateRequested() {
    const char* value = std::getenv("MERODA_UPDATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

namespace detail {

inline std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text;
}

struct Difference {
    long count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // bounding box of the differing pixels
    int firstX = -1, firstY = -1;                    // the first in reading order
};

inline Difference Compare(const testsupport::Image& expected, const testsupport::Image& actual) {
    Difference d;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (expected.At(x, y) == actual.At(x, y)) continue;
            if (d.count++ == 0) {
                d.firstX = d.left = d.right = x;
                d.firstY = d.top = d.bottom = y;
            }
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.bottom = y;
        }
    }
    return d;
}

// White where both agree, red where they differ, the size of the screenshot.
inline void WriteDiffMap(const std::string& path, const testsupport::Image& expected,
                         const testsupport::Image& actual) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(actual.width) * static_cast<std::size_t>(actual.height));
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(actual.width) + static_cast<std::size_t>(x)] =
                expected.At(x, y) == actual.At(x, y) ? 0 : 1;
    uint32_t palette[16] = {0xFFFFFF, 0xFF0000};
    std::string error;
    platform::WriteIndexedPng(path, pixels.data(), actual.width, actual.height, palette, error);
}

inline bool KeepActual(const std::string& shotPath, const std::string& name, std::string& where) {
    std::error_code ec;
    std::filesystem::create_directories(ActualDirectory(), ec);
    std::filesystem::copy_file(shotPath, ActualPath(name), std::filesystem::copy_options::overwrite_existing, ec);
    where = ec ? "(could not keep the screenshot: " + ec.message() + ")" : ActualPath(name);
    return !ec;
}

}  // namespace detail

// Compares the PNG at shotPath with the golden NAME, pixel for pixel (as
// colours, so the PNG encoding does not matter), or writes it as the golden
// when MERODA_UPDATE_GOLDEN=1.
inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& shotPath) {
    testsupport::Image actual, expected;
    if (!testsupport::LoadPng(shotPath, actual))
        return ::testing::AssertionFailure() << name << ": no screenshot at " << shotPath;
    const std::string goldenPath = GoldenPath(name);
    if (UpdateRequested()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path(), ec);
        std::filesystem::copy_file(shotPath, goldenPath, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return ::testing::AssertionFailure() << name << ": cannot write " << goldenPath << ": " << ec.message();
        std::printf("[ golden ] wrote %s\n", goldenPath.c_str());
        return ::testing::AssertionSuccess();
    }
    std::string kept;
    if (!testsupport::LoadPng(goldenPath, expected)) {
        detail::KeepActual(shotPath, name, kept);
        return ::testing::AssertionFailure() << name << ": no golden at " << goldenPath << "; the screenshot is "
                                             << kept << " (MERODA_UPDATE_GOLDEN=1 writes the goldens)";
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        detail::KeepActual(shotPath, name, kept);
        return ::testing::AssertionFailure()
               << name << ": the screenshot is " << actual.width << " x " << actual.height << ", the golden "
               << expected.width << " x " << expected.height << "\n  golden: " << goldenPath << "\n  actual: " << kept;
    }
    const detail::Difference d = detail::Compare(expected, actual);
    if (d.count == 0) return ::testing::AssertionSuccess();
    detail::KeepActual(shotPath, name, kept);
    detail::WriteDiffMap(DiffPath(name), expected, actual);
    return ::testing::AssertionFailure() << name << ": " << d.count << " pixels differ, within x " << d.left << ".."
                                         << d.right << ", y " << d.top << ".." << d.bottom << "; first at (" << d.firstX
                                         << ", " << d.firstY << "): golden "
                                         << detail::Hex(expected.At(d.firstX, d.firstY)) << ", actual "
                                         << detail::Hex(actual.At(d.firstX, d.firstY)) << "\n  golden: " << goldenPath
                                         << "\n  actual: " << kept << "\n  differing pixels: " << DiffPath(name);
}

}  // namespace golden
