// The rain bars' heights from the table: each bar the counter's rises between its bounds as the
// table holds it, whatever points of the line were sampled; a bound without a counter takes the
// nearest record before it that has one, so nothing is counted twice or lost; after a fall of
// the counter only what rises above the highest counter seen counts; without a table the
// sampled heights stay.
#include <gtest/gtest.h>

#include <cmath>

#include "main/station/Unitconvertunits.h"
#include "main/views/RainTotals.h"
#include "views/HistoryTableFixture.h"

namespace {

class RainBarsFromTableTest : public HistoryTableTest {
  protected:
    // Hourly records over three days from 5 March 00:00; counter[k] in mm (below -0.5: blank,
    // -0.1: the station's invalid counter).
    std::string Hourly(const std::vector<double>& counter) {
        std::vector<THistoryRow> rows;
        times.clear();
        for (std::size_t k = 0; k < counter.size(); ++k) {
            times.push_back(Day(0, 0) + k / 24.0);
            THistoryRow row{{fiDATE_TIME, times.back()}};
            if (counter[k] > -0.5) row[fiRAIN_SUM] = counter[k];
            rows.push_back(row);
        }
        return Table(rows);
    }
    // The line as a walk with step records gives it, in the user's unit.
    TChartSeries Line(const std::vector<double>& counter, int step,
                      const TConvertUnits& units) const {
        TChartSeries s;
        for (std::size_t k = 0; k < counter.size(); k += static_cast<std::size_t>(step)) {
            const bool valid = counter[k] >= 0;
            s.Add(times[k], units.ConvertRain(valid ? counter[k] : 0.0), valid);
        }
        return s;
    }
    TRecordBefore Before() const {
        return [this](double t) {
            int last = -1;
            for (std::size_t k = 0; k < times.size(); ++k)
                if (times[k] < t - 1e-6) last = static_cast<int>(k);
            return last;
        };
    }
    TRainBars Bars(const std::string& path, const std::vector<double>& counter, int step,
                   const TConvertUnits& units) {
        TRainBars bars;
        const TChartSeries line = Line(counter, step, units);
        EXPECT_TRUE(BuildRainBars(line, line.Points.front().X, line.Points.back().X, bars));
        RainBarsFromTable(path, Before(), 0, static_cast<int>(counter.size()) - 1, units, bars);
        return bars;
    }
    std::vector<double> Heights(const std::string& path, const std::vector<double>& counter,
                                int step, const TConvertUnits& units) {
        std::vector<double> out;
        for (const TChartPoint& p : Bars(path, counter, step, units).Bars.Points)
            out.push_back(p.Y);
        return out;
    }
    std::vector<double> times;
};

// 72 hours: 0.5 mm in the last hour of each day (23:00 to 24:00), 0.2 mm at 10:00.
std::vector<double> Showers() {
    std::vector<double> c;
    double mm = 50;
    for (int k = 0; k < 72; ++k) {
        if (k % 24 == 10) mm += 0.2;
        if (k % 24 == 0 && k > 0) mm += 0.5;  // the record at midnight holds the last hour's rain
        c.push_back(mm);
    }
    return c;
}

// Each day's rain by the rule, over every record: a day takes its records up to the last one
// before its midnight; a record without a counter adds nothing, and after a fall only what
// rises above the highest counter seen counts.
std::vector<double> DaysByRule(const std::vector<double>& counter) {
    std::vector<double> days(3, 0.0);
    bool seen = false;
    double highest = 0;
    for (std::size_t k = 0; k < counter.size(); ++k) {
        if (counter[k] < 0) continue;
        if (seen && counter[k] > highest) days[k / 24] += counter[k] - highest;
        if (!seen || counter[k] > highest) highest = counter[k];
        seen = true;
    }
    return days;
}

TEST_F(RainBarsFromTableTest, EveryStepGivesTheTablesDayRain) {
    const std::vector<double> counter = Showers();
    const std::string path = Hourly(counter);
    const TConvertUnits mm;
    // Day 1 from its first record: 0.2; days 2 and 3: the midnight record's 0.5 and 0.2.
    const std::vector<double> truth = {0.2, 0.7, 0.7};
    for (int step : {1, 5, 7, 11}) {
        const std::vector<double> h = Heights(path, counter, step, mm);
        ASSERT_EQ(h.size(), truth.size()) << step;
        for (std::size_t i = 0; i < h.size(); ++i)
            EXPECT_NEAR(h[i], truth[i], 1e-9) << step << " " << i;
    }
    // In inches: the same rises converted.
    TConvertUnits inches;
    inches.UnitRain = 1;
    const std::vector<double> h = Heights(path, counter, 7, inches);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_NEAR(h[1], inches.ConvertRain(50.9) - inches.ConvertRain(50.2), 1e-9);
}

// Bounds without a counter: blank at the end of day 1, the station's invalid counter at the end
// of day 2, and blank for the two hours across the second midnight and at the last record.
TEST_F(RainBarsFromTableTest, ABoundWithoutCounterTakesTheNearestRecordBeforeIt) {
    std::vector<double> counter = Showers();
    counter[23] = -1;
    counter[46] = counter[47] = counter[48] = -1;
    counter[71] = -0.1;
    const std::string path = Hourly(counter);
    const TConvertUnits mm;
    const std::vector<double> truth = DaysByRule(counter);
    // The rain of the midnight record of day 3 (0.5) falls into day 3, whose counter before it
    // is the one of 21:00 on day 2; the last record without counter: day 3 ends at 22:00.
    EXPECT_NEAR(truth[0], 0.2, 1e-9);
    EXPECT_NEAR(truth[1], 0.7, 1e-9);
    EXPECT_NEAR(truth[2], 0.7, 1e-9);
    for (int step : {1, 2, 5, 7, 11, 23}) {
        const TRainBars bars = Bars(path, counter, step, mm);
        ASSERT_EQ(bars.Bars.Points.size(), truth.size()) << step;
        double total = 0;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            EXPECT_NEAR(bars.Bars.Points[i].Y, truth[i], 1e-9) << step << " " << i;
            total += bars.Bars.Points[i].Y;
        }
        // Nothing counted twice or lost: the bars add up to the table's rise over the slice.
        EXPECT_NEAR(total, 51.6 - 50.0, 1e-9) << step;
    }
    // The first record without counter: the first bar starts at the first one that has one.
    std::vector<double> late = counter;
    late[0] = late[1] = -1;
    const std::string latePath = Hourly(late);
    EXPECT_NEAR(Heights(latePath, late, 5, mm)[0], 0.2, 1e-9);
}

