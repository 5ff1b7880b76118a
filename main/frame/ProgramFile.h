#pragma once
// Names of the running program file.
#include <string>

// The program file's name without its folder ("Zev_Velto").
std::string ProgramFileName();
// The program settings file: program folder + the program file's name with ".ini" in place of
// its extension.
std::string ProgramSettingsFileName();
