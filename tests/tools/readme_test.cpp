// The README's runnable examples run as written, so the README cannot drift from the program.
//
// A code block in README.md is taken when an HTML comment stands on the line
// before it (blank lines between are allowed):
//   <!-- file NAME -->            the block's text is written as NAME
//   <!-- run [NAME=BUNDLED ...] --> every line of the block runs in bash (-e); the
//                                   named files are first copied from the bundled home
// All blocks share one folder, in the README's order, so a block may use what an
// earlier one made. The folder holds `build` (a link to this build), and the
// commands run with a fresh home of their own (MERODA_HOME) and no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const fs::path kReadme = fs::path(MERODA_TEST_DATA) / ".." / "README.md";
const fs::path kBundled = fs::path(MERODA_TEST_DATA) / ".." / "assets" / "home";

struct Block {
    std::string marker;  // what follows "<!--" up to "-->", trimmed
    std::string text;    // the block's lines, without their indentation
    int line = 0;        // where the marker stands, for messages
};

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool IsIndented(const std::string& line) { return line.rfind("    ", 0) == 0; }

// The marked blocks of the README: indented blocks (four spaces) or fenced ones (```).
std::vector<Block> MarkedBlocks(const std::string& readme) {
    std::vector<std::string> lines;
    std::istringstream in(readme);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Block> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = Trim(lines[i]);
        if (t.rfind("<!--", 0) != 0 || t.size() < 7 || t.substr(t.size() - 3) != "-->") continue;
        Block block{Trim(t.substr(4, t.size() - 7)), "", static_cast<int>(i + 1)};
        size_t j = i + 1;
        while (j < lines.size() && Trim(lines[j]).empty()) ++j;
        if (j < lines.size() && Trim(lines[j]).rfind("```", 0) == 0) {
            for (++j; j < lines.size() && Trim(lines[j]).rfind("```", 0) != 0; ++j) block.text += lines[j] + "\n";
        } else {
            for (; j < lines.size() && (IsIndented(lines[j]) || Trim(lines[j]).empty()); ++j) {
                if (IsIndented(lines[j])) block.text += lines[j].substr(4);
                block.text += "\n";
            }
        }
        if (block.marker.rfind("run", 0) == 0 || block.marker.rfind("file ", 0) == 0) blocks.push_back(block);
        i = j - 1;
    }
    return blocks;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Runs one "run" block in dir; "" when it succeeded, else what went wrong.
std::string RunBlock(const Block& block, const TempDir& dir) {
    const std::vector<std::string> words = Words(block.marker);
    for (size_t k = 1; k < words.size(); ++k) {
        const size_t eq = words[k].find('=');
        if (eq == std::string::npos) return "marker word without NAME=BUNDLED: " + words[k];
        std::error_code ec;
        fs::create_directories(fs::path(dir.File(words[k].substr(0, eq))).parent_path(), ec);
        fs::copy_file(kBundled / words[k].substr(eq + 1), dir.File(words[k].substr(0, eq)),
                      fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot make " + words[k] + ": " + ec.message();
    }
    const std::string script = dir.File("readme-block.sh");
    testsupport::WriteFile(script, "set -e\n" + block.text);
    testsupport::ProgramRun how;
    how.workDir = dir.path;
    how.env = {"MERODA_HOME=" + dir.File("home"), "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=dummy"};
    const testsupport::RunResult result = testsupport::RunProgram("/bin/bash", {script}, how);
    if (result.exitCode == 0) return "";
    return "exit " + std::to_string(result.exitCode) + "\n" + result.out;
}

TEST(Readme, EveryMarkedExampleRunsAsWritten) {
    const std::string readme = testsupport::ReadFile(kReadme.string());
    ASSERT_FALSE(readme.empty()) << kReadme;
    const std::vector<Block> blocks = MarkedBlocks(readme);
    ASSERT_FALSE(blocks.empty()) << "no marked blocks in the README";
    TempDir dir;
    fs::create_symlink(MERODA_BUILD_DIR, dir.File("build"));
    for (const Block& block : blocks) {
        SCOPED_TRACE("README.md line " + std::to_string(block.line) + ": <!-- " + block.marker + " -->\n" + block.text);
        ASSERT_FALSE(Trim(block.text).empty()) << "a marker without a block after it";
        if (block.marker.rfind("file ", 0) == 0) {
            testsupport::WriteFile(dir.File(Trim(block.marker.substr(5))), block.text);
            continue;
        }
        EXPECT_EQ(RunBlock(block, dir), "");
    }
}

}  // namespace
