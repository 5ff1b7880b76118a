// The rain totals under the rain diagram over slices of 30 days to ten years, offline on a table
// of hourly records for ten years and 5-minute records in its last 125 days, wet every day, with
// blank counters (and the station's invalid one) at day ends and for an hour across some
// midnights, counter resets (to 0 and to a lower value), lone dips of the counter and a gap of
// days without records. Every bar holds the rain of its period as computed here from the
// table's bytes by the counter's rule, whatever the window's width, the step the slice walk took
// for the line above it, 3D or "hohe Auflösung", also zoomed into the ten years; every period
// that holds records has its bar; and every label drawn, flat and in 3D, names the first and
// the last day of its bar's period.
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "frame/DiagramWindowFixture.h"
#include "main/chart/BarCategoryLabels.h"
#include "main/chart/BarValueMarks.h"
#include "platform/NumberText.h"

namespace {

using namespace diagramwindow;

constexpr int kDays = 3660;
constexpr int kFineDays = 125;  // the last days in 5-minute records
constexpr int kSlotsPerDay = 288;

double Base() { return Day(2015, 11, 20); }

// Day d rains 0.1 mm every 5 minutes for d % 4 + 1 hours from hour (7 d) % 24 on; every fifth
// day's shower starts at 23:00 and goes on past midnight.
bool ShowerSlot(long slot) {
    auto in = [](long d, long r) {
        if (d < 0) return false;
        const long from = (d % 5 == 2 ? 23 : (7 * d) % 24) * 12;
        return r >= from && r < from + (d % 4 + 1) * 12;
    };
    const long d = slot / kSlotsPerDay, r = slot % kSlotsPerDay;
    return in(d, r) || in(d - 1, r + kSlotsPerDay);
}

// The record times: hourly, then every 5 minutes, each with its state of the counter.
struct TRecordPlan {
    std::vector<long> Slots;      // 5-minute slots since Base()
    std::vector<double> Counter;  // mm; -1 blank, -0.1 the station's invalid counter
};

// The slices the tests show, in hours: the period list's (the last of them, "Alle Daten", is
// the whole table), 120 days and ten years.
constexpr long kSliceHours[] = {1, 12, 24, 168, 720, 2160, 8760, 876000, 120 * 24, 87660};

// Slots of the events in the plan: day and 5-minute slot of the day.
constexpr long Slot(long day, int hour, int minute = 0) {
    return day * kSlotsPerDay + hour * 12 + minute / 5;
}

const TRecordPlan& Plan() {
    static TRecordPlan plan;
    if (!plan.Slots.empty()) return plan;
    const long fineFrom = static_cast<long>(kDays - kFineDays) * kSlotsPerDay;
    const long end = static_cast<long>(kDays) * kSlotsPerDay;
    // No records from 12:00 of one day to 22:00 three days later, in the 5-minute records.
    const long gapFrom = Slot(kDays - 8, 12), gapTo = Slot(kDays - 5, 22);
    // The station restarted: its counter began again at 0 (in the hourly years, and in the
    // last 30 days), or at a value 300 mm lower (in the last 120 days).
    const long resetsToZero[] = {Slot(2000, 12), Slot(kDays - 15, 10)};
    const long resetLower = Slot(kDays - 75, 14);
    // A single record whose counter reads low: 0 in the hourly years, 3.0 in the last days.
    const long dips[] = {Slot(1500, 12), Slot(kDays - 10, 13)};
    long rain = 0;  // 0.1 mm steps up to the slot
    double offset = 0;
    for (long s = 0; s <= end; ++s) {
        if (s > 0 && ShowerSlot(s - 1)) ++rain;
        if (s < fineFrom && s % 12 != 0) continue;
        if (s >= gapFrom && s < gapTo) continue;
        const double raw = 500.0 + rain * 0.1;
        for (long r : resetsToZero)
            if (!plan.Slots.empty() && plan.Slots.back() < r && s >= r) offset = raw;
        if (!plan.Slots.empty() && plan.Slots.back() < resetLower && s >= resetLower) offset += 300;
        plan.Slots.push_back(s);
        plan.Counter.push_back(std::round((raw - offset) * 10) / 10);
        for (long d : dips)
            if (s == d) plan.Counter.back() = d < fineFrom ? 0.0 : 3.0;
    }
    // Counters missing at bounds: the last record before every third midnight, the hour across
    // every seventh midnight, the invalid counter before every eleventh.
    for (std::size_t k = 0; k + 1 < plan.Slots.size(); ++k) {
        const long s = plan.Slots[k], next = plan.Slots[k + 1];
        const long d = next / kSlotsPerDay;
        const bool lastOfDay = next % kSlotsPerDay == 0 || next / kSlotsPerDay != s / kSlotsPerDay;
        if (lastOfDay && d % 3 == 0) plan.Counter[k] = -1;
        if (lastOfDay && d % 11 == 5) plan.Counter[k] = -0.1;
        const long fromMidnight = (s + 6) % kSlotsPerDay;  // slots after 23:30
        if ((s + 6) / kSlotsPerDay % 7 == 4 && fromMidnight < 12) plan.Counter[k] = -1;
    }
    // Counters missing at the ends of the slices: on the table's first 3 records, on its last 2
    // (the last, at midnight, is then alone in its day without a counter), and on the 5 records
    // around the first record of every slice the tests show.
    const std::size_t n = plan.Slots.size();
    for (std::size_t k = 0; k < 3; ++k) plan.Counter[k] = -1;
    for (std::size_t k = n - 2; k < n; ++k) plan.Counter[k] = -1;
    for (const long hours : kSliceHours) {
        const long from = end - hours * 12;
        const auto first = std::lower_bound(plan.Slots.begin(), plan.Slots.end(), from);
        const long k0 = first - plan.Slots.begin();
        for (long k = std::max(0L, k0 - 2); k <= k0 + 2 && k < static_cast<long>(n); ++k)
            plan.Counter[static_cast<std::size_t>(k)] = -1;
    }
    return plan;
}

double TimeOfSlot(long s) { return Base() + s * 5.0 / 1440; }

// The table made once and copied for each test; it goes when the test program ends.
struct TTemplateFile {
    std::string Path;
    ~TTemplateFile() {
        std::error_code ec;
        if (!Path.empty()) std::filesystem::remove(Path, ec);
    }
};

const std::string& TableTemplate() {
    static TTemplateFile file;
    std::string& path = file.Path;
    if (!path.empty()) return path;
    path = (std::filesystem::temp_directory_path() /
            ("zev_rain_long_" + std::to_string(::getpid()) + ".dbf"))
               .string();
    CreateHistoryTable(path);
    const TRecordPlan& plan = Plan();
    dbftest::AppendRecords(path, static_cast<int>(plan.Slots.size()), [&](TDBF& t, int k) {
        t.SetFieldValue(fiDATE_TIME, TimeOfSlot(plan.Slots[static_cast<std::size_t>(k)]));
        t.SetFieldValue(HistoryChannelDeg(0), 10.0);
        const double mm = plan.Counter[static_cast<std::size_t>(k)];
        if (mm > -0.5) t.SetFieldValue(fiRAIN_SUM, mm);
    });
    return path;
}

// The table's time and rain fields as its bytes hold them: the header's field list gives where
// each lies; a field of blanks has no value.
struct TTableBytes {
    std::vector<double> Time;
    std::vector<double> Rain;  // below 0: none
};

TTableBytes ReadTableBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
    };
    uint32_t count = 0;
    std::memcpy(&count, b.data() + 4, 4);
    const std::size_t header = u16(8), length = u16(10);
    std::size_t timeAt = 0, timeLen = 0, rainAt = 0, rainLen = 0, offset = 1;
    for (std::size_t f = 32; f + 32 <= header && b[f] != '\x0D'; f += 32) {
        const std::string name(b.data() + f);
        const std::size_t len = static_cast<unsigned char>(b[f + 16]);
        if (name == "DATE_TIME") timeAt = offset, timeLen = len;
        if (name == "RAIN_SUM") rainAt = offset, rainLen = len;
        offset += len;
    }
    TTableBytes t;
    for (uint32_t r = 0; r < count; ++r) {
        const std::size_t at = header + r * length;
        auto value = [&](std::size_t field, std::size_t len) {
            // The table's point whatever the C library's locale.
            const std::string text = b.substr(at + field, len);
            const std::size_t start = text.find_first_not_of(' ');
            if (start == std::string::npos) return -1.0;
            double v = 0;
            std::from_chars(text.data() + start, text.data() + text.size(), v);
            return v;
        };
        t.Time.push_back(value(timeAt, timeLen));
        t.Rain.push_back(value(rainAt, rainLen));
    }
    return t;
}

