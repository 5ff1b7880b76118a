// The rain bars by period and the Beaufort and direction pies.
#include <gtest/gtest.h>

#include <cmath>

#include "main/views/RainTotals.h"
#include "main/views/WindDistribution.h"
#include "platform/Locale.h"
#include "views/ViewsTableSupport.h"

namespace {

TChartSeries Rain(std::initializer_list<TChartPoint> points) {
    TChartSeries s;
    s.Points = points;
    return s;
}

std::string DM(double x) { return FormatDateTime("dd.mm", x); }

// The bars of a table of the rain counter's readings (an invisible point: a blank counter),
// over its records first..last (all by default).
TRainBars BarsOfReadings(const TChartSeries& readings, int first = 0, int last = -1) {
    TempFolder dir;
    const std::string path = dir.File("Data.dbf");
    std::vector<TTestRecord> records;
    for (const TChartPoint& p : readings.Points) {
        records.push_back({p.X, {}});
        if (p.Visible) records.back().Values[fiRAIN_SUM] = p.Y;
    }
    MakeHistoryTable(path, records);
    TRainBars bars;
    const TConvertUnits units = DefaultUnits();
    EXPECT_TRUE(RainBarsOfRecords(
        path, first, last < 0 ? static_cast<int>(records.size()) - 1 : last, units, bars));
    return bars;
}

}  // namespace

TEST(RainTotals, DayBarsSumTheRises) {
    const double d = Day(2026, 5, 10);
    const TChartSeries rain = Rain({{d + 8 / 24.0, 100.0, true},
                                    {d + 0.5, 100.5, true},
                                    {d + 0.75, 101.3, true},
                                    {d + 1.25, 101.3, true},
                                    {d + 1.5, 102.0, true}});
    TRainBars bars = BarsOfReadings(rain);
    EXPECT_EQ(bars.PeriodDays, 1);
    EXPECT_EQ(bars.BottomMargin, 5);
    ASSERT_EQ(bars.Bars.Points.size(), 2u);
    EXPECT_NEAR(bars.Bars.Points[0].Y, 1.3, 1e-9);
    EXPECT_NEAR(bars.Bars.Points[1].Y, 0.7, 1e-9);
    EXPECT_EQ(bars.Bars.Labels[0], DM(d));
    EXPECT_EQ(bars.Bars.Labels[1], DM(d + 1));
    // Only the records shown: the zoomed second day, counted from its first record.
    bars = BarsOfReadings(rain, 3, 4);
    ASSERT_EQ(bars.Bars.Points.size(), 1u);
    EXPECT_NEAR(bars.Bars.Points[0].Y, 0.7, 1e-9);
}

TEST(RainTotals, PeriodLengthFollowsTheVisibleSpan) {
    const double d = Day(2026, 1, 1);
    struct Case {
        double span;
        double period;
        std::size_t bars;
    } cases[] = {{30, 1, 31}, {30.5, 7, 5}, {90, 7, 13}, {91, 30, 4}};  // 30 days: 31 midnights
    for (const Case& c : cases) {
        TChartSeries rain;
        for (double x = 0; x <= c.span + 1e-9; x += 0.25) rain.Add(d + x, x);  // 1 mm a day
        const TRainBars bars = BarsOfReadings(rain);
        EXPECT_EQ(bars.PeriodDays, c.period) << c.span;
        EXPECT_EQ(bars.Bars.Points.size(), c.bars) << c.span;
        if (c.period > 1) {
            EXPECT_EQ(bars.BottomMargin, 17);
            EXPECT_EQ(bars.Bars.Labels[0], DM(d) + " -\r" + DM(d + c.period - 1));
        }
    }
}

TEST(RainTotals, MissingCounterIsNoRain) {
    const double d = Day(2026, 5, 10);
    // A blank RAIN_SUM between two counters of 100 mm: no rain at all.
    TRainBars bars = BarsOfReadings(Rain({{d + 0.1, 100.0, true},
                                          {d + 0.2, 0.0, false},
                                          {d + 0.3, 100.0, true},
                                          {d + 0.4, 100.4, true}}));
    ASSERT_EQ(bars.Bars.Points.size(), 1u);
    EXPECT_NEAR(bars.Bars.Points[0].Y, 0.4, 1e-9);
    // The first record a blank: the rises count from the first real counter.
    bars = BarsOfReadings(
        Rain({{d + 0.1, 0.0, false}, {d + 0.3, 100.0, true}, {d + 0.4, 100.4, true}}));
    EXPECT_NEAR(bars.Bars.Points[0].Y, 0.4, 1e-9);
}

