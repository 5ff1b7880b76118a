#pragma once
// Starting another program: always an argument list, never a shell command line.
#include <string>
#include <vector>

bool ShellStart(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& workingFolder = "");
