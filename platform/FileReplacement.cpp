/*
 * Writes a file under a temporary name and renames it over the target once everything has
 * succeeded. A failed write is remembered in failed_, so Commit refuses the rename, and an empty
 * temp_ means there is no temporary file left to remove.
 */
#include "platform/FileReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

TFileReplacement::TFileReplacement(std::string path) : path_(std::move(path)) {
    temp_ = path_ + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        // No file was created, so Discard must find no name to delete.
        temp_.clear();
        return;
    }
    // mkstemp gives 0600; the new file gets the permissions any newly created file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) failed_ = true;
}

TFileReplacement::~TFileReplacement() { Discard(); }

bool TFileReplacement::Write(const void* data, size_t n) {
    if (!Good()) return false;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd_, bytes + done, n - done);
        // A signal interrupted the call before anything was written, so it is repeated.
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            failed_ = true;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

bool TFileReplacement::Commit() {
    if (fd_ < 0) return false;
    // Flushed before the rename, or a crash could leave the new name on incomplete data.
    bool ok = !failed_ && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(temp_.c_str(), path_.c_str()) == 0;
    if (ok) {
        temp_.clear();
        return true;
    }
    failed_ = true;
    Discard();
    return false;
}

void TFileReplacement::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    TFileReplacement file(path);
    file.Write(bytes);
    return file.Commit();
}
