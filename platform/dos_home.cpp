// The home as drive C: (created, missing bundled files copied in) and the start directory as D:.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/host_files.h"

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

bool CopyBytes(int in, int out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

std::set<std::string> FoldedNamesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        names.insert(FoldedName(e.path().filename().string()));
    return names;
}

// Copies under a fresh name first, so that a copy cut short (disk full)
// never leaves a damaged file that a later start would take for the user's.
// mended: the fresh file is created exclusively and moved in without
// replacing anything, so a link planted in the home (under the temporary
// name or the file's own) is never written through.
bool CopyIn(const fs::path& source, const fs::path& home, std::string& error) {
    error = "Cannot copy " + source.string() + " into the home " + home.string();
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::string fresh, prefix(1, '.');
    prefix.append(source.filename().string()).push_back('.');
    int out = detail::CreateFreshFile(home.string(), prefix, ".part", fresh);
    bool copied = out >= 0 && CopyBytes(in, out);
    ::close(in);
    if (out >= 0 && ::close(out) != 0) copied = false;
    if (out < 0) return false;
    if (!copied) {
        ::unlink(fresh.c_str());
        return false;
    }
    // a file of that name that turned up meanwhile is the user's and stays
    if (!detail::MoveIntoPlace(fresh, (home / source.filename()).string(), false) && errno != EEXIST) return false;
    error.clear();
    return true;
}

bool FillHome(const fs::path& home, const fs::path& bundled, std::string& error) {
    std::error_code ec;
    if (bundled.empty() || !fs::is_directory(bundled, ec)) return true;
    std::set<std::string> present = FoldedNamesIn(home);
    std::vector<fs::path> files;
    // mended: only files the program can see are bundled files; others
    // (".keep") were copied into every home, and a read-only home holding
    // every real one could not start because of them
    std::string dosName;
    for (const fs::directory_entry& e : fs::directory_iterator(bundled, ec))
        if (e.is_regular_file(ec) && detail::HostNameToDos(e.path().filename().string(), dosName))
            files.push_back(e.path());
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

bool SetUpHome(const std::string& homeDir, const std::string& bundledDir, const std::string& startDir,
               std::string& error) {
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
