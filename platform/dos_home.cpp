// The home as drive C: (created, missing bundled files copied in) and the start directory as D:.
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Names compared as the program compares them: by DOS name where there is
// one, else by the host name with ASCII letters folded.
std::string FoldedName(const std::string& hostName) {
    std::string dosName;
    if (detail::HostNameToDos(hostName, dosName)) return "D" + dosName;
    std::string folded = hostName;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "H" + folded;
}

std::set<std::string> FoldedNamesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        names.insert(FoldedName(e.path().filename().string()));
    return names;
}

// Copies under a temporary name first, so that a copy cut short (disk full)
// never leaves a damaged file that a later start would take for the user's.
bool CopyIn(const fs::path& source, const fs::path& home, std::string& error) {
    fs::path target = home / source.filename();
    fs::path part = home / ("." + source.filename().string() + ".part");
    std::error_code ec;
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    error = "Cannot copy " + source.string() + " into the home " + home.string();
    return false;
}

bool FillHome(const fs::path& home, const fs::path& bundled, std::string& error) {
    std::error_code ec;
    if (bundled.empty() || !fs::is_directory(bundled, ec)) return true;
    std::set<std::string> present = FoldedNamesIn(home);
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(bundled, ec))
        if (e.is_regular_file(ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        if (present.count(FoldedName(f.filename().string())) != 0) continue;  // never overwritten
        if (!CopyIn(f, home, error)) return false;
    }
    return true;
}

bool SameDirectory(const std::string& a, const std::string& b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace

bool SetUpHome(const std::string& homeDir, const std::string& bundledDir,
               const std::string& startDir, std::string& error) {
    if (homeDir.empty()) {
        error = "No home directory";
        return false;
    }
    std::error_code ec;
    fs::create_directories(homeDir, ec);
    if (ec || !fs::is_directory(homeDir, ec)) {
        error = "Cannot create the home directory " + homeDir;
        return false;
    }
    if (!FillHome(homeDir, bundledDir, error)) return false;
    if (!MapDrive('C', homeDir)) {
        error = "Cannot use the home directory " + homeDir;
        return false;
    }
    if (!startDir.empty() && !SameDirectory(startDir, homeDir) && fs::is_directory(startDir, ec))
        MapDrive('D', startDir);
    return true;
}

}  // namespace platform
