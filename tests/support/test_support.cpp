// Test helpers: temporary directories, running the program, reading PNG screenshots.
#include "support/test_support.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

// Gives tests a directory that lives as long as its object, a way to run a program and capture its
// output, and readers for the files it leaves. RunSession prepares a home and a script in such a
// directory and passes the arguments through RunMeroda to RunProgram, which forks, redirects the
// output into pipes, drains them and then waits. The screenshot stays in the directory for
// LoadPng, so the TempDir must outlive the checks on it.
TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "meroda-test-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable,
    // null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    path = mkdtemp(buf.data());
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of a destructor,
    // which would end the test binary.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

namespace {

// Takes over fd and closes it. Reading ends once every write end of the pipe is closed.
std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
    close(fd);
    return text;
}

}  // namespace

RunResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const ProgramRun& how) {
    int outPipe[2], errPipe[2] = {-1, -1};
    RunResult result;
    // No child was started, so exitCode keeps its default of -1.
    if (pipe(outPipe) != 0) return result;
    if (how.separateErrors && pipe(errPipe) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(how.separateErrors ? errPipe[1] : outPipe[1], 2);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            if (fd >= 0) close(fd);
        // _exit skips the exit handlers and stdio buffers copied from the test process. A failed
        // chdir and a failed execv both show as 127.
        if (!how.workDir.empty() && chdir(how.workDir.c_str()) != 0) _exit(127);
        // Splits at the first '=', so "A=b=c" sets A to "b=c"; an entry without '=' is skipped.
        for (const std::string& setting : how.env) {
            const std::size_t eq = setting.find('=');
            if (eq != std::string::npos) setenv(setting.substr(0, eq).c_str(), setting.c_str() + eq + 1, 1);
        }
        // execv wants writable strings and a closing null pointer; program and copies own the
        // characters and must live until the call.
        std::vector<char*> argv;
        std::string program = exe;
        argv.push_back(program.data());
        std::vector<std::string> copies(args);
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end open, ReadAll would never see the end of the output.
    close(outPipe[1]);
    if (how.separateErrors) {
        close(errPipe[1]);
        // standard error is read after standard output: the tools write little to either
        result.out = ReadAll(outPipe[0]);
        result.err = ReadAll(errPipe[0]);
    } else {
        result.out = ReadAll(outPipe[0]);
    }
    int status = 0;
    // Waiting comes after reading, because a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, so signal 11 gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunResult RunMeroda(const std::vector<std::string>& args, const std::string& workDir) {
    ProgramRun how;
    how.workDir = workDir;
    return RunProgram(MERODA_EXE, args, how);
}

std::string WriteScript(const TempDir& dir, const std::string& text, const std::string& name) {
    std::string path = dir.File(name);
    WriteFile(path, text);
    return path;
}

RunResult RunSession(const TempDir& dir, const std::string& script, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args(extraArgs);
    // An existing home is kept, so a second session in the same directory sees the files of the
    // first.
    std::filesystem::create_directories(dir.File("home"));
    args.push_back("--headless");
    args.push_back("--home");
    args.push_back(dir.File("home"));
    args.push_back("--script");
    args.push_back(WriteScript(dir, script));
    args.push_back("--screenshot");
    args.push_back(dir.File("shot.png"));
    return RunMeroda(args, dir.path);
}

bool LoadPng(const std::string& path, Image& image) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return false;
    image.width = static_cast<int>(img.width);
    image.height = static_cast<int>(img.height);
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // Rows are packed without padding, so pixel i starts at byte 3 * i; bytes 0x12, 0x34, 0x56
    // become 0x123456.
    for (size_t i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
    return true;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace testsupport
