#include "RainTotals.h"

#include <cmath>

#include "platform/DateTime.h"

namespace {
std::string DayMonth(double x) { return FormatDateTime("dd.mm", x); }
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
    auto close = [&](double endX) {
        if (examined == 0) return;
        out.Bars.AddLabelled(out.Bars.Points.size(), sum,
                             days ? DayMonth(end - 1) : startLabel + " -\r" + DayMonth(endX));
    };
    for (long k = p; k <= q; ++k) {
        if (pts[k].X >= end) {
            close(pts[k - 1 >= p ? k - 1 : p].X);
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
    close(pts[q].X);
    return true;
}
