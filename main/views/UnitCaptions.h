#pragma once
// The captions that carry a unit: chart titles, value labels and the tabs of the 24-hour
// charts, in the active language and the user's units.
#include <string>
#include <utility>
#include <vector>

#include "main/station/Unitconvertunits.h"

// The loaded (English) words; with German texts the built-ins are used.
struct TUnitCaptionWords {
    std::string Pressure, RainSum, Rainfall, Temp, Humidity, Dewpoint, WindChillSensTemp,
        WindGustSpeed, WindDir, WindChill, WindSensor, WindSpeed, WindGust;
};

// Pairs of target control (or chart) name and caption; tab captions are named
// "<tab control>#<index>".
std::vector<std::pair<std::string, std::string>> UnitCaptionTexts(const TUnitCaptionWords& words,
                                                                  const TConvertUnits& units);
