#include "RainTotals.h"

#include <cmath>
#include <map>

#include "HistoryRecordReader.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"

namespace {

// A little more than the time queries' tolerance: the record stamped at a bound's minute
// counts as at or before it.
constexpr double kBoundSlack = 1e-5;

int YearOf(double x) {
    int year = 0, month = 0, day = 0;
    DecodeDate(x, year, month, day);
    return year;
}

// The end of the period that a bar's start lies in: periods end at midnights.
double PeriodEnd(const TRainBarBounds& b, double periodDays) {
    return std::floor(b.From) + periodDays;
}

// Where the line ends before the slice's last record (the walk's step stopped short of it), the
// last bar reaches that record; when the record lies past the bar's period, the period closes at
// its end and the next ones take the slice's last records.
void ReachSliceEnd(TRainBars& bars, double sliceEnd) {
    while (!bars.Bounds.empty()) {
        TRainBarBounds& last = bars.Bounds.back();
        const double end = PeriodEnd(last, bars.PeriodDays);
        if (sliceEnd < end) {
            last.To = std::max(last.To, sliceEnd);
            last.Last = true;
            return;
        }
        last.To = end;
        last.Last = false;
        TRainBarBounds next;
        next.From = end;
        next.To = sliceEnd;
        next.Last = true;
        bars.Bounds.push_back(next);
        bars.Bars.AddLabelled(static_cast<double>(bars.Bars.Points.size()), 0, "");
    }
}

// The counters of the table's records, each read once, and the counter each bound stands for.
class TBoundCounters {
  public:
    struct TFound {
        int Record = -1;  // -1: no record of the bars' range has a counter
        double Mm = 0;
    };
    // Bounds are asked for from lo to hi in rising order.
    TBoundCounters(THistoryRecordReader& table, int lo, int hi) : table_(table), lo_(lo), hi_(hi) {}

    // The bound record's counter, or when it has none the nearest record's before it (not
    // before lo); when no record from lo to it has one, the first record's after it.
    TFound At(int record) {
        if (record == askedLast_) return foundLast_;
        // Records the last bound already searched need no second look.
        const bool rising = askedLast_ >= lo_ && record > askedLast_;
        const int stop = rising ? askedLast_ : lo_ - 1;
        TFound found;
        for (int i = record; i > stop && found.Record < 0; --i) Take(i, found);
        if (found.Record < 0 && rising) found = foundLast_;
        if (found.Record < 0 && !noneAfter_) {
            for (int i = record + 1; i <= hi_ && found.Record < 0; ++i) Take(i, found);
            noneAfter_ = found.Record < 0;
        }
        askedLast_ = record;
        foundLast_ = found;
        return found;
    }
    int Reads() const { return static_cast<int>(counters_.size()); }

  private:
    void Take(int index, TFound& found) {
        auto at = counters_.find(index);
        if (at == counters_.end()) {
            double value = -1;
            if (index < 0 || index >= table_.RecordCount() || !table_.Read(index) ||
                !table_.Take(fiRAIN_SUM, value))
                value = -1;
            at = counters_.emplace(index, value).first;
        }
        // Blank, or the -0.1 of an invalid station counter: none.
        if (at->second >= 0) found = {index, at->second};
    }

    THistoryRecordReader& table_;
    const int lo_, hi_;
    std::map<int, double> counters_;
    int askedLast_ = -1;
    TFound foundLast_;
    bool noneAfter_ = false;  // no record up to hi has a counter
};

bool RecordTime(THistoryRecordReader& table, int index, double& time) {
    return index >= 0 && index < table.RecordCount() && table.Read(index) &&
           table.Take(fiDATE_TIME, time);
}

}  // namespace

std::string RainBarLabel(const TRainBarBounds& b, double periodDays, bool withYear) {
    const std::string pattern = withYear ? "dd.mm.yy" : "dd.mm";
    if (periodDays <= 1) return FormatDateTime(pattern, b.From);
    // A period's end is the midnight after its last day; the last bar ends at its last record.
    const double lastDay = b.Last ? b.To : b.To - 1;
    return FormatDateTime(pattern, b.From) + " -\r" + FormatDateTime(pattern, lastDay);
}

void LabelRainBars(TRainBars& bars) {
    const std::size_t count = std::min(bars.Bounds.size(), bars.Bars.Points.size());
    bars.Bars.Labels.resize(bars.Bars.Points.size());
    if (count == 0) return;
    const bool withYear = YearOf(bars.Bounds.front().From) != YearOf(bars.Bounds[count - 1].To);
    for (std::size_t i = 0; i < count; ++i)
        bars.Bars.Labels[i] = RainBarLabel(bars.Bounds[i], bars.PeriodDays, withYear);
}

