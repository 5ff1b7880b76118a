#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TFolderLock::~TFolderLock() { Release(); }

TFolderLock::Result TFolderLock::Take(const std::string& path) {
    Release();
    // A holder that ends between our open and our lock removes the file we opened: then the
    // lock we got is on a file nobody else will see, and we try again on the path's new file.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Not inherited by programs this one starts, which would otherwise keep it locked.
        // Every user of the folder must be able to open the file: a file another user made is
        // locked through a read-only descriptor when it cannot be opened for writing.
        bool writable = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Shared whatever the creator's umask.
            if (::fchmod(fd, 0666) != 0) {
                // The lock holds all the same; only another user may then open it read-only.
            }
        } else {
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        }
        if (fd < 0) {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            writable = false;
        }
        if (fd < 0 && errno == ENOENT) continue;  // removed by a holder that just ended
        if (fd < 0) return Result::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::HeldByOther : Result::Failed;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || ::stat(path.c_str(), &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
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
