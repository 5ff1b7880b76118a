// The sun and moon panel: place, moon texts and picture, local times and polar days.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "main/views/SunMoonTexts.h"
#include "platform/LanguageSelect.h"

namespace {

const TMoonTexts kEnglish{"decreasing", "increasing", "new moon", "first quarter", "last quarter",
                          "full moon"};

// Degrees and minutes are stored without a sign, and index 1 makes the whole sum negative: -(50 +
// 7/60) = -50.1167, not -50 + 7/60. Index 0 leaves it positive.
TEST(SunMoon, CalculatorPlace) {
    CityStructure home;
    home.LatitudeDegrees = 50;
    home.LatitudeMinutes = 7;
    home.LatitudeNSIdx = 1;
    home.LongitudeDegrees = 8;
    home.LongitudeMinutes = 41;
    home.LongitudeWEIdx = 1;
    EXPECT_NEAR(CalculatorLatitude(home), -50.1167, 1e-4);
    EXPECT_NEAR(CalculatorLongitude(home), -8.6833, 1e-4);
    home.LatitudeNSIdx = home.LongitudeWEIdx = 0;
    EXPECT_NEAR(CalculatorLatitude(home), 50.1167, 1e-4);
    EXPECT_NEAR(CalculatorLongitude(home), 8.6833, 1e-4);
}

TEST(SunMoon, MoonTextsAndPictures) {
    struct Case {
        double x, y;
        const char* german;
        const char* english;
        int picture;
    };
    const Case cases[] = {
        {0.0001, 0.005, "Neumond", "new moon", 0},
        {0.0001, 0.995, "abnehmend", "decreasing", 28},  // age not below 0.01
        {0.5, 0.25, "Erstes Viertel", "first quarter", 7},
        {0.51, 0.25, "zunehmend", "increasing", 7},
        {0.5, 0.75, "Letztes Viertel", "last quarter", 21},
        {0.995, 0.5, "Vollmond", "full moon", 14},
        {0.98, 0.5, "zunehmend", "increasing", 14},
        {0.7, 0.6, "abnehmend", "decreasing", 17},
    };
    for (const Case& c : cases) {
        // GermanTexts is a global switch: when it is true the German words are used and the texts
        // passed in are ignored.
        GermanTexts = true;
        EXPECT_EQ(GetMoonPhaseText(c.x, c.y, kEnglish), c.german) << c.x << " " << c.y;
        GermanTexts = false;
        EXPECT_EQ(GetMoonPhaseText(c.x, c.y, kEnglish), c.english) << c.x << " " << c.y;
        EXPECT_EQ(MoonPictureIndex(c.y), c.picture) << c.y;
    }
    GermanTexts = true;
    // Converting NaN to an integer is undefined in C++, so a missing age needs a picture of its
    // own, 0.
    EXPECT_EQ(MoonPictureIndex(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The time goes in as a fraction of a UTC day and the offset in hours; the result is rounded to
// the minute and brought back into one day. So 23.5 + 2 = 25.5 becomes 1.5 hours, or 90 minutes,
// and 0.5 - 3 = -2.5 becomes 21.5 hours.
TEST(SunMoon, LocalTimesInOneDay) {
    struct Case {
        double utcHours, offset, localMinutes;
    };
    const Case cases[] = {
        {5 + 59.0 / 60 + 40.0 / 3600, 2, 8 * 60},  // rounded, not truncated
        {23.5, 2, 90},                              // past midnight: 01:30, not 25:30
        {0.5, -3, 21 * 60 + 30},                    // before midnight: 21:30, not negative
        {12, 0, 12 * 60},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LocalDayFraction(c.utcHours / 24, c.offset) * 1440, c.localMinutes, 1e-6)
            << c.utcHours << " " << c.offset;
}

// Rise, noon and set are fractions of a UTC day, halfDay is in hours. The moon values are the same
// for all cases, hence the fixed 54%, "zunehmend" and picture 7 below.
TSolarCalculation Calc(double halfDay, double rise, double noon, double set) {
    TSolarCalculation calc;
    calc.HalfDayLength = halfDay;
    calc.Sunrise = rise;
    calc.SolarNoon = noon;
    calc.Sunset = set;
    calc.MoonIllumination = 0.536;
    calc.MoonAge = 0.25;
    return calc;
}

// On an ordinary day the length is sunset minus sunrise, 15 - 7 = 8 hours in the first case, not
// twice HalfDayLength. A half day of 12 or 0 marks the polar cases, where rise and set are NaN and
// shown as dashes. Noon is still shown on a polar day, 11.5 + 2 = 13:30, but not in a polar night.
TEST(SunMoon, PanelTexts) {
    GermanTexts = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        TSolarCalculation calc;
        double offset;
        const char *rise, *noon, *set, *length;
    };
    // In the last case the sunset is 32 - 3 = 29 hours, shown as 05:00. The length has to come
    // from the times before they are wrapped, 32 - 20 = 12, as 5 - 17 would be negative.
    const Case cases[] = {
        {"day", Calc(8, 7.0 / 24, 11.0 / 24, 15.0 / 24), 1, "08:00", "12:00", "16:00", "08:00"},
        {"polar day", Calc(12, nan, 11.5 / 24, nan), 2, "--:--", "13:30", "--:--", "24:00"},
        {"polar night", Calc(0, nan, 11.5 / 24, nan), 2, "--:--", "--:--", "--:--", "00:00"},
        // Far west of its zone's meridian: the sunset falls after local midnight.
        {"wrapped", Calc(6, 20.0 / 24, 26.0 / 24, 32.0 / 24), -3, "17:00", "23:00", "05:00",
         "12:00"},
    };
    for (const Case& c : cases) {
        const TSunMoonTexts t = SunMoonTexts(c.calc, c.offset, kEnglish);
        EXPECT_EQ(t.Sunrise, c.rise) << c.what;
        EXPECT_EQ(t.SolarNoon, c.noon) << c.what;
        EXPECT_EQ(t.Sunset, c.set) << c.what;
        EXPECT_EQ(t.DayLength, c.length) << c.what;
        EXPECT_EQ(t.MoonPhase, "54%") << c.what;
        EXPECT_EQ(t.MoonState, "zunehmend") << c.what;
        EXPECT_EQ(t.MoonPicture, 7) << c.what;
    }
}

}  // namespace
