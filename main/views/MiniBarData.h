#pragma once
// Bars of the display page's small bar charts: the station's hourly pressure history, its daily
// UV history and the rain totals, each with its labels and the left axis range to show.
#include <string>
#include <vector>

#include "main/chart/MiniBarSeries.h"
#include "main/station/Unitconvertunits.h"

// Hours 24 .. 0 before the stamp with a value above 0, at X = 25 - h, labelled -h; the left
// axis from the lowest bar less a fifth of the bars' spread to the highest plus a tenth.
TMiniBarData Pressure24hBars(const double (&history)[25], const TConvertUnits& units);
// Days 7 .. 0 at X = 8 - n, labelled -n, all eight; the left axis from 0 when the lower margin
// would reach it.
TMiniBarData UV7DayBars(const double (&history)[8]);

// One rain total as the user sees it: its text and the bar value parsed back from the text.
struct TRainBar {
    std::string Label;
    std::string Text;  // "--" when there is no value
};
// Bars in the order given (last month, last week, yesterday, 24 h, hour), automatic axis.
TMiniBarData RainHistoryBars(const std::vector<TRainBar>& bars);
