#include "MiniAxis.h"

#include <algorithm>
#include <cmath>

#include "ChartAxisTicks.h"
#include "platform/NumberText.h"

double MiniAxisStep(double lo, double hi, int parts, double minStep) {
    if (!(hi - lo > 0) || parts < 1) return minStep > 0 ? minStep : 1;
    return std::max(NiceValueTicks(lo, hi, parts).Step, minStep);
}

std::vector<double> MiniAxisTicks(double lo, double hi, double step) {
    std::vector<double> ticks;
    if (!(step > 0) || !(hi >= lo)) return ticks;
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-9; v += step) {
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
        if (ticks.size() > 200) break;
    }
    return ticks;
}

void MiniAxisWiden(double& lo, double& hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    if (hi > lo) return;
    const double pad = std::fabs(lo) > 1 ? std::fabs(lo) * 0.05 : 1;
    hi = lo + pad;
    if (lo != 0) lo -= pad;
}

namespace {
// The next finer step of 1, 2 and 5 times a power of ten (2.5 goes to 2: a finer step never
// needs more than one decimal more).
double FinerStep(double step) {
    const double e = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / e;
    return m > 2 + 1e-9 ? 2 * e : m > 1 + 1e-9 ? e : e / 2;
}
// Decimals a label needs to show multiples of step.
int StepDecimals(double step) {
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) return d;
    }
    return 6;
}
}  // namespace

TMiniAxisLabels MiniAxisLabels(double lo, double hi, int parts, int decimals) {
    TMiniAxisLabels labels;
    decimals = std::clamp(decimals, 0, 4);
    double step = MiniAxisStep(lo, hi, parts, std::pow(10.0, -decimals));
    labels.Values = MiniAxisTicks(lo, hi, step);
    bool refined = false;
    while (labels.Values.size() < 2 && step > 1e-4 && hi > lo) {
        step = FinerStep(step);
        labels.Values = MiniAxisTicks(lo, hi, step);
        refined = true;
    }
    // A finer step may give more labels than the axis has room for: every other one then,
    // with the same decimals.
    while (refined && static_cast<int>(labels.Values.size()) > std::max(2, parts + 1)) {
        std::vector<double> wider = MiniAxisTicks(lo, hi, 2 * step);
        if (wider.size() < 2) break;
        step *= 2;
        labels.Values = wider;
    }
    labels.Decimals = std::max(decimals, std::min(4, StepDecimals(step)));
    const std::string mask =
        labels.Decimals > 0 ? "#0." + std::string(static_cast<size_t>(labels.Decimals), '0') : "#0";
    for (double v : labels.Values) labels.Texts.push_back(FormatFloat(mask, v));
    return labels;
}