bool BuildRainBars(const TChartSeries& rain, double axisMin, double axisMax, TRainBars& out) {
    const auto& pts = rain.Points;
    const long n = static_cast<long>(pts.size());
    long p = -1, q = -1;
    for (long k = 0; k < n; ++k)
        if (pts[k].X >= axisMin) {
            p = k;
            break;
        }
    for (long k = n - 1; k >= 0; --k)
        if (pts[k].X <= axisMax) {
            q = k;
            break;
        }
    if (p < 0) p = 0;
    if (q < 0) q = 0;
    if (p == 0 && q == 0) return false;
    out.Bars.Clear();
    out.Bounds.clear();
    out.FromLineStart = p == 0;
    out.ToLineEnd = q == n - 1;
    if (q < p) return true;  // nothing visible between the two ends: no bars
    const double span = pts[q].X - pts[p].X;
    out.PeriodDays = span <= 30 ? 1 : (span <= 90 ? 7 : 30);
    out.BottomMargin = out.PeriodDays == 1 ? 5 : 17;
    double end = std::floor(pts[p].X) + out.PeriodDays;
    // The counter the rises are taken from: the first visible point that holds one.
    bool haveLast = false;
    double last = 0;
    double sum = 0;
    int examined = 0;
    std::vector<double> counters;
    auto close = [&](bool lastBar) {
        if (examined == 0) return;
        TRainBarBounds bounds;
        bounds.First = out.Bars.Points.empty();
        bounds.Last = lastBar;
        bounds.From = bounds.First ? pts[p].X : end - out.PeriodDays;
        bounds.To = lastBar ? pts[q].X : end;
        bounds.Counters = counters;
        out.Bounds.push_back(bounds);
        out.Bars.AddLabelled(static_cast<double>(out.Bars.Points.size()), sum, "");
    };
    for (long k = p; k <= q; ++k) {
        if (pts[k].X >= end) {
            close(false);
            sum = 0;
            examined = 0;
            counters.clear();
            end += out.PeriodDays;
            // Its rise counts with the next examined point; its counter belongs to the new period.
            if (pts[k].Visible) counters.push_back(pts[k].Y);
            continue;
        }
        ++examined;
        if (!pts[k].Visible) continue;  // no counter: no rain
        counters.push_back(pts[k].Y);
        if (!haveLast) {
            last = pts[k].Y;
            haveLast = true;
            if (k != p) continue;
        }
        if (pts[k].Y > last) {
            sum += pts[k].Y - last;
            last = pts[k].Y;
        }
    }
    close(true);
    LabelRainBars(out);
    return true;
}

int RainBarsFromTable(const std::string& path, const TRecordBefore& recordBefore, int sliceFirst,
                      int sliceLast, const TConvertUnits& units, TRainBars& bars) {
    if (std::min(bars.Bounds.size(), bars.Bars.Points.size()) == 0) return 0;
    THistoryRecordReader table(path);
    if (!table.IsOpen()) return 0;
    int reads = 0;
    // The bars' ends at the slice's own first and last record.
    double time = 0;
    if (bars.FromLineStart && bars.Bounds.front().First && RecordTime(table, sliceFirst, time) &&
        std::floor(time) == std::floor(bars.Bounds.front().From))
        bars.Bounds.front().From = std::min(time, bars.Bounds.front().From);
    if (bars.ToLineEnd && RecordTime(table, sliceLast, time)) ReachSliceEnd(bars, time);
    reads += (bars.FromLineStart ? 1 : 0) + (bars.ToLineEnd ? 1 : 0);
    LabelRainBars(bars);

    const std::size_t count = std::min(bars.Bounds.size(), bars.Bars.Points.size());
    std::vector<int> from(count), to(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TRainBarBounds& b = bars.Bounds[i];
        if (b.First)
            from[i] = bars.FromLineStart ? sliceFirst : recordBefore(b.From) + 1;
        else
            from[i] = recordBefore(b.From);
        if (b.Last)
            to[i] = bars.ToLineEnd ? sliceLast : recordBefore(b.To + kBoundSlack);
        else
            to[i] = recordBefore(b.To);
    }
    TBoundCounters counters(table, std::max(0, from[0]), to[count - 1]);
    // The highest counter seen so far, in the user's unit.
    bool seen = false;
    double highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (from[i] < 0 || to[i] < from[i]) continue;
        const TBoundCounters::TFound a = counters.At(from[i]), b = counters.At(to[i]);
        if (a.Record < 0 || b.Record < 0) continue;  // no counter anywhere: the sampled height
        std::vector<double> inOrder;
        inOrder.push_back(units.ConvertRain(a.Mm));
        inOrder.insert(inOrder.end(), bars.Bounds[i].Counters.begin(),
                       bars.Bounds[i].Counters.end());
        inOrder.push_back(units.ConvertRain(b.Mm));
        if (!seen) {
            highest = inOrder.front();
            seen = true;
        }
        double sum = 0;
        for (double v : inOrder)
            if (v > highest) {
                sum += v - highest;
                highest = v;
            }
        bars.Bars.Points[i].Y = sum;
    }
    return reads + counters.Reads();
}
