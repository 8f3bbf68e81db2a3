// DOS file handles over host files: open, create, read, write, seek, close; delete, rename, mkdir.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/host_files.h"

namespace platform {
namespace {

constexpr int kFirstHandle = 5;  // 0..4 belong to the standard devices
constexpr int kMaxOpenFiles = 15;

struct OpenFile {
    int fd = -1;           // host descriptor, -1 = free slot
    int mode = kOpenRead;  // kOpenRead, kOpenWrite or kOpenReadWrite
};

std::array<OpenFile, kMaxOpenFiles> openFiles;

// The armed fault: its operation fails when the countdown reaches 0.
struct ArmedFault {
    DosFault operation = DosFault::Write;
    unsigned countdown = 0;  // 1 = the next such operation fails; 0 = none armed
    int error = kDosOk;      // what the failing operation answers
    bool halfWrite = false;  // a failing write stores the first half of its bytes
};
ArmedFault armedFault;

// The file the last DosReplace took out of the directory, still open so
// that its blocks are released later, or -1. A host file system that
// flushes the new file's data when a rename replaces another (ext4 does,
// so that a crash cannot leave an empty file) has just started writing
// it, and releasing the old blocks (with online discard) would wait for
// that write: a large save then took twice as long. They are released
// before the next file is created, so no save needs more free space than
// before.
int replacedFile = -1;

void ReleaseReplacedFile() {
    if (replacedFile < 0) return;
    ::close(replacedFile);
    replacedFile = -1;
}

OpenFile* FileOf(int handle) {
    int index = handle - kFirstHandle;
    if (index < 0 || index >= kMaxOpenFiles) return nullptr;
    OpenFile& f = openFiles[static_cast<std::size_t>(index)];
    return f.fd < 0 ? nullptr : &f;
}

int FreeSlot() {
    for (int i = 0; i < kMaxOpenFiles; ++i)
        if (openFiles[static_cast<std::size_t>(i)].fd < 0) return i;
    return -1;
}

// The existing regular file behind a resolved path, or the DOS error.
int ExistingFile(const detail::ResolvedPath& r, struct stat& st) {
    if (r.name.empty()) return kDosPathNotFound;
    if (!r.exists) return kDosFileNotFound;
    if (::stat(r.host.c_str(), &st) != 0) return detail::DosErrorFromErrno(errno, kDosFileNotFound);
    return S_ISREG(st.st_mode) ? kDosOk : kDosAccessDenied;
}

// Opens without following a last link (the path is resolved already) and
// without blocking on anything that is not a regular file.
int OpenHost(const std::string& host, int flags, int mode, int& handle) {
    int slot = FreeSlot();
    if (slot < 0) return kDosTooManyOpenFiles;
    int fd = ::open(host.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return detail::DosErrorFromErrno(errno, kDosAccessDenied);
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kDosAccessDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{fd, mode};
    handle = kFirstHandle + slot;
    return kDosOk;
}

int HostOpenFlags(int mode) {
    if (mode == kOpenWrite) return O_WRONLY;
    return mode == kOpenReadWrite ? O_RDWR : O_RDONLY;
}

// The error of an injected failure of this operation, else kDosOk.
int InjectedFailure(DosFault operation) {
    if (armedFault.countdown == 0 || armedFault.operation != operation) return kDosOk;
    return --armedFault.countdown == 0 ? armedFault.error : kDosOk;
}

}  // namespace

// ---- handles ---------------------------------------------------------------------------

int DosOpen(const std::string& path, int mode, int& handle) {
    handle = -1;
    if (mode < kOpenRead || mode > kOpenReadWrite) return kDosInvalidAccess;
    detail::ResolvedPath r;
    if (int error = detail::ResolveDosPath(path, false, r); error != kDosOk) return error;
    struct stat st = {};
    if (int error = ExistingFile(r, st); error != kDosOk) return error;
    if (mode != kOpenRead && detail::HostReadOnly(r.host, st.st_mode)) return kDosAccessDenied;
    return OpenHost(r.host, HostOpenFlags(mode), mode, handle);
}

int DosCreate(const std::string& path, int& handle) {
    handle = -1;
    ReleaseReplacedFile();
    detail::ResolvedPath r;
    if (int error = detail::ResolveDosPath(path, false, r); error != kDosOk) return error;
    if (r.name.empty()) return kDosPathNotFound;
    if (int error = InjectedFailure(DosFault::Create); error != kDosOk) return error;
    if (!r.exists) return OpenHost(r.host, O_RDWR | O_CREAT | O_EXCL, kOpenReadWrite, handle);
    struct stat st = {};
    if (int error = ExistingFile(r, st); error != kDosOk) return error;
    if (detail::HostReadOnly(r.host, st.st_mode)) return kDosAccessDenied;
    return OpenHost(r.host, O_RDWR | O_TRUNC, kOpenReadWrite, handle);
}

int DosCreateTemporary(const std::string& directory, std::string& path, int& handle) {
    handle = -1;
    ReleaseReplacedFile();
    detail::ResolvedPath r;
    std::string dir = directory.empty() ? CurrentDirectory() : directory;
    if (!dir.empty() && dir.back() != '\\' && dir.back() != ':') dir += '\\';
    if (int error = detail::ResolveDosPath(dir, false, r); error != kDosOk) return error;
    int slot = FreeSlot();
    if (slot < 0) return kDosTooManyOpenFiles;
    if (int error = InjectedFailure(DosFault::Create); error != kDosOk) return error;
    std::string host;
    // Fresh hex digits never collide with a DOS name in another case: both
    // the prefix and the digits are upper case already.
    int fd = detail::CreateFreshFile(r.dirHost, "MERO", ".TMP", host);
    if (fd < 0) return detail::DosErrorFromErrno(errno, kDosAccessDenied);
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{fd, kOpenReadWrite};
    handle = kFirstHandle + slot;
    path = dir + host.substr(host.size() - 12);
    return kDosOk;
}

int DosRead(int handle, void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    OpenFile* f = FileOf(handle);
    if (f == nullptr) return kDosInvalidHandle;
    if (f->mode == kOpenWrite) return kDosAccessDenied;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (done < count) {
        ssize_t n = ::read(f->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kDosReadFault;
        if (n == 0) break;  // end of file: a short read is no error
        done += static_cast<uint32_t>(n);
    }
    return kDosOk;
}

int DosWrite(int handle, const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    OpenFile* f = FileOf(handle);
    if (f == nullptr) return kDosInvalidHandle;
    if (f->mode == kOpenRead) return kDosAccessDenied;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    if (int error = InjectedFailure(DosFault::Write); error != kDosOk) {
        // as a full disk does: the first half gets there, then the write fails
        count = armedFault.halfWrite ? count / 2 : 0;
        while (done < count) {
            ssize_t n = ::write(f->fd, bytes + done, count - done);
            if (n <= 0) break;
            done += static_cast<uint32_t>(n);
        }
        return error;
    }
    while (done < count) {
        ssize_t n = ::write(f->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return detail::DosErrorFromErrno(errno, kDosWriteFault);
        if (n == 0) return kDosDiskFull;
        done += static_cast<uint32_t>(n);
    }
    return kDosOk;
}

int DosSeek(int handle, int32_t offset, int whence, uint32_t& newPos) {
    OpenFile* f = FileOf(handle);
    if (f == nullptr) return kDosInvalidHandle;
    if (whence < 0 || whence > 2) return kDosInvalidFunction;
    off_t current = ::lseek(f->fd, 0, SEEK_CUR);
    off_t base = whence == 0 ? 0 : current;
    if (whence == 2) {
        struct stat st = {};
        if (::fstat(f->fd, &st) != 0) return kDosReadFault;
        base = st.st_size;
    }
    off_t target = base + offset;
    if (current < 0 || target < 0 || target > off_t{0xFFFFFFFF}) return kDosInvalidFunction;
    if (::lseek(f->fd, target, SEEK_SET) < 0) return kDosInvalidFunction;
    newPos = static_cast<uint32_t>(target);
    return kDosOk;
}

int DosFileSize(int handle, uint32_t& size) {
    OpenFile* f = FileOf(handle);
    if (f == nullptr) return kDosInvalidHandle;
    struct stat st = {};
    if (::fstat(f->fd, &st) != 0) return kDosReadFault;
    size = st.st_size > off_t{0xFFFFFFFF} ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return kDosOk;
}

int DosClose(int handle) {
    OpenFile* f = FileOf(handle);
    if (f == nullptr) return kDosInvalidHandle;
    ::close(f->fd);
    if (f->mode != kOpenRead) detail::NoteHostWrite();
    *f = OpenFile{};
    return InjectedFailure(DosFault::Close);
}

int detail::HostDescriptor(int handle) {
    const OpenFile* f = FileOf(handle);
    return f == nullptr ? -1 : f->fd;
}

void DosFailAfter(DosFault operation, unsigned n, int error) { armedFault = ArmedFault{operation, n, error, true}; }

bool DosFaultPending() { return armedFault.countdown != 0; }

void DosFailWriteAfter(unsigned n) { armedFault = ArmedFault{DosFault::Write, n, kDosDiskFull, false}; }

// ---- directory entries -----------------------------------------------------------------

int DosDelete(const std::string& path) {
    detail::ResolvedPath r;
    if (int error = detail::ResolveDosPath(path, false, r); error != kDosOk) return error;
    struct stat st = {};
    if (int error = ExistingFile(r, st); error != kDosOk) return error;
    if (detail::HostReadOnly(r.host, st.st_mode)) return kDosAccessDenied;
    if (int error = InjectedFailure(DosFault::Delete); error != kDosOk) return error;
    if (::unlink(r.entry.c_str()) != 0) return detail::DosErrorFromErrno(errno, kDosAccessDenied);
    detail::NoteHostWrite();
    return kDosOk;
}

int DosRename(const std::string& from, const std::string& to) {
    detail::ResolvedPath src, dst;
    if (int error = detail::ResolveDosPath(from, false, src); error != kDosOk) return error;
    if (int error = detail::ResolveDosPath(to, false, dst); error != kDosOk) return error;
    if (src.name.empty() || dst.name.empty()) return kDosPathNotFound;
    if (!src.exists) return kDosFileNotFound;
    if (src.drive != dst.drive) return kDosNotSameDevice;
    // A rename onto itself may still change the host spelling ("bild.drw" to "BILD.DRW").
    bool sameEntry = dst.exists && dst.entry == src.entry;
    if (dst.exists && !sameEntry) return kDosAccessDenied;
    std::string target = dst.dirHost + "/" + Cp437ToUtf8(dst.name);
    if (target == src.entry) return kDosOk;
    if (int error = InjectedFailure(DosFault::Rename); error != kDosOk) return error;
    if (detail::RenameNoReplace(src.entry, target) != 0) return detail::DosErrorFromErrno(errno, kDosAccessDenied);
    detail::NoteHostWrite();
    return kDosOk;
}

int DosReplace(const std::string& from, const std::string& to) {
    detail::ResolvedPath src, dst;
    if (int error = detail::ResolveDosPath(from, false, src); error != kDosOk) return error;
    if (int error = detail::ResolveDosPath(to, false, dst); error != kDosOk) return error;
    struct stat st = {};
    if (int error = ExistingFile(src, st); error != kDosOk) return error;
    if (dst.name.empty()) return kDosPathNotFound;
    if (src.drive != dst.drive || src.dirHost != dst.dirHost) return kDosNotSameDevice;
    if (dst.exists) {
        if (int error = ExistingFile(dst, st); error != kDosOk) return error;
        if (detail::HostReadOnly(dst.host, st.st_mode)) return kDosAccessDenied;
    }
    if (int error = InjectedFailure(DosFault::Rename); error != kDosOk) return error;
    if (dst.exists) detail::TakeOverAttributes(src.entry, dst.entry);
    // held where it can be (a file that cannot be opened is released at once)
    int replaced = dst.exists ? ::open(dst.entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (::rename(src.entry.c_str(), dst.entry.c_str()) != 0) {
        int error = errno;
        if (replaced >= 0) ::close(replaced);
        return detail::DosErrorFromErrno(error, kDosAccessDenied);
    }
    ReleaseReplacedFile();
    replacedFile = replaced;
    detail::NoteHostWrite();
    return kDosOk;
}

int DosWriteWholeFile(const std::string& path, const void* bytes, uint32_t size) {
    const std::size_t cut = path.find_last_of("\\:");
    const std::string directory = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string temporary;
    int handle = -1;
    if (int error = DosCreateTemporary(directory, temporary, handle); error != kDosOk) return error;
    uint32_t done = 0;
    int error = DosWrite(handle, bytes, size, done);
    if (error == kDosOk && done != size) error = kDosDiskFull;
    const int closeError = DosClose(handle);
    if (error == kDosOk) error = closeError;
    if (error == kDosOk) error = DosReplace(temporary, path);
    if (error != kDosOk) DosDelete(temporary);
    return error;
}

int DosMakeDir(const std::string& path) {
    detail::ResolvedPath r;
    if (int error = detail::ResolveDosPath(path, false, r); error != kDosOk) return error;
    if (r.name.empty()) return kDosPathNotFound;
    if (r.exists) return kDosAccessDenied;
    if (::mkdir(r.host.c_str(), 0777) != 0) return detail::DosErrorFromErrno(errno, kDosAccessDenied);
    detail::NoteHostWrite();
    return kDosOk;
}

}  // namespace platform
