#pragma once
// A lock that one process at a time holds on a file: an exclusive kernel lock on the open file,
// so the system gives it back when the holder ends in any way (also when it is killed), and a
// program started after a killed one takes the file over. The file is made readable and
// writable for every user, and a file that cannot be opened for writing is locked read-only,
// so the lock also keeps out a second user. The holder's process id stands in the file for
// whoever looks at it (when the holder could write it).
#include <string>

class TFolderLock {
  public:
    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    enum class Result { Taken, HeldByOther, Failed };
    // Takes the lock on the file (created when missing). HeldByOther: a living process holds
    // it; Failed: the file can neither be made nor opened (for example a read-only folder
    // without it), or not locked.
    Result Take(const std::string& path);
    // Gives the lock back and removes the file; also done by the destructor.
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::string path_;
};
