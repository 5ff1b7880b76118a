// The passes over the last day's history records: statistics, rain sums, the wind rose and
// the sensor charts, on small tables with blanks.
#include <gtest/gtest.h>

#include <cmath>

#include "HistoryTableFixture.h"
#include "main/views/DayStatistics.h"
#include "main/views/RainSums.h"
#include "main/views/SensorChartPoints.h"
#include "main/views/WindRosePoints.h"

namespace {

using DayHistory = HistoryTableTest;

TEST_F(DayHistory, StatisticsSkipBlanks) {
    const std::string path = Table({
        {{fiDATE_TIME, Day(10, 0)}, {fiCHN0_DEG, 20.5}, {fiCHN0_RF, 40}, {fiCHN3_DEG, 5},
         {fiW_GUST, 10}, {fiW_SPEED, 4}},
        {{fiDATE_TIME, Day(10, 5)}, {fiCHN0_DEG, 18.0}, {fiCHN3_DEG, -2.5}, {fiW_GUST, 12}},
        {{fiCHN0_DEG, -30}},  // no time: skipped whole
        {{fiDATE_TIME, Day(10, 10)}, {fiCHN0_DEG, 22.0}, {fiCHN0_RF, 38}, {fiCHN3_DEW, -6}},
    });
    TStatistics24h s;
    ASSERT_TRUE(Compute24hStatistics(path, 0, 3, s));
    EXPECT_DOUBLE_EQ(s.Min[0], 18.0);
    EXPECT_DOUBLE_EQ(s.Max[0], 22.0);
    EXPECT_DOUBLE_EQ(s.Min[1], 38);
    EXPECT_DOUBLE_EQ(s.Max[1], 40);
    EXPECT_FALSE(StatisticSet(s.Min[2]));   // no indoor dew point in the day
    EXPECT_DOUBLE_EQ(s.Min[9], -2.5);       // channel 3 temperature
    EXPECT_FALSE(StatisticSet(s.Max[10]));  // channel 3 humidity all blank
    EXPECT_DOUBLE_EQ(s.Min[11], -6);
    EXPECT_DOUBLE_EQ(s.Max[18], 12);
    EXPECT_DOUBLE_EQ(s.Max[19], 4);
    EXPECT_EQ(StatisticsField(18), fiW_GUST);
    EXPECT_EQ(StatisticsField(19), fiW_SPEED);

    // A narrower range reads only its records.
    ASSERT_TRUE(Compute24hStatistics(path, 1, 1, s));
    EXPECT_DOUBLE_EQ(s.Max[0], 18.0);
    EXPECT_FALSE(StatisticSet(s.Max[19]));

    EXPECT_FALSE(Compute24hStatistics(Missing(), 0, 3, s));
    for (int k = 0; k < 20; ++k) EXPECT_FALSE(StatisticSet(s.Min[k]) || StatisticSet(s.Max[k]));

    TConvertUnits units;
    Compute24hStatistics(path, 0, 3, s);
    const TSensorMinMaxTexts t = SensorMinMaxTexts(s, 3, units);
    EXPECT_EQ(t.CelsMin, "-2.5");
    EXPECT_EQ(t.HumidityMax, "--");
    EXPECT_EQ(t.HumidityMin, "--");
    EXPECT_EQ(t.DewMax, "-6.0");
}

TEST_F(DayHistory, RainSums) {
    EXPECT_DOUBLE_EQ(RainBetweenCounters(70.5, 120), 14.1);  // 99.95 counts round to 100
    EXPECT_DOUBLE_EQ(RainBetweenCounters(70.5, 90), 0.0);    // a reset counter
    const std::string path = Table({
        {{fiDATE_TIME, Day(9, 0)}, {fiRAIN_SUM, 10}},
        {{fiDATE_TIME, Day(10, 0)}},  // the counter was invalid: blank, never 0
        {{fiDATE_TIME, Day(10, 5)}, {fiRAIN_SUM, 70.5}},
        {{fiDATE_TIME, Day(10, 10)}, {fiRAIN_SUM, 71.2}},
    });
    struct Case {
        int first, last;
        double counter;
        bool has;
        double mm;
    };
    const Case cases[] = {
        {2, 3, 120, true, 14.1},
        {1, 3, 120, true, 14.1},  // the blank record is passed over
        {1, 1, 120, false, 0},    // only blank counters in the window
        {3, 2, 120, false, 0},    // no record in the window
        {2, 3, -0.1, false, 0},   // no counter now
        {0, 3, 120, true, 74.8},  // 10 mm = 14 counts
    };
    for (const Case& c : cases) {
        const TRainSum sum = RainSumInWindow(path, c.first, c.last, c.counter);
        EXPECT_EQ(sum.HasValue, c.has) << c.first << ".." << c.last;
        EXPECT_NEAR(sum.Mm, c.mm, 1e-9) << c.first << ".." << c.last;
    }
    EXPECT_FALSE(RainSumInWindow(Missing(), 0, 3, 120).HasValue);
    // Resets in the window and since its last record, and a lone dip: the counter's rule over
    // the window's readings and the counter now (in counts: 100, 101, ...).
    const std::string resets = Table(
        {
            {{fiDATE_TIME, Day(9, 0)}, {fiRAIN_SUM, 70.5}},  // 100 counts
            {{fiDATE_TIME, Day(9, 5)}, {fiRAIN_SUM, 71.2}},  // 101
            {{fiDATE_TIME, Day(9, 10)}, {fiRAIN_SUM, 0.0}},  // reset to 0
            {{fiDATE_TIME, Day(9, 15)}, {fiRAIN_SUM, 1.4}},  // 2
            {{fiDATE_TIME, Day(9, 20)}, {fiRAIN_SUM, 0.7}},  // a lone dip to 1
            {{fiDATE_TIME, Day(9, 25)}, {fiRAIN_SUM, 2.1}},  // 3
        },
        "resets.dbf");
    const Case resetCases[] = {
        {0, 5, 5, true, 4.2},  // 1 + 2 + 1 (over the count before the dip) + 2 = 6 counts
        {0, 1, 5, true, 0.7},  // a reset since the window's last record: its rain before counts
        {0, 3, 6, true, 4.9},  // 1 + 2 + 4 counts
        {2, 5, 5, true, 3.5},  // from the reset on: 2 + 1 + 2 counts
    };
    for (const Case& c : resetCases) {
        const TRainSum sum = RainSumInWindow(resets, c.first, c.last, c.counter);
        EXPECT_TRUE(sum.HasValue) << c.first << ".." << c.last;
        EXPECT_NEAR(sum.Mm, c.mm, 1e-9) << c.first << ".." << c.last;
    }
    EXPECT_NEAR(RainWindowStart(Day(10, 10), 1), Day(9, 9), 1e-9);
}

TEST_F(DayHistory, WindRose) {
    const std::string path = Table({
        {{fiDATE_TIME, Day(10, 0)}, {fiW_SPEED, 10}, {fiDIRECTION, 0}},
        {{fiDATE_TIME, Day(10, 5)}, {fiDIRECTION, 90}},  // no speed: no point
        {{fiDATE_TIME, Day(10, 10)}, {fiW_SPEED, 5}, {fiDIRECTION, 270}},
        {{fiDATE_TIME, Day(10, 15)}, {fiW_SPEED, 8}, {fiDIRECTION, 45}},  // newest: not drawn
    });
    TConvertUnits units;
    units.UnitWind = 1;
    TChartSeries history;
    ASSERT_TRUE(WindRoseHistory(path, 0, 3, units, history));
    ASSERT_EQ(history.Points.size(), 2u);
    EXPECT_EQ(history.Points[0].X, 360);  // north is drawn at 360
    EXPECT_NEAR(history.Points[0].Y, 16.09344, 1e-5);
    EXPECT_EQ(history.Points[1].X, 90);

    ASSERT_TRUE(WindRoseHistory(path, 3, 3, units, history));  // one record: nothing drawn
    ASSERT_EQ(history.Points.size(), 1u);
    EXPECT_FALSE(history.Points[0].Visible);
    EXPECT_FALSE(WindRoseHistory(Missing(), 0, 3, units, history));
    EXPECT_EQ(history.Points.size(), 1u);

    TWindRoseSeries rose;
    InstantWindSampleRing samples;
    DynamicDataSet instant;
    WindRoseInstant(samples, instant, units, rose);
    EXPECT_FALSE(rose.Instant.Points.at(0).Visible);
    EXPECT_FALSE(rose.Current.Points.at(0).Visible);
    samples.Count = 2;
    samples.Entries[0] = {600, 4.7, 10};
    samples.Entries[1] = {601, 0, 0};
    instant.SpeedValid = 1;
    instant.Direction = 12;
    instant.Speed = 1;
    WindRoseInstant(samples, instant, units, rose);
    ASSERT_EQ(rose.Instant.Points.size(), 2u);
    EXPECT_EQ(rose.Instant.Points[0].X, 270);  // sector 4 (east) at 360 - 90
    EXPECT_EQ(rose.Instant.Points[1].X, 360);
    ASSERT_EQ(rose.Current.Points.size(), 1u);
    EXPECT_EQ(rose.Current.Points[0].X, 90);
}

TEST_F(DayHistory, SensorCharts) {
    const std::string path = Table({
        {{fiDATE_TIME, Day(10, 0)}, {fiCHN1_DEG, 10}, {fiCHN1_RF, 60}},
        {{fiDATE_TIME, Day(10, 5)}, {fiCHN1_RF, 61}},
        {{fiDATE_TIME, Day(10, 10)}, {fiCHN1_DEG, 12}},
    });
    TConvertUnits units;
    units.UnitTemp = 1;
    TSensorChart chart;
    ASSERT_TRUE(BuildSensorChart(path, 0, 2, fiCHN1_DEG, units, Day(12, 0), chart));
    ASSERT_EQ(chart.Series.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.Series.Points[1].Y, 53.6);  // converted to °F
    EXPECT_TRUE(chart.SetBottomRange);
    EXPECT_DOUBLE_EQ(chart.BottomMin, Day(12, 0) - 1);
    EXPECT_DOUBLE_EQ(chart.BottomMax, Day(12, 0));

    ASSERT_TRUE(BuildSensorChart(path, 0, 2, fiCHN1_RF, units, Day(12, 0), chart));
    ASSERT_EQ(chart.Series.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.Series.Points[1].Y, 61);  // humidity is not converted

    // One record in the day: a point one second later, the bottom axis kept.
    ASSERT_TRUE(BuildSensorChart(path, 2, 2, fiCHN1_DEG, units, Day(12, 0), chart));
    ASSERT_EQ(chart.Series.Points.size(), 1u);
    EXPECT_NEAR(chart.Series.Points[0].X, Day(10, 10) + 1.0 / 86400, 1e-9);
    EXPECT_FALSE(chart.SetBottomRange);

    chart.Series.Add(1, 1);
    EXPECT_FALSE(BuildSensorChart(Missing(), 0, 2, fiCHN1_DEG, units, Day(12, 0), chart));
    EXPECT_EQ(chart.Series.Points.size(), 2u);  // kept
}

}  // namespace
