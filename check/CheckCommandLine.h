#pragma once
// The command line of the check tool: parameter 1 the table path, parameter 2 the language.
#include <string>
#include <vector>

struct CheckCommandLine {
    std::string DbfFileName;  // never empty
    bool GermanTexts = true;
};

// arguments are the parameters after the program name, already split and unquoted.
// programFolder ends with '/'.
//   parameter 1 empty or missing: programFolder + "Data/VeltoOrg.dbf", else the text unchanged;
//   parameter 2 empty or missing or "_E": English; "_D": German; anything else keeps German.
CheckCommandLine ParseCheckCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& programFolder);
