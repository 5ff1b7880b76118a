// The rain bars' heights from the table: each bar the counter's rise between its bounds as the
// table holds it, whatever points of the line were sampled; the sampled height stays where a
// bound has no counter or the counter was reset in between, and without a table.
#include <gtest/gtest.h>

#include <cmath>

#include "main/station/Unitconvertunits.h"
#include "main/views/RainTotals.h"
#include "views/HistoryTableFixture.h"

namespace {

class RainBarsFromTableTest : public HistoryTableTest {
  protected:
    // Hourly records over three days from 5 March 00:00; counter[k] in mm (below 0: blank).
    std::string Hourly(const std::vector<double>& counter) {
        std::vector<THistoryRow> rows;
        times.clear();
        for (std::size_t k = 0; k < counter.size(); ++k) {
            times.push_back(Day(0, 0) + k / 24.0);
            THistoryRow row{{fiDATE_TIME, times.back()}};
            if (counter[k] >= 0) row[fiRAIN_SUM] = counter[k];
            rows.push_back(row);
        }
        return Table(rows);
    }
    // The line as a walk with step records would give it.
    TChartSeries Line(const std::vector<double>& counter, int step) const {
        TChartSeries s;
        for (std::size_t k = 0; k < counter.size(); k += static_cast<std::size_t>(step))
            s.Add(times[k], counter[k] >= 0 ? counter[k] : 0.0, counter[k] >= 0);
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
    std::vector<double> Heights(const std::string& path, const std::vector<double>& counter,
                                int step, const TConvertUnits& units) {
        TRainBars bars;
        const TChartSeries line = Line(counter, step);
        EXPECT_TRUE(BuildRainBars(line, line.Points.front().X, line.Points.back().X, bars));
        RainBarsFromTable(path, Before(), 0, static_cast<int>(counter.size()) - 1, units, bars);
        std::vector<double> out;
        for (const TChartPoint& p : bars.Bars.Points) out.push_back(p.Y);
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

TEST_F(RainBarsFromTableTest, BoundsWithoutCounterOrAResetKeepTheSampledHeight) {
    std::vector<double> counter = Showers();
    counter[23] = -1;    // the last record of day 1 is blank: bar 1 has no counter there
    counter[47] = -0.1;  // the station's invalid counter: none either
    const std::string path = Hourly(counter);
    const TConvertUnits mm;
    TRainBars sampled;
    const TChartSeries line = Line(counter, 1);
    ASSERT_TRUE(BuildRainBars(line, line.Points.front().X, line.Points.back().X, sampled));
    TRainBars bars = sampled;
    RainBarsFromTable(path, Before(), 0, 71, mm, bars);
    ASSERT_EQ(bars.Bars.Points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(bars.Bars.Points[i].Y, sampled.Bars.Points[i].Y) << i;

    // A reset of the counter in day 2: its sampled rises stand.
    std::vector<double> reset = Showers();
    for (int k = 30; k < 72; ++k) reset[static_cast<std::size_t>(k)] -= 40;
    const std::string resetPath = Hourly(reset);
    const TChartSeries resetLine = Line(reset, 1);
    ASSERT_TRUE(
        BuildRainBars(resetLine, resetLine.Points.front().X, resetLine.Points.back().X, sampled));
    bars = sampled;
    RainBarsFromTable(resetPath, Before(), 0, 71, mm, bars);
    EXPECT_DOUBLE_EQ(bars.Bars.Points[1].Y, sampled.Bars.Points[1].Y);
    EXPECT_NEAR(bars.Bars.Points[2].Y, 0.7, 1e-9);

    // No table: nothing read, the sampled heights stay.
    bars = sampled;
    EXPECT_EQ(RainBarsFromTable(Missing(), Before(), 0, 71, mm, bars), 0);
    EXPECT_DOUBLE_EQ(bars.Bars.Points[2].Y, sampled.Bars.Points[2].Y);
}

}  // namespace
