#pragma once
// The rain totals under the rain diagram: one bar per day, per 7 days or per 30 days over the
// records the rain diagram stands for (the slice's, or those a zoom or pan shows), each the rain
// of its period by the rain counter's rule (RainCounter.h) over the table's records, whatever
// points of the line the slice walk sampled. Periods run from midnight to midnight from the day
// of the first of those records; every period that holds records gets its bar, also after a
// gap of several periods and also when its records have no counter (0.0).
#include <string>
#include <vector>

#include "main/chart/ChartSeries.h"

class TConvertUnits;

// The days a bar's label names. From: the period's start, for the first bar its first record.
// To: the period's end (the midnight after its last day), for the last bar its last record.
struct TRainBarBounds {
    double From = 0, To = 0;
    bool First = false, Last = false;  // the first, the last bar
    bool operator==(const TRainBarBounds&) const = default;
};

struct TRainBars {
    TChartSeries Bars;                   // heights in the user's rain unit, labels from the bounds
    double PeriodDays = 1;               // 1, 7 or 30
    int BottomMargin = 5;                // pixels below the bars: 17 for two-line labels
    std::vector<TRainBarBounds> Bounds;  // one per bar
};

// The bars over records first..last of the table at path, the records the diagram shows: the
// period from the span between the first and the last of them that have a time (1 day up to 30
// days, 7 days up to 90, else 30), each record in the period its time lies in, and each bar the
// rain its records add by the counter's rule, the first record's counter the start (records
// without a counter add nothing: their rain falls to the next that has one). False without a
// table or a record with a time in first..last.
bool RainBarsOfRecords(const std::string& path, int first, int last, const TConvertUnits& units,
                       TRainBars& out);

// The label of a bar from its bounds: "dd.mm" for a day bar, "dd.mm -\rdd.mm" (first and last
// day) for longer periods; with the year ("dd.mm.yy") when the bars span more than one year.
std::string RainBarLabel(const TRainBarBounds& bounds, double periodDays, bool withYear);
// Sets every bar's label from its bounds.
void LabelRainBars(TRainBars& bars);
