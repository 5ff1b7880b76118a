/*
 * Turns one day's solar calculation into the strings and picture number the panel shows.
 * SunMoonTexts does the whole conversion: it formats the illumination, names the moon's state, and
 * passes each sun time through LocalDayFraction before printing it. The two coordinate functions
 * stand apart from that path and prepare the signed degrees a calculation starts from.
 */
#include "SunMoonTexts.h"

#include <cmath>

#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/NumberText.h"

double CalculatorLatitude(const CityStructure& home) {
    const double v = home.LatitudeDegrees + home.LatitudeMinutes / 60.0;
    return home.LatitudeNSIdx != 0 ? -v : v;
}

// Index 0 keeps the value positive and any other index negates it, so 10 degrees 30 minutes with
// index 1 gives -10.5.
double CalculatorLongitude(const CityStructure& home) {
    const double v = home.LongitudeDegrees + home.LongitudeMinutes / 60.0;
    return home.LongitudeWEIdx != 0 ? -v : v;
}

// The narrow bands are tested first; what falls outside them is decided by the age alone. A dark
// moon at the end of the lunation (y near 1) therefore reads as decreasing, not as new.
std::string GetMoonPhaseText(double x, double y, const TMoonTexts& t) {
    if (x < 0.01 && y < 0.01) return SelectLanguageText(t.NewMoon, "Neumond");
    if (x > 0.49 && x < 0.51)
        return y < 0.5 ? SelectLanguageText(t.QuarterFirst, "Erstes Viertel")
                       : SelectLanguageText(t.QuarterLast, "Letztes Viertel");
    if (y > 0.49 && y < 0.51 && x > 0.99) return SelectLanguageText(t.FullMoon, "Vollmond");
    return y > 0.5 ? SelectLanguageText(t.Decreasing, "abnehmend")
                   : SelectLanguageText(t.Increasing, "zunehmend");
}

int MoonPictureIndex(double age) {
    const int index = TextToIntDef0(FormatFloat("#0", age * 28, '.'));
    return index >= 0 && index <= 29 ? index : 0;
}

double LocalDayFraction(double u, double offsetHours) {
    // Rounded to the nearest minute on both sides of midnight (floor, not trunc, so a time
    // before the day starts is not rounded towards it).
    const double minutes = std::floor((offsetHours / 24 + u) * 1440 + 0.5);
    // At fraction 0.98 and offset 1 the sum is 1471 minutes, which wraps to 31, or 00:31. fmod
    // keeps the sign of its dividend, hence the correction for negative minutes.
    double m = std::fmod(minutes, 1440.0);
    if (m < 0) m += 1440;
    return m / 1440;
}

TSunMoonTexts SunMoonTexts(const TSolarCalculation& calc, double offset, const TMoonTexts& texts) {
    TSunMoonTexts t;
    t.MoonPhase = FormatFloat("##0%", calc.MoonIllumination * 100);
    t.MoonState = GetMoonPhaseText(calc.MoonIllumination, calc.MoonAge, texts);
    t.MoonPicture = MoonPictureIndex(calc.MoonAge);
    const std::string none = "--:--";
    if (calc.HalfDayLength > 0 && calc.HalfDayLength < 12) {
        const double rise = LocalDayFraction(calc.Sunrise, offset);
        const double set = LocalDayFraction(calc.Sunset, offset);
        t.Sunrise = FormatDateTime("hh:nn", rise);
        t.SolarNoon = FormatDateTime("hh:nn", LocalDayFraction(calc.SolarNoon, offset));
        t.Sunset = FormatDateTime("hh:nn", set);
        // The length comes from the rounded times; a sunset that wraps past midnight still
        // gives the day's length.
        double length = set - rise;
        if (length < 0) length += 1;
        t.DayLength = FormatDateTime("hh:nn", length);
    } else {
        // Without a rise or set, a positive half day (12 or more) means sun all day and still has
        // a noon; otherwise the sun stays down.
        t.Sunrise = t.Sunset = none;
        if (calc.HalfDayLength > 0) {
            t.SolarNoon = FormatDateTime("hh:nn", LocalDayFraction(calc.SolarNoon, offset));
            t.DayLength = "24:00";
        } else {
            t.SolarNoon = none;
            t.DayLength = "00:00";
        }
    }
    return t;
}
