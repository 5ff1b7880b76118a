// Decimation to pixel columns, axis arithmetic and date ticks.
#include <gtest/gtest.h>

#include <cmath>

#include "main/chart/ChartAxisTicks.h"
#include "main/chart/ChartDecimation.h"
#include "platform/DateTime.h"

namespace {

std::vector<TChartPoint> Points(std::initializer_list<TChartPoint> list) { return list; }

}  // namespace

TEST(ChartDecimation, KeepsFirstLastLowestHighestPerColumnInOrder) {
    // Ten columns over [0, 10): column 0 holds x 0.0 .. 0.9.
    std::vector<TChartPoint> p;
    const double ys[] = {5, 9, 1, 7, 3, 6, 2, 8, 4, 5};
    for (int i = 0; i < 10; ++i) p.push_back({i * 0.1, ys[i], true});
    // This y is below everything in column 0 but lies in column 1, so it must not replace the 1
    // there. Alone in its column, it is first, last, lowest and highest at once, yet comes out
    // once: 4 + 1 points.
    p.push_back({1.5, 0, true});
    std::vector<TChartPoint> out;
    DecimateToColumns(p, 0, 10, 10, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_DOUBLE_EQ(out[0].Y, 5);  // first
    EXPECT_DOUBLE_EQ(out[1].Y, 9);  // highest
    EXPECT_DOUBLE_EQ(out[2].Y, 1);  // lowest
    EXPECT_DOUBLE_EQ(out[3].Y, 5);  // last
    EXPECT_DOUBLE_EQ(out[4].X, 1.5);
}

TEST(ChartDecimation, BreaksSplitRunsAndStay) {
    // All seven points share column 0. The breaks split them into runs of two, one and one points,
    // which with one break between runs makes 6. The 9s belong to breaks and must not count as
    // highest.
    auto p = Points({{0.0, 1, true}, {0.1, 2, true}, {0.2, 2, false}, {0.3, 3, true},
                     {0.4, 9, false}, {0.45, 9, false}, {0.5, 4, true}});
    std::vector<TChartPoint> out;
    DecimateToColumns(p, 0, 10, 10, out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_FALSE(out[2].Visible);
    EXPECT_TRUE(out[3].Visible);
    EXPECT_FALSE(out[4].Visible);  // two breaks in a row give one
    EXPECT_DOUBLE_EQ(out[5].Y, 4);
}

TEST(ChartDecimation, KeepsOneNeighbourOutsideTheRangeAndBoundsTheCount) {
    std::vector<TChartPoint> p;
    for (int i = 0; i < 100000; ++i) p.push_back({i / 1000.0, std::sin(i * 0.37), true});
    std::vector<TChartPoint> out;
    DecimateToColumns(p, 20, 30, 500, out);
    ASSERT_FALSE(out.empty());
    EXPECT_LT(out.front().X, 20.0);
    EXPECT_GT(out.back().X, 30.0);
    EXPECT_LE(out.size(), 500u * 4 + 2 * 4);
    // A zoom into a few points gives them all.
    DecimateToColumns(p, 20, 20.01, 500, out);
    // x from 20.000 to 20.010 in steps of 0.001 is 11 points, plus one neighbour on each side. out
    // still held the earlier result, so the count also shows that it is replaced.
    EXPECT_EQ(out.size(), 13u);
}

TEST(ChartDecimation, UnsortedOrDegenerateInputIsReturnedWhole) {
    auto p = Points({{2, 1, true}, {1, 2, true}, {3, 3, true}});
    std::vector<TChartPoint> out;
    // Thinned to one column, this would leave two points: (2, 1) as first and lowest, (3, 3) as
    // last and highest. Three shows that unsorted input is not thinned.
    DecimateToColumns(p, 0, 10, 1, out);
    EXPECT_EQ(out.size(), 3u);
    // A range without width gives columns without width; the points come back although both lie
    // outside it.
    DecimateToColumns(Points({{1, 1, true}, {2, 2, true}}), 5, 5, 100, out);
    EXPECT_EQ(out.size(), 2u);
}

TEST(ChartAxisTicks, NiceValueRanges) {
    struct Case {
        double min, max;
        int ticks;
        double lo, hi, step;
    } cases[] = {
        {3.2, 17.9, 5, 0, 20, 5},        {-4.4, 12.1, 8, -5, 12.5, 2.5},
        {1013.25, 1013.25, 4, 1012, 1014.5, 0.5}, {0.0, 0.7, 7, 0, 0.7, 0.1},
    };
    // The ends are multiples of the step: -4.4 and 12.1 at step 2.5 go out to -5 and 12.5. The
    // tick count is not a strict limit, as 0 to 0.7 by 0.1 makes eight for seven asked. A single
    // value still gets a range around it.
    for (const Case& c : cases) {
        const TValueTicks t = NiceValueTicks(c.min, c.max, c.ticks);
        EXPECT_NEAR(t.Min, c.lo, 1e-9) << c.min << " " << c.max;
        EXPECT_NEAR(t.Max, c.hi, 1e-9) << c.min << " " << c.max;
        EXPECT_NEAR(t.Step, c.step, 1e-9) << c.min << " " << c.max;
    }
}

TEST(ChartAxisTicks, ExtentsSkipInvisibleAndSwitchedOffSeries) {
    std::vector<TChartSeries> s(2);
    s[0].Add(10, 1);
    s[0].Add(11, 50, false);
    s[0].Add(12, 3);
    s[1].Add(5, -100);
    // If it counted, this series would pull the ranges down to x 5 and y -100; the invisible point
    // above would lift the highest y to 50.
    s[1].Active = false;
    const TAxisRange x = SeriesXRange(s), y = SeriesYRange(s);
    EXPECT_DOUBLE_EQ(x.Min, 10);
    EXPECT_DOUBLE_EQ(x.Max, 12);
    EXPECT_DOUBLE_EQ(y.Min, 1);
    EXPECT_DOUBLE_EQ(y.Max, 3);
    EXPECT_FALSE(SeriesYRange({}).Valid);
}

TEST(ChartAxisTicks, DateTicksAreRoundTimes) {
    TDateTime day = 0;
    ASSERT_TRUE(TryEncodeDate(2026, 5, 10, day));
    struct Case {
        double min, max;
        int maxTicks;
        double minIncrement;
        const char* first;
        std::size_t count;
    } cases[] = {
        {day + 8.0 / 24, day + 20.0 / 24, 8, 0, "10.05.2026 08:00", 7},      // every 2 hours
        {day + 0.3, day + 3.3, 10, 0, "10.05.2026 12:00", 6},               // every 12 hours
        {day, day + 60, 10, 0, "11.05.2026 00:00", 9},                        // weeks from Monday
        {day, day + 800, 10, 0, "01.07.2026 00:00", 9},  // quarters
        {day, day + 1.0 / 1440 * 30, 100, 1.0 / 1440 * 10, "10.05.2026 00:00", 4},  // increment
    };
    // Times count in days, so 1.0 / 1440 is a minute. Ticks need not start at the range's start:
    // from 07:12 (0.3) the first 12-hour tick is 12:00. In the last case 100 ticks would allow
    // finer steps, but the increment holds them at ten minutes, from 00:00 to 00:30.
    for (const Case& c : cases) {
        const auto ticks = DateTicks(c.min, c.max, c.maxTicks, c.minIncrement);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(FormatDateTime("dd'.'mm'.'yyyy hh':'nn", ticks.front()), c.first);
        EXPECT_EQ(ticks.size(), c.count) << c.first;
        EXPECT_LE(ticks.size(), static_cast<std::size_t>(c.maxTicks) + 1);
    }
}

TEST(ChartAxisTicks, UniqueLabelsDifferButLookAlike) {
    const auto u = UniqueLabels({"01.01", "01.07", "01.01", "01.01"});
    EXPECT_EQ(u[0], "01.01");
    EXPECT_NE(u[2], u[0]);
    EXPECT_NE(u[3], u[2]);
    // A repeated label keeps its text at the front, so whatever tells it apart has to follow the
    // first five characters.
    EXPECT_EQ(u[2].substr(0, 5), "01.01");
}
