#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TFolderLock::~TFolderLock() { Release(); }

namespace {

// Opens the name as it stands: a symbolic link is not followed (ELOOP), and a pipe or device
// does not block the open; what was opened is looked at before anything is written to it.
// Not inherited by programs this one starts, which would otherwise keep it locked.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

}  // namespace

TFolderLock::Result TFolderLock::Take(const std::string& path) {
    Release();
    // A holder that ends between our open and our lock removes the file we opened: then the
    // lock we got is on a file nobody else will see, and we try again on the path's new file.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Every user of the folder must be able to open the file: a file another user made is
        // locked through a read-only descriptor when it cannot be opened for writing.
        bool writable = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
        if (fd >= 0) {
            // Shared whatever the creator's umask.
            if (::fchmod(fd, 0666) != 0) {
                // The lock holds all the same; only another user may then open it read-only.
            }
        } else {
            fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
        }
        if (fd < 0 && errno == ELOOP) return Result::IsLink;
        if (fd < 0) {
            // A folder cannot be opened for writing; read-only it is opened, and refused below.
            fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
            writable = false;
        }
        if (fd < 0 && errno == ELOOP) return Result::IsLink;
        // A socket, or a device without its driver.
        if (fd < 0 && errno == ENXIO) return Result::NotAFile;
        if (fd < 0 && errno == ENOENT) continue;  // removed by a holder that just ended
        if (fd < 0) return Result::Failed;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            ::close(fd);
            return Result::Failed;
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Result::NotAFile;
        }
        // A second name of another file (a hard link to the history table, say).
        if (opened.st_nlink > 1) {
            ::close(fd);
            return Result::IsLink;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::HeldByOther : Result::Failed;
        }
        // The name must still be this file (lstat: a link put there meanwhile is not it).
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        // The file of a killed holder still names it: it now names us.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (!writable || ::ftruncate(fd, 0) != 0 ||
            ::write(fd, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
            // The lock holds all the same; only the note for the reader is missing.
        }
        fd_ = fd;
        path_ = path;
        return Result::Taken;
    }
    return Result::Failed;
}

void TFolderLock::Release() {
    if (fd_ < 0) return;
    // Removed while still locked, so no one takes over a file that is about to vanish.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
