#include "MiniAxis.h"

#include <algorithm>
#include <cmath>

#include "ChartAxisTicks.h"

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
