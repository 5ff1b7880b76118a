#pragma once
// The regional-settings report of the check tool: one line per Windows locale setting, in four
// groups with an empty line after each of the first three, as it helps in fault finding.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct RegionalSetting {
    std::string Name;  // the constant's name, as the line shows it
    uint32_t Type;     // the locale information type of that name
};

// The 91 settings in report order.
const std::vector<RegionalSetting>& RegionalReportSettings();
// How many settings each of the four groups holds (20, 10, 14, 47).
const std::vector<int>& RegionalReportGroupSizes();

// name, ": '", text, "'".
std::string RegionalReportLine(const std::string& name, const std::string& text);

// The 94 report lines: every setting's line with the text the query gives for its type, and an
// empty line at the end of the first three groups.
using LocaleQuery = std::function<std::string(uint32_t type)>;
std::vector<std::string> BuildRegionalSettingsReport(const LocaleQuery& query);

// The report file's name; it is written to the current folder.
inline constexpr const char* kRegionalReportFileName = "Lang_Set.txt";

// Writes the lines to path in the ANSI code page, each ended by CR LF, replacing an existing
// file. False when the file could not be written completely.
bool SaveRegionalSettingsReport(const std::vector<std::string>& lines, const std::string& path);
