#pragma once
// The rain totals under the rain diagram: one bar per day, per 7 days or per 30 days over the
// part of the rain line that the diagram shows, each the sum of the rises of the rain counter in
// its period (a fall, such as a counter reset, does not count).
#include <functional>
#include <string>
#include <vector>

#include "main/chart/ChartSeries.h"

class TConvertUnits;

// Where a bar's counters are read. From: the period's start (the counter of the newest record
// before it), for the first bar the first visible point (the record at or after it). To: the
// period's end (the newest record before it), for the last bar the last visible point (the
// record at or before it). At the line's ends the slice's own first and last record count,
// whichever record the walk's step let the line end with.
struct TRainBarBounds {
    double From = 0, To = 0;
    bool First = false, Last = false;  // the first, the last bar
    bool operator==(const TRainBarBounds&) const = default;
};

struct TRainBars {
    TChartSeries Bars;      // heights in the rain line's unit, labels "dd.mm" or "dd.mm -\rdd.mm"
    double PeriodDays = 1;  // 1, 7 or 30
    int BottomMargin = 5;   // pixels below the bars: 17 for two-line labels
    std::vector<TRainBarBounds> Bounds;  // one per bar
    bool FromLineStart = false;          // the visible part starts at the line's first point
    bool ToLineEnd = false;              // and ends at its last point
};

// Builds the bars from the points of rain between axisMin and axisMax. False when the visible
// part is empty or only the line's first point: the bars are to stay as they are. An invisible
// point (a missing counter) counts as no rain: it neither adds to a bar nor becomes the counter
// from which the next rise is taken.
bool BuildRainBars(const TChartSeries& rain, double axisMin, double axisMax, TRainBars& out);

// The newest record before time t, by the table's time queries (-1: none).
using TRecordBefore = std::function<int(double t)>;

// Replaces each bar's height by the rain counter's rise between the bar's bounds as the table
// at path holds it, in the user's rain unit: the sampled line can miss a bound by up to the
// walk's step. sliceFirst and sliceLast are the slice's records. A bar keeps its sampled height
// when a bound has no record or no counter, or when the counter fell in between (a reset).
// Returns the number of records read.
int RainBarsFromTable(const std::string& path, const TRecordBefore& recordBefore, int sliceFirst,
                      int sliceLast, const TConvertUnits& units, TRainBars& bars);
