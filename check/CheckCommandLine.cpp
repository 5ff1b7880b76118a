/*
 * Reads the arguments by position and tests the list's size before each access, so a short or
 * empty list gives the defaults.
 */
#include "check/CheckCommandLine.h"

CheckCommandLine ParseCheckCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& programFolder) {
    CheckCommandLine result;
    const std::string table = arguments.size() > 0 ? arguments[0] : std::string();
    result.DbfFileName = table.empty() ? programFolder + "Data/VeltoOrg.dbf" : table;
    const std::string language = arguments.size() > 1 ? arguments[1] : std::string();
    // The match is exact: "_e" gives German, as "_D" does.
    if (language.empty() || language == "_E") {
        result.GermanTexts = false;
    } else {
        // "_D" and every other text: the German texts the tool starts with.
        result.GermanTexts = true;
    }
    return result;
}
