#pragma once
// The registry as the programs read it: "Registry.ini" in the program folder, one section per key path
// (for example "HKEY_LOCAL_MACHINE\SOFTWARE\..."), one entry per value. A missing file or
// value means not present.
#include <string>

bool RegistryReadInteger(const std::string& keyPath, const std::string& valueName, int& value);
bool RegistryReadString(const std::string& keyPath, const std::string& valueName, std::string& value);

// The installer's side: stores an integer value in "Registry.ini" of folder (the program folder
// when empty), so the programs there read it as they would read the installer's value.
bool RegistryWriteInteger(const std::string& keyPath, const std::string& valueName, int value,
                          const std::string& folder = "");

// Where the installer keeps the language of the installation (a primary language id, 7 =
// German); the main program reads it at a first start without a settings file.
inline constexpr const char* kInstallLanguageKeyPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\ZEV Brannvik\\ZEV_Velto";
inline constexpr const char* kInstallLanguageValueName = "Application_LanguageID";
