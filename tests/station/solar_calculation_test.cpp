// Sun and moon: Julian days, the sun's times for a place and a day, polar day and night, and
// the moon's age and illumination.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "main/station/UnitSolar.h"

namespace {

using namespace solar;

// A universal-time day fraction in whole minutes of the day, rounded as the panel rounds.
int Minutes(double dayFraction) { return static_cast<int>(std::trunc(dayFraction * 1440 + 0.5)); }
constexpr int HM(int h, int m) { return h * 60 + m; }

TSolarCalculation At(double latitude, double longitudeWest, int d, int m, int y, int hh = 12) {
    TSolarCalculation calc;
    calc.Latitude = latitude;
    calc.Longitude = longitudeWest;
    calc.InputDay = d;
    calc.InputMonth = m;
    calc.InputYear = y;
    calc.InputHour = hh;
    calc.InputMinute = 0;
    calc.InputSecond = 0;
    return calc;
}

const double kFrankfurtLatitude = 50 + 7 / 60.0;
const double kFrankfurtLongitude = -(8 + 41 / 60.0);

TEST(SolarJulianDay, EpochAndCentury) {
    TSolarCalculation calc = At(0, 0, 1, 1, 2000);
    calc.CalcJulianCentFromControls();
    EXPECT_DOUBLE_EQ(calc.JulianDay, 2451545.0);
    EXPECT_DOUBLE_EQ(calc.JulianCentury, 0);
    EXPECT_DOUBLE_EQ(CalcJD(1, 1, 2000), 2451544.5);
    EXPECT_DOUBLE_EQ(CalcJD(30, 9, 2005) + 0.5, 2453644.0);
    EXPECT_DOUBLE_EQ(CalcJD(1.5, 3, 2024) - CalcJD(28, 2, 2024), 2.5);  // across a leap day
    EXPECT_EQ(WeekdayName(2451545.0), "Saturday");
    EXPECT_EQ(WeekdayName(std::numeric_limits<double>::quiet_NaN()), "Indefinite");
    EXPECT_EQ(JDToDateText(2453644.0), "30 September 2005");
    EXPECT_EQ(JDToDayMonthText(CalcJD(29, 2, 2024)), "29 February");
}

TEST(SolarSun, SunriseNoonAndSunsetAtFrankfurt) {
    const struct {
        int day, month;
        double halfDay;
        int rise, noon, set;
    } cases[] = {
        {21, 6, 8.19, HM(3, 15), HM(11, 27), HM(19, 39)},
        {21, 12, -1, HM(7, 22), HM(11, 23), HM(15, 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        TSolarCalculation calc = At(kFrankfurtLatitude, kFrankfurtLongitude, c.day, c.month, 2025);
        calc.CalcSunAndMoon();
        ASSERT_TRUE(calc.SunDataValid);
        ASSERT_TRUE(calc.SunRisesAndSets());
        if (c.halfDay > 0) {
            EXPECT_NEAR(calc.HalfDayLength, c.halfDay, 0.01);
        }
        EXPECT_EQ(Minutes(calc.Sunrise), c.rise);
        EXPECT_EQ(Minutes(calc.SolarNoon), c.noon);
        EXPECT_EQ(Minutes(calc.Sunset), c.set);
    }
}

// The texts are the universal time of day, also where it falls on the day before (east of
// about 7.5° E the sunrise of a summer morning is on the previous day in universal time).
TEST(SolarSun, TimeTextsWrapIntoTheDay) {
    const struct {
        const char* what;
        double latitude, longitudeWest;
        int day, month;
        const char *rise, *noon, *set;  // hh:nn of the texts
    } cases[] = {
        {"Frankfurt June", kFrankfurtLatitude, kFrankfurtLongitude, 21, 6, "03:15", "11:27",
         "19:38"},
        {"Frankfurt December", kFrankfurtLatitude, kFrankfurtLongitude, 21, 12, "07:21", "11:23",
         "15:25"},
        // 33°52' S, 151°12' E: 07:00 and 16:54 local winter time (UTC+10).
        {"Sydney June", -(33 + 52 / 60.0), -151.2, 21, 6, "21:00", "01:57", "06:53"},
        // 05:41 and 20:05 local summer time (UTC+11).
        {"Sydney December", -(33 + 52 / 60.0), -151.2, 21, 12, "18:41", "01:53", "09:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSolarCalculation calc = At(c.latitude, c.longitudeWest, c.day, c.month, 2025);
        calc.CalcSunAndMoon();
        EXPECT_EQ(calc.SunriseText().substr(0, 5), c.rise);
        EXPECT_EQ(calc.SolarNoonText().substr(0, 5), c.noon);
        EXPECT_EQ(calc.SunsetText().substr(0, 5), c.set);
    }

    const struct {
        double fraction;
        const char* text;
    } times[] = {
        {0.5, "12:00:00"},
        {-0.25, "18:00:00"},  // 18:00 of the day before, not 06:00
        {1.25, "06:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "--:--"},
        {std::numeric_limits<double>::infinity(), "--:--"},
    };
    for (const auto& t : times) EXPECT_EQ(FormatTimeHMS(t.fraction), t.text) << t.fraction;
}

TEST(SolarSun, PolarDayAndNightLeaveNoStaleTimes) {
    TSolarCalculation calc = At(kFrankfurtLatitude, kFrankfurtLongitude, 21, 6, 2025);
    calc.CalcSunAndMoon();
    ASSERT_TRUE(std::isfinite(calc.Sunrise));

    // The same object at 78° N: the times of the calculation before must not remain.
    calc.Latitude = 78;
    calc.CalcSunAndMoon();
    EXPECT_EQ(calc.HalfDayLength, 12);
    EXPECT_FALSE(calc.SunRisesAndSets());
    EXPECT_TRUE(std::isnan(calc.Sunrise));
    EXPECT_TRUE(std::isnan(calc.Sunset));
    EXPECT_EQ(calc.SunriseText(), "--:--");
    EXPECT_EQ(calc.SunsetText(), "--:--");
    EXPECT_NE(calc.SolarNoonText(), "--:--");

    calc.InputMonth = 12;
    calc.CalcSunAndMoon();
    EXPECT_EQ(calc.HalfDayLength, 0);
    EXPECT_EQ(calc.SunriseText(), "--:--");
    EXPECT_EQ(calc.SolarNoonText(), "--:--");

    // The south in its winter and summer.
    calc.Latitude = -78;
    calc.CalcSunAndMoon();
    EXPECT_EQ(calc.HalfDayLength, 12);
}

TEST(SolarSun, APlaceThatIsNoNumberGivesNoSunData) {
    TSolarCalculation calc = At(kFrankfurtLatitude, kFrankfurtLongitude, 21, 6, 2025);
    calc.CalcSunAndMoon();
    calc.Latitude = std::numeric_limits<double>::quiet_NaN();
    calc.CalcSunAndMoon();  // opens no window, throws nothing
    EXPECT_FALSE(calc.SunDataValid);
    EXPECT_EQ(calc.SunriseText(), "--:--");
    EXPECT_EQ(calc.SunsetText(), "--:--");
    EXPECT_EQ(calc.SolarNoonText(), "--:--");
    EXPECT_TRUE(std::isfinite(calc.MoonIllumination));  // the moon does not need the place
}

TEST(SolarMoon, AgeAndIllumination) {
    const struct {
        int day;
        double age, illumination, tolerance;
    } cases[] = {
        {13, 0.485, 0.998, 0.001},     // full moon
        {29, 0.998, 0.00003, 0.0001},  // new moon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        TSolarCalculation calc = At(0, 0, c.day, 1, 2025);
        calc.CalcSunAndMoon();
        EXPECT_NEAR(calc.MoonAge, c.age, 0.001);
        EXPECT_NEAR(calc.MoonIllumination, c.illumination, c.tolerance);
        const MoonPhaseResult direct = MoonPhase(CalcJD(c.day + 0.5, 1, 2025) - kMoonEpoch);
        EXPECT_DOUBLE_EQ(direct.Age, calc.MoonAge);
    }
}

TEST(SolarNumbers, KeplerFixAngleAndMeanLongitude) {
    EXPECT_DOUBLE_EQ(Kepler(90, 0), DegToRad(90));
    const double e = Kepler(30, 0.5);
    EXPECT_NEAR(e - 0.5 * std::sin(e), DegToRad(30), 1e-6);
    EXPECT_TRUE(std::isnan(Kepler(std::numeric_limits<double>::quiet_NaN(), 0.1)));  // ends

    EXPECT_DOUBLE_EQ(FixAngle(-30), 330);
    EXPECT_DOUBLE_EQ(FixAngle(720), 0);

    // The century at which the mean longitude is 720.5 degrees before its reduction.
    double t = 0.01;
    for (int i = 0; i < 50; ++i) {
        const double f = 280.46646 + t * (36000.76983 + 0.0003032 * t) - 720.5;
        t -= f / (36000.76983 + 2 * 0.0003032 * t);
    }
    EXPECT_NEAR(GeomMeanLongSun(t), 0.5, 1e-7);
    EXPECT_NEAR(GeomMeanLongSun(-0.0125), FixAngle(280.46646 - 0.0125 * 36000.76983), 1e-6);
}

TEST(SolarNumbers, EquationOfTimeAndDeclinationAtTheEpoch) {
    // Published values for 1 January 2000 12:00 UT: declination -23.03°, equation of time
    // about -3.3 minutes.
    EXPECT_NEAR(CalcSunDeclination(0), -23.03, 0.02);
    EXPECT_NEAR(CalcEquationOfTime(0), -3.3, 0.1);
    EXPECT_NEAR(CalcSunRadVector(0), 0.9833, 0.0001);
}

}  // namespace
