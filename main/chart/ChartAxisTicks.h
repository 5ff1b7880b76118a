#pragma once
// Axis arithmetic of the chart layer, plain C++: automatic ranges recomputed from the data,
// tick steps for value axes, and the date ticks of a time axis whose values are day numbers
// (days since 30.12.1899 with the time as fraction).
#include <string>
#include <vector>

#include "ChartSeries.h"

struct TAxisRange {
    double Min = 0;
    double Max = 1;
    bool Valid = false;  // false: no value to range over
};

// Smallest and largest X and Y of the visible points of the active series.
TAxisRange SeriesXRange(const std::vector<TChartSeries>& series);
TAxisRange SeriesYRange(const std::vector<TChartSeries>& series);

// A value axis range that holds [min, max] with round ends and a round tick step giving at most
// maxTicks intervals; a range of one value is widened by one unit each side.
struct TValueTicks {
    double Min = 0;
    double Max = 1;
    double Step = 0.2;
    int Decimals = 1;  // decimals the step needs in a label
};
TValueTicks NiceValueTicks(double min, double max, int maxTicks);

// Date ticks for [min, max]: the round times (minutes, hours, days, months, years) with the
// smallest interval not below minIncrement (days) that leaves at most maxTicks of them.
std::vector<double> DateTicks(double min, double max, int maxTicks, double minIncrement);

// Label texts that may repeat (dd.mm over several years) made unique by invisible marks, as a
// category axis needs unique labels.
std::vector<std::string> UniqueLabels(const std::vector<std::string>& labels);
