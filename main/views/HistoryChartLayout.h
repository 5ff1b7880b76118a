#pragma once
// The series of the eight history line charts as the window layout gives them: names, titles,
// fixed colours and stairs. The channel charts take their colours from the channel table at
// every build; the other series without a colour of their own take the chart's default colour
// for their place (red for the first, green for the second).
#include <vector>

#include "DiagramCharts.h"
#include "main/chart/ChartSeries.h"

constexpr uint32_t kWindowsBlue = 0xFF0000;
constexpr uint32_t kWindowsGreen = 0x008000;
constexpr uint32_t kNormalPressureColor = 8421440;  // the normal-value line
constexpr uint32_t kRainBarColor = 16742777;

// The series of one of the eight line charts in their order (channel charts: channel k is
// series k); none for the other charts. Titles German.
std::vector<TChartSeries> HistorySeriesLayout(TDiagramChart chart);
