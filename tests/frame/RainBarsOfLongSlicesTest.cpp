// The rain totals under the rain diagram over long slices, offline on 121 days of 5-minute
// records with a shower a day (some of them ending at midnight): every bar holds the rain
// counter's rise between its bounds as the table holds it, whatever step the slice walk took
// for the line above it; and the picture of the bars for a look.
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <filesystem>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/BarValueMarks.h"
#include "platform/NumberText.h"

namespace {

using namespace diagramwindow;

constexpr int kDays = 121;
constexpr int kPerDay = 288;

// Day d rains 0.1 mm per record for (d % 5) * 3 records from hour (7 d) % 24 on: dry days,
// showers of a quarter to three quarters of an hour; every fourth day rains its last half hour
// up to midnight instead.
bool Rains(int k) {
    const int d = k / kPerDay, r = k % kPerDay;
    const bool late = d % 4 == 1;
    const int from = late ? kPerDay - 6 : ((7 * d) % 24) * 12;
    const int length = late ? 6 : (d % 5) * 3;
    return r >= from && r < from + length;
}

double CounterAt(int k) {
    static std::vector<double> counters;
    if (counters.empty()) {
        double mm = 500.0;
        for (int i = 0; i < kDays * kPerDay; ++i) {
            if (Rains(i)) mm += 0.1;
            counters.push_back(mm);
        }
    }
    return counters[static_cast<std::size_t>(k)];
}

double TimeOf(int k) { return Start() + k * 5.0 / 1440; }

// The newest record before t.
int RecordBefore(double t) {
    const int k = static_cast<int>(std::ceil((t - Start()) * kPerDay - 1e-6)) - 1;
    return std::min(k, kDays * kPerDay - 1);
}

class RainBarsTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        const std::string path = folder->File("Data/VeltoOrg.dbf");
        std::filesystem::remove(path);
        CreateHistoryTable(path);
        dbftest::AppendRecords(path, kDays * kPerDay, [](TDBF& t, int k) {
            t.SetFieldValue(fiDATE_TIME, TimeOf(k));
            t.SetFieldValue(HistoryChannelDeg(0), 10.0);
            t.SetFieldValue(fiRAIN_SUM, CounterAt(k));
        });
    }
    // The bars' bounds as the window built them, and each bar's rain from the counters.
    std::vector<double> Truth() const {
        const std::vector<double>& s = window->RainBarsSource;
        const TDiagramTimeSlice& slice = window->DiagramTimeSlice;
        std::vector<double> truth;
        for (std::size_t at = 5; at + 5 <= s.size(); at += 5) {
            const double from = s[at], to = s[at + 1];
            const bool first = s[at + 2] != 0, last = s[at + 3] != 0;
            const int a = first ? static_cast<int>(slice.FirstRecord) : RecordBefore(from);
            const int b = last ? static_cast<int>(slice.LastRecord) : RecordBefore(to);
            truth.push_back(CounterAt(b) - CounterAt(a));
        }
        return truth;
    }
    void ExpectBarsAsTheTable(const char* what, const char* picture) {
        Show(window->TabSheetRainFall);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const std::vector<double> truth = Truth();
        const auto& bars = window->BarSeriesRainfall.Points;
        ASSERT_EQ(bars.size(), truth.size()) << what;
        ASSERT_GT(bars.size(), 3u) << what;
        double total = 0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].Y, truth[i], 1e-6)
                << what << " bar " << i << " " << window->BarSeriesRainfall.Labels[i];
            total += truth[i];
        }
        EXPECT_GT(total, 10.0) << what;
        // The marks drawn on the bars say the same.
        const std::vector<TBarValueMark> marks = BarValueMarks(window->ChartRainfallHistory);
        for (const TBarValueMark& m : marks)
            EXPECT_EQ(m.Text.toStdString(),
                      FormatFloat("#0.0", truth[static_cast<std::size_t>(m.Bar)]))
                << what << " bar " << m.Bar;
        Shot(picture);
    }
};

TEST_F(RainBarsTest, ThirtyDayBarsHoldEachDaysRainAsTheTableHoldsIt) {
    // The period list's "letzte 30 Tage".
    window->ComboBoxDiagrams->setCurrentIndex(4);
    emit window->ComboBoxDiagrams->activated(4);
    ASSERT_DOUBLE_EQ(window->DiagramTimeSlice.SpanDays, 30.0);
    ExpectBarsAsTheTable("30 days", "diagram_rain_bars_30_days.png");
    // At full resolution the line visits every record: the same bars.
    const std::vector<double> sampled = Truth();
    window->CheckBoxFullResolution->setChecked(true);
    window->RefreshDiagrams();
    ExpectBarsAsTheTable("30 days, every record", "diagram_rain_bars_30_days_full.png");
    EXPECT_EQ(Truth(), sampled);
}

TEST_F(RainBarsTest, BarsOfA120DaySliceHoldTheirPeriodsRain) {
    window->ApplyTimeSlice(120.0);
    ExpectBarsAsTheTable("120 days", "diagram_rain_bars_120_days.png");
}

}  // namespace
