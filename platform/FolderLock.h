#pragma once
// A lock that one process at a time holds on a file: an exclusive kernel lock on the open file,
// so the system gives it back when the holder ends in any way (also when it is killed), and a
// program started after a killed one takes the file over. The file is made readable and
// writable for every user, and a file that cannot be opened for writing is locked read-only,
// so the lock also keeps out a second user. The holder's process id stands in the file for
// whoever looks at it (when the holder could write it).
//
// The lock file lies in a folder other users may write to, so its name is never trusted: a name
// that is a symbolic link (or a second name of another file) or anything but a plain file is
// never followed, written or truncated, and the lock is refused.
#include <string>

class TFolderLock {
  public:
    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    enum class Result {
        Taken,
        HeldByOther,  // a living process holds it
        IsLink,       // the name is a symbolic link, or one of several names of a file
        NotAFile,     // the name is a folder, a pipe, a device or a socket
        Failed,       // the file can neither be made nor opened (a read-only folder without
                      // it, for example), or not locked
    };
    // Takes the lock on the file (created when missing).
    Result Take(const std::string& path);
    // Gives the lock back and removes the file; also done by the destructor.
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::string path_;
};
