#pragma once
// A file written anew in place of the one of that name: the bytes go to a new temporary file
// in the same folder, which is flushed to disk and then renamed over the target in one step.
// A crash, a full disk or a folder that cannot be written leaves the old file as it was (or no
// file, when there was none), never one that is half old and half new, and no temporary file.
#include <cstddef>
#include <string>
#include <string_view>

class TFileReplacement {
  public:
    // Creates the temporary file beside path (exclusively, so no link of that name is followed).
    explicit TFileReplacement(std::string path);
    // Without a successful Commit the temporary file is removed and the target stays.
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // The temporary file exists and every write so far went through.
    bool Good() const { return fd_ >= 0 && !failed_; }
    // The open temporary file, for a writer that writes through a descriptor of its own (it must
    // not close it); -1 when it could not be created.
    int Descriptor() const { return fd_; }
    // Appends n bytes; false (and every later Commit fails) when they could not be written.
    bool Write(const void* data, size_t n);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // A writer that used Descriptor() reports that its part failed.
    void Fail() { failed_ = true; }
    // Flushes the temporary file to disk and renames it over the target. The rename replaces
    // the name itself: a link of that name is replaced, never written through. False when
    // anything failed: the target is untouched and the temporary file gone.
    bool Commit();

  private:
    void Discard();
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole file in one call: true when path now holds exactly bytes.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);
