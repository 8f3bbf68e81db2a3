// Helpers the tests share: temporary homes, running the real program on a script, reading screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh empty directory under the system's temporary directory, removed by the destructor.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return path + "/" + name; }
};

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output and standard error together (standard output alone with separateErrors)
    std::string err;  // standard error, with separateErrors
};

// How RunProgram runs a program.
struct ProgramRun {
    std::string workDir;           // "" = the test's own
    std::vector<std::string> env;  // NAME=VALUE set in the child (on top of the test's environment)
    bool separateErrors = false;   // standard error into err instead of out
};
// Runs exe with the arguments (each one word) and waits for it.
RunResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const ProgramRun& how = {});

// Runs build/meroda with the arguments (each one word), in workDir when not
// empty. Adds nothing: pass --headless, --script, --home yourself.
RunResult RunMeroda(const std::vector<std::string>& args, const std::string& workDir = "");

// Writes script text to dir/name and returns the path.
std::string WriteScript(const TempDir& dir, const std::string& text, const std::string& name = "s.txt");

// Runs a headless session: fresh home in dir (subfolder "home"), script text,
// screenshot into dir/shot.png. Extra arguments come before the options.
RunResult RunSession(const TempDir& dir, const std::string& script, const std::vector<std::string>& extraArgs = {});

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB per pixel, row-major
    uint32_t At(int x, int y) const {
        return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};
// Reads a PNG (as the screenshots are written); false when it cannot.
bool LoadPng(const std::string& path, Image& image);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
