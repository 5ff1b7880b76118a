#include "RainTotals.h"

#include <cmath>

#include "HistoryRecordRun.h"
#include "RainCounter.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"

namespace {

// Stored times carry nine decimals: a record stamped at midnight may lie a hair before it and
// still belongs to the day it starts.
constexpr double kStoredTimeTolerance = 1e-6;

int YearOf(double x) {
    int year = 0, month = 0, day = 0;
    DecodeDate(x, year, month, day);
    return year;
}

double PeriodOfSpan(double span) { return span <= 30 ? 1 : (span <= 90 ? 7 : 30); }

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

bool RainBarsOfRecords(const std::string& path, int first, int last, const TConvertUnits& units,
                       TRainBars& out) {
    THistoryRecordRun run(path, first, last);
    if (!run.IsOpen()) return false;
    // The records with a time at both ends give the span, and with it the period.
    double t0 = 0, t1 = 0;
    int p = run.First(), q = run.Last();
    while (p <= q && !run.Field(p, fiDATE_TIME, t0)) ++p;
    while (q >= p && !run.Field(q, fiDATE_TIME, t1)) --q;
    if (p > q) return false;
    out = TRainBars();
    out.PeriodDays = PeriodOfSpan(t1 - t0);
    out.BottomMargin = out.PeriodDays == 1 ? 5 : 17;
    const double base = std::floor(t0 + kStoredTimeTolerance);
    TRainCounter counter;
    long period = -1, closed = -1;
    double mm = 0;
    auto close = [&] {
        // A table out of order can come back to the period closed last.
        if (period == closed) {
            out.Bars.Points.back().Y += units.ConvertRain(mm);
            return;
        }
        closed = period;
        TRainBarBounds b;
        b.First = out.Bounds.empty();
        b.From = b.First ? t0 : base + period * out.PeriodDays;
        b.To = base + (period + 1) * out.PeriodDays;
        out.Bounds.push_back(b);
        out.Bars.AddLabelled(static_cast<double>(out.Bars.Points.size()), units.ConvertRain(mm),
                             "");
    };
    // Whether record i lies before time end; a record without a time stays with the records
    // around it.
    auto before = [&](int i, double end) {
        double t = 0;
        return !run.FieldAlone(i, fiDATE_TIME, t) || t < end;
    };
    std::string lastText = "\x01";  // the counter's text of the record before
    for (int i = p; i <= q;) {
        double t = 0;
        run.Field(i, fiDATE_TIME, t);  // the first record of a period has a time
        // A record stamped before the one before it (a table out of order) stays in its period.
        period = std::max(period, static_cast<long>(std::floor((t - base + kStoredTimeTolerance) /
                                                               out.PeriodDays)));
        const double end = base + (period + 1) * out.PeriodDays - kStoredTimeTolerance;
        // The period's records: up to the first record at or after its end, found by galloping
        // and halving over the table's ascending times, so only the counters are read of all.
        int lo = i, step = 1;
        while (lo + step <= q && before(lo + step, end)) {
            lo += step;
            step *= 2;
        }
        int hi = std::min(lo + step, q + 1);  // before(lo) holds, before(hi) not (or hi = q + 1)
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (before(mid, end) ? lo : hi) = mid;
        }
        run.ForEachFieldBytes(i, hi - 1, fiRAIN_SUM, [&](std::string_view text) {
            // Most records repeat the counter before them (no rain fell): their text is
            // compared, not read as a number again.
            if (text == lastText &&
                (counter.Steady() || text.find_first_not_of(' ') == std::string_view::npos))
                return;
            lastText.assign(text);
            double c = 0;
            // Blank, or the -0.1 of an invalid station counter: no reading.
            if (run.Value(text, c) && c >= 0) mm += counter.Add(c);
        });
        close();
        mm = 0;
        i = hi;  // a record with a time, the first of a later period
    }
    out.Bounds.back().Last = true;
    out.Bounds.back().To = t1;
    LabelRainBars(out);
    return true;
}
