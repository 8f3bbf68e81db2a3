// Questions about host paths for the layers above platform/: files, directories, names.
#include "platform/host_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

bool IsHostFile(const std::string& path) {
    std::error_code ec;
    // Passing ec makes a missing or unreadable path answer false instead of throwing.
    return fs::is_regular_file(path, ec);
}

bool HostPathExists(const std::string& path) {
    std::error_code ec;
    // Looks at the entry itself, so a dangling link still counts.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsHostDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string HostFileName(const std::string& path) { return fs::path(path).filename().string(); }

// Only the last extension goes: "a.tar.gz" gives "a.tar", while ".part" stays whole.
std::string HostFileStem(const std::string& path) { return fs::path(path).stem().string(); }

bool MakeHostDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory already there, so a fresh look decides.
    return fs::is_directory(path, ec);
}

std::string HostTempDirectory() {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    // ec is also set when $TMPDIR names no directory.
    return ec ? std::string("/tmp") : dir.string();
}

bool RemoveHostFile(const std::string& path) {
    std::error_code ec;
    // fs::remove would delete an empty directory; a link to one passes and is itself removed.
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove(path, ec);
    return !HostPathExists(path);
}

bool StderrIsTerminal() { return ::isatty(2) == 1; }

}  // namespace platform
