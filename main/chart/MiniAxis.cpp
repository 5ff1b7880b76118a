#include "MiniAxis.h"

#include <cmath>

double MiniAxisStep(double lo, double hi, int parts, double minStep) {
    const double span = hi - lo;
    if (!(span > 0) || parts < 1) return minStep > 0 ? minStep : 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = f * power;
        if (step >= raw) break;
    }
    return step < minStep ? minStep : step;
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
