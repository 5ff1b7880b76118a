#pragma once
// The names of the entries of a folder (not below it), sorted: what a test expects a folder to
// hold after a write, with no stray temporary file beside.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
