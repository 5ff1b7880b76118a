#include "RainTotals.h"

#include <cmath>
#include <map>

#include "HistoryRecordReader.h"
#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"

namespace {
std::string DayMonth(double x) { return FormatDateTime("dd.mm", x); }
// A little more than the time queries' tolerance: the record stamped at a bound's minute
// counts as at or before it.
constexpr double kBoundSlack = 1e-5;
}  // namespace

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
    const bool days = out.PeriodDays == 1;
    double end = std::floor(pts[p].X) + out.PeriodDays;
    // The counter the rises are taken from: the first visible point that holds one.
    bool haveLast = false;
    double last = 0;
    double sum = 0;
    int examined = 0;
    std::string startLabel = DayMonth(pts[p].X);
    auto close = [&](double endX, bool lastBar) {
        if (examined == 0) return;
        TRainBarBounds bounds;
        bounds.First = out.Bars.Points.empty();
        bounds.Last = lastBar;
        bounds.From = bounds.First ? pts[p].X : end - out.PeriodDays;
        bounds.To = lastBar ? pts[q].X : end;
        out.Bounds.push_back(bounds);
        out.Bars.AddLabelled(out.Bars.Points.size(), sum,
                             days ? DayMonth(end - 1) : startLabel + " -\r" + DayMonth(endX));
    };
    for (long k = p; k <= q; ++k) {
        if (pts[k].X >= end) {
            close(pts[k - 1 >= p ? k - 1 : p].X, false);
            sum = 0;
            examined = 0;
            end += out.PeriodDays;
            startLabel = DayMonth(pts[k].X);
            continue;  // its rise counts with the next examined point
        }
        ++examined;
        if (!pts[k].Visible) continue;  // no counter: no rain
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
    close(pts[q].X, true);
    return true;
}

int RainBarsFromTable(const std::string& path, const TRecordBefore& recordBefore, int sliceFirst,
                      int sliceLast, const TConvertUnits& units, TRainBars& bars) {
    const std::size_t count = std::min(bars.Bounds.size(), bars.Bars.Points.size());
    if (count == 0) return 0;
    THistoryRecordReader table(path);
    if (!table.IsOpen()) return 0;
    // The counter of each record read, read once: neighbouring bars share their bound.
    std::map<int, double> counters;
    int reads = 0;
    auto counter = [&](int index, double& mm) {
        auto at = counters.find(index);
        if (at == counters.end()) {
            double value = -1;
            ++reads;
            if (index < 0 || index >= table.RecordCount() || !table.Read(index) ||
                !table.Take(fiRAIN_SUM, value))
                value = -1;
            at = counters.emplace(index, value).first;
        }
        mm = at->second;
        return mm >= 0;  // blank, or the -0.1 of an invalid station counter: none
    };
    for (std::size_t i = 0; i < count; ++i) {
        const TRainBarBounds& b = bars.Bounds[i];
        int from = 0, to = 0;
        if (b.First)
            from = bars.FromLineStart ? sliceFirst : recordBefore(b.From) + 1;
        else
            from = recordBefore(b.From);
        if (b.Last)
            to = bars.ToLineEnd ? sliceLast : recordBefore(b.To + kBoundSlack);
        else
            to = recordBefore(b.To);
        double then = 0, now = 0;
        if (from < 0 || to < from || !counter(from, then) || !counter(to, now)) continue;
        const double rise = units.ConvertRain(now) - units.ConvertRain(then);
        if (rise < -1e-9) continue;  // a reset in between: the sampled rises say more
        bars.Bars.Points[i].Y = std::max(0.0, rise);
    }
    return reads;
}
