// The line builders on small tables: breaks at missing values, the late and early clearing,
// units, the pressure's normal line, channel colours and hidden channels, stairs.
#include <gtest/gtest.h>

#include "main/views/HistoryChartLayout.h"
#include "main/views/HistoryLineBuilders.h"
#include "views/ViewsTableSupport.h"

namespace {

TChannelInfo kChannels[6] = {{true, 0x000000}, {true, 0x0000FF}, {true, 0x00FF00},
                             {true, 0xFF0000}, {true, 0x00FFFF}, {true, 0xFF00FF}};

struct Fixture {
    TempFolder dir;
    std::string path = dir.File("Data.dbf");
    TBuildInput Input(uint32_t n) const { return {path, {n, 0, n ? n - 1 : 0}, 1.0}; }
};

double T(int minutes) { return Day(2026, 5, 10, 10) + minutes / 1440.0; }

}  // namespace

TEST(HistoryLineBuilders, ChannelLineBreaksAtMissingValues) {
    Fixture f;
    const int deg1 = HistoryChannelDeg(1);
    MakeHistoryTable(f.path, {{T(0), {{deg1, 12.0}}}, {T(5), {}}, {T(10), {{deg1, 13.0}}}});
    TConvertUnits units = DefaultUnits();
    std::vector<TChartSeries> s = HistorySeriesLayout(TDiagramChart::Temperature);
    BuildChannelSeries(f.Input(3), TChannelQuantity::Temperature, units, kChannels, s);
    ASSERT_EQ(s[1].Points.size(), 3u);
    EXPECT_TRUE(s[1].Points[0].Visible);
    EXPECT_FALSE(s[1].Points[1].Visible);
    EXPECT_DOUBLE_EQ(s[1].Points[1].Y, 12.0);
    EXPECT_NEAR(s[1].Points[1].X, T(5), 1e-6);
    EXPECT_DOUBLE_EQ(s[1].Points[2].Y, 13.0);
    EXPECT_TRUE(s[0].Points.empty());  // nothing before a channel's first value
    EXPECT_EQ(s[3].Color, 0xFF0000u);

    // The first value blank: no trace of it; in °F 12 °C is 53.6.
    MakeHistoryTable(f.path, {{T(0), {}}, {T(5), {{deg1, 12.0}}}});
    units.UnitTemp = 1;
    BuildChannelSeries(f.Input(2), TChannelQuantity::Temperature, units, kChannels, s);
    ASSERT_EQ(s[1].Points.size(), 1u);
    EXPECT_NEAR(s[1].Points[0].Y, 53.6, 1e-9);

    // Humidity counts from its own marker (-1): a humidity of 0 % is a value that breaks.
    const int rf2 = HistoryChannelRf(2), dew2 = HistoryChannelDew(2);
    MakeHistoryTable(f.path, {{T(0), {{rf2, 0.0}, {dew2, -3.0}}}, {T(5), {}}});
    BuildChannelSeries(f.Input(2), TChannelQuantity::Humidity, units, kChannels, s);
    ASSERT_EQ(s[2].Points.size(), 2u);
    EXPECT_FALSE(s[2].Points[1].Visible);
    units.UnitTemp = 0;
    BuildChannelSeries(f.Input(2), TChannelQuantity::DewPoint, units, kChannels, s);
    ASSERT_EQ(s[2].Points.size(), 2u);
    EXPECT_DOUBLE_EQ(s[2].Points[1].Y, -3.0);
}

TEST(HistoryLineBuilders, HiddenChannelsAndTheUsersSwitch) {
    Fixture f;
    MakeHistoryTable(f.path, {{T(0), {{HistoryChannelDeg(3), 5.0}}}});
    TConvertUnits units = DefaultUnits();
    TChannelInfo channels[6];
    std::copy(std::begin(kChannels), std::end(kChannels), channels);
    channels[3].Exists = false;
    std::vector<TChartSeries> s = HistorySeriesLayout(TDiagramChart::Temperature);
    s[4].Active = false;  // the user switched channel 4 off in the legend
    BuildChannelSeries(f.Input(1), TChannelQuantity::Temperature, units, channels, s);
    EXPECT_FALSE(s[3].ShowInLegend);
    EXPECT_FALSE(s[3].Active);
    EXPECT_EQ(s[3].Points.size(), 1u);  // its points are still added
    EXPECT_FALSE(s[4].Active);
    EXPECT_TRUE(s[4].ShowInLegend);
    // Back again: in the legend, but off until the user ticks it.
    channels[3].Exists = true;
    BuildChannelSeries(f.Input(1), TChannelQuantity::Temperature, units, channels, s);
    EXPECT_TRUE(s[3].ShowInLegend);
    EXPECT_FALSE(s[3].Active);
    EXPECT_TRUE(s[1].Active);
}

