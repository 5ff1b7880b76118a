#pragma once
// How the main program starts the check-and-repair tool: the program in the program folder,
// the history table's full path as one argument and the language code.
#include <string>
#include <vector>

struct TCheckToolCommand {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;
};

// programFolder with a trailing '/'.
TCheckToolCommand CheckToolCommand(const std::string& programFolder, const std::string& tablePath,
                                   bool germanTexts);
