// Fresh files created exclusively and moved into place by rename, never through a link.
#include "platform/host_files.h"
#include "platform/host_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform::detail {
namespace {

constexpr int kNameTries = 256;

unsigned hostWrites = 0;  // changes made so far (NoteHostWrite)

// Successive candidates differ in every run and every call, so a stale or
// planted entry under one name costs one more try, not a failure.
uint32_t NextCandidate() {
    static uint32_t state = static_cast<uint32_t>(::getpid()) * 2654435761u;
    // The step wraps modulo 2^32; the low bits of such a generator repeat after short periods, so
    // the upper 16 are returned.
    state = state * 1664525u + 1013904223u;
    return state >> 16;
}

}  // namespace

int CreateFreshFile(const std::string& dir, const std::string& prefix, const std::string& suffix, std::string& path) {
    for (int i = 0; i < kNameTries; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", NextCandidate() & 0xFFFFu);
        std::string candidate = dir + "/" + prefix + hex + suffix;
        int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

void NoteHostWrite() { ++hostWrites; }

unsigned HostWriteCount() { return hostWrites; }

int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

std::string HostDirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the slash is at 0 and substr would give an empty string, so the root is returned;
    // "/a/b" gives "/a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

void TakeOverAttributes(const std::string& fresh, const std::string& target) {
    struct stat old = {};
    if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    struct stat made = {};
    if (::lstat(fresh.c_str(), &made) != 0) return;
    // refused (another user's file), the file stays the process's own; the
    // permission bits only, never set-id bits on a file of another owner
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::lchown(fresh.c_str(), old.st_uid, old.st_gid) != 0)
            static_cast<void>(::lchown(fresh.c_str(), static_cast<uid_t>(-1), old.st_gid));
    }
    static_cast<void>(::chmod(fresh.c_str(), old.st_mode & 0777));
}

bool MoveIntoPlace(const std::string& fresh, const std::string& target, bool replace) {
    if (replace) TakeOverAttributes(fresh, target);
    int result = replace ? ::rename(fresh.c_str(), target.c_str()) : RenameNoReplace(fresh, target);
    if (result == 0) {
        NoteHostWrite();
        return true;
    }
    int error = errno;
    ::unlink(fresh.c_str());
    errno = error;
    return false;
}

}  // namespace platform::detail

namespace platform {

bool WriteHostFileWhole(const std::string& path, const std::string& bytes) {
    std::string fresh;
    const int fd = detail::CreateFreshFile(detail::HostDirectoryOf(path), ".", ".part", fresh);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write may accept fewer bytes than asked, so done advances by what was taken; empty input
    // skips the loop and yields an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(fresh.c_str());
            errno = error;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // close can still report a delayed write error, so the rename waits for its success.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        errno = error;
        return false;
    }
    // No unlink is needed here on failure: MoveIntoPlace removes the fresh file itself.
    return detail::MoveIntoPlace(fresh, path, true);
}

}  // namespace platform
