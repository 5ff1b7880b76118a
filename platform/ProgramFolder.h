#pragma once
// The program folder is the folder of the running executable; every path the programs use is
// relative to it. Paths are kept with '/' separators and a trailing '/'.
#include <string>

std::string ProgramFolder();
// Tests run with the program folder of their choice.
void SetProgramFolder(const std::string& folder);
// A Windows-style relative path ("Data\VeltoOrg.dbf") in our separators ("Data/VeltoOrg.dbf").
std::string NativePath(std::string path);