// A reset of the counter (40 mm down) in day 2: only what rises above the highest counter seen
// counts, in the bar of the fall as after it.
TEST_F(RainBarsFromTableTest, AfterAFallOnlyTheRiseAboveTheHighestCounts) {
    std::vector<double> reset = Showers();
    for (int k = 30; k < 72; ++k) reset[static_cast<std::size_t>(k)] -= 40;
    // Day 3 climbs back above the counter before the reset and 0.3 mm beyond it.
    for (int k = 60; k < 72; ++k) reset[static_cast<std::size_t>(k)] += 40.1 + (k >= 66 ? 0.3 : 0);
    const std::string path = Hourly(reset);
    const TConvertUnits mm;
    const std::vector<double> truth = DaysByRule(reset);
    EXPECT_NEAR(truth[1], 0.5, 1e-9);
    EXPECT_NEAR(truth[2], 52.0 - 50.7, 1e-9);
    const std::vector<double> h = Heights(path, reset, 1, mm);
    ASSERT_EQ(h.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(h[i], truth[i], 1e-9) << i;
    // A coarser line still holds the counter before the fall: the same bars.
    for (int step : {5, 7}) {
        const std::vector<double> coarse = Heights(path, reset, step, mm);
        ASSERT_EQ(coarse.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(coarse[i], truth[i], 1e-9) << step << " " << i;
    }
}

TEST_F(RainBarsFromTableTest, WithoutTableOrCounterTheSampledHeightsStay) {
    const std::vector<double> counter = Showers();
    Hourly(counter);
    const TConvertUnits mm;
    TRainBars sampled;
    const TChartSeries line = Line(counter, 1, mm);
    ASSERT_TRUE(BuildRainBars(line, line.Points.front().X, line.Points.back().X, sampled));
    TRainBars bars = sampled;
    EXPECT_EQ(RainBarsFromTable(Missing(), Before(), 0, 71, mm, bars), 0);
    EXPECT_EQ(bars.Bars.Points.size(), sampled.Bars.Points.size());
    for (std::size_t i = 0; i < bars.Bars.Points.size(); ++i)
        EXPECT_DOUBLE_EQ(bars.Bars.Points[i].Y, sampled.Bars.Points[i].Y) << i;
    // A table whose counters are all blank: nothing to take, the line's (empty) rises stay.
    const std::string blank = Hourly(std::vector<double>(72, -1));
    bars = sampled;
    RainBarsFromTable(blank, Before(), 0, 71, mm, bars);
    for (std::size_t i = 0; i < bars.Bars.Points.size(); ++i)
        EXPECT_DOUBLE_EQ(bars.Bars.Points[i].Y, sampled.Bars.Points[i].Y) << i;
}

}  // namespace
