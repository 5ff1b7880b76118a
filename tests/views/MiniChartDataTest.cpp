// Bars of the pressure, UV and rain charts, and the unit captions in both languages.
#include <gtest/gtest.h>

#include <map>

#include "main/views/CheckToolCommand.h"
#include "main/views/MiniBarData.h"
#include "main/views/UnitCaptions.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"

namespace {

// Checks the data behind the small bar charts, the captions that carry units, and the command line
// of the check tool. Pressure and UV values arrive newest first and leave as bars with the newest
// on the right, together with labels and axis limits; rain bars are parsed from texts already
// formatted for display. Decimal separator and language are global settings, so the tests that
// change them must set them before the call and put them back afterwards.
TEST(MiniBars, PressureBarsOfTheHoursWithValues) {
    TConvertUnits units;
    double history[25] = {};
    // The other 19 hours stay 0, which counts as no value and gets no bar.
    for (int h = 0; h <= 5; ++h) history[h] = 1000 + h;  // only hours 0 to 5
    const TMiniBarData d = Pressure24hBars(history, units);
    ASSERT_EQ(d.Series.Points.size(), 6u);
    // Hour h stands at X 25 - h with label -h: the oldest, hour 5, is at 20 as "-5", and the
    // current hour is at 25 as "0".
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(d.Series.Points[k].X, 20 + k);
        EXPECT_EQ(d.Labels[k], std::to_string(k - 5));
    }
    EXPECT_EQ(d.Series.Points[0].Y, 1005);
    EXPECT_FALSE(d.AutoAxis);
    // The margin is wider below than above, so the lowest bar keeps a visible height: values 1000
    // to 1005 give an axis from 999 to 1005.5.
    EXPECT_DOUBLE_EQ(d.AxisMin, 1000 - 2 * 0.5);
    EXPECT_DOUBLE_EQ(d.AxisMax, 1005 + 0.5);
    EXPECT_EQ(d.BottomMax, 26);

    units.UnitPressure = 2;  // inHg
    const TMiniBarData inHg = Pressure24hBars(history, units);
    // Point 5 is hour 0, the 1000 hPa reading, now converted to the chosen unit.
    EXPECT_NEAR(inHg.Series.Points[5].Y, units.ConvertPressure(1000), 1e-9);

    const double none[25] = {};
    EXPECT_TRUE(Pressure24hBars(none, units).Series.Points.empty());
}

TEST(MiniBars, UVBars) {
    const double zero[8] = {};
    TMiniBarData d = UV7DayBars(zero);
    // Unlike pressure, a UV value of 0 is a real reading and keeps its bar, so all eight days are
    // there.
    ASSERT_EQ(d.Series.Points.size(), 8u);
    EXPECT_EQ(d.Series.Points[0].X, 1);
    EXPECT_EQ(d.Labels[0], "-7");
    EXPECT_EQ(d.Labels[7], "0");
    EXPECT_EQ(d.AxisMin, 0);
    EXPECT_EQ(d.AxisMax, 0);

    const double high[8] = {10, 9, 8, 8, 9, 10, 9, 8};  // lowest 8, spread 2: margin 0.4
    d = UV7DayBars(high);
    EXPECT_DOUBLE_EQ(d.AxisMin, 8 - 0.4);
    EXPECT_DOUBLE_EQ(d.AxisMax, 10.2);
    EXPECT_EQ(d.Series.Points[7].Y, 10);  // today last
    // Lowest 0 and highest 3 would put the lower limit under zero, so it is held at 0.
    const double low[8] = {3, 1, 0.5, 2, 0, 1, 1, 1};
    EXPECT_EQ(UV7DayBars(low).AxisMin, 0);  // the margin would reach below 0
}

TEST(MiniBars, RainBarsParseTheShownText) {
    // The shown texts use the locale's separator, so it must be a comma before "12,3" can be read
    // as 12.3.
    SetLocaleDecimalSeparator(',');
    const TMiniBarData d =
        RainHistoryBars({{"Letzten Monat", "12,3"}, {"Letzte Woche", "1,4"}, {"Gestern", "0,0"},
                         {"Letzte 24h", "--"}, {"Letzte Std.", "0,7"}});
    // Reset before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // comma would stay set for later tests.
    SetLocaleDecimalSeparator(0);
    ASSERT_EQ(d.Series.Points.size(), 5u);
    EXPECT_DOUBLE_EQ(d.Series.Points[0].Y, 12.3);
    // A text that is no number gives a bar of height 0, while the "--" itself is kept as the value
    // shown.
    EXPECT_DOUBLE_EQ(d.Series.Points[3].Y, 0.0);
    EXPECT_EQ(d.Values[3], "--");
    EXPECT_EQ(d.Labels[4], "Letzte Std.");
    EXPECT_TRUE(d.AutoAxis);
}

