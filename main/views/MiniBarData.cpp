/*
 * Builds the bars, labels and axis ranges of three small charts. Pressure and UV run from the
 * oldest value on the left to index 0 on the right and get a value axis with a margin around the
 * data; rain takes its bars in the order given and sets no value axis.
 */
#include "MiniBarData.h"

#include <algorithm>

#include "platform/NumberText.h"

namespace {
void DataRange(const TChartSeries& s, double& lo, double& hi) {
    lo = hi = 0;
    bool first = true;
    for (const TChartPoint& p : s.Points) {
        if (first || p.Y < lo) lo = p.Y;
        if (first || p.Y > hi) hi = p.Y;
        first = false;
    }
}
}  // namespace

TMiniBarData Pressure24hBars(const double (&history)[25], const TConvertUnits& units) {
    TMiniBarData d;
    d.Series.Name = "SeriesPressure";
    d.BottomMin = 0;
    d.BottomMax = 26;
    for (int h = 24; h >= 0; --h) {
        // An hour without a positive pressure gets neither bar nor label, which keeps the two
        // lists in step; its place on the axis stays free.
        if (!(history[h] > 0)) continue;
        // Hour 24 stands at position 1, hour 0 at 25.
        d.Series.Add(25 - h, units.ConvertPressure(history[h]));
        d.Labels.push_back(std::to_string(-h));
    }
    double lo = 0, hi = 0;
    DataRange(d.Series, lo, hi);
    const double span = (hi - lo) * 0.1;
    d.AutoAxis = false;
    // The lower margin is twice the upper: values from 1000 to 1010 give span 1 and an axis from
    // 998 to 1011.
    d.AxisMin = lo - 2 * span;
    d.AxisMax = hi + span;
    return d;
}

TMiniBarData UV7DayBars(const double (&history)[8]) {
    TMiniBarData d;
    d.Series.Name = "SeriesUV";
    d.BottomMin = 0;
    d.BottomMax = 9;
    for (int n = 7; n >= 0; --n) {
        d.Series.Add(8 - n, history[n]);
        d.Labels.push_back(std::to_string(-n));
    }
    double lo = 0, hi = 0;
    DataRange(d.Series, lo, hi);
    const double span = (hi - lo) * 0.1;
    d.AutoAxis = false;
    // Keeps the axis from starting below 0: values 1 to 9 give span 0.8, and as 1.6 >= 1 it starts
    // at 0.
    d.AxisMin = 2 * span >= lo ? 0 : lo - 2 * span;
    d.AxisMax = hi + span;
    return d;
}

TMiniBarData RainHistoryBars(const std::vector<TRainBar>& bars) {
    TMiniBarData d;
    d.Series.Name = "BarSeriesRain";
    d.BottomMin = -0.5;
    // Half a position on either side leaves room for the outer bars: 7 bars at 0 to 6 give -0.5 to
    // 6.5.
    d.BottomMax = static_cast<double>(bars.size()) - 0.5;
    for (size_t i = 0; i < bars.size(); ++i) {
        d.Series.Add(static_cast<double>(i), TextToFloatDef0(bars[i].Text));
        d.Labels.push_back(bars[i].Label);
        d.Values.push_back(bars[i].Text);
    }
    return d;
}
