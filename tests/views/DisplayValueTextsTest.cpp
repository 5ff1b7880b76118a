// The current-value texts of the display page, the station-memory rows and their ring order.
#include <gtest/gtest.h>

#include "main/station/Unitconvertunits.h"
#include "main/views/DisplayValueTexts.h"
#include "main/views/RecordRowTexts.h"
#include "platform/Locale.h"

namespace {

// Pins the exact strings and picture indexes that the text functions build from one decoded data
// set, the station's min/max range and the user's units. SetUp fills a set in which every reading
// is valid; the tests copy or change it, spoil single flags or statuses and check which texts turn
// into "--". GoogleTest builds a new fixture for each test, so changes to v, range or units do not
// carry over. The last test needs no fixture, because it checks only index arithmetic.
class DisplayTexts : public ::testing::Test {
  protected:
    // The expected strings depend on the '.' separator, which is set outside the fixture object,
    // so TearDown has to undo it or it would reach later tests.
    void SetUp() override {
        SetLocaleDecimalSeparator('.');
        units.UnitWind = 1;  // km/h
        units.HumidityText = "%r.F.";
        units.DirectionNames = {"N", "NNO", "NO", "ONO", "O", "OSO", "SO", "SSO",
                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
        v.Valid = 1;
        v.Decoded = 1;
        v.Day = 5;
        v.Month = 3;
        v.Hour = 9;
        v.Minute = 7;
        // Temperature and humidity differ per channel (channel 3 has 17.0 and 53), so a mixed-up
        // channel index shows up. Both trends are non-zero, so a 0 in a result means the trend was
        // suppressed.
        for (int c = 0; c < 6; ++c) {
            v.TempStatus[c] = 0;
            v.Temp[c] = 20.0 - c;
            v.HumValid[c] = 1;
            v.Hum[c] = 50 + c;
            v.DewValid[c] = 1;
            v.Dew[c] = 9.5;
            range.TempTrend[c] = 2;
            range.HumTrend[c] = 1;
        }
        v.PressureValid = 1;
        v.Pressure = 1013.25;
        v.LocalPressure = 1001.0;
        v.Forecast = 11;
        v.UvValid = 1;
        v.Uv = 3.5;
        v.Rain = 200;
        v.WindChillStatus = 0;
        v.WindChill = 2.0;
        v.WindChillTemp = 4.0;
        v.SpeedValid = 1;
        v.Speed = 10;
        v.GustValid = 1;
        v.Gust = 20;
        v.Direction = 4;
        range.WindMax = 30;
        range.GustMax = 40;
    }
    void TearDown() override { SetLocaleDecimalSeparator(0); }
    TConvertUnits units;
    DynamicDataSet v;
    StaticEEpromRange range;
};

TEST_F(DisplayTexts, AllValid) {
    // The record index counts from zero and the text from one: 0 gives "(Nr. 1)".
    const TCurrentValueTexts t = CurrentValueTexts(v, range, units, 0, "Nr.");
    EXPECT_EQ(t.ArchivRecorded, "5.3. 9:07");
    EXPECT_EQ(t.EEpromRecord, "(Nr. 1)");
    // 1013.25 is exact in binary and must round away from zero; rounding half to even would give
    // 1013.2.
    EXPECT_EQ(t.Pressure, "1013.3");
    EXPECT_EQ(t.LocalPressure, "1001.0");
    EXPECT_EQ(t.ForecastPicture, 3);  // 11 AND 7
    EXPECT_EQ(t.UVIndex, "3.5");
    // The text is not the raw counter: 200 counts show as 141.1, which is 0.7055 per count.
    EXPECT_EQ(t.RainSum, "141.1");
    EXPECT_EQ(t.WindDirection, "O");
    // Direction is an index in steps of 22.5 degrees: 4 * 22.5 = 90.0, and entry 4 of
    // DirectionNames is "O".
    EXPECT_EQ(t.WindGrad, "90.0");
    // Speeds are held in mph and shown in km/h here: 10 becomes 16.1, and the stored gust maximum
    // of 40 becomes 64.4.
    EXPECT_EQ(t.WindSpeed, "16.1");
    EXPECT_EQ(t.MaxGustSpeed, "64.4");
}

// Each missing value shows "--" where the flag or status says so, and nothing else changes.
TEST_F(DisplayTexts, MissingValues) {
    struct Case {
        const char* what;
        void (*spoil)(DynamicDataSet&);
        std::vector<std::pair<std::string TCurrentValueTexts::*, std::string>> expect;
    };
    using T = TCurrentValueTexts;
    // The maxima come from range but follow the flags of the current set: without a valid speed
    // MaxWindSpeed is missing too. Direction survives a missing speed as long as the gust is
    // valid, and goes when both are missing. Both pressures hang on the one PressureValid flag.
    const Case cases[] = {
        {"pressure", [](DynamicDataSet& d) { d.PressureValid = 0; },
         {{&T::Pressure, "--"}, {&T::LocalPressure, "--"}, {&T::WindSpeed, "16.1"}}},
        {"speed only", [](DynamicDataSet& d) { d.SpeedValid = 0; },
         {{&T::WindSpeed, "--"}, {&T::MaxWindSpeed, "--"}, {&T::WindGust, "32.2"},
          {&T::WindDirection, "O"}, {&T::MaxGustSpeed, "64.4"}}},
        {"speed and gust", [](DynamicDataSet& d) { d.SpeedValid = d.GustValid = 0; },
         {{&T::WindDirection, "--"}, {&T::WindGrad, "--"}, {&T::WindGust, "--"}}},
        {"rain counter", [](DynamicDataSet& d) { d.Rain = -0.1; }, {{&T::RainSum, "--"}}},
        {"uv", [](DynamicDataSet& d) { d.UvValid = 0; }, {{&T::UVIndex, "--"}}},
        {"wind chill", [](DynamicDataSet& d) { d.WindChillStatus = -1; },
         {{&T::WindChill, "--"}, {&T::WindSensorTemp, "--"}}},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so faults do not add up.
        DynamicDataSet d = v;
        c.spoil(d);
        const T t = CurrentValueTexts(d, range, units, 0, "Nr.");
        for (const auto& [member, text] : c.expect) EXPECT_EQ(t.*member, text) << c.what;
        EXPECT_EQ(t.ForecastPicture, 3) << c.what;
    }
}

TEST_F(DisplayTexts, IndoorAndOutdoor) {
    TIndoorTexts in = IndoorValueTexts(v, range, units);
    EXPECT_EQ(in.Cels, "20.0");
    EXPECT_EQ(in.Humidity, "50");
    EXPECT_EQ(in.Dewpoint, "9.5");
    EXPECT_EQ(in.Comfort, TConvertUnits::ComfortText(50, 20));
    EXPECT_EQ(in.CelsTrend, 2);
    EXPECT_EQ(in.HumidityTrend, 1);

    DynamicDataSet d = v;
    // DewValid[0] stays 1, so the missing dew point follows from the humidity alone.
    d.HumValid[0] = 0;  // a humidity the station marks invalid: no comfort and no dew point
    in = IndoorValueTexts(d, range, units);
    EXPECT_EQ(in.Cels, "20.0");
    EXPECT_EQ(in.Humidity, "--");
    EXPECT_EQ(in.Comfort, "--");
    EXPECT_EQ(in.Dewpoint, "--");
    EXPECT_EQ(in.HumidityTrend, 0);

    d.TempStatus[0] = -2;
    in = IndoorValueTexts(d, range, units);
    EXPECT_EQ(in.Cels, "--");
    EXPECT_EQ(in.CelsTrend, 0);

    d = v;
    d.HumValid[3] = 0;
    TOutdoorTexts out = OutdoorValueTexts(d, range, units, 3);
    EXPECT_EQ(out.Cels, "17.0");
    EXPECT_EQ(out.CelsTrend, 2);
    EXPECT_EQ(out.Humidity, "--");
    EXPECT_EQ(out.Dewpoint, "--");
    EXPECT_EQ(out.HumidityTrend, 0);
    // The reverse case: a bad temperature takes the dew point with it but leaves the humidity of
    // 52 standing.
    d.TempStatus[2] = -1;
    out = OutdoorValueTexts(d, range, units, 2);
    EXPECT_EQ(out.Cels, "--");
    EXPECT_EQ(out.Humidity, "52");
    EXPECT_EQ(out.Dewpoint, "--");
    EXPECT_EQ(OutdoorValueTexts(v, range, units, 0).Cels, "--");  // not an outdoor channel
}

// Before the first instant block (a start from the mirror until the read fetched it) the set's
// zeros are no values: no time, every value "--", no trend, no forecast picture; the record
// number stays.
TEST_F(DisplayTexts, NoInstantBlockYetShowsNoValues) {
    const DynamicDataSet none;
    // range still holds maxima of 30 and 40 and non-zero trends, so the "--" and 0 results below
    // come from the empty set, not from an empty range.
    const TCurrentValueTexts t = CurrentValueTexts(none, range, units, 4, "Nr.");
    EXPECT_EQ(t.ArchivRecorded, "");
    EXPECT_EQ(t.EEpromRecord, "(Nr. 5)");
    EXPECT_EQ(t.ForecastPicture, kNoPicture);  // no forecast given yet: no sun either
    for (const std::string* text :
         {&t.Pressure, &t.LocalPressure, &t.UVIndex, &t.RainSum, &t.WindChill, &t.WindSensorTemp,
          &t.WindDirection, &t.WindGrad, &t.WindSpeed, &t.WindGust, &t.MaxWindSpeed,
          &t.MaxGustSpeed})
        EXPECT_EQ(*text, "--");
    const TIndoorTexts in = IndoorValueTexts(none, range, units);
    // Four fields of "--" joined give eight dashes; the outdoor texts below have three fields and
    // give six.
    EXPECT_EQ(in.Cels + in.Humidity + in.Dewpoint + in.Comfort, "--------");
    EXPECT_EQ(in.CelsTrend + in.HumidityTrend, 0);
    for (int c = 1; c <= 5; ++c) {
        const TOutdoorTexts out = OutdoorValueTexts(none, range, units, c);
        EXPECT_EQ(out.Cels + out.Humidity + out.Dewpoint, "------") << c;
        EXPECT_EQ(out.CelsTrend + out.HumidityTrend, 0) << c;
    }
}

TEST_F(DisplayTexts, TrendAndForecastIndexes) {
    // Codes 1 to 3 are their own picture; anything outside 0 to 3 falls back to 0 instead of
    // indexing past the pictures.
    const std::pair<int, int> trends[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [code, picture] : trends) EXPECT_EQ(TrendPictureIndex(code), picture) << code;
    // Only the low three bits count: 8 AND 7 is 0, 14 AND 7 is 6.
    const std::pair<int, int> forecasts[] = {{0, 0}, {7, 7}, {8, 0}, {14, 6}, {15, 7}};
    for (auto [code, picture] : forecasts) EXPECT_EQ(ForecastPictureIndex(code), picture) << code;
}

TEST_F(DisplayTexts, StationMinMaxWithoutValidityTest) {
    range.TempMax[0] = 25.04;
    range.TempMin[5] = -3.05;
    range.HumMax[2] = 99;
    const TStationMinMaxTexts t = StationMinMaxTexts(range, units, true);
    EXPECT_EQ(t.CelsMax[0], "25.0");
    // The nearest double to 3.05 lies slightly below it, so plain formatting to one decimal would
    // give -3.0; the expected text needs decimal rounding.
    EXPECT_EQ(t.CelsMin[5], "-3.1");
    EXPECT_EQ(t.HumidityMax[2], "99");
    // TempMin[1] was never set, yet with the flag true its zero is shown as a value.
    EXPECT_EQ(t.CelsMin[1], "0.0");
    EXPECT_EQ(t.MaxWindSpeed, "48.3");
    // Before any header the range's zeros are no values: every field stays empty.
    const TStationMinMaxTexts none = StationMinMaxTexts(range, units, false);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(none.CelsMax[c] + none.CelsMin[c] + none.HumidityMax[c] + none.HumidityMin[c], "");
    }
    EXPECT_EQ(none.MaxWindSpeed + none.MaxGustSpeed, "");
}

TEST_F(DisplayTexts, RecordRow) {
    v.Year = 2026;
    std::vector<std::string> row = RecordRowTexts(v, units);
    // Date and time come first, then temperature, humidity and dew point per channel from column 2
    // + 3 * c, so channel 1 starts at 5. Columns 20 to 28 hold the remaining values.
    ASSERT_EQ(row.size(), 29u);
    EXPECT_EQ(row[0], "5.3.2026");
    EXPECT_EQ(row[1], "9:07");
    // Unlike the display page, a row drops a trailing ".0": "20" here, "20.0" there.
    EXPECT_EQ(row[2], "20");
    EXPECT_EQ(row[3], "50");
    EXPECT_EQ(row[4], "9.5");
    EXPECT_EQ(row[21], "1013.3");
    EXPECT_EQ(row[22], "11");
    EXPECT_EQ(row[27], "90");
    EXPECT_EQ(row[28], "141.1");

    DynamicDataSet d = v;
    d.Valid = 0;
    d.Rain = -0.1;
    d.HumValid[1] = 0;
    d.TempStatus[2] = -1;
    // PressureValid is still 1; in a row a pressure of 0 itself counts as missing.
    d.Pressure = 0;
    d.WindChillStatus = -1;
    row = RecordRowTexts(d, units);
    EXPECT_EQ(row[0], "");
    EXPECT_EQ(row[1], "");
    EXPECT_EQ(row[5], "19");
    EXPECT_EQ(row[6], "--");
    EXPECT_EQ(row[7], "--");
    // Columns 8 to 10 are channel 2: its humidity is missing as well although HumValid[2] is 1,
    // whereas OutdoorValueTexts keeps it.
    for (int k : {8, 9, 10, 20, 21, 23, 24, 25, 26, 27, 28}) EXPECT_EQ(row[k], "--") << k;
    // The row shows the raw forecast code 11, not the picture index 3.
    EXPECT_EQ(row[22], "11");
}

TEST(StationMemoryRows, OldestFirst) {
    struct Case {
        int next, count, k, ring;
    };
    // Row k lies at (next + k) modulo count: 5 + 207 = 212 wraps to 4. A k at or beyond count, or
    // an empty memory, gives -1. A next outside the ring counts as 0, not as its remainder: 300
    // gives 0, not 92.
    const Case cases[] = {{5, 208, 0, 5},   {5, 208, 207, 4}, {0, 208, 207, 207},
                          {207, 208, 1, 0}, {5, 208, 208, -1}, {300, 208, 0, 0}, {5, 0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(StationMemoryRingIndex(c.next, c.count, c.k), c.ring)
            << c.next << " " << c.count << " " << c.k;
}

}  // namespace
