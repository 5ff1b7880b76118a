#pragma once
// What a small bar chart shows: the bars, their labels and texts, and the axis ranges. Plain
// data, built by the views and drawn by TMiniBarChart.
#include <string>
#include <vector>

#include "ChartSeries.h"

struct TMiniBarData {
    TChartSeries Series;              // X = bar position, Y = bar height
    std::vector<std::string> Labels;  // one per point, under the bar
    std::vector<std::string> Values;  // one per point, above the bar (may be empty)
    bool AutoAxis = true;             // false: AxisMin..AxisMax
    double AxisMin = 0, AxisMax = 0;
    double BottomMin = 0, BottomMax = 0;  // the bar positions shown
};