TEST(WindDistribution, DirectionSectors) {
    struct Case {
        double degrees;
        int sector;
    } cases[] = {{0, 0},       {11.24, 0},  {11.25, 1},        {22.5, 1}, {337.5, 15},
                 {348.74, 15}, {348.75, 0}, {359.9, 0},        {360, 0},  {-0.1, -1},
                 {360.1, -1},  {1e9, -1},   {std::nan(""), -1}};
    for (const Case& c : cases) EXPECT_EQ(DirectionSector(c.degrees), c.sector) << c.degrees;
}

TEST(WindDistribution, BeaufortAndDirectionPies) {
    TempFolder dir;
    const std::string path = dir.File("Data.dbf");
    const double t = Day(2026, 5, 10);
    MakeHistoryTable(path, {{t, {{fiW_SPEED, 0.5}, {fiW_GUST, 30.0}}},
                            {t + 0.05, {{fiW_SPEED, 5.0}, {fiDIRECTION, 350.0}}},
                            {t + 0.1, {{fiW_SPEED, 3.0}, {fiDIRECTION, 22.5}}},
                            {t + 0.2, {{fiW_SPEED, 3.0}, {fiDIRECTION, 400.0}}},
                            {t + 0.3, {{fiW_SPEED, 10.0}}},
                            {t + 0.4, {{fiW_SPEED, 10.9}, {fiDIRECTION, 22.5}}}});
    SetLocaleDecimalSeparator(',');
    TConvertUnits units = DefaultUnits();
    units.UnitWind = 1;  // km/h
    const TBuildInput in{path, {6, 0, 5}, 1.0};
    TChartSeries pie;
    BuildBeaufortPie(in, false, units, pie);
    ASSERT_EQ(pie.Points.size(), 4u);
    EXPECT_EQ(pie.Labels[0], "0 bft: 0,0 ... 1,9 km/h");
    EXPECT_DOUBLE_EQ(pie.Points[0].Y, 1);
    EXPECT_EQ(pie.Labels[1], "1 bft: 1,9 ... 7,4 km/h");
    EXPECT_DOUBLE_EQ(pie.Points[1].Y, 2);
    EXPECT_DOUBLE_EQ(pie.Points[2].X, 2);
    EXPECT_EQ(pie.Labels[3], "3 bft: 13,0 ... 20,4 km/h");
    EXPECT_DOUBLE_EQ(pie.Points[3].Y, 2);
    BuildBeaufortPie(in, true, units, pie);  // gusts: one record
    ASSERT_EQ(pie.Points.size(), 1u);
    EXPECT_DOUBLE_EQ(pie.Points[0].X, 6);

    BuildWindDirectionPie(in, false, units, pie);
    // 350 degrees is north; 400 degrees has no sector; no direction adds nothing.
    ASSERT_EQ(pie.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(pie.Points[0].X, 0);
    EXPECT_NEAR(pie.Points[0].Y, units.ConvertWind(5), 1e-9);
    EXPECT_EQ(pie.Labels[1], "1: NNO");
    EXPECT_NEAR(pie.Points[1].Y, units.ConvertWind(3) + units.ConvertWind(10), 1e-9);
    SetLocaleDecimalSeparator(0);
}

// Readings every 3.7 days over ten years: 30-day bars, each labelled with the first and the last
// day it sums (its period from one midnight to the next period's), with the year as the bars
// span years; the first bar starts at the first record, the last ends at the last one. Within
// one year the labels carry no year.
TEST(RainTotals, LabelsNameTheDaysTheirBarsSum) {
    struct Case {
        double first;
        double days;
        bool withYear;
    };
    for (const Case& c :
         {Case{Day(2016, 12, 20) + 0.55, 3652, true}, Case{Day(2025, 1, 2) + 0.3, 360, false}}) {
        TChartSeries rain;
        double x = c.first;
        for (; x <= c.first + c.days; x += 3.7) rain.Add(x, x - c.first);
        const double lastX = rain.Points.back().X;
        const TRainBars bars = BarsOfReadings(rain);
        ASSERT_EQ(bars.PeriodDays, 30);
        const std::string pattern = c.withYear ? "dd.mm.yy" : "dd.mm";
        auto date = [&](double t) { return FormatDateTime(pattern, t); };
        ASSERT_EQ(bars.Bars.Labels.size(), bars.Bars.Points.size());
        ASSERT_GT(bars.Bars.Labels.size(), 10u);
        const std::size_t n = bars.Bars.Labels.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double from = i == 0 ? c.first : std::floor(c.first) + 30.0 * i;
            const double lastDay = i + 1 == n ? lastX : std::floor(c.first) + 30.0 * (i + 1) - 1;
            EXPECT_EQ(bars.Bars.Labels[i], date(from) + " -\r" + date(lastDay)) << i;
        }
    }
}
