/*
 * Supplies the 16 compass names, pairing each loaded text with its German counterpart by the same
 * sector index.
 */
#include "CompassNames.h"

#include "platform/LanguageSelect.h"

const std::string& GermanCompassName(int sector) {
    static const std::string names[16] = {"Nord", "NNO", "NO", "ONO", "Ost",  "OSO", "SO", "SSO",
                                          "Süd",  "SSW", "SW", "WSW", "West", "WNW", "NW", "NNW"};
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (sector < 0 || sector > 15) return none;
    return names[sector];
}

std::vector<std::string> CompassPointNames(const TLanguageTexts& texts) {
    std::vector<std::string> names;
    names.reserve(16);
    for (int s = 0; s < 16; ++s)
        names.push_back(SelectLanguageText(texts.msgWindDir[s], GermanCompassName(s)));
    return names;
}