// One bar as it ought to be: its period, its rain and its label.
struct TExpectedBar {
    double From = 0, LastDay = 0;
    double Rain = 0;
    std::string Label;
};

// The rain of each record of first..last with a counter by the counter's rule, told here by
// looking ahead: a rise adds itself; a fall adds nothing and is a glitch, passed over, when the
// next counter is back at or above the counter before the fall, else a reset the next rises
// count from. The first counter adds nothing.
std::vector<double> RainOfRecords(const TTableBytes& t, int first, int last) {
    std::vector<double> rain(static_cast<std::size_t>(last - first + 1), 0.0);
    std::vector<int> valid;
    for (int r = first; r <= last; ++r)
        if (t.Rain[static_cast<std::size_t>(r)] >= 0) valid.push_back(r);
    auto at = [&](std::size_t k) { return t.Rain[static_cast<std::size_t>(valid[k])]; };
    if (valid.empty()) return rain;
    double base = at(0);
    for (std::size_t k = 1; k < valid.size(); ++k) {
        const double v = at(k);
        if (v >= base) {
            rain[static_cast<std::size_t>(valid[k] - first)] = v - base;
            base = v;
        } else if (!(k + 1 < valid.size() && at(k + 1) >= base)) {
            base = v;  // a reset
        }
    }
    return rain;
}

