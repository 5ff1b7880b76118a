/*
 * Reads the running executable's path from the Linux link /proc/self/exe, falls back to a fixed
 * name, and derives the settings file name from it.
 */
#include "ProgramFile.h"

#include <filesystem>

#include "platform/ProgramFolder.h"

std::string ProgramFileName() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.filename().empty()) return "Zev_Velto";
    return exe.filename().string();
}

std::string ProgramSettingsFileName() {
    return ProgramFolder() +
           std::filesystem::path(ProgramFileName()).replace_extension(".ini").string();
}