TEST(HistoryLineBuilders, PressureNormalLineAndLateClearing) {
    Fixture f;
    MakeHistoryTable(f.path, {{T(0), {{fiPRES_ABS, 1020.0}, {fiPRES_LOC, 990.0}}},
                              {T(5), {{fiPRES_ABS, 1021.0}}},
                              {T(10), {{fiPRES_ABS, 1022.0}, {fiPRES_LOC, 992.0}}}});
    TConvertUnits units = DefaultUnits();
    std::vector<TChartSeries> s = HistorySeriesLayout(TDiagramChart::Pressure);
    EXPECT_TRUE(BuildPressureSeries(f.Input(3), units, s));
    EXPECT_EQ(s[0].Points.size(), 3u);
    ASSERT_EQ(s[1].Points.size(), 2u);  // no point for the blank: the line joins its neighbours
    EXPECT_TRUE(s[1].Points[1].Visible);
    ASSERT_EQ(s[2].Points.size(), 3u);
    EXPECT_DOUBLE_EQ(s[2].Points[1].Y, 1013.25);
    EXPECT_EQ(s[2].Color, kNormalPressureColor);
    units.UnitPressure = 1;  // mmHg
    BuildPressureSeries(f.Input(3), units, s);
    EXPECT_NEAR(s[2].Points[0].Y, 760.0, 0.01);

    // Without the table the pressure keeps its lines; the channel charts are emptied.
    std::filesystem::remove(f.path);
    EXPECT_FALSE(BuildPressureSeries(f.Input(3), units, s));
    EXPECT_EQ(s[0].Points.size(), 3u);
    std::vector<TChartSeries> t = HistorySeriesLayout(TDiagramChart::Temperature);
    t[0].Add(1, 1);
    BuildChannelSeries(f.Input(3), TChannelQuantity::Temperature, units, kChannels, t);
    EXPECT_TRUE(t[0].Points.empty());
}

// The station's invalid counter (-0.1, from tables written elsewhere) is no counter: the rain
// line breaks there; a counter of 0.0 mm is drawn.
TEST(HistoryLineBuilders, RainLineBreaksAtTheInvalidCounterOnly) {
    Fixture f;
    MakeHistoryTable(
        f.path,
        {{T(0), {{fiRAIN_SUM, 0.0}}}, {T(5), {{fiRAIN_SUM, -0.1}}}, {T(10), {{fiRAIN_SUM, 0.7}}}});
    const TConvertUnits units = DefaultUnits();
    std::vector<TChartSeries> rain = HistorySeriesLayout(TDiagramChart::Rainfall);
    ASSERT_TRUE(BuildRainSeries(f.Input(3), units, rain));
    ASSERT_EQ(rain[0].Points.size(), 3u);
    EXPECT_TRUE(rain[0].Points[0].Visible);
    EXPECT_FALSE(rain[0].Points[1].Visible);
    EXPECT_DOUBLE_EQ(rain[0].Points[1].Y, 0.0);
    EXPECT_TRUE(rain[0].Points[2].Visible);
}

TEST(HistoryLineBuilders, RainWindChillAndWindMissingValues) {
    Fixture f;
    MakeHistoryTable(f.path,
                     {{T(0), {}},
                      {T(5), {{fiRAIN_SUM, 100.0}, {fiW_CHILL, 4.0}, {fiW_TEMP, 6.0}, {fiW_SPEED, 3.0},
                              {fiW_GUST, 7.0}, {fiDIRECTION, 90.0}}},
                      {T(10), {{fiW_CHILL, 8.0}, {fiW_SPEED, 5.0}, {fiW_GUST, 9.0}, {fiDIRECTION, 180.0}}},
                      {T(15), {{fiRAIN_SUM, 101.0}}}});
    TConvertUnits units = DefaultUnits();
    std::vector<TChartSeries> rain = HistorySeriesLayout(TDiagramChart::Rainfall);
    ASSERT_TRUE(BuildRainSeries(f.Input(4), units, rain));
    ASSERT_EQ(rain[0].Points.size(), 4u);
    EXPECT_FALSE(rain[0].Points[0].Visible);
    EXPECT_DOUBLE_EQ(rain[0].Points[0].Y, 0.0);
    EXPECT_FALSE(rain[0].Points[2].Visible);
    EXPECT_TRUE(rain[0].Stairs);

    std::vector<TChartSeries> chill = HistorySeriesLayout(TDiagramChart::WindChill);
    ASSERT_TRUE(BuildWindChillSeries(f.Input(4), units, chill));
    ASSERT_EQ(chill[0].Points.size(), 3u);  // nothing for the first, blank record
    EXPECT_FALSE(chill[0].Points[2].Visible);
    EXPECT_DOUBLE_EQ(chill[0].Points[2].Y, 6.0);  // (8 + 4) / 2
    ASSERT_EQ(chill[1].Points.size(), 3u);
    EXPECT_DOUBLE_EQ(chill[1].Points[1].Y, 6.0);

    std::vector<TChartSeries> speeds = HistorySeriesLayout(TDiagramChart::WindGustSpeed);
    std::vector<TChartSeries> dir = HistorySeriesLayout(TDiagramChart::WindDir);
    units.UnitWind = 1;  // km/h
    ASSERT_TRUE(BuildWindSeries(f.Input(4), units, speeds, dir));
    for (const auto* s : {&speeds[0], &speeds[1], &dir[0]}) {
        ASSERT_EQ(s->Points.size(), 4u) << s->Name;
        EXPECT_FALSE(s->Points[0].Visible);  // the empty series starts with an invisible 0.0
        EXPECT_DOUBLE_EQ(s->Points[0].Y, 0.0);
        EXPECT_TRUE(s->Stairs);
    }
    EXPECT_NEAR(speeds[0].Points[1].Y, TConvertUnits::MphToKmh(3.0), 1e-9);
    EXPECT_DOUBLE_EQ(dir[0].Points[3].Y, 135.0);  // (90 + 180) / 2
    EXPECT_EQ(speeds[0].Color, kWindowsBlue);
}
