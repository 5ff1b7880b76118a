#pragma once
// The rain totals under the rain diagram: one bar per day, per 7 days or per 30 days over the
// part of the rain line that the diagram shows, each the sum of the rises of the rain counter in
// its period (a fall, such as a counter reset, does not count).
#include "main/chart/ChartSeries.h"

struct TRainBars {
    TChartSeries Bars;     // heights in the rain line's unit, labels "dd.mm" or "dd.mm -\rdd.mm"
    double PeriodDays = 1;  // 1, 7 or 30
    int BottomMargin = 5;   // pixels below the bars: 17 for two-line labels
};

// Builds the bars from the points of rain between axisMin and axisMax. False when the visible
// part is empty or only the line's first point: the bars are to stay as they are. An invisible
// point (a missing counter) counts as no rain: it neither adds to a bar nor becomes the counter
// from which the next rise is taken.
bool BuildRainBars(const TChartSeries& rain, double axisMin, double axisMax, TRainBars& out);
