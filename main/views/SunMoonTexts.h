#pragma once
// The sun and moon panel: the place handed to the calculator, the moon's state text and
// picture, and the local sun times of one day.
#include <string>

#include "main/station/UnitLocation.h"
#include "main/station/UnitSolar.h"

// The German built-ins are used when GermanTexts is set; otherwise these loaded texts.
struct TMoonTexts {
    std::string Decreasing, Increasing, NewMoon, QuarterFirst, QuarterLast, FullMoon;
};

// Degrees for the calculator: latitude north positive, longitude west positive.
double CalculatorLatitude(const CityStructure& home);
double CalculatorLongitude(const CityStructure& home);

// x the illuminated fraction, y the age as a fraction of the lunation.
std::string GetMoonPhaseText(double illumination, double age, const TMoonTexts& texts);
// The age times 28 rounded to a whole picture (0..28); a value that is no number gives 0.
int MoonPictureIndex(double age);

// A universal-time day fraction as local time of day (offset in hours), rounded to the whole
// minute and brought into 0 .. 1 day, so a place far from its zone's meridian never shows a
// negative or a 25:xx time.
double LocalDayFraction(double utcDayFraction, double offsetHours);

struct TSunMoonTexts {
    std::string Sunrise, SolarNoon, Sunset, DayLength;
    std::string MoonPhase;  // "54%"
    std::string MoonState;
    int MoonPicture = 0;
};

// From a calculator that has run CalcSunAndMoon; offset = summer-time state + time zone hours.
TSunMoonTexts SunMoonTexts(const TSolarCalculation& calc, double offsetHours,
                           const TMoonTexts& texts);
