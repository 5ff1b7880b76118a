#pragma once
// Failures of the file system for tests: a folder the code under test cannot write to, and a
// disk that is full after some bytes.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

// Makes folder readable but not writable, and lets "nobody" through parent (a folder the test
// made itself: only its search bit is given to others).
inline void LockFolder(const std::string& folder, const std::string& parent) {
    ::chmod(folder.c_str(), 0555);
    if (!parent.empty()) ::chmod(parent.c_str(), 0711);
}
inline void UnlockFolder(const std::string& folder) { ::chmod(folder.c_str(), 0755); }

// Runs call in a child process that is not root (root may write everywhere: the child becomes
// "nobody" first) and returns what it returned; false when the child did not finish. Only for
// calls into the C library: a child of a process with other threads must not take their locks.
inline bool RunWithoutRoot(const std::function<bool()>& call) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);  // a child that hangs ends, and the test fails
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(call() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}

// While it lives, no file of this process grows past bytes: a write beyond fails as on a full
// disk (the signal such a write sends is ignored meanwhile).
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(long bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = before_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    struct rlimit before_ = {};
    void (*handler_)(int) = SIG_DFL;
};
