#pragma once
// The registry, read only: "Registry.ini" in the program folder, one section per key path
// (for example "HKEY_LOCAL_MACHINE\SOFTWARE\..."), one entry per value. A missing file or
// value means not present.
#include <string>

bool RegistryReadInteger(const std::string& keyPath, const std::string& valueName, int& value);
bool RegistryReadString(const std::string& keyPath, const std::string& valueName, std::string& value);