// The bars of records first..last from the table's bytes: periods from midnight to midnight
// (the first from the first record, the last to the last record), a bar for each period that
// holds records, each the rain of its records.
std::vector<TExpectedBar> ExpectedBars(const TTableBytes& t, int first, int last, double period) {
    const double t0 = t.Time[static_cast<std::size_t>(first)];
    const double t1 = t.Time[static_cast<std::size_t>(last)];
    const double base = std::floor(t0 + 1e-6);
    const std::vector<double> rain = RainOfRecords(t, first, last);
    std::vector<TExpectedBar> bars;
    long current = -1;
    for (int r = first; r <= last; ++r) {
        const long k = static_cast<long>(
            std::floor((t.Time[static_cast<std::size_t>(r)] - base + 1e-6) / period));
        if (k != current) {
            TExpectedBar bar;
            bar.From = bars.empty() ? t0 : base + k * period;
            bar.LastDay = base + (k + 1) * period - 1;
            bars.push_back(bar);
            current = k;
        }
        bars.back().Rain += rain[static_cast<std::size_t>(r - first)];
    }
    bars.back().LastDay = t1;
    int y0 = 0, y1 = 0, m = 0, d = 0;
    DecodeDate(t0, y0, m, d);
    DecodeDate(t1, y1, m, d);
    const std::string pattern = y0 != y1 ? "dd.mm.yy" : "dd.mm";
    for (TExpectedBar& bar : bars) {
        bar.Label = FormatDateTime(pattern, bar.From);
        if (period > 1) bar.Label += " -\r" + FormatDateTime(pattern, bar.LastDay);
    }
    return bars;
}

