#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

TFolderLock::~TFolderLock() { Release(); }

namespace {

// Opens the name as it stands: a symbolic link is not followed (ELOOP), a pipe or device that
// takes the name between the look at it and the open neither blocks the open nor becomes the
// program's terminal; what was opened is looked at before anything is written to it. Not
// inherited by programs this one starts, which would otherwise keep it locked.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a name that is no plain file of one name is, or Taken when it is one.
TFolderLock::Result KindOfName(const struct stat& named) {
    if (S_ISLNK(named.st_mode)) return TFolderLock::Result::IsLink;
    if (!S_ISREG(named.st_mode)) return TFolderLock::Result::NotAFile;
    // A second name of another file (a hard link to the history table, say).
    if (named.st_nlink > 1) return TFolderLock::Result::IsLink;
    return TFolderLock::Result::Taken;
}

}  // namespace

TFolderLock::Result TFolderLock::Take(const std::string& path) {
    Release();
    // The folder first: a file renamed over the lock file's name hands the next start a file
    // nobody has locked, but the folder stays the one its holder locked. A file system without
    // locks on folders leaves the file's lock alone to keep a second program out.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return Result::Failed;
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(folderFd);
        if (busy) return Result::HeldByOther;
    } else {
        folderFd_ = folderFd;
    }
    const Result result = TakeFile(path);
    if (result == Result::Taken) {
        path_ = path;
    } else if (result != Result::ReadOnlyFolder) {
        Release();
    }
    return result;
}

TFolderLock::Result TFolderLock::TakeFile(const std::string& path) {
    // A holder that ends between our open and our lock removes the file we opened: then the
    // lock we got is on a file nobody else will see, and we try again on the path's new file.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The name is looked at before it is opened at all: a pipe or a device is never opened
        // for writing, and a link never followed.
        struct stat named {};
        const bool exists = ::lstat(path.c_str(), &named) == 0;
        if (!exists && errno != ENOENT) return Result::Failed;
        if (exists && KindOfName(named) != Result::Taken) return KindOfName(named);
        int fd = -1;
        // Every user of the folder must be able to open the file: a file another user made is
        // locked through a read-only descriptor when it cannot be opened for writing.
        bool writable = true;
        if (!exists) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
            if (fd >= 0) {
                // Shared whatever the creator's umask.
                if (::fchmod(fd, 0666) != 0) {
                    // The lock holds all the same; only another user may then open it read-only.
                }
            } else if (errno == EEXIST) {
                continue;  // made meanwhile: looked at again
            } else if (errno == EACCES || errno == EROFS) {
                // No file, and none may be made: a read-only folder, where nothing is written.
                if (::lstat(path.c_str(), &named) != 0 && errno == ENOENT)
                    return Result::ReadOnlyFolder;
                continue;
            } else {
                return Result::Failed;
            }
        } else {
            fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
            // Not writable for this user, or in a read-only folder: locked all the same.
            if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
                fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
                writable = false;
            }
            if (fd < 0 && errno == ELOOP) return Result::IsLink;    // a link put there meanwhile
            if (fd < 0 && errno == ENXIO) return Result::NotAFile;  // a socket, a device
            if (fd < 0 && errno == ENOENT) continue;  // removed by a holder that just ended
            if (fd < 0) return Result::Failed;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            ::close(fd);
            return Result::Failed;
        }
        // What another hand put at the name between the look and the open.
        if (const Result kind = KindOfName(opened); kind != Result::Taken) {
            ::close(fd);
            return kind;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::HeldByOther : Result::Failed;
        }
        // The name must still be this file (lstat: a link put there meanwhile is not it).
        if (::lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) {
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
        return Result::Taken;
    }
    return Result::Failed;
}

void TFolderLock::Release() {
    if (fd_ >= 0) {
        // Removed while still locked, so no one takes over a file that is about to vanish; a
        // file another hand renamed over the name is not ours to remove.
        struct stat held {
        }, named{};
        if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            SameFile(held, named))
            ::unlink(path_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    path_.clear();
    // The folder last: until the file is gone, no one else takes the lock.
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}
