/*
 * Computes axis ranges and tick positions from plain numbers, keeping no state between calls.
 * Ranges come from one pass over the visible points; value ticks take the first round step that is
 * large enough. Date ticks try fixed steps from a minute to two weeks first, then whole calendar
 * months, whose lengths differ and so need real dates.
 */
#include "ChartAxisTicks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/DateTime.h"

namespace {

TAxisRange Extent(const std::vector<TChartSeries>& series, bool x) {
    TAxisRange r;
    r.Min = 0;
    r.Max = 0;
    for (const TChartSeries& s : series) {
        if (!s.Active) continue;
        for (const TChartPoint& p : s.Points) {
            if (!p.Visible) continue;
            const double v = x ? p.X : p.Y;
            // One NaN or infinity would spoil the whole range, so such values are skipped. If none
            // is left, the result is 0 to 0 with Valid false.
            if (!std::isfinite(v)) continue;
            if (!r.Valid) {
                r.Min = r.Max = v;
                r.Valid = true;
            } else {
                r.Min = std::min(r.Min, v);
                r.Max = std::max(r.Max, v);
            }
        }
    }
    return r;
}

}  // namespace

TAxisRange SeriesXRange(const std::vector<TChartSeries>& series) { return Extent(series, true); }
TAxisRange SeriesYRange(const std::vector<TChartSeries>& series) { return Extent(series, false); }

TValueTicks NiceValueTicks(double min, double max, int maxTicks) {
    TValueTicks t;
    if (!std::isfinite(min) || !std::isfinite(max)) return t;
    if (max < min) std::swap(min, max);
    if (max - min < 1e-9) {
        min -= 1;
        max += 1;
    }
    maxTicks = std::max(maxTicks, 1);
    // For 0 to 87 and 5 ticks the raw step is 17.4 and the magnitude 10; factor 2 is the first to
    // reach it, giving step 20 and the range 0 to 100.
    const double raw = (max - min) / maxTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (magnitude * f >= raw * (1 - 1e-9)) {
            step = magnitude * f;
            break;
        }
    }
    t.Step = step;
    // The 1e-9 keeps an end that already lies on a tick in place: 0.3 / 0.1 comes out just below
    // 3, and a bare floor would move the end a whole step down.
    t.Min = std::floor(min / step + 1e-9) * step;
    t.Max = std::ceil(max / step - 1e-9) * step;
    if (t.Max <= t.Min) t.Max = t.Min + step;
    // Step 0.25 gives 1 decimal here; 0.25 * 10 is not whole, so the check below raises it to 2.
    const double d = -std::floor(std::log10(step) + 1e-9);
    t.Decimals = std::clamp(static_cast<int>(d), 0, 6);
    if (std::fabs(std::round(step * std::pow(10.0, t.Decimals)) - step * std::pow(10.0, t.Decimals)) > 1e-6)
        ++t.Decimals;  // 2.5, 0.25: one more digit
    return t;
}

namespace {

constexpr double kMinute = 1.0 / 1440;

// Ticks every months months (12 = yearly, 120 = every ten years) from the first such month on.
std::vector<double> MonthTicks(double min, double max, int months) {
    std::vector<double> ticks;
    int y = 0, m = 0, d = 0;
    DecodeDate(min, y, m, d);
    // Months are counted through from year 0 and rounded down to a multiple of the step, so
    // quarters start in January, April, July and October. A start in May thus begins at April,
    // which the test against min then drops.
    int index = y * 12 + (m - 1);
    index = (index / months) * months;
    for (int guard = 0; guard < 100000; ++guard, index += months) {
        TDateTime t = 0;
        if (!TryEncodeDate(index / 12, index % 12 + 1, 1, t)) break;
        if (t > max + 1e-9) break;
        if (t >= min - 1e-9) ticks.push_back(t);
    }
    return ticks;
}

}  // namespace

std::vector<double> DateTicks(double min, double max, int maxTicks, double minIncrement) {
    std::vector<double> ticks;
    if (!std::isfinite(min) || !std::isfinite(max) || max <= min) return ticks;
    maxTicks = std::max(maxTicks, 2);
    static const double fixed[] = {kMinute,      2 * kMinute,  5 * kMinute, 10 * kMinute,
                                   15 * kMinute, 30 * kMinute, 1.0 / 24,    2.0 / 24,
                                   3.0 / 24,     6.0 / 24,     12.0 / 24,   1,
                                   2,            7,            14};
    for (double step : fixed) {
        if (step < minIncrement - 1e-12) continue;
        if ((max - min) / step > maxTicks) continue;
        // Weeks start on a Monday (day number 2 was a Monday).
        const double anchor = step == 7 || step == 14 ? 2.0 : 0.0;
        // The first tick at or after min: for weeks and min 5, ceil(3 / 7) * 7 + 2 = 9.
        double t = std::ceil((min - anchor) / step - 1e-9) * step + anchor;
        // Adding fractions such as 1/24 repeatedly gathers rounding error; snapping each tick to
        // the whole minute removes it.
        for (; t <= max + 1e-9; t += step) ticks.push_back(std::round(t / kMinute) * kMinute);
        return ticks;
    }
    // 30.44 days is a mean month, used only to estimate the number of ticks.
    for (int months : {1, 2, 3, 6, 12, 24, 60, 120, 600}) {
        if ((max - min) / (months * 30.44) > maxTicks) continue;
        return MonthTicks(min, max, months);
    }
    return MonthTicks(min, max, 1200);
}

std::vector<std::string> UniqueLabels(const std::vector<std::string>& labels) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& label : labels) {
        // Texts keep their order; a second "01.05" gets one mark, a third gets two.
        std::string u = label;
        while (!seen.insert(u).second) u += "\xE2\x80\x8B";  // zero-width space
        out.push_back(u);
    }
    return out;
}
