// What the tools' tests share: where the built tools and the bundled drawings are, running a tool with its standard error apart, a directory's names, the sample with another page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "support/test_support.h"

namespace tooltest {

using testsupport::Image;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFile;

inline const std::string kTools = std::string(MERODA_BUILD_DIR) + "/tools/";
inline const std::string kExport = kTools + "meroda-export";
inline const std::string kHome = std::string(MERODA_TEST_DATA) + "/../assets/home/";
inline const std::string kSample = kHome + "SAMPLE.DRW";

// Runs program with the arguments, standard error kept apart from standard
// output; env is set on top of the test's, workDir ("" = the test's own).
inline RunResult RunTool(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const std::string& workDir = "") {
    testsupport::ProgramRun how;
    how.separateErrors = true;
    how.env = env;
    how.workDir = workDir;
    return RunProgram(program, args, how);
}

// meroda-export with the arguments, in workDir when not empty.
inline RunResult Export(const std::vector<std::string>& args, const std::string& workDir = "") {
    return RunTool(kExport, args, {}, workDir);
}

// The names of what dir holds, sorted.
inline std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The sample with another page: its header's orientation and size.
inline std::string SampleWithPage(bool upright, uint16_t width, uint16_t height) {
    std::string bytes = ReadFile(kSample);
    bytes[24] = upright ? 1 : 0;
    platform::PutU16(reinterpret_cast<uint8_t*>(bytes.data()) + 34, width);
    platform::PutU16(reinterpret_cast<uint8_t*>(bytes.data()) + 36, height);
    return bytes;
}

}  // namespace tooltest
