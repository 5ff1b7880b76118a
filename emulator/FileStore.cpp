/*
 * Reads, replaces, renames and extends files, reporting failure through return values except in
 * AppendLine, which drops errors silently.
 */
#include "FileStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace emu {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Writes a temporary file beside the target and renames it over the old one, so a failed write
// leaves the old content in place.
bool ReplaceFile(const std::string& path, const void* data, size_t size) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the test so that it runs even after a short write; it can also reveal
    // an error in flushing buffered data.
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool SetFileAside(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        const std::string target = path + ".bad" + (i ? std::to_string(i) : std::string());
        struct stat st {};
        // Taken names are skipped because rename would replace them. The names tried are ".bad",
        // then ".bad1" to ".bad99".
        if (stat(target.c_str(), &st) == 0) continue;
        return std::rename(path.c_str(), target.c_str()) == 0;
    }
    return false;
}

void AppendLine(const std::string& path, const std::string& line) {
    if (path.empty()) return;
    if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

}  // namespace emu
