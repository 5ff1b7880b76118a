// The unit converter: unit texts, conversions, number texts and the derived quantities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "main/station/Unitconvertunits.h"
#include "platform/Locale.h"

namespace {

// NaN compares unequal even to itself, so a NaN result has to be checked with std::isnan; where it
// is an input, the tests below compare the text, level or refusal it leads to.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The decimal separator lives outside the fixture and outlasts a test, so SetUp pins it to a point
// and TearDown hands it back with 0, also after NumberTexts has switched it to a comma. The
// UnitsDerived tests go without the fixture because they call only static functions that need no
// chosen unit.
class UnitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLocaleDecimalSeparator('.');
        units.KnotsText = "kn";
        units.HumidityText = "%rH";
    }
    void TearDown() override { SetLocaleDecimalSeparator(0); }
    TConvertUnits units;
};

// Each row puts one code into four unit fields at once. Codes 6 and -1 lie just outside the
// longest list, the wind units, and show the fallbacks: temperature and dew point go to
// Fahrenheit, wind to mph, while pressure and rain admit with "---" that they have no unit.
TEST_F(UnitsTest, UnitTextsForEveryCodeAndUnknownCodes) {
    struct Case {
        int code;
        const char *temp, *dew, *pressure, *wind, *rain;
    };
    const Case cases[] = {
        {0, "°C", "td°C", "mBar/hPa", "mph", "mm"}, {1, "°F", "td°F", "mmHg", "km/h", "in"},
        {2, "°F", "td°F", "inHg", "kn", "l/m²"},    {3, "°F", "td°F", "---", "m/s", "---"},
        {4, "°F", "td°F", "---", "ft/s", "---"},    {5, "°F", "td°F", "---", "Bft", "---"},
        {6, "°F", "td°F", "---", "mph", "---"},     {-1, "°F", "td°F", "---", "mph", "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        units.UnitTemp = units.UnitPressure = units.UnitWind = units.UnitRain =
            static_cast<int16_t>(c.code);
        EXPECT_EQ(units.TempUnitText(), c.temp);
        EXPECT_EQ(units.DewPointUnitText(), c.dew);
        EXPECT_EQ(units.PressureUnitText(), c.pressure);
        EXPECT_EQ(units.WindUnitText(), c.wind);
        EXPECT_EQ(units.RainUnitText(), c.rain);
    }
    // Code 0 gives the text set in SetUp, and the other code tried gives a fixed text that does
    // not depend on HumidityText.
    units.UnitHumidity = 0;
    EXPECT_EQ(units.HumidityUnitText(), "%rH");
    units.UnitHumidity = 3;
    EXPECT_EQ(units.HumidityUnitText(), "%r.F.");
}

TEST_F(UnitsTest, FixedConversions) {
    // One count is 0.705375 mm of rain, so 100 counts are 70.5375 mm, or about 2.78 inches.
    EXPECT_DOUBLE_EQ(TConvertUnits::RainCountToMm(100), 70.5375);
    EXPECT_NEAR(TConvertUnits::RainCountToInch(100), 70.5375 / 25.4, 1e-12);
    EXPECT_NEAR(TConvertUnits::MphToKmh(10), 16.0934424, 1e-12);
    EXPECT_NEAR(TConvertUnits::KmhToMph(TConvertUnits::MphToKmh(37)), 37, 1e-9);
    EXPECT_NEAR(TConvertUnits::MphToKnots(10), 8.689716794185777, 1e-12);
    EXPECT_NEAR(TConvertUnits::MphToMs(10), 4.470400666666666, 1e-12);
    EXPECT_NEAR(TConvertUnits::MphToFtPerSec(10), 14.66666885389326, 1e-12);
    // The two scales meet at -40, so a wrong offset or factor shows here at once.
    EXPECT_DOUBLE_EQ(TConvertUnits::CelsiusToFahrenheit(-40), -40);
    EXPECT_DOUBLE_EQ(TConvertUnits::CelsiusToFahrenheit(100), 212);
    // A sector is 22.5 degrees wide, so the last of the sixteen, 15, begins at 337.5 and not at
    // 360.
    EXPECT_DOUBLE_EQ(TConvertUnits::DirectionToDegrees(15), 337.5);
    EXPECT_DOUBLE_EQ(TConvertUnits::DirectionToDegrees(0), 0);
    EXPECT_NEAR(TConvertUnits::kBarometricExponent, 5.255896, 1e-6);
}

TEST_F(UnitsTest, ConversionsIntoTheUsersUnits) {
    // The input is in hPa whatever the user's unit. 1013.25 hPa is the standard atmosphere, which
    // makes the expected 760 mmHg and 29.92 inHg easy to check by hand.
    units.UnitPressure = 1;
    EXPECT_NEAR(units.ConvertPressure(1013.25), 760, 1e-9);
    units.UnitPressure = 2;
    EXPECT_NEAR(units.ConvertPressure(1013.25), 29.9213, 1e-4);
    units.UnitPressure = 3;  // unknown code: hPa, while the unit text says "---"
    EXPECT_DOUBLE_EQ(units.ConvertPressure(1013.25), 1013.25);

    units.UnitRain = 1;
    EXPECT_NEAR(units.ConvertRain(25.4), 1, 1e-12);
    units.UnitRain = 2;  // litres per square metre equal millimetres
    EXPECT_DOUBLE_EQ(units.ConvertRain(25.4), 25.4);

    units.UnitTemp = 2;  // any code but 0 is Fahrenheit
    EXPECT_DOUBLE_EQ(units.ConvertTemp(20), 68);

    // An unknown wind code leaves the value in mph, in step with the "mph" that WindUnitText gives
    // for such a code.
    units.UnitWind = 9;
    EXPECT_DOUBLE_EQ(units.ConvertWind(10), 10);
}

// Number texts: "#0.0" (and "#0"), halves away from zero, no negative zero, the user's
// separator, "--" for what is not a number.
TEST_F(UnitsTest, NumberTexts) {
    struct Case {
        const char* what;
        int16_t unit;
        double value;
        const char* text;
    };
    // Values are in °C and converted before rounding. 23.45 has no exact binary form and is held
    // slightly below the half, so rounding the raw double would give 23.4; the expected 23.5 calls
    // for rounding by the decimal value. -0.04 rounds to zero and must drop its sign.
    const Case temps[] = {
        {"half up", 0, 0.25, "0.3"},
        {"half away from zero", 0, -0.25, "-0.3"},
        {"decimal half", 0, 23.45, "23.5"},
        {"negative zero", 0, -0.04, "0.0"},
        {"minus zero", 0, -0.0, "0.0"},
        {"fahrenheit", 1, 0, "32.0"},
        {"fahrenheit of -40", 2, -40, "-40.0"},
        {"not a number", 0, kNaN, "--"},
        {"infinite", 0, std::numeric_limits<double>::infinity(), "--"},
    };
    for (const Case& c : temps) {
        SCOPED_TRACE(c.what);
        units.UnitTemp = c.unit;
        EXPECT_EQ(units.FormatTemp(c.value), c.text);
    }

    // The inputs are mph. Beaufort is a level, so 10 mph reads "3" without a decimal, and -1 mph,
    // which has no level, reads "--".
    const Case winds[] = {
        {"mph", 0, 10, "10.0"},          {"km/h", 1, 10, "16.1"},   {"knots", 2, 10, "8.7"},
        {"m/s", 3, 10, "4.5"},           {"ft/s", 4, 10, "14.7"},   {"Beaufort", 5, 10, "3"},
        {"unknown code", 9, 10, "10.0"}, {"no level", 5, -1, "--"}, {"nan km/h", 1, kNaN, "--"},
    };
    for (const Case& c : winds) {
        SCOPED_TRACE(c.what);
        units.UnitWind = c.unit;
        EXPECT_EQ(units.FormatWind(c.value), c.text);
    }

    // A hundredth of an inch of mercury is about a third of an hPa. With a single decimal, inHg
    // would move only in steps of some 3.4 hPa, hence the second one.
    const Case pressures[] = {
        {"hPa half", 0, 1013.25, "1013.3"},
        {"mmHg", 1, 1013.25, "760.0"},
        {"inHg: two decimals", 2, 1013.25, "29.92"},
        {"inHg apart by a hundredth", 2, 1018.3, "30.07"},
        {"unknown code", 3, 1013.25, "1013.3"},
    };
    for (const Case& c : pressures) {
        SCOPED_TRACE(c.what);
        units.UnitPressure = c.unit;
        EXPECT_EQ(units.FormatPressure(c.value), c.text);
    }

    EXPECT_EQ(units.FormatHumidity(54.5), "55");
    EXPECT_EQ(units.FormatHumidity(99.4), "99");

    // The separator is changed after the object is built, so the text must follow the setting in
    // force when it is formatted. 5.55 is another decimal half held slightly low in binary.
    SetLocaleDecimalSeparator(',');
    units.UnitTemp = 0;
    EXPECT_EQ(units.FormatTemp(-5.55), "-5,6");
}

TEST_F(UnitsTest, RainTexts) {
    const struct {
        int16_t unit;
        const char* counts;
        // FormatRainCount takes raw counts, FormatRain millimetres. They agree for the known codes
        // but part at an unknown one: 7 leaves each input unconverted, so the counts show as 100.0
        // and the millimetres as 70.5.
        const char* mm;
    } cases[] = {{0, "70.5", "70.5"}, {2, "70.5", "70.5"}, {1, "2.8", "2.8"}, {7, "100.0", "70.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        units.UnitRain = c.unit;
        EXPECT_EQ(units.FormatRainCount(100), c.counts);
        EXPECT_EQ(units.FormatRain(70.5375), c.mm);
    }
}

TEST_F(UnitsTest, DirectionTextRefusesSectorsOutsideTheList) {
    units.DirectionNames = {"Nord", "NNO", "NO", "ONO", "Ost",  "OSO", "SO", "SSO",
                            "Süd",  "SSW", "SW", "WSW", "West", "WNW", "NW", "NNW"};
    EXPECT_EQ(units.DirectionText(0), "Nord");
    EXPECT_EQ(units.DirectionText(15), "NNW");
    EXPECT_EQ(units.DirectionText(16), "--");
    // The limit is the present size of the list, not sixteen: sector 5 is a valid direction but
    // has no name among four entries.
    units.DirectionNames.resize(4);  // a list not yet built completely
    EXPECT_EQ(units.DirectionText(5), "--");
}

// A level begins at its lower bound, so 1.19 mph is still 0 and 1.2 is already 1. Level 12 has no
// upper end here: 250 mph stays 12 although BeaufortRange names 199.9 as its top. Negative zero
// counts as calm, while negative speeds and NaN have no level.
TEST_F(UnitsTest, BeaufortLevels) {
    const struct {
        double mph;
        uint16_t level;
    } cases[] = {
        {0, 0},
        {-0.0, 0},
        {1.19, 0},
        {1.2, 1},
        {4.6, 2},
        {12.7, 4},
        {73.59, 11},
        {73.6, 12},
        {199.9, 12},
        {250, 12},
        {-1, kNoBeaufortLevel},
        {kNaN, kNoBeaufortLevel},
        {-std::numeric_limits<double>::infinity(), kNoBeaufortLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mph);
        EXPECT_EQ(TConvertUnits::MphToBeaufort(c.mph), c.level);
    }
    // This variant returns a double and marks a missing level with NaN instead of
    // kNoBeaufortLevel.
    EXPECT_TRUE(std::isnan(TConvertUnits::MphToBeaufortValue(-3)));
    EXPECT_DOUBLE_EQ(TConvertUnits::MphToBeaufortValue(30), 6);
}

TEST_F(UnitsTest, BeaufortRangeInTheUsersUnit) {
    double lower = -1, upper = -1;
    units.UnitWind = 0;
    ASSERT_TRUE(units.BeaufortRange(12, lower, upper));
    EXPECT_DOUBLE_EQ(lower, 73.6);
    EXPECT_DOUBLE_EQ(upper, 199.9);
    units.UnitWind = 1;
    // The upper bound of level 0 is the 1.2 mph at which level 1 starts, converted to about 1.93
    // km/h.
    ASSERT_TRUE(units.BeaufortRange(0, lower, upper));
    EXPECT_NEAR(upper, 1.2 * 1.60934424, 1e-12);

    // With Beaufort as the unit, the range is expressed in levels: level 4 runs from 4 to 5. Level
    // 12 has none above it, so both its bounds are 12.
    units.UnitWind = 5;
    for (uint16_t level = 0; level <= 11; ++level) {
        ASSERT_TRUE(units.BeaufortRange(level, lower, upper));
        EXPECT_DOUBLE_EQ(lower, level);
        EXPECT_DOUBLE_EQ(upper, level + 1);
    }
    ASSERT_TRUE(units.BeaufortRange(12, lower, upper));
    EXPECT_DOUBLE_EQ(lower, 12);
    EXPECT_DOUBLE_EQ(upper, 12);

    // A refused level must leave both outputs as they were; -7 is a value no range could produce.
    lower = upper = -7;
    EXPECT_FALSE(units.BeaufortRange(13, lower, upper));
    EXPECT_FALSE(units.BeaufortRange(kNoBeaufortLevel, lower, upper));
    EXPECT_EQ(lower, -7);
    EXPECT_EQ(upper, -7);
}

// Humidity comes first, then the temperature in °C. Humidities below 1 % and NaN are refused,
// while exactly 1 % is the lowest accepted here and gives a very low dew point.
TEST(UnitsDerived, DewPoint) {
    double dew = 42;
    EXPECT_FALSE(TConvertUnits::CalcDewPoint(dew, 0.99, 20));
    EXPECT_FALSE(TConvertUnits::CalcDewPoint(dew, 0, 20));
    EXPECT_FALSE(TConvertUnits::CalcDewPoint(dew, kNaN, 20));
    EXPECT_EQ(dew, 42);  // untouched by every refusal

    ASSERT_TRUE(TConvertUnits::CalcDewPoint(dew, 50, 20));
    EXPECT_NEAR(dew, 9.26, 0.01);
    ASSERT_TRUE(TConvertUnits::CalcDewPoint(dew, 100, 0));
    EXPECT_NEAR(dew, 0, 1e-12);
    ASSERT_TRUE(TConvertUnits::CalcDewPoint(dew, 100, -12.5));  // saturated: the temperature
    EXPECT_NEAR(dew, -12.5, 1e-9);
    ASSERT_TRUE(TConvertUnits::CalcDewPoint(dew, 1, 20));
    EXPECT_LT(dew, -30);
}

TEST(UnitsDerived, TemperatureFromWindChillInvertsTheWindChillFormula) {
    // The wind is in mph and both temperatures in °C. Below 3 mph, for a NaN wind, or from a chill
    // of 11.56 upwards, the chill itself comes back as the temperature.
    EXPECT_DOUBLE_EQ(TConvertUnits::TemperatureFromWindChill(2.99, -4), -4);
    EXPECT_DOUBLE_EQ(TConvertUnits::TemperatureFromWindChill(kNaN, -4), -4);
    EXPECT_DOUBLE_EQ(TConvertUnits::TemperatureFromWindChill(20, 11.56), 11.56);
    EXPECT_NEAR(TConvertUnits::TemperatureFromWindChill(10, 0), 3.71, 0.01);

    // The forward formula of the station, then back.
    for (double t : {-20.0, -5.0, 0.0, 5.0}) {
        for (double v : {3.0, 10.0, 40.0}) {
            // For a fixed wind the formula is linear in t, so it can be solved exactly: t = (chill
            // - 13.12666667 + 12.2611111 p) / (0.6215 + 0.4275 p). At 10 mph p is about 1.445, and
            // a chill of 0 gives the 3.71 expected above.
            const double p = std::pow(v, 0.16);
            const double chill = 13.12666667 + 0.6215 * t - 12.2611111 * p + 0.4275 * t * p;
            // From this chill upwards the inverse returns its input unchanged, so it could not
            // give t back.
            if (chill >= 11.56) continue;
            EXPECT_NEAR(TConvertUnits::TemperatureFromWindChill(v, chill), t, 1e-9)
                << t << " degC at " << v << " mph";
        }
    }
}

TEST(UnitsDerived, ComfortClasses) {
    // The limits belong to the middle: 40 to 70 % is neither dry nor wet, 20 to 25 °C neither cool
    // nor warm, and only when both are in the middle is the text "COMFORT". The "&&" is part of
    // the text.
    const struct {
        double rh, t;
        const char* text;
    } cases[] = {
        {71, 19.9, "WET && COOL"}, {71, 20, "WET"},     {71, 25.1, "WET && WARM"},
        {70, 19, "COOL"},          {40, 25, "COMFORT"}, {55, 30, "WARM"},
        {39.9, 10, "DRY && COOL"}, {20, 22, "DRY"},     {0, 26, "DRY && WARM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TConvertUnits::ComfortText(c.rh, c.t), c.text) << c.rh << " % " << c.t;
    }
}

TEST(UnitsDerived, LocalPressureAndAltitude) {
    EXPECT_DOUBLE_EQ(TConvertUnits::SeaLevelToLocalPressure(0, 1013.25), 1013.25);
    const double at100 = TConvertUnits::SeaLevelToLocalPressure(100, 1013.25);
    EXPECT_NEAR(at100, 1001.29, 0.01);
    // The correction is added to the given pressure, whatever it is.
    EXPECT_NEAR(TConvertUnits::SeaLevelToLocalPressure(100, 1000) - 1000, at100 - 1013.25, 1e-9);
    // Below sea level the correction changes sign and raises the pressure.
    EXPECT_GT(TConvertUnits::SeaLevelToLocalPressure(-50, 1013.25), 1013.25);
    // A garbled altitude beyond the atmosphere gives no value rather than a made-up one.
    EXPECT_TRUE(std::isnan(TConvertUnits::SeaLevelToLocalPressure(65535, 1013.25)));

    // The sea level pressure comes first and the local one second; a local pressure above it means
    // a negative altitude.
    EXPECT_DOUBLE_EQ(TConvertUnits::AltitudeFromPressures(1013.25, 1013.25), 0);
    EXPECT_NEAR(TConvertUnits::AltitudeFromPressures(1013.25, 1001.29), 100, 0.1);
    EXPECT_LT(TConvertUnits::AltitudeFromPressures(1013.25, 1020), 0);
    // The two functions must undo each other, here with 1013.25 hPa at sea level in both
    // directions.
    for (int h : {0, 250, 1000, 3000}) {
        const double p = TConvertUnits::SeaLevelToLocalPressure(h, 1013.25);
        EXPECT_NEAR(TConvertUnits::AltitudeFromPressures(1013.25, p), h, 1e-6) << h;
    }
}

}  // namespace
