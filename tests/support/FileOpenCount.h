#pragma once
// Counts how often a file is opened, as the system sees it (inotify), so that a test can say
// "read once" about a reader without timing it: a reader that opens the file for every key
// shows in the count on any machine, fast or slow.
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class TFileOpenCount {
  public:
    explicit TFileOpenCount(const std::string& path)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
    }
    ~TFileOpenCount() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFileOpenCount(const TFileOpenCount&) = delete;
    TFileOpenCount& operator=(const TFileOpenCount&) = delete;

    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
    // The opens since the watch began (events already queued by the kernel when asked).
    int Opens() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_OPEN) ++opens_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return opens_;
    }

  private:
    int fd_ = -1;
    int watch_ = -1;
    int opens_ = 0;
};
