#include "CheckToolCommand.h"

TCheckToolCommand CheckToolCommand(const std::string& folder, const std::string& tablePath,
                                   bool germanTexts) {
    // An argument list carries a path with blanks as one argument; no quoting is needed.
    return {folder + "Zev_Check", {tablePath, germanTexts ? "_D" : "_E"}, folder};
}