TEST(UnitCaptions, BothLanguagesAndUnits) {
    // These words are used when German is off; the first case passes them too and still expects
    // the German names.
    const TUnitCaptionWords english{"Air pressure", "Total rainfall", "Rainfall", "Temperature",
                                    "Humidity", "Dew point", "Wind chill/sensor temp.",
                                    "Gust/wind speed", "Wind direction 0 ... 360°", "Wind chill",
                                    "Temperature", "Wind speed", "Gust speed"};
    struct Case {
        bool german;
        int temp, pressure, wind, rain;
        std::map<std::string, std::string> expect;
    };
    // The four numbers choose the units for temperature, pressure, wind and rain. In the second
    // case 1, 2, 5, 1 give °F, inHg, Bft and in.
    const Case cases[] = {
        {true, 0, 0, 1, 0,
         {{"ChartPressure", "Luftdruck / mBar/hPa"},
          {"LabelPressureUnit", "mBar/hPa"},
          {"ChartRainHistory", "Regenmenge / mm"},
          {"LabelRainSum", "Gesamtmenge / mm"},
          {"LabelIndoorTemp", "Temperatur/°C"},
          {"LabelOutDewpoint", "Taupunkt/td°C"},
          {"LabelIndoorHumidity", "Feuchte/%r.F."},
          {"TabControlChartInSense#2", "td°C"},
          {"LabelWindGust", "Böengeschw./km/h"},
          {"ChartWindDir", "Windrichtung 0 ... 360°"},
          {"LabelSenseOut", "Temperatur/°C"}}},
        {false, 1, 2, 5, 1,
         {{"ChartPressure", "Air pressure / inHg"},
          {"LabelIndoorTemp", "Temperature/°F"},
          {"TabControlChartOutSense#0", "°F"},
          {"LabelWindSpeed", "Wind speed/Bft"},
          {"ChartRainfallHistory", "Rainfall / in"},
          {"ChartWindGustSpeed", "Gust/wind speed / Bft"}}},
    };
    for (const Case& c : cases) {
        // Must be set before the captions are built, since the language is read then.
        GermanTexts = c.german;
        TConvertUnits units;
        units.HumidityText = "%r.F.";
        units.UnitTemp = static_cast<int16_t>(c.temp);
        units.UnitPressure = static_cast<int16_t>(c.pressure);
        units.UnitWind = static_cast<int16_t>(c.wind);
        units.UnitRain = static_cast<int16_t>(c.rain);
        std::map<std::string, std::string> got;
        // Collecting by target makes the check independent of the order in which the captions are
        // returned.
        for (const auto& [target, text] : UnitCaptionTexts(english, units)) got[target] = text;
        // A target that was not returned reads as an empty text here and fails the comparison
        // under its name.
        for (const auto& [target, text] : c.expect) EXPECT_EQ(got[target], text) << target;
    }
    GermanTexts = true;
}

// The folder contains a space, and the path must still reach the tool as one list element, without
// quoting or splitting. The last parameter picks "_D" or "_E" as the second argument.
TEST(CheckTool, TablePathIsOneArgument) {
    const TCheckToolCommand de =
        CheckToolCommand("/opt/Zev Velto/", "/opt/Zev Velto/Data/VeltoOrg.dbf", true);
    EXPECT_EQ(de.Program, "/opt/Zev Velto/Zev_Check");
    ASSERT_EQ(de.Arguments.size(), 2u);
    EXPECT_EQ(de.Arguments[0], "/opt/Zev Velto/Data/VeltoOrg.dbf");
    EXPECT_EQ(de.Arguments[1], "_D");
    EXPECT_EQ(de.WorkingFolder, "/opt/Zev Velto/");
    EXPECT_EQ(CheckToolCommand("/p/", "/p/Data/KavraOrg.dbf", false).Arguments[1], "_E");
}

}  // namespace
