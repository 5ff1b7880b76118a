/*
 * Keeps the program folder in one mutex-guarded string, which the first ProgramFolder call fills
 * from the executable's place unless SetProgramFolder has filled it before.
 */
#include "platform/ProgramFolder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

std::mutex folderMutex;
std::string folderOverride;

std::string WithTrailingSlash(std::string folder) {
    for (auto& c : folder) {
        if (c == '\\') c = '/';
    }
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string ExecutableFolder() {
    std::error_code ec;
    // This link names the running executable wherever it was started from; the working folder
    // serves only when the link cannot be read.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return WithTrailingSlash(std::filesystem::current_path(ec).string());
    return WithTrailingSlash(exe.parent_path().string());
}

}  // namespace

std::string ProgramFolder() {
    std::lock_guard<std::mutex> lock(folderMutex);
    if (folderOverride.empty()) folderOverride = ExecutableFolder();
    return folderOverride;
}

void SetProgramFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    folderOverride = folder.empty() ? ExecutableFolder() : WithTrailingSlash(folder);
}

std::string NativePath(std::string path) {
    for (auto& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}
