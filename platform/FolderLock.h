#pragma once
// A lock that one process at a time holds on a folder: an exclusive kernel lock on the folder
// itself and on a lock file in it, so the system gives both back when the holder ends in any
// way (also when it is killed), and a program started after a killed one takes them over. The
// file is made readable and writable for every user, and a file that cannot be opened for
// writing is locked read-only, so the lock also keeps out a second user. The holder's process
// id stands in the file for whoever looks at it (when the holder could write it).
//
// The lock file lies in a folder other users may write to, so its name is never trusted: a name
// that is a symbolic link (or a second name of another file) or anything but a plain file is
// never followed, opened for writing or truncated, and the lock is refused. Another user may
// also rename a file of their own over the name while a holder runs: the next start then finds
// a file nobody has locked, but not the folder, which no rename inside it replaces.
#include <string>

class TFolderLock {
  public:
    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    enum class Result {
        Taken,
        HeldByOther,     // a living process holds it
        IsLink,          // the name is a symbolic link, or one of several names of a file
        NotAFile,        // the name is a folder, a pipe, a device or a socket
        ReadOnlyFolder,  // no lock file lies there and this user may not make one: the folder
                         // is read-only to it (the folder itself is locked where it can be)
        Failed,          // the lock cannot be held: the folder is missing, the file cannot be
                         // opened or locked, or its name kept changing while it was taken
    };
    // Takes the lock on the folder of path and on the file path (created when missing).
    Result Take(const std::string& path);
    // Gives the lock back and removes the file; also done by the destructor.
    void Release();
    // The folder or the file is locked: what a read-only folder allows or all of the lock.
    bool Held() const { return folderFd_ >= 0 || fd_ >= 0; }

  private:
    Result TakeFile(const std::string& path);

    int fd_ = -1;
    int folderFd_ = -1;
    std::string path_;
};
