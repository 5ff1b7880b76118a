/*
 * Maps registry reads and writes to entries of Registry.ini, making a new TIniFile for each call,
 * so nothing is kept here between calls.
 */
#include "platform/Registry.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace {

TIniFile RegistryFile(const std::string& folder = "") {
    // A given folder may come without its trailing slash; an empty one means the program folder.
    std::string dir = folder.empty() ? ProgramFolder() : folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return TIniFile(dir + "Registry.ini");
}

}  // namespace

bool RegistryReadInteger(const std::string& keyPath, const std::string& valueName, int& value) {
    const TIniFile ini = RegistryFile();
    if (!ini.ValueExists(keyPath, valueName)) return false;
    // Two different defaults tell a number from text that is no number.
    const int a = ini.ReadInteger(keyPath, valueName, 0);
    const int b = ini.ReadInteger(keyPath, valueName, 1);
    // Text that is no number gives 0 and then 1, while a stored 1 gives 1 both times; value stays
    // untouched on failure.
    if (a != b) return false;
    value = a;
    return true;
}

bool RegistryReadString(const std::string& keyPath, const std::string& valueName,
                        std::string& value) {
    const TIniFile ini = RegistryFile();
    if (!ini.ValueExists(keyPath, valueName)) return false;
    value = ini.ReadString(keyPath, valueName, "");
    return true;
}

bool RegistryWriteInteger(const std::string& keyPath, const std::string& valueName, int value,
                          const std::string& folder) {
    TIniFile ini = RegistryFile(folder);
    return ini.WriteInteger(keyPath, valueName, value);
}
