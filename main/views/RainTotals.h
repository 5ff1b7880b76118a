#pragma once
// The rain totals under the rain diagram: one bar per day, per 7 days or per 30 days over the
// part of the rain line that the diagram shows, each the sum of the rises of the rain counter in
// its period. After a fall of the counter (a reset) only what rises above the highest value
// seen so far counts.
#include <functional>
#include <string>
#include <vector>

#include "main/chart/ChartSeries.h"

class TConvertUnits;

// Where a bar's counters are read. From: the period's start (the counter of the newest record
// before it), for the first bar the first visible point (the record at or after it). To: the
// period's end (the newest record before it), for the last bar the last visible point (the
// record at or before it). At the line's ends the slice's own first and last record count,
// whichever record the walk's step let the line end with. The bar's label names the days
// between the same bounds.
struct TRainBarBounds {
    double From = 0, To = 0;
    bool First = false, Last = false;  // the first, the last bar
    // The counters of the line's visible points inside the period, in time order.
    std::vector<double> Counters;
    bool operator==(const TRainBarBounds&) const = default;
};

struct TRainBars {
    TChartSeries Bars;                   // heights in the rain line's unit, labels from the bounds
    double PeriodDays = 1;               // 1, 7 or 30
    int BottomMargin = 5;                // pixels below the bars: 17 for two-line labels
    std::vector<TRainBarBounds> Bounds;  // one per bar
    bool FromLineStart = false;          // the visible part starts at the line's first point
    bool ToLineEnd = false;              // and ends at its last point
};

// Builds the bars from the points of rain between axisMin and axisMax. False when the visible
// part is empty or only the line's first point: the bars are to stay as they are. An invisible
// point (a missing counter) counts as no rain: it neither adds to a bar nor becomes the counter
// from which the next rise is taken.
bool BuildRainBars(const TChartSeries& rain, double axisMin, double axisMax, TRainBars& out);

// The label of a bar from its bounds: "dd.mm" for a day bar, "dd.mm -\rdd.mm" (first and last
// day) for longer periods; with the year ("dd.mm.yy") when the bars span more than one year.
std::string RainBarLabel(const TRainBarBounds& bounds, double periodDays, bool withYear);
// Sets every bar's label from its bounds.
void LabelRainBars(TRainBars& bars);

// The newest record before time t, by the table's time queries (-1: none).
using TRecordBefore = std::function<int(double t)>;

// Replaces each bar's height by the rain counter's rises between the bar's bounds as the table
// at path holds it, in the user's rain unit: the sampled line can miss a bound by up to the
// walk's step. sliceFirst and sliceLast are the slice's records; where the line reaches the
// slice's end, the last bars reach its last record. A bound whose record has no counter (blank,
// or the station's invalid one) takes the nearest record before it that has one, so the rain
// between them falls into the next bar. The counters at the bounds and the line's counters
// between them are taken in time order: after a fall only the rise above the highest counter
// seen counts. Without a table, or without any counter at the bounds, the sampled heights stay.
// Returns the number of records read.
int RainBarsFromTable(const std::string& path, const TRecordBefore& recordBefore, int sliceFirst,
                      int sliceLast, const TConvertUnits& units, TRainBars& bars);
