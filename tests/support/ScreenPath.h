#pragma once
// Where the tests leave their screenshots: build/screens/ beside the program folder, so every
// checkout keeps its own and a newcomer finds them next to the build.
#include <filesystem>
#include <QString>

inline QString ScreenPath(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(ZEV_BIN_DIR).parent_path() / "screens";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return QString::fromStdString((dir / name).string());
}
