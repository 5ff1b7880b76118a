/*
 * Computes where a chart's axes rest, and keeps flags per line chart for the axes held by gestures
 * and the fixed value ranges still in force. HistoryAxisHome only calculates: the caller passes in
 * the fixed-range flag and gets spans, or empty optionals for automatic scaling. Held axes play no
 * part in that calculation, so the caller has to ask THistoryAxisHold before moving an axis home.
 * The flags are indexed by chart number, which works because the line charts come first in the
 * enumeration.
 */
#include "HistoryAxisHome.h"

#include <cmath>

#include "main/chart/ChartAxisTicks.h"
#include "main/station/Unitconvertunits.h"

namespace {
constexpr double kDirectionStep = 22.5;
constexpr TAxisSpan kDirectionAxis{0.0, 360.0};
constexpr TAxisSpan kPressureAxisHpa{940.0, 1060.0};
constexpr int kPressureLabelIntervals = 6;
// More steps than any pressure needs: a garbled value must not make the loop run for ever.
constexpr int kMostPressureSteps = 1000;

TAxisSpan FixedPressureAxis(const TConvertUnits& units) {
    return TAxisSpan{units.ConvertPressure(kPressureAxisHpa.Min),
                     units.ConvertPressure(kPressureAxisHpa.Max)};
}

// The fixed range, each end moved out by whole label steps until it holds values.
TAxisSpan WidenedPressureAxis(const TConvertUnits& units, const std::optional<TAxisSpan>& values) {
    TAxisSpan axis = FixedPressureAxis(units);
    // A NaN or an infinity must not reach the casts to int below.
    if (!values || !std::isfinite(values->Min) || !std::isfinite(values->Max)) return axis;
    const double step = FixedPressureStep(units);
    // A billionth of a step absorbs rounding from the unit conversion, so a value right on the
    // edge does not add a step.
    const double slack = step * 1e-9;
    int below = 0, above = 0;
    // With a step of 20 hPa, a smallest value of 905 gives (940 - 905) / 20 = 1.75, so two steps
    // and an axis starting at 900.
    if (values->Min < axis.Min - slack)
        below = static_cast<int>(std::ceil((axis.Min - values->Min) / step - 1e-9));
    if (values->Max > axis.Max + slack)
        above = static_cast<int>(std::ceil((values->Max - axis.Max) / step - 1e-9));
    // Too many steps on one side leave both ends at the fixed range.
    if (below > kMostPressureSteps || above > kMostPressureSteps) return axis;
    axis.Min -= below * step;
    axis.Max += above * step;
    return axis;
}
}  // namespace

double FixedPressureStep(const TConvertUnits& units) {
    // The step comes from the unwidened range, so it stays the same however far the axis is
    // widened.
    const TAxisSpan axis = FixedPressureAxis(units);
    return NiceValueTicks(axis.Min, axis.Max, kPressureLabelIntervals).Step;
}

double HistoryLeftStep(TDiagramChart chart) {
    return chart == TDiagramChart::WindDir ? kDirectionStep : 0.0;
}

TAxisHome HistoryAxisHome(TDiagramChart chart, bool fixedLeftInForce,
                          const std::optional<TAxisSpan>& slice, const TConvertUnits& units,
                          const std::optional<TAxisSpan>& values) {
    TAxisHome home;
    home.Bottom = slice;
    // Bottom is already set at this point: ending a fixed range concerns the value axis only.
    if (!fixedLeftInForce) return home;
    if (chart == TDiagramChart::WindDir) home.Left = kDirectionAxis;
    // The fixed range is a range of pressures: in inHg or mmHg it is the same pressures, or
    // the data would lie outside it.
    if (chart == TDiagramChart::Pressure) home.Left = WidenedPressureAxis(units, values);
    return home;
}

// units_ is left alone, so UnitsChanged still compares with its last call after a reset.
void THistoryAxisHold::Reset() {
    ReleaseAll();
    fixedLeft_.assign(kInteractiveChartCount, false);
    fixedLeft_[static_cast<int>(TDiagramChart::WindDir)] = true;
    fixedLeft_[static_cast<int>(TDiagramChart::Pressure)] = true;
}

bool THistoryAxisHold::At(const std::vector<bool>& v, TDiagramChart chart) {
    const auto i = static_cast<std::size_t>(chart);
    // A chart beyond the line charts, such as a pie, reads as not held and not fixed.
    return i < v.size() && v[i];
}

// A false argument leaves an earlier hold in place; clearing it takes Release.
void THistoryAxisHold::Hold(TDiagramChart chart, bool bottom, bool left) {
    const auto i = static_cast<std::size_t>(chart);
    if (i >= bottom_.size()) return;
    if (bottom) bottom_[i] = true;
    if (left) left_[i] = true;
}

void THistoryAxisHold::Release(TDiagramChart chart, bool bottom, bool left) {
    const auto i = static_cast<std::size_t>(chart);
    if (i >= bottom_.size()) return;
    if (bottom) bottom_[i] = false;
    if (left) left_[i] = false;
}

void THistoryAxisHold::ReleaseAll() {
    bottom_.assign(kInteractiveChartCount, false);
    left_.assign(kInteractiveChartCount, false);
}

// Only Reset puts a fixed range back in force.
void THistoryAxisHold::EndFixedLeft(TDiagramChart chart) {
    const auto i = static_cast<std::size_t>(chart);
    if (i < fixedLeft_.size()) fixedLeft_[i] = false;
}

void THistoryAxisHold::EndFixedLeftAll() { fixedLeft_.assign(kInteractiveChartCount, false); }

bool THistoryAxisHold::UnitsChanged(const TConvertUnits& units) {
    const std::vector<int> now = {units.UnitTemp, units.UnitPressure, units.UnitWind,
                                  units.UnitRain, units.UnitHumidity, units.UnitAltitude};
    // units_ starts empty, so the first call differs. A change is reported once, since the next
    // call compares with the units stored here.
    if (now == units_) return false;
    units_ = now;
    return true;
}