class RainBarsTest : public DiagramWindowTest {
  protected:
    void WindowMade() override {
        std::filesystem::copy_file(TableTemplate(), folder->File("Data/VeltoOrg.dbf"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The table's bytes, read once for the test.
    const TTableBytes& Bytes() {
        if (!bytes_) bytes_ = ReadTableBytes(folder->File("Data/VeltoOrg.dbf"));
        return *bytes_;
    }
    // The bars of the records first..last (the slice's when first is -1), with pictures when
    // picture is given; with looks, also the marks and labels drawn, flat and in 3D. The bars
    // together hold more than minimumRain.
    void ExpectBarsAsTheTable(const std::string& what, double period, const char* picture,
                              int first = -1, int last = -1, bool looks = true,
                              double minimumRain = 10.0) {
        Show(window->TabSheetRainFall);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const TDiagramTimeSlice& slice = window->DiagramTimeSlice;
        ASSERT_GT(slice.RecordCount, 0u) << what;
        if (first < 0) {
            first = static_cast<int>(slice.FirstRecord);
            last = static_cast<int>(slice.LastRecord);
        }
        const std::vector<TExpectedBar> truth = ExpectedBars(Bytes(), first, last, period);
        const TChartSeries& bars = window->BarSeriesRainfall;
        ASSERT_EQ(bars.Points.size(), truth.size()) << what;
        ASSERT_EQ(bars.Labels.size(), truth.size()) << what;
        double total = 0;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            EXPECT_NEAR(bars.Points[i].Y, truth[i].Rain, 1e-6)
                << what << " bar " << i << " " << truth[i].Label;
            EXPECT_EQ(bars.Labels[i], truth[i].Label) << what << " bar " << i;
            total += truth[i].Rain;
        }
        EXPECT_GT(total, minimumRain) << what;
        if (!looks) return;
        for (bool depth : {false, true}) {
            const std::string how = what + (depth ? " 3D" : " 2D");
            if (window->CheckBox3D->isChecked() != depth) window->CheckBox3D->click();
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            // The marks drawn on the bars say the same.
            for (const TBarValueMark& m : BarValueMarks(window->ChartRainfallHistory))
                EXPECT_EQ(m.Text.toStdString(),
                          FormatFloat("#0.0", truth[static_cast<std::size_t>(m.Bar)].Rain))
                    << how << " bar " << m.Bar;
            // The labels drawn name each bar's period.
            const std::vector<TBarCategoryLabel> labels =
                BarCategoryLabels(window->ChartRainfallHistory);
            EXPECT_FALSE(labels.empty()) << how;
            for (const TBarCategoryLabel& l : labels) {
                QString label =
                    QString::fromStdString(truth[static_cast<std::size_t>(l.Bar)].Label);
                label.replace('\r', '\n');
                EXPECT_EQ(l.Text, label) << how << " bar " << l.Bar;
            }
            if (picture != nullptr) {
                const std::string name = std::string(picture) + (depth ? "_3d.png" : "_2d.png");
                Shot(name.c_str());
            }
        }
        window->CheckBox3D->click();  // flat again
    }

    // Runs check at each width, with and without "hohe Auflösung", the diagrams built anew.
    void AtEveryWidth(std::initializer_list<int> widths,
                      const std::function<void(int width, bool full)>& check) {
        for (int width : widths) {
            window->resize(width, 720);
            QApplication::processEvents();
            for (bool full : {false, true}) {
                window->CheckBoxFullResolution->setChecked(full);
                window->RefreshDiagrams();
                check(width, full);
            }
        }
    }

  private:
    std::optional<TTableBytes> bytes_;
};

TEST_F(RainBarsTest, ThirtyDayBarsHoldEachDaysRainAsTheTableHoldsIt) {
    // The period list's "letzte 30 Tage".
    window->ComboBoxDiagrams->setCurrentIndex(4);
    emit window->ComboBoxDiagrams->activated(4);
    ASSERT_DOUBLE_EQ(window->DiagramTimeSlice.SpanDays, 30.0);
    ExpectBarsAsTheTable("30 days", 1, "diagram_rain_bars_30_days");
    // At full resolution the line visits every record: the same bars.
    const std::vector<double> sampled = [&] {
        std::vector<double> y;
        for (const TChartPoint& p : window->BarSeriesRainfall.Points) y.push_back(p.Y);
        return y;
    }();
    window->CheckBoxFullResolution->setChecked(true);
    window->RefreshDiagrams();
    ExpectBarsAsTheTable("30 days, every record", 1, "diagram_rain_bars_30_days_full");
    ASSERT_EQ(window->BarSeriesRainfall.Points.size(), sampled.size());
    for (std::size_t i = 0; i < sampled.size(); ++i)
        EXPECT_NEAR(window->BarSeriesRainfall.Points[i].Y, sampled[i], 1e-9) << i;
}

TEST_F(RainBarsTest, BarsOfA120DaySliceHoldTheirPeriodsRain) {
    window->ApplyTimeSlice(120.0);
    ExpectBarsAsTheTable("120 days", 30, "diagram_rain_bars_120_days");
}

TEST_F(RainBarsTest, BarsOfAOneYearSliceHoldTheirPeriodsRain) {
    window->ApplyTimeSlice(365.0);
    ExpectBarsAsTheTable("one year", 30, "diagram_rain_bars_1_year");
}

TEST_F(RainBarsTest, BarsOfATenYearSliceHoldTheirPeriodsRainAndNameTheirYears) {
    window->ApplyTimeSlice(3652.5);
    ExpectBarsAsTheTable("ten years", 30, "diagram_rain_bars_10_years");
    EXPECT_EQ(window->BarSeriesRainfall.Labels.back().size(),
              std::string("dd.mm.yy -\rdd.mm.yy").size());
}

// Blank counters on a slice's first and last records leave the rain line shorter than the
// slice, and the line's axis with it; the bars still hold every record of the slice, in periods
// counted from its first record, for every slice of the period list, at every width and with
// and without "hohe Auflösung". The last day holds only the table's last record, at midnight
// and without a counter: it has its bar, of 0.0.
TEST_F(RainBarsTest, EverySliceOfThePeriodListHoldsAllItsRecordsAtEveryWidth) {
    const TTableBytes& t = Bytes();
    const double lastDay = std::floor(t.Time.back() + 1e-6);
    ASSERT_LT(t.Rain.back(), 0);
    ASSERT_LT(t.Time[t.Time.size() - 2], lastDay) << "the last day holds one record";
    for (int item = 0; item < window->ComboBoxDiagrams->count(); ++item) {
        window->ComboBoxDiagrams->setCurrentIndex(item);
        emit window->ComboBoxDiagrams->activated(item);
        const std::string name = window->ComboBoxDiagrams->itemText(item).toStdString();
        const TDiagramTimeSlice& slice = window->DiagramTimeSlice;
        ASSERT_GT(slice.RecordCount, 0u) << name;
        const std::size_t first = slice.FirstRecord, last = slice.LastRecord;
        ASSERT_EQ(last, t.Time.size() - 1) << name;
        // The slice begins and ends with records without a counter.
        ASSERT_LT(t.Rain[first], 0) << name;
        ASSERT_LT(t.Rain[last], 0) << name;
        const double span = t.Time[last] - t.Time[first];
        const double period = span <= 30 ? 1 : (span <= 90 ? 7 : 30);
        AtEveryWidth({800, 991, 1920}, [&](int width, bool full) {
            const std::string what =
                name + ", " + std::to_string(width) + " pixels" + (full ? ", every record" : "");
            const bool looks = width == 991 && !full;
            const std::string picture = "diagram_rain_bars_blank_ends_" + std::to_string(item);
            ExpectBarsAsTheTable(what, period, looks ? picture.c_str() : nullptr, -1, -1, looks,
                                 span >= 7 ? 10.0 : -1.0);
            const TChartSeries& bars = window->BarSeriesRainfall;
            if (period == 1 && !bars.Points.empty()) {
                EXPECT_EQ(bars.Points.back().Y, 0.0) << what;
                EXPECT_EQ(bars.Labels.back(), FormatDateTime("dd.mm", lastDay)) << what;
            }
        });
    }
}

// With the time axis fixed to the slice ("Zeitachse fest") the axis stands where a build puts
// it, though not automatic: the bars hold the slice's records as without it.
TEST_F(RainBarsTest, WithTheTimeAxisFixedToTheSliceTheBarsHoldTheSlicesRecords) {
    window->ShowEmptySections = true;
    for (const auto& [days, period] : {std::pair{30.0, 1.0}, std::pair{365.0, 30.0}}) {
        window->ApplyTimeSlice(days);
        ASSERT_FALSE(window->ChartRainfall->BottomAutomatic());
        ExpectBarsAsTheTable(std::to_string(days) + " days, time axis fixed", period, nullptr, -1,
                             -1, false);
    }
}

// The records of the table whose times lie from a to b.
std::pair<int, int> RecordsBetween(const TTableBytes& t, double a, double b) {
    int first = -1, last = -1;
    for (std::size_t r = 0; r < t.Time.size(); ++r) {
        if (first < 0 && t.Time[r] >= a - 1e-6) first = static_cast<int>(r);
        if (t.Time[r] <= b + 1e-6) last = static_cast<int>(r);
    }
    return {first, last};
}

TEST_F(RainBarsTest, BarsHoldTheirRainAtEveryWidthWithAndWithoutFullResolution) {
    for (double days : {365.0, 3652.5}) {
        window->ApplyTimeSlice(days);
        AtEveryWidth({800, 991, 1280}, [&](int width, bool full) {
            ExpectBarsAsTheTable(std::to_string(days) + " days, " + std::to_string(width) +
                                     " pixels" + (full ? ", every record" : ""),
                                 30, nullptr);
        });
    }
}

TEST_F(RainBarsTest, ZoomedIntoTenYearsEveryWeekHasItsBar) {
    window->ApplyTimeSlice(3652.5);
    Show(window->TabSheetRainFall);
    window->CheckBox3D->click();
    QApplication::processEvents();
    const double a = Day(2020, 4, 20), b = Day(2020, 6, 10);
    window->ChartRainfall->SetBottomRange(a, b);
    const auto [first, last] =
        RecordsBetween(ReadTableBytes(folder->File("Data/VeltoOrg.dbf")), a, b);
    ASSERT_GT(last - first, 1000);
    window->CheckBox3D->click();  // ExpectBarsAsTheTable starts flat
    ExpectBarsAsTheTable("zoomed into ten years", 7, "diagram_rain_bars_10_years_zoomed", first,
                         last);
    EXPECT_EQ(window->BarSeriesRainfall.Points.size(), 8u);
}

TEST_F(RainBarsTest, DaysAfterAGapKeepTheirRain) {
    window->ApplyTimeSlice(30.0);
    Show(window->TabSheetRainFall);
    // Two days before the gap to two days after it.
    const double a = Base() + kDays - 10, b = Base() + kDays - 3;
    window->ChartRainfall->SetBottomRange(a, b);
    const auto [first, last] =
        RecordsBetween(ReadTableBytes(folder->File("Data/VeltoOrg.dbf")), a, b);
    ExpectBarsAsTheTable("across the gap", 1, "diagram_rain_bars_gap", first, last);
    // The two days without records have no bar; the day the records come back has its own.
    const std::vector<std::string>& labels = window->BarSeriesRainfall.Labels;
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[2], FormatDateTime("dd.mm", Base() + kDays - 8));
    EXPECT_EQ(labels[3], FormatDateTime("dd.mm", Base() + kDays - 5));
    // Zoomed into the gap itself: no record, no bar.
    window->ChartRainfall->SetBottomRange(Base() + kDays - 7, Base() + kDays - 6.5);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(window->BarSeriesRainfall.Points.empty());
}

}  // namespace
