// Scripted sessions that draw and save: the element records of the saved drawing, read back for the checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace drawing_records {

const std::string kSaveKeys = "wait 100\nkey ctrl+s\nwait 200\n";

struct Record {
    int kind = 0;
    std::vector<uint8_t> body;
};

// The element records of a drawing file after its 38-byte header and the
// 256-byte pattern table; layer markers must name layer 16.
inline std::vector<Record> ReadRecords(const std::string& bytes) {
    std::vector<Record> records;
    std::size_t at = 294;
    EXPECT_GE(bytes.size(), at);
    while (at < bytes.size()) {
        const int kind = static_cast<uint8_t>(bytes[at]);
        if (kind == 12) {
            EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1]), 16);
            at += 3;
            continue;
        }
        const std::size_t n = static_cast<uint8_t>(bytes[at + 1]) | static_cast<uint8_t>(bytes[at + 2]) << 8;
        EXPECT_LE(at + 3 + n, bytes.size());
        if (at + 3 + n > bytes.size()) break;
        records.push_back({kind, std::vector<uint8_t>(bytes.begin() + static_cast<long>(at + 3),
                                                      bytes.begin() + static_cast<long>(at + 3 + n))});
        at += 3 + n;
    }
    return records;
}

// Runs the script after the start settles, saves, and returns the records of C:\NONAME.DRW.
inline std::vector<Record> DrawAndSave(const testsupport::TempDir& dir, const std::string& script,
                                       const std::vector<std::string>& extraArgs = {}) {
    auto run = testsupport::RunSession(dir, "wait 300\n" + script + kSaveKeys, extraArgs);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string file = testsupport::ReadFile(dir.File("home/NONAME.DRW"));
    EXPECT_FALSE(file.empty()) << "nothing saved";
    return ReadRecords(file);
}

}  // namespace drawing_records
