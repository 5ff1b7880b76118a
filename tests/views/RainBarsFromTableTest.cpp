// The rain bars from the table's records: every bar the rain of its period's records by the
// counter's rule, across resets, a lone dip, blank counters at the bounds and a gap of days;
// every period that holds records gets its bar; a part of the records gives the bars of that
// part. Each bar is compared with the rule applied here record by record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "main/station/Unitconvertunits.h"
#include "main/views/RainCounter.h"
#include "main/views/RainTotals.h"
#include "platform/DateTime.h"
#include "views/HistoryTableFixture.h"

namespace {

// A record: hours after 5 March 00:00 and its counter (mm; -1 blank, -0.1 the station's
// invalid counter).
struct TReading {
    double Hours;
    double Mm;
};

class RainBarsFromTableTest : public HistoryTableTest {
  protected:
    std::string Make(const std::vector<TReading>& readings) {
        std::vector<THistoryRow> rows;
        for (const TReading& r : readings) {
            THistoryRow row{{fiDATE_TIME, Day(0, 0) + r.Hours / 24}};
            if (r.Mm > -0.5) row[fiRAIN_SUM] = r.Mm;
            rows.push_back(row);
        }
        return Table(rows);
    }
};

// Hourly readings over days, 0.1 mm an hour from 10:00 to 14:00 each day.
std::vector<TReading> Hourly(int days) {
    std::vector<TReading> r;
    double mm = 50;
    for (int h = 0; h < days * 24; ++h) {
        if (h % 24 > 10 && h % 24 <= 14) mm += 0.1;
        r.push_back({static_cast<double>(h), mm});
    }
    return r;
}

// The bars by the rule, record by record: the day of each record (from its time), its share of
// the rain by the counter's rule over the records first..last that have a counter; a day with
// records has a bar.
std::vector<double> DaysByRule(const std::vector<TReading>& r, std::size_t first,
                               std::size_t last) {
    std::vector<double> days;
    TRainCounter counter;
    int day = -1;
    for (std::size_t k = first; k <= last; ++k) {
        const int d = static_cast<int>(std::floor(r[k].Hours / 24));
        if (d != day) {
            days.push_back(0);
            day = d;
        }
        if (r[k].Mm >= 0) days.back() += counter.Add(r[k].Mm);
    }
    return days;
}

TEST_F(RainBarsFromTableTest, EveryBarHoldsItsDaysRainByTheRule) {
    struct Case {
        const char* what;
        std::function<void(std::vector<TReading>&)> change;
        std::size_t first = 0, last = 0;  // last 0: the last record
    };
    auto setFrom = [](int from, double delta) {
        return [=](std::vector<TReading>& r) {
            for (std::size_t k = static_cast<std::size_t>(from); k < r.size(); ++k)
                r[k].Mm += delta;
        };
    };
    const Case cases[] = {
        {"rises only", [](std::vector<TReading>&) {}},
        {"reset to 0 on day 2",
         [](std::vector<TReading>& r) {
             const double at = r[30].Mm;
             for (std::size_t k = 30; k < r.size(); ++k) r[k].Mm -= at;
         }},
        {"reset to a lower value on day 2", setFrom(33, -20)},
        {"reset at midnight", setFrom(48, -30)},
        {"lone dip at noon", [](std::vector<TReading>& r) { r[36].Mm = 3; }},
        {"lone dip at the last record of a day", [](std::vector<TReading>& r) { r[47].Mm = 0; }},
        {"blank counters at the midnights",
         [](std::vector<TReading>& r) {
             for (std::size_t k : {23u, 24u, 47u, 48u, 71u}) r[k].Mm = -1;
         }},
        {"invalid counters at the ends",
         [](std::vector<TReading>& r) {
             r.front().Mm = r.back().Mm = -0.1;
             r[1].Mm = -1;
         }},
        {"a gap of days",
         [](std::vector<TReading>& r) {
             r.erase(r.begin() + 60, r.begin() + 130);  // 12:00 of day 3 to 10:00 of day 6
         }},
        {"reset in the gap",
         [](std::vector<TReading>& r) {
             r.erase(r.begin() + 60, r.begin() + 130);
             for (std::size_t k = 60; k < r.size(); ++k) r[k].Mm -= 40;
         }},
        {"zoomed into days 2 and 3 across a reset", setFrom(40, -25), 30, 70},
    };
    const TConvertUnits mm;
    for (const Case& c : cases) {
        std::vector<TReading> r = Hourly(7);
        c.change(r);
        const std::string path = Make(r);
        const std::size_t last = c.last ? c.last : r.size() - 1;
        const std::vector<double> truth = DaysByRule(r, c.first, last);
        TRainBars bars;
        ASSERT_TRUE(
            RainBarsOfRecords(path, static_cast<int>(c.first), static_cast<int>(last), mm, bars))
            << c.what;
        EXPECT_EQ(bars.PeriodDays, 1) << c.what;
        ASSERT_EQ(bars.Bars.Points.size(), truth.size()) << c.what;
        double total = 0;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            EXPECT_NEAR(bars.Bars.Points[i].Y, truth[i], 1e-9) << c.what << " bar " << i;
            total += truth[i];
        }
        EXPECT_GT(total, 0.5) << c.what;
        // Each bar names the day of its records.
        for (std::size_t i = 0; i < bars.Bounds.size(); ++i)
            EXPECT_EQ(bars.Bars.Labels[i], FormatDateTime("dd.mm", bars.Bounds[i].From))
                << c.what << " bar " << i;
    }
}

TEST_F(RainBarsFromTableTest, AfterAResetTheRainOfEveryLaterDayCounts) {
    // Day 2 at 11:00 the station restarts: its counter begins at 0 again.
    std::vector<TReading> r = Hourly(4);
    const double at = r[35].Mm;
    for (std::size_t k = 35; k < r.size(); ++k) r[k].Mm -= at;
    const TConvertUnits mm;
    TRainBars bars;
    ASSERT_TRUE(RainBarsOfRecords(Make(r), 0, static_cast<int>(r.size()) - 1, mm, bars));
    ASSERT_EQ(bars.Bars.Points.size(), 4u);
    // Days 1, 3 and 4: 0.4 mm each; day 2: 0.4 mm, the hour of the reset adds nothing.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bars.Bars.Points[i].Y, i == 1 ? 0.3 : 0.4, 1e-9) << i;
    // In inches the same rain converted.
    TConvertUnits inches;
    inches.UnitRain = 1;
    ASSERT_TRUE(RainBarsOfRecords(Make(r), 0, static_cast<int>(r.size()) - 1, inches, bars));
    EXPECT_NEAR(bars.Bars.Points[3].Y, inches.ConvertRain(0.4), 1e-9);
}

TEST_F(RainBarsFromTableTest, WithoutTableOrTimesNoBars) {
    const TConvertUnits mm;
    TRainBars bars;
    EXPECT_FALSE(RainBarsOfRecords(Missing(), 0, 71, mm, bars));
    const std::string path = Make(Hourly(2));
    EXPECT_FALSE(RainBarsOfRecords(path, 60, 70, mm, bars));  // no such records
    EXPECT_FALSE(RainBarsOfRecords(path, 5, 4, mm, bars));
    // Only blank counters: a bar for each day, no rain.
    std::vector<TReading> blank = Hourly(2);
    for (TReading& b : blank) b.Mm = -1;
    ASSERT_TRUE(RainBarsOfRecords(Make(blank), 0, 47, mm, bars));
    ASSERT_EQ(bars.Bars.Points.size(), 2u);
    EXPECT_EQ(bars.Bars.Points[0].Y, 0.0);
}

}  // namespace
