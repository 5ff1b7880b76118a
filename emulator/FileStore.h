#pragma once
// Small file helpers: whole-file reads, writes that replace a file only once the new content is
// complete on disk, and the frame log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emu {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
// Writes to "<path>.tmp" and renames it over `path`; false (and `path` unchanged) on failure.
bool ReplaceFile(const std::string& path, const void* data, size_t size);
// Moves a file that cannot be used out of the way ("<path>.bad", or .bad1, .bad2, ...) so that
// nothing in it is lost; false when it could not be moved.
bool SetFileAside(const std::string& path);
void AppendLine(const std::string& path, const std::string& line);

}  // namespace emu
