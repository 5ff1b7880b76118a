#include "check/PathShortening.h"

#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string ShortenPath(const std::string& path, int maxWidth,
                        const std::function<int(const std::string&)>& measure) {
    if (measure(path) <= maxWidth) return path;

    // Root: "C:\" or "C:" or a leading separator (also "//server" style).
    size_t rootEnd = 0;
    if (path.size() >= 2 && path[1] == ':') rootEnd = 2;
    while (rootEnd < path.size() && IsSeparator(path[rootEnd])) ++rootEnd;
    const std::string root = path.substr(0, rootEnd);

    // Folders and the file name after the root.
    std::vector<std::string> parts;
    std::string current;
    char separator = '/';
    for (size_t i = rootEnd; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            separator = path[i];
            parts.push_back(current);
            current.clear();
        } else {
            current += path[i];
        }
    }
    const std::string fileName = current;
    if (parts.empty()) return path;  // nothing to leave out

    // Leave out folders from the left until it fits.
    for (size_t drop = 1; drop <= parts.size(); ++drop) {
        std::string text = root + "...";
        for (size_t i = drop; i < parts.size(); ++i) text += separator + parts[i];
        text += separator + fileName;
        if (measure(text) <= maxWidth || drop == parts.size()) return text;
    }
    return path;
}
